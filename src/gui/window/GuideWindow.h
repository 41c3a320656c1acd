#pragma once
// The user guide in a window of the program: the guide's HTML file of the window's language in
// a text browser, opened at a section. No web browser and no network: the guide and its
// pictures are files in the program's data folder.
#include <QWidget>

class QTextBrowser;

namespace vireo
{

class GuideWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GuideWindow(QWidget *owner);

    // Shows file (an HTML file) at its anchor, in front of the other windows.
    void showAt(const QString &file, const QString &anchor, const QString &title);

    QTextBrowser *browser() const { return browser_; }

private:
    QTextBrowser *browser_;
};

} // namespace vireo
