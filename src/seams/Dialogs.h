#pragma once
// Modal dialogs as the program's flows use them. Production: QMessageBox titled with the
// window caption, buttons captioned from the language texts, and QFileDialog; tests: a
// scripted queue that fails the test on an unexpected or a missing dialog.
#include <optional>
#include <string>
#include <vector>

namespace vireo
{

enum class MsgIcon { Information, Warning, Error, Question };

// Buttons as bit flags; the answer is exactly one of them. Retry and Restore are offered after
// a write that did not go through whole: send again what the unit did not confirm, and put
// back what the unit held before.
enum MsgButton : unsigned { Ok = 1, Yes = 2, No = 4, Cancel = 8, Retry = 16, Restore = 32 };

struct MessageRequest {
    MsgIcon icon = MsgIcon::Information;
    std::string key;  // language key of the text ("ConnectErrorMessage"), or empty for built-in texts
    std::string text; // UTF-8 text shown
    unsigned buttons = Ok;
    MsgButton focused = Ok;
    // Lines shown after the text in a list that scrolls when it is long (what a write will
    // change), and the text after the list (the question). Both empty for a plain box.
    std::vector<std::string> list = {};
    std::string after = {};
    // The whole text as one: the text, the list's lines and the text after it.
    std::string fullText() const
    {
        std::string all = text;
        for (const std::string &line : list)
            all += (all.empty() ? "" : "\n") + line;
        if (!after.empty()) // the question stands apart from what it asks about
            all += (all.empty() ? "" : list.empty() ? "\n\n" : "\n") + after;
        return all;
    }
};

// What a file dialog is for: each kind starts in the folder its last use ended in (a report
// where parameter files are saved).
enum class FileKind { Parameters, Firmware, Report };

struct FileRequest {
    std::string filter;       // "VIREO File|*.gdt|All File|*.*"
    std::string proposedName; // save only
    FileKind kind = FileKind::Parameters;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual MsgButton message(const MessageRequest &request) = 0;
    // The chosen path (UTF-8), or nothing when the user cancelled.
    virtual std::optional<std::string> openFileName(const FileRequest &request) = 0;
    virtual std::optional<std::string> saveFileName(const FileRequest &request) = 0;
    // The file chosen in the save dialog could not be written: the next save dialog does not
    // start in its folder.
    virtual void fileNotWritten(const std::string &path) { (void)path; }
};

} // namespace vireo
