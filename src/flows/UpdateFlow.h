#pragma once
// The firmware update as the user sees it, from the file choice to the read after the
// reconnection: the confirmation (file name and unit kind) and the backup, the transfer with
// its progress, the outcome box, the rediscovery and the read of the parameters. Qt-free; the
// window and vireo-cli supply the operations through UpdateFlowHost, so both run the same flow.
#include "firmware/FirmwareFile.h"
#include "firmware/FirmwareTransfer.h"
#include "flows/FlowHost.h"
#include "link/SerialLink.h"
#include "link/Version.h"
#include "seams/Dialogs.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vireo
{

class UpdateFlowHost : public FlowHost
{
public:
    virtual SerialLink &link() = 0;
    virtual UnitKind unitKind() = 0;
    virtual std::string firmwareVersion() = 0;

    // The update starts (window: polling paused, UPDATE disabled, bar at 0) and ends, however
    // it ends (locked controls free again, the status line cleared).
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    // The file is accepted: nothing of the window changes under the transfer.
    virtual void lockForTransfer() = 0;
    // The status line says "updating" (the file was accepted).
    virtual void transferStarted() = 0;
    // After every block attempt: bar position 0..100 (it counts attempts), the flagged block
    // being sent (from 1; a block sent again keeps its number) of total.
    virtual void transferProgress(int position, std::size_t block, std::size_t total) = 0;
    virtual void processEvents() = 0;
    virtual void clearProgress() = 0;

    // See the window's members of the same names.
    [[nodiscard]] virtual bool backupBeforeOverwrite(std::string &note) = 0;
    virtual void setParamsLoaded(bool loaded) = 0;
    virtual void forgetUnitValues() = 0;
    // Discovery with identification; true with the unit's port open.
    [[nodiscard]] virtual bool findUnitPort() = 0;
    // Identification on the port discovery left open.
    virtual void identifyUnit() = 0;
    virtual void disconnectUnit() = 0;
    // The read of every record as connecting does it (no dialogs of its own but errors).
    virtual void readParameters() = 0;
    // The unit stopped answering: disconnect and say so.
    virtual void reportLinkLost() = 0;
    virtual void showDefaults() = 0;
    // What happened last, where the front end says it (the window's status line).
    virtual void showStatus(const std::string &text) = 0;
    // Discovery without identification or any change to what is shown: does a unit answer?
    virtual bool unitAnswers() = 0;
};

enum class UpdateFlowEnd {
    Declined,  // no file chosen, or the confirmation or backup question not answered yes
    Completed, // the unit took the image and was found again
    Failed     // a box said what went wrong
};

// The lines of the update's confirmation that name the firmware in the unit and, when the
// image carries it, the firmware in the file, and say plainly when the file's is older or the
// same.
std::string firmwareVersionLines(UpdateFlowHost &host, const FirmwareFile &file);

// fileName: the image to send; without one the host's dialogs choose it.
UpdateFlowEnd runUpdateFlow(UpdateFlowHost &host, const std::optional<std::string> &fileName = std::nullopt);

} // namespace vireo
