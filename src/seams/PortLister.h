#pragma once
// The serial ports present on this machine, each with the identifier of the bus driver
// that created it (an FTDI adapter's contains "FTDIBUS").
#include <optional>
#include <string>
#include <vector>

namespace vireo
{

struct PortInfo {
    std::string portName; // what SerialPort::open takes ("COM3", "/dev/ttyUSB0", a pty path)
    std::string busId;    // e.g. FTDIBUS\VID_0403+PID_6001+A50285BI\0000
    // The adapter's latency timer in ms where its driver keeps one the user sets (Windows'
    // FTDI driver: Device Manager, Port Settings, Advanced); nothing elsewhere.
    std::optional<unsigned> latencyTimerMs = std::nullopt;
    // An FTDI adapter that is plugged in but has no driver, so no port (Windows: its USB device
    // reports that its driver failed to install). portName is empty; busId names the device.
    bool driverMissing = false;
};

class PortLister
{
public:
    virtual ~PortLister() = default;
    virtual std::vector<PortInfo> presentPorts() = 0;
};

} // namespace vireo
