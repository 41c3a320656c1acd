/*
 * Maps stored common-field values to the items the option pages show and back, and builds the
 * captions of options and gain rows by language key. optionInfo finds a field's entry in
 * OptionFields; shownItem and itemValue translate between stored values and item indexes, and the
 * caption functions turn keys into words through the TextOf callback. The dead band goes its own
 * way through deadBandButton and deadBandCode, whose result depends on the unit kind.
 */
#include "params/FieldCaptions.h"

#include "common/Text.h"

namespace vireo
{

const OptionInfo &optionInfo(CommonField field)
{
    for (const OptionInfo &o : OptionFields)
        if (o.field == field)
            return o;
    // A field missing from the table yields the last entry, the hidden W1.
    return OptionFields.back();
}

int shownItem(const OptionInfo &option, std::int16_t value)
{
    switch (option.shape) {
    case OptionShape::Items:
        if (option.field == CommonField::DeadBand)
            return deadBandButton(value);
        // With 12 channel items, value 3 shows item 3; 12 or -1 show none.
        return value >= 0 && static_cast<std::size_t>(value) < option.itemKeys.size() ? value : -1;
    case OptionShape::Check:
        return value == 0 || value == 1 ? value : -1;
    case OptionShape::InvertedCheck:
        // Stored 0 shows item 1 ("on"), stored 1 shows item 0.
        return value == 0 || value == 1 ? 1 - value : -1;
    default:
        return -1;
    }
}

std::int16_t itemValue(const OptionInfo &option, int item, UnitKind kind)
{
    if (option.field == CommonField::DeadBand)
        return deadBandCode(item, kind);
    if (option.shape == OptionShape::InvertedCheck)
        return static_cast<std::int16_t>(1 - item);
    return static_cast<std::int16_t>(item);
}

std::string optionCaption(const TextOf &text, const OptionInfo &option)
{
    // Only the hidden field has no group key, so it is named by its script name.
    if (option.groupKey.empty())
        return std::string(option.name);
    const std::string group = text(option.groupKey);
    if (option.labelKey.empty())
        return group;
    return fillIn(text("OptionCaption"), {group, text(option.labelKey)});
}

std::string shownOptionValue(const TextOf &text, const OptionInfo &option, std::int16_t value)
{
    const int item = shownItem(option, value);
    // A Number field such as PirouGain always lands here: 50 shows as "50".
    if (item < 0)
        return std::to_string(value);
    std::string shown = text(option.itemKeys[static_cast<std::size_t>(item)]);
    if (!option.unitKey.empty())
        shown += " " + text(option.unitKey);
    return shown;
}

std::string gainCaption(const TextOf &text, int axis, AxisField field)
{
    static constexpr std::array<std::string_view, AxisCount> AxisKeyParts = {"Ailron", "Elevator", "Rudder"};
    const std::string_view name = AxisFields[static_cast<std::size_t>(field)].name;
    if (AxisFields[static_cast<std::size_t>(field)].shown)
        return text("CPS" + std::string(AxisKeyParts[static_cast<std::size_t>(axis)]) + std::string(name));
    if (AxisFields[static_cast<std::size_t>(field)].entered)
        return text("SafeField" + std::string(name));
    return std::string(name);
}

} // namespace vireo
