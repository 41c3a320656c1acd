#include "flows/ResetFlow.h"

#include "common/Text.h"
#include "files/FileNames.h"
#include "files/Preset.h"
#include "flows/ParameterFileFlows.h"
#include "flows/VerifiedWrite.h"
#include "params/BlockTransfer.h"
#include "params/ChangeReview.h"
#include "params/SendCheck.h"
#include "seams/ConversionError.h"

#include <optional>
#include <vector>

namespace vireo
{

namespace
{

MessageRequest languageBox(ResetFlowHost &host, MsgIcon icon, const char *key, unsigned buttons,
                           MsgButton focused)
{
    return {icon, key, host.text(key), buttons, focused};
}

// The box of a reset that did not complete: what went wrong and what the unit now holds.
MessageRequest resetFailureBox(ResetFlowHost &host, const ResetResult &result, bool preset,
                               const WriteReport *report)
{
    const TextOf text = [&host](std::string_view key) { return host.text(key); };
    switch (result.outcome) {
    case ResetOutcome::Refused:
        return {MsgIcon::Error, "SafeResetRefusedMessage",
                text("SafeResetRefusedMessage") + "\n\n" + refusalText(text, result.refusal), Ok, Ok};
    case ResetOutcome::ResetFailed:
        return languageBox(host, MsgIcon::Error, "SafeResetFailedMessage", Ok, Ok);
    case ResetOutcome::WriteFailed:
        return {MsgIcon::Error, "SafeResetWriteFailedMessage",
                text("SafeResetWriteFailedMessage") + "\n\n" + reportLines(text, *report), Ok, Ok};
    default: {
        // The read-back after the reset: what came back is shown, the rest is unknown; the
        // unit did confirm the reset itself.
        MessageRequest box = languageBox(host, MsgIcon::Error, "SafeResetReadErrorMessage", Ok, Ok);
        box.text = text(preset ? "RESPresetConfirmedLine" : "RESResetConfirmedLine") + "\n" + box.text;
        return box;
    }
    }
}

// Writes from values over the link, read back likewise.
RecordIo linkIo(ResetFlowHost &host, ParameterSet &values)
{
    RecordIo io;
    io.values = [&values]() -> const ParameterSet & { return values; };
    io.write = [&host, &values](const RecordRef &r) {
        return writeGroup(host.link(), host.unitProfile(), r.group, r.k, values);
    };
    io.readBack = [&host](const RecordRef &r, ParameterSet &found, std::vector<std::int16_t> &words) {
        return readGroup(host.link(), host.unitProfile(), r.group, r.k, found, &words);
    };
    io.lost = [&host] { return host.link().lost(); };
    io.beforeWrite = [&host](const RecordRef &) { host.clock().processEvents(); };
    return io;
}

// After preset writes that did not go through whole: the unit copy takes what the read-back
// found; a working record the unit holds as it is becomes the unit's, the others stay the
// preset's; the unit copy of a record of unknown fate is forgotten.
void applyReport(ResetFlowHost &host, const WriteReport &report)
{
    applyWriteReport(
        report, host.workValues(),
        [&host](const RecordRef &r, const ParameterSet *holds) {
            if (!readable(r.group))
                return;
            if (holds)
                host.setUnitCopy(r.group, r.k, *holds);
            else
                host.forgetUnitCopy(r.group, r.k);
        },
        [](const RecordRef &) { return Origin::Preset; });
}

// A stopped preset write, read back, and what the user chooses in its box: finish it, put back
// the unit's earlier values, or leave it.
ResetFlowEnd recoverPresetWrite(ResetFlowHost &host, const ResetResult &result, const ParameterSet &sent,
                                ParameterSet earlier, const std::string &backupNote)
{
    ParameterSet preset = sent;
    WriteReport report = verifyWritten(linkIo(host, preset), presetWriteRecords(), &*result.failedWrite, sent,
                                       host.unitProfile());
    applyReport(host, report);
    const auto attempt = [&host](std::span<const RecordRef> records, ParameterSet &values) {
        host.showProgress();
        WriteReport again = writeAndVerify(linkIo(host, values), records, host.unitProfile());
        host.closeProgress();
        applyReport(host, again);
        return again;
    };
    WriteRecovery recovery;
    recovery.ask = [&](const WriteReport &r, bool putBack, unsigned buttons) {
        host.showParameters();
        MessageRequest box = resetFailureBox(host, result, true, &r);
        if (putBack)
            box.text = host.text("PutBackFailedMessage") + "\n\n" +
                       reportLines([&host](std::string_view key) { return host.text(key); }, r);
        if (!backupNote.empty())
            box.text += "\n" + backupNote; // a line apart from the lists
        if (buttons & (Retry | Restore))
            box.text += "\n\n" + host.text(buttons & Retry ? "WriteRecoveryLine" : "WritePutBackLine");
        box.buttons = buttons;
        return host.dialogs().message(box);
    };
    recovery.finish = [&](std::span<const RecordRef> records) { return attempt(records, preset); };
    if (checkBeforeSend(earlier, host.unitProfile(), mainWriteRecords()).unknown.empty())
        recovery.putBack = [&] { return attempt(mainWriteRecords(), earlier); };
    recovery.lost = [&host] { return host.link().lost(); };
    const WriteEnd end = offerRecovery(report, recovery);
    host.showParameters();
    if (end == WriteEnd::Verified) {
        host.applyAxisMode();
        host.showParameters();
        host.dialogs().message(
            {MsgIcon::Information, "RESCompleteMessage",
             host.text("RESCompleteMessage") + "\n" + host.text("WriteVerifiedLine") + backupNote, Ok, Ok});
        return ResetFlowEnd::Completed;
    }
    if (end == WriteEnd::PutBack)
        host.dialogs().message(
            {MsgIcon::Information, "PutBackCompleteMessage",
             host.text("PutBackCompleteMessage") + "\n" + host.text("RESPresetBlocksStayLine") + backupNote,
             Ok, Ok});
    return ResetFlowEnd::Failed;
}

// A preset read back after the reset, compared with what was sent: the records that differ.
std::vector<RecordRef> notHeldAsSent(ResetFlowHost &host, const LinkResetTarget &target,
                                     const ParameterSet &sent)
{
    std::vector<RecordRef> differing;
    for (const auto &[read, words] : target.readWords) {
        const RecordRef written = read.group == Selector::C ? RecordRef{Selector::C, 1} : read;
        if (groupInUnit(read.group, read.k, host.unitProfile()) &&
            words != wireWords(host.unitProfile(), read.group, read.k, sent))
            differing.push_back(written);
    }
    return differing;
}

ResetFlowEnd sequence(ResetFlowHost &host, bool preset, const ParameterSet &earlier,
                      const std::string &backupNote)
{
    LinkResetTarget target(host.link(), host.unitProfile(), host.workValues(), host.clock());
    target.onStep = [&host](int n) { host.stepProgress(n); };
    target.onClose = [&host] { host.closeProgress(); };
    const ParameterSet sent = host.workValues(); // the preset, as the writes send it
    ResetResult result;
    try {
        result = runResetSequence(target, preset);
    } catch (const ConversionError &) {
        host.closeProgress();
        host.takeUnitCopy();
        host.showParameters();
        // The parser's own words mean nothing to a pilot; the language text says what to do.
        host.dialogs().message(languageBox(host, MsgIcon::Error, "SafeReadGarbledMessage", Ok, Ok));
        return ResetFlowEnd::Failed;
    }
    if (result.outcome != ResetOutcome::Completed) {
        host.closeProgress();
        // What the unit holds as far as its answers tell: records it did not give are unknown.
        host.takeUnitCopy();
        // The record whose answer did not come may be stored: read back what was sent.
        if (result.outcome == ResetOutcome::WriteFailed)
            return recoverPresetWrite(host, result, sent, earlier, backupNote);
        host.showParameters();
        MessageRequest box = resetFailureBox(host, result, preset, nullptr);
        box.text += backupNote; // where the unit's values went before the reset
        host.dialogs().message(box);
        return ResetFlowEnd::Failed;
    }

    host.applyAxisMode();
    host.takeUnitCopy();
    host.showParameters();
    const std::vector<RecordRef> differing =
        preset ? notHeldAsSent(host, target, sent) : std::vector<RecordRef>{};
    if (!differing.empty()) {
        const TextOf text = [&host](std::string_view key) { return host.text(key); };
        MessageRequest box = languageBox(host, MsgIcon::Error, "WriteNotVerifiedMessage", Ok, Ok);
        box.text += "\n\n" + text("WriteDiffersRecords") + "\n" + recordList(text, differing) + backupNote;
        host.dialogs().message(box);
        return ResetFlowEnd::Failed;
    }
    MessageRequest complete = languageBox(host, MsgIcon::Information, "RESCompleteMessage", Ok, Ok);
    if (preset)
        complete.text += "\n" + host.text("WriteVerifiedLine");
    complete.text += backupNote;
    host.dialogs().message(complete);
    return ResetFlowEnd::Completed;
}

ResetFlowEnd resetSteps(ResetFlowHost &host, int heli, const std::string &presetName)
{
    const bool preset = heli > 0;
    // The unit's values before the reset: backed up, and put back on request.
    const ParameterSet earlier = host.unitValues();
    std::string backupNote;
    if (host.dialogs().message(resetConfirmation(host, heli, presetName)) != Ok ||
        !host.backupBeforeOverwrite(backupNote))
        return ResetFlowEnd::Declined;

    host.showProgress();
    host.clock().processEvents();
    host.setReadWriteEnabled(false);

    // A preset that cannot be read whole is not sent at all: half a preset in the unit is
    // worse than none.
    if (preset && loadPreset(heli - 1, host.presetDir(), host.unitProfile().firmware, host.workValues()) !=
                      PresetStatus::Loaded) {
        host.dialogs().message(languageBox(host, MsgIcon::Error, "RESPresetErrorMessage", Ok, Ok));
        host.closeProgress();
        return ResetFlowEnd::Failed;
    }
    return sequence(host, preset, earlier, backupNote);
}

} // namespace

MessageRequest resetConfirmation(ResetFlowHost &host, int heli, const std::string &presetName)
{
    MessageRequest box = languageBox(host, MsgIcon::Warning, "RESCautionMessage", Ok | Cancel, Cancel);
    box.after = box.text;
    if (heli <= 0) {
        box.text = host.text("RESFactoryConfirmLine");
        return box;
    }
    box.text = fillIn(host.text("RESPresetConfirmLine"), {presetName});
    // What the preset would set, read into a copy: nothing changes before the user agrees.
    ParameterSet preset = host.workValues();
    if (loadPreset(heli - 1, host.presetDir(), host.unitProfile().firmware, preset) != PresetStatus::Loaded)
        return box; // the flow says so after the question
    const TextOf text = [&host](std::string_view key) { return host.text(key); };
    const std::vector<ValueChange> changes = changesToUnit(host.unitValues(), preset, host.unitProfile());
    box.text += "\n" + (changes.empty() ? host.text("ReviewNothingDiffers") : host.text("ReviewHeading"));
    if (!changes.empty())
        box.list = reviewLines(text, changes);
    box.after = host.text("RESPresetBlocksLine") + "\n" + box.after;
    // A damaged preset with values the unit cannot take is said now; nothing of it is sent.
    if (const auto warning = outOfLimitsWarning(text, preset, host.unitProfile()))
        box.after = warning->text + "\n\n" + box.after;
    return box;
}

ResetFlowEnd runResetFlow(ResetFlowHost &host, int heli, const std::string &presetName)
{
    const ResetFlowEnd end = resetSteps(host, heli, presetName);
    host.endOfMainFlow();
    return end;
}

} // namespace vireo
