/*
 * Connects the window to the unit over the serial link and keeps the window in step with it.
 * LinkView::find looks up every control by object name once, and attachView must run before any
 * method that touches view_ or Timer2. Connecting, discovery and identification run through a
 * ConnectHost built on the stack for each call, which hands the connect flow the link, the
 * window's values and callbacks such as setIdentity and markConnected. Each Timer2 tick polls the
 * unit's status into liveStatus and statusHistory, then repaints the status page and its chart, or
 * disconnects and reports when the unit is lost.
 */
#include "gui/link/LinkController.h"
#include "link/UnitProtocol.h"

#include "app/EnableRule.h"
#include "app/FlowGuard.h"
#include "app/StatusFaultNotes.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "flows/ConnectFlow.h"
#include "gui/link/StatusChart.h"
#include "gui/link/WindowShape.h"
#include "gui/window/BusyFlow.h"
#include "gui/window/Captions.h"
#include "gui/window/WindowText.h"
#include "link/DeviceActions.h"
#include "link/Discovery.h"
#include "widgets/PageControl.h"
#include "widgets/StaticText.h"
#include "widgets/StripChart.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>

#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace vireo
{
namespace
{

// Passes the view's explicit size, because a string_view need not end in a null character.
QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// ---- The controls' names ------------------------------------------------------------------

struct StatusAxisNames {
    // Object names of one axis's controls, laid out like StatusAxisControls so LinkView::find can
    // copy them field by field.
    std::array<const char *, 3> modeLamps;
    const char *volume;
    const char *tx;
    const char *total;
    // Two names each, one per limit column; showLiveStatus writes the same value into both
    // columns.
    std::array<const char *, 2> limitsLow;
    std::array<const char *, 2> limitsHigh;
};

// One entry per axis, in the order of LinkView::statusAxes; the index here is the axis index used
// throughout the status page.
constexpr std::array<StatusAxisNames, 3> StatusAxes = {{
    {{"StaticText15", "StaticText7", "StaticText84"},
     "StaticText35",
     "StaticText81",
     "StaticText8",
     {"StaticText66", "StaticText75"},
     {"StaticText67", "StaticText76"}},
    {{"StaticText17", "StaticText24", "StaticText85"},
     "StaticText38",
     "StaticText82",
     "StaticText16",
     {"StaticText68", "StaticText77"},
     {"StaticText69", "StaticText78"}},
    {{"StaticText28", "StaticText29", "StaticText86"},
     "StaticText41",
     "StaticText83",
     "StaticText25",
     {"StaticText70", "StaticText79"},
     {"StaticText71", "StaticText80"}},
}};

// Only a Kind1 unit's lamps are driven from these; showLiveStatus chooses between them and the
// four Kind2 lamps by unitKind.
constexpr std::array<const char *, 3> Kind1GainLamps = {"StaticText33", "StaticText34", "StaticText36"};
constexpr std::array<const char *, 4> Kind2ChannelLamps = {"StaticText32", "StaticText39", "StaticText40",
                                                           "StaticText87"};

// The controls identification can address, found once per window.
ShapeControls findShapeControls(const WindowShell &shell)
{
    // A templated generic lambda: T is deduced from the target map, so each name is looked up as
    // that control type; a name listed twice only overwrites its own entry.
    auto find = [&shell]<class T>(const auto &names, std::unordered_map<std::string, T *> &into) {
        for (std::string_view name : names)
            into[std::string(name)] = shell.control<T>(name);
    };
    ShapeControls c;
    find(ShapeWidgets, c.widgets);
    find(ShapeLabels, c.labels);
    find(ShapeComboBoxes, c.comboBoxes);
    find(ShapeButtons, c.buttons);
    return c;
}

// The control a step names; every one was found with the view.
template <class T>
T *shapeControl(const std::unordered_map<std::string, T *> &controls, const std::string &name)
{
    // Throws logic_error rather than returning null, so a step naming a control that is in none of
    // the four maps fails at once instead of being dereferenced.
    const auto found = controls.find(name);
    if (found == controls.end())
        throw std::logic_error("no control named " + name + " for the unit's shape");
    return found->second;
}

// The page controls that hold page (it sits in one of the two).
std::vector<PageControl *> holding(const WindowShell &shell, QWidget *page)
{
    // An empty result means the widget is not a page of either page control, and callers then
    // treat it as an ordinary control.
    std::vector<PageControl *> result;
    for (PageControl *pages : {shell.PageControl1, shell.PageControl2})
        if (pages->indexOf(page) >= 0)
            result.push_back(pages);
    return result;
}

void toggleVisible(QWidget *w)
{
    // Called once per tick, so at the 500 ms interval a lamp spends half a second on and half a
    // second off.
    w->setHidden(!w->isHidden());
}

} // namespace

// All lookups happen here once, so later code works with pointers instead of searching by name.
// statusReadOuts collects each axis's read-outs and lamps, then the Kind1 and Kind2 lamps and
// StaticText37, so showLiveStatus can dim them all in one loop: 3 + 3 + 2 + 2 = 10 per axis, 30
// for three axes, plus 3 + 4 + 1 gives 38 entries.
LinkView LinkView::find(const WindowShell &shell)
{
    auto widget = [&shell](const char *name) { return shell.control<QWidget>(name); };
    auto staticText = [&shell](const char *name) { return shell.control<StaticText>(name); };
    auto staticTexts = [&staticText](const auto &names) {
        // Sizes the result from the name array's compile-time length, so each name list yields a
        // std::array of exactly its own size.
        std::array<StaticText *, std::tuple_size_v<std::decay_t<decltype(names)>>> texts{};
        for (std::size_t i = 0; i < names.size(); ++i)
            texts[i] = staticText(names[i]);
        return texts;
    };

    LinkView v;
    v.ConnectSpeedButton = shell.control<QAbstractButton>(QStringLiteral("ConnectSpeedButton"));
    v.LEDRedImage = widget("LEDRedImage");
    v.LEDGreenImage = widget("LEDGreenImage");
    v.ProgressBar1 = shell.control<QProgressBar>(QStringLiteral("ProgressBar1"));
    v.PirouCheckResultLabel = shell.control<QLabel>(QStringLiteral("PirouCheckResultLabel"));

    for (std::size_t axis = 0; axis < StatusAxes.size(); ++axis) {
        const StatusAxisNames &names = StatusAxes[axis];
        StatusAxisControls &c = v.statusAxes[axis];
        c.modeLamps = staticTexts(names.modeLamps);
        c.volume = staticText(names.volume);
        c.tx = staticText(names.tx);
        c.total = staticText(names.total);
        c.limitsLow = staticTexts(names.limitsLow);
        c.limitsHigh = staticTexts(names.limitsHigh);
        v.statusReadOuts.insert(v.statusReadOuts.end(), c.modeLamps.begin(), c.modeLamps.end());
        v.statusReadOuts.insert(v.statusReadOuts.end(), {c.volume, c.tx, c.total});
        v.statusReadOuts.insert(v.statusReadOuts.end(), c.limitsLow.begin(), c.limitsLow.end());
        v.statusReadOuts.insert(v.statusReadOuts.end(), c.limitsHigh.begin(), c.limitsHigh.end());
    }
    v.kind1GainLamps = staticTexts(Kind1GainLamps);
    v.kind2ChannelLamps = staticTexts(Kind2ChannelLamps);
    v.StaticText37 = staticText("StaticText37");
    v.Label62 = shell.control<QLabel>(QStringLiteral("Label62"));
    v.statusReadOuts.insert(v.statusReadOuts.end(), v.kind1GainLamps.begin(), v.kind1GainLamps.end());
    v.statusReadOuts.insert(v.statusReadOuts.end(), v.kind2ChannelLamps.begin(), v.kind2ChannelLamps.end());
    v.statusReadOuts.push_back(v.StaticText37);
    v.GainChart = shell.control<StripChart>(QStringLiteral("GainChart"));
    v.GainChartTxButton = shell.control<QAbstractButton>(QStringLiteral("GainChartTxButton"));
    v.WaitingNote = shell.control<QLabel>(QStringLiteral("WaitingNote"));
    v.StatusLine = shell.control<QStatusBar>(QStringLiteral("StatusLine"));

    v.shape = findShapeControls(shell);
    return v;
}

// ---- Connecting ---------------------------------------------------------------------------

class LinkController::ConnectHost : public ConnectFlowHost
{
public:
    // Holds only a reference to the controller; every member below forwards to the controller, its
    // shell or its window.
    explicit ConnectHost(LinkController &link) : c_(link) {}

    Dialogs &dialogs() override { return c_.shell_.dialogs(); }
    std::string text(std::string_view key) override { return windowText(c_.shell_, key); }
    SerialLink &link() override { return c_.link; }
    PortLister &ports() override { return c_.shell_.services().ports; }
    ParameterSet &workValues() override { return c_.window_.workValues(); }
    AxisRecordTable &defValues() override { return c_.window_.defValues(); }
    RecordKnown &defKnown() override { return c_.window_.defKnown(); }
    UnitProfile unitProfile() override { return {c_.unitKind, c_.FirmwareVersion}; }

    void setIdentity(const Identification &id) override
    {
        c_.unitKind = id.kind;
        c_.FirmwareVersion = id.firmwareVersion;
        c_.shapeWindow(id);
        c_.LoaderVersion = id.loaderVersion;
    }

    // Polling is held off by stopping the timer itself, so a flow can talk to the unit without
    // ticks interleaving.
    void stopPolling() override { c_.Timer2->stop(); }
    void startPolling() override { c_.Timer2->start(); }
    void forgetUnitValues() override { c_.window_.forgetUnitValues(); }
    void showParameters() override { c_.window_.showParameters(); }
    void showDefaults() override { c_.window_.showDefaults(); }
    void readParameters() override { c_.window_.readParameters(); }
    void setParamsLoaded(bool loaded) override { c_.shell_.setParamsLoaded(loaded); }
    void markConnected() override { c_.markConnected(); }
    UdevRule udevRule() override
    {
        // Searches from the root with the program directory as the second path; toStdString gives
        // ProgramDir's text as UTF-8, which pathFromUtf8 expects.
        return findUdevRule("/", pathFromUtf8(c_.shell_.ProgramDir.toStdString()));
    }

private:
    LinkController &c_;
};

// Only stores references and builds the link on the port; the controls are found later, in
// attachView.
LinkController::LinkController(WindowShell &shell, LinkWindow &window, SerialPort &port)
    : link(port), shell_(shell), window_(window)
{
}

void LinkController::attachView()
{
    view_ = LinkView::find(shell_);
    // Parented to the window widget, which owns and deletes it; the controller keeps only the raw
    // pointer.
    Timer2 = new QTimer(&shell_.windowWidget());
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(500);
    Timer2->setTimerType(Qt::PreciseTimer); // a coarse timer lets the ticks drift by 5 %
    view_.GainChart->setFrozen(true);       // no unit yet
    waitingForUnit_.attach(view_.WaitingNote);
    link.setWait(&shell_.clock(), &waitingForUnit_);
    // Toggling between transmitter and total gains redraws the chart at once; with the chart as
    // context object, the connection ends when the chart is destroyed.
    QObject::connect(view_.GainChartTxButton, &QAbstractButton::toggled, view_.GainChart,
                     [this] { showStatusChart(); });
}

void LinkController::setSerialDefaults()
{
    // The link gets a predicate rather than a flag, so each check reads whether the shell is
    // updating at that moment.
    setUpLink(link, [this] { return !shell_.updating(); });
}

// Each step names its control by string and is looked up in the map of the type the action needs;
// a name missing from that map throws from shapeControl.
void LinkController::applyShapeStep(const ShapeStep &step)
{
    const ShapeControls &c = view_.shape;
    switch (step.action) {
    case ShapeAction::Show:
    case ShapeAction::Hide: {
        const bool visible = step.action == ShapeAction::Show;
        QWidget *w = shapeControl(c.widgets, step.control);
        // A widget that is a page is shown and hidden through its page control, so its tab goes
        // with it; any other widget is set directly.
        const std::vector<PageControl *> pages = holding(shell_, w);
        if (pages.empty())
            w->setVisible(visible);
        for (PageControl *holder : pages)
            holder->setPageVisible(w, visible); // a page shows and hides with its tab
        break;
    }
    case ShapeAction::Enable:
    case ShapeAction::Disable:
        // The pirouette buttons are the enable rule's: a unit without pirouette compensation
        // turns them off as its use box would.
        if (isPirouetteButton(step.control))
            shell_.setPirouetteButtonsOn(step.action == ShapeAction::Enable);
        else
            shapeControl(c.widgets, step.control)->setEnabled(step.action == ShapeAction::Enable);
        break;
    case ShapeAction::SetTextKey: // as the language table sets it: Japanese wraps between phrases
        setCaption(shapeControl(c.labels, step.control), shell_.text(qs(step.arg)));
        break;
    case ShapeAction::SetText:
        setCaption(shapeControl(c.labels, step.control), qs(step.arg));
        break;
    case ShapeAction::SelectFirstItem:
        // Index 0 is the combo box's first item.
        shapeControl(c.comboBoxes, step.control)->setCurrentIndex(0);
        break;
    case ShapeAction::ActivatePage: {
        QWidget *page = shapeControl(c.widgets, step.control);
        // Makes the page current in every page control that holds it; a widget held by neither is
        // left as it is.
        for (PageControl *pages : holding(shell_, page))
            pages->setCurrentWidget(page);
        break;
    }
    case ShapeAction::CheckInsteadIfChecked:
        // Only when step.control is checked is the button named by step.arg checked; an unchecked
        // control leaves both buttons unchanged.
        if (shapeControl(c.buttons, step.control)->isChecked())
            shapeControl(c.buttons, step.arg)->setChecked(true);
        break;
    }
}

void LinkController::shapeWindow(const Identification &id)
{
    // Steps run in the order windowShape returns them, so a later step on the same control
    // overrides an earlier one.
    for (const ShapeStep &step : windowShape(id))
        applyShapeStep(step);
}

void LinkController::showPirouetteHint()
{
    // Reads the gain entry's current visibility rather than the unit kind, so a call after a
    // language change matches whatever shaping last did.
    const bool gainEntryShown = !shapeControl(view_.shape.widgets, "PirouGainSetButton")->isHidden();
    setCaption(shapeControl(view_.shape.labels, "Label70"),
               shell_.text(QString::fromLatin1(pirouetteHintKey(gainEntryShown))));
}

void LinkController::markConnected()
{
    view_.LEDRedImage->hide();
    view_.LEDGreenImage->show();
    view_.ConnectSpeedButton->setText(shell_.text(QStringLiteral("DisconnectButton")));
    view_.ProgressBar1->setValue(0);
    // A new connection starts with no garbled-reply report and an empty history, so the chart
    // shows only this connection's ticks.
    garbledStatusReport.reset();
    statusHistory.clear();
    // Unfrozen before the redraw, so the first picture of the connection is already live.
    view_.GainChart->setFrozen(false);
    showStatusChart();
    shell_.setConnected(true); // READ and WRITE by the page shown, RESET and UPDATE on
}

void LinkController::reportLinkFault(const char *key, MsgIcon icon)
{
    // A host is built for the call because the shared fault reporter works through the flow host
    // interface.
    ConnectHost host(*this);
    vireo::reportLinkFault(host, key, icon);
}

// When connected: with no unwritten edits it disconnects at once; otherwise only after the user
// answers yes.
void LinkController::ConnectSpeedButtonClick()
{
    if (!shell_.connected())
        connectUnit();
    else if (!hasUnwrittenEdits(window_.workValues().origins) ||
             shell_.askYesNo("UnwrittenDisconnectMessage"))
        disconnectUnit();
}

std::optional<std::string> LinkController::findUnitPort()
{
    ConnectHost host(*this);
    return discoverUnit(host);
}

bool LinkController::identifyUnit()
{
    ConnectHost host(*this);
    return identifyConnectedUnit(host);
}

void LinkController::readStandardValuesOnConnect()
{
    ConnectHost host(*this);
    vireo::readStandardValuesOnConnect(host);
}

// The flow reaches back into this controller only through the host's callbacks, such as
// setIdentity, stopPolling and markConnected.
void LinkController::connectUnit()
{
    ConnectHost host(*this);
    runConnectFlow(host);
}

void LinkController::disconnectUnit()
{
    // The red lamp is not shown here: Timer2Timer toggles it on every tick while disconnected, so
    // it starts blinking.
    view_.LEDGreenImage->hide();
    view_.ConnectSpeedButton->setText(shell_.text(QStringLiteral("ConnectButton")));
    link.closePort();
    shell_.setConnected(false); // READ, WRITE, RESET and UPDATE off
    // What the status page showed is no longer the unit's live state; the chart keeps it, dimmed.
    liveStatus.forget();
    view_.GainChart->setFrozen(true);
    // After forget, this paints the page from the emptied liveStatus and redraws the now frozen
    // chart.
    showStatusPage();
}

void LinkController::PirouCheckButtonClick()
{
    // The unit shows the direction itself; the line beside the button says the check went out
    // (or that the unit did not take it).
    const bool sent = checkPirouette(link);
    view_.PirouCheckResultLabel->setText(
        shell_.text(sent ? QStringLiteral("PRSCheckSentText") : QStringLiteral("PRSCheckFailedText")));
}

// ---- The polling tick and the status page -------------------------------------------------

void LinkController::Timer2Timer()
{
    // A box raised by a tick runs its own event loop, in which the timer keeps firing; those
    // ticks must not poll (and raise further boxes) underneath it.
    if (inPollingTick)
        return;
    // Marks the tick as running for its whole duration, however it ends.
    const QScopedValueRollback<bool> guard(inPollingTick, true);

    // Disconnected: the only work is blinking the red lamp.
    if (!shell_.connected()) {
        toggleVisible(view_.LEDRedImage);
        return;
    }
    // During an update or a reset the tick does nothing, not even blink a lamp.
    if (shell_.updating() || shell_.resetting())
        return;
    // No exchange of its own between two of a running flow (a write, a reset's wait, the boxes
    // of a connection); and while its own boxes are up, no flow starts inside it.
    BusyFlow tick(shell_, Flow::Polling);
    // BusyFlow is false while another flow holds the shell; this tick is dropped, not queued, and
    // the next one tries again.
    if (!tick)
        return;

    // Given liveStatus and garbledStatusReport along with the unit's kind, firmware and applied
    // axis mode; the returned StatusTick says what this poll found.
    const StatusTick result = runStatusTick(link, liveStatus, garbledStatusReport, unitKind, FirmwareVersion,
                                            window_.appliedAxisMode());
    // Every polled tick is recorded, a lost one included, before its result is acted on, so the
    // history holds it even when the link drops.
    statusHistory.record(shell_.services().clock.nowMs(), result, liveStatus);
    if (result.lost) {
        // The fault note is cleared before disconnecting; the loss box then speaks for the poll.
        showStatusFault(std::nullopt);
        linkLost(result.answeredLate);
        return;
    }
    showStatusFault(result.fault);
    // The green lamp blinks once per answered tick.
    toggleVisible(view_.LEDGreenImage);
    // A garbled poll renews no view; the page still shows what the poll kept, dimmed.
    if (result.view)
        showLiveStatus(*result.view);
    else if (result.garbled)
        showStatusPage();
    // The chart is redrawn on every answered tick, whether or not the page was repainted.
    showStatusChart();
    if (result.reportGarbled)
        reportLinkFault("LinkStatusGarbledMessage", MsgIcon::Warning);
}

void LinkController::showStatusPage()
{
    // computeStatusView turns the stored status into what the page shows; while it is not known,
    // showLiveStatus blanks the page.
    showLiveStatus(computeStatusView(liveStatus, unitKind, window_.appliedAxisMode()));
    showStatusChart();
}

void LinkController::showStatusChart()
{
    // Checked button: the transmitter gains are charted; unchecked: the total gains.
    const GainLine line = view_.GainChartTxButton->isChecked() ? GainLine::Transmitter : GainLine::Total;
    vireo::showStatusChart(*view_.GainChart, statusHistory, line, shell_);
}

void LinkController::linkLost(bool answeredLate)
{
    // Disconnects first, so the window already shows the loss when the box is raised.
    disconnectUnit();
    reportLinkFault(answeredLate ? "LinkLateMessage" : "LinkLostMessage", MsgIcon::Error);
}

void LinkController::showStatusFault(const std::optional<PollFault> &fault)
{
    if (!fault) {
        // What the status line said of an earlier poll is over; anything said since stays.
        if (!statusFaultShown_.isEmpty() && view_.StatusLine->currentMessage() == statusFaultShown_)
            view_.StatusLine->clearMessage();
        statusFaultShown_.clear();
        return;
    }
    statusFaultShown_ =
        QString::fromStdString(fillIn(windowText(shell_, statusFaultKey(fault->fault)), {fault->command}));
    view_.StatusLine->showMessage(statusFaultShown_);
}

namespace
{

// One lamp of a mode group lit, the other two unlit; a mode outside 0..2 changes nothing.
void showModeLamps(const std::array<StaticText *, 3> &lamps, std::optional<int> mode)
{
    // No mode: the lamps keep whatever they showed before.
    if (!mode)
        return;
    for (int i = 0; i < 3; ++i)
        lamps[static_cast<std::size_t>(i)]->setLit(i == *mode);
}

void showNumber(StaticText *field, int value)
{
    field->setText(QString::number(value));
}

void showChannelInfo(const WindowShell &shell, QLabel *label, ChannelInfoText info, bool red)
{
    // Keep leaves the label's text and colour alone; Empty clears the text but keeps the colour it
    // had.
    if (info == ChannelInfoText::Keep)
        return;
    if (info == ChannelInfoText::Empty) {
        label->setText(QString());
        return;
    }
    static constexpr const char *Keys[] = {
        "", "", "GCSChanelInfo1", "GCSChanelInfo2", "GCSChanelInfo3", "GCSChanelInfo4"};
    // The array is indexed by the enum's underlying value.
    setCaption(label, shell.text(QString::fromLatin1(Keys[static_cast<int>(info)]))); // wraps between phrases
    QPalette p = label->palette();
    // QLabel draws its text in the palette's WindowText colour, so setting that role recolours the
    // line.
    p.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QColor(Qt::black));
    label->setPalette(p);
}

} // namespace

