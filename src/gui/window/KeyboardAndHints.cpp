#include "gui/window/KeyboardAndHints.h"

#include "common/Text.h"
#include "files/FileNames.h"
#include "gui/window/WindowShell.h"
#include "params/GainGrid.h"
#include "widgets/PageControl.h"
#include "widgets/StaticText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShortcut>

#include <array>

namespace vireo
{

namespace
{

// The read-outs of the GAIN CONTROL STATUS page by what they show (aileron, elevator, rudder).
constexpr std::array<const char *, 9> StatusModeLamps = {"StaticText15", "StaticText7",  "StaticText84",
                                                         "StaticText17", "StaticText24", "StaticText85",
                                                         "StaticText28", "StaticText29", "StaticText86"};
constexpr std::array<const char *, 3> StatusVolumeGains = {"StaticText35", "StaticText38", "StaticText41"};
constexpr std::array<const char *, 3> StatusTxGains = {"StaticText81", "StaticText82", "StaticText83"};
constexpr std::array<const char *, 3> StatusTotalGains = {"StaticText8", "StaticText16", "StaticText25"};
constexpr std::array<const char *, 7> StatusChannelLamps = {"StaticText33", "StaticText34", "StaticText36",
                                                            "StaticText32", "StaticText39", "StaticText40",
                                                            "StaticText87"};

QString withoutMnemonic(QString caption)
{
    return caption.remove(QRegularExpression(QStringLiteral("&(?!&)"))).simplified();
}

bool isCaptionLabel(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && !qobject_cast<const StaticText *>(w) && !label->text().isEmpty() && !w->isHidden();
}

// What a control without a caption of its own is called: the title of its group, the label on
// its row to the left of it and the column heading above it, as the window shows them.
QString nameFromLabels(const QWidget &control)
{
    const QWidget *parent = control.parentWidget();
    if (!parent)
        return {};
    const QRect at = control.geometry();
    const QLabel *row = nullptr;
    const QLabel *heading = nullptr;
    for (const QObject *child : parent->children()) {
        const auto *w = qobject_cast<const QWidget *>(child);
        if (!w || w == &control || !isCaptionLabel(w))
            continue;
        const QRect r = w->geometry();
        const bool sameRow = r.top() <= at.center().y() && at.center().y() <= r.bottom();
        if (sameRow && r.right() < at.left() && (!row || r.right() > row->geometry().right()))
            row = static_cast<const QLabel *>(w);
        const bool sameColumn = r.left() <= at.center().x() && at.center().x() <= r.right();
        if (sameColumn && r.bottom() < at.top() && (!heading || r.bottom() > heading->geometry().bottom()))
            heading = static_cast<const QLabel *>(w);
    }
    QStringList parts;
    if (const auto *group = qobject_cast<const QGroupBox *>(parent))
        parts << withoutMnemonic(group->title());
    if (row)
        parts << withoutMnemonic(row->text());
    if (heading)
        parts << withoutMnemonic(heading->text());
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

} // namespace

KeyboardAndHints::KeyboardAndHints(WindowShell &shell) : QObject(&shell.windowWidget()), shell_(shell)
{
    auto button = [&](const char *name) { return shell.control<QAbstractButton>(name); };
    auto widget = [&](const char *name) { return shell.control<QWidget>(name); };
    QAbstractButton *connect = button("ConnectSpeedButton");
    QAbstractButton *read = button("ReadButton");
    QAbstractButton *write = button("WriteButton");

    // The client area scrolls with the focused control; it is no Tab stop of its own, where
    // nothing would show that it has the focus.
    shell.control<QScrollArea>("ClientScrollArea")->setFocusPolicy(Qt::NoFocus);
    // As the window reads from the top: the header, the page tabs, READ and WRITE (over the
    // pages' top right corner), then the page shown.
    QWidget::setTabOrder(connect, shell.PageControl1);
    QWidget::setTabOrder(shell.PageControl1->tabBar(), read);
    QWidget::setTabOrder(read, write);

    addShortcut(connect, ConnectShortcut);
    addShortcut(read, ReadShortcut);
    addShortcut(write, WriteShortcut);

    hints_ = {
        {connect, "ConnectButtonHint", &ConnectShortcut, false},
        {read, "ReadButtonHint", &ReadShortcut, false},
        {write, "WriteButtonHint", &WriteShortcut, false},
        {widget("FileFirmUpdateButton"), "UpdateButtonHint", nullptr, false},
        {widget("ResetButton"), "ResetButtonHint", nullptr, false},
        {widget("PirouCheckButton"), "PirouCheckButtonHint", nullptr, false},
        {widget("PirouGainSetButton"), "PirouGainSetButtonHint", nullptr, false},
        {widget("Label35"), "FirmwareVersionHint", nullptr, true},
        {widget("Label83"), "UnitKindHint", nullptr, false},
        {widget("StaticText37"), "StatusNoChannelHint", nullptr, false},
    };
    for (const char *lamp : {"LEDOffImage", "LEDRedImage", "LEDGreenImage"}) {
        lamps_.push_back(widget(lamp));
        hints_.push_back({lamps_.back(), "ConnectionLampHint", nullptr, true});
    }
    for (const GainGridAxis &axis : GainGrid)
        for (const GainGridRow &row : axis.rows) {
            hints_.push_back({widget(row.standard), "StandardValueHint", nullptr, true});
            hints_.push_back({widget(row.unit), "UnitValueHint", nullptr, true});
            hints_.push_back({widget(row.edit), "EntryFieldHint", nullptr, true});
        }
    auto add = [&](const auto &names, const char *key, bool describes) {
        for (const char *name : names)
            hints_.push_back({widget(name), key, nullptr, describes});
    };
    add(StatusModeLamps, "StatusModeHint", false);
    add(StatusVolumeGains, "StatusVolumeHint", true);
    add(StatusTxGains, "StatusTxHint", true);
    add(StatusTotalGains, "StatusTotalHint", true);
    add(StatusChannelLamps, "StatusChannelHint", false);

    // Named after the labels around them: entry fields, read-outs, lists and the progress bar.
    for (QWidget *w : widget("ClientArea")->findChildren<QWidget *>()) {
        const auto *text = qobject_cast<StaticText *>(w);
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QProgressBar *>(w) ||
            (text && text->border() == StaticText::Border::Sunken))
            named_.push_back(w);
    }
}

void KeyboardAndHints::addShortcut(QAbstractButton *button, const QKeySequence &keys)
{
    auto *shortcut = new QShortcut(keys, &shell_.windowWidget());
    connect(shortcut, &QShortcut::activated, button, [button] {
        if (!button->isEnabled() || !button->isVisible())
            return;
        // As a click would: the focus moves to the button first, so an entry field being
        // edited is checked and taken before the button acts on the values.
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    });
}

void KeyboardAndHints::applyTexts()
{
    for (QWidget *w : named_)
        w->setAccessibleName(nameFromLabels(*w));
    for (const Hint &h : hints_) {
        const QString hint = shell_.text(QString::fromLatin1(h.key));
        h.control->setToolTip(
            h.shortcut
                ? QString::fromStdString(fillIn(
                      shell_.text(QStringLiteral("ShortcutHint")).toStdString(),
                      {hint.toStdString(), h.shortcut->toString(QKeySequence::NativeText).toStdString()}))
                : hint);
        if (h.describes)
            h.control->setAccessibleDescription(hint);
    }
    for (QWidget *lamp : lamps_) // an image: named by what it is
        lamp->setAccessibleName(shell_.text(QStringLiteral("ConnectionLampName")));
}

} // namespace vireo
