#pragma once
// The backups kept in the backup folder (files/Backup.h writes them): found by their names,
// listed newest first, and pruned by one rule.
//
// The rule: every backup of the last BackupKeepDays days is kept, and the BackupKeepCount
// newest are kept in any case, however old; the newest of all is never removed. Files whose
// names are no backup's are never touched.
#include "files/BackupReason.h"
#include "files/FileNames.h"
#include "link/Version.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vireo
{

inline constexpr int BackupKeepDays = 30;
inline constexpr std::size_t BackupKeepCount = 50;

struct BackupEntry {
    std::string name; // the file name
    LocalDateTime when;
    int sequence = 1; // 2, 3, ... for the "-2", "-3" of backups taken within one minute
    BackupReason reason = BackupReason::Unstated;
    UnitKind kind = UnitKind::Kind2;
    std::string firmware; // as the name writes it ("0.5.0")
    // The firmware as the unit reports it (" 0.5.0"), for the fields that firmware carries.
    std::string firmwareVersion() const { return " " + firmware; }
};

// The backup a file name stands for ("backup_yyyymmdd_hhnn[_reason]_kindK_<firmware>[-N].gdt");
// nothing for any other name.
std::optional<BackupEntry> parseBackupName(std::string_view name);

// Newer first: by date and time, then by the sequence within one minute.
bool newerThan(const BackupEntry &a, const BackupEntry &b);

// Every backup in dir, newest first; nothing when the folder does not exist.
std::vector<BackupEntry> listBackups(const std::filesystem::path &dir);

// Of backups listed newest first, those the rule removes at now.
std::vector<BackupEntry> backupsToPrune(const std::vector<BackupEntry> &newestFirst,
                                        const LocalDateTime &now);

// Removes from dir what the rule removes at now; the number of files removed.
std::size_t pruneBackups(const std::filesystem::path &dir, const LocalDateTime &now);

// "2026-12-10 14:32" for a list.
std::string backupTimeText(const BackupEntry &entry);

} // namespace vireo
