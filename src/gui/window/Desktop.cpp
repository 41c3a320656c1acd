// The window as a desktop program: the language menu and switching languages while running,
// the remembered language, and the window's size on the screen it is on.
#include "gui/window/KeyboardAndHints.h"
#include "gui/window/Languages.h"
#include "gui/window/Settings.h"
#include "gui/window/TForm1.h"
#include "gui/window/layout/Layout.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vireo
{

void TForm1::loadStartLanguage()
{
    applyLanguage(startLanguageId(ProgramDir));
    fillLanguageMenu();
    connect(view_.MenuLanguage, &QMenu::aboutToShow, this, &TForm1::fillLanguageMenu);
    HelpMouseLeave(nullptr);
}

bool TForm1::applyLanguage(const QString &id)
{
    LanguageTable table;
    table.load(ProgramDir + QStringLiteral("language.dat"), *this); // a failure here ends start-up
    bool applied = true;
    LanguageId.clear();
    if (!id.isEmpty()) {
        const LanguageFile file = findLanguageFile(ProgramDir, id);
        try {
            if (file.path.isEmpty())
                throw std::runtime_error("no such language file");
            table.load(file.path, *this);
            LanguageId = id;
        } catch (const std::exception &) {
            // Unreadable or damaged: the default's texts, which the table has in full.
            table = LanguageTable();
            table.load(ProgramDir + QStringLiteral("language.dat"), *this);
            applied = false;
        }
    }
    language = std::move(table);
    keyboard_->applyTexts();
    return applied;
}

void TForm1::MenuLanguageClick(const QString &id)
{
    // What the program put into captions since start-up, to be put back in the new language.
    auto *kind = view_.Label83;
    auto *axisMode = view_.Label107;
    const bool kindShown = !kind->text().isEmpty();
    const bool axisModeShown = !axisMode->text().isEmpty();

    applyLanguage(id);
    openSettings()->setValue(QLatin1String(setting::Language), LanguageId);

    view_.ConnectSpeedButton->setText(
        text(connected() ? QStringLiteral("DisconnectButton") : QStringLiteral("ConnectButton")));
    if (kindShown)
        kind->setText(
            text(unitKind == UnitKind::Kind1 ? QStringLiteral("KALMKind1") : QStringLiteral("KALMKind2")));
    if (axisModeShown)
        axisMode->setText(text(AppliedAxisMode == 0 ? QStringLiteral("AxisMode3Message")
                                                    : QStringLiteral("AxisMode1Message")));
    showStatusPage();
    linkController_.showPirouetteHint();
    HelpMouseLeave(nullptr);
    view_.PirouCheckResultLabel->clear();
    fitToScreen();
}

void TForm1::fillLanguageMenu()
{
    // Filled afresh each time it opens, so a language file the user just added is there.
    auto *menu = view_.MenuLanguage;
    qDeleteAll(menu->findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly));
    menu->clear();
    auto *group = new QActionGroup(menu);
    for (const LanguageFile &file : languageFiles(ProgramDir)) {
        // Each language by its own name, whatever the window's language.
        QAction *item = menu->addAction(file.name);
        item->setObjectName(QStringLiteral("MenuLanguage_") +
                            (file.id.isEmpty() ? QStringLiteral("default") : file.id));
        item->setCheckable(true);
        item->setChecked(file.id == LanguageId);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, id = file.id] {
            if (!flows.busy()) // a flow's captions are the flow's until it ends
                MenuLanguageClick(id);
        });
    }
}

void TForm1::fitToScreen()
{
    const QScreen *screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame the window manager adds is known once the window is on screen.
    const QSize frame = frameGeometry().size() - geometry().size();
    fitInto(screen->availableGeometry().size() - frame);
}

void TForm1::fitInto(const QSize &room)
{
    const QWidget *client = view_.ClientArea;
    const QSize full(std::max(client->width(), menuBar()->sizeHint().width()),
                     view_.HeaderArea->height() + client->height() +
                         menuBar()->heightForWidth(client->width()) + statusBar()->sizeHint().height());
    const QSize size = full.boundedTo(room);
    setFixedSize(size);
    arrangeHeader(size.width());
}

void TForm1::arrangeHeader(int width)
{
    const std::vector<layout::Control> rows = layout::headerControls();
    auto control = [&](std::string_view name) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (name == rows[i].name)
                return view_.headerControls[i];
        throw std::logic_error("no header control " + std::string(name));
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        view_.headerControls[i]->setGeometry(rows[i].geometry);
    if (width >= layout::HeaderSize.width())
        return;
    // Narrower than the layout: the version, the kind, the lamps and CONNECT against the right
    // edge, closer together, CONNECT as wide as DISCONNECT needs and the captions as wide as the
    // longest text they can show, so that
    // CONNECT and the lamps stay in view and the logo on the left stays whole.
    constexpr int Margin = 6, Gap = 8, ConnectWidth = 120; // CONNECT: 140 as laid out
    QWidget *connectButton = control("ConnectSpeedButton");
    connectButton->setGeometry(width - Margin - ConnectWidth, connectButton->y(), ConnectWidth,
                               connectButton->height());
    const int lampX = connectButton->x() - Gap - control("LEDOffImage")->width();
    for (const char *lamp : {"LEDOffImage", "LEDRedImage", "LEDGreenImage"})
        control(lamp)->move(lampX, control(lamp)->y());
    const QStringList longest = {text(QStringLiteral("FirmwareVer")), text(QStringLiteral("KALMKind1")),
                                 text(QStringLiteral("KALMKind2")), QStringLiteral(" 0.0.0")};
    for (const char *name : {"Label34", "Label35", "Label83"}) {
        QWidget *caption = control(name);
        int textWidth = 0;
        for (const QString &t : longest)
            textWidth = std::max(textWidth, caption->fontMetrics().horizontalAdvance(t) + 4);
        caption->setGeometry(lampX - Gap - std::min(textWidth, caption->width()), caption->y(),
                             std::min(textWidth, caption->width()), caption->height());
    }
}

} // namespace vireo
