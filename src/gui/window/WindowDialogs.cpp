/*
 * Wraps another Dialogs. Each box or file dialog runs inside withProgressHidden, which hides the
 * visible progress forms, shows the inner dialog, then shows those forms again and sets each bar
 * back to its earlier value.
 */
#include "gui/window/WindowDialogs.h"

#include "widgets/TProgressForm.h"

#include <QProgressBar>

#include <utility>
#include <vector>

namespace vireo
{

// The forms are held as QPointer. A form destroyed later reads as null, and the loops below skip
// it.
WindowDialogs::WindowDialogs(Dialogs &inner, QList<TProgressForm *> progressForms) : inner_(inner)
{
    for (TProgressForm *form : progressForms)
        progressForms_.append(form);
}

template <class F> auto WindowDialogs::withProgressHidden(F &&show)
{
    // Only forms visible at the call are recorded, each with its bar value. For example, one form
    // at 40 and one already hidden: only the first is shown again, at 40.
    std::vector<std::pair<QPointer<TProgressForm>, int>> hidden;
    for (const QPointer<TProgressForm> &form : progressForms_)
        if (form && form->isVisible()) {
            hidden.emplace_back(form, form->position());
            form->hide();
        }
    auto answer = show();
    // A form deleted while the dialog was up is null here and is not shown again.
    for (auto &[form, position] : hidden)
        if (form) {
            form->show(); // showing starts the bar at 0: put it back where it was
            form->ProgressBar1->setValue(position);
        }
    return answer;
}

MsgButton WindowDialogs::message(const MessageRequest &request)
{
    return withProgressHidden([&] { return inner_.message(request); });
}

std::optional<std::string> WindowDialogs::openFileName(const FileRequest &request)
{
    return withProgressHidden([&] { return inner_.openFileName(request); });
}

std::optional<std::string> WindowDialogs::saveFileName(const FileRequest &request)
{
    return withProgressHidden([&] { return inner_.saveFileName(request); });
}

} // namespace vireo
