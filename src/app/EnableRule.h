#pragma once
// Which of the window's flow-starting buttons and flow-blocked menu items are enabled, as one
// rule of the window's state. The window applies it whenever that state changes (connecting
// and disconnecting, a user's page change, a flow's begin and end, an update's or a reset's
// begin and end, the pirouette use box); nothing else enables or disables these controls.
#include "app/FlowGuard.h"

#include <array>
#include <optional>
#include <string_view>

namespace vireo
{

// What decides it.
struct WindowSituation {
    bool connected = false;
    bool applicationFirmware = false; // the unit runs its firmware, not only its loader
    int pagePosition = 0;             // of the active page among the visible tabs of the pages
    std::optional<Flow> flow;         // the flow that runs, if any
    bool updating = false;            // a firmware update runs, from its file choice to its end
    bool resetting = false;           // a reset runs
    bool pirouetteOn = false;         // the pirouette group's use box asks for its buttons
};

// The enabled state of each control, in the order of FlowStartingButtons and
// FlowBlockedMenuItems.
struct EnabledControls {
    std::array<bool, FlowStartingButtons.size()> buttons{};
    std::array<bool, FlowBlockedMenuItems.size()> menuItems{};

    // Of a control of either list; false for any other name.
    bool enabled(std::string_view name) const;
};

EnabledControls enabledControls(const WindowSituation &s);

// The pirouette buttons, whose state the pirouette group's use box asks for.
bool isPirouetteButton(std::string_view name);

} // namespace vireo
