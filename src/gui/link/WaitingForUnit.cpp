/*
 * Hooks for the wait of one exchange: inside a flow, each tick repaints the window, and once past
 * the threshold it shows the note, which waited hides again.
 */
#include "gui/link/WaitingForUnit.h"

#include "gui/window/WindowShell.h"

#include <QLabel>

namespace vireo
{

void WaitingForUnit::waiting(std::int64_t sinceCommandMs)
{
    if (!shell_.flows.busy())
        return;
    if (note_ && sinceCommandMs >= NoteAfterMs && note_->isHidden()) {
        note_->setText(shell_.text(QStringLiteral("StatusWaitingForUnit")));
        note_->show();
    }
    shell_.clock().processEvents();
}

void WaitingForUnit::waited()
{
    if (note_)
        note_->hide();
}

} // namespace vireo
