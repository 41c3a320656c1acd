// The help panel of the control parameter page follows the pointer over the gain labels.
#include "support/MainWindowFixture.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>

namespace vireo::test
{
namespace
{

class ContextHelpTest : public MainWindowFixture
{
protected:
    // Each help key triple is heading, summary and body; the body's "#" separators show in the
    // panel as line breaks, each followed by a newline, so "P one#P two#P three" becomes "P one\nP
    // two\nP three\n", as group() builds it.
    void SetUp() override
    {
        // The help texts set fonts; later lines take the font fields of the first.
        QString file = QStringLiteral("DialogMessageOk,OK,Arial,9,0\r\n");
        for (const char *group : {"P", "I", "D", "FF", "HLD", "CTL", "ACG", "ACR"})
            file +=
                QStringLiteral(
                    "CPS%1Help1,%1 heading\r\nCPS%1Help2,%1 summary\r\nCPS%1Help3,%1 one#%1 two#%1 three\r\n")
                    .arg(QLatin1String(group));
        dir.writeLanguageFile(file.toLatin1());
        start();
    }

    void enter(const char *label)
    {
        // Enter and leave are delivered with sendEvent, with no real pointer movement, so the
        // window's handlers run before the call returns.
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(control(label), &event);
    }
    void leave(const char *label)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(control(label), &event);
    }

    // The panel is read in the order heading, summary, body, which are Label68, Label69 and
    // Label67.
    QStringList panel()
    {
        return {control<QLabel>("Label68")->text(), control<QLabel>("Label69")->text(),
                control<QLabel>("Label67")->text()};
    }
    static QStringList group(const char *name)
    {
        const QString g = QLatin1String(name);
        return {g + QStringLiteral(" heading"), g + QStringLiteral(" summary"),
                g + QStringLiteral(" one\n") + g + QStringLiteral(" two\n") + g + QStringLiteral(" three\n")};
    }
};

TEST_F(ContextHelpTest, EnteringARowLabelShowsItsGroupAndLeavingClearsThePanel)
{
    // Three labels per help group; entering one fills all three panel labels with its group, and
    // leaving it empties them again.
    const std::vector<std::pair<const char *, const char *>> rows = {
        {"Label1", "P"},   {"Label10", "P"},   {"Label19", "P"},   {"Label2", "I"},    {"Label11", "I"},
        {"Label20", "I"},  {"Label3", "D"},    {"Label12", "D"},   {"Label21", "D"},   {"Label4", "FF"},
        {"Label13", "FF"}, {"Label22", "FF"},  {"Label5", "HLD"},  {"Label14", "HLD"}, {"Label23", "HLD"},
        {"Label9", "CTL"}, {"Label18", "CTL"}, {"Label27", "CTL"},
    };
    for (const auto &[label, name] : rows) {
        enter(label);
        EXPECT_EQ(panel(), group(name)) << label;
        leave(label);
        EXPECT_EQ(panel(), QStringList({"", "", ""})) << label;
    }
}

TEST_F(ContextHelpTest, StatusPageLabelsFillThePanelWithoutClearingIt)
{
    const std::vector<std::pair<const char *, const char *>> labels = {
        {"Label37", "P"}, {"Label40", "P"},  {"Label43", "P"}, {"Label38", "I"},  {"Label102", "I"},
        {"Label44", "I"}, {"Label104", "I"}, {"Label75", "I"}, {"Label101", "I"},
    };
    for (const auto &[label, name] : labels) {
        // Label3 first puts the D group in the panel, so the check after leave shows that leaving
        // a status label keeps its own group rather than clearing or restoring the earlier text.
        enter("Label3"); // something else first
        enter(label);
        leave(label);
        EXPECT_EQ(panel(), group(name)) << label;
    }
    // Back on the parameter page the panel keeps that text until a row label is left.
    leave("Label5");
    // Leaving a parameter row label clears the panel even though that label was not entered here.
    EXPECT_EQ(panel(), QStringList({"", "", ""}));
}

TEST_F(ContextHelpTest, HiddenACRowLabelsOnlyClear)
{
    for (const char *label : {"Label90", "Label91", "Label92", "Label93", "Label94", "Label95"}) {
        enter("Label1");
        // Labels 90 to 95 do not fill the panel, which still shows the P group from Label1, yet
        // leaving them clears it.
        enter(label);
        EXPECT_EQ(panel(), group("P")) << label;
        leave(label);
        EXPECT_EQ(panel(), QStringList({"", "", ""})) << label;
    }
}

TEST_F(ContextHelpTest, GroupWithoutTextsShowsAnEmptyPanel)
{
    // The window is started again after the file is rewritten without any help keys, so entering a
    // row label leaves all three panel labels empty.
    dir.writeLanguageFile("DialogMessageOk,OK\r\n");
    start();
    enter("Label1");
    EXPECT_EQ(panel(), QStringList({"", "", ""}));
}

} // namespace
} // namespace vireo::test
