/*
 * Runs the window side of parameter files, backups and the reset. Each action builds a short-lived
 * host (FileHost for save, open and restore; ResetHost for the reset) that exposes the shell's
 * dialogs, texts and clock and the FilesWindow's values and unit state to a flow core, then
 * reports the result back through FilesWindow. After a load the order is always the same: the
 * title's file, then a history step through workValuesEdited, then the status line. attachView
 * must run before resetFlow, which reads the helicopter selector through view_.
 */
#include "gui/files/FilesController.h"

#include "common/Paths.h"
#include "common/Text.h"
#include "files/Backup.h"
#include "files/ParameterFile.h"
#include "files/Preset.h"
#include "flows/ParameterFileFlows.h"
#include "flows/ResetFlow.h"
#include "gui/files/BackupsDialog.h"
#include "gui/window/RunFolders.h"
#include "gui/window/WindowText.h"
#include "params/SendCheck.h"
#include "widgets/PageControl.h"
#include "widgets/TProgressForm.h"

#include <QComboBox>
#include <QProgressBar>
#include <QScopeGuard>

namespace vireo
{

FilesView FilesView::find(const WindowShell &shell)
{
    FilesView v;
    v.ResHeliSelectComboBox = shell.control<QComboBox>(QStringLiteral("ResHeliSelectComboBox"));
    return v;
}

class FilesController::ResetHost : public ResetFlowHost
{
public:
    explicit ResetHost(FilesController &c) : c_(c) {}

    Dialogs &dialogs() override { return c_.shell_.dialogs(); }
    std::string text(std::string_view key) override { return windowText(c_.shell_, key); }
    SerialLink &link() override { return c_.window_.unitLink(); }
    Clock &clock() override { return c_.shell_.clock(); }
    ParameterSet &workValues() override { return c_.window_.workValues(); }
    UnitProfile unitProfile() override { return c_.window_.unitProfile(); }
    std::filesystem::path presetDir() override { return pathFromUtf8(c_.shell_.ProgramDir.toStdString()); }
    bool backupBeforeOverwrite(std::string &note) override
    {
        // A reset's backup is tagged with the Reset reason for the Backups list.
        return c_.backupBeforeOverwrite(note, BackupReason::Reset);
    }

    void showProgress() override
    {
        // The bar goes back to zero before the window shows, so a second reset does not start from
        // the last one's end.
        c_.ResetProgressForm->ProgressBar1->setValue(0);
        c_.ResetProgressForm->show();
    }
    void stepProgress(int n) override { c_.ResetProgressForm->step(n); }
    void closeProgress() override { c_.ResetProgressForm->close(); }
    // READ and WRITE are off while the reset runs: the enable rule holds every flow off.
    void setReadWriteEnabled(bool) override {}
    void applyAxisMode() override { c_.window_.applyAxisMode(); }
    void takeUnitCopy() override { c_.window_.takeUnitCopy(); }
    void showParameters() override { c_.window_.showParameters(); }
    void endOfMainFlow() override { c_.window_.endOfMainFlow(); }
    ParameterSet unitValues() override { return c_.window_.unitValues(); }
    void setUnitCopy(Selector group, ModeSet k, const ParameterSet &values) override
    {
        c_.window_.setUnitCopy(group, k, values);
    }
    void forgetUnitCopy(Selector group, ModeSet k) override { c_.window_.forgetUnitCopy(group, k); }

private:
    FilesController &c_;
};

namespace
{

// The window's host of the save and open flows.
class FileHost final : public FileFlowHost
{
public:
    FileHost(WindowShell &shell, FilesWindow &window) : shell_(shell), window_(window) {}

