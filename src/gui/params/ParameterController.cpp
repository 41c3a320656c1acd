// The parameter transfers and the read/write flows: the transfers run on the controller's
// copies with the connected unit's kind and firmware; the flows run through a host that maps
// their steps onto the controls, dialogs and progress window.
#include "gui/params/ParameterController.h"

#include "flows/ParameterFlows.h"
#include "gui/window/WindowText.h"
#include "link/SerialLink.h"
#include "params/BlockTransfer.h"
#include "params/ChangeReview.h"
#include "widgets/TProgressForm.h"

#include <QProgressBar>

namespace vireo
{

// Adapts the flow interface to this controller: each call forwards to the controller, its shell or
// the parameter window. One is made on the stack for each flow run and holds the controller by
// reference.
class ParameterController::FlowHost : public ParameterFlowHost
{
public:
    explicit FlowHost(ParameterController &c) : c_(c) {}

    bool connected() override { return c_.shell_.connected(); }
    bool readGroup(Selector group, ModeSet k) override { return c_.readGroup(group, k); }
    bool writeGroup(Selector group, ModeSet k) override { return c_.writeGroup(group, k); }
    ParameterSet &workValues() override { return c_.WorkValues; }
    UnitProfile unitProfile() override { return c_.window_.unitProfile(); }
    bool linkLost() override { return c_.window_.unitLink().lost(); }
    void disconnect() override { c_.window_.disconnectUnit(); }

    std::string text(std::string_view key) override { return windowText(c_.shell_, key); }
    MsgButton showMessage(const FlowDialog &d, const std::string &shown) override
    {
        // The dialog is built from the flow's description, keeping the key and showing the text
        // that was already filled in.
        return c_.shell_.dialogs().message({d.icon, std::string(d.key), shown, d.buttons, d.focused});
    }
    void saveParameterFile() override { c_.window_.saveParameterFile(); }

    // READ and WRITE are off while the flow runs: the enable rule holds every flow off.
    void setReadWriteEnabled(bool) override {}
    void showProgress() override
    {
        // The bar is reset before showing, so the form does not start at a previous run's
        // position.
        c_.WriteProgressForm->ProgressBar1->setValue(0);
        c_.WriteProgressForm->show();
    }
    void stepProgress(int n) override { c_.WriteProgressForm->step(n); }
    void closeProgress() override { c_.WriteProgressForm->close(); }
    // Lets the window paint and take input while the flow runs.
    void processEvents() override { c_.shell_.clock().processEvents(); }
    void waitWithEvents(int ms) override { c_.waitWithEvents(ms); }

    void applyAxisMode() override { c_.applyAxisMode(); }
    void takeUnitCopy() override { c_.takeUnitCopy(); }
    void forgetUnitCopy(Selector group, ModeSet k) override { c_.forgetUnitCopy(group, k); }
    void showParameters() override { c_.showParameters(); }
    void showDefaults() override { c_.showDefaults(); }
    void endOfMainFlow() override { c_.endOfMainFlow(); }

