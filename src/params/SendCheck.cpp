/*
 * Decides which records of a write may go to the unit and words the refusal. mainWriteRecords and
 * presetWriteRecords give the records in sending order. checkBeforeSend walks them: it drops those
 * the unit lacks, lists those of Unknown origin, and tests known axis and common records against
 * their limits. refusalText and outOfLimitsLines then turn the resulting SendCheck into the
 * window's language through a TextOf lookup, with recordName and fieldName building each entry.
 */
#include "params/SendCheck.h"

namespace vireo
{

std::vector<RecordRef> mainWriteRecords()
{
    std::vector<RecordRef> records;
    // Nine gain records, axis by axis, each in mode sets 0, 1 and 2.
    for (Selector axis : AxisSelectors)
        for (ModeSet k = 0; k < ModeSetCount; ++k)
            records.push_back({axis, k});
    records.push_back({Selector::C, 1});
    return records;
}

std::vector<RecordRef> presetWriteRecords()
{
    // Starts from the WRITE records, so a preset reset sends them before the preset blocks.
    std::vector<RecordRef> records = mainWriteRecords();
    for (Selector block : {Selector::Z, Selector::G, Selector::J})
        records.push_back({block, 0});
    return records;
}

namespace
{

struct CommonLimit {
    CommonField field;
    std::int16_t max;
};
// The common fields the window limits: the pirouette gain as typed, the channels by their
// items.
constexpr std::array<CommonLimit, 6> CommonLimits = {{
    {CommonField::PirouGain, PirouGainLimit},
    {CommonField::RudGainCh, ChannelItemCount - 1},
    {CommonField::AilGainCh, ChannelItemCount - 1},
    {CommonField::EleGainCh, ChannelItemCount - 1},
    {CommonField::AuxOutCh, ChannelItemCount - 1},
    {CommonField::CondCh, ChannelItemCount - 1},
}};

void checkAxis(const ParameterSet &work, const RecordRef &r, std::vector<FieldOutOfLimits> &out)
{
    // Built once at compile time from AxisFields, one limit for rudder and one for aileron and
    // elevator; every mode set shares the same limits.
    static constexpr MaxTableType Limits = makeMaxTable();
    const int axis = axisIndex(r.group);
    const AxisRecord &record = work.axis(r.group, r.k);
    // All eight entered fields are checked, ACG and ACR included, though they have no visible row.
    // An aileron FF of 61 exceeds its limit of 60 and is reported with range 0-60. A rudder P can
    // only fail by being negative, since its limit is 32767.
    for (int f = 0; f < LimitFieldCount; ++f) {
        const AxisField field = LimitFieldAxisField[static_cast<std::size_t>(f)];
        const std::int16_t max = Limits[static_cast<std::size_t>(axis)][static_cast<std::size_t>(f)]
                                       [static_cast<std::size_t>(r.k)];
        const std::int16_t v = record[field];
        if (v < 0 || v > max)
            out.push_back({r, AxisFields[static_cast<std::size_t>(field)].name, v, 0, max});
    }
}

void checkCommon(const ParameterSet &work, const UnitProfile &unit, const RecordRef &r,
                 std::vector<FieldOutOfLimits> &out)
{
    for (const CommonLimit &l : CommonLimits) {
        // Fields beyond the unit's common count are skipped. With a count of 6, PirouGain (index
        // 4) is checked, but none of the channel fields (index 6 and up).
        if (!commonFieldCarried(l.field, unit.kind, unit.firmware))
            continue;
        const std::int16_t v = work.common[l.field];
        if (v < 0 || v > l.max)
            out.push_back({r, CommonFields[static_cast<std::size_t>(l.field)].name, v, 0, l.max});
    }
}

} // namespace

SendCheck checkBeforeSend(const ParameterSet &work, const UnitProfile &unit,
                          std::span<const RecordRef> records)
{
    SendCheck check;
    for (const RecordRef &r : records) {
        // Records the unit lacks are neither reported nor checked.
        if (!groupInUnit(r.group, r.k, unit))
            continue;
        // An Unknown record is listed once and its values are not range-checked.
        if (!work.origins.known(r.group, r.k)) {
            check.unknown.push_back(r);
            continue;
        }
        // Known Z, G and J blocks pass without any range check.
        if (isAxis(r.group))
            checkAxis(work, r, check.outOfLimits);
        else if (r.group == Selector::C)
            checkCommon(work, unit, r, check.outOfLimits);
    }
    return check;
}

namespace
{

constexpr std::array<std::string_view, AxisCount> AxisNameKeys = {"SafeRecordAileron", "SafeRecordElevator",
                                                                  "SafeRecordRudder"};
constexpr std::array<std::string_view, ModeSetCount> ModeSetNameKeys = {"SafeRecordMode0", "SafeRecordMode1",
                                                                        "SafeRecordExtra"};

// The field's caption ("P gain", "Pirouette gain") where the language file has one, else the
// field's own name.
std::string fieldName(const TextOf &text, const FieldOutOfLimits &f)
{
    // Looks up the key SafeField followed by the field name, for example SafeFieldP.
    const std::string caption = text("SafeField" + std::string(f.field));
    return caption.empty() ? std::string(f.field) : caption;
}

} // namespace

std::string axisName(const TextOf &text, Selector axis)
{
    // Expects A, E or R, whose index picks the language key.
    return text(AxisNameKeys[static_cast<std::size_t>(axisIndex(axis))]);
}

std::string modeSetName(const TextOf &text, ModeSet k)
{
    return text(ModeSetNameKeys[static_cast<std::size_t>(k)]);
}

std::string recordName(const TextOf &text, const RecordRef &record)
{
    // Axis records read as the axis name, a space, then the mode set name.
    if (isAxis(record.group))
        return axisName(text, record.group) + " " + modeSetName(text, record.k);
    switch (record.group) {
    case Selector::C:
        return text("SafeRecordOptions");
    default:
        // Preset blocks get the shared caption followed by their selector letter Z, G or J.
        return text("SafeRecordPresetBlock") + " " + static_cast<char>(record.group);
    }
}

std::string recordList(const TextOf &text, std::span<const RecordRef> records)
{
    std::string list;
    for (const RecordRef &r : records) {
        if (!list.empty())
            list += ", ";
        list += recordName(text, r);
    }
    return list;
}

std::string refusalText(const TextOf &text, const SendCheck &check)
{
    std::string out;
    // Empty when the check passed. Otherwise the unknown records come first, and a blank line
    // separates them from the out-of-limits part.
    if (!check.unknown.empty())
        out += text("SafeUnknownRecordsMessage") + "\n" + recordList(text, check.unknown);
    if (!check.outOfLimits.empty()) {
        if (!out.empty())
            out += "\n\n";
        out += text("SafeOutOfLimitsMessage");
        for (const std::string &line : outOfLimitsLines(text, check))
            out += "\n" + line;
    }
    return out;
}

std::vector<std::string> outOfLimitsLines(const TextOf &text, const SendCheck &check)
{
    std::vector<std::string> lines;
    // One line per entry, in the order checkBeforeSend found them: record name, field caption,
    // value and the range min-max.
    for (const FieldOutOfLimits &f : check.outOfLimits)
        lines.push_back(recordName(text, f.record) + " " + fieldName(text, f) + " = " +
                        std::to_string(f.value) + " (" + std::to_string(f.min) + "-" + std::to_string(f.max) +
                        ")");
    return lines;
}

} // namespace vireo
