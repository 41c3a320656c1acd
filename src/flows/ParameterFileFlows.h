#pragma once
// Saving and opening parameter files as the user sees it: dialogs, the save question before
// the working values are replaced, and the error boxes. Qt-free; the window supplies the
// dialogs, the language texts and the display refresh.
#include "files/FileNames.h"
#include "flows/FlowHost.h"
#include "params/ParameterSet.h"
#include "params/SendCheck.h"
#include "params/UnitConversion.h"
#include "seams/Dialogs.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vireo
{

// What the save and open flows ask of their front end.
class FileFlowHost : public FlowHost
{
public:
    virtual ParameterSet &workValues() = 0;
    // The working values changed (a file was opened): show them.
    virtual void showParameters() = 0;
    // The proposed file name's date and time.
    virtual LocalDateTime now() { return localNow(); }
    // The unit the values are checked for after opening (the connected one; when none, one that
    // carries every field), and whether a file beyond its limits is said at once.
    virtual UnitProfile unitForLimits() { return {UnitKind::Kind2, " 0.5.0"}; }
    virtual bool saysOutOfLimits() { return true; }

    // The files the flows wrote or loaded (UTF-8), for the front end to show; empty otherwise.
    std::string saved = {};
    std::string opened = {};
};

// A file flow host made of its parts, for a front end without a host object of its own.
class FileFlowContext final : public FileFlowHost
{
public:
    FileFlowContext(Dialogs &dialogs, std::function<std::string(std::string_view key)> text,
                    ParameterSet &work, std::function<void()> showParameters,
                    std::function<LocalDateTime()> now = localNow)
        : dialogs_(dialogs), text_(std::move(text)), work_(work), showParameters_(std::move(showParameters)),
          now_(std::move(now))
    {
    }
    Dialogs &dialogs() override { return dialogs_; }
    std::string text(std::string_view key) override { return text_ ? text_(key) : std::string(); }
    ParameterSet &workValues() override { return work_; }
    void showParameters() override
    {
        if (showParameters_)
            showParameters_();
    }
    LocalDateTime now() override { return now_ ? now_() : localNow(); }
    UnitProfile unitForLimits() override { return unit; }
    bool saysOutOfLimits() override { return warnOutOfLimits; }

    UnitProfile unit = {UnitKind::Kind2, " 0.5.0"};
    bool warnOutOfLimits = true;

private:
    Dialogs &dialogs_;
    std::function<std::string(std::string_view key)> text_;
    ParameterSet &work_;
    std::function<void()> showParameters_;
    std::function<LocalDateTime()> now_;
};

// Saves the working values as taken before the dialog opens. Cancelling ends it silently.
// Before an existing file is replaced that the dialog did not ask about (".gdt" appended to
// the typed name) or that is read-only, the user is asked; No ends the flow with the file as
// it was. A file that cannot be written whole shows the save error and leaves any earlier
// file of that name as it was, and the next save dialog does not start in its folder
// (Dialogs::fileNotWritten). True when the file was written.
[[nodiscard]] bool saveParameterFile(FileFlowHost &host);

// Opens a parameter file into the working values. Cancelling ends it silently; a chosen file
// that is not a regular file or cannot be read says so, before the save question. A file too
// long, too short for its layout or failing its checksum shows the bad-file box and changes
// nothing. The records loaded are marked as coming from a file. A file holding values beyond the
// limits the window enforces loads all the same and says which at once (outOfLimitsWarning); WRITE
// refuses them later. True when values were loaded.
bool openParameterFile(FileFlowHost &host);

// The same for a file already chosen (named on the command line). askToSave: the save question
// before the working values are replaced (there is nothing to save before anything is known).
bool openParameterFileAt(FileFlowHost &ctx, const std::string &path, bool askToSave);

// The warning after values were loaded (a file, a backup, a preset) that the unit cannot take:
// every field beyond its limits by name; nothing when all lie within.
std::optional<MessageRequest> outOfLimitsWarning(const TextOf &text, const ParameterSet &loaded,
                                                 const UnitProfile &unit);

// A box with a language text (the built-in fallback when the language file lacks the key).
MessageRequest languageMessage(FileFlowHost &host, MsgIcon icon, std::string_view key, unsigned buttons,
                               MsgButton focused, std::string_view fallback = {});

// The message boxes of these flows.
MessageRequest saveQuestion(FileFlowHost &host);
MessageRequest fileOpenErrorBox(FileFlowHost &host);
MessageRequest fileSaveErrorBox(FileFlowHost &host);

} // namespace vireo
