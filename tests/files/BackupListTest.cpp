// The backups found in the backup folder, their order, and the rule that prunes them.
#include "files/BackupList.h"

#include "files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace vireo
{
namespace
{

TEST(BackupList, NamesOfBackupsAndOfOtherFiles)
{
    const struct {
        const char *name;
        bool backup;
        const char *time = "";
        BackupReason reason = BackupReason::Unstated;
        UnitKind kind = UnitKind::Kind2;
        const char *firmware = "";
        int sequence = 1;
    } cases[] = {
        {"backup_20261210_1432_write_kind2_0.5.0.gdt", true, "2026-12-10 14:32", BackupReason::Write,
         UnitKind::Kind2, "0.5.0", 1},
        {"backup_20261210_1432_reset_kind1_1.0.5-3.gdt", true, "2026-12-10 14:32", BackupReason::Reset,
         UnitKind::Kind1, "1.0.5", 3},
        {"backup_20260101_0000_update_kind2_unknown.gdt", true, "2026-01-01 00:00", BackupReason::Update,
         UnitKind::Kind2, "unknown", 1},
        // As earlier versions named them: no reason.
        {"backup_20251231_2359_kind2_0.4.9.gdt", true, "2025-12-31 23:59", BackupReason::Unstated,
         UnitKind::Kind2, "0.4.9", 1},
        {"backup_20261310_1432_kind2_0.5.0.gdt", false}, // no 13th month
        {"backup_20261210_1432_kind3_0.5.0.gdt", false},
        {"backup_20261210_1432_kind2_0.5.0.gdt.vireo-save-12-1.tmp", false},
        {"gyro_12101432.gdt", false},
        {"backup_20261210_1432_later_kind2_0.5.0.gdt", false},
    };
    for (const auto &c : cases) {
        const auto e = parseBackupName(c.name);
        ASSERT_EQ(e.has_value(), c.backup) << c.name;
        if (!e)
            continue;
        EXPECT_EQ(backupTimeText(*e), c.time) << c.name;
        EXPECT_EQ(e->reason, c.reason) << c.name;
        EXPECT_EQ(e->kind, c.kind) << c.name;
        EXPECT_EQ(e->firmware, c.firmware) << c.name;
        EXPECT_EQ(e->sequence, c.sequence) << c.name;
    }
}

// Kept: everything of the last 30 days, and the 50 newest in any case; the newest always.
TEST(BackupList, PruningRule)
{
    const LocalDateTime now{3, 15, 12, 0, 2027};
    // n backups, one a day going back from the given number of days ago.
    const auto daily = [](int count, int firstDaysAgo) {
        std::vector<BackupEntry> list;
        for (int i = 0; i < count; ++i) {
            const int daysAgo = firstDaysAgo + i;
            // 2027-03-15 less daysAgo days, by the calendar.
            const std::chrono::sys_days day =
                std::chrono::sys_days{std::chrono::year{2027} / 3 / 15} - std::chrono::days{daysAgo};
            const std::chrono::year_month_day ymd{day};
            BackupEntry e;
            e.when = {static_cast<int>(static_cast<unsigned>(ymd.month())),
                      static_cast<int>(static_cast<unsigned>(ymd.day())), 12, 0,
                      static_cast<int>(ymd.year())};
            e.name = std::to_string(daysAgo);
            list.push_back(e);
        }
        return list;
    };
    const struct {
        const char *what;
        std::vector<BackupEntry> list;
        std::size_t removed;
        std::string oldestRemoved; // the days ago of the first removed, "" for none
    } cases[] = {
        {"none", {}, 0, ""},
        {"a single one a year old: the newest stays", daily(1, 365), 0, ""},
        {"60 a day within the last 30 days and beyond: the 50 newest stay", daily(60, 0), 10, "50"},
        {"80 of the last days: 30 days' worth and more than 50", daily(80, 0), 30, "50"},
        {"40 all older than 30 days: 50 newest in any case", daily(40, 100), 0, ""},
        {"55 old ones: the five oldest go", daily(55, 31), 5, "81"},
        {"the 51st exactly 30 days old is kept",
         [&] {
             auto l = daily(50, 0);
             l.push_back(daily(1, 30).front());
             return l;
         }(),
         0, ""},
        {"the 51st 31 days old goes",
         [&] {
             auto l = daily(50, 0);
             l.push_back(daily(1, 31).front());
             return l;
         }(),
         1, "31"},
    };
    for (const auto &c : cases) {
        const std::vector<BackupEntry> gone = backupsToPrune(c.list, now);
        EXPECT_EQ(gone.size(), c.removed) << c.what;
        if (!gone.empty()) {
            EXPECT_EQ(gone.front().name, c.oldestRemoved) << c.what;
        }
        for (const BackupEntry &e : gone) {
            EXPECT_NE(e.name, c.list.front().name) << c.what << ": the newest went";
        }
    }
}

// The folder as it is: backups newest first (within a minute by their number), other files
// left alone by the list and by the pruning.
TEST(BackupList, FolderListedNewestFirstAndPrunedByTheRule)
{
    test::ScratchDir dir;
    const std::vector<std::string> names = {
        "backup_20270101_1200_write_kind2_0.5.0.gdt",
        "backup_20270101_1200_write_kind2_0.5.0-2.gdt",
        "backup_20270301_0800_reset_kind2_0.5.0.gdt",
        "backup_20250101_0900_kind2_0.4.9.gdt",
        "notes.txt",
    };
    for (const std::string &n : names)
        test::writeBytes(dir / n, {1, 2});
    std::vector<std::string> listed;
    for (const BackupEntry &e : listBackups(dir.path()))
        listed.push_back(e.name);
    EXPECT_EQ(listed, (std::vector<std::string>{"backup_20270301_0800_reset_kind2_0.5.0.gdt",
                                                "backup_20270101_1200_write_kind2_0.5.0-2.gdt",
                                                "backup_20270101_1200_write_kind2_0.5.0.gdt",
                                                "backup_20250101_0900_kind2_0.4.9.gdt"}));
    // Fewer than 50: nothing goes, however old.
    EXPECT_EQ(pruneBackups(dir.path(), {3, 15, 12, 0, 2027}), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));
    EXPECT_TRUE(listBackups(dir / "missing").empty());
}

} // namespace
} // namespace vireo
