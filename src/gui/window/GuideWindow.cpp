#include "gui/window/GuideWindow.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vireo
{

GuideWindow::GuideWindow(QWidget *owner) : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("GuideWindow"));
    browser_->setObjectName(QStringLiteral("GuideBrowser"));
    browser_->setOpenExternalLinks(false); // the guide links only to its own sections
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Wide enough for the pictures of the window at their own size.
    resize(860, 720);
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void GuideWindow::showAt(const QString &file, const QString &anchor, const QString &title)
{
    setWindowTitle(title);
    setAccessibleName(title);
    // Shown first: the anchor's place depends on the width the text is laid out in.
    show();
    raise();
    activateWindow();
    QUrl url = QUrl::fromLocalFile(file);
    url.setFragment(anchor);
    if (browser_->source().adjusted(QUrl::RemoveFragment) != url.adjusted(QUrl::RemoveFragment))
        browser_->setSource(url);
    browser_->scrollToAnchor(anchor);
    browser_->setFocus();
}

} // namespace vireo
