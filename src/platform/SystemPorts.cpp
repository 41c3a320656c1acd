#include "platform/SystemPorts.h"

#ifdef _WIN32
#include "platform/WinPortLister.h"
#include "platform/WinSerialPort.h"
#else
#include "link/PortAccess.h"
#include "platform/QtPortLister.h"
#include "platform/QtSerialPort.h"

#include <QSerialPort>
#endif

namespace vireo
{
namespace
{

// Why a port did not open, in the words vireo-cli ports uses; otherwise for the reasons that
// need no more than the kind of failure.
std::string failureWords(OpenFailure failure, const std::string &otherwise)
{
    switch (failure) {
    case OpenFailure::Busy:
        return "in use by another program";
    case OpenFailure::Gone:
        return "gone";
    case OpenFailure::NoDriver:
        return "no driver installed";
    default:
        return otherwise;
    }
}

} // namespace

#ifdef _WIN32

std::unique_ptr<SerialPort> makeSystemSerialPort()
{
    return std::make_unique<WinSerialPort>();
}

std::unique_ptr<PortLister> makeSystemPortLister()
{
    return std::make_unique<WinPortLister>();
}

std::string describePortProblem(const std::string &portName)
{
    WinSerialPort port;
    if (port.open(portName, 250000)) {
        port.close();
        return {};
    }
    return failureWords(port.openFailure(), "cannot be opened");
}

#else

std::unique_ptr<SerialPort> makeSystemSerialPort()
{
    return std::make_unique<QtSerialPort>();
}

std::unique_ptr<PortLister> makeSystemPortLister()
{
    return std::make_unique<QtPortLister>();
}

std::string describePortProblem(const std::string &portName)
{
    QSerialPort port(QString::fromStdString(portName));
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return {};
    }
    const OpenFailure failure = probeOpenFailure(portName);
    if (failure == OpenFailure::Permission) {
        const auto group = nodeGroup(portName);
        return group && group->readWrite ? "no permission (the group " + group->name + " may open it)"
                                         : std::string("no permission");
    }
    return failureWords(failure, port.errorString().toStdString());
}

#endif

} // namespace vireo
