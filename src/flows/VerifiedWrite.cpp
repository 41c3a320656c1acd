/*
 * Writes a run of records to the unit and gives each a fate from its answer and a read-back.
 * writeAndVerify sends the records in order, copying each into sent just before it goes out, and
 * stops at the first without a good answer. verifyWritten then reads back every record up to and
 * including that one and marks the rest NotWritten. applyWriteReport turns a report into origins
 * of the working values, and offerRecovery retries or puts back, merging each new report.
 */
#include "flows/VerifiedWrite.h"

#include "params/BlockTransfer.h"
#include "seams/ConversionError.h"

#include <algorithm>
#include <optional>

namespace vireo
{

namespace
{

// Copies one record and its origin: C, Z, G and J copy their whole block, any other group only the
// axis record of mode set k.
void copyRecord(const ParameterSet &from, ParameterSet &to, const RecordRef &r)
{
    switch (r.group) {
    case Selector::C:
        to.common = from.common;
        break;
    case Selector::Z:
        to.z = from.z;
        break;
    case Selector::G:
        to.g = from.g;
        break;
    case Selector::J:
        to.j = from.j;
        break;
    default:
        to.axis(r.group, r.k) = from.axis(r.group, r.k);
        break;
    }
    to.origins.of(r.group, r.k) = from.origins.of(r.group, r.k);
}

// Counting a ConversionError as no answer makes writeAndVerify stop at this record.
bool acknowledged(const RecordIo &io, const RecordRef &r)
{
    try {
        return io.write(r);
    } catch (const ConversionError &) {
        return false; // an answer that cannot be read is no "OK"
    }
}

// The fate of a record sent (acknowledged or not) by what reading it back shows.
RecordFate readBackFate(const RecordIo &io, const RecordRef &r, bool acked, const UnitProfile &unit,
                        WriteReport &report)
{
    // Without a usable read-back the fate rests on the answer alone: after no answer the unit may
    // still have stored the record.
    const RecordFate unread = acked ? RecordFate::Acknowledged : RecordFate::Unknown;
    if (!readable(r.group) || io.lost())
        return unread;
    std::vector<std::int16_t> words;
    // The option block is written as number 1 and read as number 0.
    const RecordRef read = r.group == Selector::C ? RecordRef{Selector::C, 0} : r;
    try {
        if (!io.readBack(read, report.found, words))
            return unread;
    } catch (const ConversionError &) {
        return unread;
    }
    // Set only after a successful read, so holds() can tell a NotWritten record that was read back
    // from one never read.
    report.found.origins.of(r.group, r.k) = Origin::Unit;
    if (words == wireWords(unit, r.group, r.k, report.sent))
        return RecordFate::Verified;
    // Other words without an OK are taken as the write not having happened.
    return acked ? RecordFate::Differs : RecordFate::NotWritten;
}

} // namespace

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

// The unit copy is updated first. The working record then becomes Unit only if it equals sameAs,
// so a null holds (Unknown) falls to otherwise(r). Example: a Verified record whose working value
// still equals sent becomes Unit.
void applyWriteReport(const WriteReport &report, ParameterSet &work,
                      const std::function<void(const RecordRef &, const ParameterSet *holds)> &unitCopy,
                      const std::function<Origin(const RecordRef &)> &otherwise)
{
    for (const RecordReport &rr : report.records) {
        const RecordRef &r = rr.record;
        bool untouched = false;
        const ParameterSet *holds = report.holds(rr, untouched);
        if (untouched)
            continue;
        unitCopy(r, holds);
        const ParameterSet *same = report.sameAs(rr, holds);
        work.origins.of(r.group, r.k) = same && sameRecord(work, *same, r) ? Origin::Unit : otherwise(r);
    }
}

const ParameterSet *WriteReport::holds(const RecordReport &record, bool &untouched) const
{
    untouched = false;
    switch (record.fate) {
    case RecordFate::Verified:
    case RecordFate::Differs:
        return &found;
    case RecordFate::NotWritten:
        // Never read back means nothing of the record changed, so applyWriteReport skips it.
        untouched = !found.origins.known(record.record.group, record.record.k);
        return untouched ? nullptr : &found;
    case RecordFate::Acknowledged:
        return &sent;
    case RecordFate::Unknown:
        break;
    }
    return nullptr;
}

std::vector<RecordRef> WriteReport::with(RecordFate fate) const
{
    std::vector<RecordRef> out;
    for (const RecordReport &r : records)
        if (r.fate == fate)
            out.push_back(r.record);
    return out;
}

// An empty report counts as verified. The predicate negates the one in unconfirmed(), so this
// holds exactly when unconfirmed() is empty.
bool WriteReport::verified() const
{
    // A lost answer does not matter once the record read back as sent.
    return std::all_of(records.begin(), records.end(), [](const RecordReport &r) {
        return r.fate == RecordFate::Verified ||
               (r.fate == RecordFate::Acknowledged && !readable(r.record.group));
    });
}

std::vector<RecordRef> WriteReport::unconfirmed() const
{
    std::vector<RecordRef> out;
    for (const RecordReport &r : records)
        if (r.fate != RecordFate::Verified &&
            !(r.fate == RecordFate::Acknowledged && !readable(r.record.group)))
            out.push_back(r.record);
    return out;
}

// Example: records A, B, C with failed B read back A as acknowledged and B as unanswered, then
// mark C NotWritten unread. With failed null, every record is read back as acknowledged.
WriteReport verifyWritten(const RecordIo &io, std::span<const RecordRef> records, const RecordRef *failed,
                          const ParameterSet &sent, const UnitProfile &unit)
{
    WriteReport report;
    // Must precede the loop: readBackFate compares against report.sent and fills report.found.
    report.sent = sent;
    report.stopped = failed != nullptr;
    bool reached = false; // past the record whose answer did not come
    for (const RecordRef &r : records) {
        if (!groupInUnit(r.group, r.k, unit))
            continue;
        RecordFate fate = RecordFate::NotWritten;
        if (!reached) {
            const bool isFailed = failed && r == *failed;
            fate = readBackFate(io, r, !isFailed, unit, report);
            reached = isFailed;
        }
        report.records.push_back({r, fate});
    }
    return report;
}

// afterWrite runs only after an OK. Each record is copied into sent before its write, so the
// failed record is in sent too.
WriteReport writeAndVerify(const RecordIo &io, std::span<const RecordRef> records, const UnitProfile &unit)
{
    ParameterSet sent;
    std::vector<RecordRef> tried;
    std::optional<RecordRef> failed;
    for (const RecordRef &r : records) {
        if (!groupInUnit(r.group, r.k, unit))
            continue;
        if (io.beforeWrite)
            io.beforeWrite(r);
        copyRecord(io.values(), sent, r); // what goes out, whatever changes later
        if (!acknowledged(io, r)) {
            failed = r;
            break;
        }
        if (io.afterWrite)
            io.afterWrite(r);
    }
    // The whole span is passed on so records after the failed one appear as NotWritten.
    return verifyWritten(io, records, failed ? &*failed : nullptr, sent, unit);
}

// Keeps first's records and order. For each record also in again, fate and sent come from again,
// and found only where again read it back, so an earlier read-back stays. Records only in again
// are dropped.
WriteReport mergedReport(const WriteReport &first, const WriteReport &again)
{
    WriteReport merged = first;
    merged.stopped = again.stopped;
    for (RecordReport &r : merged.records)
        for (const RecordReport &a : again.records)
            if (a.record == r.record) {
                r.fate = a.fate;
                copyRecord(again.sent, merged.sent, r.record);
                if (again.found.origins.known(r.record.group, r.record.k))
                    copyRecord(again.found, merged.found, r.record);
            }
    return merged;
}

// Each round offers OK, Retry only before any put-back, and Restore when a put-back exists and
// some record is not NotWritten; a lost link leaves only OK. An answer not offered ends as Left.
// After a put-back, the loop runs on its report until it verifies or the user leaves.
WriteEnd offerRecovery(WriteReport &report, const WriteRecovery &recovery)
{
    bool putBack = false;
    while (!report.verified()) {
        unsigned buttons = Ok;
        if (!recovery.lost()) {
            if (!putBack && !report.unconfirmed().empty())
                buttons |= Retry;
            // Nothing to put back while nothing reached the unit.
            if (recovery.putBack && report.with(RecordFate::NotWritten).size() != report.records.size())
                buttons |= Restore;
        }
        const MsgButton answer = recovery.ask(report, putBack, buttons);
        if (answer == Retry && (buttons & Retry)) {
            const std::vector<RecordRef> again = report.unconfirmed();
            report = mergedReport(report, recovery.finish(again));
        } else if (answer == Restore && (buttons & Restore)) {
            report = recovery.putBack();
            putBack = true;
        } else {
            return WriteEnd::Left;
        }
    }
    return putBack ? WriteEnd::PutBack : WriteEnd::Verified;
}

// Acknowledged records are split by readable(): unreadable ones count as written, readable ones as
// unread. Each non-empty group gives its heading text and record list, parted by a blank line. A
// report with no records gives an empty string.
std::string reportLines(const TextOf &text, const WriteReport &report)
{
    std::vector<RecordRef> written = report.with(RecordFate::Verified);
    for (const RecordRef &r : report.with(RecordFate::Acknowledged))
        if (!readable(r.group))
            written.push_back(r);
    std::vector<RecordRef> unread;
    for (const RecordRef &r : report.with(RecordFate::Acknowledged))
        if (readable(r.group))
            unread.push_back(r);
    const struct {
        const char *key;
        std::vector<RecordRef> records;
    } parts[] = {
        {"SafeWrittenRecords", written},
        {"WriteUnreadRecords", unread},
        {"WriteDiffersRecords", report.with(RecordFate::Differs)},
        {"SafeNotWrittenRecords", report.with(RecordFate::NotWritten)},
        {"WriteUnknownRecords", report.with(RecordFate::Unknown)},
    };
    std::string lines;
    for (const auto &part : parts) {
        if (part.records.empty())
            continue;
        lines += (lines.empty() ? "" : "\n\n") + text(part.key) + "\n" + recordList(text, part.records);
    }
    return lines;
}

} // namespace vireo
