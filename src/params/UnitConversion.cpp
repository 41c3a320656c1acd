/*
 * Converts parameter values between shown units and the unit's wire words, per field and per whole
 * record, and builds the command lines for reading a record, fetching its defaults and writing it.
 * Record functions rewrite a by-value copy through its field accessors and return it; a common
 * block's words change only where their CommonFields entry codes them as PirouGain or Channel.
 */
#include "params/UnitConversion.h"

namespace vireo
{

namespace
{

// Results are computed in int and wrap into the 16-bit word, as the unit's words do.
constexpr std::int16_t word(int v)
{
    return static_cast<std::int16_t>(v);
}

} // namespace

std::int16_t hldToUnit(std::int16_t v)
{
    // Values 0..10 map to 50 down to 10 in steps of 4, and larger values map to 9 and below, so
    // the two branches never overlap: 3 gives 38, 12 gives 8.
    return word(v <= 10 ? 50 - 4 * v : 20 - v);
}
std::int16_t hldFromUnit(std::int16_t u)
{
    // Inverts hldToUnit, with division truncating words that fall between steps: 38 gives 3, 39
    // gives 2.
    return word(u >= 10 ? (50 - u) / 4 : 20 - u);
}

// The scale is chosen so that every value 1..1000 survives the trip to the unit and back; the
// write side is exact integer arithmetic (a float product would overshoot multiples of 23).
std::int16_t ctlToUnit(Selector axis, std::int16_t v)
{
    if (v == 0)
        return 0;
    const int scale = axis == Selector::R ? 25 : 50;
    // Subtracting 1 keeps exact multiples of 23 just below the step: 23 on A gives 1149/23 = 49,
    // which ctlFromUnit brings back as 46*49/100+1 = 23.
    return word((scale * v - 1) / 23);
}

std::int16_t ctlFromUnit(Selector axis, std::int16_t u)
{
    const int scale = axis == Selector::R ? 92 : 46;
    return word(scale * u / 100 + 1);
}

std::int16_t acgToUnit(std::int16_t v)
{
    return word(256 - v);
}
std::int16_t acgFromUnit(std::int16_t u)
{
    return word(256 - u);
}
std::int16_t acrToUnit(std::int16_t v)
{
    return word(v + 256);
}
std::int16_t acrFromUnit(std::int16_t u)
{
    return word(u - 256);
}

std::int16_t pirouGainToUnit(UnitKind kind, std::int16_t v)
{
    return kind == UnitKind::Kind2 ? word(10 * v) : v;
}

std::int16_t pirouGainFromUnit(UnitKind kind, std::int16_t u)
{
    // Non-positive words pass through unchanged; on Kind2, 35 reads back as 3.
    return kind == UnitKind::Kind2 && u > 0 ? word(u / 10) : u;
}

std::int16_t channelToUnit(UnitKind kind, std::int16_t v)
{
    if (kind != UnitKind::Kind2 || v <= 0)
        return v;
    // On Kind2, item 1 becomes channel 5 and items from 2 up are shifted by 5, so 2 becomes 7.
    return v == 1 ? std::int16_t{5} : word(v + 5);
}

std::int16_t channelFromUnit(std::int16_t u)
{
    if (u <= 0)
        return u;
    return u == 5 ? std::int16_t{1} : word(u - 5);
}

AxisRecord axisToUnit(Selector axis, AxisRecord r)
{
    // Only these four words are converted; the rest of the copy is returned as it came.
    r.HLD() = hldToUnit(r.HLD());
    r.CTL() = ctlToUnit(axis, r.CTL());
    r.ACG() = acgToUnit(r.ACG());
    r.ACR() = acrToUnit(r.ACR());
    return r;
}

AxisRecord axisFromUnit(Selector axis, AxisRecord r)
{
    r.HLD() = hldFromUnit(r.HLD());
    r.CTL() = ctlFromUnit(axis, r.CTL());
    r.ACG() = acgFromUnit(r.ACG());
    r.ACR() = acrFromUnit(r.ACR());
    return r;
}

CommonBlock commonToUnit(UnitKind kind, CommonBlock b)
{
    for (const auto &info : CommonFields) {
        auto &w = b[info.field];
        if (info.coding == CommonCoding::PirouGain)
            w = pirouGainToUnit(kind, w);
        else if (info.coding == CommonCoding::Channel)
            w = channelToUnit(kind, w);
    }
    return b;
}

CommonBlock commonFromUnit(UnitKind kind, CommonBlock b)
{
    for (const auto &info : CommonFields) {
        auto &w = b[info.field];
        if (info.coding == CommonCoding::PirouGain)
            w = pirouGainFromUnit(kind, w);
        else if (info.coding == CommonCoding::Channel)
            w = channelFromUnit(w);
    }
    return b;
}

int groupValueCount(Selector group, const UnitProfile &unit)
{
    switch (group) {
    case Selector::A:
    case Selector::E:
    case Selector::R:
        return AxisFieldCount;
    case Selector::C:
        return commonValueCount(unit.kind, unit.firmware);
    case Selector::Z:
        return 15;
    case Selector::G:
        return 5;
    case Selector::J:
        return 13;
    }
    // Selectors outside the listed groups carry no words.
    return 0;
}

bool groupInUnit(Selector group, ModeSet k, const UnitProfile &unit)
{
    // Groups other than axes exist on every unit; an axis group depends on whether its mode set is
    // available on the firmware.
    return !isAxis(group) || modeSetAvailable(k, unit.firmware);
}

namespace
{

} // namespace

std::string readCommandLine(Selector group, ModeSet k)
{
    // The selector's value is used as the group letter on the line.
    return recordCommandLine(ReadRecordVerb, static_cast<char>(group), k);
}

std::string defaultsCommandLine(Selector axis, ModeSet k)
{
    return recordCommandLine(ReadDefaultsVerb, static_cast<char>(axis), k);
}

std::string writeCommandLine(Selector group, ModeSet k, const std::int16_t *words, int n)
{
    return recordCommandLine(WriteRecordVerb, static_cast<char>(group), k, words, n);
}

} // namespace vireo
