#include "app/EnableRule.h"

#include <algorithm>
#include <cstddef>

namespace vireo
{
namespace
{

template <std::size_t N>
std::optional<std::size_t> indexOf(const std::array<std::string_view, N> &names, std::string_view name)
{
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end())
        return std::nullopt;
    return static_cast<std::size_t>(at - names.begin());
}

// READ and WRITE work on the pages of the parameters: not at the positions 1, 3 and 4 among
// the visible tabs (with all tabs visible: the status, update and reset pages).
bool readWriteOnPage(int pagePosition)
{
    return pagePosition != 1 && pagePosition != 3 && pagePosition != 4;
}

} // namespace

bool EnabledControls::enabled(std::string_view name) const
{
    if (const auto i = indexOf(FlowStartingButtons, name))
        return buttons[*i];
    if (const auto i = indexOf(FlowBlockedMenuItems, name))
        return menuItems[*i];
    return false;
}

bool isPirouetteButton(std::string_view name)
{
    return name == "PirouGainSetButton" || name == "PirouCheckButton";
}

EnabledControls enabledControls(const WindowSituation &s)
{
    EnabledControls e;
    // While a flow talks to the unit nothing else may start; the update and the reset hold the
    // window from their first question to their end, also when called without a flow.
    const bool busy = (s.flow && locksControls(*s.flow)) || s.updating || s.resetting;
    if (busy)
        return e;
    const bool readWrite = s.connected && s.applicationFirmware && readWriteOnPage(s.pagePosition);
    for (std::size_t i = 0; i < FlowStartingButtons.size(); ++i) {
        const std::string_view name = FlowStartingButtons[i];
        bool on = false;
        if (name == "ReadButton" || name == "WriteButton")
            on = readWrite;
        else if (isPirouetteButton(name))
            on = s.pirouetteOn; // kept after disconnecting, as the use box is
        else if (name == "ResetButton" || name == "FileFirmUpdateButton")
            on = s.connected; // a unit with only its loader is updated again from here
        else if (name == "ConnectSpeedButton")
            on = true;
        // ReadButton2 and WriteButton2 stay hidden and disabled for the whole run.
        e.buttons[i] = on;
    }
    e.menuItems.fill(true);
    return e;
}

} // namespace vireo
