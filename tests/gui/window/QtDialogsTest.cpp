// Message boxes of the program: the window caption as title, the icon of the kind, buttons
// captioned with the language texts, the focused button, and the answer of the button used.
#include "gui/window/QtDialogs.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace vireo::test
{
namespace
{

class QtDialogsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // The four button keys give each standard button its own caption, so by text alone the
        // test can tell which buttons a box shows, which one it focuses and which one it presses.
        dir.writeLanguageFile(
            shiftJis(QStringLiteral("DialogMessageOk,了解\r\nDialogMessageYes,はい\r\n"
                                    "DialogMessageNo,いいえ\r\nDialogMessageCancel,やめる\r\n")));
        start();
        // The dialogs are bound to the window; the check on seen.title shows that each box then
        // takes the window caption as its title.
        real.setWindow(form.get());
    }

    // Filled from inside the box's modal loop, so it holds the values only after message()
    // returns.
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString focused;
    };

    // Shows the request; once the box is up, records it and presses the button captioned press.
    MsgButton showAndPress(const MessageRequest &request, const QString &press, Seen &seen)
    {
        // message() blocks in the box's modal loop, so the inspection is queued with a zero-delay
        // timer first; it runs once that loop dispatches events, when the box is the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no message box";
                return;
            }
            seen.title = box->windowTitle();
            seen.text = box->text().remove(QChar(0x2060)); // without the joiners of the phrase breaks
            seen.icon = box->icon();
            for (QAbstractButton *b : box->buttons())
                seen.buttons << b->text();
            // The default button is taken as the focused one; a box without one leaves focused
            // empty.
            if (box->defaultButton())
                seen.focused = box->defaultButton()->text();
            // Each button whose caption matches press is clicked; the four captions differ, so at
            // most one button matches.
            for (QAbstractButton *b : box->buttons())
                if (b->text() == press)
                    b->click();
        });
        // seen is captured by reference and filled inside this call.
        return real.message(request);
    }

    QtDialogs real;
};

// One box setup and what must be seen: icon kind, button mask, focused button, caption to press,
// expected answer, expected QMessageBox icon and expected captions.
struct Case {
    MsgIcon icon;
    unsigned buttons;
    MsgButton focused;
    QString press;
    MsgButton answer;
    QMessageBox::Icon shown;
    QStringList captions; // in any order
};

TEST_F(QtDialogsTest, BoxesCarryCaptionIconButtonsAndAnswer)
{
    // Both question cases press the button that is not focused: with No focused, pressing はい must
    // still answer Yes, so the answer comes from the button used, not the default.
    const std::vector<Case> cases = {
        {MsgIcon::Error, Ok, Ok, QStringLiteral("了解"), Ok, QMessageBox::Critical, {QStringLiteral("了解")}},
        {MsgIcon::Information,
         Ok,
         Ok,
         QStringLiteral("了解"),
         Ok,
         QMessageBox::Information,
         {QStringLiteral("了解")}},
        {MsgIcon::Question,
         Yes | No,
         No,
         QStringLiteral("はい"),
         Yes,
         QMessageBox::Question,
         {QStringLiteral("はい"), QStringLiteral("いいえ")}},
        {MsgIcon::Question,
         Yes | No,
         Yes,
         QStringLiteral("いいえ"),
         No,
         QMessageBox::Question,
         {QStringLiteral("はい"), QStringLiteral("いいえ")}},
        {MsgIcon::Warning,
         Ok | Cancel,
         Cancel,
         QStringLiteral("やめる"),
         Cancel,
         QMessageBox::Warning,
         {QStringLiteral("了解"), QStringLiteral("やめる")}},
    };
    for (const Case &c : cases) {
        MessageRequest request;
        request.icon = c.icon;
        request.key = "SomeKey";
        // The text mixes a newline, a range in parentheses and tag-like markup; once the joiners
        // are stripped, it must come back unchanged.
        request.text = "line one\n(0-5000) <b>not markup</b>";
        request.buttons = c.buttons;
        request.focused = c.focused;
        Seen seen;
        EXPECT_EQ(showAndPress(request, c.press, seen), c.answer) << c.press.toStdString();
        EXPECT_EQ(seen.title, QStringLiteral("VIREO Ver.1.6.5"));
        EXPECT_EQ(seen.text, QString::fromStdString(request.text));
        EXPECT_EQ(seen.icon, c.shown);
        // Only the set of buttons is checked, so both lists are sorted before the comparison.
        QStringList shown = seen.buttons, expected = c.captions;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
        // Turns the focused value back into its caption; any value other than Ok, Yes or No falls
        // to the Cancel caption, which covers every case in the table.
        const QString focusedCaption = c.focused == Ok    ? QStringLiteral("了解")
                                       : c.focused == Yes ? QStringLiteral("はい")
                                       : c.focused == No  ? QStringLiteral("いいえ")
                                                          : QStringLiteral("やめる");
        EXPECT_EQ(seen.focused, focusedCaption);
    }
}

