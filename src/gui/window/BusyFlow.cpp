#include "gui/window/BusyFlow.h"

#include "gui/window/WindowShell.h"

#include <QTimer>
#include <QWidget>

namespace vireo
{

BusyFlow::BusyFlow(WindowShell &form, Flow flow)
    : form_(form), started_(form.flows.begin(flow)), locks_(started_ && locksControls(flow))
{
    if (locks_)
        form_.applyEnableRule();
}

BusyFlow::~BusyFlow()
{
    if (!started_)
        return;
    const bool close = form_.flows.end();
    if (locks_)
        form_.applyEnableRule();
    if (close) {
        // From the event loop, not from inside the handler that ran the flow.
        QWidget *window = &form_.windowWidget();
        QTimer::singleShot(0, window, [window] { window->close(); });
    }
}

} // namespace vireo
