/*
 * Makes Return or keypad Enter click a focused button: an event filter clicks the button and
 * swallows the key press. The filter is created as a child of the button, so Qt deletes it along
 * with the button.
 */
#include "widgets/EnterClicks.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace vireo
{

namespace
{

class EnterClicks : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out so that keypad Enter counts; with Shift, Ctrl or Alt held,
        // the key is left for the button to handle.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat()) // held down: once
            static_cast<QAbstractButton *>(watched)->click();
        return true;
    }
};

} // namespace

void clickOnEnter(QAbstractButton &button)
{
    button.installEventFilter(new EnterClicks(&button));
}

} // namespace vireo
