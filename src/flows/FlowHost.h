#pragma once
// What the flows ask of the front end that runs them. Each flow's host (ConnectFlowHost,
// ParameterFlowHost, ResetFlowHost, UpdateFlowHost, FileFlowHost) adds what is its own to these;
// the window and vireo-cli implement them, so both run the same flows.
#include "params/ParameterSet.h"
#include "params/UnitConversion.h"
#include "seams/Dialogs.h"

#include <string>
#include <string_view>

namespace vireo
{

// Every flow: its boxes and their texts.
class FlowHost
{
public:
    virtual ~FlowHost() = default;

    virtual Dialogs &dialogs() = 0;
    // The language text of a key (UTF-8; empty when the language file lacks it).
    virtual std::string text(std::string_view key) = 0;
};

// A flow that moves records between the unit and the working values (READ, WRITE, Set, reset),
// as its front end shows it.
class RecordTransferView
{
public:
    virtual ~RecordTransferView() = default;

    // The working values the transfers read into and write from, and the unit they talk to.
    virtual ParameterSet &workValues() = 0;
    virtual UnitProfile unitProfile() = 0;

    // The progress window: shown with its bar at 0, stepped, closed.
    virtual void showProgress() = 0;
    virtual void stepProgress(int n) = 0;
    virtual void closeProgress() = 0;
    virtual void setReadWriteEnabled(bool enabled) = 0;

    virtual void applyAxisMode() = 0;
    // The unit copy follows the working values: records the unit gave or acknowledged are
    // copied, records now Unknown are forgotten, the others stay as they were.
    virtual void takeUnitCopy() = 0;
    virtual void showParameters() = 0;
    // Progress bar of the update page to 0 and READ/WRITE enabled by the active page, when
    // connected.
    virtual void endOfMainFlow() = 0;
};

} // namespace vireo
