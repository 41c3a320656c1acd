// The in-process port: readSome in virtual time, wire timing, rates, and the bus of ports.
#include "SimulatedPort.h"
#include "link/SerialLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vireo
{
namespace
{

std::string readString(SimulatedPort &port, std::size_t max, std::uint32_t timeoutMs)
{
    // The buffer holds max bytes, but only the n actually read are returned; a time-out returns an
    // empty string.
    std::vector<std::uint8_t> buf(max);
    const std::size_t n = port.readSome(buf.data(), max, timeoutMs);
    return std::string(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n));
}

void writeString(SimulatedPort &port, const std::string &s)
{
    // A failed ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(port.write(reinterpret_cast<const std::uint8_t *>(s.data()), s.size()));
}

TEST(WireTiming, TenBitsPerByteRoundedUpToWholeMicroseconds)
{
    struct Case {
        std::size_t bytes;
        std::uint32_t baud;
        std::int64_t us;
    };
    // Ten bits per byte, rounded up over the whole count: 4 bytes at 230400 is 173.6 µs, giving
    // 174, not 4 * 44. 129 bytes give 5598.96, so 5599. 16 bytes at 9600 give 16666.7, so 16667.
    for (const Case &c : std::vector<Case>{{0, 250000, 0},
                                           {1, 250000, 40},
                                           {4, 250000, 160},
                                           {1, 230400, 44},
                                           {4, 230400, 174},
                                           {129, 230400, 5599},
                                           {16, 9600, 16667}})
        EXPECT_EQ(UnitSimulator::wireTimeUs(c.bytes, c.baud), c.us) << c.bytes << " bytes at " << c.baud;
}

TEST(WireTiming, ReplyFollowsCommandBytesLatencyAndReplyBytes)
{
    // PING at 250000 with 2 ms adapter latency: 6 bytes out (240 us), 2000 us, then 4 bytes
    // back at 40 us each.
    struct Case {
        std::uint32_t baud;
        int latencyMs;
        std::int64_t firstUs;
        std::int64_t lastUs;
    };
    // The second case: 6 bytes at 230400 take 261 µs, the first reply byte ends 44 µs later, and
    // the fourth ends at 261 + 174. replyStartUs is the end of the first reply byte, not its
    // start.
    for (const Case &c : std::vector<Case>{{250000, 2, 2280, 2400}, {230400, 0, 261 + 44, 261 + 174}}) {
        VirtualClock clock;
        UnitConfig config;
        config.wireTiming = true;
        config.latencyMs = c.latencyMs;
        UnitSimulator unit(config);
        SimulatedPort port(unit, clock);
        ASSERT_TRUE(port.open("COM3", c.baud));
        SerialLink link(port);
        link.portName = "COM3";
        link.baudRate = c.baud;
        ASSERT_TRUE(link.openPort());
        ASSERT_TRUE(link.pingUnit());
        const TranscriptEntry &e = unit.transcript().back();
        EXPECT_EQ(e.atUs, UnitSimulator::wireTimeUs(6, c.baud));
        EXPECT_EQ(e.replyStartUs, c.firstUs);
        EXPECT_EQ(e.replyEndUs, c.lastUs);
        EXPECT_EQ(port.nowUs(), c.lastUs) << "the read ends with the last byte";
        // The clock keeps whole milliseconds, so 2400 µs shows as 2 ms and 435 µs as 0.
        EXPECT_EQ(clock.nowMs(), c.lastUs / 1000);
    }
}

class PortFixture : public ::testing::Test
{
protected:
    // The default config is used by plain tests; SlowLineFixture passes its own. The clock is
    // declared before the port that refers to it.
    explicit PortFixture(UnitConfig config = {}) : unit(std::move(config)), port(unit, clock) {}
    VirtualClock clock;
    UnitSimulator unit;
    SimulatedPort port;
};

TEST_F(PortFixture, BytesAlreadyWaitingReturnAtOnce)
{
    ASSERT_TRUE(port.open("COM1", 250000));
    writeString(port, "PING\r\n");
    // Without wire timing the whole reply is waiting once the command is written, so a 2-byte read
    // takes part and the next read the rest, with no time passing.
    EXPECT_EQ(readString(port, 2, 500), "OK");
    EXPECT_EQ(readString(port, 10, 500), "\r\n");
    EXPECT_EQ(clock.nowMs(), 0);
}

TEST_F(PortFixture, WaitsForTheFirstByteAndNoLonger)
{
    unit.setLatencyMs(30);
    ASSERT_TRUE(port.open("COM1", 250000));
    writeString(port, "PING\r\n");
    EXPECT_EQ(readString(port, 10, 200), "OK\r\n");
    // The read waits the 30 ms latency for the first byte, not its 200 ms time-out.
    EXPECT_EQ(clock.nowMs(), 30);
}

TEST_F(PortFixture, TimeoutReturnsNothingAfterWaitingItOut)
{
    unit.setLatencyMs(300);
    ASSERT_TRUE(port.open("COM1", 250000));
    writeString(port, "PING\r\n");
    // Latency 300 beats the 200 ms time-out, so this read burns all 200 ms; the next read waits
    // the remaining 100 ms.
    EXPECT_EQ(readString(port, 10, 200), "");
    EXPECT_EQ(clock.nowMs(), 200);
    EXPECT_EQ(readString(port, 10, 200), "OK\r\n") << "the late reply still comes";
    EXPECT_EQ(clock.nowMs(), 300);
}

TEST_F(PortFixture, SilentUnitCostsExactlyTheTimeout)
{
    ASSERT_TRUE(port.open("COM1", 250000));
    writeString(port, "BOGUS\r\n");
    EXPECT_EQ(readString(port, 10, 5000), "");
    // An unknown command gets no answer, and the read costs exactly its 5000 ms.
    EXPECT_EQ(clock.nowMs(), 5000);
}

class SlowLineFixture : public PortFixture
{
protected:
    static UnitConfig slowLine()
    {
        UnitConfig c;
        // The unit listens only at 300 baud, and wire timing is on so every byte takes time.
        c.bauds = {300};
        c.wireTiming = true;
        return c;
    }
    SlowLineFixture() : PortFixture(slowLine()) {}
};

TEST_F(SlowLineFixture, SplitReplyArrivesBytePerByteAndPausesAreSeen)
{
    // 300 baud: the command takes 200 ms, each reply byte 33.3 ms.
    ASSERT_TRUE(port.open("COM1", 300));
    writeString(port, "PING\r\n");
    // The 6-byte command takes 200,000 µs and each reply byte 33,334 µs. The read returns as soon
    // as "O" ends, because the next byte is a pause away.
    EXPECT_EQ(readString(port, 10, 1000), "O");
    EXPECT_EQ(port.nowUs(), 200'000 + 33'334);
    EXPECT_EQ(readString(port, 10, 20), "") << "the next byte is 33 ms away";
    // Now at 253,334 µs; "K" ends at 266,667, within this 20 ms. "\r" ends at 300,000 and "\n" at
    // 333,334.
    EXPECT_EQ(readString(port, 10, 20), "K");
    EXPECT_EQ(readString(port, 10, 40), "\r");
    EXPECT_EQ(readString(port, 10, 40), "\n");
}

TEST_F(SlowLineFixture, ExchangeAssemblesASplitReply)
{
    SerialLink link(port);
    link.portName = "COM1";
    link.baudRate = 300;
    ASSERT_TRUE(link.openPort());
    // The 4-byte reply comes over four reads, 133 ms after the command's 200 ms; exchange keeps
    // reading until it has all 4 bytes.
    EXPECT_TRUE(link.exchange("PING\r\n", 4, 250));
    EXPECT_EQ(link.replyText(), "OK\r\n");
}

TEST_F(SlowLineFixture, DiscardDropsOnlyWhatHasArrived)
{
    ASSERT_TRUE(port.open("COM1", 300));
    writeString(port, "PING\r\n");
    clock.advance(250); // "O" arrived at 233 ms, "K" is still on the line
    // Only "O" is dropped; "K" ends at 266.7 ms, inside the next 100 ms read.
    port.discardInput();
    EXPECT_EQ(readString(port, 10, 100), "K");
}

TEST(SimulatedPortRates, UnitIsSilentAtARateItDoesNotListenAt)
{
    struct Case {
        UnitKind kind;
        bool loaderOnly;
        std::uint32_t baud;
        bool answers;
    };
    // Kind1 with firmware answers only at 230400 and its loader only at 250000. Kind2 answers at
    // both in either state, but not at 115200. loaderOnly clears the firmware so only the loader
    // runs.
    for (const Case &c : std::vector<Case>{{UnitKind::Kind1, false, 250000, false},
                                           {UnitKind::Kind1, false, 230400, true},
                                           {UnitKind::Kind1, true, 250000, true},
                                           {UnitKind::Kind1, true, 230400, false},
                                           {UnitKind::Kind2, false, 250000, true},
                                           {UnitKind::Kind2, false, 230400, true},
                                           {UnitKind::Kind2, true, 230400, true},
                                           {UnitKind::Kind2, false, 115200, false}}) {
        VirtualClock clock;
        UnitConfig config;
        config.kind = c.kind;
        if (c.loaderOnly)
            config.firmware.reset();
        UnitSimulator unit(config);
        SimulatedPort port(unit, clock);
        SerialLink link(port);
        link.portName = "COM7";
        link.baudRate = c.baud;
        ASSERT_TRUE(link.openPort());
        (void)link.exchange("\r\n", 0, 1000);
        (void)link.exchange("\r\n", 0, 100);
        EXPECT_EQ(link.pingUnit(), c.answers)
            << static_cast<int>(c.kind) << " " << c.loaderOnly << " " << c.baud;
        // The ping is logged even at a rate the unit does not listen at, marked as not heard.
        EXPECT_EQ(unit.transcript().back().heard, c.answers);
    }
}

TEST_F(PortFixture, ClosedOrBusyPortRefuses)
{
    std::uint8_t b = 0;
    // A port never opened refuses writes and reads nothing.
    EXPECT_FALSE(port.write(&b, 1));
    EXPECT_EQ(port.readSome(&b, 1, 100), 0u);
    port.setBusy(true);
    EXPECT_FALSE(port.open("COM1", 250000));
    port.setBusy(false);
    EXPECT_TRUE(port.open("COM1", 250000));
    EXPECT_EQ(port.baud(), 250000u);
    port.close();
    EXPECT_FALSE(port.isOpen());
}

TEST_F(PortFixture, ReplyThatArrivedWhileClosedIsGoneAfterReopening)
{
    ASSERT_TRUE(port.open("COM1", 250000));
    writeString(port, "PING\r\n");
    port.close();
    ASSERT_TRUE(port.open("COM1", 250000));
    // Input that arrived before close is gone after reopening.
    EXPECT_EQ(readString(port, 10, 100), "");
}

TEST(SimulatedBusPorts, ListsOpensByNameAndHoldsPortsExclusively)
{
    VirtualClock clock;
    UnitSimulator onFtdi;
    UnitSimulator onBuiltin;
    SimulatedBus bus(clock);
    // Ports: COM1 built in with a unit, COM3 an adapter with nothing behind it, COM4 an adapter
    // with a unit, COM5 an adapter held busy.
    bus.addPort("COM1", "ACPI\\PNP0501\\1", &onBuiltin);
    bus.addPort("COM3", SimulatedBus::ftdiBusId("SIM0001"));
    bus.addPort("COM4", SimulatedBus::ftdiBusId("SIM0002"), &onFtdi);
    bus.addPort("COM5", SimulatedBus::ftdiBusId("SIM0003"));
    bus.setBusy("COM5", true);

    const auto ports = bus.presentPorts();
    // The busy COM5 is still listed. COM3, added second, is listed second, with the bus id
    // ftdiBusId builds from "SIM0001".
    ASSERT_EQ(ports.size(), 4u);
    EXPECT_EQ(ports[1].portName, "COM3");
    EXPECT_EQ(ports[1].busId, "FTDIBUS\\VID_0403+PID_6001+SIM0001\\0000");

    SimulatedPort &port = bus.port();
    // Failed opens are not logged, so only COM3 and COM4 end up in openLog.
    EXPECT_FALSE(port.open("COM9", 250000)) << "no such port";
    EXPECT_FALSE(port.open("COM5", 250000)) << "held by another program";

    // An adapter with nothing behind it stays silent.
    ASSERT_TRUE(port.open("COM3", 250000));
    writeString(port, "PING\r\n");
    EXPECT_EQ(readString(port, 10, 200), "");

    // Opening COM4 on the port already open at COM3 succeeds, and the unit behind COM4 answers.
    ASSERT_TRUE(port.open("COM4", 230400));
    writeString(port, "PING\r\n");
    EXPECT_EQ(readString(port, 10, 200), "OK\r\n");
    EXPECT_EQ(port.unit(), &onFtdi);
    EXPECT_TRUE(onBuiltin.transcript().empty());

    auto other = bus.makePort();
    // A second port from the same bus cannot open COM4 while the first holds it, only after close.
    EXPECT_FALSE(other->open("COM4", 230400)) << "already open";
    port.close();
    EXPECT_TRUE(other->open("COM4", 230400));
    other.reset();

    // The log holds the two successful opens of this port; the other port's open is not in it.
    ASSERT_EQ(port.openLog().size(), 2u);
    EXPECT_EQ(port.openLog()[1], std::make_pair(std::string("COM4"), 230400u));
}

TEST(SimulatedBusPorts, UnpluggedAdapterDisappearsAndItsPortFails)
{
    VirtualClock clock;
    UnitSimulator unit;
    SimulatedBus bus(clock);
    bus.addPort("COM4", SimulatedBus::ftdiBusId("SIM0001"), &unit);
    // The second PING unplugs the unit: its answer never comes, and the adapter disappears with
    // it.
    unit.addFault("PING#2:unplug");
    SimulatedPort &port = bus.port();
    ASSERT_TRUE(port.open("COM4", 250000));
    writeString(port, "PING\r\n");
    EXPECT_EQ(readString(port, 10, 200), "OK\r\n");
    writeString(port, "PING\r\n");
    std::uint8_t b = 0;
    // Once the unit is unplugged, writes fail, the bus lists no port, and COM4 cannot be reopened.
    EXPECT_FALSE(port.write(&b, 1));
    EXPECT_TRUE(bus.presentPorts().empty());
    port.close();
    EXPECT_FALSE(port.open("COM4", 250000));

    unit.reconnect();
    EXPECT_EQ(bus.presentPorts().size(), 1u);
    // reconnect brings COM4 back to the list; setPresent false removes it again with the unit
    // still connected.
    bus.setPresent("COM4", false);
    EXPECT_TRUE(bus.presentPorts().empty());
}

} // namespace
} // namespace vireo
