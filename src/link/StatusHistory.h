#pragma once
// The recent past of the live status, as the status page's chart draws it: per polling tick
// each axis's total and transmitter gain and its flight mode, or nothing for an axis the unit
// gave no answer for. A ring of fixed size in the program clock's milliseconds, fed by the
// status tick; Qt-free, so any front end that runs the tick can keep one.
#include "link/LiveStatus.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vireo
{

enum class GainLine { Total, Transmitter };

struct AxisSample {
    bool answered = false;    // false: the unit gave no value of this axis at this time
    int total = 0;            // percent, as the page shows it
    std::optional<int> tx;    // nothing where the page shows "-"
    std::optional<int> mode;  // 0..2; nothing for a mode the lamps do not show
    bool modeChanged = false; // the mode differs from the last one known before it
};

struct StatusSample {
    std::int64_t atMs = 0;
    std::array<AxisSample, 3> axes{};

    // The value a line of the axis has here; nothing is a gap in that line.
    std::optional<int> gain(int axis, GainLine line) const;
    bool modeChanged() const;
};

class StatusHistory
{
public:
    // Two minutes of ticks at two a second; the chart shows the last one.
    static constexpr std::size_t Capacity = 240;
    static constexpr std::int64_t ChartSpanMs = 60'000;
    // Samples further apart are not joined by a line: the ticks between them did not poll
    // (another flow held the link, or the window was blocked).
    static constexpr std::int64_t MaxJoinMs = 1'500;

    // One status tick: the page's new view, each axis only where this poll stored its answer;
    // a gap when the tick gave the page nothing new (unit lost, reply garbled, no poll).
    void record(std::int64_t atMs, const StatusTick &tick, const LiveStatus &status);
    void add(std::int64_t atMs, const StatusView &view, const std::array<bool, 3> &answered);
    void addGap(std::int64_t atMs);
    // Nothing kept, no mode known: a new connection starts afresh.
    void clear();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // From 0, the oldest kept, to size() - 1, the newest.
    const StatusSample &operator[](std::size_t i) const { return ring_[(first_ + i) % Capacity]; }
    // Sample i continues the line of sample i - 1: both have its value and lie close in time.
    bool joined(std::size_t i, int axis, GainLine line) const;

private:
    void push(const StatusSample &sample);

    std::array<StatusSample, Capacity> ring_{};
    std::size_t first_ = 0;
    std::size_t size_ = 0;
    std::array<std::optional<int>, 3> lastMode_{}; // survives the samples that fall out
};

} // namespace vireo
