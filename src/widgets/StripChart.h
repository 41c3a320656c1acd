#pragma once
// A strip chart: lines over the last span of time, right edge = the newest data, with marks
// at moments worth noting, a legend with each line's current value on the right and the value
// and time axes labelled. It paints only when it is given data (or resized), never on a timer
// of its own. Child widgets placed at its top (the choice of lines) get room above the plot.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPolygonF>
#include <QString>
#include <QWidget>

#include <optional>

namespace vireo
{

class StripChart : public QWidget
{
    Q_OBJECT
public:
    struct Series {
        QString name; // in the legend
        QColor colour;
        // x in milliseconds, y in value units; no line between two runs (a gap). A run of one
        // point is drawn as a dot.
        QList<QPolygonF> runs;
        std::optional<double> current; // at the right edge; nothing shows "-"
    };
    struct Mark {
        qint64 atMs = 0;
        QString label; // marks at the same time stack their labels
        QColor colour; // invalid: the text colour
    };

    explicit StripChart(QWidget *parent = nullptr);

    // The data to show, the right edge at endMs. Repaints once; frozen or not stays as it is.
    void setData(QList<Series> series, QList<Mark> marks, qint64 endMs);
    void clear();
    const QList<Series> &series() const { return series_; }
    const QList<Mark> &marks() const { return marks_; }

    qint64 spanMs() const { return spanMs_; }
    void setSpanMs(qint64 span);
    // Time labels: format holds "%1" for the (negative) number of seconds, e.g. "%1 s".
    void setTimeFormat(const QString &format);
    // After each value label, e.g. "%".
    void setValueSuffix(const QString &suffix);
    // The value range always shown; data outside it widens it.
    void setValueRange(double low, double high);

    // Frozen: the data is no longer live; it stays as it is, dimmed.
    void setFrozen(bool frozen);
    bool isFrozen() const { return frozen_; }

    // Where the lines are drawn: from spanMs before the right edge (left) to it (right).
    QRect plotRect() const;

    QSize sizeHint() const override { return {320, 120}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where everything goes at the present size, fonts and data.
    struct Frame {
        QRect plot;
        double low = 0, high = 1; // the value range, bottom to top
        QList<double> ticks;      // values with a grid line and a label
        QFont labelFont, valueFont;
    };
    Frame frame() const;

    QList<Series> series_;
    QList<Mark> marks_;
    qint64 endMs_ = 0;
    qint64 spanMs_ = 60'000;
    QString timeFormat_ = QStringLiteral("%1 s");
    QString valueSuffix_;
    double low_ = 0;
    double high_ = 100;
    bool frozen_ = false;
};

} // namespace vireo
