/*
 * Checks ExchangeLog, a ring of a fixed size holding serial exchanges. add() stamps each entry
 * with the time from log.now, hands the line to the sink at once and keeps only the newest
 * entries, counting the ones it pushes out in dropped(). formatExchangeBody renders an entry as
 * its rate, the escaped command, the reply when one was awaited, and either the elapsed time or
 * the failure. The test compares these texts case by case.
 */
#include "link/ExchangeLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vireo
{
namespace
{

using Lines = std::vector<std::string>;

// Builds an entry at rate 250000 with a 200 ms time-out and 2 ms elapsed.
ExchangeEntry exchange(std::string_view command, std::string_view reply, ExchangeOutcome outcome,
                       std::size_t awaited)
{
    ExchangeEntry e;
    e.baud = 250000;
    e.command = escapeBytes(command);
    e.reply = escapeBytes(reply);
    e.outcome = outcome;
    e.awaited = awaited;
    // received counts the raw reply bytes before escaping, so "0.3" awaited as 7 bytes reads "3 of
    // 7 bytes".
    e.received = reply.size();
    e.timeoutMs = 200;
    e.elapsedMs = 2;
    return e;
}

// What the log keeps, in order and as it writes it, for a few exchanges into a log of a
// given size: the ring's wrap-around and the escaping of every kind of byte.
TEST(ExchangeLog, KeepsTheLatestExchangesAsEscapedText)
{
    using O = ExchangeOutcome;
    struct Case {
        const char *name;
        std::size_t capacity;
        std::vector<ExchangeEntry> added;
        Lines kept;
        std::size_t dropped;
    };
    // The length 7 is given because the string holds a zero byte, which would otherwise end it
    // after its first byte.
    const std::string binary("\x15\x00\x7F\x80\xFF\\\t", 7);
    // The expected line keeps EscapeLimit characters and counts the rest, so 300 − EscapeLimit =
    // 44, which ties EscapeLimit to 256.
    const std::string longReply(300, 'A');
    // The last two cases show the wrap-around. With capacity 2, five adds keep 4 and 5 and count
    // 1, 2 and 3 as dropped; two adds fill the ring without dropping any.
    const Case cases[] = {
        {"empty", 3, {}, {}, 0},
        {"a ping and its answer",
         3,
         {exchange("PING\r\n", "OK\r\n", O::Ok, 4)},
         {"250000  PING\\r\\n -> OK\\r\\n  (2 ms)"},
         0},
        {"control and high bytes, a backslash",
         3,
         {exchange(binary, std::string("\x14", 1), O::Ok, 1)},
         {"250000  \\x15\\x00\\x7F\\x80\\xFF\\\\\\t -> \\x14  (2 ms)"},
         0},
        {"nothing awaited: no reply shown",
         3,
         {exchange("\r\n", "", O::Ok, 0)},
         {"250000  \\r\\n  (2 ms)"},
         0},
        {"time-out with part of the reply",
         3,
         {exchange("VER\r\n", "0.3", O::TimedOut, 7)},
         {"250000  VER\\r\\n -> 0.3  !! TIME-OUT: 3 of 7 bytes, then silent for 200 ms"},
         0},
        {"silence",
         3,
         {exchange("PING\r\n", "", O::TimedOut, 4)},
         {"250000  PING\\r\\n -> (nothing)  !! TIME-OUT: 0 of 4 bytes, then silent for 200 ms"},
         0},
        {"faults without an answer",
         3,
         {exchange("PING\r\n", "", O::WriteFailed, 4), exchange("RROM\r\n", "", O::NotSent, 60)},
         {"250000  PING\\r\\n  !! WRITE FAILED: the port refused the command",
          "250000  RROM\\r\\n  !! NOT SENT: the port is closed or the unit was lost"},
         0},
        {"a long reply is cut and counted",
         3,
         {exchange("X", longReply, O::Ok, 300)},
         {"250000  X -> " + std::string(EscapeLimit, 'A') + "...(+44 bytes)  (2 ms)"},
         0},
        {"full: the oldest go first",
         2,
         {exchange("1", "", O::Ok, 0), exchange("2", "", O::Ok, 0), exchange("3", "", O::Ok, 0),
          exchange("4", "", O::Ok, 0), exchange("5", "", O::Ok, 0)},
         {"250000  4  (2 ms)", "250000  5  (2 ms)"},
         3},
        {"exactly full",
         2,
         {exchange("1", "", O::Ok, 0), exchange("2", "", O::Ok, 0)},
         {"250000  1  (2 ms)", "250000  2  (2 ms)"},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeLog log(c.capacity);
        // A fixed clock makes every entry's timeMs and the sink's time prefix predictable.
        log.now = [] { return std::int64_t{1'700'000'000'123}; };
        Lines written;
        log.setSink([&](const std::string &line) { written.push_back(line); });
        for (const ExchangeEntry &e : c.added)
            log.add(e);
        Lines kept;
        for (const ExchangeEntry &e : log.entries()) {
            EXPECT_EQ(e.timeMs, 1'700'000'000'123);
            kept.push_back(formatExchangeBody(e));
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(log.dropped(), c.dropped);
        // Written as it happens: every entry, also those the ring no longer holds, with its time.
        ASSERT_EQ(written.size(), c.added.size());
        // Each sink line is the formatted local time, two spaces, and the same body the ring
        // keeps.
        for (std::size_t i = 0; i < written.size(); ++i)
            EXPECT_EQ(written[i], formatLocalTime(1'700'000'000'123) + "  " + formatExchangeBody(c.added[i]));
    }
}

} // namespace
} // namespace vireo
