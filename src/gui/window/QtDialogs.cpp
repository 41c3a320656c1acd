/*
 * Implements the Dialogs seam with Qt: message boxes with localized buttons, and open and save
 * file dialogs that remember their folder. message passes requests that carry a list to
 * listMessage, which builds its own QDialog, and shows the rest in a QMessageBox. Both map the
 * clicked Qt button back to a MsgButton through the shared Buttons table. fileName stores the
 * accepted folder in the settings under one key per dialog kind, and for saves records the folder
 * before and after, so that fileNotWritten can put the old one back. Every dialog runs modally
 * inside the call, so state held on the stack outlives all clicks.
 */
#include "gui/window/QtDialogs.h"

#include "app/DialogFolders.h"
#include "app/FileFilter.h"
#include "gui/window/Captions.h"
#include "gui/window/Settings.h"
#include "gui/window/TForm1.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace vireo
{

namespace
{

// Ties a MsgButton flag to the language key of its caption and the Qt role that places it and
// decides how Escape treats it.
struct ButtonSpec {
    MsgButton button;
    const char *key;
    QMessageBox::ButtonRole role;
};

// The order sets the order in which buttons are added, and index 0 (Ok) doubles as the fallback
// button when a request asks for none and as the escape button next to a write offer.
constexpr std::array<ButtonSpec, 6> Buttons = {{{Ok, "DialogMessageOk", QMessageBox::AcceptRole},
                                                {Yes, "DialogMessageYes", QMessageBox::YesRole},
                                                {No, "DialogMessageNo", QMessageBox::NoRole},
                                                {Cancel, "DialogMessageCancel", QMessageBox::RejectRole},
                                                {Retry, "WriteFinishButton", QMessageBox::ActionRole},
                                                {Restore, "WritePutBackButton", QMessageBox::ActionRole}}};

QMessageBox::Icon icon(MsgIcon kind)
{
    switch (kind) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enumerators; without it the function would end without
    // a return value.
    return QMessageBox::NoIcon;
}

QStyle::StandardPixmap standardIcon(MsgIcon kind)
{
    switch (kind) {
    case MsgIcon::Information:
        return QStyle::SP_MessageBoxInformation;
    case MsgIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MsgIcon::Error:
        return QStyle::SP_MessageBoxCritical;
    case MsgIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The answer of a box closed without a button (Esc, close box), as QMessageBox gives it: the
// button that rejects, else No, else the only button.
MsgButton escapeAnswer(unsigned buttons)
{
    for (MsgButton b : {Cancel, No})
        if (buttons & b)
            return b;
    // x & -x keeps only the lowest set bit, so the lowest-valued button requested is the answer;
    // for example 0b0110 gives 0b0010, and no buttons at all gives 0.
    return static_cast<MsgButton>(buttons & -buttons);
}

// A wrapping label of a box.
QLabel *boxLabel(const QString &text, const char *name)
{
    auto *label = new QLabel(phrased(text));
    label->setObjectName(QString::fromLatin1(name));
    // Plain text format, so angle brackets or ampersands in a message are shown as typed and not
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Most lines the list shows before it scrolls.
constexpr int ListLinesShown = 14;

// The file dialog's icons and types by the file's name alone. Qt's own provider reads the
// first bytes of every regular file listed to tell its type, and a read of some files of /proc
// (kmsg) waits for the kernel: the window would hang until then.
class NameOnlyIconProvider : public QFileIconProvider
{
public:
    // Declaring an override of one icon overload hides the others; restating this one keeps
    // icon(File) below callable.
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QFileIconProvider::icon(Folder);
        const QMimeType mime = mimeOf(info);
        // Falls back from the type's own theme icon to its generic theme icon, then to the plain
        // file icon.
        return QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), icon(File)));
    }
    QString type(const QFileInfo &info) const override
    {
        return info.isDir() ? QFileIconProvider::type(info) : mimeOf(info).comment();
    }

private:
    static QMimeType mimeOf(const QFileInfo &info)
    {
        // MatchExtension decides by the name alone, so no file content is opened.
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
};

// The folder as the file system resolves it (links followed) is a system folder.
bool inSystemFolder(const QString &folder)
{
    // canonicalFilePath is empty when the path does not exist, so the cleaned path as given is
    // checked instead.
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return isSystemFolder((resolved.isEmpty() ? QDir::cleanPath(folder) : resolved).toStdString());
}

std::optional<std::string> chosen(const QString &path)
{
    // An empty path from the dialog stands for no choice.
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

} // namespace

QString QtDialogs::title() const
{
    // Before setWindow is called, boxes fall back to the application name.
    return window_ ? window_->boxTitle() : QApplication::applicationName();
}

QString QtDialogs::buttonText(const char *key) const
{
    // Without a window there is no language table, so the caption is empty.
    return window_ ? window_->text(QLatin1String(key)) : QString();
}

MsgButton QtDialogs::listMessage(const MessageRequest &request)
{
    // A stack dialog run with exec; the widgets made with new below are parented to it through the
    // layout and die with it.
    QDialog box(window_);
    box.setObjectName(QStringLiteral("ListMessageBox"));
    box.setWindowTitle(title());
    auto *icon = new QLabel;
    // The icon is drawn at the style's message-box icon size, so it matches what QMessageBox
    // shows.
    const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    icon->setPixmap(box.style()->standardIcon(standardIcon(request.icon), nullptr, &box).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->addWidget(boxLabel(QString::fromStdString(request.text), "MessageText"));
    auto *list = new QPlainTextEdit;
    list->setObjectName(QStringLiteral("MessageList"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList lines;
    for (const std::string &line : request.list)
        lines << QString::fromStdString(line);
    list->setPlainText(lines.join(QLatin1Char('\n')));
    // Caps the visible lines at ListLinesShown: 20 entries show 14 lines and scroll, 3 entries
    // show 3. message calls this only for a non-empty list, so at least one line shows.
    const int shown = std::min<int>(static_cast<int>(request.list.size()), ListLinesShown);
    const QMargins m = list->contentsMargins();
    // The height is the lines plus the frame on both sides, the document margin on both sides and
    // the widget's content margins, so exactly shown lines fit without a vertical scroll bar.
    list->setFixedHeight(list->fontMetrics().lineSpacing() * shown + 2 * list->frameWidth() +
                         static_cast<int>(2 * list->document()->documentMargin()) + m.top() + m.bottom());
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(line));
    // The widest line sets the minimum width, plus 40 pixels, capped at 640 so a very long line
    // scrolls sideways instead of widening the box.
    list->setMinimumWidth(std::min(widest + 40, 640));
    column->addWidget(list);
    if (!request.after.empty())
        column->addWidget(boxLabel(QString::fromStdString(request.after), "MessageQuestion"));

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(column, 1);
    auto *buttons = new QDialogButtonBox;
    // Preset to the escape answer so that a box closed by Esc or the close box returns it; a
    // button click overwrites it.
    MsgButton answer = escapeAnswer(request.buttons);
    QPushButton *focused = nullptr;
    for (const ButtonSpec &spec : Buttons) {
        if (!(request.buttons & spec.button))
            continue;
        QPushButton *b =
            buttons->addButton(buttonText(spec.key), static_cast<QDialogButtonBox::ButtonRole>(spec.role));
        b->setAutoDefault(false); // the focused button alone answers Enter
        // answer and box are captured by reference; exec below keeps this function on the stack
        // until the box closes, so they outlive every click.
        QObject::connect(b, &QPushButton::clicked, &box, [&box, &answer, button = spec.button] {
            answer = button;
            box.done(QDialog::Accepted);
        });
        // Ends with the requested focused button when it was added, else with the first button
        // added.
        if (spec.button == request.focused || !focused)
            focused = b;
    }
    if (!focused) // a request without buttons still needs a way out
        focused = buttons->addButton(buttonText(Buttons[0].key), QDialogButtonBox::AcceptRole);
    focused->setAutoDefault(true);
    focused->setDefault(true);
    // Deferred to the event loop that exec starts, so the focus is set after the box is shown and
    // not taken away by the showing.
    QTimer::singleShot(0, focused, [focused] { focused->setFocus(); });
    auto *layout = new QVBoxLayout(&box);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The result of exec is unused; the answer comes from the click handlers or the escape preset.
    box.exec();
    return answer;
}

MsgButton QtDialogs::message(const MessageRequest &request)
{
    // Boxes with a list need a scrolling area QMessageBox does not offer.
    if (!request.list.empty())
        return listMessage(request);
    QMessageBox box(icon(request.icon), title(), phrased(QString::fromStdString(request.fullText())),
                    QMessageBox::NoButton, window_);
    box.setTextFormat(Qt::PlainText);
    // Kept when neither a click nor the escape button gives an answer.
    MsgButton answer = Ok;
    QAbstractButton *focused = nullptr;
    // made[i] holds the Qt button for Buttons[i], or null, so the clicked button can be mapped
    // back by index.
    std::array<QAbstractButton *, Buttons.size()> made{};
    for (size_t i = 0; i < Buttons.size(); ++i) {
        if (!(request.buttons & Buttons[i].button))
            continue;
        made[i] = box.addButton(buttonText(Buttons[i].key), Buttons[i].role);
        if (Buttons[i].button == request.focused || !focused)
            focused = made[i];
    }
    if (!focused) // a request without buttons still needs a way out
        made[0] = focused = box.addButton(buttonText(Buttons[0].key), Buttons[0].role);
    // The Qt button from addButton with a text is a QPushButton, which setDefaultButton needs.
    box.setDefaultButton(qobject_cast<QPushButton *>(focused));
    // Escape never takes an offer to write again: it is OK.
    if (made[0] && (request.buttons & (Retry | Restore)))
        box.setEscapeButton(made[0]);
    box.exec();
    for (size_t i = 0; i < Buttons.size(); ++i)
        if (made[i] && box.clickedButton() == made[i])
            answer = Buttons[i].button;
    // Closed without a button (Esc, close box): the escape button's answer, else the first.
    if (!box.clickedButton())
        for (size_t i = 0; i < Buttons.size(); ++i)
            if (made[i] && box.escapeButton() == made[i])
                answer = Buttons[i].button;
    return answer;
}

std::optional<std::string> QtDialogs::openFileName(const FileRequest &request)
{
    return fileName(request, false);
}

std::optional<std::string> QtDialogs::saveFileName(const FileRequest &request)
{
    return fileName(request, true);
}

std::optional<std::string> QtDialogs::fileName(const FileRequest &request, bool save)
{
    // Saves share one remembered folder; opening firmware keeps its own, apart from ordinary
    // files.
    const char *folderKey = save                                 ? setting::SaveFolder
                            : request.kind == FileKind::Firmware ? setting::FirmwareFolder
                                                                 : setting::OpenFolder;
    // A report save is told apart from other saves only by its title.
    const char *titleKey = save && request.kind == FileKind::Report ? "ReportDialogTitle"
                           : save                                   ? "FileSaveDialogTitle"
                           : request.kind == FileKind::Firmware     ? "FirmwareDialogTitle"
                                                                    : "FileOpenDialogTitle";
    const auto settings = openSettings();
    QFileDialog dialog(window_, window_ ? window_->text(QLatin1String(titleKey)) : QString(),
                       startFolder(settings->value(QLatin1String(folderKey)).toString()),
                       QString::fromStdString(toQtFilter(request.filter)));
    dialog.setObjectName(QStringLiteral("FileDialog"));
    // Set before exec so the first listing already uses name-only types and never reads file
    // contents.
    NameOnlyIconProvider icons;
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // ExistingFile lets the open dialog accept only a file that is there; a save may name a new
    // one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save)
        dialog.selectFile(QString::fromStdString(request.proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt; // the remembered folder stays as it was
    const QString path = dialog.selectedFiles().constFirst();
    // The folder of the chosen file, which the next dialog of the same kind starts in.
    const QString folder = QFileInfo(path).absolutePath();
    // A file picked in a system folder is returned but its folder is never remembered, matching
    // startFolder, which never starts there.
    if (!inSystemFolder(folder)) {
        if (save) {
            // Kept so fileNotWritten can undo this change when the save then fails.
            saveFolderBefore_ = settings->value(QLatin1String(folderKey)).toString();
            saveFolderSet_ = folder;
        }
        settings->setValue(QLatin1String(folderKey), folder);
    }
    return chosen(path);
}

// Puts the save folder back only when the failed file's folder is the one the last save dialog set
// and the settings still hold it, so a change made since is left alone.
void QtDialogs::fileNotWritten(const std::string &path)
{
    const QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
    const auto settings = openSettings();
    const QLatin1String key(setting::SaveFolder);
    if (folder != saveFolderSet_ || settings->value(key).toString() != folder)
        return;
    // No earlier value means the key did not exist, so it is removed and the next dialog starts in
    // the documents folder again.
    if (saveFolderBefore_.isEmpty())
        settings->remove(key);
    else
        settings->setValue(key, saveFolderBefore_);
    // Cleared so a second report for the same save does nothing.
    saveFolderSet_.clear();
}

QString startFolder(const QString &remembered)
{
    // The remembered folder must still exist as a folder and not be a system folder.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir() && !inSystemFolder(remembered))
        return remembered;
    // writableLocation may name a folder that does not exist, hence the isDir check before using
    // it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace vireo