// Not known: no number, no lit lamp, no channel text, all dimmed.
void LinkController::showUnknownStatus()
{
    // Every axis read-out is emptied and every lamp turned off, Kind1 and Kind2 alike, so nothing
    // from an earlier state or unit stays visible.
    for (const StatusAxisControls &c : view_.statusAxes) {
        for (StaticText *lamp : c.modeLamps)
            lamp->setLit(false);
        for (StaticText *field : {c.volume, c.tx, c.total})
            field->clear();
        for (const auto &column : {c.limitsLow, c.limitsHigh})
            for (StaticText *field : column)
                field->clear();
    }
    for (StaticText *lamp : view_.kind1GainLamps)
        lamp->setLit(false);
    for (StaticText *lamp : view_.kind2ChannelLamps)
        lamp->setLit(false);
    view_.StaticText37->setLit(false);
    view_.Label62->clear();
}

void LinkController::showLiveStatus(const StatusView &status)
{
    // Dimmed rather than disabled: enabling belongs to the axis mode (three-axis controls).
    for (StaticText *readOut : view_.statusReadOuts)
        readOut->setDimmed(!status.known);
    if (!status.known) {
        showUnknownStatus();
        return;
    }
    // Only the current kind's lamps are set; the other kind's lamps keep their state.
    if (unitKind == UnitKind::Kind1) {
        for (std::size_t i = 0; i < view_.kind1GainLamps.size(); ++i)
            view_.kind1GainLamps[i]->setLit(status.gainLamps[i]);
    } else {
        for (std::size_t i = 0; i < view_.kind2ChannelLamps.size(); ++i)
            view_.kind2ChannelLamps[i]->setLit(status.kind2Lamps[i]);
    }
    view_.StaticText37->setLit(status.nonLamp);
    showChannelInfo(shell_, view_.Label62, status.channelInfo, status.channelInfoRed);

    // What the last poll could not refresh stays, dimmed, until a poll refreshes it.
    for (StaticText *lamp : view_.kind1GainLamps)
        lamp->setDimmed(status.channelsStale);
    for (StaticText *lamp : view_.kind2ChannelLamps)
        lamp->setDimmed(status.channelsStale);
    view_.StaticText37->setDimmed(status.channelsStale);
    for (std::size_t axis = 0; axis < view_.statusAxes.size(); ++axis) {
        const StatusAxisControls &c = view_.statusAxes[axis];
        const AxisStatusView &a = status.axes[axis];
        for (StaticText *readOut : {c.volume, c.tx, c.total})
            readOut->setDimmed(a.stale);
        for (StaticText *lamp : c.modeLamps)
            lamp->setDimmed(a.stale);
        for (const auto &column : {c.limitsLow, c.limitsHigh})
            for (StaticText *field : column)
                field->setDimmed(a.limitsStale);
    }

    // The values are written in a second pass over the axes, after every dimming flag has been
    // applied.
    for (std::size_t axis = 0; axis < view_.statusAxes.size(); ++axis) {
        const StatusAxisControls &c = view_.statusAxes[axis];
        const AxisStatusView &a = status.axes[axis];
        showModeLamps(c.modeLamps, a.modeLamp);
        showNumber(c.volume, a.volumeGain);
        // An axis with no transmitter gain shows a dash instead of a number.
        c.tx->setText(a.txGain ? QString::number(*a.txGain) : QStringLiteral("-"));
        showNumber(c.total, a.totalGain);
        // Both limit columns receive the same low value, and likewise the same high value below.
        for (StaticText *low : c.limitsLow)
            showNumber(low, a.limitLow);
        for (StaticText *high : c.limitsHigh)
            showNumber(high, a.limitHigh);
    }
}

} // namespace vireo
