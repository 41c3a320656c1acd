// Building the main window from the layout tables and its menus, and wiring every
// control of the layout to its handler.
#include "gui/window/BusyFlow.h"
#include "gui/window/LanguageTable.h"
#include "gui/window/TForm1.h"
#include "gui/window/layout/Layout.h"
#include "widgets/PageControl.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vireo
{

namespace
{

QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

void TForm1::buildLayout()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("VIREO"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font(uiFontFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    font.setPixelSize(12);
    font.setBold(true);
    setFont(font);

    // The header with CONNECT and the lamps on top, the pages below. When the screen cannot hold
    // the window, the header stays in view and the pages scroll (see fitToScreen).
    auto *areas = new QWidget;
    areas->setObjectName(QStringLiteral("WindowAreas"));
    auto *column = new QVBoxLayout(areas);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("HeaderArea"));
    header->setFixedHeight(layout::HeaderSize.height());
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(layout::PageAreaSize);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ClientScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(client);
    column->addWidget(header);
    column->addWidget(scroll, 1);
    setCentralWidget(areas);

    layout::build(*header, layout::headerControls(), {});
    std::vector<layout::Control> rows = layout::pageAreaControls();
    for (auto part :
         {layout::parameterPageControls(), layout::statusPageControls(), layout::optionPageControls(),
          layout::updateAndResetPageControls(), layout::overlayControls()})
        rows.insert(rows.end(), part.begin(), part.end());
    layout::build(*client, rows, layout::comboBoxItems());
    PageControl1 = control<PageControl>(QStringLiteral("PageControl1"));
    PageControl2 = control<PageControl>(QStringLiteral("PageControl2"));

    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *file = bar->addMenu(QStringLiteral("File(&F)"));
    file->setObjectName(QStringLiteral("MenuFile"));
    menuItem(file, "MenuFileOpen", QStringLiteral("Open(&O)"))->setShortcut(QKeySequence::Open);
    menuItem(file, "MenuFileSave", QStringLiteral("Save(&S)"))->setShortcut(QKeySequence::Save);
    menuItem(file, "MenuFileBackups", QStringLiteral("Backups(&B)..."));
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    menuItem(file, "MenuFileEnd", QStringLiteral("End(&X)"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Steps through the working values, never through the unit.
    QMenu *edit = bar->addMenu(QStringLiteral("Edit(&E)"));
    edit->setObjectName(QStringLiteral("MenuEdit"));
    menuItem(edit, "MenuEditUndo", QStringLiteral("Undo(&U)"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    menuItem(edit, "MenuEditRedo", QStringLiteral("Redo(&R)"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Its items, one per language file, come once the program directory is known.
    bar->addMenu(QStringLiteral("Language(&L)"))->setObjectName(QStringLiteral("MenuLanguage"));
    QMenu *help = bar->addMenu(QStringLiteral("Help(&H)"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    menuItem(help, "MenuHelpGuide", QStringLiteral("User guide(&G)"))->setShortcut(QKeySequence(Qt::Key_F1));
    menuItem(help, "MenuHelpReport", QStringLiteral("Save a report for support(&R)..."));
    help->addSeparator();
    menuItem(help, "MenuHelpVersion", QStringLiteral("Version(&V)"));

    // What happened last ("Saved to ...", "Written and verified").
    statusBar()->setObjectName(QStringLiteral("StatusLine"));
    statusBar()->setSizeGripEnabled(false);
    // At its right end, while an exchange waits on the unit for more than a second.
    auto *waiting = new QLabel(statusBar());
    waiting->setObjectName(QStringLiteral("WaitingNote"));
    waiting->hide();
    statusBar()->addPermanentWidget(waiting);
}

void TForm1::connectControls()
{
    auto button = [this](const char *name) { return control<QAbstractButton>(name); };
    auto action = [this](const char *name) { return control<QAction>(name); };

    // A button that starts a flow does nothing while another flow runs (a click dispatched
    // between two firmware blocks, a queued one); its own flow holds the flow-starting controls
    // disabled until it ends.
    struct FlowButton {
        const char *name;
        Flow flow;
        void (TForm1::*handler)();
    };
    for (const FlowButton &b :
         {FlowButton{"ConnectSpeedButton", Flow::Connect, &TForm1::ConnectSpeedButtonClick},
          FlowButton{"ReadButton", Flow::Read, &TForm1::ReadButtonClick},
          FlowButton{"WriteButton", Flow::Write, &TForm1::WriteButtonClick},
          FlowButton{"ResetButton", Flow::Reset, &TForm1::ResetButtonClick},
          FlowButton{"FileFirmUpdateButton", Flow::FirmwareUpdate, &TForm1::FileFirmUpdateButtonClick},
          FlowButton{"PirouCheckButton", Flow::CheckPirouette, &TForm1::PirouCheckButtonClick},
          FlowButton{"PirouGainSetButton", Flow::SetCommon, &TForm1::PirouGainSetButtonClick}})
        connect(button(b.name), &QAbstractButton::clicked, this, [this, b] {
            if (BusyFlow flow(*this, b.flow); flow)
                (this->*b.handler)();
        });

    // Menu items whose dialogs would interfere with a running flow do nothing while one runs.
    // (READ's own offer to save calls MenuFileSaveClick directly.)
    const auto unlessBusy = [this](void (TForm1::*handler)()) {
        return [this, handler] {
            if (!flows.busy())
                (this->*handler)();
        };
    };
    connect(action("MenuFileOpen"), &QAction::triggered, this, unlessBusy(&TForm1::MenuFileOpenClick));
    connect(action("MenuFileSave"), &QAction::triggered, this, unlessBusy(&TForm1::MenuFileSaveClick));
    connect(action("MenuFileBackups"), &QAction::triggered, this, unlessBusy(&TForm1::MenuFileBackupsClick));
    connect(action("MenuFileEnd"), &QAction::triggered, this, &TForm1::MenuFileEndClick);
    connect(action("MenuHelpVersion"), &QAction::triggered, this, unlessBusy(&TForm1::MenuHelpVersionClick));
    connect(action("MenuHelpReport"), &QAction::triggered, this, unlessBusy(&TForm1::MenuHelpReportClick));
    // The guide is a window of its own, not a dialog: it may open while a flow runs.
    connect(action("MenuHelpGuide"), &QAction::triggered, this, &TForm1::MenuHelpGuideClick);
    connect(action("MenuEditUndo"), &QAction::triggered, this, unlessBusy(&TForm1::MenuEditUndoClick));
    connect(action("MenuEditRedo"), &QAction::triggered, this, unlessBusy(&TForm1::MenuEditRedoClick));

    connect(PageControl1, &PageControl::pageChangedByUser, this, &TForm1::PageControl1Change);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
}

} // namespace vireo
