/*
 * Chooses the serial port and port lister for the build's platform, and explains why a named port
 * cannot be opened by trying to open it.
 */
#include "platform/SystemPorts.h"

#include "link/PortAccess.h"

#ifdef _WIN32
#include "platform/WinPortLister.h"
#include "platform/WinSerialPort.h"
#else
#include "platform/QtPortLister.h"
#include "platform/QtSerialPort.h"

#include <QSerialPort>
#endif

namespace vireo
{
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
    // A test open at 250000 baud; a port that opens is closed again and reported as having no
    // problem.
    if (port.open(portName, 250000)) {
        port.close();
        return {};
    }
    return openFailureWords(port.openFailure(), "cannot be opened");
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
    // Qt's error can say permission for a port another program holds, so the file system is asked
    // which it was.
    const OpenFailure failure = probeOpenFailure(portName);
    if (failure == OpenFailure::Permission) {
        const auto group = nodeGroup(portName);
        // The node's group is named only when it has read and write access.
        return group && group->readWrite ? "no permission (the group " + group->name + " may open it)"
                                         : std::string("no permission");
    }
    return openFailureWords(failure, port.errorString().toStdString());
}

#endif

} // namespace vireo
