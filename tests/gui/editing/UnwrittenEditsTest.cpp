// Unwritten edits on the real window: a field the unit does not hold as shown is marked and
// names the unit's value, the title carries a mark, and Edit > Undo / Redo (Ctrl+Z,
// Ctrl+Shift+Z) step through the user's changes, never through the unit.
#include "gui/params/ParamsWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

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

} // namespace
} // namespace vireo::test
