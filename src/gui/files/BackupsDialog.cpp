/*
 * Builds the File > Backups dialog: it lists the backups found in the backup folder, loads the
 * selected one into a set of its own and shows it against the working values field by field.
 * Selecting a row or toggling the differences box both run showComparison, which rebuilds the
 * comparison table, the count line and Restore's enabled state. Restore records the selected file
 * in chosen_ and accepts the dialog; loading it into the working values is left to whoever opened
 * the dialog.
 */
#include "gui/files/BackupsDialog.h"

#include "common/Paths.h"
#include "common/Text.h"
#include "files/ParameterFile.h"
#include "gui/window/WindowText.h"
#include "params/ChangeReview.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vireo
{

namespace
{

// Background of every cell of a comparison row whose two values differ.
const QColor DiffersColour(0xFF, 0xE4, 0x8A);

// Language key for the "taken before" column; Unstated, and any value outside the listed cases,
// falls through to the last key.
const char *reasonKey(BackupReason reason)
{
    switch (reason) {
    case BackupReason::Write:
        return "BackupsBeforeWrite";
    case BackupReason::Reset:
        return "BackupsBeforeReset";
    case BackupReason::Update:
        return "BackupsBeforeUpdate";
    case BackupReason::Unstated:
        break;
    }
    return "BackupsBeforeUnstated";
}

// A flat list (no root decoration) whose rows select whole, with the last column stretched to the
// dialog's width.
QTreeWidget *table(const char *name, const QStringList &headings)
{
    auto *t = new QTreeWidget;
    t->setObjectName(QString::fromLatin1(name));
    t->setRootIsDecorated(false);
    t->setHeaderLabels(headings);
    t->setAllColumnsShowFocus(true);
    t->header()->setStretchLastSection(true);
    return t;
}

// The backup's values, as File > Open loads them into a set of their own.
std::optional<ParameterSet> loadBackup(const std::filesystem::path &path)
{
    // A read that fails, or an image that does not load, gives no set, so showComparison reports
    // the file as bad and Restore stays off.
    const WordFile file = readWordFile(path);
    ParameterSet values;
    if (file.status != FileReadStatus::Ok || !loadParameterImage(file.image, values))
        return std::nullopt;
    return values;
}

} // namespace

QString BackupsDialog::text(const char *key) const
{
    return shell_.text(QString::fromLatin1(key));
}

BackupsDialog::BackupsDialog(WindowShell &shell, const std::optional<std::filesystem::path> &folder,
                             const ParameterSet &work)
    : QDialog(&shell.windowWidget()), shell_(shell), folder_(folder), work_(work)
{
    setObjectName(QStringLiteral("BackupsDialog"));
    setWindowTitle(text("BackupsTitle"));
    // Without a folder backups_ stays empty, so the list is empty and the label shows the "none"
    // text.
    if (folder_)
        backups_ = listBackups(*folder_);

    // The folder line shows "-" in place of the path when the user has no data folder.
    auto *where = new QLabel(QString::fromStdString(fillIn(
        text("BackupsFolderLine").toStdString(), {folder_ ? utf8FromPath(*folder_) : std::string("-")})));
    where->setObjectName(QStringLiteral("BackupsFolderLabel"));
    where->setWordWrap(true);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *rule = new QLabel(
        QString::fromStdString(fillIn(text("BackupsRuleLine").toStdString(),
                                      {std::to_string(BackupKeepDays), std::to_string(BackupKeepCount)})));
    rule->setObjectName(QStringLiteral("BackupsRuleLabel"));
    rule->setWordWrap(true);

    list_ = table("BackupList",
                  {text("BackupsColumnTime"), text("BackupsColumnBefore"), text("BackupsColumnUnit"),
                   text("BackupsColumnFirmware"), text("BackupsColumnFile")});
    // Rows go in backups_ order and are never sorted, so a row index is also the index into
    // backups_ for the restore handler and showComparison.
    for (const BackupEntry &e : backups_) {
        auto *item = new QTreeWidgetItem(list_);
        item->setText(0, QString::fromStdString(backupTimeText(e)));
        item->setText(1, text(reasonKey(e.reason)));
        item->setText(2, text(e.kind == UnitKind::Kind1 ? "KALMKind1" : "KALMKind2"));
        item->setText(3, QString::fromStdString(e.firmware));
        item->setText(4, QString::fromStdString(e.name));
    }
    // Only the first four columns are sized to their text; the file column takes the rest through
    // the stretched last section.
    for (int c = 0; c < 4; ++c)
        list_->resizeColumnToContents(c);
    list_->setMinimumHeight(150);

    onlyDifferences_ = new QCheckBox(text("BackupsOnlyDifferences"));
    onlyDifferences_->setObjectName(QStringLiteral("BackupOnlyDifferences"));
    onlyDifferences_->setChecked(true);
    compareLabel_ = new QLabel;
    compareLabel_->setObjectName(QStringLiteral("BackupCompareLabel"));
    compareLabel_->setWordWrap(true);
    compare_ = table("BackupCompare", {text("BackupsColumnValue"), text("BackupsColumnInBackup"),
                                       text("BackupsColumnWorking")});
    compare_->setMinimumHeight(200);

    auto *buttons = new QDialogButtonBox;
    restore_ = buttons->addButton(text("BackupsRestoreButton"), QDialogButtonBox::AcceptRole);
    restore_->setObjectName(QStringLiteral("BackupRestoreButton"));
    QPushButton *close = buttons->addButton(text("BackupsCloseButton"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("BackupCloseButton"));
    close->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(rule);
    layout->addWidget(list_, 2);
    layout->addWidget(compareLabel_);
    layout->addWidget(onlyDifferences_);
    layout->addWidget(compare_, 3);
    layout->addWidget(buttons);
    resize(760, 620);

    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { showComparison(); });
    connect(onlyDifferences_, &QCheckBox::toggled, this, [this] { showComparison(); });
    connect(restore_, &QPushButton::clicked, this, [this] {
        // Restore is only enabled after a backup loaded, but the row and the folder are checked
        // again here before indexing backups_.
        const int row = list_->currentIndex().row();
        if (row < 0 || !folder_)
            return;
        chosen_ = *folder_ / backups_[static_cast<std::size_t>(row)].name;
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The newest backup, row 0, is shown at once; with no backups, row -1 still reaches
    // showComparison, which sets the "none" text.
    select(backups_.empty() ? -1 : 0);
}

void BackupsDialog::select(int row)
{
    // Out-of-range rows change no selection, yet the comparison is still redrawn for the current
    // one.
    if (row >= 0 && row < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(row));
    showComparison();
}

void BackupsDialog::showComparison()
{
    compare_->clear();
    const int row = list_->currentIndex().row();
    // Restore stays off unless the selected backup loads below.
    restore_->setEnabled(false);
    if (row < 0 || !folder_) {
        compareLabel_->setText(text(backups_.empty() ? "BackupsNone" : "BackupsChoose"));
        return;
    }
    const BackupEntry &entry = backups_[static_cast<std::size_t>(row)];
    const std::optional<ParameterSet> values = loadBackup(*folder_ / entry.name);
    if (!values) {
        compareLabel_->setText(text("FileBadMessage"));
        return;
    }
    restore_->setEnabled(true);
    const std::string firmware = entry.firmwareVersion();
    const TextOf textOf = [this](std::string_view key) { return windowText(shell_, key); };
    // The backup is compared under its own unit kind and firmware version, taken from its list
    // entry.
    const std::vector<FieldComparison> rows = compareFields(textOf, *values, work_, {entry.kind, firmware});
    // Differences are counted over all rows, hidden ones included: with five fields of which two
    // differ, the box checked shows two rows and unchecked shows five, and the label says two
    // either way.
    int differing = 0;
    for (const FieldComparison &r : rows) {
        differing += r.differs ? 1 : 0;
        if (onlyDifferences_->isChecked() && !r.differs)
            continue;
        auto *item = new QTreeWidgetItem(compare_);
        item->setText(0, QString::fromStdString(r.caption));
        item->setText(1, QString::fromStdString(r.first));
        item->setText(2, QString::fromStdString(r.second));
        if (r.differs)
            for (int c = 0; c < 3; ++c)
                item->setBackground(c, DiffersColour);
    }
    compare_->resizeColumnToContents(0);
    compareLabel_->setText(differing == 0
                               ? text("BackupsSameAsWorking")
                               : QString::fromStdString(fillIn(text("BackupsDifferCount").toStdString(),
                                                               {std::to_string(differing)})));
}

} // namespace vireo
