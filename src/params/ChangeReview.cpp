/*
 * Builds, from the unit's last known values and the working values, the list of values a write
 * would change, a side-by-side comparison of two parameter sets, and the text lines for a change
 * list. unitCopyValues turns the unit's copy into a ParameterSet whose origins mark what came from
 * the unit. changesToUnit and compareFields then walk mainWriteRecords, skip records the unit
 * lacks, and count an unknown origin as a difference. reviewLines words each change with the
 * captions of FieldCaptions, so a change's field must be an AxisField index for an axis record and
 * a CommonField index otherwise.
 */
#include "params/ChangeReview.h"

#include "common/Text.h"

namespace vireo
{

ParameterSet unitCopyValues(const AxisRecordTable &axes, const RecordKnown &axesKnown,
                            const CommonBlock &common, bool commonKnown)
{
    ParameterSet unit;
    unit.axes = axes;
    unit.common = common;
    // Each axis record's origin follows its axesKnown entry one to one; the common block's origin
    // follows commonKnown alone.
    for (std::size_t a = 0; a < AxisCount; ++a)
        for (std::size_t k = 0; k < ModeSetCount; ++k)
            unit.origins.axes[a][k] = axesKnown[a][k] ? Origin::Unit : Origin::Unknown;
    unit.origins.common = commonKnown ? Origin::Unit : Origin::Unknown;
    return unit;
}

std::vector<ValueChange> changesToUnit(const ParameterSet &unit, const ParameterSet &work,
                                       const UnitProfile &profile)
{
    std::vector<ValueChange> changes;
    for (const RecordRef &r : mainWriteRecords()) {
        // A record whose working values are not known is left out, because writeGroup refuses to
        // send such a record, so it could never change the unit.
        if (!groupInUnit(r.group, r.k, profile) || !work.origins.known(r.group, r.k))
            continue;
        if (isAxis(r.group)) {
            const bool known = unit.origins.known(r.group, r.k);
            const AxisRecord &from = unit.axis(r.group, r.k);
            const AxisRecord &to = work.axis(r.group, r.k);
            for (int f = 0; f < AxisFieldCount; ++f) {
                const auto field = static_cast<AxisField>(f);
                // With the unit's copy unknown, every field is listed with an empty from, so a P
                // gain of 75 reads "unknown -> 75"; otherwise only differing fields appear.
                if (!known || from[field] != to[field])
                    changes.push_back(
                        {r, f, known ? std::optional<std::int16_t>(from[field]) : std::nullopt, to[field]});
            }
            continue;
        }
        // Every record that is not an axis is compared as the common block, whose origin is looked
        // up under Selector::C.
        const bool known = unit.origins.known(Selector::C);
        for (const OptionInfo &o : OptionFields) {
            // Only carried fields are checked; hidden ones are reported here too, unlike in
            // compareFields.
            if (!commonFieldCarried(o.field, profile.kind, profile.firmware))
                continue;
            const std::int16_t to = work.common[o.field];
            if (!known || unit.common[o.field] != to)
                changes.push_back({r, static_cast<int>(o.field),
                                   known ? std::optional<std::int16_t>(unit.common[o.field]) : std::nullopt,
                                   to});
        }
    }
    return changes;
}

std::vector<FieldComparison> compareFields(const TextOf &text, const ParameterSet &a, const ParameterSet &b,
                                           const UnitProfile &profile)
{
    std::vector<FieldComparison> rows;
    const std::string unknown = text("ReviewUnknownValue");
    for (const RecordRef &r : mainWriteRecords()) {
        if (!groupInUnit(r.group, r.k, profile))
            continue;
        const bool knownA = a.origins.known(r.group, r.k), knownB = b.origins.known(r.group, r.k);
        if (isAxis(r.group)) {
            const auto axis = static_cast<std::size_t>(axisIndex(r.group));
            for (int f = 0; f < AxisFieldCount; ++f) {
                const auto field = static_cast<AxisField>(f);
                const std::int16_t va = a.axis(r.group, r.k)[field], vb = b.axis(r.group, r.k)[field];
                rows.push_back(
                    {fillIn(text("CompareGainCaption"), {axisName(text, r.group), modeSetName(text, r.k),
                                                         gainCaption(text, static_cast<int>(axis), field)}),
                     knownA ? std::to_string(va) : unknown, knownB ? std::to_string(vb) : unknown,
                     knownA != knownB || va != vb});
            }
            continue;
        }
        for (const OptionInfo &o : OptionFields) {
            // Hidden fields and fields this firmware does not carry give no row.
            if (o.shape == OptionShape::Hidden ||
                !commonFieldCarried(o.field, profile.kind, profile.firmware))
                continue;
            const std::int16_t va = a.common[o.field], vb = b.common[o.field];
            rows.push_back({optionCaption(text, o), knownA ? shownOptionValue(text, o, va) : unknown,
                            knownB ? shownOptionValue(text, o, vb) : unknown, knownA != knownB || va != vb});
        }
    }
    return rows;
}

std::vector<std::string> reviewLines(const TextOf &text, std::span<const ValueChange> changes)
{
    if (changes.empty())
        return {text("ReviewNothingDiffers")};
    std::vector<std::string> lines;
    const std::string unknown = text("ReviewUnknownValue");
    for (const ValueChange &c : changes) {
        if (isAxis(c.record.group)) {
            const auto axis = static_cast<std::size_t>(axisIndex(c.record.group));
            lines.push_back(
                fillIn(text("ReviewGainLine"),
                       {axisName(text, c.record.group), modeSetName(text, c.record.k),
                        gainCaption(text, static_cast<int>(axis), static_cast<AxisField>(c.field)),
                        c.from ? std::to_string(*c.from) : unknown, std::to_string(c.to)}));
            continue;
        }
        // A non-axis change is read as a common field; an index that matches no option falls back
        // to the last option entry.
        const OptionInfo &o = optionInfo(static_cast<CommonField>(c.field));
        lines.push_back(fillIn(text("ReviewOptionLine"),
                               {optionCaption(text, o), c.from ? shownOptionValue(text, o, *c.from) : unknown,
                                shownOptionValue(text, o, c.to)}));
    }
    return lines;
}

} // namespace vireo
