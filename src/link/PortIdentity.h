#pragma once
// Bus identifiers in the form Windows gives them, so that the FTDI test of discovery reads
// the same on every platform, and the extra ports named in VIREO_EXTRA_PORTS.
#include "seams/PortLister.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vireo
{

inline constexpr std::uint16_t FtdiVendorId = 0x0403;

struct UsbIdentity {
    std::optional<std::uint16_t> vendorId;
    std::optional<std::uint16_t> productId;
    std::string serialNumber;
    // The FTDI driver serves the port, whatever vendor ID the adapter's maker programmed.
    bool ftdiDriver = false;
};

// FTDI adapters (vendor 0403 or served by the FTDI driver): FTDIBUS\VID_xxxx+PID_xxxx+<serial>\0000.
// Other USB devices: USB\VID_xxxx&PID_xxxx\<serial>.
// Ports without a USB identity (built-in, Bluetooth, virtual): a bus id naming the port.
std::string busIdFor(const UsbIdentity &usb, std::string_view portName);

// A device of Windows' Ports class as SetupAPI lists it.
struct PortDevice {
    std::string instanceId; // the device instance id, e.g. FTDIBUS\VID_0403+PID_6001+A50285BIA\0000
    std::string portName;   // the "PortName" value of its device key ("COM3"); empty when it has none
    std::optional<unsigned> latencyTimerMs; // the FTDI driver's "LatencyTimer" value, when there
};

// The serial ports among the devices of the Ports class: those named COMn, with their instance
// id (upper case, as Windows writes it) as bus id. Printer ports of the same class (LPTn) and
// devices without a port name are left out.
std::vector<PortInfo> portsFromDevices(const std::vector<PortDevice> &devices);

// "COM" followed by a port number.
bool isComPortName(std::string_view name);

// "path=busid;path=busid". Empty entries are skipped; an entry without '=' has an empty bus id.
std::vector<PortInfo> parseExtraPorts(std::string_view spec);

} // namespace vireo
