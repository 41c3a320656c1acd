#pragma once
// The window for the keyboard and for screen readers: the shortcuts of CONNECT, READ and WRITE,
// the Tab order (header, page tabs, READ and WRITE, then the page), no Tab stop without a
// visible focus, the tooltips of the buttons and read-outs (language texts, with the shortcut
// where there is one), and accessible names for controls whose caption is a number or an image.
// Enter on a focused button is the buttons' own (widgets/EnterClicks.h).
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <vector>

class QAbstractButton;
class QLabel;
class QWidget;

namespace vireo
{

class WindowShell;

// The shortcuts, also what the guide and the tooltips name.
inline const QKeySequence ConnectShortcut{Qt::CTRL | Qt::Key_L};
inline const QKeySequence ReadShortcut{Qt::CTRL | Qt::Key_R};
inline const QKeySequence WriteShortcut{Qt::CTRL | Qt::Key_W};

class KeyboardAndHints : public QObject
{
public:
    // Finds its controls, sets the Tab order and adds the shortcuts; once, after the layout.
    explicit KeyboardAndHints(WindowShell &shell);

    // Tooltips and accessible texts from the language texts now loaded; after each language
    // change.
    void applyTexts();

private:
    struct Hint {
        QWidget *control;
        const char *key;
        const QKeySequence *shortcut; // or nullptr
        bool describes;               // also the accessible description (a number or an image)
    };

    void addShortcut(QAbstractButton *button, const QKeySequence &keys);

    WindowShell &shell_;
    std::vector<Hint> hints_;
    std::vector<QWidget *> named_; // entry fields, read-outs and lists named after their labels
    std::vector<QWidget *> lamps_; // the header's connection lamp (three images)
};

} // namespace vireo
