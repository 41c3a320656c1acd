/*
 * Turns backup file names into BackupEntry values, lists a folder's backups newest first and
 * removes the ones the keep rule no longer covers. parseBackupName alone decides what counts as a
 * backup, so listBackups skips every other file. newerThan orders entries by the minutesOf their
 * time and then by sequence. backupsToPrune relies on that newest-first order, and pruneBackups
 * chains listing, choosing and removing.
 */
#include "files/BackupList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <regex>
#include <system_error>
#include <tuple>

namespace vireo
{

namespace
{

// Minutes since 1970 of a local date and time (its own clock: only differences count).
long long minutesOf(const LocalDateTime &t)
{
    using namespace std::chrono;
    // Days since 1970-01-01 from the civil date: 1970-01-02 gives 1, so 10:05 that day yields 1440
    // + 600 + 5 = 2045 minutes.
    const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                        std::chrono::day{static_cast<unsigned>(t.day)}};
    return static_cast<long long>(day.time_since_epoch().count()) * 24 * 60 + t.hour * 60 + t.minute;
}

// An unmatched optional reason group arrives as an empty string and falls through to Unstated.
BackupReason reasonOf(const std::string &word)
{
    if (word == "write")
        return BackupReason::Write;
    if (word == "reset")
        return BackupReason::Reset;
    if (word == "update")
        return BackupReason::Update;
    return BackupReason::Unstated;
}

} // namespace

std::optional<BackupEntry> parseBackupName(std::string_view name)
{
    // Built once. Groups: 1 year; 2 to 5 month, day, hour and minute; 6 the optional reason; 7 the
    // kind digit; 8 the firmware; 9 the optional sequence. The lazy firmware group leaves a
    // trailing "-N" to group 9, so "backup_20261210_1432_write_kind1_0.5.0-2.gdt" gives firmware
    // "0.5.0" and sequence 2.
    static const std::regex pattern(
        R"(backup_(\d{4})(\d{2})(\d{2})_(\d{2})(\d{2})(?:_(write|reset|update))?_kind([12])_([A-Za-z0-9.-]+?)(?:-(\d+))?\.gdt)");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_match(name.begin(), name.end(), m, pattern))
        return std::nullopt;
    BackupEntry e;
    e.name = std::string(name);
    // LocalDateTime holds month, day, hour, minute and year in that order, so the year group comes
    // last.
    e.when = {std::stoi(m[2].str()), std::stoi(m[3].str()), std::stoi(m[4].str()), std::stoi(m[5].str()),
              std::stoi(m[1].str())};
    if (e.when.month < 1 || e.when.month > 12 || e.when.day < 1 || e.when.day > 31 || e.when.hour > 23 ||
        e.when.minute > 59)
        return std::nullopt;
    e.reason = reasonOf(m[6].str());
    e.kind = m[7].str() == "1" ? UnitKind::Kind1 : UnitKind::Kind2;
    e.firmware = m[8].str();
    // Without "-N" the sequence stays 1, so the first backup of a minute sorts older than its
    // "-2".
    if (m[9].matched)
        e.sequence = std::stoi(m[9].str());
    return e;
}

bool newerThan(const BackupEntry &a, const BackupEntry &b)
{
    return std::tuple(minutesOf(a.when), a.sequence) > std::tuple(minutesOf(b.when), b.sequence);
}

std::vector<BackupEntry> listBackups(const std::filesystem::path &dir)
{
    std::vector<BackupEntry> out;
    std::error_code ec;
    // A missing folder sets ec, so the loop never runs and the list is empty; a later iteration
    // error keeps what was found so far.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        if (auto entry = parseBackupName(it->path().filename().string()))
            out.push_back(std::move(*entry));
    }
    // newerThan is a strict "greater" ordering, so the sort puts the newest entry first.
    std::sort(out.begin(), out.end(), newerThan);
    return out;
}

std::vector<BackupEntry> backupsToPrune(const std::vector<BackupEntry> &newestFirst, const LocalDateTime &now)
{
    std::vector<BackupEntry> out;
    // now minus BackupKeepDays in minutes, 30 * 1440 = 43200.
    const long long limit = minutesOf(now) - static_cast<long long>(BackupKeepDays) * 24 * 60;
    // A backup is removed only when it is past the BackupKeepCount newest and also older than
    // limit. Of 60 backups that are all 40 days old, indices 50 to 59 go.
    for (std::size_t i = 0; i < newestFirst.size(); ++i)
        if (i >= BackupKeepCount && minutesOf(newestFirst[i].when) < limit)
            out.push_back(newestFirst[i]);
    return out;
}

std::size_t pruneBackups(const std::filesystem::path &dir, const LocalDateTime &now)
{
    std::size_t removed = 0;
    for (const BackupEntry &e : backupsToPrune(listBackups(dir), now)) {
        std::error_code ec;
        // A file that cannot be removed adds nothing to the count and does not stop the others.
        removed += std::filesystem::remove(dir / e.name, ec) ? 1 : 0;
    }
    return removed;
}

std::string backupTimeText(const BackupEntry &entry)
{
    char text[32];
    // The remainders keep each field within its width, so the text always fits the 32 characters.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", entry.when.year % 10000,
                  entry.when.month % 100, entry.when.day % 100, entry.when.hour % 100,
                  entry.when.minute % 100);
    return text;
}

} // namespace vireo
