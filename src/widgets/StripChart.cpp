/*
 * Paints a line chart over time. Each setter stores data or a setting and schedules a repaint.
 * Every paint starts by computing a Frame from the current size, fonts, visible children and data:
 * the value range, the ticks and the plot rectangle. It then draws the ground, grid, axis labels,
 * marks, lines, mark labels and legend, in that order. plotRect uses the same frame(), so callers
 * see exactly the plot area that is painted.
 */
#include "widgets/StripChart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vireo
{

namespace
{

constexpr int Pad = 4;
constexpr int SwatchWidth = 12;
constexpr double LineWidth = 1.6;

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts the range into two to four parts.
double niceStep(double range)
{
    // Worked example: range 100 gives raw 33.3 and magnitude 10. The multipliers 1, 2 and 2.5 fall
    // short, and 5 gives 50, so the ticks are 0, 50, 100. Range 7 gives raw 2.33, magnitude 1 and
    // step 2.5. The range is never below 1e-9 here, because frame() widens flat data first.
    const double raw = range / 3;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * magnitude >= raw)
            return m * magnitude;
    // Reached when raw's leading digits exceed 5: raw 7 gives magnitude 1 and step 10.
    return 10 * magnitude;
}

QString number(double v)
{
    // Six significant digits: 2.5 prints as "2.5" and 1234567 as "1.23457e+06", with no trailing
    // zeros.
    return QString::number(v, 'g', 6);
}

} // namespace

