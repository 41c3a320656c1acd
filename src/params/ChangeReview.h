#pragma once
// What a write would change in the unit, value by value, in the window's words: shown before
// the question that confirms the write, so that the user sees each gain and option that will
// differ afterwards and from what.
#include "params/FieldCaptions.h"
#include "params/SendCheck.h"
#include "params/UnitConversion.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vireo
{

struct ValueChange {
    RecordRef record;                 // an axis record (axis, mode set) or the common block
    int field;                        // AxisField of an axis record, CommonField of the common block
    std::optional<std::int16_t> from; // what the unit holds; nothing when that is not known
    std::int16_t to;
    bool operator==(const ValueChange &) const = default;
};

// The unit's values as the program last read them from or wrote them to the unit, as a
// parameter set: the gain records and the option block each with origin Unit where known and
// Unknown elsewhere (the preset blocks are never read and stay Unknown).
ParameterSet unitCopyValues(const AxisRecordTable &axes, const RecordKnown &axesKnown,
                            const CommonBlock &common, bool commonKnown);

// Every value a write of work would send to this unit that differs from what unit holds (or
// whose value in the unit is not known): the records of a WRITE that the unit has and whose
// working values are known, every word of them, hidden ones included; the gains first (axis,
// mode set, field), then the options in the order of the option pages. unit.origins says
// which of its records hold what the unit gave.
std::vector<ValueChange> changesToUnit(const ParameterSet &unit, const ParameterSet &work,
                                       const UnitProfile &profile);

// One line per change: "Aileron, MODE0, P gain: 60 -> 75", "E-RING, Use: on -> off"; a value
// the unit's copy does not know as "unknown". No changes: the one line that says nothing differs.
std::vector<std::string> reviewLines(const TextOf &text, std::span<const ValueChange> changes);

// One value of two parameter sets side by side (a backup against the working values), in the
// words of the window: caption, each set's value as its page shows it ("unknown" for a record
// not known), and whether they differ.
struct FieldComparison {
    std::string caption;
    std::string first;
    std::string second;
    bool differs = false;
};

// Every value a write to this unit would send, of a and of b: the words of the axis records
// (gains first, by axis, mode set and field) and the options the unit carries.
std::vector<FieldComparison> compareFields(const TextOf &text, const ParameterSet &a, const ParameterSet &b,
                                           const UnitProfile &profile);

} // namespace vireo
