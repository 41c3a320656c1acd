// How the window shows the parameter set: value columns, option controls and their repairs,
// and the one-axis greying.
#include "ParamsWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace vireo::paramtest
{
namespace
{

using ParamsView = ParamsWindowTest;

// Each case starts a fresh window for its unit kind: Kind1 with firmware " 2.0.5", Kind2 with "
// 0.5.0". It checks a dead-band button, stores a code and redraws. The pairs trace how
// showParameters treats the code: on Kind2, a stored 13 ends on DB2 with 6 written back, while on
// Kind1 a stored 3 ends on DB1 with 7 written back. A code of neither kind, such as 5, changes
// nothing.
TEST_F(ParamsView, DeadBandCodesOfEitherKindShowAndStoreThePresentKindsCode)
{
    struct Case {
        UnitKind kind;
        std::int16_t stored;
        const char *checkedBefore;
        const char *checkedAfter;
        std::int16_t storedAfter;
    };
    const Case cases[] = {
        {UnitKind::Kind2, 13, "DB0RadioButton", "DB2RadioButton", 6},
        {UnitKind::Kind2, 13, "DB2RadioButton", "DB2RadioButton", 6}, // button already checked
        {UnitKind::Kind1, 3, "DB0RadioButton", "DB1RadioButton", 7},
        {UnitKind::Kind1, 19, "DB1RadioButton", "DB3RadioButton", 19},
        {UnitKind::Kind2, 0, "DB3RadioButton", "DB0RadioButton", 0},
        {UnitKind::Kind2, 5, "DB3RadioButton", "DB3RadioButton", 5}, // unknown: left as it is
    };
    for (const auto &c : cases) {
        TForm1 &f = start(c.kind, c.kind == UnitKind::Kind1 ? " 2.0.5" : " 0.5.0");
        // Checking a button before the redraw shows that the expected button comes from
        // showParameters and is not left over from the last case. Only for the unknown code 5 is
        // the earlier DB3 check what remains.
        control<QRadioButton>(c.checkedBefore)->setChecked(true);
        f.WorkValues.common.DeadBand() = c.stored;
        f.showParameters();
        EXPECT_TRUE(control<QRadioButton>(c.checkedAfter)->isChecked()) << c.stored << " " << c.checkedAfter;
        EXPECT_EQ(f.WorkValues.common.DeadBand(), c.storedAfter) << c.stored;
    }
}

// RxKind values 3 and -1 lie outside the combo's list, so they show index 0 and 0 is written back
// into the common block. The values 2 and 1 are shown and kept as they are.
TEST_F(ParamsView, ReceiverKindOutsideItsListShowsTheFirstAndIsStoredAsZero)
{
    TForm1 &f = start(UnitKind::Kind2, " 0.5.0");
    auto *combo = control<QComboBox>("RxKindSelectComboBox");
    const std::pair<std::int16_t, std::int16_t> cases[] = {{3, 0}, {-1, 0}, {2, 2}, {1, 1}};
    for (const auto &[stored, shown] : cases) {
        f.WorkValues.common.RxKind() = stored;
        f.showParameters();
        EXPECT_EQ(combo->currentIndex(), shown) << stored;
        EXPECT_EQ(f.WorkValues.common.RxKind(), shown) << stored;
    }
}

// The first pass turns every option on. The second shows what counts as off: ERingOff = 1 clears
// the ring box, and PirouUse is on only at exactly 1. Pirouette off also disables its direction
// box, labels, buttons and gain edit.
TEST_F(ParamsView, OptionControlsFollowTheCommonBlock)
{
    TForm1 &f = start(UnitKind::Kind2, " 0.5.0");
    CommonBlock &c = f.WorkValues.common;

    c.ERingOff() = 0;
    c.PirouUse() = 1;
    c.AxisMode() = 1;
    c.AuxOutCh() = 11;
    f.showParameters();
    EXPECT_TRUE(control<QCheckBox>("ERingUseCheckBox")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("PirouUseCheckBox")->isChecked());
    EXPECT_TRUE(control<QWidget>("Edit25")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>("AxisMode1AxisRadioButton")->isChecked());
    EXPECT_EQ(control<QComboBox>("AuxOutComboBox")->currentIndex(), 11);

    c.ERingOff() = 1;
    c.PirouUse() = 2; // not 1: off
    c.AxisMode() = 7; // neither button
    // Channel 20 has no combo item, so the index becomes -1 while the stored 20 stays.
    c.AuxOutCh() = 20;
    f.showParameters();
    EXPECT_FALSE(control<QCheckBox>("ERingUseCheckBox")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("PirouUseCheckBox")->isChecked());
    for (const char *name :
         {"PirouDirCheckBox", "Label63", "Label70", "PirouCheckButton", "PirouGainSetButton", "Edit25"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(control<QRadioButton>("AxisMode1AxisRadioButton")->isChecked()) << "left as it was";
    EXPECT_EQ(control<QComboBox>("AuxOutComboBox")->currentIndex(), -1) << "no item for an unknown channel";
    EXPECT_EQ(c.AuxOutCh(), 20) << "a combo box set by the program stores nothing";
}

// With applied mode 1, every three-axis control is disabled and every caption's active WindowText
// turns 0x808080. With applied mode 0 they are enabled and black. The rudder controls stay enabled
// in both modes.
TEST_F(ParamsView, OneAxisModeGreysAileronAndElevatorOnly)
{
    TForm1 &f = start(UnitKind::Kind2, " 0.5.0");
    const QColor grey(0x80, 0x80, 0x80);
    const char *threeAxis[] = {"Edit1",     "StaticText26",      "UpDown9",           "Edit18",
                               "GroupBox2", "StaticText16",      "PirouUseCheckBox",  "ERingUseCheckBox",
                               "Label48",   "AilGainChComboBox", "EleGainChComboBox", "SwashNarrowComboBox"};
    const char *captions[] = {"AilGroupBox", "EleGroupBox", "GroupBox2",     "GroupBox1",
                              "PirouGroup",  "ERingGroup",  "SwashNeutGroup"};
    // Running 1 before 0 checks that a redraw also undoes the greying, not only applies it.
    for (std::int16_t applied : {1, 0}) {
        f.AppliedAxisMode = applied;
        f.showParameters();
        for (const char *name : threeAxis)
            EXPECT_EQ(control<QWidget>(name)->isEnabled(), applied == 0) << name << " applied " << applied;
        for (const char *name : captions)
            EXPECT_EQ(control<QWidget>(name)->palette().color(QPalette::Active, QPalette::WindowText),
                      applied == 0 ? QColor(Qt::black) : grey)
                << name;
        // A disabled control inside keeps the greyed look of its own.
        EXPECT_NE(control<QWidget>("PirouGroup")->palette().color(QPalette::Disabled, QPalette::WindowText),
                  QColor(Qt::black));
        for (const char *name : {"RudGroupBox", "Edit19", "StaticText63", "RudGainChComboBox"})
            EXPECT_TRUE(control<QWidget>(name)->isEnabled()) << name;
    }
}

// The first applyAxisMode copies AxisMode 1 into AppliedAxisMode and sets the Label107 message. A
// second call with AxisMode 2 leaves both unchanged at 1.
TEST_F(ParamsView, AxisModeTakesEffectOnlyWhenApplied)
{
    TForm1 &f = start(UnitKind::Kind2, " 0.5.0");
    f.WorkValues.common.AxisMode() = 1;
    f.applyAxisMode();
    EXPECT_EQ(f.AppliedAxisMode, 1);
    EXPECT_EQ(control<QLabel>("Label107")->text(), f.text(QStringLiteral("AxisMode1Message")));
    f.WorkValues.common.AxisMode() = 2;
    f.applyAxisMode();
    EXPECT_EQ(f.AppliedAxisMode, 1);
    EXPECT_EQ(control<QLabel>("Label107")->text(), f.text(QStringLiteral("AxisMode1Message")));
}

// The three columns get different numbers for each mode set, so a shown value names its set:
// working D 10+m in Edit12, unit 20+m in StaticText12 and standard -30-m in StaticText52.
TEST_F(ParamsView, ColumnsShowTheSelectedModeSet)
{
    TForm1 &f = start(UnitKind::Kind2, " 0.5.0");
    for (int m = 0; m < ModeSetCount; ++m) {
        f.WorkValues.axes[Elevator][m].D() = static_cast<std::int16_t>(10 + m);
        f.CurValues[Elevator][m].D() = static_cast<std::int16_t>(20 + m);
        f.DefValues[Elevator][m].D() = static_cast<std::int16_t>(-30 - m);
    }
    const char *buttons[] = {"Mode0RadioButton", "Mode1RadioButton", "ExtraRadioButton"};
    // Visiting sets 2, 0, 1 in that order shows the columns follow the checked button each time,
    // not only the first choice.
    for (int m : {2, 0, 1}) {
        control<QRadioButton>(buttons[m])->setChecked(true);
        f.showDefaults();
        f.showParameters();
        EXPECT_EQ(f.selectedModeSet(), m);
        EXPECT_EQ(control<QLineEdit>("Edit12")->text(), QString::number(10 + m));
        EXPECT_EQ(control<QLabel>("StaticText12")->text(), QString::number(20 + m));
        EXPECT_EQ(control<QLabel>("StaticText52")->text(), QString::number(-30 - m));
    }
}

} // namespace
} // namespace vireo::paramtest
