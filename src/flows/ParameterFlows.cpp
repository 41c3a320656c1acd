#include "flows/ParameterFlows.h"

#include "params/ChangeReview.h"
#include "seams/ConversionError.h"

#include <vector>

namespace vireo
{

namespace
{

std::vector<RecordRef> mainReadRecords()
{
    std::vector<RecordRef> records = mainWriteRecords();
    records.back().k = 0; // the common block is read as number 0 and written as 1
    return records;
}

enum class ReadEnd { Complete, Failed, Garbled };

ReadEnd readSteps(ParameterFlowHost &host)
{
    const std::vector<RecordRef> records = mainReadRecords();
    std::size_t done = 0;
    ReadEnd end = ReadEnd::Complete;
    try {
        for (; done < records.size(); ++done)
            if (!host.readGroup(records[done].group, records[done].k)) {
                end = ReadEnd::Failed;
                break;
            }
    } catch (const ConversionError &) {
        end = ReadEnd::Garbled;
    }
    // Nothing read before this flow may pass for what the unit holds now.
    for (std::size_t i = done; i < records.size(); ++i)
        host.workValues().origins.of(records[i].group, records[i].k) = Origin::Unknown;
    return end;
}

MsgButton refuse(ParameterFlowHost &host, const SendCheck &check)
{
    const FlowDialog &d = flowDialog(FlowMessage::WriteRefused);
    const TextOf text = [&host](std::string_view key) { return host.text(key); };
    SendCheck unknownOnly = check;
    unknownOnly.outOfLimits.clear();
    MessageRequest box{d.icon, std::string(d.key), host.text(d.key), d.buttons, d.focused};
    if (!unknownOnly.ok())
        box.text += "\n\n" + refusalText(text, unknownOnly);
    // The fields beyond their limits: a list that scrolls, however many a damaged file holds.
    if (!check.outOfLimits.empty()) {
        box.text += "\n\n" + text("SafeOutOfLimitsMessage");
        box.list = outOfLimitsLines(text, check);
    }
    return host.showRequest(box);
}

// The writes and read-backs of a flow on the host's working values.
RecordIo workIo(ParameterFlowHost &host)
{
    RecordIo io;
    io.values = [&host]() -> const ParameterSet & { return host.workValues(); };
    io.write = [&host](const RecordRef &r) { return host.writeGroup(r.group, r.k); };
    io.readBack = [&host](const RecordRef &r, ParameterSet &found, std::vector<std::int16_t> &words) {
        return host.readBack(r.group, r.k, found, words);
    };
    io.lost = [&host] { return host.linkLost(); };
    return io;
}

// The unit copy takes what the read-back found; a working record is the unit's where the unit
// holds it as it is, and otherwise keeps where it came from (the unit's own becomes the user's,
// since it no longer is what the unit holds).
void applyReport(ParameterFlowHost &host, const WriteReport &report, const RecordOrigins &before)
{
    applyWriteReport(
        report, host.workValues(),
        [&host](const RecordRef &r, const ParameterSet *holds) {
            if (holds)
                host.setUnitCopy(r.group, r.k, *holds);
            else
                host.forgetUnitCopy(r.group, r.k);
        },
        [&before](const RecordRef &r) {
            const Origin was = before.of(r.group, r.k);
            return was == Origin::Unit ? Origin::User : was;
        });
}

// The end box of a write that went through: complete, verified, and where the backup went.
void reportComplete(ParameterFlowHost &host, const FlowDialog &complete, const std::string &note)
{
    host.showMessage(complete, host.text(complete.key) + "\n" + host.text("WriteVerifiedLine") + note);
}

// The box of a write that did not go through whole, with what the user may do about it.
MsgButton reportTrouble(ParameterFlowHost &host, const WriteReport &report, bool putBack, unsigned buttons,
                        const std::string &note)
{
    const TextOf text = [&host](std::string_view key) { return host.text(key); };
    const bool lost = host.linkLost();
    const FlowDialog &d = flowDialog(lost             ? FlowMessage::LinkLost
                                     : report.stopped ? FlowMessage::WriteError
                                                      : FlowMessage::WriteNotVerified);
    MessageRequest box{d.icon, std::string(d.key), host.text(putBack ? "PutBackFailedMessage" : d.key),
                       buttons, Ok};
    // Nothing reached the unit: the plain message.
    if (report.with(RecordFate::NotWritten).size() != report.records.size())
        box.text += "\n\n" + reportLines(text, report);
    if (!note.empty())
        box.text += "\n" + note; // a line apart from the lists
    if (buttons & (Retry | Restore))
        box.text += "\n\n" + host.text(buttons & Retry ? "WriteRecoveryLine" : "WritePutBackLine");
    return host.showRequest(box);
}

// Writes and reads back the records from values (the working values, or the earlier values put
// back), with the progress window, and settles the unit copy and the working origins.
WriteReport verifiedWrite(ParameterFlowHost &host, std::span<const RecordRef> records, ParameterSet *values)
{
    const RecordOrigins before = host.workValues().origins;
    RecordIo io = workIo(host);
    if (values) {
        io.values = [values]() -> const ParameterSet & { return *values; };
        io.write = [&host, values](const RecordRef &r) { return host.writeGroupFrom(r.group, r.k, *values); };
    }
    io.beforeWrite = [&host](const RecordRef &r) {
        if (isAxis(r.group))
            host.processEvents();
    };
    io.afterWrite = [&host](const RecordRef &r) {
        host.stepProgress(isAxis(r.group) ? AxisRecordProgressStep : CommonBlockProgressStep);
    };
    host.showProgress();
    WriteReport report = writeAndVerify(io, records, host.unitProfile());
    host.closeProgress();
    applyReport(host, report, before);
    return report;
}

// WRITE from the confirmation on: the backup, the write with its read-back, the end box and
// what the user chooses there.
WriteReport writeSteps(ParameterFlowHost &host)
{
    // What the unit held before: put back on request, when all of it is known.
    ParameterSet earlier = host.unitValues();
    const bool canPutBack = checkBeforeSend(earlier, host.unitProfile(), mainWriteRecords()).unknown.empty();
    std::string note;
    if (!host.backupBeforeWrite(note))
        return {};
    host.setReadWriteEnabled(false);
    WriteReport report = verifiedWrite(host, mainWriteRecords(), nullptr);
    WriteRecovery recovery;
    recovery.ask = [&](const WriteReport &r, bool putBack, unsigned buttons) {
        host.showParameters();
        return reportTrouble(host, r, putBack, buttons, note);
    };
    recovery.finish = [&](std::span<const RecordRef> records) {
        return verifiedWrite(host, records, nullptr);
    };
    if (canPutBack)
        recovery.putBack = [&] { return verifiedWrite(host, mainWriteRecords(), &earlier); };
    recovery.lost = [&host] { return host.linkLost(); };
    switch (offerRecovery(report, recovery)) {
    case WriteEnd::Verified:
        host.applyAxisMode();
        host.showParameters();
        reportComplete(host, flowDialog(FlowMessage::WriteComplete), note);
        break;
    case WriteEnd::PutBack:
        host.applyAxisMode();
        host.showParameters();
        host.showMessage(flowDialog(FlowMessage::PutBackComplete),
                         host.text("PutBackCompleteMessage") + note);
        break;
    case WriteEnd::Left:
        if (host.linkLost())
            host.disconnect();
        break;
    }
    return report;
}

} // namespace

void runReadFlow(ParameterFlowHost &host, bool ask)
{
    if (ask && host.showMessage(flowDialog(FlowMessage::ReadQuestion)) == Yes)
        host.saveParameterFile(); // the read goes on whatever the save did
    host.setReadWriteEnabled(false);
    const ReadEnd end = readSteps(host);
    if (end == ReadEnd::Complete)
        host.applyAxisMode();
    host.takeUnitCopy();
    host.showParameters();
    host.showDefaults();
    if (end == ReadEnd::Failed && host.linkLost()) {
        if (ask) {
            host.showMessage(flowDialog(FlowMessage::LinkLost));
            host.disconnect();
        }
    } else if (end == ReadEnd::Failed)
        host.showMessage(flowDialog(FlowMessage::ReadError));
    else if (end == ReadEnd::Garbled)
        host.showMessage(flowDialog(FlowMessage::ReadGarbled));
    else if (ask)
        host.showMessage(flowDialog(FlowMessage::ReadComplete));
    host.endOfMainFlow();
}

WriteReport runWriteFlow(ParameterFlowHost &host)
{
    WriteReport report;
    const std::vector<RecordRef> records = mainWriteRecords();
    const SendCheck check = checkBeforeSend(host.workValues(), host.unitProfile(), records);
    if (!check.ok())
        refuse(host, check);
    else if (host.showRequest(writeConfirmation(host)) == Yes)
        report = writeSteps(host);
    if (report.records.empty()) // nothing sent
        for (const RecordRef &r : records)
            if (groupInUnit(r.group, r.k, host.unitProfile()))
                report.records.push_back({r, RecordFate::NotWritten});
    host.endOfMainFlow();
    return report;
}

void runWriteCommonFlow(ParameterFlowHost &host)
{
    if (!host.connected())
        return;
    const RecordRef common[] = {{Selector::C, 1}};
    const SendCheck check = checkBeforeSend(host.workValues(), host.unitProfile(), common);
    if (!check.ok()) {
        refuse(host, check);
        return;
    }
    const RecordOrigins before = host.workValues().origins;
    host.showProgress();
    host.processEvents();
    RecordIo io = workIo(host);
    // The unit is given its time with the new options before they are read back.
    io.afterWrite = [&host](const RecordRef &) {
        host.stepProgress(100);
        host.processEvents();
        host.waitWithEvents(CommonWriteHoldMs);
    };
    const WriteReport report = writeAndVerify(io, common, host.unitProfile());
    host.closeProgress();
    applyReport(host, report, before);
    host.showParameters();
    if (report.verified())
        reportComplete(host, flowDialog(FlowMessage::WriteComplete), {});
    else {
        reportTrouble(host, report, false, Ok, {});
        if (host.linkLost())
            host.disconnect();
    }
}

MessageRequest writeConfirmation(ParameterFlowHost &host)
{
    const FlowDialog &d = flowDialog(FlowMessage::WriteConfirmation);
    const TextOf text = [&host](std::string_view key) { return host.text(key); };
    const std::vector<ValueChange> changes =
        changesToUnit(host.unitValues(), host.workValues(), host.unitProfile());
    MessageRequest box{d.icon, std::string(d.key), {}, d.buttons, d.focused};
    box.after = host.text(d.key);
    if (changes.empty()) {
        box.text = reviewLines(text, changes).front();
        return box;
    }
    box.text = host.text("ReviewHeading");
    box.list = reviewLines(text, changes);
    return box;
}

void takeUnitCopy(const ParameterSet &work, CommonBlock &cur, bool &curKnown)
{
    if (work.origins.common == Origin::Unit) {
        cur = work.common;
        curKnown = true;
    } else if (work.origins.common == Origin::Unknown) {
        curKnown = false;
    }
}

void takeUnitCopy(const ParameterSet &work, AxisRecordTable &cur, RecordKnown &curKnown)
{
    for (int a = 0; a < AxisCount; ++a)
        for (int k = 0; k < ModeSetCount; ++k) {
            const Origin origin = work.origins.axes[a][k];
            if (origin == Origin::Unit) {
                cur[a][k] = work.axes[a][k];
                curKnown[a][k] = true;
            } else if (origin == Origin::Unknown) {
                curKnown[a][k] = false;
            }
        }
}

void setUnitCopy(const UnitCopyRefs &copy, Selector group, ModeSet k, const ParameterSet &values)
{
    if (group == Selector::C) {
        copy.common = values.common;
        copy.commonKnown = true;
    } else if (isAxis(group)) {
        const auto a = static_cast<std::size_t>(axisIndex(group));
        const auto m = static_cast<std::size_t>(k);
        copy.axes[a][m] = values.axis(group, k);
        copy.axesKnown[a][m] = true;
    }
}

void forgetUnitCopy(const UnitCopyRefs &copy, Selector group, ModeSet k)
{
    if (group == Selector::C)
        copy.commonKnown = false;
    else if (isAxis(group))
        copy.axesKnown[static_cast<std::size_t>(axisIndex(group))][static_cast<std::size_t>(k)] = false;
}

void forgetUnitValues(ParameterSet &work, RecordKnown &curKnown, RecordKnown &defKnown)
{
    work.origins.forget(Origin::Unit);
    curKnown = {};
    defKnown = {};
}

} // namespace vireo
