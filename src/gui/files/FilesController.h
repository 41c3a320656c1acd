#pragma once
// The window side of parameter files, presets and the reset: File, Open and File, Save, the
// backup before a flow overwrites the unit, and the RESET page. The flows run in the Qt-free
// cores (flows/ParameterFileFlows.h, flows/ResetFlow.h) on the parameter subsystem's working
// values with the window's dialogs, language texts, the reset's progress window and the link.
#include "files/BackupReason.h"
#include "gui/window/WindowShell.h"
#include "params/ParameterSet.h"
#include "params/UnitConversion.h"

#include <filesystem>
#include <string>

class QComboBox;

namespace vireo
{

class SerialLink;
class TProgressForm;

// The controls the files controller uses, by their layout names.
struct FilesView {
    QComboBox *ResHeliSelectComboBox = nullptr;

    static FilesView find(const WindowShell &shell);
};

// What parameter files and the reset need of the other subsystems.
class FilesWindow
{
public:
    virtual SerialLink &unitLink() = 0;
    virtual ParameterSet &workValues() = 0;
    virtual UnitProfile unitProfile() const = 0;
    virtual void showParameters() = 0;
    virtual void applyAxisMode() = 0;
    virtual void takeUnitCopy() = 0;
    virtual void endOfMainFlow() = 0;
    // The unit's values as last read from or written to it (review of a preset reset).
    virtual ParameterSet unitValues() const = 0;
    // The unit copy of one record after a read-back (see ParameterController).
    virtual void setUnitCopy(Selector group, ModeSet k, const ParameterSet &values) = 0;
    virtual void forgetUnitCopy(Selector group, ModeSet k) = 0;
    // The user's steps through the working values (ParameterController): a file or a backup
    // loaded is one; a reset starts them afresh.
    virtual void workValuesEdited() = 0;
    virtual void restartHistory() = 0;
    // The file the working values were last saved to or opened from (UTF-8), for the title.
    virtual void fileChanged(const std::string &path) = 0;
    virtual void showStatus(const std::string &text) = 0;

protected:
    FilesWindow() = default;
    ~FilesWindow() = default;
    FilesWindow(const FilesWindow &) = delete;
    FilesWindow &operator=(const FilesWindow &) = delete;
};

class FilesController
{
public:
    FilesController(WindowShell &shell, FilesWindow &window) : shell_(shell), window_(window) {}

    // Looks the controls up; once, right after the layout is built.
    void attachView();

    TProgressForm *ResetProgressForm = nullptr; // created by the window's start-up, step 2

    void MenuFileOpenClick();
    void MenuFileSaveClick();
    // File > Backups...: the list of backups; Restore loads the one chosen.
    void MenuFileBackupsClick();
    // A backup file into WorkValues, as File > Open loads a file (then WRITE puts it on the
    // unit with its review); false, with nothing changed, when it cannot be read.
    bool restoreBackup(const std::filesystem::path &file);
    void ResetButtonClick();
    // WorkValues into a parameter file the user names; also what READ and File, Open offer
    // before they replace the working values. Reports only a file it could not write.
    void saveParameterFile();
    // A parameter file into WorkValues, after offering to save them; then showParameters.
    void openParameterFile();
    // The file named on the command line, into the working values as File > Open loads it,
    // without the save question (nothing is known yet); nothing is sent to the unit.
    void openFileAtStart(const QString &path);
    // Preset p (selector item minus one) from ProgramDir into WorkValues; false, with nothing
    // loaded, when its pair of files is missing, unreadable or damaged.
    bool loadPreset(int p);
    // RESET page: confirmation, backup, factory reset or preset, read-back, completion.
    void resetFlow();
    // Before a flow that overwrites the unit (WRITE, RESET, firmware update): the unit's values
    // as last read from or written to it saved as a backup file in the user's backup folder
    // (runFolders) when every record the unit holds is known. note gets the line that names
    // the file, for the flow's closing message. False when the backup could not be written
    // and the user chose not to go on.
    bool backupBeforeOverwrite(std::string &note, BackupReason reason);

private:
    class ResetHost;
    void savedTo(const std::string &path); // title and status line after a save

    WindowShell &shell_;
    FilesWindow &window_;
    FilesView view_;
};

} // namespace vireo
