#include "flows/UpdateFlow.h"

#include "common/Paths.h"
#include "common/Text.h"
#include "files/FileNames.h"
#include "files/ParameterFile.h"

#include <memory>

namespace vireo
{
namespace
{

const std::string UpdateFileFilter = "firmware|*.dat";

// note: a line appended to the language text (where the backup went)
void showLanguageBox(UpdateFlowHost &host, MsgIcon icon, const std::string &key, const std::string &note = {})
{
    host.dialogs().message({icon, key, host.text(key) + note, Ok, Ok});
}

// Ends the update however the file choice and transfer end, so an exception leaves neither
// polling paused nor the window locked.
class UpdateScope
{
public:
    explicit UpdateScope(UpdateFlowHost &host) : host_(host) { host_.beginUpdate(); }
    ~UpdateScope() { host_.endUpdate(); }
    UpdateScope(const UpdateScope &) = delete;
    UpdateScope &operator=(const UpdateScope &) = delete;

private:
    UpdateFlowHost &host_;
};

enum class Confirmation { Yes, No, Unsuitable };

std::string withoutLeadingBlanks(const std::string &version)
{
    const auto first = version.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : version.substr(first);
}

} // namespace

std::string firmwareVersionLines(UpdateFlowHost &host, const FirmwareFile &file)
{
    const std::string unit = host.firmwareVersion();
    const bool unitRuns = hasApplicationFirmware(unit);
    std::string lines = fillIn(host.text("UPDUnitVersionLine"),
                               {unitRuns ? withoutLeadingBlanks(unit) : host.text("UPDNoFirmwareValue")});
    const std::optional<std::string> fromFile = firmwareVersionText(file);
    if (!fromFile)
        return lines + "\n" + host.text("UPDFileVersionUnknownLine");
    lines += "\n" + fillIn(host.text("UPDFileVersionLine"), {withoutLeadingBlanks(*fromFile)});
    if (unitRuns && versionLess(*fromFile, unit))
        lines += "\n" + host.text("UPDOlderLine");
    else if (unitRuns && compareVersion(*fromFile, unit) == 0)
        lines += "\n" + host.text("UPDSameVersionLine");
    return lines;
}

namespace
{

// Asks before a suitable file is sent (its name and the unit kind it is made for), then backs
// up the unit's values. An unsuitable file goes on to the transfer, which refuses it before
// anything is sent.
Confirmation updateConfirmed(UpdateFlowHost &host, const std::string &fileName, std::string &backupNote)
{
    FirmwareFile file;
    if (!readFirmwareFile(fileName, file) || !firmwareSuitsUnit(file, host.unitKind()))
        return Confirmation::Unsuitable;
    const std::string kind = host.text(host.unitKind() == UnitKind::Kind1 ? "KALMKind1" : "KALMKind2");
    std::string question =
        fillIn(host.text("UPDConfirmMessage"), {utf8FromPath(pathFromUtf8(fileName).filename()), kind});
    // An adapter whose driver holds every reply long (Windows' FTDI driver keeps 16 ms unless
    // the user lowers it) makes the update several times slower: said with the way out.
    const std::optional<unsigned> latency = host.link().port().latencyTimerMs();
    if (latency && *latency > SlowLatencyTimerMs) {
        const std::size_t blocks = file.flaggedBlockCount();
        const std::uint32_t baud = host.link().baudRate;
        question += "\n\n" +
                    fillIn(host.text("UPDLatencyNote"),
                           {std::to_string(*latency),
                            std::to_string(estimatedTransferSeconds(blocks, baud, *latency)),
                            std::to_string(estimatedTransferSeconds(blocks, baud, 1)), host.link().portName});
    }
    MessageRequest box{MsgIcon::Warning, "UPDConfirmMessage", firmwareVersionLines(host, file), Yes | No, No};
    box.after = question;
    if (host.dialogs().message(box) != Yes)
        return Confirmation::No;
    return host.backupBeforeOverwrite(backupNote) ? Confirmation::Yes : Confirmation::No;
}

// After a completed update, the unit found again: the status line says which firmware it now
// runs; one that is not the file's (or none) is a warning, with both versions.
void sayFirmwareNowOnUnit(UpdateFlowHost &host, const std::optional<std::string> &fileVersion)
{
    const std::string unit = host.firmwareVersion();
    const bool runs = hasApplicationFirmware(unit);
    const std::string shown = runs ? withoutLeadingBlanks(unit) : host.text("UPDNoFirmwareValue");
    host.showStatus(fillIn(host.text("StatusUpdated"), {shown}));
    if (fileVersion && (!runs || compareVersion(*fileVersion, unit) != 0))
        host.dialogs().message(
            {MsgIcon::Warning, "UPDVersionDiffersMessage",
             fillIn(host.text("UPDVersionDiffersMessage"), {shown, withoutLeadingBlanks(*fileVersion)}), Ok,
             Ok});
}

UpdateOutcome transfer(UpdateFlowHost &host, const std::string &fileName,
                       std::optional<std::string> &fileVersion)
{
    auto file = std::make_unique<FirmwareFile>(); // too large for a small stack
    if (!readFirmwareFile(fileName, *file) || !firmwareSuitsUnit(*file, host.unitKind()))
        return UpdateOutcome::FileUnsuitable; // nothing sent, so nothing is said to be running
    fileVersion = firmwareVersionText(*file);
    host.transferStarted();
    // The transfer reports once per block attempt: the bar counts attempts, the block number
    // does not count a block sent again.
    const std::size_t total = file->flaggedBlockCount();
    std::size_t block = 0;
    const TransferEvents events{[&](int position) { host.transferProgress(position, block, total); },
                                [&host] { host.processEvents(); }, [&block](std::size_t b) { block = b; }};
    return transferFirmware(host.link(), host.unitKind(), *file, events);
}

} // namespace

UpdateFlowEnd runUpdateFlow(UpdateFlowHost &host, const std::optional<std::string> &fileName)
{
    std::optional<UpdateOutcome> outcome;
    std::string backupNote;
    bool declined = false;
    std::optional<std::string> fileVersion; // the firmware version the chosen file tells
    {
        UpdateScope scope(host);
        const auto chosen =
            fileName ? fileName : host.dialogs().openFileName({UpdateFileFilter, {}, FileKind::Firmware});
        const Confirmation confirmed = chosen ? updateConfirmed(host, *chosen, backupNote) : Confirmation::No;
        declined = confirmed == Confirmation::No;
        if (!declined) {
            host.lockForTransfer();
            outcome = transfer(host, *chosen, fileVersion);
        }
    } // the boxes below come with the status line empty
    host.setParamsLoaded(false);

    // Also after a cancelled choice: the unit's firmware and rate may have changed, and only a
    // fresh identification tells which pages and fields apply.
    if (outcome && *outcome != UpdateOutcome::FileUnsuitable)
        host.forgetUnitValues(); // the new firmware may hold other values
    bool found = false;
    if (outcome == UpdateOutcome::Failed) {
        host.clearProgress(); // no half-full bar behind the box
        // Whether the unit still answers decides the one message: the transfer failed, or the
        // link was lost under it. Identification (with its own boxes) follows the message.
        found = host.unitAnswers();
        showLanguageBox(host, MsgIcon::Error, found ? "UPDFailMessage" : "UPDLinkLostMessage", backupNote);
        if (found)
            host.identifyUnit();
    } else {
        if (outcome) {
            const UpdateMessage box = updateMessage(*outcome);
            // What was written, as the file tells it; the unit's own word follows once it is
            // found again.
            const std::string written =
                *outcome == UpdateOutcome::Complete && fileVersion
                    ? "\n" + fillIn(host.text("UPDWrittenVersionLine"), {withoutLeadingBlanks(*fileVersion)})
                    : std::string();
            showLanguageBox(host, box.icon, std::string(box.key), written + backupNote);
        }
        found = host.findUnitPort();
        if (!found)
            showLanguageBox(host, MsgIcon::Error, "ConnectErrorMessage");
    }
    const UpdateFlowEnd end = declined                             ? UpdateFlowEnd::Declined
                              : outcome == UpdateOutcome::Complete ? UpdateFlowEnd::Completed
                                                                   : UpdateFlowEnd::Failed;
    if (!found) {
        host.disconnectUnit(); // the port is closed: nothing to read
        return UpdateFlowEnd::Failed;
    }
    if (hasApplicationFirmware(host.firmwareVersion())) {
        host.readParameters();
        if (host.link().lost()) {
            host.reportLinkLost(); // the read said nothing of it: one box, and the window lets go
            return UpdateFlowEnd::Failed;
        }
        host.setParamsLoaded(true);
        host.showDefaults();
    }
    if (outcome == UpdateOutcome::Complete)
        sayFirmwareNowOnUnit(host, fileVersion);
    return end;
}

} // namespace vireo
