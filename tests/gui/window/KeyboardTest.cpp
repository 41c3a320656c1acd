// The window with the keyboard alone: Enter on a focused button, the shortcuts of CONNECT, READ
// and WRITE, and a Tab order that follows the layout with the focus visible at every stop.
#include "gui/link/LinkWindowFixture.h"
#include "gui/window/KeyboardAndHints.h"
#include "widgets/PageControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace vireo::test
{
namespace
{

class Keyboard : public LinkWindowFixture
{
protected:
    TForm1 &startShown()
    {
        TForm1 &f = start(unitConfig(UnitKind::Kind2, " 0.5.0"));
        f.show();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        return f;
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
};

TEST_F(Keyboard, EnterAndTheShortcutsWorkTheButtons)
{
    TForm1 &f = startShown();
    auto *connectButton = control<QAbstractButton>("ConnectSpeedButton");

    // Disconnected, READ and WRITE are off: their shortcuts do nothing (no box comes).
    press(Qt::Key_R, Qt::ControlModifier);
    press(Qt::Key_W, Qt::ControlModifier);

    connectButton->setFocus();
    press(Qt::Key_Return);
    f.Timer2->stop(); // ticks come from the test
    ASSERT_TRUE(f.connected());

    // A value typed and not yet taken is taken before WRITE sends: the focus leaves the field
    // first, as with a click.
    auto *edit = control<QLineEdit>("Edit1");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("77"));
    script.expectMessage(MsgIcon::Question, "CPSWriteCautionMessage", Yes)
        .expectMessage(MsgIcon::Information, "CPSWriteCompleteMessage");
    press(Qt::Key_W, Qt::ControlModifier);
    script.verify();
    EXPECT_EQ(f.CurValues[0][0][AxisField::P], 77);

    script.expectMessage(MsgIcon::Warning, "ParamReadMessage", No)
        .expectMessage(MsgIcon::Information, "CPSReadCompleteMessage");
    press(Qt::Key_R, Qt::ControlModifier);
    script.verify();

    // Enter on the focused READ button, and the keypad's Enter.
    for (const Qt::KeyboardModifiers keypad :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        control("ReadButton")->setFocus();
        script.expectMessage(MsgIcon::Warning, "ParamReadMessage", No)
            .expectMessage(MsgIcon::Information, "CPSReadCompleteMessage");
        press(keypad ? Qt::Key_Enter : Qt::Key_Return, keypad);
        script.verify();
    }

    press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(f.connected());

    // The tooltips name the shortcuts.
    for (const auto &[name, keys] :
         {std::pair{"ConnectSpeedButton", ConnectShortcut}, std::pair{"ReadButton", ReadShortcut},
          std::pair{"WriteButton", WriteShortcut}})
        EXPECT_TRUE(control(name)->toolTip().contains(keys.toString(QKeySequence::NativeText)))
            << name << ": " << control(name)->toolTip().toStdString();
}

TEST_F(Keyboard, TabFollowsTheLayoutAndShowsTheFocusAtEveryStop)
{
    TForm1 &f = startShown();
    connect();
    const QStringList head = {QStringLiteral("ConnectSpeedButton"), QStringLiteral("PageControl1"),
                              QStringLiteral("ReadButton"), QStringLiteral("WriteButton")};
    QStringList grid = {QStringLiteral("Mode0RadioButton")};
    for (const char *edit :
         {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13",
          "Edit14", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23", "Edit27"})
        grid << QString::fromLatin1(edit);
    struct Case {
        const char *page;
        QStringList stops; // after the head
    };
    const Case cases[] = {
        {"TabSheet2", grid},
        {"TabSheet3", {QStringLiteral("GainChartTotalButton")}}, // the chart's choice of lines
        {"TabSheet4",
         {QStringLiteral("PageControl2"), QStringLiteral("DB0RadioButton"),
          QStringLiteral("PirouUseCheckBox"), QStringLiteral("PirouDirCheckBox"),
          QStringLiteral("PirouCheckButton"), QStringLiteral("ERingUseCheckBox")}},
        {"TabSheet5", {QStringLiteral("FileFirmUpdateButton")}},
        {"TabSheet6", {QStringLiteral("ResHeliSelectComboBox"), QStringLiteral("ResetButton")}},
    };
    auto nameOf = [&f](QWidget *w) {
        for (PageControl *pages : {f.PageControl1, f.PageControl2})
            if (w == pages->tabBar())
                return pages->objectName();
        return w ? w->objectName() : QStringLiteral("(none)");
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        f.PageControl1->setCurrentWidget(control(c.page));
        f.PageControl1->tabBar()->setFocus();
        press(Qt::Key_Backtab); // the keyboard's way back to the first stop
        QApplication::processEvents();
        QStringList walked;
        for (int i = 0; i < 40; ++i) {
            QWidget *stop = QApplication::focusWidget();
            walked << nameOf(stop);
            const QImage focused = stop->grab().toImage();
            press(Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_NE(stop->grab().toImage(), focused)
                << "no visible focus on " << nameOf(stop).toStdString();
            if (QApplication::focusWidget() == control("ConnectSpeedButton"))
                break;
        }
        EXPECT_EQ(walked, head + c.stops);
    }
}

} // namespace
} // namespace vireo::test
