// The window's shape for every answer a unit can give: pages, options and captions by kind and
// firmware, and the controls the steps may name.
#include "gui/link/WindowShape.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vireo
{
namespace
{

using A = ShapeAction;
using Strings = std::vector<std::string>;

// What the window ends up with after the steps, per control: "TabSheet9=hidden",
// "Edit25=disabled", "Label70:PRSLabel3" (a language key) or "Label35'0.0.0" (a plain text).
// Controls the steps leave alone have no entries.
std::map<std::string, std::set<std::string>> finalState(const Identification &id, bool &readsDefaults,
                                                        bool &loaderBox)
{
    // Per control, one value per facet ('v' visibility, 'e' enabled, 't' text, 'i' item, 'a'
    // active page, 'c' check swap); a later step on the same facet overwrites the earlier one, so
    // Show then Hide on TabSheet9 leaves only "=hidden".
    std::map<std::string, std::map<char, std::string>> state;
    // The connect flow's own steps after the shape: the loader box, or the standard values.
    loaderBox = id.loaderOnly;
    // Standard values are read only for a unit that runs real firmware and whose features ask for
    // them; a loader-only unit never reads them, whatever its features say.
    readsDefaults = !id.loaderOnly && id.features.standardValuesOnConnect;
    // Steps are taken in the order windowShape gives them, which is what lets the last step on a
    // facet decide the final state.
    for (const ShapeStep &s : windowShape(id)) {
        switch (s.action) {
        case A::Show:
            state[s.control]['v'] = "=shown";
            break;
        case A::Hide:
            state[s.control]['v'] = "=hidden";
            break;
        case A::Enable:
            state[s.control]['e'] = "=enabled";
            break;
        case A::Disable:
            state[s.control]['e'] = "=disabled";
            break;
        // A language key and a plain text share facet 't', so whichever comes later wins; the ':'
        // and "'" prefixes keep the two apart in the expected strings.
        case A::SetTextKey:
            state[s.control]['t'] = ":" + s.arg;
            break;
        case A::SetText:
            state[s.control]['t'] = "'" + s.arg;
            break;
        case A::SelectFirstItem:
            state[s.control]['i'] = "=first";
            break;
        case A::ActivatePage:
            state[s.control]['a'] = "=active";
            break;
        // Recorded as ">" plus the button to check in its place, e.g.
        // "ExtraRadioButton>Mode0RadioButton".
        case A::CheckInsteadIfChecked:
            state[s.control]['c'] = ">" + s.arg;
            break;
        }
    }
    // Flattening drops the facet letters; a control ends with at most one entry per facet, e.g.
    // Label70 with both "=disabled" and ":PRSLabel3".
    std::map<std::string, std::set<std::string>> out;
    for (const auto &[control, facets] : state)
        for (const auto &[facet, value] : facets)
            out[control].insert(value);
    return out;
}

// Runs a UPVER answer, a VER answer and a baud rate through identification and checks kind,
// version, the follow-up steps and the final state of the named controls.
TEST(WindowShape, KindVersionAndWindowShape)
{
    struct Case {
        const char *upver;
        const char *ver;
        std::uint32_t baud;
        UnitKind kind;
        const char *version;
        bool readsDefaults;
        Strings expected;  // control followed by the state it ends in
        Strings untouched; // controls the identification leaves as they are
    };
    // Loader answers: this one marks a Kind1 unit, and any other, as the last case shows, a Kind2
    // unit.
    const char *kind1 = "0.3.0\r\n";
    const char *kind2 = "0.2.0\r\n";
    // The final state when only the loader answers: every tab but TabSheet5 hidden, TabSheet5
    // shown and active, and the version caption "0.0.0".
    const Strings loaderTabs = {"TabSheet2=hidden",    "TabSheet3=hidden", "TabSheet4=hidden",
                                "TabSheet5=shown",     "TabSheet5=active", "TabSheet6=hidden",
                                "TabSheet7=hidden",    "TabSheet8=hidden", "TabSheet9=hidden",
                                "LEDGreenImage=shown", "Label35'0.0.0"};
    // Each case checks only the entries it lists, so a case need not spell out the whole window.
    const Case cases[] = {
        {kind1,
         " 1.0.4\r\n",
         230400,
         UnitKind::Kind1,
         " 1.0.4",
         false,
         {"Label83:KALMKind1",
          "TabSheet2=shown",
          "TabSheet7=shown",
          "TabSheet8=hidden",
          "TabSheet9=hidden",
          "ResHeliSelectGroupBox=hidden",
          "ResHeliSelectComboBox=first",
          "StaticText66=shown",
          "StaticText71=shown",
          "Label80=shown",
          "StaticText32=hidden",
          "StaticText40=hidden",
          "DBRadioGroup=enabled",
          "DB3RadioButton=enabled",
          "PirouGroup=disabled",
          "PirouUseCheckBox=disabled",
          "Label63=disabled",
          "Label70=disabled",
          "Label70:PRSLabel3",
          "PirouCheckButton=disabled",
          "Edit25=disabled",
          "ERingGroup=disabled",
          "ERingUseCheckBox=disabled",
          "Label35' 1.0.4"},
         {"AxisControlSelectGroupBox", "ExtraRadioButton"}},
        {kind1,
         " 1.0.5\r\n",
         230400,
         UnitKind::Kind1,
         " 1.0.5",
         false,
         {"Label63=shown", "Edit25=shown", "PirouGainSetButton=shown", "Label70:PRSLabel3",
          "PirouGroup=enabled", "ERingGroup=enabled"},
         {"DB0RadioButton", "DBRadioGroup", "PirouUseCheckBox"}},
        {kind1,
         " 2.0.0\r\n",
         230400,
         UnitKind::Kind1,
         " 2.0.0",
         true,
         {"Edit25=shown", "Label70:PRSLabel3"},
         {}},
        {kind1,
         " 2.0.5\r\n",
         230400,
         UnitKind::Kind1,
         " 2.0.5",
         true,
         {"Label63=hidden", "Edit25=hidden", "PirouGainSetButton=hidden", "Label70:PRSLabel4"},
         {}},
        // A Kind1 unit answering at 250000 runs its loader, whatever VER says.
        {kind1, " 2.0.5\r\n", 250000, UnitKind::Kind1, "0.0.0", false, loaderTabs, {"Label70", "PirouGroup"}},
        {kind2, "0000\r\n", 230400, UnitKind::Kind2, "0.0.0", false, loaderTabs, {"ResHeliSelectGroupBox"}},
        {kind2,
         " 0.2.5\r\n",
         250000,
         UnitKind::Kind2,
         " 0.2.5",
         true,
         {"Label83:KALMKind2", "TabSheet8=shown", "TabSheet9=hidden", "Label63=shown", "Label70:PRSLabel3",
          "AxisControlSelectGroupBox=hidden", "Label105=hidden", "ExtraRadioButton=disabled",
          "ExtraRadioButton>Mode0RadioButton", "CondSelChComboBox=disabled", "ResHeliSelectGroupBox=shown",
          "StaticText32=shown", "StaticText39=shown", "StaticText66=hidden", "Label75=hidden",
          "PirouGroup=enabled", "ERingGroup=enabled"},
         {"DBRadioGroup", "PirouUseCheckBox", "ResHeliSelectComboBox"}},
        {kind2, " 0.2.6\r\n", 250000, UnitKind::Kind2, " 0.2.6", true, {"TabSheet9=shown"}, {}},
        {kind2,
         " 0.3.4\r\n",
         250000,
         UnitKind::Kind2,
         " 0.3.4",
         true,
         {"Label63=hidden", "Edit25=hidden", "Label70:PRSLabel4"},
         {}},
        {kind2,
         " 0.3.8\r\n",
         250000,
         UnitKind::Kind2,
         " 0.3.8",
         true,
         {"AxisControlSelectGroupBox=hidden", "AxisMode1AxisRadioButton=hidden"},
         {}},
        {kind2,
         " 0.3.9\r\n",
         250000,
         UnitKind::Kind2,
         " 0.3.9",
         true,
         {"AxisControlSelectGroupBox=shown", "Label106=shown", "AxisMode3AxisRadioButton=shown"},
         {}},
        {kind2,
         " 0.4.9\r\n",
         250000,
         UnitKind::Kind2,
         " 0.4.9",
         true,
         {"ExtraRadioButton=disabled", "ExtraRadioButton>Mode0RadioButton", "Label108=disabled",
          "SwashNarrowComboBox=disabled", "Label109=disabled"},
         {}},
        {kind2,
         " 0.5.0\r\n",
         250000,
         UnitKind::Kind2,
         " 0.5.0",
         true,
         {"ExtraRadioButton=enabled", "CondSelChComboBox=enabled", "Label109=enabled"},
         {}},
        // Any other loader version than the Kind1 one is a Kind2 unit.
        {"0.3.1\r\n", " 1.0.5\r\n", 250000, UnitKind::Kind2, " 1.0.5", true, {"Label83:KALMKind2"}, {}},
    };
    for (const Case &c : cases) {
        // The trace shows the quoted answers and the baud, so a failing case can be told apart
        // from its neighbours.
        SCOPED_TRACE(::testing::PrintToString(std::string(c.upver)) + " " +
                     ::testing::PrintToString(std::string(c.ver)) + " @" + std::to_string(c.baud));
        const std::optional<Identification> found = decideIdentification(c.upver, c.ver, c.baud);
        ASSERT_TRUE(found.has_value());
        const Identification &id = *found;
        EXPECT_EQ(id.kind, c.kind);
        EXPECT_EQ(id.firmwareVersion, c.version);
        // Loader-only is tied exactly to the version "0.0.0", for a Kind1 unit at 250000 as much
        // as for a Kind2 unit whose VER answer is "0000".
        EXPECT_EQ(id.loaderOnly, id.firmwareVersion == "0.0.0");
        bool readsDefaults = false, loaderBox = false;
        const auto state = finalState(id, readsDefaults, loaderBox);
        EXPECT_EQ(readsDefaults, c.readsDefaults);
        EXPECT_EQ(loaderBox, id.loaderOnly);
        for (const std::string &e : c.expected) {
            // Splits at the first separator: "Label70:PRSLabel3" gives control "Label70" and entry
            // ":PRSLabel3", and "Label35' 1.0.4" keeps its leading space in "' 1.0.4".
            const std::size_t cut = e.find_first_of("=:'>");
            const auto it = state.find(e.substr(0, cut));
            // The entry must be among the control's final values, not merely somewhere in its
            // history of steps.
            EXPECT_TRUE(it != state.end() && it->second.count(e.substr(cut))) << e;
        }
        // Untouched means no step names the control at all, not that the steps leave it as it was.
        for (const std::string &control : c.untouched)
            EXPECT_EQ(state.count(control), 0u) << control;
        // The kind caption comes first and the version caption last.
        const std::vector<ShapeStep> shape = windowShape(id);
        // Both ends are checked on the step list itself, since the flattened state has lost the
        // order.
        EXPECT_EQ(shape.front().control, "Label83");
        EXPECT_EQ(shape.back(), (ShapeStep{A::SetText, "Label35", id.firmwareVersion}));
    }
}

// The window finds the controls of ShapeWidgets & co. once and refuses a step naming any other.
// Over every answer a unit can give, each step names a control listed for what the step does,
// and each listed control is named by some step.
TEST(WindowShape, EveryStepNamesAListedControl)
{
    // Names each action actually used, per list, so that after the sweep every listed control can
    // be checked as named by some step.
    std::set<std::string> widgets, labels, comboBoxes, buttons;
    auto check = [&](const std::optional<Identification> &id, const std::string &answer) {
        ASSERT_TRUE(id.has_value()) << answer;
        for (const ShapeStep &s : windowShape(*id)) {
            // Records the name as used even when it is missing from the list, so one failure does
            // not also show up as an unused listed control.
            auto expectIn = [&](const auto &listed, std::set<std::string> &used, const std::string &name) {
                EXPECT_NE(std::find(std::begin(listed), std::end(listed), name), std::end(listed))
                    << name << " (action " << static_cast<int>(s.action) << ") for " << answer;
                used.insert(name);
            };
            switch (s.action) {
            case A::Show:
            case A::Hide:
            case A::Enable:
            case A::Disable:
            case A::ActivatePage:
                expectIn(ShapeWidgets, widgets, s.control);
                break;
            case A::SetTextKey:
            case A::SetText:
                expectIn(ShapeLabels, labels, s.control);
                break;
            case A::SelectFirstItem:
                expectIn(ShapeComboBoxes, comboBoxes, s.control);
                break;
            // Both the button to uncheck and the one to check in its place must be listed buttons.
            case A::CheckInsteadIfChecked:
                expectIn(ShapeButtons, buttons, s.control);
                expectIn(ShapeButtons, buttons, s.arg);
                break;
            }
        }
    };
    // A VER answer of the shape " d.d.d\r\n", whose digits sit at indices 1, 3 and 5.
    std::string ver(" 0.0.0\r\n");
    // The Kind1 loader answer and one other answer cover both kinds, each at both baud rates,
    // since at 250000 a Kind1 unit is only its loader.
    for (std::string_view upver : {Kind1LoaderAnswer, std::string_view("0.4.1\r\n")})
        for (std::uint32_t baud : {230400u, 250000u}) { // a Kind1 unit at 250000 is its loader
            check(decideIdentification(upver, LoaderVersionAnswer, baud), "loader");
            // Every version from " 0.0.0" to " 9.9.9": v = 205 writes 2, 0 and 5 and gives "
            // 2.0.5".
            for (int v = 0; v < 1000; ++v) {
                ver[1] = static_cast<char>('0' + v / 100);
                ver[3] = static_cast<char>('0' + v / 10 % 10);
                ver[5] = static_cast<char>('0' + v % 10);
                // The first five characters of the UPVER answer, followed by the VER answer, name
                // the case in any failure.
                check(decideIdentification(upver, ver, baud), std::string(upver.substr(0, 5)) + ver);
            }
        }
    // The reverse direction: a name listed for an action but used by no step over the whole sweep
    // is reported.
    auto expectAllUsed = [](const auto &listed, const std::set<std::string> &used) {
        for (std::string_view name : listed)
            EXPECT_TRUE(used.count(std::string(name))) << name << " is listed but no step names it";
    };
    expectAllUsed(ShapeWidgets, widgets);
    expectAllUsed(ShapeLabels, labels);
    expectAllUsed(ShapeComboBoxes, comboBoxes);
    expectAllUsed(ShapeButtons, buttons);
}

} // namespace
} // namespace vireo
