// Help > User guide (F1): the guide of the window's language, in a window of the program, at the
// section of the page that is showing.
#include "gui/window/GuideWindow.h"
#include "support/MainWindowFixture.h"
#include "widgets/PageControl.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>

namespace vireo::test
{
namespace
{

// Where the anchor's heading lies in the laid-out guide; nothing when the guide has no such anchor.
std::optional<int> anchorTop(const QTextBrowser &browser, const QString &anchor)
{
    const QTextDocument *document = browser.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return static_cast<int>(
                    std::lround(document->documentLayout()->blockBoundingRect(block).top()));
    return std::nullopt;
}

class GuideTest : public MainWindowFixture
{
};

TEST_F(GuideTest, F1OpensTheGuideAtTheSectionOfThePageShowing)
{
    for (const char *file : {"guide/ja/index.html", "guide/en/index.html", "lang/en/language.dat"}) {
        QDir().mkpath(dir.path() + QFileInfo(QString::fromLatin1(file)).path());
        dir.copyShipped(QString::fromLatin1(file));
    }
    TForm1 &f = start();
    f.show();
    QApplication::setActiveWindow(&f);

    struct Case {
        const char *page;
        const char *innerPage;
        const char *anchor;
    };
    const Case cases[] = {
        {"TabSheet2", "TabSheet7", "page-control"}, {"TabSheet3", "TabSheet7", "page-status"},
        {"TabSheet4", "TabSheet7", "options-1"},    {"TabSheet4", "TabSheet8", "options-2"},
        {"TabSheet4", "TabSheet9", "options-3"},    {"TabSheet5", "TabSheet7", "page-update"},
        {"TabSheet6", "TabSheet7", "page-reset"},
    };
    for (const QString &language : {QStringLiteral("en"), QString()}) {
        f.MenuLanguageClick(language);
        const QString folder = language.isEmpty() ? QStringLiteral("ja") : language;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.page) + "/" + c.innerPage + " " + folder.toStdString());
            f.PageControl1->setCurrentWidget(control(c.page));
            f.PageControl2->setCurrentWidget(control(c.innerPage));
            QTest::keyClick(&f, Qt::Key_F1);
            QApplication::processEvents();

            auto *guide = f.findChild<GuideWindow *>();
            ASSERT_NE(guide, nullptr);
            EXPECT_TRUE(guide->isVisible());
            EXPECT_EQ(guide->windowTitle(), f.text(QStringLiteral("GuideWindowTitle")));
            const QTextBrowser &browser = *guide->browser();
            EXPECT_TRUE(browser.source().isLocalFile());
            EXPECT_TRUE(browser.source().path().endsWith(QStringLiteral("/guide/") + folder + "/index.html"))
                << browser.source().toString().toStdString();
            const std::optional<int> top = anchorTop(browser, QString::fromLatin1(c.anchor));
            ASSERT_TRUE(top) << "the guide has no section " << c.anchor;
            // Its heading at the top of the view, unless the guide ends before that.
            const QScrollBar &bar = *browser.verticalScrollBar();
            EXPECT_NEAR(bar.value(), std::min(*top, bar.maximum()), 2);
            EXPECT_GT(*top, 0);
            guide->close();
            QApplication::setActiveWindow(&f); // as the window manager does when the guide closes
        }
    }
    EXPECT_TRUE(dialogs.allShown());
}

} // namespace
} // namespace vireo::test
