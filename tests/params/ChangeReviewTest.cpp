// The review before a write: which values change, in the words of the window's pages.
#include "params/ChangeReview.h"

#include "cli/CliTexts.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>

namespace vireo
{
namespace
{

TEST(ChangeReview, LinesInTheWindowsWords)
{
    // Captions come from the English language file next to the test executable, decoded from Shift
    // JIS, so the lines match the window's words.
    CliTexts texts;
    texts.load(
        *test::decodeShiftJisFile(std::filesystem::path(test::executableDir()) / "lang/en/language.dat"));
    const TextOf text = [&](std::string_view key) { return texts.text(key); };

    // The unit as read: every record known, the options of a Kind2 unit.
    ParameterSet unit;
    // The unit copy: every origin Unit, every record of every axis the same words.
    unit.origins.setAll(Origin::Unit);
    for (auto &axis : unit.axes)
        for (AxisRecord &r : axis)
            r.words = {60, 40, 20, 20, 5, 0, 0, 0, 100, 80, 30};
    unit.common.words = {3, 0, 1, 0, 25, 0, 1, 2, 3, 0, 0, 0, 0, 4, 0};

    struct Case {
        const char *what;
        std::function<void(ParameterSet &unit, ParameterSet &work)> change;
        std::vector<std::string> lines;
        // Cases run as Kind2 0.5.0 unless they give another unit.
        const char *firmware = " 0.5.0";
        UnitKind kind = UnitKind::Kind2;
    };
    const std::vector<Case> cases = {
        {"nothing", [](ParameterSet &, ParameterSet &) {}, {"Nothing differs from what the unit holds."}},
        {"gains by axis, mode set and row caption",
         [](ParameterSet &, ParameterSet &w) {
             // Indexes are [axis][mode set]: Aileron EXTRA is captioned "F.F gain" while Rudder
             // MODE1 is "FF gain", so the caption depends on the row.
             w.axes[0][0].P() = 75;
             w.axes[0][2].FF() = 30;
             w.axes[2][1].FF() = 300;
         },
         {"Aileron, MODE0, P gain: 60 -> 75", "Aileron, EXTRA, F.F gain: 20 -> 30",
          "Rudder, MODE1, FF gain: 20 -> 300"}},
        {"hidden words are written too",
         [](ParameterSet &, ParameterSet &w) {
             // Words no page shows are still listed by name.
             w.axes[1][0].W5() = 1;
             w.axes[1][0].ACG() = 90;
         },
         {"Elevator, MODE0, W5: 0 -> 1", "Elevator, MODE0, A.C gain: 80 -> 90"}},
        {"options in the order of the pages, by caption and item",
         [](ParameterSet &, ParameterSet &w) {
             // Lines follow the pages, not the order of assignment: DeadBand, set last, comes
             // first. Values are shown through their item texts, so 5 -> 6 reads "1us -> 2us".
             w.common.RxKind() = 2;
             w.common.RudNeutral() = 1;
             w.common.RudGainCh() = 3;
             w.common.ERingOff() = 1;
             w.common.PirouGain() = 50;
             w.common.DeadBand() = 6;
         },
         {"Dead band width: 1us -> 2us", "Pirouette compensation, Gain (0-100): 25 -> 50",
          "E-RING, Use: on -> off", "Gain channel, Rudder: GEAR -> AUX3",
          "Rudder servo, Neutral: 1500 us -> 760 us", "Receiver kind: HORQ remote antenna -> TELV MODE.B"}},
        {"a value no item shows, as its number",
         [](ParameterSet &, ParameterSet &w) {
             // PirouUse 2 has no item text, so it shows as its number.
             w.common.PirouUse() = 2;
             w.common.AxisMode() = 1;
         },
         {"Pirouette compensation, Use: on -> 2", "Control axes: 3-axis mode -> 1-axis mode"}},
        {"a record the unit copy does not know: every word",
         [](ParameterSet &u, ParameterSet &) { u.origins.of(Selector::R, 2) = Origin::Unknown; },
         {"Rudder, EXTRA, P gain: unknown -> 60", "Rudder, EXTRA, I gain: unknown -> 40",
          "Rudder, EXTRA, D gain: unknown -> 20", "Rudder, EXTRA, FF gain: unknown -> 20",
          "Rudder, EXTRA, HLD gain: unknown -> 5", "Rudder, EXTRA, W5: unknown -> 0",
          "Rudder, EXTRA, W6: unknown -> 0", "Rudder, EXTRA, W7: unknown -> 0",
          "Rudder, EXTRA, CTL gain: unknown -> 100", "Rudder, EXTRA, A.C gain: unknown -> 80",
          "Rudder, EXTRA, A.C rate: unknown -> 30"}},
        {"a working record not known is not sent, so not listed",
         [](ParameterSet &, ParameterSet &w) {
             // A working record of unknown origin is not sent, so its change is not listed.
             w.axes[0][1].P() = 99;
             w.origins.of(Selector::A, 1) = Origin::Unknown;
         },
         {"Nothing differs from what the unit holds."}},
        {"mode set EXTRA before 0.5.0 and options the firmware does not carry",
         [](ParameterSet &, ParameterSet &w) {
             // On 0.3.8 the EXTRA change and CondCh are left out. DeadBand 0 shows as "None".
             w.axes[0][2].P() = 99;
             w.common.CondCh() = 5;
             w.common.DeadBand() = 0;
         },
         {"Dead band width: 1us -> None"},
         " 0.3.8"},
        {"a Kind1 unit before 1.0.5 carries the dead band alone",
         [](ParameterSet &, ParameterSet &w) {
             // Kind1 1.0.0 carries only the dead band, so the PirouUse change is not listed.
             w.common.DeadBand() = 13;
             w.common.PirouUse() = 0;
         },
         {"Dead band width: 1us -> 2us"},
         " 1.0.0",
         UnitKind::Kind1},
    };
    for (const Case &c : cases) {
        // Both copies start equal. The working copy is all User, so every record counts as sent;
        // each case then changes one copy or both.
        ParameterSet u = unit, w = unit;
        w.origins.setAll(Origin::User);
        c.change(u, w);
        // Compares the unit copy with the working copy for this unit, then renders the result
        // through the loaded texts.
        const auto changes = changesToUnit(u, w, {c.kind, c.firmware});
        EXPECT_EQ(reviewLines(text, changes), c.lines) << c.what;
    }
}

} // namespace
} // namespace vireo
