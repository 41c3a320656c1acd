/*
 * Keeps a fixed ring of per-tick status samples. record turns a tick into add or addGap. add
 * copies each answered axis's gains and mode and flags mode changes against lastMode_. push writes
 * into the ring, overwriting the oldest when full. joined tells the chart whether neighbouring
 * samples connect.
 */
#include "link/StatusHistory.h"

namespace vireo
{

std::optional<int> StatusSample::gain(int axis, GainLine line) const
{
    const AxisSample &a = axes[static_cast<std::size_t>(axis)];
    if (!a.answered)
        return std::nullopt;
    // An answered axis always has a total; its transmitter line can still be a gap.
    return line == GainLine::Total ? std::optional<int>(a.total) : a.tx;
}

bool StatusSample::modeChanged() const
{
    for (const AxisSample &a : axes)
        if (a.modeChanged)
            return true;
    return false;
}

void StatusHistory::record(std::int64_t atMs, const StatusTick &tick, const LiveStatus &status)
{
    // No view, or a view not known, gives a gap: a sample with every axis unanswered.
    if (tick.view && tick.view->known) {
        std::array<bool, 3> answered{};
        for (std::size_t axis = 0; axis < answered.size(); ++axis)
            answered[axis] = !status.GyroInfoStale[axis];
        add(atMs, *tick.view, answered);
    } else
        addGap(atMs);
}

void StatusHistory::add(std::int64_t atMs, const StatusView &view, const std::array<bool, 3> &answered)
{
    StatusSample sample;
    sample.atMs = atMs;
    for (std::size_t axis = 0; axis < sample.axes.size(); ++axis) {
        if (!answered[axis])
            continue;
        const AxisStatusView &shown = view.axes[axis];
        AxisSample &a = sample.axes[axis];
        a.answered = true;
        a.total = shown.totalGain;
        a.tx = shown.txGain;
        a.mode = shown.modeLamp;
        // An answered sample without a mode leaves lastMode_ alone, so a change is measured
        // against the last known mode across it. The first mode ever known is no change.
        if (a.mode) {
            a.modeChanged = lastMode_[axis] && *lastMode_[axis] != *a.mode;
            lastMode_[axis] = a.mode;
        }
    }
    push(sample);
}

void StatusHistory::addGap(std::int64_t atMs)
{
    StatusSample gap;
    gap.atMs = atMs;
    push(gap);
}

void StatusHistory::clear()
{
    first_ = 0;
    size_ = 0;
    lastMode_ = {};
}

void StatusHistory::push(const StatusSample &sample)
{
    // Full: the oldest slot is overwritten and first_ advances, wrapping from 239 to 0.
    if (size_ == Capacity) {
        ring_[first_] = sample;
        first_ = (first_ + 1) % Capacity;
        return;
    }
    ring_[(first_ + size_) % Capacity] = sample;
    ++size_;
}

bool StatusHistory::joined(std::size_t i, int axis, GainLine line) const
{
    if (i == 0 || i >= size_)
        return false;
    const StatusSample &before = (*this)[i - 1];
    const StatusSample &here = (*this)[i];
    // A negative step or one over 1500 ms breaks the line: ticks 500 ms apart join, a 2000 ms hole
    // does not.
    const std::int64_t step = here.atMs - before.atMs;
    return step >= 0 && step <= MaxJoinMs && before.gain(axis, line) && here.gain(axis, line);
}

} // namespace vireo
