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
    return host.showMessage(d, host.text(d.key) + "\n\n" + refusalText(text, check));
}

bool sameRecord(const ParameterSet &a, const ParameterSet &b, const RecordRef &r)
{
    switch (r.group) {
    case Selector::C:
        return a.common == b.common;
    case Selector::Z:
        return a.z == b.z;
    case Selector::G:
        return a.g == b.g;
    case Selector::J:
        return a.j == b.j;
    default:
        return a.axis(r.group, r.k) == b.axis(r.group, r.k);
    }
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

// The unit copy takes what the read-back found; the working values keep what the user set,
// and a record the unit does not hold as it is in them no longer passes for the unit's.
void applyReport(ParameterFlowHost &host, const WriteReport &report, const RecordOrigins &before)
{
    ParameterSet &work = host.workValues();
    for (const RecordReport &rr : report.records) {
        const RecordRef &r = rr.record;
        const Origin was = before.of(r.group, r.k);
        const Origin notTheUnits = was == Origin::Unit ? Origin::User : was;
        // A value changed while the write ran is the user's, whatever the unit holds.
        const bool unchanged = sameRecord(work, report.sent, r) || rr.fate == RecordFate::NotWritten;
        Origin settled = was;
        switch (rr.fate) {
        case RecordFate::Verified:
            host.setUnitCopy(r.group, r.k, report.found);
            settled = Origin::Unit;
            break;
        case RecordFate::Acknowledged:
            host.setUnitCopy(r.group, r.k, report.sent);
            settled = Origin::Unit;
            break;
        case RecordFate::Differs:
            host.setUnitCopy(r.group, r.k, report.found);
            settled = notTheUnits;
            break;
        case RecordFate::NotWritten:
            if (report.found.origins.known(r.group, r.k)) { // sent, and the unit kept what it had
                host.setUnitCopy(r.group, r.k, report.found);
                settled = notTheUnits;
            }
            break;
        case RecordFate::Unknown:
            host.forgetUnitCopy(r.group, r.k);
            settled = notTheUnits;
            break;
        }
        if (unchanged)
            work.origins.of(r.group, r.k) = settled;
    }
}

// The end box of a write: verified, or what happened to each record.
void reportWrite(ParameterFlowHost &host, const WriteReport &report, const FlowDialog &complete)
{
    const TextOf text = [&host](std::string_view key) { return host.text(key); };
    if (report.verified()) {
        host.showMessage(complete, host.text(complete.key) + "\n" + host.text("WriteVerifiedLine"));
        return;
    }
    const bool lost = host.linkLost();
    const FlowDialog &d = flowDialog(lost             ? FlowMessage::LinkLost
                                     : report.stopped ? FlowMessage::WriteError
                                                      : FlowMessage::WriteNotVerified);
    std::string shown = host.text(d.key);
    // Nothing reached the unit: the plain message.
    if (report.with(RecordFate::NotWritten).size() != report.records.size())
        shown += "\n\n" + reportLines(text, report);
    host.showMessage(d, shown);
    if (lost)
        host.disconnect();
}

// Returns with the progress window closed.
WriteReport writeSteps(ParameterFlowHost &host)
{
    const RecordOrigins before = host.workValues().origins;
    RecordIo io = workIo(host);
    io.beforeWrite = [&host](const RecordRef &r) {
        if (isAxis(r.group))
            host.processEvents();
    };
    io.afterWrite = [&host](const RecordRef &r) {
        host.stepProgress(isAxis(r.group) ? AxisRecordProgressStep : CommonBlockProgressStep);
    };
    const WriteReport report = writeAndVerify(io, mainWriteRecords(), host.unitProfile());
    host.closeProgress();
    applyReport(host, report, before);
    if (report.verified())
        host.applyAxisMode();
    host.showParameters();
    reportWrite(host, report, flowDialog(FlowMessage::WriteComplete));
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
    else if (host.showRequest(writeConfirmation(host)) == Yes) {
        host.setReadWriteEnabled(false);
        host.showProgress();
        report = writeSteps(host);
    } else {
        for (const RecordRef &r : records)
            if (groupInUnit(r.group, r.k, host.unitProfile()))
                report.records.push_back({r, RecordFate::NotWritten});
    }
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
    reportWrite(host, report, flowDialog(FlowMessage::WriteComplete));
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

void forgetUnitValues(ParameterSet &work, RecordKnown &curKnown, RecordKnown &defKnown)
{
    work.origins.forget(Origin::Unit);
    curKnown = {};
    defKnown = {};
}

} // namespace vireo
