#include "link/PortIdentity.h"
#include "link/Discovery.h"

#include <gtest/gtest.h>

namespace vireo
{
namespace
{

TEST(PortIdentity, BusIdsInTheWindowsForm)
{
    struct Case {
        UsbIdentity usb;
        const char *busId;
        bool ftdi;
    };
    const Case cases[] = {
        {{0x0403, 0x6001, "A50285BI"}, "FTDIBUS\\VID_0403+PID_6001+A50285BI\\0000", true},
        {{0x0403, 0x6015, ""}, "FTDIBUS\\VID_0403+PID_6015+\\0000", true},
        {{0x10C4, 0xEA60, "0001"}, "USB\\VID_10C4&PID_EA60\\0001", false},
        {{std::nullopt, std::nullopt, ""}, "SERIAL\\/dev/ttyS0", false},
        // A vendor-programmed ID on the FTDI driver is still an FTDI adapter.
        {{0x1234, 0x5678, "K7", true}, "FTDIBUS\\VID_1234+PID_5678+K7\\0000", true},
        {{std::nullopt, std::nullopt, "", true}, "FTDIBUS\\VID_0000+PID_0000+\\0000", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(busIdFor(c.usb, "/dev/ttyS0"), c.busId);
        EXPECT_EQ(isFtdiBusId(c.busId), c.ftdi);
    }
}

TEST(PortIdentity, ExtraPortsFromTheEnvironment)
{
    using Ports = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char *spec;
        Ports ports;
    };
    const Case cases[] = {
        {"", {}},
        {"/dev/pts/3=FTDIBUS\\VID_0403+PID_6001+SIM1\\0000",
         {{"/dev/pts/3", "FTDIBUS\\VID_0403+PID_6001+SIM1\\0000"}}},
        {"/dev/pts/3=FTDIBUS\\A;;/dev/pts/4=ACPI\\B;",
         {{"/dev/pts/3", "FTDIBUS\\A"}, {"/dev/pts/4", "ACPI\\B"}}},
        {"/dev/pts/5;=FTDIBUS\\X;/dev/pts/6=a=b", {{"/dev/pts/5", ""}, {"/dev/pts/6", "a=b"}}},
    };
    for (const Case &c : cases) {
        Ports got;
        for (const PortInfo &p : parseExtraPorts(c.spec))
            got.emplace_back(p.portName, p.busId);
        EXPECT_EQ(got, c.ports) << c.spec;
    }
}

// Windows lists serial ports as devices of the Ports class; the unit's adapter is the one whose
// instance id names the FTDI bus driver, whatever its COM number.
TEST(PortIdentity, PortsFromTheWindowsDeviceList)
{
    const std::vector<PortDevice> devices = {
        {"FTDIBUS\\VID_0403+PID_6001+A50285BIA\\0000", "COM7", 16u},
        {"ACPI\\PNP0501\\1", "COM1", std::nullopt},        // the board's own serial port
        {"ACPI\\PNP0401\\4&1F2A&0", "LPT1", std::nullopt}, // a printer port of the same class
        {"USB\\VID_10C4&PID_EA60\\0001", "COM4", std::nullopt},
        {"FTDIBUS\\VID_0403+PID_6015+DN01\\0000", "", 1u}, // no port name (driver still installing)
        {"ftdibus\\vid_0403+pid_6001+k7\\0000", "COM12", 2u},
        {"BTHENUM\\{00001101}\\7&1", "COM", std::nullopt}, // not a port number
        {"ROOT\\PORTS\\0000", "COM0", std::nullopt},
    };
    struct Expected {
        std::string portName;
        std::string busId;
        std::optional<unsigned> latency;
        bool ftdi;
    };
    const std::vector<Expected> expected = {
        {"COM7", "FTDIBUS\\VID_0403+PID_6001+A50285BIA\\0000", 16u, true},
        {"COM1", "ACPI\\PNP0501\\1", std::nullopt, false},
        {"COM4", "USB\\VID_10C4&PID_EA60\\0001", std::nullopt, false},
        {"COM12", "FTDIBUS\\VID_0403+PID_6001+K7\\0000", 2u, true},
    };
    const std::vector<PortInfo> ports = portsFromDevices(devices);
    ASSERT_EQ(ports.size(), expected.size());
    for (std::size_t i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(ports[i].portName, expected[i].portName);
        EXPECT_EQ(ports[i].busId, expected[i].busId);
        EXPECT_EQ(ports[i].latencyTimerMs, expected[i].latency);
        EXPECT_EQ(isFtdiBusId(ports[i].busId), expected[i].ftdi) << ports[i].busId;
    }
}

} // namespace
} // namespace vireo