// A box with a list (the review of a write): the text, the list, which scrolls once it is long,
// then the question; the focused button is the default one and Escape answers Cancel.
TEST_F(QtDialogsTest, ListBoxScrollsItsListAndKeepsItsQuestionAndDefault)
{
    // Fields in order: icon, key, text, buttons and focused button; the list and the text after it
    // are filled below.
    MessageRequest request{MsgIcon::Question, "CPSWriteCautionMessage", "These values change:", Yes | Cancel,
                           Yes};
    // Each entry becomes one line of the list, so the block count must be 40, and the list must be
    // long enough to need scrolling.
    for (int i = 0; i < 40; ++i)
        request.list.push_back("Aileron, MODE0, P gain: " + std::to_string(i) + " -> " +
                               std::to_string(i + 1));
    request.after = "Write the settings to the unit?";
    // All four pairs of focused button and way of closing are tried; Escape must answer Cancel
    // even when Yes is the default.
    for (const MsgButton focus : {Yes, Cancel})
        for (const bool escape : {false, true}) {
            request.focused = focus;
            QString question, focused;
            int lines = 0, defaults = 0;
            bool scrolls = false;
            QTimer::singleShot(0, [&] {
                QWidget *box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                // Here the list and the question are found by their object names rather than
                // through QMessageBox accessors.
                auto *list = box->findChild<QPlainTextEdit *>(QStringLiteral("MessageList"));
                ASSERT_NE(list, nullptr);
                lines = list->document()->blockCount();
                // A vertical scroll bar maximum above zero means the content is taller than the
                // visible area.
                scrolls = list->verticalScrollBar()->maximum() > 0;
                question =
                    box->findChild<QLabel *>(QStringLiteral("MessageQuestion"))->text().remove(QChar(0x2060));
                // Counts the default buttons so the test can demand exactly one; that one is
                // clicked, but when escape is set no button is clicked and the key goes to the box
                // instead.
                defaults = 0;
                for (QPushButton *b : box->findChildren<QPushButton *>())
                    defaults += b->isDefault() ? 1 : 0;
                for (QPushButton *b : box->findChildren<QPushButton *>())
                    if (b->isDefault()) {
                        focused = b->text();
                        if (!escape)
                            b->click();
                    }
                if (escape)
                    QTest::keyClick(box, Qt::Key_Escape);
            });
            // Escape answers Cancel whatever was focused; otherwise the answer is the focused
            // button, since that is the one clicked.
            EXPECT_EQ(real.message(request), escape ? Cancel : focus);
            EXPECT_EQ(lines, 40);
            EXPECT_TRUE(scrolls);
            EXPECT_EQ(question, QString::fromStdString(request.after));
            EXPECT_EQ(focused, focus == Yes ? QStringLiteral("はい") : QStringLiteral("やめる"));
            EXPECT_EQ(defaults, 1) << "one default button";
        }
}

} // namespace
} // namespace vireo::test