StripChart::StripChart(QWidget *parent) : QWidget(parent)
{
    // Everything is painted over the whole area; nothing of the parent shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StripChart::setData(QList<Series> series, QList<Mark> marks, qint64 endMs)
{
    series_ = std::move(series);
    marks_ = std::move(marks);
    endMs_ = endMs;
    // Only schedules a repaint, so several setters called in a row paint once.
    update();
}

void StripChart::clear()
{
    // endMs 0 puts the right edge at time 0 and the left edge at minus the span.
    setData({}, {}, 0);
}

void StripChart::setSpanMs(qint64 span)
{
    // At least 1 ms, so xOf never divides by zero.
    spanMs_ = std::max<qint64>(span, 1);
    update();
}

void StripChart::setTimeFormat(const QString &format)
{
    timeFormat_ = format;
    update();
}

void StripChart::setValueSuffix(const QString &suffix)
{
    valueSuffix_ = suffix;
    update();
}

void StripChart::setValueRange(double low, double high)
{
    // The bounds may come in either order.
    low_ = std::min(low, high);
    high_ = std::max(low, high);
    update();
}

void StripChart::setFrozen(bool frozen)
{
    // An unchanged state causes no repaint.
    if (frozen == frozen_)
        return;
    frozen_ = frozen;
    update();
}

// Nothing is cached: every paint and every plotRect call recomputes the frame, so changes to size,
// font, children or data take effect on the next call.
StripChart::Frame StripChart::frame() const
{
    Frame f;
    f.labelFont = font();
    // A font sized in pixels reports a point size of -1, and is then used unscaled.
    if (f.labelFont.pointSizeF() > 0)
        f.labelFont.setPointSizeF(f.labelFont.pointSizeF() * 0.9);
    f.valueFont = f.labelFont;
    f.valueFont.setBold(true);
    const QFontMetrics fm(f.labelFont);
    const QFontMetrics valueMetrics(f.valueFont);

    // The value range: the one asked for, widened to the data in view.
    const auto startMs = static_cast<double>(endMs_ - spanMs_);
    f.low = low_;
    f.high = high_;
    // Only points at or after the left edge can widen the range. Older points in a run do not
    // stretch the axis, even though the line still runs in from off the plot.
    for (const Series &s : series_)
        for (const QPolygonF &run : s.runs)
            for (const QPointF &pt : run)
                if (pt.x() >= startMs) {
                    f.low = std::min(f.low, pt.y());
                    f.high = std::max(f.high, pt.y());
                }
    // Flat data, or a range set as 5..5, becomes 5..6. This keeps yOf and niceStep from getting a
    // zero range.
    if (f.high - f.low < 1e-9)
        f.high = f.low + 1;
    const double step = niceStep(f.high - f.low);
    // The small allowance keeps the top tick when repeated additions of step land a hair above
    // high. Example: 0..1 has step 0.5, giving ticks 0, 0.5 and 1.
    for (double v = std::ceil(f.low / step) * step; v <= f.high + step * 1e-9; v += step)
        f.ticks.append(v);

    // Room: value labels on the left, the legend on the right, the time labels below, the
    // child widgets above.
    int top = 0;
    // Direct children only. The plot starts below the lowest visible one, plus half a label
    // height, so the top value label, centred on the plot's top line, clears the children.
    for (const QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            top = std::max(top, child->geometry().bottom() + 1);
    int valueLabelWidth = 0;
    for (double v : f.ticks)
        valueLabelWidth = std::max(valueLabelWidth, fm.horizontalAdvance(number(v) + valueSuffix_));
    int nameWidth = 0;
    // Reserves at least the width of three digits, so the legend does not jump wider when the
    // first real values arrive.
    int currentWidth = valueMetrics.horizontalAdvance(QStringLiteral("000") + valueSuffix_);
    for (const Series &s : series_) {
        nameWidth = std::max(nameWidth, fm.horizontalAdvance(s.name));
        if (s.current)
            currentWidth =
                std::max(currentWidth, valueMetrics.horizontalAdvance(number(*s.current) + valueSuffix_));
    }
    const int legendWidth = SwatchWidth + Pad + std::max(nameWidth, currentWidth);
    // Left: Pad, the widest value label, Pad. Right: the legend between two Pads. Bottom: one line
    // of time labels and a Pad. A small widget can make this rectangle tiny or inverted.
    f.plot = QRect(QPoint(Pad + valueLabelWidth + Pad, top + fm.height() / 2),
                   QPoint(width() - 1 - Pad - legendWidth - Pad, height() - 1 - fm.height() - Pad));
    return f;
}

QRect StripChart::plotRect() const
{
    return frame().plot;
}

void StripChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.window());
    // The ground is filled before the opacity is set, so only what is drawn afterwards appears
    // dimmed.
    if (frozen_)
        p.setOpacity(0.4);

    const Frame f = frame();
    // Too little room: only the ground is painted.
    if (f.plot.width() < 8 || f.plot.height() < 8)
        return;
    const QRect &plot = f.plot;
    const double low = f.low, high = f.high;
    const qint64 startMs = endMs_ - spanMs_;
    p.setFont(f.labelFont);
    const QFontMetrics fm(f.labelFont);
    const QFontMetrics valueMetrics(f.valueFont);
    const QColor text = pal.color(QPalette::WindowText);
    QColor grid = text;
    grid.setAlpha(36);

    // Maps startMs to plot.left() and endMs_ to left plus width. Example: span 60000, left 40,
    // width 200; a point 30000 ms before the end lands at x 140.
    const auto xOf = [&](double ms) {
        return plot.left() +
               (ms - static_cast<double>(startMs)) / static_cast<double>(spanMs_) * plot.width();
    };
    // The screen's y grows downward, so low maps to plot.bottom() and high to plot.top().
    const auto yOf = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };

    // The plot's ground, grid and frame, square on the pixels.
    p.fillRect(plot, pal.base());
    p.setPen(QPen(grid, 1));
    for (double v : f.ticks) {
        const int y = static_cast<int>(std::lround(yOf(v)));
        p.drawLine(plot.left(), y, plot.right(), y);
    }
    // Vertical lines every 10 s, counted back from the right edge, so each line stays at a fixed
    // age as data scrolls. A span of 60000 gives five lines; none falls on the left border,
    // because ms stays below the span.
    for (qint64 ms = 10'000; ms < spanMs_; ms += 10'000) {
        const int x = static_cast<int>(std::lround(xOf(static_cast<double>(endMs_ - ms))));
        p.drawLine(x, plot.top(), x, plot.bottom());
    }
    p.setPen(QPen(pal.color(QPalette::Mid), 1));
    p.drawRect(plot);

    // Axis labels: values on the left, the time at both ends and in the middle below.
    p.setPen(text);
    for (double v : f.ticks) {
        const QRectF box(0, yOf(v) - fm.height() / 2.0, plot.left() - Pad, fm.height());
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, number(v) + valueSuffix_);
    }
    const QRectF below(plot.left(), plot.bottom() + 2, plot.width(), fm.height());
    // Whole seconds, truncated. A span of 90500 gives labels -90, -45 and 0; a span of 15000 gives
    // -15, -7 and 0, because integer division truncates toward zero.
    const qint64 spanS = spanMs_ / 1000;
    p.drawText(below, Qt::AlignLeft | Qt::AlignTop, timeFormat_.arg(-spanS));
    p.drawText(below, Qt::AlignHCenter | Qt::AlignTop, timeFormat_.arg(-spanS / 2));
    p.drawText(below, Qt::AlignRight | Qt::AlignTop, timeFormat_.arg(0));

    // Marks and lines, inside the plot.
    p.save();
    p.setClipRect(plot.adjusted(1, 1, 0, 0));
    QColor markLine = text;
    markLine.setAlpha(120);
    p.setPen(QPen(markLine, 1, Qt::DashLine));
    for (const Mark &m : marks_) {
        // Marks outside the shown span get no line; the label loop applies the same test.
        if (m.atMs < startMs || m.atMs > endMs_)
            continue;
        const int x = static_cast<int>(std::lround(xOf(static_cast<double>(m.atMs))));
        p.drawLine(x, plot.top(), x, plot.bottom());
    }
    p.setRenderHint(QPainter::Antialiasing);
    for (const Series &s : series_) {
        p.setPen(QPen(s.colour, LineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF &run : s.runs) {
            // A run is judged by its last point. A run that reaches into view is mapped whole, and
            // the clip cuts off its older part.
            if (run.isEmpty() || run.last().x() < static_cast<double>(startMs))
                continue;
            QPolygonF mapped;
            mapped.reserve(run.size());
            for (const QPointF &pt : run)
                mapped.append(QPointF(xOf(pt.x()), yOf(pt.y())));
            if (mapped.size() == 1)
                p.drawPoint(mapped.first()); // a round cap: a dot
            else
                p.drawPolyline(mapped);
        }
    }
    // Mark labels over the lines, on the ground's colour: beside the mark (over it near the
    // right edge), one row lower for each label already in the way.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The number of label rows that fit. Example: plot height 100 and line height 16 give 6 rows,
    // so a label can move down at most 5 rows. If every row is taken, it stays in the last row
    // tried and overlaps.
    const int rows = std::max(1, plot.height() / fm.height());
    QList<QRectF> placed;
    for (const Mark &m : marks_) {
        if (m.atMs < startMs || m.atMs > endMs_ || m.label.isEmpty())
            continue;
        const double x = xOf(static_cast<double>(m.atMs));
        QRectF box(x + 2, plot.top() + 1, fm.horizontalAdvance(m.label) + 2, fm.height());
        if (box.right() > plot.right())
            box.moveRight(plot.right()); // over its own mark rather than beside the one before
        const auto inTheWay = [&] {
            return std::any_of(placed.begin(), placed.end(),
                               [&](const QRectF &r) { return r.intersects(box); });
        };
        // Each row is tested against every label already placed, in the order of marks_, and the
        // label stops at the first free row.
        for (int row = 1; row < rows && inTheWay(); ++row)
            box.moveTop(plot.top() + 1 + row * fm.height());
        placed.append(box);
        // The filled box hides the lines beneath, so the label stays readable.
        p.fillRect(box, pal.base());
        p.setPen(m.colour.isValid() ? m.colour : text);
        p.drawText(box, Qt::AlignCenter, m.label);
    }
    p.restore();

    // The legend from the plot's top: per line its colour and name, the current value below.
    const int legendLeft = plot.right() + 1 + Pad;
    const int entryHeight = fm.height() + valueMetrics.height();
    for (qsizetype i = 0; i < series_.size(); ++i) {
        const Series &s = series_[i];
        // Entries stack downward from the height that frame() reserved above the plot. Each entry
        // is two rows: the name beside the swatch, then the value indented to line up with the
        // name.
        const int y = plot.top() - fm.height() / 2 + static_cast<int>(i) * entryHeight;
        const QRect name(legendLeft, y, width() - Pad - legendLeft, fm.height());
        const QRect value = name.translated(0, fm.height()).adjusted(SwatchWidth + Pad, 0, 0, 0);
        // The swatch is a bar 3 px tall, centred on the name row.
        p.fillRect(QRectF(name.left(), name.center().y() - 1, SwatchWidth, 3), s.colour);
        p.setPen(text);
        p.setFont(f.labelFont);
        p.drawText(name.adjusted(SwatchWidth + Pad, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, s.name);
        p.setFont(f.valueFont);
        p.drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                   s.current ? number(*s.current) + valueSuffix_ : QStringLiteral("-"));
    }
}

} // namespace vireo
