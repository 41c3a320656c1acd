#pragma once
// Present serial ports from SetupAPI's Ports class: each device's instance id (for an FTDI
// adapter "FTDIBUS\VID_0403+PID_6001+<serial>\0000") and its "PortName", followed by the ports
// named in VIREO_EXTRA_PORTS ("COM7=busid;..."). Windows only.
#include "seams/PortLister.h"

#include <optional>
#include <string>

namespace vireo
{

class WinPortLister : public PortLister
{
public:
    std::vector<PortInfo> presentPorts() override;
};

// The FTDI driver's latency timer of the adapter behind this port ("LatencyTimer" in its
// device key), read only; nothing when the port has none or is not present.
std::optional<unsigned> ftdiLatencyTimerMs(const std::string &portName);

} // namespace vireo
