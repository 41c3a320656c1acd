/*
 * Tests SerialLink over a ScriptedPort, which answers each written line with timed chunks and
 * keeps the virtual time nowMs. The port records the writes, the read time-outs and the largest
 * read. Cases cover how a reply is assembled and timed out, the optional wait callbacks, the ping
 * and the loss check that follows a failed exchange. Hex value parsing and the exchange log are
 * also covered. Cases that share one port call settle between runs.
 */
#include "link/SerialLink.h"
#include "link/UnitProtocol.h"
#include "seams/ConversionError.h"

#include "link/ScriptedPort.h"

#include <gtest/gtest.h>

#include <functional>

namespace vireo
{
namespace
{

using test::Chunk;
using test::ScriptedPort;
using Strings = std::vector<std::string>;

// The responder captures this, so whatever a test puts in answer before an exchange is what the
// port plays back for the next write.
struct LinkFixture : ::testing::Test {
    ScriptedPort port;
    SerialLink link{port};
    std::vector<Chunk> answer;

    void SetUp() override
    {
        port.responder = [this](const std::string &, std::uint32_t, const std::string &) { return answer; };
        link.portName = "COM3";
        // An ASSERT in SetUp stops the test when the port does not open.
        ASSERT_TRUE(link.openPort());
    }
};

TEST_F(LinkFixture, ExchangeAssemblesExactlyTheAwaitedReply)
{
    struct Case {
        const char *name;
        std::string stale;
        std::vector<Chunk> answer;
        std::size_t n;
        bool ok;
        std::string reply;
    };
    // The time-out T (200) applies to each silence, not to the whole reply. In "pieces", 0+199+150
    // = 349 ms in total still succeeds, while a single 201 ms gap fails and keeps the partial
    // "OK". A surplus beyond n is left unread, and a short reply fails but keeps what came.
    const Case cases[] = {
        {"whole", "", {{0, "OK\r\n"}}, 4, true, "OK\r\n"},
        {"stale input is dropped before the write", "K\r\n00", {{5, "OK\r\n"}}, 4, true, "OK\r\n"},
        {"pieces with pauses under T", "", {{0, "0"}, {199, "00A"}, {150, "0\r\n"}}, 7, true, "000A0\r\n"},
        {"pause longer than T", "", {{0, "OK"}, {201, "\r\n"}}, 4, false, "OK"},
        {"first byte later than T", "", {{201, "OK\r\n"}}, 4, false, ""},
        {"silence", "", {}, 4, false, ""},
        {"bytes beyond N stay unread", "", {{0, "OK\r\nXY"}}, 4, true, "OK\r\n"},
        {"short reply", "", {{0, "0000\r\n"}}, 8, false, "0000\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // waiting holds bytes already in the port before the write. The expected reply never
        // contains them, so the link must discard them first: "K\r\n00" then "OK\r\n" gives just
        // "OK\r\n".
        port.waiting = c.stale;
        answer = c.answer;
        EXPECT_EQ(link.exchange("VER\r\n", c.n, 200), c.ok);
        EXPECT_EQ(link.replyText(), c.reply);
        // received() matches the kept text even when the exchange failed.
        EXPECT_EQ(link.received(), c.reply.size());
        EXPECT_EQ(port.writes.back(), "VER\r\n");
        for (std::uint32_t t : port.readTimeouts)
            EXPECT_EQ(t, 200u);
        // Cleared so that each case checks only its own reads.
        port.readTimeouts.clear();
        port.settle();
    }
}

// The port's time as the link's clock.
struct PortClock : Clock {
    ScriptedPort &port;
    explicit PortClock(ScriptedPort &p) : port(p) {}
    std::int64_t nowMs() override { return port.nowMs; }
    void sleepMs(int ms) override { port.nowMs += ms; }
    void processEvents() override {}
    void waitWithEvents(int ms) override { port.nowMs += ms; }
};

// Records the sinceCommandMs of each waiting call and counts waited calls; onWaiting lets a test
// act in the middle of a wait.
struct RecordedWait : ExchangeWait {
    std::vector<std::int64_t> told;
    int waitedCalls = 0;
    std::function<void()> onWaiting;
    void waiting(std::int64_t sinceCommandMs) override
    {
        told.push_back(sinceCommandMs);
        if (onWaiting)
            onWaiting();
    }
    void waited() override { ++waitedCalls; }
};

// Told while it waits, the link takes the same bytes in the same time and times out at the
// same silence as without; it tells every slice of the wait, then once that the wait is over.
TEST_F(LinkFixture, AToldWaitChangesNeitherTheReplyNorTheTimeOut)
{
    struct Case {
        const char *name;
        std::vector<Chunk> answer;
        std::size_t n;
        std::vector<std::int64_t> told;
    };
    // A reply within the first slice (49 ms) triggers no waiting call. In "pieces", the told
    // values go past 200, so they count from the command, not from the last byte.
    const Case cases[] = {
        {"at once", {{0, "OK\r\n"}}, 4, {}},
        {"within a slice", {{49, "OK\r\n"}}, 4, {}},
        {"pieces with pauses under T",
         {{0, "0"}, {199, "00A"}, {150, "0\r\n"}},
         7,
         {50, 100, 150, 209, 259, 309}},
        {"pause longer than T", {{0, "OK"}, {201, "\r\n"}}, 4, {50, 100, 150}},
        {"first byte later than T", {{201, "OK\r\n"}}, 4, {50, 100, 150}},
        {"silence", {}, 4, {50, 100, 150}},
        {"short reply", {{0, "0000\r\n"}}, 8, {50, 100, 150}},
    };
    PortClock clock(port);
    RecordedWait wait;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        struct Outcome {
            bool ok;
            std::string reply;
            std::int64_t ms;
        };
        const auto run = [&] {
            port.nowMs += 1000; // apart from the wait before: no pace to keep
            answer = c.answer;
            const std::int64_t t0 = port.nowMs;
            // LossCheck::Off keeps a loss ping's writes and time out of the comparison between the
            // two runs.
            const bool ok = link.exchange("VER\r\n", c.n, 200, LossCheck::Off);
            const Outcome o{ok, std::string(link.replyText()), port.nowMs - t0};
            port.settle();
            return o;
        };
        // The same case runs first with no clock and no wait, then with both, and the two outcomes
        // must match exactly.
        link.setWait(nullptr, nullptr);
        const Outcome alone = run();
        // The recorder is reset so that it holds only the told run.
        wait = {};
        link.setWait(&clock, &wait);
        const Outcome told = run();
        EXPECT_EQ(told.ok, alone.ok);
        EXPECT_EQ(told.reply, alone.reply);
        EXPECT_EQ(told.ms, alone.ms);
        EXPECT_EQ(wait.told, c.told);
        EXPECT_EQ(wait.waitedCalls, c.told.empty() ? 0 : 1);
    }

    // A port that goes away while the link waits ends the exchange then, not at its time-out.
    wait = {};
    // Closing the port from inside the first waiting call must end the exchange after one slice,
    // even though the time-out is 5000.
    wait.onWaiting = [this] { port.close(); };
    answer = {};
    port.nowMs += 1000;
    const std::int64_t t0 = port.nowMs;
    EXPECT_FALSE(link.exchange("VER\r\n", 4, 5000, LossCheck::Off));
    EXPECT_EQ(port.nowMs - t0, SerialLink::WaitSliceMs);
    EXPECT_EQ(wait.waitedCalls, 1);
}

// With n = 0 the link only writes: nothing is read, and the reply stays empty despite the junk on
// offer.
TEST_F(LinkFixture, NoReplyAwaitedOnlyWrites)
{
    answer = {{0, "junk"}};
    (void)link.exchange("\r\n", 0, 1000);
    EXPECT_EQ(port.writes, std::vector<std::string>{"\r\n"});
    EXPECT_TRUE(port.readTimeouts.empty());
    EXPECT_EQ(link.replyText(), "");
}

// A refused write makes the ping fail without any read. A closed link writes nothing at all.
TEST_F(LinkFixture, ClosedLinkOrRefusedWriteFailsWithoutReading)
{
    answer = {{0, "OK\r\n"}};
    port.refuseWrites = true;
    EXPECT_FALSE(link.pingUnit());
    EXPECT_TRUE(port.readTimeouts.empty());

    port.refuseWrites = false;
    link.closePort();
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(link.pingUnit());
    EXPECT_TRUE(port.writes.empty());
    EXPECT_TRUE(port.readTimeouts.empty());
}

// 3000 bytes against n = 5000 still succeeds, capped at ReplyBufferSize - 1. No read asks for more
// than that cap.
TEST_F(LinkFixture, ReplyNeverReadPastReplyBuffer)
{
    answer = {{0, std::string(3000, 'A')}};
    EXPECT_TRUE(link.exchange("RROM A 0\r\n", 5000, 5000));
    EXPECT_EQ(link.received(), SerialLink::ReplyBufferSize - 1);
    EXPECT_LE(port.largestRead, SerialLink::ReplyBufferSize - 1);
    EXPECT_EQ(link.replyText().size(), SerialLink::ReplyBufferSize - 1);
}

// A ping passes only on the exact "OK\r\n" within 200 ms: 200 passes and 201 fails, as do
// lowercase, a NUL or a CR in place of LF.
TEST_F(LinkFixture, PingWantsExactlyOkCrLfWithin200ms)
{
    struct Case {
        std::vector<Chunk> answer;
        bool ok;
    };
    const Case cases[] = {
        {{{0, "OK\r\n"}}, true},    {{{0, "OK\r"}, {10, "\r"}}, false}, // CR where LF belongs
        {{{0, "OK\rX"}}, false},    {{{0, "ok\r\n"}}, false},
        {{{0, "OK\r"}}, false},     {{{200, "OK\r\n"}}, true},
        {{{201, "OK\r\n"}}, false}, {{{0, std::string("OK\0\n", 4)}}, false},
    };
    for (const Case &c : cases) {
        answer = c.answer;
        // The first chunk's bytes are printed so a failure names its case.
        EXPECT_EQ(link.pingUnit(), c.ok) << ::testing::PrintToString(c.answer.front().bytes);
        EXPECT_EQ(port.writes.back(), "PING\r\n");
        port.settle();
    }
}

// After a failed exchange the link asks the unit whether it is still there. A unit gone (or a
// port that refuses the command) makes the link lost: what follows fails at once, unsent.
TEST(LinkLoss, AFailedExchangeIsCheckedWithAPing)
{
    struct Case {
        const char *name;
        std::vector<Chunk> rrom; // the answer to the failing command
        std::vector<Chunk> ping; // the answer to the ping after it
        bool refuseWrites;       // the port refuses the command (it went away)
        bool enabled;            // what lossCheck says
        LossCheck check;         // how the command is sent
        Strings writes;          // what went out for the command
        bool lost;
    };
    const std::vector<Chunk> ok = {{0, "OK\r\n"}};
    // A ping follows only a failed command, and only while lossCheck returns true and the exchange
    // uses LossCheck::On. The link is lost when that ping is silent or wrong, or when the
    // command's write is refused; in that last case neither the command nor a ping shows in
    // writes.
    const Case cases[] = {
        {"good reply: no ping",
         {{0, "0001 0002 0003\r\n"}},
         ok,
         false,
         true,
         LossCheck::On,
         {"RROM A 0\r\n"},
         false},
        {"silent, unit still there", {}, ok, false, true, LossCheck::On, {"RROM A 0\r\n", "PING\r\n"}, false},
        {"cut short, unit still there",
         {{0, "0001 00"}},
         ok,
         false,
         true,
         LossCheck::On,
         {"RROM A 0\r\n", "PING\r\n"},
         false},
        {"silent, ping unanswered", {}, {}, false, true, LossCheck::On, {"RROM A 0\r\n", "PING\r\n"}, true},
        {"silent, ping answered wrongly",
         {},
         {{0, "NG\r\n"}},
         false,
         true,
         LossCheck::On,
         {"RROM A 0\r\n", "PING\r\n"},
         true},
        {"port refuses the command", {}, ok, true, true, LossCheck::On, {}, true},
        {"check off for this exchange", {}, {}, false, true, LossCheck::Off, {"RROM A 0\r\n"}, false},
        {"owner says no check (firmware transfer)",
         {},
         {},
         false,
         false,
         LossCheck::On,
         {"RROM A 0\r\n"},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPort port;
        // PING gets the case's ping answer; every other line gets the rrom answer.
        port.responder = [&](const std::string &, std::uint32_t, const std::string &line) {
            return line == "PING\r\n" ? c.ping : c.rrom;
        };
        SerialLink link(port);
        link.lossCheck = [&] { return c.enabled; };
        ASSERT_TRUE(link.openPort());
        port.refuseWrites = c.refuseWrites;

        const bool good = link.exchange("RROM A 0\r\n", 16, 5000, c.check);
        // The command succeeds only on one chunk of the full 16 bytes, as "0001 0002 0003\r\n" is:
        // 4+1+4+1+4+2.
        EXPECT_EQ(good, c.rrom.size() == 1 && c.rrom[0].bytes.size() == 16);
        EXPECT_EQ(port.writes, c.writes);
        EXPECT_EQ(link.lost(), c.lost);
        // The failed exchange's own reply is what stays, whatever the ping got.
        const std::string sent = c.rrom.empty() || c.refuseWrites ? "" : c.rrom[0].bytes;
        EXPECT_EQ(link.replyText(), sent);
        EXPECT_EQ(link.received(), sent.size());

        // Lost: every exchange fails at once and sends nothing, until the port is opened again.
        port.refuseWrites = false;
        port.writes.clear();
        const std::int64_t before = port.nowMs;
        (void)link.exchange("GINFO A\r\n", 16, 5000);
        EXPECT_EQ(port.writes.empty(), c.lost);
        EXPECT_EQ(link.pingUnit(), !c.lost && !c.ping.empty() && c.ping[0].bytes == "OK\r\n");
        if (c.lost) {
            EXPECT_EQ(port.nowMs, before);
            EXPECT_TRUE(link.isOpen());
            link.closePort();
            ASSERT_TRUE(link.openPort());
            EXPECT_FALSE(link.lost());
            // The reopened link writes again. The answer is empty in every lost case, so the
            // exchange fails, and LossCheck::Off stops it from becoming lost again.
            EXPECT_EQ(link.exchange("GINFO A\r\n", 16, 5000, LossCheck::Off), false);
            EXPECT_EQ(port.writes.back(), "GINFO A\r\n");
        }
    }
}

// Fields sit in 5-byte slots, and each slot's hex text ends at its separator. "12 0 0001 0002"
// reads slots "12 0 ", "0001 " and "0002\r", giving 0x12, 1 and 2. Hex above 7FFF wraps negative:
// FFFF is -1 and 8000 is -32768. On a bad slot a ConversionError is thrown, and values before it
// stay written while later ones keep 7.
TEST(ValueList, ParsesHexFieldsOfFiveBytes)
{
    struct Case {
        std::string reply;
        std::vector<std::int16_t> expected; // starting from all 7
        bool throws;
    };
    const Case cases[] = {
        {"FFFF 7FFF 00A0\r\n", {-1, 32767, 160}, false},
        {"8000 0000 ffff\r\n", {-32768, 0, -1}, false},
        {"abcd\r\n", {static_cast<std::int16_t>(0xABCD), 7, 7}, true}, // fields missing from a short reply
        {"12 0 0001 0002\r\n", {0x12, 1, 2}, false},                   // a shorter text ends at its separator
        {"123456 0001\r\n", {7, 7, 7}, true}, // a field without its separator is garbled
        {"00G1 0001 0002\r\n", {7, 7, 7}, true},
        {" 001 0001 0002\r\n", {7, 7, 7}, true}, // empty text
        {"0001 -001 0002\r\n", {1, 7, 7}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        ScriptedPort port;
        SerialLink link(port);
        port.responder = [&](const std::string &, std::uint32_t, const std::string &) {
            return std::vector<Chunk>{{0, c.reply}};
        };
        ASSERT_TRUE(link.openPort());
        // n is the whole reply length, so the exchange itself succeeds even when parsing later
        // throws.
        ASSERT_TRUE(link.exchange("GINFO A\r\n", c.reply.size(), 5000));
        std::int16_t values[3] = {7, 7, 7};
        if (c.throws)
            EXPECT_THROW(parseValueList(link, 3, values), ConversionError);
        else
            parseValueList(link, 3, values);
        EXPECT_EQ(std::vector<std::int16_t>(values, values + 3), c.expected);
    }
}

// Every exchange goes into the link's log after it is over, marked by how it ended, with the
// link's events between them; the wire sees the same bytes as without a log.
TEST(LinkLog, RecordsEveryExchangeAndEventInOrder)
{
    ScriptedPort port;
    port.responder = [](const std::string &, std::uint32_t, const std::string &line) {
        return line == "VER\r\n" ? std::vector<Chunk>{{0, " 1.0.5\r\n"}} : std::vector<Chunk>{};
    };
    // Opening ttyUSB1 is refused with Permission, so the log starts with a failed open.
    port.refusingPorts["/dev/ttyUSB1"] = OpenFailure::Permission;
    SerialLink link(port);
    link.lossCheck = [] { return true; };
    link.portName = "/dev/ttyUSB1";
    EXPECT_FALSE(link.openPort());
    link.portName = "/dev/ttyUSB0";
    ASSERT_TRUE(link.openPort());
    (void)link.exchange("VER\r\n", 8, 200);
    (void)link.exchange("UPVER\r\n", 7, 200); // silent, and so is the ping after it: lost
    (void)link.exchange("RROM A 0\r\n", 60, 5000);
    link.closePort();

    Strings logged;
    // Events, which are not exchanges, go through formatExchangeBody. In the expected text the
    // commands and replies appear with CR and LF escaped. An empty reply leaves two spaces before
    // "timed out".
    for (const ExchangeEntry &e : link.log().entries())
        logged.push_back(e.outcome == ExchangeOutcome::TimedOut  ? e.command + " " + e.reply + " timed out"
                         : e.outcome == ExchangeOutcome::NotSent ? e.command + " not sent"
                         : e.outcome == ExchangeOutcome::Ok      ? e.command + " " + e.reply
                                                                 : formatExchangeBody(e));
    EXPECT_EQ(logged, (Strings{"-- open /dev/ttyUSB1: failed (no permission)", "-- open /dev/ttyUSB0: ok",
                               "VER\\r\\n  1.0.5\\r\\n", "UPVER\\r\\n  timed out", "PING\\r\\n  timed out",
                               "-- unit lost: no answer to the check after a failed exchange",
                               "RROM A 0\\r\\n not sent", "-- close /dev/ttyUSB0"}));
    // RROM was never written, since the link was already lost when it was asked.
    EXPECT_EQ(port.writes, (Strings{"VER\r\n", "UPVER\r\n", "PING\r\n"}));
}

} // namespace
} // namespace vireo
