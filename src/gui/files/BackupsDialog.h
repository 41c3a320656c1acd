#pragma once
// File > Backups...: every backup of the backup folder, newest first (date and time, what it
// was taken before, unit kind and firmware, file), the one selected shown against the working
// values value by value, and Restore, which loads it into the working values (WRITE then puts
// it on the unit, with its review).
#include "files/BackupList.h"
#include "gui/window/WindowShell.h"
#include "params/ParameterSet.h"

#include <QDialog>

#include <filesystem>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace vireo
{

class BackupsDialog : public QDialog
{
public:
    // folder: the backup folder (none: the user has no data folder); work: the working values
    // the selected backup is shown against.
    BackupsDialog(WindowShell &shell, const std::optional<std::filesystem::path> &folder,
                  const ParameterSet &work);

    // The backup chosen with Restore.
    std::optional<std::filesystem::path> chosen() const { return chosen_; }
    const std::vector<BackupEntry> &backups() const { return backups_; }
    // Shows the backup of the list at row (newest first).
    void select(int row);

private:
    void showComparison();
    QString text(const char *key) const;

    WindowShell &shell_;
    std::optional<std::filesystem::path> folder_;
    const ParameterSet &work_;
    std::vector<BackupEntry> backups_;
    std::optional<std::filesystem::path> chosen_;

    QTreeWidget *list_ = nullptr;
    QTreeWidget *compare_ = nullptr;
    QLabel *compareLabel_ = nullptr;
    QCheckBox *onlyDifferences_ = nullptr;
    QPushButton *restore_ = nullptr;
};

} // namespace vireo
