#pragma once
// The chart of the GAIN CONTROL STATUS page: the live status history as one line per axis in
// the axis's colour (the total or the transmitter gain, as the user chose), marks where the
// flight modes change, and its texts in the window's language.
#include "link/StatusHistory.h"

#include <QColor>

namespace vireo
{

class StripChart;
class WindowShell;

// Aileron, elevator, rudder: told apart also by readers with a red-green weakness.
QColor axisColour(int axis);

// Puts the history into the chart (its right edge at the newest tick) with the texts of the
// window's language.
void showStatusChart(StripChart &chart, const StatusHistory &history, GainLine line,
                     const WindowShell &shell);

} // namespace vireo
