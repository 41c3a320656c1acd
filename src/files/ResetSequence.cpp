/*
 * Runs a confirmed reset against a ResetTarget: either RESET or the checked preset writes, then a
 * settling pause, the read-back of every axis record for each mode set with a progress step after
 * each, a hold, closing the progress window and a final read of the common block. The first
 * failing step ends the sequence with its outcome. LinkResetTarget carries each step out on the
 * serial link with the unit profile and working values, and keeps the words of every record it
 * reads back.
 */
#include "files/ResetSequence.h"

#include "link/DeviceActions.h"
#include "params/BlockTransfer.h"

namespace vireo
{

ResetResult runResetSequence(ResetTarget &target, bool preset)
{
    ResetResult result;
    if (!preset) {
        // Whatever RESET did, the window's copy of the unit's values is out of date.
        const bool reset = target.resetUnit();
        target.forgetUnitValues();
        if (!reset) {
            result.outcome = ResetOutcome::ResetFailed;
            return result;
        }
    } else {
        // The whole preset is checked before the first write, so a refusal leaves the unit
        // untouched.
        result.refusal = target.checkPreset();
        if (!result.refusal.ok()) {
            result.outcome = ResetOutcome::Refused;
            return result;
        }
        // Writes already acknowledged are not undone when a later one fails.
        for (const RecordRef &r : presetWriteRecords())
            if (!target.writeGroup(r.group, r.k)) {
                result.outcome = ResetOutcome::WriteFailed;
                result.failedWrite = r;
                return result;
            }
    }
    target.waitWithEvents(ResetSettleMs);

    // The progress step follows each successful read, so a failed read leaves the bar short.
    for (Selector axis : AxisSelectors)
        for (ModeSet k = 0; k < ModeSetCount; ++k) {
            target.processEvents();
            if (!target.readGroup(axis, k)) {
                result.outcome = ResetOutcome::ReadFailed;
                return result;
            }
            target.stepProgress(ResetProgressStep);
        }

    target.waitWithEvents(ResetReadBackHoldMs);
    target.closeProgress();
    // The progress window is already closed here, and a failed common read keeps failedWrite and
    // refusal empty.
    if (!target.readGroup(Selector::C, 0))
        result.outcome = ResetOutcome::CommonReadFailed;
    return result;
}

bool LinkResetTarget::resetUnit()
{
    return vireo::resetUnit(link_);
}

bool LinkResetTarget::writeGroup(Selector s, ModeSet k)
{
    return vireo::writeGroup(link_, unit_, s, k, work_);
}

bool LinkResetTarget::readGroup(Selector s, ModeSet k)
{
    std::vector<std::int16_t> words;
    // The words are kept only for successful reads, so readWords lists exactly the records that
    // came back, in read order.
    if (!vireo::readGroup(link_, unit_, s, k, work_, &words))
        return false;
    readWords.emplace_back(RecordRef{s, k}, std::move(words));
    return true;
}

SendCheck LinkResetTarget::checkPreset()
{
    // The same record list that runResetSequence writes is the one checked.
    const std::vector<RecordRef> records = presetWriteRecords();
    return checkBeforeSend(work_, unit_, records);
}

} // namespace vireo
