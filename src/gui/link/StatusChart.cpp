/*
 * Turns the recorded poll history into the strip chart: one series per axis, holding the chosen
 * gain line and split into separate runs wherever a sample is not joined to the one before, plus
 * marks where the flight modes changed. Axis names, mode names and the time format come from the
 * window's language text each time the chart is drawn, so a redraw after a language change
 * relabels it. axisColour gives each axis its one colour, used for both its series and its mode
 * marks.
 */
#include "gui/link/StatusChart.h"

#include "gui/window/WindowShell.h"
#include "widgets/StripChart.h"

#include <array>

namespace vireo
{

namespace
{

constexpr std::array<const char *, 3> AxisNameKeys = {"GCSChartAileron", "GCSChartElevator",
                                                      "GCSChartRudder"};
constexpr std::array<const char *, 3> ModeKeys = {"GCSChartMode0", "GCSChartMode1", "GCSChartMode2"};

QString text(const WindowShell &shell, const char *key)
{
    return shell.text(QString::fromLatin1(key));
}

// Where the flight modes change: one mark with the mode's name when every axis that answered
// is in the same mode (the usual case: one switch for all), else one per changed axis in its
// colour.
void addModeMarks(QList<StripChart::Mark> &marks, const StatusSample &s, const WindowShell &shell)
{
    // common holds the mode of the last answering axis, and same stays true only while every
    // answering axis has that mode; modes 1, 1, 1 give one mark for mode 1, while 1, 0, 1 give one
    // mark per axis whose mode changed.
    std::optional<int> common;
    bool same = true;
    for (const AxisSample &a : s.axes) {
        if (!a.answered || !a.mode)
            continue;
        same = same && (!common || *common == *a.mode);
        common = a.mode;
    }
    if (same && common) {
        // A shared mark gets a default QColor, leaving its colour to the chart.
        marks.append({s.atMs, text(shell, ModeKeys[static_cast<std::size_t>(*common)]), QColor()});
        return;
    }
    for (std::size_t axis = 0; axis < s.axes.size(); ++axis) {
        const AxisSample &a = s.axes[axis];
        if (a.modeChanged)
            marks.append({s.atMs, text(shell, ModeKeys[static_cast<std::size_t>(*a.mode)]),
                          axisColour(static_cast<int>(axis))});
    }
}

} // namespace

QColor axisColour(int axis)
{
    // One colour per axis index 0 to 2, in the same order as AxisNameKeys.
    static const std::array<QColor, 3> colours = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00),
                                                  QColor(0x00, 0x9E, 0x73)};
    return colours[static_cast<std::size_t>(axis)];
}

void showStatusChart(StripChart &chart, const StatusHistory &history, GainLine line, const WindowShell &shell)
{
    QList<StripChart::Series> series;
    // AxisA to AxisR index the name keys and the colours alike.
    for (int axis = AxisA; axis <= AxisR; ++axis) {
        StripChart::Series s;
        s.name = text(shell, AxisNameKeys[static_cast<std::size_t>(axis)]);
        s.colour = axisColour(axis);
        for (std::size_t i = 0; i < history.size(); ++i) {
            const std::optional<int> value = history[i].gain(axis, line);
            if (!value)
                continue;
            // A sample not joined to the one before starts a new polygon, so a gap in the answers
            // leaves a break in the line instead of a bridge across it.
            if (!history.joined(i, axis, line))
                s.runs.append(QPolygonF());
            s.runs.last().append(QPointF(static_cast<double>(history[i].atMs), *value));
        }
        // current is the newest sample's value and stays unset when that sample has no gain on
        // this line.
        if (!history.empty())
            if (const std::optional<int> now = history[history.size() - 1].gain(axis, line))
                s.current = *now;
        series.append(std::move(s));
    }
    QList<StripChart::Mark> marks;
    // Marks are added only at samples where some mode changed.
    for (std::size_t i = 0; i < history.size(); ++i)
        if (history[i].modeChanged())
            addModeMarks(marks, history[i], shell);

    chart.setTimeFormat(text(shell, "GCSChartTime"));
    chart.setValueSuffix(QStringLiteral("%"));
    chart.setSpanMs(StatusHistory::ChartSpanMs);
    // The chart ends at the newest sample's time, or at 0 when there is no history.
    chart.setData(std::move(series), std::move(marks),
                  history.empty() ? 0 : history[history.size() - 1].atMs);
}

} // namespace vireo
