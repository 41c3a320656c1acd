/*
 * Names, writes and asks about backups of the unit's values before a flow overwrites them.
 * saveBackup checks that every record the unit holds is known, creates the folder, picks a free
 * name and writes the file. backupBeforeOverwrite calls it at the present local time, prunes the
 * folder after a saved backup and asks the user whether to go on when none could be written.
 */
#include "files/Backup.h"

#include "common/Paths.h"
#include "common/Text.h"
#include "files/BackupList.h"
#include "files/ParameterFile.h"
#include "params/SendCheck.h"

#include <cstdio>
#include <system_error>

namespace vireo
{

namespace
{

constexpr int MaxSameMinuteBackups = 99;

std::string safeFirmware(std::string_view firmware)
{
    // Leading blanks go before the other characters are mapped, so they never turn into leading
    // '-' in the name.
    while (!firmware.empty() && firmware.front() == ' ')
        firmware.remove_prefix(1);
    std::string out;
    for (char c : firmware) {
        const bool safe = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          c == '.' || c == '-';
        out += safe ? c : '-';
    }
    // A firmware empty or all blanks still gives the name a part.
    return out.empty() ? std::string("unknown") : out;
}

} // namespace

std::string_view backupReasonWord(BackupReason reason)
{
    switch (reason) {
    case BackupReason::Write:
        return "write";
    case BackupReason::Reset:
        return "reset";
    case BackupReason::Update:
        return "update";
    case BackupReason::Unstated:
        break;
    }
    return {};
}

std::string backupFileName(const LocalDateTime &when, const UnitProfile &unit, BackupReason reason)
{
    char stamp[32];
    // Each field is cut to its width, so the stamp is always 13 characters and fits the buffer.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d", when.year % 10000, when.month % 100,
                  when.day % 100, when.hour % 100, when.minute % 100);
    const std::string_view word = backupReasonWord(reason);
    return "backup_" + std::string(stamp) + (word.empty() ? "" : "_" + std::string(word)) +
           (unit.kind == UnitKind::Kind1 ? "_kind1_" : "_kind2_") + safeFirmware(unit.firmware) +
           std::string(ParameterFileExtension);
}

bool backupCoversUnit(const ParameterSet &work, const UnitProfile &unit)
{
    // The records a WRITE would send are those the unit holds.
    const std::vector<RecordRef> records = mainWriteRecords();
    return checkBeforeSend(work, unit, records).unknown.empty();
}

BackupResult saveBackup(const ParameterSet &work, const UnitProfile &unit,
                        const std::optional<std::filesystem::path> &dir, const LocalDateTime &when,
                        BackupReason reason)
{
    namespace fs = std::filesystem;
    // Unknown values are checked before the folder, so a unit never read whole gives ValuesUnknown
    // even with no folder.
    if (!backupCoversUnit(work, unit))
        return {BackupStatus::ValuesUnknown, {}};
    if (!dir)
        return {BackupStatus::Failed, {}};

    const std::string name = backupFileName(when, unit, reason);
    fs::path path = *dir / name;
    std::error_code ec;
    fs::create_directories(*dir, ec);
    if (ec)
        return {BackupStatus::Failed, path};
    const std::string stem = name.substr(0, name.size() - ParameterFileExtension.size());
    // An error while checking counts as taken too; names "-2" up to "-99" are tried, after which
    // the save fails rather than replace a file.
    for (int n = 2; fs::exists(path, ec) || ec; ++n) {
        if (n > MaxSameMinuteBackups)
            return {BackupStatus::Failed, path};
        path = *dir / (stem + "-" + std::to_string(n) + std::string(ParameterFileExtension));
    }

    const auto bytes = imageBytes(encodeParameterFile(work));
    if (!writeFileReplacing(path, bytes))
        return {BackupStatus::Failed, path};
    return {BackupStatus::Saved, path};
}

bool backupBeforeOverwrite(Dialogs &dialogs, const TextOf &text, const ParameterSet &unitValues,
                           const UnitProfile &unit, const UserFolders &folders, std::string &note,
                           BackupReason reason)
{
    note.clear();
    const BackupResult backup = saveBackup(unitValues, unit, folders.backups, localNow(), reason);
    switch (backup.status) {
    case BackupStatus::Saved:
        note = "\n" + fillIn(text("BackupSavedLine"), {utf8FromPath(backup.path)});
        // Only reached on Saved, which saveBackup returns only with a folder, so the dereference
        // has a value.
        pruneBackups(*folders.backups, localNow()); // old ones go by the rule of BackupList.h
        return true;
    case BackupStatus::ValuesUnknown:
        return true; // values never read whole are nothing to go back to
    case BackupStatus::Failed:
        break;
    }
    // An empty path means there was no folder at all, so the question names the variable the data
    // folder comes from instead.
    const std::string where = backup.path.empty() ? folders.dataSource : utf8FromPath(backup.path);
    const MessageRequest question{MsgIcon::Warning, "BackupFailedMessage",
                                  fillIn(text("BackupFailedMessage"), {where}), Yes | No, No};
    return dialogs.message(question) == Yes;
}

} // namespace vireo
