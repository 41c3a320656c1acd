/*
 * Checks the live status data path. pollCommands picks the status commands by unit kind and
 * firmware version. pollLiveStatus sends them over a SerialLink and stores the parsed fields in
 * LiveStatus, with stale flags per group. runStatusTick wraps a poll with a ping and reports
 * faults and loss. computeStatusView turns the status into what the page shows.
 * GarbledStatusReport decides when a garbled poll is reported, and render flattens a StatusView
 * into "control=value" tokens so each case can list only the values it checks.
 */
#include "link/LiveStatus.h"

#include "link/ScriptedPort.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vireo
{
namespace
{

using Strings = std::vector<std::string>;

TEST(LiveStatus, PollCommandsByKindAndVersion)
{
    struct Case {
        UnitKind kind;
        const char *version;
        Strings lines; // "line/count"
    };
    // The count is the number of fields the reply must carry. Kind2 goes from three to five GINFO
    // fields between 0.2.6 and 0.2.7 and has added CHDET2 by 0.5.0. Kind1 asks for its volume
    // limits with separate VOLA commands.
    const Case cases[] = {
        {UnitKind::Kind1,
         " 1.0.5",
         {"GINFO A/3", "GINFO E/3", "GINFO R/3", "CHDET/3", "VOLA A/3", "VOLA E/3", "VOLA R/3"}},
        {UnitKind::Kind2, " 0.2.6", {"GINFO A/3", "GINFO E/3", "GINFO R/3", "CHDET/3"}},
        {UnitKind::Kind2, " 0.2.7", {"GINFO A/5", "GINFO E/5", "GINFO R/5", "CHDET/3"}},
        {UnitKind::Kind2, " 0.5.0", {"GINFO A/5", "GINFO E/5", "GINFO R/5", "CHDET/3", "CHDET2/1"}},
    };
    for (const Case &c : cases) {
        LiveStatus status;
        Strings lines;
        for (const PollCommand &p : pollCommands(status, c.kind, c.version)) {
            // Each command line must end in CR LF, which is stripped before the comparison.
            ASSERT_EQ(p.line.substr(p.line.size() - 2), "\r\n");
            lines.push_back(std::string(p.line.substr(0, p.line.size() - 2)) + "/" + std::to_string(p.count));
        }
        EXPECT_EQ(lines, c.lines) << c.version;
    }
}

TEST(LiveStatus, PollKeepsTheValuesOfFailedAndGarbledCommands)
{
    test::ScriptedPort port;
    // Reply fields are hex, read as signed 16-bit values: FFFF gives -1, 0010 gives 16 and 0200
    // gives 512.
    std::map<std::string, std::vector<test::Chunk>> answers = {
        {"GINFO A\r\n", {{0, "0001 0002 0003 0004 FFFF\r\n"}}},
        {"GINFO E\r\n", {{0, "0001 0002"}}},                    // stops short
        {"GINFO R\r\n", {{0, "0002 0010 0200 0300 X400\r\n"}}}, // garbled last field
        {"CHDET\r\n", {{0, "0001 0000 0001\r\n"}}},
    };
    // answers[line] inserts an empty reply for any line not listed, so the VOLA commands get
    // silence.
    port.responder = [&](const std::string &, std::uint32_t, const std::string &line) {
        return answers[line];
    };
    SerialLink link(port);
    ASSERT_TRUE(link.openPort());

    LiveStatus status;
    // Values already in place on E and R show that a short or garbled reply writes none of its
    // fields, not even the readable first ones.
    status.GyroInfo[AxisE] = {9, 9, 9, 9, 9};
    status.GyroInfo[AxisR] = {8, 8, 8, 8, 8};
    // Garbled, because the last field of GINFO R, X400, is not hex. The short GINFO E before it
    // did not end the poll.
    EXPECT_EQ(pollLiveStatus(link, status, UnitKind::Kind2, " 0.5.0"), PollResult::Garbled);
    EXPECT_TRUE(status.known);
    EXPECT_EQ(status.GyroInfo[AxisA], (std::array<std::int16_t, 5>{1, 2, 3, 4, -1}));
    EXPECT_EQ(status.GyroInfo[AxisE], (std::array<std::int16_t, 5>{9, 9, 9, 9, 9}));
    EXPECT_EQ(status.GyroInfo[AxisR], (std::array<std::int16_t, 5>{8, 8, 8, 8, 8}));
    // The garbled answer ends the poll.
    EXPECT_EQ(port.writes, (Strings{"GINFO A\r\n", "GINFO E\r\n", "GINFO R\r\n"}));
    // Status replies are read with a 5000 ms time-out.
    EXPECT_EQ(port.readTimeouts.back(), 5000u);
    // What the poll did not refresh is stale: the short and the garbled reply, and what it never
    // asked for.
    EXPECT_EQ(status.GyroInfoStale, (std::array<bool, 3>{false, true, true}));
    EXPECT_TRUE(status.ChannelDetectStale);
    EXPECT_TRUE(status.ChannelDetect2Stale);

    // Now three fields, which is what the Kind1 poll below expects, so R is taken; E still answers
    // with only two.
    answers["GINFO R\r\n"] = {{0, "0002 0010 0200\r\n"}};
    port.writes.clear();
    EXPECT_EQ(pollLiveStatus(link, status, UnitKind::Kind1, " 1.0.5"), PollResult::Done);
    // Three values leave the last two as they were.
    EXPECT_EQ(status.GyroInfo[AxisR], (std::array<std::int16_t, 5>{2, 16, 512, 8, 8}));
    EXPECT_EQ(status.ChannelDetect, (std::array<std::int16_t, 3>{1, 0, 1}));
    EXPECT_EQ(port.writes.size(), 7u); // silent VOLA commands do not stop the poll
    EXPECT_EQ(status.GyroInfoStale, (std::array<bool, 3>{false, true, false})); // E still short
    EXPECT_FALSE(status.ChannelDetectStale);
    EXPECT_FALSE(status.ChannelDetect2Stale); // not a command of this unit
    EXPECT_EQ(status.VolumeLimitsStale, (std::array<bool, 3>{true, true, true}));
}

// The page dims what the last poll kept: per axis its gains and mode, its volume limits (Kind2
// with the rest, Kind1 by their own command), and the channel lamps.
TEST(LiveStatus, ViewDimsWhatThePollKept)
{
    // Maps stale flags to dimming. For Kind2 a stale axis also dims its limits, which arrive with
    // GINFO, and a stale CHDET2 alone dims the channels. For Kind1 the limits follow
    // VolumeLimitsStale alone.
    struct Case {
        UnitKind kind;
        std::array<bool, 3> gyro;
        bool channels, channels2;
        std::array<bool, 3> limits;
        std::array<bool, 3> axisStale, limitsStale;
        bool channelsStale;
    };
    const Case cases[] = {
        {UnitKind::Kind2, {}, false, false, {}, {}, {}, false},
        {UnitKind::Kind2,
         {false, true, false},
         false,
         false,
         {},
         {false, true, false},
         {false, true, false},
         false},
        {UnitKind::Kind2, {}, false, true, {}, {}, {}, true},
        {UnitKind::Kind1, {true, false, false}, false, false, {}, {true, false, false}, {}, false},
        {UnitKind::Kind1, {}, true, false, {false, false, true}, {}, {false, false, true}, true},
    };
    for (const Case &c : cases) {
        LiveStatus status;
        status.known = true;
        status.GyroInfoStale = c.gyro;
        status.ChannelDetectStale = c.channels;
        status.ChannelDetect2Stale = c.channels2;
        status.VolumeLimitsStale = c.limits;
        // The 0 is the axis mode; StatusPageFormulas passes 1 for one-axis mode.
        const StatusView view = computeStatusView(status, c.kind, 0);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(view.axes[axis].stale, c.axisStale[axis]) << axis;
            EXPECT_EQ(view.axes[axis].limitsStale, c.limitsStale[axis]) << axis;
        }
        EXPECT_EQ(view.channelsStale, c.channelsStale);
    }
}

// Every way a status reply can fail is told apart: the tick names the first faulty reply and
// what went wrong with it, keeps the connection while the unit answers the check, and, when it
// is lost, says whether the unit was heard all the same (too late or garbled).
TEST(LiveStatus, TickSaysWhatWentWrongWithAReply)
{
    using Chunks = std::vector<test::Chunk>;
    // Five fields, as GINFO carries for Kind2 from 0.2.7.
    const std::string ginfo = "0001 0002 0003 0004 0005\r\n";
    struct Case {
        const char *name;
        Chunks ping; // the tick's ping
        Chunks ginfoE;
        Chunks check; // the ping after a failed GINFO E
        std::optional<PollFault> fault;
        bool lost;
        bool answeredLate;
    };
    const Chunks ok = {{0, "OK\r\n"}};
    // Timing, worked from the 5000 ms status time-out and the 200 ms ping wait seen in
    // PollEndsAtOnce. A GINFO E reply at 5100 arrives while the check waits (5000 to 5200), so the
    // unit is heard and the fault is Late. At 6000 the reply comes after the check has given up,
    // so the link is lost, but answeredLate says the unit did speak. A tick ping answered at 300
    // misses its wait in the same way.
    const Case cases[] = {
        {"every reply whole", ok, {{0, ginfo}}, ok, std::nullopt, false, false},
        {"no reply", ok, {}, ok, PollFault{"GINFO E", StatusReplyFault::Missing}, false, false},
        {"cut short", ok, {{0, "0001 00"}}, ok, PollFault{"GINFO E", StatusReplyFault::Short}, false, false},
        {"after its time-out, ahead of the check's answer",
         ok,
         {{5100, ginfo}},
         ok,
         PollFault{"GINFO E", StatusReplyFault::Late},
         false,
         false},
        {"garbled",
         ok,
         {{0, "0001 0002 X003 0004 0005\r\n"}},
         ok,
         PollFault{"GINFO E", StatusReplyFault::Garbled},
         false,
         false},
        {"no answer to the tick's ping", {}, {}, {}, std::nullopt, true, false},
        {"the tick's ping answered too late", {{300, "OK\r\n"}}, {}, {}, std::nullopt, true, true},
        {"the tick's ping answered garbled", {{0, "KO\r\n"}}, {}, {}, std::nullopt, true, true},
        {"no reply and no answer to the check", ok, {}, {}, std::nullopt, true, false},
        {"a reply so late that the check's answer comes after its time-out",
         ok,
         {{6000, ginfo}},
         {},
         std::nullopt,
         true,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedPort port;
        int pings = 0;
        port.responder = [&](const std::string &, std::uint32_t, const std::string &line) -> Chunks {
            // The first PING is the tick's own; any later one is the check after a failed reply.
            if (line == "PING\r\n")
                return ++pings == 1 ? c.ping : c.check;
            if (line == "GINFO E\r\n")
                return c.ginfoE;
            if (line == "CHDET\r\n")
                return {{0, "0001 0000 0001\r\n"}};
            // GINFO A and GINFO R always get a whole reply, so only GINFO E can fail.
            return {{0, ginfo}};
        };
        SerialLink link(port);
        link.lossCheck = [] { return true; };
        ASSERT_TRUE(link.openPort());
        LiveStatus status;
        GarbledStatusReport garbled;
        // Version 0.2.7 makes GINFO a five-field reply, which ginfo matches.
        const StatusTick tick = runStatusTick(link, status, garbled, UnitKind::Kind2, " 0.2.7", 0);
        EXPECT_EQ(tick.fault, c.fault);
        EXPECT_EQ(tick.lost, c.lost);
        EXPECT_EQ(tick.answeredLate, c.answeredLate);
        // While the connection holds, E is stale exactly when its reply was faulty.
        if (!c.lost) {
            EXPECT_EQ(status.GyroInfoStale[AxisE], c.fault.has_value());
        }
    }
}

TEST(LiveStatus, PollEndsAtOnceWhenTheUnitIsGone)
{
    test::ScriptedPort port;
    bool unitThere = true;
    port.responder = [&](const std::string &, std::uint32_t, const std::string &line) {
        if (line == "GINFO A\r\n")
            unitThere = false; // it dies on the first command
        return unitThere ? std::vector<test::Chunk>{{0, "OK\r\n"}} : std::vector<test::Chunk>{};
    };
    SerialLink link(port);
    link.lossCheck = [] { return true; };
    ASSERT_TRUE(link.openPort());
    LiveStatus status;
    EXPECT_EQ(pollLiveStatus(link, status, UnitKind::Kind1, " 2.0.5"), PollResult::Lost);
    // One time-out and one ping, not one time-out per command.
    EXPECT_EQ(port.writes, (Strings{"GINFO A\r\n", "PING\r\n"}));
    // The clock stands at one 5000 ms status time-out plus one 200 ms ping wait.
    EXPECT_EQ(port.nowMs, 5000 + 200);
    // Loss forgets the status, so no old values remain shown.
    EXPECT_FALSE(status.known);
}

TEST(LiveStatus, GarbledStatusIsReportedOncePerRunOfBadPolls)
{
    using R = PollResult;
    struct Case {
        std::vector<R> polls;
        std::vector<bool> reports;
    };
    // afterPoll is true on the first Garbled of a run. Only Done ends a run; Lost does not.
    const Case cases[] = {
        {{R::Garbled, R::Garbled, R::Garbled}, {true, false, false}},
        {{R::Garbled, R::Done, R::Garbled}, {true, false, true}},
        {{R::Done, R::Garbled, R::Garbled, R::Done, R::Done, R::Garbled},
         {false, true, false, false, false, true}},
        {{R::Garbled, R::Lost, R::Garbled}, {true, false, false}}, // a lost poll is no good one
    };
    for (const Case &c : cases) {
        GarbledStatusReport report;
        std::vector<bool> shown;
        for (R r : c.polls)
            shown.push_back(report.afterPoll(r));
        EXPECT_EQ(shown, c.reports);
        // reset starts a new run, so the next Garbled is reported again.
        report.reset();
        EXPECT_TRUE(report.afterPoll(R::Garbled));
    }
}

// Values that are not known (before the first reply, after the link was lost) are shown as
// nothing at all, whatever the values hold.
TEST(LiveStatus, UnknownStatusShowsNothing)
{
    LiveStatus s;
    s.GyroInfo[AxisA] = {1, 600, 512, 0, 0};
    s.ChannelDetect = {1, 0, 0};
    s.known = true;
    EXPECT_TRUE(computeStatusView(s, UnitKind::Kind1, 0).known);
    // forget clears known and zeroes the values.
    s.forget();
    EXPECT_FALSE(s.known);
    EXPECT_EQ(s.GyroInfo[AxisA][2], 0);
    // Values written after forget still show nothing, because known stays false.
    s.GyroInfo[AxisA] = {1, 600, 512, 0, 0};
    for (UnitKind kind : {UnitKind::Kind1, UnitKind::Kind2}) {
        const StatusView view = computeStatusView(s, kind, 0);
        EXPECT_FALSE(view.known);
    }
}

// The status page as a set of "control=shown value" tokens.
std::set<std::string> render(const StatusView &v, UnitKind kind)
{
    std::set<std::string> out;
    const char *axes[] = {"A", "E", "R"};
    for (int i = 0; i < 3; ++i) {
        const AxisStatusView &a = v.axes[i];
        const std::string p = std::string(axes[i]) + ".";
        // A missing mode shows as "keep" and a missing transmitter gain as "-".
        out.insert(p + "mode=" + (a.modeLamp ? std::to_string(*a.modeLamp) : "keep"));
        out.insert(p + "vol=" + std::to_string(a.volumeGain));
        out.insert(p + "tx=" + (a.txGain ? std::to_string(*a.txGain) : "-"));
        out.insert(p + "total=" + std::to_string(a.totalGain));
        out.insert(p + "low=" + std::to_string(a.limitLow));
        out.insert(p + "high=" + std::to_string(a.limitHigh));
    }
    auto lamp = [&](const char *name, bool on) { out.insert(std::string(name) + (on ? "=on" : "=off")); };
    // Kind1 has three gain lamps; Kind2 has four, including COND.
    if (kind == UnitKind::Kind1) {
        lamp("GAIN1", v.gainLamps[0]);
        lamp("GAIN2", v.gainLamps[1]);
        lamp("GAIN3", v.gainLamps[2]);
    } else {
        lamp("AILE", v.kind2Lamps[0]);
        lamp("ELEV", v.kind2Lamps[1]);
        lamp("RUDD", v.kind2Lamps[2]);
        lamp("COND", v.kind2Lamps[3]);
    }
    lamp("NON", v.nonLamp);
    // channelInfo indexes this array, so the names must follow the enum's order.
    const char *info[] = {"keep", "empty", "Info1", "Info2", "Info3", "Info4"};
    out.insert(std::string("Label62=") + info[static_cast<int>(v.channelInfo)] +
               (v.channelInfoRed ? "/red" : ""));
    return out;
}

TEST(LiveStatus, StatusPageFormulas)
{
    using G = std::array<std::array<std::int16_t, 5>, 3>;
    using C = std::array<std::int16_t, 3>;
    using V = std::array<std::array<std::int16_t, 3>, 3>;
    struct Case {
        const char *name;
        UnitKind kind;
        int axisMode;
        G gyro;
        C channels;
        std::int16_t channel2;
        V limits;
        Strings expected;
    };
    const UnitKind K1 = UnitKind::Kind1, K2 = UnitKind::Kind2;
    // The volume gains fit (v + 512) × 100 / 1024 of the third GINFO field: −600 gives −8.59,
    // shown as −8; 0 gives 50; 512 gives 100. The Kind1 VOLA limits map the same way: 100 gives
    // 59.77, shown as 60, and −1 gives 49.9, shown as 50. For Kind1 the label reads Info1 for
    // {1,0,0}, Info2 in red for {0,1,0}, Info3 for {1,1,0} and Info4 for all three. A detect value
    // of 2 lights GAIN1 yet shows Info2 in red and no transmitter gain. Kind2 keeps the label and
    // lights COND from ChannelDetect2.
    const Case cases[] = {
        {"volume gain rounding",
         K1,
         0,
         {{{0, 1250, -600}, {1, 625, 0}, {2, 0, 512}}},
         {1, 0, 0},
         0,
         {},
         {"A.vol=-8", "A.tx=100", "A.total=-8", "E.mode=1", "E.vol=50", "E.tx=50", "E.total=25", "R.mode=2",
          "R.vol=100", "R.tx=100", "R.total=100", "A.mode=0", "GAIN1=on", "GAIN2=off", "NON=off",
          "Label62=Info1"}},
        {"no channel input",
         K1,
         0,
         {{{0, 625, 512}, {0, 0, -512}, {0, -625, 0}}},
         {0, 0, 0},
         0,
         {},
         {"NON=on", "Label62=empty", "A.tx=-", "E.tx=-", "R.tx=-", "A.total=50", "E.vol=0", "E.total=0",
          "R.total=-24", "GAIN1=off", "GAIN3=off"}},
        {"gain channel 2 alone", K1, 0, {}, {0, 1, 0}, 0, {}, {"Label62=Info2/red", "GAIN2=on", "A.tx=100"}},
        {"gain channels 1 and 2", K1, 0, {}, {1, 1, 0}, 0, {}, {"Label62=Info3"}},
        {"all gain channels", K1, 0, {}, {1, 1, 1}, 0, {}, {"Label62=Info4"}},
        {"detect value other than 1",
         K1,
         0,
         {},
         {2, 0, 0},
         0,
         {},
         {"GAIN1=on", "NON=off", "Label62=Info2/red", "A.tx=-"}},
        {"Kind1 volume limits",
         K1,
         0,
         {},
         {},
         0,
         {{{-512, 512, 77}, {0, 100, 0}, {-600, -1, 0}}},
         {"A.low=0", "A.high=100", "E.low=50", "E.high=60", "R.low=-8", "R.high=50"}},
        {"mode value outside 0..2",
         K1,
         0,
         {{{3, 0, 0}, {-1, 0, 0}, {2, 0, 0}}},
         {},
         0,
         {},
         {"A.mode=keep", "E.mode=keep", "R.mode=2"}},
        {"Kind2 transmitter gain and limits",
         K2,
         0,
         {{{1, 1200, 0, 1800, -900}, {0, 600, 0, 900, 900}, {2, 0, 0, 0, 0}}},
         {1, 1, 0},
         0,
         {},
         {"A.tx=100", "A.high=100", "A.low=50", "E.tx=-", "E.high=50", "E.low=50", "R.tx=100", "R.total=50",
          "A.total=50", "AILE=on", "ELEV=off", "RUDD=on", "COND=off", "Label62=keep", "NON=off"}},
        {"Kind2 without limits from the unit",
         K2,
         0,
         {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
         {},
         0,
         {},
         {"A.low=0", "A.high=0", "R.low=0", "R.high=0", "NON=on", "Label62=empty"}},
        {"Kind2 condition channel alone",
         K2,
         0,
         {},
         {0, 0, 0},
         1,
         {},
         {"COND=on", "NON=off", "Label62=keep", "A.tx=-"}},
        {"Kind2 one-axis mode",
         K2,
         1,
         {{{2, 1200, 400, 1800, -1800}, {1, 600, 300, 900, 900}, {1, 600, 0, 900, 0}}},
         {1, 1, 1},
         0,
         {},
         {"A.mode=0", "E.mode=0", "R.mode=1", "A.vol=0", "A.tx=-", "A.total=0", "A.low=0", "A.high=0",
          "E.vol=0", "E.tx=-", "E.total=0", "R.vol=50", "R.tx=50", "R.total=25", "R.high=50", "AILE=off",
          "ELEV=off", "RUDD=on", "NON=off"}},
        {"Kind1 one-axis mode only resets the modes",
         K1,
         1,
         {{{2, 1250, 0}, {1, 0, 0}, {1, 0, 0}}},
         {1, 1, 1},
         0,
         {},
         {"A.mode=0", "E.mode=0", "R.mode=1", "A.vol=50", "A.tx=100", "GAIN2=on", "Label62=Info4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LiveStatus s;
        s.known = true;
        s.GyroInfo = c.gyro;
        s.ChannelDetect = c.channels;
        s.ChannelDetect2 = c.channel2;
        s.VolumeLimits = c.limits;
        // In the one-axis cases, applyOneAxisMode edits the status before the view is computed
        // with axisMode 1. For Kind2 the two together zero A and E and set their modes to 0; for
        // Kind1 only the modes change.
        if (c.axisMode == 1)
            applyOneAxisMode(s, c.kind);
        const auto shown = render(computeStatusView(s, c.kind, c.axisMode), c.kind);
        // Only the listed tokens are looked up, so any other shown values go unchecked.
        for (const std::string &e : c.expected)
            EXPECT_TRUE(shown.count(e)) << e;
    }
}

// Adds 0.5, then truncates toward zero. −8.59 becomes −8.09 and shows −8; −0.6 becomes −0.1 and
// shows 0; 49.49 becomes 49.99 and shows 49.
TEST(LiveStatus, PercentRoundsHalfUpThenTruncatesTowardZero)
{
    const std::pair<double, int> cases[] = {{-8.59, -8}, {-0.6, 0},   {-1.5, -1},
                                            {49.5, 50},  {49.49, 49}, {0, 0}};
    for (const auto &[x, shown] : cases)
        EXPECT_EQ(shownPercent(x), shown) << x;
}

} // namespace
} // namespace vireo
