#include "gui/window/TForm1.h"

#include "app/EnableRule.h"
#include "app/WindowPlace.h"
#include "gui/window/BusyFlow.h"
#include "gui/window/KeyboardAndHints.h"
#include "gui/window/PngImage.h"
#include "gui/window/ProgramData.h"
#include "gui/window/QtTexts.h"
#include "gui/window/Settings.h"
#include "gui/window/TAboutBox.h"
#include "gui/window/TForm4.h"
#include "gui/window/WindowDialogs.h"
#include "link/Version.h"
#include "params/GainGrid.h"
#include "widgets/PageControl.h"
#include "widgets/TProgressForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace vireo
{

TForm1::TForm1(Services services, QWidget *parent)
    : QMainWindow(parent), linkController_(*this, *this, services.port), services_(services)
{
    buildLayout();
    view_ = ShellView::find(*this);
    contextHelp_.attachView();
    linkController_.attachView();
    parameterController_.attachView();
    editingController_.attachView();
    filesController_.attachView();
    firmwareController_.attachView();
    connectControls();
    keyboard_ = new KeyboardAndHints(*this);

    // 1. Every stored message text starts empty: the language table holds none yet.
    // 2. The progress windows, hidden. Their names let the language table address them.
    WriteProgressForm = new TProgressForm(this);
    WriteProgressForm->setObjectName(QStringLiteral("WriteProgressForm"));
    ResetProgressForm = new TProgressForm(this);
    ResetProgressForm->setObjectName(QStringLiteral("ResetProgressForm"));
    windowDialogs_ = std::make_unique<WindowDialogs>(
        services_.dialogs, QList<TProgressForm *>{WriteProgressForm, ResetProgressForm});
    recordedDialogs_ = std::make_unique<RecordedDialogs>(*windowDialogs_, messageHistory);

    // 3.
    ProgramDir = services_.programDir.isEmpty() ? programDataFolder() : services_.programDir;
    // 4. The language the user chose last (the default file beside the program the first time).
    loadStartLanguage();
    qtTexts_ = new QtTextTranslator(language, this);
    QCoreApplication::installTranslator(qtTexts_);
    // 5.
    loadImages();
    // 6.
    for (QComboBox *combo : view_.optionComboBoxes)
        combo->setCurrentIndex(0);
    // 7. Qt paints every widget double-buffered already.
    // 8.
    SoftwareVersion = QStringLiteral("1.6.5");
    setConnected(false);
    setUpdating(false);
    setResetting(false);
    setWindowTitle(windowTitle() + QStringLiteral(" Ver.") + SoftwareVersion);
    baseTitle_ = windowTitle();
    WriteProgressForm->setWindowTitle(windowTitle());
    ResetProgressForm->setWindowTitle(windowTitle());
    // 9. SerialLink was built with no port open and with its exchange lock.
    // 10.
    PageControl1->setCurrentWidget(view_.tabSheets[1]);
    PageControl2->setCurrentWidget(view_.tabSheets[6]);
    // 11. READ, WRITE, RESET, UPDATE and the pirouette buttons by the enable rule: nothing is
    // connected and the pirouette use box is off.
    for (QWidget *w : view_.disabledAtStart)
        w->setEnabled(false);
    setPirouetteButtonsOn(false);
    // 12.
    for (QWidget *w : view_.hiddenForGood)
        w->hide();
    // 13. Again, so that each shows the first text the language file put there.
    for (QComboBox *combo : view_.optionComboBoxes)
        combo->setCurrentIndex(0);
    for (QComboBox *combo : view_.otherComboBoxes)
        combo->setCurrentIndex(0);
    // 14.
    view_.ReadButton2->hide();
    view_.WriteButton2->hide();
    // 15.
    setParamsLoaded(false);
    // 16.
    fillMaxTable();
    connectEditingHandlers();
    // Nothing is known of any unit yet: every value shows as unknown until read or opened.
    showParameters();
    showDefaults();
    linkController_.showStatusChart(); // empty and dimmed, its texts in the window's language
    // 17.
    setSerialDefaults();
    // 18.
    runSplash();

    fitToScreen(); // with the menu as the language file left it
    Timer2->start();
}

TForm1::~TForm1()
{
    QCoreApplication::removeTranslator(qtTexts_);
}

void TForm1::loadImages()
{
    for (const ShellView::Image &image : view_.images)
        image.label->setPixmap(loadPngForRatio(ProgramDir + QLatin1String(image.file), screenPixelRatio()));
}

// Fades the splash in (0 to 254), holds it for two seconds, fades it out (255 to 1), closes
// it and pauses once more; window events are dispatched after every step.
void TForm1::runSplash()
{
    Clock &clock = services_.clock;
    auto splash = std::make_unique<TForm4>(ProgramDir, SoftwareVersion);
    splash->setAlphaBlendValue(0);
    splash->show();
    for (int value = 0; value <= 254; value += 2) {
        splash->setAlphaBlendValue(value);
        clock.processEvents();
        clock.sleepMs(1);
    }
    clock.processEvents();
    clock.sleepMs(2000);
    for (int value = 255; value >= 1; value -= 2) {
        splash->setAlphaBlendValue(value);
        clock.processEvents();
        clock.sleepMs(1);
    }
    splash->close();
    clock.sleepMs(200);
}

void TForm1::showEvent(QShowEvent *event)
{
    // The first time it appears: where the user left it, when its title bar can still be taken
    // hold of there (app/WindowPlace.h); else centred on the primary screen.
    if (!centred_) {
        centred_ = true;
        fitToScreen();
        // Again once the window manager has framed it, and on every move to another screen.
        QTimer::singleShot(0, this, &TForm1::fitToScreen);
        if (QWindow *window = windowHandle())
            connect(window, &QWindow::screenChanged, this, &TForm1::fitToScreen);
        const QVariant saved = openSettings()->value(QLatin1String(setting::WindowPosition));
        std::optional<ScreenPoint> remembered;
        if (saved.isValid())
            remembered = ScreenPoint{saved.toPoint().x(), saved.toPoint().y()};
        std::vector<ScreenRect> screens;
        const QScreen *primary = QGuiApplication::primaryScreen();
        for (const QScreen *screen : QGuiApplication::screens()) {
            const QRect r = screen->availableGeometry();
            screens.insert(screen == primary ? screens.begin() : screens.end(),
                           ScreenRect{r.x(), r.y(), r.width(), r.height()});
        }
        // Until the window manager has framed the window, a title bar of a usual height.
        constexpr int UsualTitleBar = 30;
        const int titleBar = geometry().top() - frameGeometry().top();
        const QSize frame = frameGeometry().size();
        const ScreenPoint place = windowPlace(remembered, frame.width(), frame.height(),
                                              titleBar > 0 ? titleBar : UsualTitleBar, screens);
        move(place.x, place.y);
    }
    QMainWindow::showEvent(event);
}

QString TForm1::text(const QString &key) const
{
    return language.text(key);
}

bool TForm1::askYesNo(const char *key)
{
    return dialogs().message(
               {MsgIcon::Warning, key, text(QString::fromLatin1(key)).toStdString(), Yes | No, No}) == Yes;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    closeAsked(event);
    if (event->isAccepted() && isVisible())
        openSettings()->setValue(QLatin1String(setting::WindowPosition), pos());
}

void TForm1::closeAsked(QCloseEvent *event)
{
    event->ignore();
    if (flows.closePending())
        return; // asked already; the running flow closes the window when it ends
    switch (closeStep(flows.running(), hasUnwrittenEdits(WorkValues.origins))) {
    case CloseStep::Close:
        event->accept();
        break;
    case CloseStep::AskUnwritten:
        if (askYesNo("UnwrittenCloseMessage"))
            event->accept();
        break;
    case CloseStep::AskToFinish:
        if (askYesNo("UPDCloseMessage"))
            flows.closeWhenDone();
        break;
    case CloseStep::CloseWhenDone:
        flows.closeWhenDone();
        break;
    }
}

void TForm1::PageControl1Change()
{
    view_.ProgressBar1->setValue(0);
    applyEnableRule();
}

void TForm1::applyEnableRule()
{
    if (view_.ruleButtons.empty())
        return; // the layout is not built yet
    WindowSituation s;
    s.connected = connected();
    // A unit that runs only its loader has no parameters to read or write (its one page,
    // UPDATE, is then the first visible tab).
    s.applicationFirmware = hasApplicationFirmware(FirmwareVersion);
    s.pagePosition = PageControl1->visibleIndexOfCurrent();
    s.flow = flows.running();
    s.updating = updating();
    s.resetting = resetting();
    s.pirouetteOn = pirouetteButtonsOn();
    const EnabledControls enabled = enabledControls(s);
    for (std::size_t i = 0; i < view_.ruleButtons.size(); ++i)
        view_.ruleButtons[i]->setEnabled(enabled.buttons[i]);
    for (std::size_t i = 0; i < view_.ruleMenuItems.size(); ++i)
        view_.ruleMenuItems[i]->setEnabled(enabled.menuItems[i]);
}

void TForm1::setPageVisible(const QString &tabSheet, bool visible)
{
    QWidget *page = view_.tabSheet(tabSheet);
    for (PageControl *pages : {PageControl1, PageControl2})
        if (pages->indexOf(page) >= 0)
            pages->setPageVisible(page, visible);
}

bool TForm1::isPageVisible(const QString &tabSheet) const
{
    QWidget *page = view_.tabSheet(tabSheet);
    return PageControl1->isPageVisible(page) || PageControl2->isPageVisible(page);
}

void TForm1::MenuEditUndoClick()
{
    if (parameterController_.undo())
        showStatus(text(QStringLiteral("StatusUndone")).toStdString());
}

void TForm1::MenuEditRedoClick()
{
    if (parameterController_.redo())
        showStatus(text(QStringLiteral("StatusRedone")).toStdString());
}

void TForm1::editStateChanged()
{
    if (baseTitle_.isEmpty())
        return; // still starting up
    QString title = baseTitle_;
    if (!currentFile_.isEmpty())
        title += QStringLiteral(" - ") + QFileInfo(currentFile_).fileName();
    if (parameterController_.hasUnwrittenChanges())
        title += QStringLiteral(" *");
    if (title != windowTitle())
        setWindowTitle(title);
    view_.MenuEditUndo->setEnabled(parameterController_.history.canUndo());
    view_.MenuEditRedo->setEnabled(parameterController_.history.canRedo());
}

void TForm1::showStatus(const std::string &text)
{
    statusBar()->showMessage(QString::fromStdString(text));
}

void TForm1::fileChanged(const std::string &path)
{
    currentFile_ = QString::fromStdString(path);
    editStateChanged();
}

void TForm1::MenuFileEndClick()
{
    close();
}

void TForm1::MenuHelpVersionClick()
{
    if (AboutBox)
        AboutBox->showModalOver(this);
}

} // namespace vireo
