/*
 * Enumerates serial ports through SetupAPI, first listing every present Ports-class device with
 * its instance id, registry port name and latency timer. It then adds plugged-in USB devices with
 * FTDI's vendor ID whose driver failed to install, and finally the ports from VIREO_EXTRA_PORTS.
 * ftdiLatencyTimerMs reuses the same device scan to look up one port's latency timer by name.
 */
#include "platform/WinPortLister.h"

#include "link/PortIdentity.h"

// clang-format off
#include <windows.h>
#include <setupapi.h>
#include <cfgmgr32.h>
#include <devguid.h>
// clang-format on

#include <cstdlib>

namespace vireo
{
namespace
{

std::string narrow(const wchar_t *text)
{
    // Each character at or above 0x80 becomes '?', so the result is plain ASCII.
    std::string out;
    for (; *text != 0; ++text)
        out += *text < 0x80 ? static_cast<char>(*text) : '?'; // ids and port names are ASCII
    return out;
}

std::optional<std::wstring> stringValue(HKEY key, const wchar_t *name)
{
    wchar_t buffer[256];
    // One character is held back so a terminator can always be added.
    DWORD size = sizeof buffer - sizeof(wchar_t);
    DWORD type = 0;
    // Values of any type but REG_SZ count as absent.
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE *>(buffer), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    // Registry strings need not end in a terminator, so one is written after the bytes returned.
    buffer[size / sizeof(wchar_t)] = 0;
    return std::wstring(buffer);
}

std::optional<unsigned> dwordValue(HKEY key, const wchar_t *name)
{
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE *>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return static_cast<unsigned>(value);
}

// Every present device of the Ports class with its port name and latency timer, read from its
// device key ("Device Parameters") with read access only.
std::vector<PortDevice> presentPortDevices()
{
    std::vector<PortDevice> devices;
    HDEVINFO set = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return devices;
    SP_DEVINFO_DATA data{};
    data.cbSize = sizeof data;
    // The walk ends at the first index SetupDiEnumDeviceInfo rejects.
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &data); ++i) {
        PortDevice device;
        wchar_t id[MAX_DEVICE_ID_LEN + 1];
        // A device whose id, key or port name cannot be read is still listed, with those fields
        // left at their defaults.
        if (SetupDiGetDeviceInstanceIdW(set, &data, id, MAX_DEVICE_ID_LEN + 1, nullptr))
            device.instanceId = narrow(id);
        HKEY key = SetupDiOpenDevRegKey(set, &data, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key != INVALID_HANDLE_VALUE) {
            if (const auto name = stringValue(key, L"PortName"))
                device.portName = narrow(name->c_str());
            // Left empty when the key has no DWORD named LatencyTimer.
            device.latencyTimerMs = dwordValue(key, L"LatencyTimer");
            RegCloseKey(key);
        }
        devices.push_back(std::move(device));
    }
    SetupDiDestroyDeviceInfoList(set);
    return devices;
}

// FTDI adapters plugged in whose driver did not install: they have no port, and the user is
// told to install the driver rather than that no unit answered.
std::vector<PortInfo> ftdiAdaptersWithoutDriver()
{
    std::vector<PortInfo> adapters;
    HDEVINFO set = SetupDiGetClassDevsW(nullptr, L"USB", nullptr, DIGCF_ALLCLASSES | DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return adapters;
    SP_DEVINFO_DATA data{};
    data.cbSize = sizeof data;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &data); ++i) {
        wchar_t id[MAX_DEVICE_ID_LEN + 1];
        if (!SetupDiGetDeviceInstanceIdW(set, &data, id, MAX_DEVICE_ID_LEN + 1, nullptr))
            continue;
        PortInfo adapter;
        adapter.busId = narrow(id);
        // Prefix test: only USB devices with vendor ID 0403 go on.
        if (adapter.busId.rfind("USB\\VID_0403&", 0) != 0)
            continue;
        ULONG status = 0, problem = 0;
        // Devices whose status cannot be read, or which report no problem, are skipped.
        if (CM_Get_DevNode_Status(&status, &problem, data.DevInst, 0) != CR_SUCCESS ||
            !(status & DN_HAS_PROBLEM))
            continue;
        // Only these problem codes count as a missing driver; other problems leave the device out.
        if (problem == CM_PROB_FAILED_INSTALL || problem == CM_PROB_NOT_CONFIGURED ||
            problem == CM_PROB_REINSTALL) {
            adapter.driverMissing = true;
            adapters.push_back(std::move(adapter));
        }
    }
    SetupDiDestroyDeviceInfoList(set);
    return adapters;
}

} // namespace

std::vector<PortInfo> WinPortLister::presentPorts()
{
    // Order: Ports-class devices first, then driverless adapters, then the extra ports.
    std::vector<PortInfo> ports = portsFromDevices(presentPortDevices());
    for (PortInfo &p : ftdiAdaptersWithoutDriver())
        ports.push_back(std::move(p));
    const char *extra = std::getenv("VIREO_EXTRA_PORTS");
    // An unset variable is passed as an empty string.
    for (PortInfo &p : parseExtraPorts(extra != nullptr ? extra : ""))
        ports.push_back(std::move(p));
    return ports;
}

std::optional<unsigned> ftdiLatencyTimerMs(const std::string &portName)
{
    // Each call scans the devices afresh; the first port of that name decides.
    for (const PortInfo &port : portsFromDevices(presentPortDevices()))
        if (port.portName == portName)
            return port.latencyTimerMs;
    return std::nullopt;
}

} // namespace vireo
