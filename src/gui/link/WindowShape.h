#pragma once
// The shape of the main window for an identified unit: which pages, options and captions a unit
// of this kind and firmware shows, as steps named by the layout's control names. Pure, so every
// kind and version is tested without a window; the link controller applies the steps in order.
#include "link/Identification.h"

#include <string>
#include <string_view>
#include <vector>

namespace vireo
{

// One step of shaping the window after identification, named by the layout's control names.
enum class ShapeAction {
    Show,
    Hide,
    Enable,
    Disable,
    SetTextKey,            // control shows the language text `arg`
    SetText,               // control shows `arg` as it stands
    SelectFirstItem,       // combo box selects its first item
    ActivatePage,          // control is a tab page: make it the active page of its page control
    CheckInsteadIfChecked, // if control (a radio button) is checked, check `arg` instead
};

struct ShapeStep {
    ShapeAction action;
    std::string control;
    std::string arg;

    bool operator==(const ShapeStep &) const = default;
};

// Every control a shape step can name, by what the step does with it. The window finds these
// once when it is built, so a step can only ever address a control that exists.
// Shown, hidden, enabled, disabled or made the active page:
// clang-format off
inline constexpr std::string_view ShapeWidgets[] = {
    "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7", "TabSheet8", "TabSheet9",
    "LEDGreenImage", "ResHeliSelectGroupBox", "StaticText32", "StaticText39", "StaticText40",
    "StaticText66", "StaticText67", "StaticText68", "StaticText69", "StaticText70", "StaticText71",
    "Label75", "Label76", "Label77", "Label78", "Label79", "Label80", "DBRadioGroup", "DB0RadioButton",
    "DB1RadioButton", "DB2RadioButton", "DB3RadioButton", "PirouGroup", "PirouUseCheckBox",
    "PirouDirCheckBox", "PirouCheckButton", "Label63", "Label70", "Edit25", "PirouGainSetButton",
    "ERingGroup", "ERingUseCheckBox", "AxisControlSelectGroupBox", "Label105", "Label106",
    "AxisMode3AxisRadioButton", "AxisMode1AxisRadioButton", "ExtraRadioButton", "CondSelChComboBox",
    "Label108", "SwashNarrowComboBox", "Label109"};
// clang-format on
// Given a text; made to select their first item; checked instead of another:
inline constexpr std::string_view ShapeLabels[] = {"Label35", "Label70", "Label83"};
inline constexpr std::string_view ShapeComboBoxes[] = {"ResHeliSelectComboBox"};
inline constexpr std::string_view ShapeButtons[] = {"ExtraRadioButton", "Mode0RadioButton"};

// The steps for this unit, in order: the kind caption first, the firmware version caption last.
std::vector<ShapeStep> windowShape(const Identification &id);

// The hint of the pirouette group (Label70) speaks of the gain entry and its SET button only
// while they are shown: the language key for either case.
const char *pirouetteHintKey(bool gainEntryShown);

} // namespace vireo
