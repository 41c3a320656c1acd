/*
 * Polls a unit's gain-control status and turns the stored values into what the status page shows.
 * The command list is built per unit kind and firmware, each entry pointing into the LiveStatus it
 * fills; the poll sends them in order, writing values and stale flags and keeping the first fault.
 * The view derivation then computes lamps, channel text and percentages, and the tick function
 * chains ping, poll, garbled-report bookkeeping, one-axis adjustment and view.
 */
#include "link/LiveStatus.h"

#include "link/UnitFeatures.h"
#include "link/UnitProtocol.h"
#include "seams/ConversionError.h"

#include <algorithm>
#include <cmath>

namespace vireo
{

std::vector<PollCommand> pollCommands(LiveStatus &status, UnitKind kind, std::string_view firmwareVersion)
{
    const UnitFeatures features = unitFeatures(kind, firmwareVersion);
    const int gyroCount = features.gyroInfoFields;
    // The entries point into status, so the list must not outlive it.
    std::vector<PollCommand> commands = {
        {GyroInfoCommandA, gyroCount, status.GyroInfo[AxisA].data(), &status.GyroInfoStale[AxisA]},
        {GyroInfoCommandE, gyroCount, status.GyroInfo[AxisE].data(), &status.GyroInfoStale[AxisE]},
        {GyroInfoCommandR, gyroCount, status.GyroInfo[AxisR].data(), &status.GyroInfoStale[AxisR]},
        {ChannelDetectCommand, ChannelDetectFields, status.ChannelDetect.data(), &status.ChannelDetectStale},
    };
    if (features.channelDetect2)
        commands.push_back({ChannelDetect2Command, 1, &status.ChannelDetect2, &status.ChannelDetect2Stale});
    if (features.volumeLimits) {
        commands.push_back({VolumeLimitsCommandA, VolumeLimitsFields, status.VolumeLimits[AxisA].data(),
                            &status.VolumeLimitsStale[AxisA]});
        commands.push_back({VolumeLimitsCommandE, VolumeLimitsFields, status.VolumeLimits[AxisE].data(),
                            &status.VolumeLimitsStale[AxisE]});
        commands.push_back({VolumeLimitsCommandR, VolumeLimitsFields, status.VolumeLimits[AxisR].data(),
                            &status.VolumeLimitsStale[AxisR]});
    }
    return commands;
}

PollResult pollLiveStatus(SerialLink &link, LiveStatus &status, UnitKind kind,
                          std::string_view firmwareVersion)
{
    const std::vector<PollCommand> commands = pollCommands(status, kind, firmwareVersion);
    // Every flag is cleared first, so a command the features leave out never stays marked stale
    // from an earlier poll.
    status.GyroInfoStale = {};
    status.ChannelDetectStale = status.ChannelDetect2Stale = false;
    status.VolumeLimitsStale = {};
    // Flags are set before sending: when the poll ends early at Lost or Garbled, the commands not
    // yet asked remain stale.
    for (const PollCommand &c : commands)
        *c.stale = true; // until its reply comes in whole
    status.fault.reset();
    const auto faulty = [&status](const PollCommand &c, StatusReplyFault fault) {
        if (!status.fault)
            status.fault = PollFault{c.line.substr(0, c.line.find('\r')), fault};
    };
    for (const PollCommand &c : commands) {
        if (!link.exchange(c.line, statusReplyLength(c.count), StatusTimeoutMs)) {
            if (link.lost()) {
                // Loss outranks any reply fault recorded earlier in this poll.
                status.fault.reset();
                return PollResult::Lost;
            }
            // A late reply is classed first, then no bytes as Missing, otherwise Short.
            faulty(c, link.replyCameLate()   ? StatusReplyFault::Late
                      : link.received() == 0 ? StatusReplyFault::Missing
                                             : StatusReplyFault::Short);
            continue;
        }
        std::array<std::int16_t, 5> values{};
        // Parsing works on a copy seeded with the current values, so a parse failure leaves dest
        // untouched; only a fully parsed reply is copied back.
        std::copy_n(c.dest, c.count, values.begin());
        try {
            // A field without its separator would leave an old value on the page as if new.
            parseValueList(link, c.count, values.data());
        } catch (const ConversionError &) {
            faulty(c, StatusReplyFault::Garbled);
            return PollResult::Garbled;
        }
        std::copy_n(values.begin(), c.count, c.dest);
        *c.stale = false;
        status.known = true;
    }
    return PollResult::Done;
}

void applyOneAxisMode(LiveStatus &status, UnitKind kind)
{
    if (kind == UnitKind::Kind2) {
        status.ChannelDetect[1] = 0;
        status.ChannelDetect[2] = 0;
    }
    status.GyroInfo[AxisA][0] = 0;
    status.GyroInfo[AxisE][0] = 0;
}

int shownPercent(double x)
{
    // Adds a half and truncates: 49.5 gives 50, 2.4 gives 2, and -0.7 gives 0.
    return static_cast<int>(std::trunc(x + 0.5));
}

namespace
{

// Raw volume values run from -512 (0 %) over 0 (50 %) to 512 (100 %).
double volumePercent(std::int16_t raw)
{
    // Raw 100 gives (50 + 256) / 512 * 100, about 59.77, shown as 60.
    return (raw / 2.0 + 256.0) / 512.0 * 100.0;
}

std::optional<int> modeLamp(std::int16_t mode)
{
    if (mode >= 0 && mode <= 2)
        return mode;
    return std::nullopt;
}

} // namespace

StatusView computeStatusView(const LiveStatus &s, UnitKind kind, int appliedAxisMode)
{
    const bool kind2 = kind == UnitKind::Kind2;
    const bool oneAxis = appliedAxisMode == 1;
    const auto &ch = s.ChannelDetect;
    StatusView view;
    // Returns before any lamp or gain is derived, so the zeroed arrays of an unknown status yield
    // nothing.
    if (!s.known) {
        view.known = false;
        return view;
    }

    if (kind2) {
        view.kind2Lamps = {ch[1] != 0, ch[2] != 0, ch[0] != 0, s.ChannelDetect2 != 0};
    } else {
        view.gainLamps = {ch[0] != 0, ch[1] != 0, ch[2] != 0};
    }

    // All-zero channels light the non-lamp and empty the text on either kind; on Kind2 any other
    // pattern leaves channelInfo at Keep.
    if (ch[0] == 0 && ch[1] == 0 && ch[2] == 0 && s.ChannelDetect2 == 0) {
        view.nonLamp = true;
        view.channelInfo = ChannelInfoText::Empty;
    } else if (!kind2) {
        const bool c0 = ch[0] == 1, c1 = ch[1] == 1, c2 = ch[2] == 1;
        const bool z1 = ch[1] == 0, z2 = ch[2] == 0;
        // Kind1 text rests on which inputs read exactly 1: the first alone gives Info1, the first
        // two Info3, all three Info4; any other non-zero pattern gives Info2 in red.
        if (c0 && z1 && z2)
            view.channelInfo = ChannelInfoText::Info1;
        else if (c0 && c1 && z2)
            view.channelInfo = ChannelInfoText::Info3;
        else if (c0 && c1 && c2)
            view.channelInfo = ChannelInfoText::Info4;
        else {
            view.channelInfo = ChannelInfoText::Info2;
            view.channelInfoRed = true;
        }
    }

    // Which channel input enables the transmitter gain of each axis.
    const bool anyChannel = ch[0] == 1 || ch[1] == 1 || ch[2] == 1;
    // On Kind2 axis A takes ch[1], E ch[2] and R ch[0], each shown only when it reads 1; on Kind1
    // every axis shows it when any channel reads 1.
    const std::array<bool, 3> txShown = kind2 ? std::array<bool, 3>{ch[1] == 1, ch[2] == 1, ch[0] == 1}
                                              : std::array<bool, 3>{anyChannel, anyChannel, anyChannel};

    view.channelsStale = s.ChannelDetectStale || s.ChannelDetect2Stale;
    for (int axis = AxisA; axis <= AxisR; ++axis) {
        const auto &g = s.GyroInfo[axis];
        AxisStatusView &a = view.axes[axis];
        a.stale = s.GyroInfoStale[axis];
        // Kind2 reports the limits with the rest; Kind1 in a command of their own.
        a.limitsStale = kind2 ? s.GyroInfoStale[axis] : s.VolumeLimitsStale[axis];
        a.modeLamp = modeLamp(g[0]);
        int volume = shownPercent(volumePercent(g[2]));
        int tx, low, high;
        if (kind2) {
            // Kind2 scaling: tx 600 gives 50, limit 900 gives 50; the lower limit is taken by
            // magnitude, so -900 also gives 50.
            tx = shownPercent(g[1] / 1200.0 * 100.0);
            low = shownPercent(std::abs(static_cast<int>(g[4])) / 1800.0 * 100.0);
            high = shownPercent(g[3] / 1800.0 * 100.0);
            if (oneAxis && axis != AxisR)
                volume = tx = low = high = 0;
        } else {
            // Raw 625 gives 625 * 0.0008 * 100 = 50.
            tx = shownPercent(g[1] * 0.0008 * 100.0);
            low = shownPercent(volumePercent(s.VolumeLimits[axis][0]));
            high = shownPercent(volumePercent(s.VolumeLimits[axis][1]));
        }
        // Runs after the one-axis zeroing, so a zeroed Kind2 axis shows tx 100 but total 0, its
        // volume being 0.
        if (tx == 0)
            tx = 100; // no transmitter gain means full gain
        a.volumeGain = volume;
        if (txShown[axis])
            a.txGain = tx;
        // Integer division truncates: volume 59 and tx 50 give 29.
        a.totalGain = volume * tx / 100;
        a.limitLow = low;
        a.limitHigh = high;
    }
    return view;
}

StatusTick runStatusTick(SerialLink &link, LiveStatus &status, GarbledStatusReport &garbled, UnitKind kind,
                         std::string_view firmwareVersion, int appliedAxisMode)
{
    StatusTick tick;
    // A failed ping ends the tick before any poll, so status keeps its values.
    if (!link.pingUnit()) {
        tick.lost = true;
        tick.answeredLate = link.heardAfterFailedPing();
        return tick;
    }
    // With no application firmware nothing is polled and the tick carries no view.
    if (!hasApplicationFirmware(firmwareVersion))
        return tick;
    const PollResult result = pollLiveStatus(link, status, kind, firmwareVersion);
    if (result == PollResult::Lost) {
        tick.lost = true;
        tick.answeredLate = link.heardAfterFailedPing();
        return tick;
    }
    tick.fault = status.fault;
    // A garbled command kept its values and the page is not renewed; the next tick starts
    // afresh.
    tick.reportGarbled = garbled.afterPoll(result);
    tick.garbled = result == PollResult::Garbled;
    if (tick.garbled)
        return tick;
    // The one-axis adjustment rewrites the stored status itself, before the view is computed from
    // it.
    if (appliedAxisMode == 1)
        applyOneAxisMode(status, kind);
    tick.view = computeStatusView(status, kind, appliedAxisMode);
    return tick;
}

} // namespace vireo
