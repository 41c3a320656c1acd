// Unwritten edits on the real window: a field the unit does not hold as shown is marked and
// names the unit's value, the title carries a mark, and Edit > Undo / Redo (Ctrl+Z,
// Ctrl+Shift+Z) step through the user's changes, never through the unit.
#include "files/ParameterFile.h"
#include "gui/params/ParamsWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <filesystem>

namespace vireo::test
{
namespace
{

using UnwrittenEditsTest = paramtest::ParamsWindowTest;

TEST_F(UnwrittenEditsTest, EntryOverTheLimitThenUndoBringsTheEditBack)
{
    TForm1 &f = start(UnitKind::Kind2, " 0.5.0");
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    dialogs.expectMessage(MsgIcon::Warning, "ParamReadMessage", No)
        .expectMessage(MsgIcon::Information, "CPSReadCompleteMessage");
    control<QPushButton>("ReadButton")->click();
    auto *field = control<QLineEdit>("Edit1");
    const QString unitValue = field->text();
    const auto marked = [&] { return field->property("unwritten").toBool(); };
    const auto title = [&] { return f.windowTitle(); };
    EXPECT_FALSE(marked());
    EXPECT_FALSE(title().endsWith(QStringLiteral(" *"))) << title().toStdString();
    EXPECT_FALSE(control<QAction>("MenuEditUndo")->isEnabled());

    // An edit the unit does not have: marked, the tooltip names the unit's value.
    field->setFocus();
    field->setText(QStringLiteral("75"));
    f.EditExit(field);
    EXPECT_TRUE(marked());
    EXPECT_TRUE(field->toolTip().contains(unitValue)) << field->toolTip().toStdString();
    EXPECT_TRUE(title().endsWith(QStringLiteral(" *"))) << title().toStdString();

    // An entry over the limit falls back to the unit's value: the edit is gone ...
    dialogs.expectMessage(MsgIcon::Error, "CPSInputErrorMessage");
    field->setText(QStringLiteral("99999"));
    f.EditExit(field);
    EXPECT_EQ(field->text(), unitValue);
    EXPECT_FALSE(marked());
    EXPECT_FALSE(title().endsWith(QStringLiteral(" *")));

    // ... and Ctrl+Z, typed in the field, brings it back; Ctrl+Shift+Z takes it away again.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("75"));
    EXPECT_EQ(f.WorkValues.axes[Aileron][0].P(), 75);
    EXPECT_TRUE(marked());
    EXPECT_TRUE(title().endsWith(QStringLiteral(" *")));
    EXPECT_FALSE(f.statusBar()->currentMessage().isEmpty());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field->text(), unitValue);
    EXPECT_FALSE(marked());

    // An option is a step as well; nothing of it went to the unit.
    auto *eRing = control<QCheckBox>("ERingUseCheckBox");
    const bool on = eRing->isChecked();
    eRing->click();
    EXPECT_TRUE(eRing->property("unwritten").toBool());
    f.MenuEditUndoClick();
    EXPECT_EQ(eRing->isChecked(), on);
    EXPECT_FALSE(eRing->property("unwritten").toBool());
    EXPECT_TRUE(lines().size() == 10u) << "only the READ reached the unit";
    dialogs.verify();
}

// Opening a file is one step, also when the controls store the file's odd values otherwise as
// they show them (a check box holds 0 or 1): one undo brings back what was read.
TEST_F(UnwrittenEditsTest, OpenedFileIsOneStep)
{
    TForm1 &f = start(UnitKind::Kind2, " 0.5.0");
    dialogs.expectMessage(MsgIcon::Warning, "ParamReadMessage", No)
        .expectMessage(MsgIcon::Information, "CPSReadCompleteMessage");
    control<QPushButton>("ReadButton")->click();
    const ParameterSet read = f.WorkValues;
    ParameterSet inFile = read;
    inFile.axes[Aileron][0].P() = 99;
    inFile.common.PirouUse() = 7; // no check box shows it
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "vireo-odd-file.gdt";
    ASSERT_TRUE(writeFileReplacing(path, imageBytes(encodeParameterFile(inFile))));
    dialogs.expectOpenFile(path.string()).expectMessage(MsgIcon::Warning, "ParamReadMessage", No);
    f.MenuFileOpenClick();
    dialogs.verify();
    EXPECT_EQ(f.WorkValues.axes[Aileron][0].P(), 99);
    f.MenuEditUndoClick();
    EXPECT_EQ(f.WorkValues, read);
    EXPECT_FALSE(control<QAction>("MenuEditUndo")->isEnabled());
    std::filesystem::remove(path);
}

} // namespace
} // namespace vireo::test
