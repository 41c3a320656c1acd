// Which flow-starting buttons and flow-blocked menu items the window enables, situation by
// situation, as the window has always shown them.
#include "app/EnableRule.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vireo
{
namespace
{

using Names = std::set<std::string, std::less<>>;

// Collects the enabled names from both lists that the rule covers. Each row is then compared as a
// single set, so a failure shows every extra or missing name at once.
Names enabledNames(const EnabledControls &e)
{
    Names names;
    for (std::string_view name : FlowStartingButtons)
        if (e.enabled(name))
            names.emplace(name);
    for (std::string_view name : FlowBlockedMenuItems)
        if (e.enabled(name))
            names.emplace(name);
    return names;
}

// The menu items enabled whenever no flow blocks them, whether connected or not; every set below
// starts from these.
const Names Menus = {"MenuFileOpen", "MenuFileSave", "MenuFileBackups", "MenuHelpVersion", "MenuHelpReport"};

// Takes the set by value, so each call builds a new set and leaves the set it started from
// unchanged.
Names with(Names names, std::initializer_list<const char *> more)
{
    names.insert(more.begin(), more.end());
    return names;
}

// A unit running its application firmware, with the given page shown; the rows below change single
// fields of this situation.
WindowSituation connectedOn(int pagePosition)
{
    WindowSituation s;
    s.connected = true;
    s.applicationFirmware = true;
    s.pagePosition = pagePosition;
    return s;
}

TEST(EnableRule, EachSituationEnablesItsControls)
{
    // Three nested levels: idle adds connecting; a present unit adds reset and firmware update;
    // READ and WRITE come only on pages 0 and 2, as the connected rows show.
    const Names idle = with(Menus, {"ConnectSpeedButton"});
    const Names unitThere = with(idle, {"ResetButton", "FileFirmUpdateButton"});
    const Names readWrite = with(unitThere, {"ReadButton", "WriteButton"});
    const Names nothing;

    struct Row {
        const char *what;
        WindowSituation situation;
        Names enabled;
    };
    // The lambdas take the situation by value and return a changed copy, so they can be nested
    // freely.
    auto pirouetteOn = [](WindowSituation s) {
        s.pirouetteOn = true;
        return s;
    };
    auto running = [](WindowSituation s, Flow f) {
        s.flow = f;
        return s;
    };
    WindowSituation loaderOnly = connectedOn(0); // its one page, UPDATE, comes first
    // Without application firmware, READ and WRITE stay off even on page 0.
    loaderOnly.applicationFirmware = false;
    WindowSituation updating = connectedOn(3);
    updating.updating = true;
    WindowSituation resetting = connectedOn(4);
    resetting.resetting = true;
    WindowSituation disconnectedOnParameters = connectedOn(0);
    disconnectedOnParameters.connected = false;
    // Default-constructed, so connected stays false while the page and firmware flag remain from
    // the update.
    WindowSituation lostDuringUpdate; // the update ended without the unit: disconnected
    lostDuringUpdate.applicationFirmware = true;
    lostDuringUpdate.pagePosition = 3;

    // Each row names its situation. A running flow other than Polling, or either pause flag on its
    // own, enables nothing, not even the menu items.
    const Row rows[] = {
        {"start-up: nothing connected", WindowSituation{}, idle},
        // The pirouette buttons follow the use box alone, also after disconnecting.
        {"disconnected, pirouette compensation on", pirouetteOn(WindowSituation{}),
         with(idle, {"PirouGainSetButton", "PirouCheckButton"})},
        {"connected, control parameter page", connectedOn(0), readWrite},
        {"connected, gain control status page", connectedOn(1), unitThere},
        {"connected, option page", connectedOn(2), readWrite},
        {"connected, option page, pirouette compensation on", pirouetteOn(connectedOn(2)),
         with(readWrite, {"PirouGainSetButton", "PirouCheckButton"})},
        {"connected, update page", connectedOn(3), unitThere},
        {"connected, reset page", connectedOn(4), unitThere},
        {"connected to a unit with only its loader", loaderOnly, unitThere},
        {"disconnected on the control parameter page", disconnectedOnParameters, idle},
        {"the update ended with the unit lost", lostDuringUpdate, idle},
        // A running flow holds every other flow off, the menu's dialogs too.
        {"connecting", running(WindowSituation{}, Flow::Connect), nothing},
        {"READ", running(connectedOn(0), Flow::Read), nothing},
        {"WRITE", running(connectedOn(0), Flow::Write), nothing},
        {"pirouette Set", running(pirouetteOn(connectedOn(2)), Flow::SetCommon), nothing},
        {"pirouette check", running(pirouetteOn(connectedOn(2)), Flow::CheckPirouette), nothing},
        {"reset", running(connectedOn(4), Flow::Reset), nothing},
        {"firmware update", running(connectedOn(3), Flow::FirmwareUpdate), nothing},
        {"the update's pause flag alone", updating, nothing},
        {"the reset's pause flag alone", resetting, nothing},
        // A polling tick is too short and too frequent to flicker the buttons.
        {"a polling tick", running(pirouetteOn(connectedOn(0)), Flow::Polling),
         with(readWrite, {"PirouGainSetButton", "PirouCheckButton"})},
    };
    // Each row is checked separately and tagged with its description, so one failing situation
    // does not hide the others.
    for (const Row &r : rows)
        EXPECT_EQ(enabledNames(enabledControls(r.situation)), r.enabled) << r.what;
}

} // namespace
} // namespace vireo