    Dialogs &dialogs() override { return shell_.dialogs(); }
    std::string text(std::string_view key) override { return windowText(shell_, key); }
    ParameterSet &workValues() override { return window_.workValues(); }
    void showParameters() override { window_.showParameters(); }
    // Limits as the connected unit takes them.
    UnitProfile unitForLimits() override
    {
        // Without a connection the host's default limits apply.
        return shell_.connected() ? window_.unitProfile() : FileFlowHost::unitForLimits();
    }

private:
    WindowShell &shell_;
    FilesWindow &window_;
};

} // namespace

void FilesController::attachView()
{
    view_ = FilesView::find(shell_);
}

void FilesController::MenuFileSaveClick()
{
    saveParameterFile();
}

void FilesController::MenuFileOpenClick()
{
    openParameterFile();
}

void FilesController::MenuFileBackupsClick()
{
    // The dialog is modal; only Restore sets chosen(), so Close or an empty list loads nothing.
    BackupsDialog dialog(shell_, runFolders().backups, window_.workValues());
    if (dialog.exec() == QDialog::Accepted && dialog.chosen())
        restoreBackup(*dialog.chosen());
}

bool FilesController::restoreBackup(const std::filesystem::path &file)
{
    FileHost host(shell_, window_);
    const WordFile words = readWordFile(file);
    // The image is loaded straight into the working values, with no separate set in between.
    if (words.status != FileReadStatus::Ok || !loadParameterImage(words.image, window_.workValues())) {
        shell_.dialogs().message(fileOpenErrorBox(host));
        return false;
    }
    window_.showParameters();
    const std::string path = utf8FromPath(file);
    window_.fileChanged(path);
    window_.workValuesEdited();
    // The status line names only the file name, while the title gets the full UTF-8 path.
    window_.showStatus(fillIn(windowText(shell_, "StatusRestored"), {utf8FromPath(file.filename())}));
    // The limits warning comes only after the values are loaded and shown; it informs and does not
    // undo the restore.
    if (const auto warning = outOfLimitsWarning([&host](std::string_view key) { return host.text(key); },
                                                window_.workValues(), host.unitForLimits()))
        shell_.dialogs().message(*warning);
    return true;
}

void FilesController::saveParameterFile()
{
    FileHost host(shell_, window_);
    // The vireo:: qualifier reaches the free flow function, which this member of the same name
    // would otherwise hide.
    if (vireo::saveParameterFile(host))
        savedTo(host.saved);
}

void FilesController::savedTo(const std::string &path)
{
    window_.fileChanged(path);
    window_.showStatus(fillIn(windowText(shell_, "StatusSaved"), {path}));
}

void FilesController::openParameterFile()
{
    FileHost host(shell_, window_);
    const bool opened = vireo::openParameterFile(host);
    // The save offered before opening may have succeeded even when the open is then cancelled, so
    // it is reported first.
    if (!host.saved.empty()) // the offer to save first was taken
        savedTo(host.saved);
    if (!opened)
        return;
    window_.fileChanged(host.opened);
    window_.workValuesEdited();
    window_.showStatus(fillIn(windowText(shell_, "StatusOpened"), {host.opened}));
}

void FilesController::openFileAtStart(const QString &path)
{
    FileHost host(shell_, window_);
    // Unlike openParameterFile there is no saved file to report, since no save is offered at
    // start.
    if (!openParameterFileAt(host, path.toStdString(), false))
        return;
    window_.fileChanged(host.opened);
    window_.workValuesEdited();
    window_.showStatus(fillIn(windowText(shell_, "StatusOpened"), {host.opened}));
}

bool FilesController::backupBeforeOverwrite(std::string &note, BackupReason reason)
{
    const TextOf text = [this](std::string_view key) { return windowText(shell_, key); };
    // The backup takes the unit's values as last read or written, not the working values the user
    // may have edited.
    return vireo::backupBeforeOverwrite(shell_.dialogs(), text, window_.unitValues(), window_.unitProfile(),
                                        runFolders(), note, reason);
}

bool FilesController::loadPreset(int p)
{
    // Any status other than Loaded is a failure to the caller.
    return vireo::loadPreset(p, pathFromUtf8(shell_.ProgramDir.toStdString()), window_.unitProfile().firmware,
                             window_.workValues()) == PresetStatus::Loaded;
}

void FilesController::ResetButtonClick()
{
    // Polling stays paused and the pages locked only while the flow runs, however it ends.
    shell_.PageControl1->setEnabled(false);
    // The scope guards run in reverse order on every exit, so resetting is cleared first and then
    // the pages are enabled again.
    const auto unlock = qScopeGuard([this] { shell_.PageControl1->setEnabled(true); });
    shell_.setResetting(true);
    const auto done = qScopeGuard([this] { shell_.setResetting(false); });
    resetFlow();
}

void FilesController::resetFlow()
{
    const int heli = view_.ResHeliSelectComboBox->currentIndex();
    ResetHost host(*this);
    // Item 0 of the selector passes an empty name; any other item passes its text along with its
    // index.
    const ResetFlowEnd end = runResetFlow(
        host, heli, heli > 0 ? view_.ResHeliSelectComboBox->itemText(heli).toStdString() : std::string());
    if (end == ResetFlowEnd::Declined)
        return;
    // Any end other than Declined restarts the history, even when the flow did not complete; only
    // Completed gets the status line.
    window_.restartHistory(); // the working values are the unit's, or the preset's
    if (end == ResetFlowEnd::Completed)
        window_.showStatus(windowText(shell_, "StatusReset"));
}

} // namespace vireo
