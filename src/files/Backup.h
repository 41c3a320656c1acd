#pragma once
// Backups before the flows that overwrite the unit's values (WRITE, RESET, the firmware update):
// the unit's values written exactly as File > Save writes them, into the backup folder the front
// end gives (common/UserFolders.h), under a name with the date, time, unit kind and firmware.
#include "common/UserFolders.h"
#include "files/BackupReason.h"
#include "files/FileNames.h"
#include "params/ParameterSet.h"
#include "params/SendCheck.h"
#include "params/UnitConversion.h"
#include "seams/Dialogs.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vireo
{

// The word of a reason in a backup's name ("write", "reset", "update"); empty for Unstated.
std::string_view backupReasonWord(BackupReason reason);

// "backup_yyyymmdd_hhnn_<reason>_kindK_<firmware>.gdt" ("_<reason>" left out when unstated,
// as in the names of earlier versions); the firmware without its leading blank, and every
// character other than letters, digits, '.' and '-' replaced by '-'.
std::string backupFileName(const LocalDateTime &when, const UnitProfile &unit,
                           BackupReason reason = BackupReason::Unstated);

// True when every record the file carries that this unit holds (the axis records of its mode
// sets and the common block) has a known origin: only then is a backup the unit's values.
bool backupCoversUnit(const ParameterSet &work, const UnitProfile &unit);

enum class BackupStatus {
    Saved,         // path is the file written
    ValuesUnknown, // not every record is known: nothing written
    Failed         // path is the file that could not be written (empty: no folder at all)
};
struct BackupResult {
    BackupStatus status = BackupStatus::Failed;
    std::filesystem::path path;
};

// Writes the backup into dir (created when missing). An earlier backup is never replaced: a
// name already taken gets "-2", "-3", ... before its extension.
BackupResult saveBackup(const ParameterSet &work, const UnitProfile &unit,
                        const std::optional<std::filesystem::path> &dir, const LocalDateTime &when,
                        BackupReason reason = BackupReason::Unstated);

// Before a flow that overwrites the unit (WRITE, RESET, the firmware update): the unit's values
// as last read from or written to it (the unit copy) saved as a backup into folders.backups
// when every record the unit holds is known. note gets the line that names the file, for the
// flow's closing message. A backup that cannot be written asks whether to go on without one
// (No focused; with no folder at all the question names folders.dataSource); false when the
// answer is not Yes. After a backup the folder is pruned (files/BackupList.h).
[[nodiscard]] bool backupBeforeOverwrite(Dialogs &dialogs, const TextOf &text, const ParameterSet &unitValues,
                                         const UnitProfile &unit, const UserFolders &folders,
                                         std::string &note, BackupReason reason);

} // namespace vireo
