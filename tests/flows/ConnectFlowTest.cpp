// The connect flow on the simulated bus without a window: which boxes a connection says when the
// unit's standard values do not all come.
#include "flows/ConnectFlow.h"

#include "SimulatedPort.h"
#include "UnitSimulator.h"
#include "seams/VirtualClock.h"
#include "support/RecordingDialogs.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace vireo
{
namespace
{

class Host : public ConnectFlowHost
{
public:
    // The link checks for a lost unit after a failed exchange, as both front ends set it.
    explicit Host(SimulatedBus &bus) : bus_(bus), link_(bus.port())
    {
        link_.lossCheck = [] { return true; };
    }

    Dialogs &dialogs() override { return dialogs_; }
    std::string text(std::string_view key) override { return std::string(key); }
    SerialLink &link() override { return link_; }
    PortLister &ports() override { return bus_; }
    ParameterSet &workValues() override { return work_; }
    AxisRecordTable &defValues() override { return def_; }
    RecordKnown &defKnown() override { return defKnown_; }
    UnitProfile unitProfile() override { return {kind_, firmware_}; }
    void setIdentity(const Identification &id) override
    {
        kind_ = id.kind;
        firmware_ = id.firmwareVersion;
    }
    void stopPolling() override {}
    void startPolling() override {}
    void forgetUnitValues() override { defKnown_ = {}; }
    void showParameters() override {}
    void showDefaults() override {}
    void readParameters() override {}
    void setParamsLoaded(bool) override {}
    void markConnected() override { connected = true; }
    UdevRule udevRule() override { return {}; }

    std::vector<std::string> boxes() const
    {
        std::vector<std::string> keys;
        for (const auto &e : dialogs_.events())
            keys.push_back(e.message.key);
        return keys;
    }
    bool connected = false;

private:
    SimulatedBus &bus_;
    SerialLink link_;
    test::RecordingDialogs dialogs_;
    ParameterSet work_;
    AxisRecordTable def_{};
    RecordKnown defKnown_{};
    UnitKind kind_ = UnitKind::Kind1;
    std::string firmware_;
};

// One box for each kind of trouble, never two: a unit lost while its standard values are read
// is said once, as lost, not a second time as standard values missing.
TEST(ConnectFlow, BoxesWhenStandardValuesDoNotAllCome)
{
    struct Case {
        const char *fault; // nullptr: none
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {nullptr, {}},
        {"RDEF E 1:silence", {"SafeDefaultsReadErrorMessage"}},
        {"RDEF E 1:garbage", {"LinkConnectGarbledMessage"}},
        {"RDEF E 1:disconnect", {"LinkConnectLostMessage"}},
    };
    for (const Case &c : cases) {
        VirtualClock clock;
        SimulatedBus bus(clock);
        UnitSimulator unit;
        if (c.fault) {
            ASSERT_TRUE(unit.addFault(c.fault));
        }
        bus.addPort(test::adapterPortName(0), SimulatedBus::ftdiBusId("A50285BI"), &unit);
        Host host(bus);
        runConnectFlow(host);
        EXPECT_EQ(host.boxes(), c.boxes) << (c.fault ? c.fault : "no fault");
    }
}

} // namespace
} // namespace vireo
