#pragma once
// A write of records that the unit confirms twice: by its "OK" to each record and by the
// record read back afterwards, word for word as it was sent. A write that stops (no answer, a
// short, garbled or "NG" answer, a lost link) still reads back what it sent while the link
// answers: the record whose answer did not come may well be stored. Every record of the write
// then has one fate, which the flows of WRITE, the pirouette Set and a preset reset report.
#include "params/ParameterSet.h"
#include "params/SendCheck.h"
#include "params/UnitConversion.h"
#include "seams/Dialogs.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vireo
{

enum class RecordFate {
    Verified,     // read back exactly as sent
    Acknowledged, // the unit said "OK" and could not be read back (a preset block, a failed read)
    Differs,      // the unit said "OK" but holds other values
    NotWritten,   // never sent, or sent without a good answer and read back with other values
    Unknown       // sent without a good answer and not read back: the unit may hold it
};

struct RecordReport {
    RecordRef record;
    RecordFate fate = RecordFate::NotWritten;
    bool operator==(const RecordReport &) const = default;
};

struct WriteReport {
    std::vector<RecordReport> records; // every record of the write that the unit has, in order
    ParameterSet found;                // what the read-back found; the records read are Unit
    ParameterSet sent;                 // the records as they were sent; the others Unknown
    bool stopped = false;              // a record got no good answer

    std::vector<RecordRef> with(RecordFate fate) const;
    // What the unit holds of a record now, as far as this report knows: what the read-back found,
    // or what was sent where the unit confirmed it and nothing could be read; nothing when that is
    // not known. untouched: the record was never sent, so nothing of it changed.
    const ParameterSet *holds(const RecordReport &record, bool &untouched) const;
    // The values the working record must equal to be the unit's own: what was sent when it was
    // read back as sent (the read-back may word a value otherwise: a CTL of 0 reads as 1), else
    // what the unit holds.
    const ParameterSet *sameAs(const RecordReport &record, const ParameterSet *holds) const
    {
        return record.fate == RecordFate::Verified ? &sent : holds;
    }
    // Every record written and confirmed: read back as sent (also when its "OK" got lost), or
    // acknowledged where nothing can be read back.
    bool verified() const;
    // What a second attempt sends: every record not confirmed as sent.
    std::vector<RecordRef> unconfirmed() const;
};

// Only the gain records and the option block can be read from the unit.
constexpr bool readable(Selector group)
{
    return isAxis(group) || group == Selector::C;
}

// Whether a and b hold the same values in the record.
bool sameRecord(const ParameterSet &a, const ParameterSet &b, const RecordRef &r);

// Where the front end's values stand after a write, for every record it sent (a record never
// sent changed nothing): unitCopy gets what the unit holds of it now, or nothing where that is
// not known; the working record becomes the unit's where the unit holds it as it is, and takes
// otherwise(record) where it does not.
void applyWriteReport(const WriteReport &report, ParameterSet &work,
                      const std::function<void(const RecordRef &, const ParameterSet *holds)> &unitCopy,
                      const std::function<Origin(const RecordRef &)> &otherwise);

// What the write needs of its front end.
struct RecordIo {
    // The record as it goes out now (program units); the write sends exactly these values.
    std::function<const ParameterSet &()> values;
    // WROM of the record from values(); false unless the unit said "OK" (a ConversionError
    // counts as false).
    std::function<bool(const RecordRef &)> write;
    // RROM of the record into found; words gets the unit's words as they came. False for no
    // or a short answer; a ConversionError for a garbled one.
    std::function<bool(const RecordRef &, ParameterSet &found, std::vector<std::int16_t> &words)> readBack;
    std::function<bool()> lost; // the unit no longer answers
    std::function<void(const RecordRef &)> beforeWrite = nullptr;
    std::function<void(const RecordRef &)> afterWrite = nullptr; // acknowledged
};

// Writes the records the unit has in order, stopping at the first without a good answer, then
// reads back every record sent (the one that stopped it included) while the link answers.
WriteReport writeAndVerify(const RecordIo &io, std::span<const RecordRef> records, const UnitProfile &unit);

// The read-back after a write that another sequence made: acknowledged records, then the one
// whose answer did not come (failed; none when every write was acknowledged), then those never
// sent. sent holds the values that went out.
WriteReport verifyWritten(const RecordIo &io, std::span<const RecordRef> records, const RecordRef *failed,
                          const ParameterSet &sent, const UnitProfile &unit);

// The report of a first write with the records sent again merged in: their fates are those of
// the second attempt.
WriteReport mergedReport(const WriteReport &first, const WriteReport &again);

// After a write that did not go through whole, what the user may do about it: finish it (send
// again every record not confirmed, from the working values) or put back what the unit held
// before (the earlier values, written and read back likewise). The box of each report offers
// them beside OK while the link answers; putting back is offered only when the earlier values
// are all known, finishing only before a put-back.
struct WriteRecovery {
    // The box for a report (putBack: of the put-back) with these buttons; the answer.
    std::function<MsgButton(const WriteReport &report, bool putBack, unsigned buttons)> ask;
    std::function<WriteReport(std::span<const RecordRef> records)> finish;
    std::function<WriteReport()> putBack; // empty: the earlier values are not all known
    std::function<bool()> lost;
};

enum class WriteEnd {
    Verified, // the unit holds what was written (maybe after finishing)
    PutBack,  // the unit holds again what it held before
    Left      // the user took the report as it is (or the link is gone)
};

// Shows the report until the unit holds a whole set or the user leaves it there; report ends
// as the last attempt's. A verified report asks nothing.
WriteEnd offerRecovery(WriteReport &report, const WriteRecovery &recovery);

// The report in words: a line per fate with the records of that fate (written, not held as
// sent, not written, unknown), empty fates left out.
std::string reportLines(const TextOf &text, const WriteReport &report);

} // namespace vireo