    ParameterSet unitValues() override { return c_.unitValues(); }
    MsgButton showRequest(const MessageRequest &request) override
    {
        return c_.shell_.dialogs().message(request);
    }
    // Reads into the caller's set and raw words instead of WorkValues, so what the unit returns
    // can be compared without touching the working values.
    bool readBack(Selector group, ModeSet k, ParameterSet &found, std::vector<std::int16_t> &words) override
    {
        return vireo::readGroup(c_.window_.unitLink(), c_.window_.unitProfile(), group, k, found, &words);
    }
    void setUnitCopy(Selector group, ModeSet k, const ParameterSet &values) override
    {
        c_.setUnitCopy(group, k, values);
    }
    // Sends the given values, whereas writeGroup sends WorkValues.
    bool writeGroupFrom(Selector group, ModeSet k, ParameterSet &values) override
    {
        return vireo::writeGroup(c_.window_.unitLink(), c_.window_.unitProfile(), group, k, values);
    }
    bool backupBeforeWrite(std::string &note) override { return c_.window_.backupBeforeWrite(note); }

private:
    ParameterController &c_;
};

bool ParameterController::readGroup(Selector group, ModeSet k)
{
    return vireo::readGroup(window_.unitLink(), window_.unitProfile(), group, k, WorkValues);
}

bool ParameterController::writeGroup(Selector group, ModeSet k)
{
    return vireo::writeGroup(window_.unitLink(), window_.unitProfile(), group, k, WorkValues);
}

void ParameterController::forgetUnitValues()
{
    // The helper gets WorkValues and both record maps; the option block's flag is cleared here
    // beside it.
    vireo::forgetUnitValues(WorkValues, CurKnown, DefKnown);
    CurCommonKnown = false;
}

void ParameterController::setUnitCopy(Selector group, ModeSet k, const ParameterSet &values)
{
    // The gain records, their known flags, the option block and its flag are passed together, so
    // one call covers either a gain record or the option block.
    vireo::setUnitCopy({CurValues, CurKnown, CurCommon, CurCommonKnown}, group, k, values);
}

void ParameterController::forgetUnitCopy(Selector group, ModeSet k)
{
    vireo::forgetUnitCopy({CurValues, CurKnown, CurCommon, CurCommonKnown}, group, k);
}

ParameterSet ParameterController::unitValues() const
{
    return unitCopyValues(CurValues, CurKnown, CurCommon, CurCommonKnown);
}

void ParameterController::readFlow(bool ask)
{
    FlowHost host(*this);
    runReadFlow(host, ask);
    restartHistory(); // what came before was not what the unit holds
    // The status line reports READ only when every main record the unit holds is now known in
    // WorkValues. Records the unit's profile lacks are skipped, so a failed mode set leaves the
    // line as it was.
    bool whole = true;
    for (const RecordRef &r : mainWriteRecords())
        whole = whole &&
                (!groupInUnit(r.group, r.k, window_.unitProfile()) || WorkValues.origins.known(r.group, r.k));
    if (whole)
        window_.showStatus(windowText(shell_, "StatusRead"));
}

void ParameterController::writeFlow()
{
    FlowHost host(*this);
    const WriteReport report = runWriteFlow(host);
    // Something went out unless every record stayed NotWritten: with four records all NotWritten,
    // sent is false and the status line is left alone.
    const bool sent = report.with(RecordFate::NotWritten).size() != report.records.size();
    // A verified write picks StatusPutBack when hasUnwrittenChanges still finds differences, and
    // StatusWritten otherwise.
    if (report.verified())
        window_.showStatus(windowText(shell_, hasUnwrittenChanges() ? "StatusPutBack" : "StatusWritten"));
    else if (sent)
        window_.showStatus(windowText(shell_, "StatusWriteIncomplete"));
    history.record(WorkValues); // what the unit now holds, as the present step
    window_.editStateChanged();
}

void ParameterController::workValuesEdited()
{
    if (showing_)
        return; // part of what is being shown; its caller records the step
    // Each edit made outside showing becomes one undo step, and the marks and the title then
    // follow it.
    history.record(WorkValues);
    showUnwrittenMarks();
    window_.editStateChanged();
}

void ParameterController::restartHistory()
{
    // Starts the history anew from the present WorkValues.
    history.reset(WorkValues);
    window_.editStateChanged();
}

bool ParameterController::undo()
{
    const std::optional<ParameterSet> step = history.undo();
    if (!step)
        return false;
    // The step passes through restoredStep with the present unit copy; showParameters then shows
    // it under showing_, so no new step is recorded.
    WorkValues = restoredStep(*step, unitValues());
    showParameters();
    return true;
}

bool ParameterController::redo()
{
    const std::optional<ParameterSet> step = history.redo();
    if (!step)
        return false;
    WorkValues = restoredStep(*step, unitValues());
    showParameters();
    return true;
}

void ParameterController::writeCommonFlow()
{
    FlowHost host(*this);
    runWriteCommonFlow(host);
}

void ParameterController::takeUnitCopy()
{
    // Both the gain records and the option block take WorkValues, each with its own known flags.
    vireo::takeUnitCopy(WorkValues, CurValues, CurKnown);
    vireo::takeUnitCopy(WorkValues, CurCommon, CurCommonKnown);
}

void ParameterController::waitWithEvents(int ms)
{
    shell_.clock().waitWithEvents(ms);
}

void ParameterController::endOfMainFlow()
{
    if (shell_.connected())
        view_.ProgressBar1->setValue(0);
}

void ParameterController::ReadButtonClick()
{
    readFlow(true);
}

void ParameterController::WriteButtonClick()
{
    writeFlow();
}

} // namespace vireo
