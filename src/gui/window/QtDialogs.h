#pragma once
// The Dialogs seam on QMessageBox and QFileDialog: message boxes titled with the main
// window's caption, with an icon of the message's kind and buttons captioned with the
// language texts DialogMessageOk/Yes/No/Cancel; file dialogs with the given filter, titled
// from the language file, starting in the folder where the same kind of dialog (open, save,
// firmware) was last accepted (remembered in the settings; the user's documents folder the
// first time). A cancelled dialog leaves the remembered folder as it was; so does a save that
// could not be written, and a file in a system folder (/proc, /sys, /dev), where no dialog
// ever starts.
#include "seams/Dialogs.h"

#include <QString>

namespace vireo
{

class TForm1;

class QtDialogs : public Dialogs
{
public:
    // The window whose caption titles the boxes and whose language texts caption the buttons;
    // set once it exists (before that, boxes have the application name as title).
    void setWindow(TForm1 *window) { window_ = window; }

    MsgButton message(const MessageRequest &request) override;
    std::optional<std::string> openFileName(const FileRequest &request) override;
    std::optional<std::string> saveFileName(const FileRequest &request) override;
    void fileNotWritten(const std::string &path) override;

private:
    std::optional<std::string> fileName(const FileRequest &request, bool save);
    // A box whose request has a list: the text, the list scrolling beyond its first lines, the
    // text after it, the buttons.
    MsgButton listMessage(const MessageRequest &request);
    QString title() const;
    QString buttonText(const char *key) const;

    TForm1 *window_ = nullptr;
    // The save folder remembered before the last accepted save dialog, and the one it set.
    QString saveFolderBefore_, saveFolderSet_;
};

// Where a file dialog starts: the remembered folder while it exists and is no system folder,
// else the user's documents folder (the home folder when there is none).
QString startFolder(const QString &remembered);

} // namespace vireo
