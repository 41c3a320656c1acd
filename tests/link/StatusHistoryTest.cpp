// The chart's memory of the live status: capacity, gaps, mode changes, clearing.
#include "link/StatusHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vireo
{
namespace
{

// One event: 's' a tick every axis answered, 'e' one whose GINFO E failed, 'x' one whose
// transmitter gains show "-", 'g' a tick that gave nothing, 'c' clearing; mode 3 is a mode
// the lamps do not show.
struct Event {
    // Time of the event in milliseconds; it becomes the sample's atMs, which the test checks on
    // the oldest sample kept.
    std::int64_t atMs;
    char what;
    int mode = 0;
};

// n ticks half a second apart from atMs on, all in mode 0.
std::vector<Event> ticks(std::int64_t atMs, std::size_t n)
{
    std::vector<Event> events;
    for (std::size_t i = 0; i < n; ++i)
        events.push_back({atMs + static_cast<std::int64_t>(i) * 500, 's'});
    return events;
}

// Every axis gets total gain 40 plus its index, so each line has a value. Transmitter gain 80 is
// set for every event except 'x', which leaves it at its default; the 'x' case expects that to
// read as no value. The lamp is set only for modes 0 to 2, so mode 3 leaves it untouched.
StatusView viewOf(const Event &e)
{
    StatusView view;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        AxisStatusView &a = view.axes[axis];
        a.totalGain = 40 + static_cast<int>(axis);
        if (e.what != 'x')
            a.txGain = 80;
        if (e.mode >= 0 && e.mode <= 2)
            a.modeLamp = e.mode;
    }
    return view;
}

// Per kept sample, oldest first: '-' starts a line (or has no value), 'x' joins the one before.
std::string joins(const StatusHistory &h, int axis, GainLine line)
{
    // One character per kept sample: a space where the sample has no value on that line, 'x' where
    // it joins the sample before, '-' where a line starts.
    std::string s;
    for (std::size_t i = 0; i < h.size(); ++i)
        s += !h[i].gain(axis, line) ? ' ' : h.joined(i, axis, line) ? 'x' : '-';
    return s;
}

// 'M' for each sample whose modeChanged holds, '.' for the rest.
std::string marks(const StatusHistory &h)
{
    std::string s;
    for (std::size_t i = 0; i < h.size(); ++i)
        s += h[i].modeChanged() ? 'M' : '.';
    return s;
}

TEST(StatusHistory, KeepsTicksJoinsLinesAndMarksModeChanges)
{
    struct Case {
        const char *name;
        std::vector<Event> events;
        std::size_t size;
        std::int64_t oldestMs;
        std::string aileronTotal, elevatorTotal, aileronTx, modes;
    };
    // A full history of unbroken ticks: the oldest kept sample starts the line and each later one
    // joins, so a capacity of N gives "-" and then N-1 'x'.
    const std::string oneLine = "-" + std::string(StatusHistory::Capacity - 1, 'x');
    const std::string noMarks(StatusHistory::Capacity, '.');
    // Worked cases. In the full case, Capacity+5 ticks from 0 lose their five oldest, so the
    // oldest kept is 5 * 500 = 2500. From 500 to 2500 no tick polled for two seconds, so the line
    // breaks there. Mode 1 then 3, 1, 0 gives "...M": a lamp left unset is not a change, and only
    // 0 differs from 1. After clearing, the first mode-1 sample is unmarked because no mode is
    // remembered.
    const Case cases[] = {
        {"ticks half a second apart make one line", ticks(0, 3), 3, 0, "-xx", "-xx", "-xx", "..."},
        {"a tick that gave nothing breaks every line",
         {{0, 's'}, {500, 's'}, {1000, 'g'}, {1500, 's'}, {2000, 's'}},
         5,
         0,
         "-x -x",
         "-x -x",
         "-x -x",
         "....."},
        {"ticks that did not poll for two seconds break the line",
         {{0, 's'}, {500, 's'}, {2500, 's'}, {3000, 's'}},
         4,
         0,
         "-x-x",
         "-x-x",
         "-x-x",
         "...."},
        {"an axis without its answer breaks only its own line",
         {{0, 's'}, {500, 'e'}, {1000, 's'}},
         3,
         0,
         "-xx",
         "- -",
         "-xx",
         "..."},
        {"a transmitter gain shown as '-' is a gap in that line only",
         {{0, 's'}, {500, 'x'}, {1000, 's'}},
         3,
         0,
         "-xx",
         "-xx",
         "- -",
         "..."},
        {"full: the oldest ticks make room", ticks(0, StatusHistory::Capacity + 5), StatusHistory::Capacity,
         2500, oneLine, oneLine, oneLine, noMarks},
        {"a mode change is marked where it comes, also after a gap",
         {{0, 's', 0}, {500, 's', 1}, {1000, 's', 1}, {1500, 'g'}, {2000, 's', 2}, {2500, 's', 2}},
         6,
         0,
         "-xx -x",
         "-xx -x",
         "-xx -x",
         ".M..M."},
        {"a mode the lamps do not show is no change",
         {{0, 's', 1}, {500, 's', 3}, {1000, 's', 1}, {1500, 's', 0}},
         4,
         0,
         "-xxx",
         "-xxx",
         "-xxx",
         "...M"},
        {"clearing forgets the ticks and the mode",
         {{0, 's', 0}, {500, 's', 0}, {1000, 'c'}, {1500, 's', 1}, {2000, 's', 1}},
         2,
         1500,
         "-x",
         "-x",
         "-x",
         ".."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StatusHistory h;
        for (const Event &e : c.events) {
            // 'c' clears, 'g' adds an empty tick, and anything else adds a view. Only 'e' makes
            // the second of the three answer flags false. In the 'e' case only the elevator string
            // shows the gap, so that flag stands for that axis.
            if (e.what == 'c')
                h.clear();
            else if (e.what == 'g')
                h.addGap(e.atMs);
            else
                h.add(e.atMs, viewOf(e), {true, e.what != 'e', true});
        }
        ASSERT_EQ(h.size(), c.size);
        // Index 0 is the oldest sample still kept.
        EXPECT_EQ(h[0].atMs, c.oldestMs);
        EXPECT_EQ(joins(h, AxisA, GainLine::Total), c.aileronTotal);
        EXPECT_EQ(joins(h, AxisE, GainLine::Total), c.elevatorTotal);
        EXPECT_EQ(joins(h, AxisA, GainLine::Transmitter), c.aileronTx);
        EXPECT_EQ(marks(h), c.modes);
    }
}

} // namespace
} // namespace vireo
