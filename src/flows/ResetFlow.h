#pragma once
// The RESET page's flow as the user sees it, from the confirmation to the completion message:
// confirmation led by what the reset puts into the unit, the backup, the preset, the reset
// sequence with its progress, and the boxes that say how it ended. Qt-free; the window and
// vireo-cli supply the operations through ResetFlowHost, so both run the same flow.
#include "files/ResetSequence.h"
#include "flows/FlowHost.h"
#include "link/SerialLink.h"
#include "params/ParameterSet.h"
#include "params/UnitConversion.h"
#include "seams/Clock.h"
#include "seams/Dialogs.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vireo
{

class ResetFlowHost : public FlowHost, public RecordTransferView
{
public:
    virtual SerialLink &link() = 0;
    virtual Clock &clock() = 0;
    // Where the preset files are (the program directory).
    virtual std::filesystem::path presetDir() = 0;
    // The backup before the unit is overwritten (Backup.h backupBeforeOverwrite, into the
    // front end's backup folder); false when the user declined to go on without one.
    [[nodiscard]] virtual bool backupBeforeOverwrite(std::string &note) = 0;

    // The unit's values as last read from or written to it (see ParameterFlowHost::unitValues):
    // the confirmation of a preset reset lists what the preset changes in them.
    virtual ParameterSet unitValues() = 0;
    // The unit copy of a record: what a read-back found, or nothing known.
    virtual void setUnitCopy(Selector group, ModeSet k, const ParameterSet &values) = 0;
    virtual void forgetUnitCopy(Selector group, ModeSet k) = 0;
};

enum class ResetFlowEnd {
    Declined,  // the confirmation or the backup question was not answered yes: nothing sent
    Completed, // the unit took the reset and gave its values back
    Failed     // a box said what went wrong
};

// The reset confirmation: what the reset puts into the unit (the preset by its selector text,
// or the factory settings), for a preset the values it changes in the unit, then the question.
MessageRequest resetConfirmation(ResetFlowHost &host, int heli, const std::string &presetName);

// heli: 0 for the factory reset, otherwise the preset selector's item (preset heli - 1);
// presetName: that item's text, for the confirmation.
ResetFlowEnd runResetFlow(ResetFlowHost &host, int heli, const std::string &presetName);

} // namespace vireo
