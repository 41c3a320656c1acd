#pragma once
// How the window shows each parameter: the caption of a gain row, and for the option pages the
// caption of a setting, its items and its unit, all by language key. Whatever speaks of a value
// outside the pages (the terminal, a review of changes) says it in these words.
#include "params/ParameterSet.h"
#include "params/SendCheck.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vireo
{

// How an option page shows a common field.
enum class OptionShape {
    Items,         // radio buttons or a combo box: one item per stored value
    Check,         // a check box: 1 checked ("on"), 0 unchecked ("off")
    InvertedCheck, // a check box that shows the inverse: 0 checked, 1 unchecked
    Number,        // an entry field
    Hidden,        // carried, never shown
};

struct OptionInfo {
    CommonField field;
    std::string_view name;     // the setting's name in scripts (vireo-cli show and set)
    std::string_view groupKey; // caption of its group; empty for a hidden field
    std::string_view labelKey; // caption of its control inside the group; empty: none
    OptionShape shape;
    std::span<const std::string_view> itemKeys; // Items and checks: the items, by item index
    std::string_view unitKey;                   // shown after the item ("us"); empty: none
};

namespace detail
{
inline constexpr std::array<std::string_view, 4> DeadBandItems = {"DBSTime0", "DBSTime1", "DBSTime2",
                                                                  "DBSTime3"};
inline constexpr std::array<std::string_view, 2> CheckItems = {"OptionOff", "OptionOn"};
inline constexpr std::array<std::string_view, ChannelItemCount> GainChannelItems = {
    "GASINHChComboBox",  "GASGearChComboBox", "GASAux2ChComboBox",  "GASAux3ChComboBox",
    "GASAux4ChComboBox", "GASAux5ChComboBox", "GASAux6ChComboBox",  "GASAux7ChComboBox",
    "GASAux8ChComboBox", "GASAux9ChComboBox", "GASAux10ChComboBox", "GASAux11ChComboBox"};
inline constexpr std::array<std::string_view, ChannelItemCount> AuxChannelItems = {
    "AOSINHChComboBox",  "AOSGearChComboBox", "AOSAux2ChComboBox",  "AOSAux3ChComboBox",
    "AOSAux4ChComboBox", "AOSAux5ChComboBox", "AOSAux6ChComboBox",  "AOSAux7ChComboBox",
    "AOSAux8ChComboBox", "AOSAux9ChComboBox", "AOSAux10ChComboBox", "AOSAux11ChComboBox"};
inline constexpr std::array<std::string_view, 2> SwashNeutralItems = {"SNS1500ComboBox", "SNS760ComboBox"};
inline constexpr std::array<std::string_view, 2> RudderNeutralItems = {"RNS1500ComboBox", "RNS760ComboBox"};
inline constexpr std::array<std::string_view, 3> RxKindItems = {"AXSRemoteComboBox", "AXSTELVAComboBox",
                                                                "AXSTELVBComboBox"};
inline constexpr std::array<std::string_view, 2> AxisModeItems = {"AxisMode3Axis", "AxisMode1Axis"};
} // namespace detail

// Every common field in the order of the option pages (SETTING1, SETTING2, SETTING3), the
// hidden one last.
inline constexpr std::array<OptionInfo, CommonFieldCount> OptionFields = {{
    {CommonField::DeadBand, "DeadBand", "DBSTimeGroup", "", OptionShape::Items, detail::DeadBandItems, ""},
    {CommonField::PirouUse, "PirouUse", "PRSGroup", "PRSUse", OptionShape::Check, detail::CheckItems, ""},
    {CommonField::PirouDir, "PirouDir", "PRSGroup", "PRSDirRev", OptionShape::Check, detail::CheckItems, ""},
    {CommonField::PirouGain, "PirouGain", "PRSGroup", "PRSGain", OptionShape::Number, {}, ""},
    {CommonField::ERingOff, "ERing", "ERSGroup", "ERSUse", OptionShape::InvertedCheck, detail::CheckItems,
     ""},
    {CommonField::AilGainCh, "AilGainCh", "GASGroup", "GASAileCh", OptionShape::Items,
     detail::GainChannelItems, ""},
    {CommonField::EleGainCh, "EleGainCh", "GASGroup", "GASElevCh", OptionShape::Items,
     detail::GainChannelItems, ""},
    {CommonField::RudGainCh, "RudGainCh", "GASGroup", "GASRuddCh", OptionShape::Items,
     detail::GainChannelItems, ""},
    {CommonField::CondCh, "CondCh", "GASCondGroup", "GASCondCh", OptionShape::Items, detail::GainChannelItems,
     ""},
    {CommonField::AuxOutCh, "AuxOutCh", "AOSGroup", "AOSCh", OptionShape::Items, detail::AuxChannelItems, ""},
    {CommonField::SwashNeutral, "SwashNeutral", "SNSGroup", "SNSNeutral", OptionShape::Items,
     detail::SwashNeutralItems, "SNSus"},
    {CommonField::RudNeutral, "RudNeutral", "RNSGroup", "RNSNeutral", OptionShape::Items,
     detail::RudderNeutralItems, "RNSus"},
    {CommonField::RxKind, "RxKind", "RXSGroup", "", OptionShape::Items, detail::RxKindItems, ""},
    {CommonField::AxisMode, "AxisMode", "AxisModeGroup", "", OptionShape::Items, detail::AxisModeItems, ""},
    {CommonField::W1, "W1", "", "", OptionShape::Hidden, {}, ""},
}};

const OptionInfo &optionInfo(CommonField field);

// The item that shows a stored value (a dead band code of either unit kind; a check box's
// 0 or 1), or -1 when no item does.
int shownItem(const OptionInfo &option, std::int16_t value);
// The value an item stores on a unit of this kind.
std::int16_t itemValue(const OptionInfo &option, int item, UnitKind kind);

// "Pirouette compensation, Use", "Dead band width"; a hidden field by its name.
std::string optionCaption(const TextOf &text, const OptionInfo &option);
// "1us", "on", "AUX3", "1500 us", "50": the value as its page shows it; a value that no item
// shows as its number.
std::string shownOptionValue(const TextOf &text, const OptionInfo &option, std::int16_t value);

// The caption of a gain row of an axis ("P gain", "F.F gain"); the hidden fields by the
// names the safety messages use, the words the window never shows by their names.
std::string gainCaption(const TextOf &text, int axis, AxisField field);

} // namespace vireo
