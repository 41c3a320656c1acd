/*
 * Reads and writes captions and fonts on whichever Qt class carries them by trying casts in a
 * fixed order. Those classes are label, button, group box, menu, action and tab page. Controls are
 * found by object name. findControl splits a slash path and runs findInside once per segment. Each
 * run is a breadth-first search that does not descend into separate windows other than menus.
 * setCaption and caption mirror each other, so a caption read back matches the text set, without
 * the phrase joiners.
 */
#include "gui/window/Captions.h"

#include "gui/window/LanguageTable.h"

#include "app/PhraseBreaks.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QQueue>
#include <QTabWidget>
#include <QWidget>

namespace vireo
{

namespace
{

// The tab widget that shows this widget as one of its pages, and the page's index there.
QTabWidget *tabWidgetOfPage(const QObject *control, int *index)
{
    const auto *page = qobject_cast<const QWidget *>(control);
    if (!page || !page->parentWidget())
        return nullptr;
    // A tab page's parent is the tab widget's internal stacked widget, so the QTabWidget is the
    // page's grandparent.
    auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
    if (!tabs)
        return nullptr;
    *index = tabs->indexOf(const_cast<QWidget *>(page));
    // A QTabWidget grandparent that does not hold this widget as a page gives -1, and so no tab.
    return *index >= 0 ? tabs : nullptr;
}

// A window of its own whose names are its own business; menus pop up as windows but
// belong to the window whose menu bar holds them.
bool isSeparateWindow(const QObject *object)
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget);
}

QObject *findInside(QObject &scope, QStringView name)
{
    // Breadth-first, level by level: a name found two levels down wins over one found three levels
    // down, whatever the order of siblings.
    QQueue<QObject *> pending;
    for (QObject *child : scope.children())
        pending.enqueue(child);
    while (!pending.isEmpty()) {
        QObject *object = pending.dequeue();
        if (object->objectName() == name)
            return object;
        // A separate window's own name still matches above, which lets a path step into it. Its
        // children are only searched when the next path segment starts inside it.
        if (isSeparateWindow(object))
            continue;
        for (QObject *child : object->children())
            pending.enqueue(child);
    }
    return nullptr;
}

} // namespace

QString phrased(const QString &text)
{
    return QString::fromStdU16String(withPhraseBreaks(text.toStdU16String()));
}

bool setCaption(QObject *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control)) {
        label->setTextFormat(Qt::PlainText);
        // Only wrapping labels get joiners. caption() strips them again on reading.
        label->setText(label->wordWrap() ? phrased(text) : text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setText(text);
    } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
        group->setTitle(text);
    } else if (auto *menu = qobject_cast<QMenu *>(control)) {
        menu->setTitle(text);
    } else if (auto *action = qobject_cast<QAction *>(control)) {
        action->setText(text);
    } else {
        // Set by tabWidgetOfPage when it finds the page; only read when a tab widget came back.
        int index = -1;
        QTabWidget *tabs = tabWidgetOfPage(control, &index);
        if (!tabs)
            return false;
        tabs->setTabText(index, text);
    }
    return true;
}

QString caption(const QObject *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return QString::fromStdU16String(withoutJoiners(label->text().toStdU16String()));
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    if (const auto *menu = qobject_cast<const QMenu *>(control))
        return menu->title();
    if (const auto *action = qobject_cast<const QAction *>(control))
        return action->text();
    int index = -1;
    if (const QTabWidget *tabs = tabWidgetOfPage(control, &index))
        return tabs->tabText(index);
    return {};
}

void setControlFont(QObject *control, const QString &family, int pointSize, int charset)
{
    auto adjusted = [&](QFont font) {
        if (!family.isEmpty())
            font.setFamily(uiFontFamily(family));
        if (pointSize > 0)
            font.setPointSize(pointSize);
        return font;
    };
    if (auto *widget = qobject_cast<QWidget *>(control))
        widget->setFont(adjusted(widget->font()));
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setFont(adjusted(action->font()));
    else
        return;
    // Reached only for widgets and actions; any other object returned above without the property.
    control->setProperty("fontCharset", charset);
}

bool setComboItem(QObject *control, int index, const QString &text)
{
    auto *box = qobject_cast<QComboBox *>(control);
    if (!box || index < 0)
        return false;
    // Pads with empty items up to index. Setting item 3 of a box with 1 item adds items 1, 2 and
    // 3, then sets item 3's text.
    while (box->count() <= index)
        box->addItem(QString());
    box->setItemText(index, text);
    return true;
}

QObject *findControl(QObject &root, QStringView path)
{
    QObject *scope = &root;
    // Each segment searches inside the previous segment's match. For example, "Form2/Label1" finds
    // Form2 under root, then Label1 inside Form2. A segment with no match ends the search with
    // nullptr.
    for (QStringView name : path.split(u'/')) {
        scope = findInside(*scope, name);
        if (!scope)
            return nullptr;
    }
    return scope;
}

} // namespace vireo
