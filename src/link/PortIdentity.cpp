/*
 * Builds Windows-style bus ids and port lists with no shared state. busIdFor formats one id from a
 * USB identity. portsFromDevices keeps the COMn devices and upper-cases their instance ids.
 * parseExtraPorts splits a semicolon-separated spec into named ports.
 */
#include "link/PortIdentity.h"

#include <cstdio>

namespace vireo
{
namespace
{

// Four upper-case hex digits, zero-padded: 0x403 gives "0403". The 8-byte buffer holds the digits
// and the NUL.
std::string hex4(std::uint16_t v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(v));
    return buf;
}

} // namespace

std::string busIdFor(const UsbIdentity &usb, std::string_view portName)
{
    if (!usb.vendorId && !usb.ftdiDriver)
        return "SERIAL\\" + std::string(portName);
    const std::string vid = usb.vendorId ? hex4(*usb.vendorId) : "0000";
    const std::string pid = usb.productId ? hex4(*usb.productId) : "0000";
    // The ftdiDriver test comes first, so a port served by the driver but without a vendor id
    // never dereferences it; vid and pid then read "0000". Vendor 0403, product 6001, serial A1
    // gives FTDIBUS\VID_0403+PID_6001+A1\0000.
    if (usb.ftdiDriver || *usb.vendorId == FtdiVendorId)
        return "FTDIBUS\\VID_" + vid + "+PID_" + pid + "+" + usb.serialNumber + "\\0000";
    return "USB\\VID_" + vid + "&PID_" + pid + "\\" + usb.serialNumber;
}

bool isComPortName(std::string_view name)
{
    // The match is case-sensitive and rejects a leading zero: "COM10" passes, while "COM0",
    // "COM05", "COM" and "com3" fail.
    if (name.size() < 4 || name.substr(0, 3) != "COM" || name[3] == '0')
        return false;
    return name.find_first_not_of("0123456789", 3) == std::string_view::npos;
}

std::vector<PortInfo> portsFromDevices(const std::vector<PortDevice> &devices)
{
    std::vector<PortInfo> ports;
    for (const PortDevice &device : devices) {
        if (!isComPortName(device.portName))
            continue;
        PortInfo info;
        info.portName = device.portName;
        info.busId = device.instanceId;
        // ASCII-only upper-casing, independent of the locale.
        for (char &c : info.busId)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        info.latencyTimerMs = device.latencyTimerMs;
        ports.push_back(std::move(info));
    }
    return ports;
}

std::vector<PortInfo> parseExtraPorts(std::string_view spec)
{
    std::vector<PortInfo> ports;
    while (!spec.empty()) {
        const std::size_t end = spec.find(';');
        const std::string_view entry = spec.substr(0, end);
        // The last entry has no ';', so spec becomes empty and the loop ends after it.
        spec = end == std::string_view::npos ? std::string_view{} : spec.substr(end + 1);
        if (entry.empty())
            continue;
        const std::size_t eq = entry.find('=');
        PortInfo info;
        info.portName = std::string(entry.substr(0, eq));
        if (eq != std::string_view::npos)
            info.busId = std::string(entry.substr(eq + 1));
        // An entry such as "=id" has an empty name and is dropped.
        if (!info.portName.empty())
            ports.push_back(std::move(info));
    }
    return ports;
}

} // namespace vireo
