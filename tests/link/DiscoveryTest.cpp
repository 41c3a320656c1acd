/*
 * Checks how findUnitPort walks the ports a lister reports. Only ports listed under the Ftdi id
 * are opened, each at 250000 and then 230400. After a port answers PING, the link is handed to an
 * identify callback, and the first port that callback accepts is kept open. test::ScriptedPort
 * answers through a responder function and records every open attempt as "name@baud" and every
 * line written, so each test compares those records with the expected order. The last tests cover
 * the open failures kept per port and adviceForOpenFailures, which turns them into a message key,
 * the port, a group and a command to run.
 */
#include "link/Discovery.h"

#include "link/ScriptedPort.h"

#include <gtest/gtest.h>

namespace vireo
{
namespace
{

using test::Chunk;
using Strings = std::vector<std::string>;

// Bus id of the ports discovery should try. The ports listed with other ids in these tests (ACPI,
// BTHENUM, SERIAL) are never opened.
const std::string Ftdi = "FTDIBUS\\VID_0403+PID_6001+A50285BIA\\0000";

TEST(Discovery, TriesFtdiPortsAtBothRatesAndKeepsTheOneThatAnswers)
{
    // One scenario: the ports listed, where the unit sits and at which rate, which ports refuse as
    // busy, and whether names must start with COM. It also gives the port expected back and the
    // exact open attempts in their order.
    struct Case {
        const char *name;
        std::vector<PortInfo> ports;
        std::string unitPort;
        std::uint32_t unitBaud; // 0: the unit answers at both rates
        std::set<std::string> busy;
        bool requireCom;
        std::optional<std::string> found;
        Strings opens;
    };
    // The first case traces the order. COM3 gets no OK at either rate, so it is tried twice; then
    // COM4 answers at 250000 and the search stops before trying COM4 at 230400. In the busy-COM3
    // case both COM3 attempts still appear, so a refused open is recorded as an attempt too.
    const Case cases[] = {
        {"first FTDI port is not the unit",
         {{"COM3", Ftdi}, {"COM4", Ftdi}},
         "COM4",
         0,
         {},
         false,
         "COM4",
         {"COM3@250000", "COM3@230400", "COM4@250000"}},
        {"port of another bus driver is never opened",
         {{"COM1", "ACPI\\PNP0501\\0"}, {"COM7", "BTHENUM\\{0000}\\7"}, {"COM5", Ftdi}},
         "COM1",
         0,
         {},
         false,
         std::nullopt,
         {"COM5@250000", "COM5@230400"}},
        {"unit answering only at 230400",
         {{"COM3", Ftdi}},
         "COM3",
         230400,
         {},
         false,
         "COM3",
         {"COM3@250000", "COM3@230400"}},
        {"port held by another program is skipped",
         {{"COM3", Ftdi}, {"COM4", Ftdi}},
         "COM4",
         0,
         {"COM3"},
         false,
         "COM4",
         {"COM3@250000", "COM3@230400", "COM4@250000"}},
        {"Windows names must start with COM",
         {{"/dev/ttyUSB0", Ftdi}, {"COM9", Ftdi}},
         "/dev/ttyUSB0",
         0,
         {},
         true,
         std::nullopt,
         {"COM9@250000", "COM9@230400"}},
        {"device paths elsewhere",
         {{"/dev/ttyUSB0", Ftdi}},
         "/dev/ttyUSB0",
         0,
         {},
         false,
         "/dev/ttyUSB0",
         {"/dev/ttyUSB0@250000"}},
        {"no ports", {}, "COM3", 0, {}, false, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedPort port;
        port.busyPorts = c.busy;
        // Only the unit's port, at a matching rate, answers PING. Every other line, including the
        // blank lines of the handshake, gets no reply.
        port.responder = [&](const std::string &name, std::uint32_t baud, const std::string &line) {
            const bool unit = name == c.unitPort && (c.unitBaud == 0 || c.unitBaud == baud);
            return unit && line == "PING\r\n" ? std::vector<Chunk>{{1, "OK\r\n"}} : std::vector<Chunk>{};
        };
        test::FixedPortLister lister;
        lister.ports = c.ports;
        SerialLink link(port);

        Strings identified;
        // The identify callback records the port and rate the link stands at when it is called.
        // Returning true accepts that port.
        const auto result = findUnitPort(
            link, lister,
            [&] {
                // The callback must only ever see an open link.
                EXPECT_TRUE(link.isOpen());
                identified.push_back(link.portName + "@" + std::to_string(link.baudRate));
                return true;
            },
            DiscoveryOptions{c.requireCom});

        EXPECT_EQ(result, c.found);
        EXPECT_EQ(port.opens, c.opens);
        // The link stays open exactly when a port is found, so a failed search leaves it closed.
        EXPECT_EQ(link.isOpen(), c.found.has_value());
        if (c.found) {
            EXPECT_EQ(link.portName, *c.found);
            // identify runs once, for the last open attempt only: ports that never answered OK do
            // not reach it.
            EXPECT_EQ(identified, Strings{port.opens.back()});
            // A unit that answers at both rates is kept at 250000, the rate tried first.
            EXPECT_EQ(link.baudRate, c.unitBaud ? c.unitBaud : 250000u);
            // An answered open ends with two blank lines and then PING, in that order.
            const Strings handshake = {"\r\n", "\r\n", "PING\r\n"};
            EXPECT_EQ(Strings(port.writes.end() - 3, port.writes.end()), handshake);
        } else {
            EXPECT_TRUE(identified.empty());
        }
    }
}

TEST(Discovery, AUnitThatDoesNotIdentifyItselfEndsDiscoveryWithoutAPort)
{
    test::ScriptedPort port;
    port.responder = [&](const std::string &, std::uint32_t, const std::string &line) {
        return line == "PING\r\n" ? std::vector<Chunk>{{1, "OK\r\n"}} : std::vector<Chunk>{};
    };
    test::FixedPortLister lister;
    lister.ports = {{"COM3", Ftdi}, {"COM4", Ftdi}};
    SerialLink link(port);
    int identifications = 0;
    // Returning false rejects a unit that did answer PING.
    const auto result = findUnitPort(link, lister, [&] {
        ++identifications;
        return false;
    });
    // The first answering port that fails identification ends the search with nothing and a closed
    // link, although COM4 would have answered too.
    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(identifications, 1);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(port.opens, Strings{"COM3@250000"}); // neither the other rate nor the other port
}

TEST(Discovery, ClosesAnOpenPortFirst)
{
    test::ScriptedPort port;
    test::FixedPortLister lister; // the unit has gone
    SerialLink link(port);
    link.portName = "COM3";
    // The port is open before discovery starts. findUnitPort must close it even though the empty
    // lister gives it nothing to try.
    ASSERT_TRUE(link.openPort());
    // An empty identify function is enough, since no port is ever opened.
    EXPECT_EQ(findUnitPort(link, lister, {}), std::nullopt);
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(port.isOpen());
}

TEST(Discovery, KeepsWhyEachFtdiPortCouldNotBeOpened)
{
    test::ScriptedPort port;
    // /dev/ttyS0 refuses too, but it is not listed under the Ftdi id, so its Permission refusal
    // never reaches the failures.
    port.refusingPorts = {{"/dev/ttyUSB0", OpenFailure::Permission},
                          {"/dev/ttyUSB1", OpenFailure::Busy},
                          {"/dev/ttyUSB2", OpenFailure::Gone},
                          {"/dev/ttyS0", OpenFailure::Permission}};
    test::FixedPortLister lister;
    lister.ports = {{"/dev/ttyS0", "SERIAL\\/dev/ttyS0"}, // not an FTDI port: never opened
                    {"/dev/ttyUSB0", Ftdi},
                    {"/dev/ttyUSB1", Ftdi},
                    {"/dev/ttyUSB2", Ftdi},
                    {"/dev/ttyUSB3", Ftdi}, // opens, nothing answers
                    // an adapter without its driver has no port to open
                    {"", "USB\\VID_0403&PID_6001\\A5", std::nullopt, true}};
    SerialLink link(port);
    std::vector<PortOpenFailure> failures;
    // Device paths on every system: the COM-name rule is not what this test is about.
    EXPECT_EQ(findUnitPort(link, lister, {}, DiscoveryOptions{false}, &failures), std::nullopt);
    // There is one entry per refused port, in listing order, although each port is tried at two
    // rates. ttyUSB3 opens, so it has no entry. The driverless adapter has an empty port name and
    // is reported by its id instead.
    const std::vector<PortOpenFailure> expected = {{"/dev/ttyUSB0", OpenFailure::Permission},
                                                   {"/dev/ttyUSB1", OpenFailure::Busy},
                                                   {"/dev/ttyUSB2", OpenFailure::Gone},
                                                   {"USB\\VID_0403&PID_6001\\A5", OpenFailure::NoDriver}};
    EXPECT_EQ(failures, expected);
}

TEST(Discovery, APortThatOpensAtTheSecondRateIsNoFailure)
{
    // The other program lets go between the two rates; nothing answers then.
    struct LettingGoPort : test::ScriptedPort {
        // Clears the refusals after the first call, whatever that call returned. So the first open
        // fails as busy and every later one succeeds.
        bool open(const std::string &name, std::uint32_t baud) override
        {
            const bool ok = ScriptedPort::open(name, baud);
            refusingPorts.clear();
            return ok;
        }
    } port;
    port.refusingPorts = {{"/dev/ttyUSB0", OpenFailure::Busy}};
    test::FixedPortLister lister;
    lister.ports = {{"/dev/ttyUSB0", Ftdi}};
    SerialLink link(port);
    std::vector<PortOpenFailure> failures;
    // Device paths on every system: the COM-name rule is not what this test is about.
    EXPECT_EQ(findUnitPort(link, lister, {}, DiscoveryOptions{false}, &failures), std::nullopt);
    // Both rates were tried. The second open succeeded, so the busy refusal of the first is not
    // kept.
    EXPECT_EQ(port.opens, (Strings{"/dev/ttyUSB0@250000", "/dev/ttyUSB0@230400"}));
    EXPECT_TRUE(failures.empty());
}

TEST(Discovery, AdviceNamesThePortTheReasonAndTheWayOut)
{
    // Gives the group that owns each device node and whether that group may read and write it;
    // unknown nodes give nothing.
    const auto groups = [](const std::string &port) -> std::optional<NodeGroup> {
        if (port == "/dev/ttyUSB0")
            return NodeGroup{"dialout", true};
        if (port == "/dev/ttyUSB1")
            return NodeGroup{"uucp", false}; // the group may not read and write either
        if (port == "/dev/ttyUSB2")
            return NodeGroup{"root", true};
        return std::nullopt;
    };
    // Built or installed under a prefix: the rule is this installation's copy. From the
    // package: udev reads it.
    const UdevRule copy{"", "/opt/vireo/lib/udev/rules.d/60-vireo.rules"};
    const UdevRule inPlace{"/usr/lib/udev/rules.d/60-vireo.rules", ""};
    const std::string cp = "sudo cp /opt/vireo/lib/udev/rules.d/60-vireo.rules /etc/udev/rules.d/";
    using F = PortOpenFailure;
    struct Case {
        std::vector<F> failures;
        UdevRule rule;
        std::optional<OpenFailureAdvice> advice;
    };
    // Group cases: ttyUSB0 belongs to dialout, which may read and write, so the group is named.
    // ttyUSB1 belongs to uucp, which may not. The root-owned ttyUSB2 and the unknown ttyUSB9 also
    // get the plain message. An empty list and a failure of kind Other give no advice at all.
    // Busy, Gone and NoDriver carry neither group nor command.
    const Case cases[] = {
        {{}, copy, std::nullopt},
        {{{"/dev/ttyUSB0", OpenFailure::Other}}, copy, std::nullopt},
        {{{"/dev/ttyUSB0", OpenFailure::Permission}},
         copy,
         OpenFailureAdvice{"PortPermissionGroupMessage", "/dev/ttyUSB0", "dialout", cp}},
        {{{"/dev/ttyUSB1", OpenFailure::Permission}},
         copy,
         OpenFailureAdvice{"PortPermissionMessage", "/dev/ttyUSB1", "", cp}},
        {{{"/dev/ttyUSB2", OpenFailure::Permission}},
         copy,
         OpenFailureAdvice{"PortPermissionMessage", "/dev/ttyUSB2", "", cp}},
        {{{"/dev/ttyUSB9", OpenFailure::Permission}},
         copy,
         OpenFailureAdvice{"PortPermissionMessage", "/dev/ttyUSB9", "", cp}},
        // The rule in place: plug in again (or log out and in), whatever group owns the node.
        {{{"/dev/ttyUSB0", OpenFailure::Permission}},
         inPlace,
         OpenFailureAdvice{"PortPermissionRuleInPlaceMessage", "/dev/ttyUSB0", "",
                           "/usr/lib/udev/rules.d/60-vireo.rules"}},
        // No copy to name: the rule's line itself.
        {{{"/dev/ttyUSB1", OpenFailure::Permission}},
         {},
         OpenFailureAdvice{"PortPermissionMessage", "/dev/ttyUSB1", "",
                           "echo 'SUBSYSTEM==\"tty\", ATTRS{idVendor}==\"0403\", TAG+=\"uaccess\"' | "
                           "sudo tee /etc/udev/rules.d/60-vireo.rules"}},
        // A path the shell would split is quoted.
        {{{"/dev/ttyUSB1", OpenFailure::Permission}},
         {"", "/home/kim/My VIREO/bin/linux/60-vireo.rules"},
         OpenFailureAdvice{"PortPermissionMessage", "/dev/ttyUSB1", "",
                           "sudo cp '/home/kim/My VIREO/bin/linux/60-vireo.rules' /etc/udev/rules.d/"}},
        {{{"/dev/ttyUSB0", OpenFailure::Busy}},
         copy,
         OpenFailureAdvice{"PortBusyMessage", "/dev/ttyUSB0", "", ""}},
        {{{"/dev/ttyUSB0", OpenFailure::Gone}},
         copy,
         OpenFailureAdvice{"PortGoneMessage", "/dev/ttyUSB0", "", ""}},
        {{{"USB\\VID_0403&PID_6001\\A5", OpenFailure::NoDriver}},
         copy,
         OpenFailureAdvice{"PortNoDriverMessage", "USB\\VID_0403&PID_6001\\A5", "", ""}},
        // The first failure with a known reason is told.
        {{{"/dev/ttyUSB3", OpenFailure::Other},
          {"/dev/ttyUSB4", OpenFailure::Busy},
          {"/dev/ttyUSB0", OpenFailure::Permission}},
         copy,
         OpenFailureAdvice{"PortBusyMessage", "/dev/ttyUSB4", "", ""}},
    };
    for (const Case &c : cases) {
        // On a mismatch, the output names the list size and the command text, so the failing case
        // can be told apart.
        const auto advice = adviceForOpenFailures(c.failures, groups, c.rule);
        EXPECT_EQ(advice, c.advice) << c.failures.size() << " " << (advice ? advice->rule : "");
    }
    // What goes into the texts, in the order of their marks.
    EXPECT_EQ((OpenFailureAdvice{"PortPermissionGroupMessage", "/dev/ttyUSB0", "dialout", cp}.fills()),
              (std::vector<std::string>{"/dev/ttyUSB0", "dialout", cp}));
    EXPECT_EQ((OpenFailureAdvice{"PortPermissionMessage", "/dev/ttyUSB1", "", cp}.fills()),
              (std::vector<std::string>{"/dev/ttyUSB1", cp}));
}

} // namespace
} // namespace vireo
