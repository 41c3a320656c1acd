#include "link/Discovery.h"
#include "link/UnitProtocol.h"

namespace vireo
{

bool isFtdiBusId(std::string_view busId)
{
    return busId.find("FTDIBUS") != std::string_view::npos;
}

std::optional<std::string> findUnitPort(SerialLink &link, PortLister &ports, const IdentifyCallback &identify,
                                        const DiscoveryOptions &options,
                                        std::vector<PortOpenFailure> *openFailures)
{
    if (link.isOpen())
        link.closePort();

    for (const PortInfo &info : ports.presentPorts()) {
        if (info.driverMissing) {
            // Nothing to open; said when no unit is found.
            if (openFailures)
                openFailures->push_back({info.busId, OpenFailure::NoDriver});
            continue;
        }
        if (options.requireComPrefix && info.portName.rfind("COM", 0) != 0)
            continue;
        link.portName = info.portName;
        if (!isFtdiBusId(info.busId))
            continue;
        for (const std::uint32_t baud : DiscoveryBaudRates) {
            link.baudRate = baud;
            if (!link.openPort()) {
                // Held by another program, not the user's to open, or gone: said when no
                // unit is found.
                if (openFailures && (openFailures->empty() || openFailures->back().portName != info.portName))
                    openFailures->push_back({info.portName, link.port().openFailure()});
                continue;
            }
            if (openFailures && !openFailures->empty() && openFailures->back().portName == info.portName)
                openFailures->pop_back(); // it opened after all
            // Two bare line ends flush whatever half-typed line the unit may hold.
            // Nothing is awaited: each ends when its time-out has passed.
            (void)send(link, unit_command::FlushLine);
            (void)send(link, unit_command::FlushLineAgain);
            if (link.pingUnit()) {
                if (!identify || identify())
                    return info.portName;
                link.closePort();
                return std::nullopt;
            }
            link.closePort();
        }
    }
    return std::nullopt;
}

std::vector<std::string> OpenFailureAdvice::fills() const
{
    std::vector<std::string> values = {port};
    for (const std::string *value : {&group, &rule})
        if (!value->empty())
            values.push_back(*value);
    return values;
}

std::optional<OpenFailureAdvice>
adviceForOpenFailures(const std::vector<PortOpenFailure> &failures,
                      const std::function<std::optional<NodeGroup>(const std::string &)> &groupOf,
                      const UdevRule &rule)
{
    for (const PortOpenFailure &f : failures) {
        switch (f.reason) {
        case OpenFailure::Permission: {
            if (!rule.inPlace.empty())
                return OpenFailureAdvice{"PortPermissionRuleInPlaceMessage", f.portName, {}, rule.inPlace};
            // Joining the owner group helps only when the group may read and write the node;
            // otherwise the udev rule is the way.
            const std::optional<NodeGroup> group = groupOf ? groupOf(f.portName) : std::nullopt;
            if (group && group->readWrite && group->name != "root")
                return OpenFailureAdvice{"PortPermissionGroupMessage", f.portName, group->name,
                                         udevRuleCommand(rule)};
            return OpenFailureAdvice{"PortPermissionMessage", f.portName, {}, udevRuleCommand(rule)};
        }
        case OpenFailure::Busy:
            return OpenFailureAdvice{"PortBusyMessage", f.portName, {}, {}};
        case OpenFailure::Gone:
            return OpenFailureAdvice{"PortGoneMessage", f.portName, {}, {}};
        case OpenFailure::NoDriver:
            return OpenFailureAdvice{"PortNoDriverMessage", f.portName, {}, {}};
        case OpenFailure::None:
        case OpenFailure::Other:
            break;
        }
    }
    return std::nullopt;
}

} // namespace vireo
