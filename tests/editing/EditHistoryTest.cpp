// Undo and redo through the user's changes of the working values.
#include "editing/EditHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vireo
{
namespace
{

// A short session: the values read from the unit, then the user's changes and the menu items,
// each row with the aileron MODE0 P gain and the E-ring switch the window shows afterwards.
TEST(EditHistory, UndoAndRedoStepThroughTheUsersChanges)
{
    ParameterSet read;
    read.origins.setAll(Origin::Unit);
    read.axes[0][0].P() = 60;

    EditHistory history;
    history.reset(read);
    ParameterSet work = read;

    enum Op { Edit, Undo, Redo, Again };
    const struct Step {
        const char *what;
        Op op;
        std::function<void(ParameterSet &)> change;
        std::int16_t p;
        std::int16_t eRingOff;
        bool canUndo, canRedo;
    } script[] = {
        {"nothing to undo yet", Undo, nullptr, 60, 0, false, false},
        {"type 75", Edit, [](ParameterSet &w) { w.axes[0][0].P() = 75; }, 75, 0, true, false},
        {"spin up", Edit, [](ParameterSet &w) { w.axes[0][0].P() = 76; }, 76, 0, true, false},
        {"E-ring off", Edit, [](ParameterSet &w) { w.common.ERingOff() = 1; }, 76, 1, true, false},
        {"a display refresh changes nothing: no step", Again, nullptr, 76, 1, true, false},
        {"undo the option", Undo, nullptr, 76, 0, true, true},
        {"undo the spin", Undo, nullptr, 75, 0, true, true},
        {"redo the spin", Redo, nullptr, 76, 0, true, true},
        {"an entry over the limit falls back to the unit's value", Edit,
         [](ParameterSet &w) { w.axes[0][0].P() = 60; }, 60, 0, true, false},
        {"undo brings the edit back", Undo, nullptr, 76, 0, true, true},
        {"undo", Undo, nullptr, 75, 0, true, true},
        {"undo to what was read", Undo, nullptr, 60, 0, false, true},
        {"nothing before it", Undo, nullptr, 60, 0, false, true},
        {"a file opened drops what was undone", Edit,
         [](ParameterSet &w) {
             w.axes[0][0].P() = 90;
             w.origins.setAll(Origin::File);
         },
         90, 0, true, false},
        {"nothing to redo", Redo, nullptr, 90, 0, true, false},
    };
    for (const Step &s : script) {
        switch (s.op) {
        case Edit:
            s.change(work);
            EXPECT_TRUE(history.record(work)) << s.what;
            break;
        case Again:
            EXPECT_FALSE(history.record(work)) << s.what;
            break;
        case Undo:
            if (const auto step = history.undo())
                work = *step;
            break;
        case Redo:
            if (const auto step = history.redo())
                work = *step;
            break;
        }
        EXPECT_EQ(work.axes[0][0].P(), s.p) << s.what;
        EXPECT_EQ(work.common.ERingOff(), s.eRingOff) << s.what;
        EXPECT_EQ(history.canUndo(), s.canUndo) << s.what;
        EXPECT_EQ(history.canRedo(), s.canRedo) << s.what;
    }
}

TEST(EditHistory, KeepsItsLimitOfSteps)
{
    EditHistory history(3);
    ParameterSet work;
    history.reset(work);
    for (std::int16_t p = 1; p <= 5; ++p) {
        work.axes[0][0].P() = p;
        history.record(work);
    }
    std::vector<std::int16_t> back;
    while (const auto step = history.undo())
        back.push_back(step->axes[0][0].P());
    EXPECT_EQ(back, (std::vector<std::int16_t>{4, 3}));
}

// A step comes back as it stands against the unit now: a record the unit holds as it is, is the
// unit's; one it does not hold is not, also when it was the unit's once (before a write).
TEST(EditHistory, RestoredStepIsTheUnitsOnlyWhereTheUnitHoldsIt)
{
    ParameterSet step;
    step.origins.setAll(Origin::Unit);
    step.origins.of(Selector::E, 1) = Origin::File;
    step.origins.of(Selector::R, 2) = Origin::Unknown;
    step.axes[0][0].P() = 60; // written over since: the unit holds 75
    step.axes[1][1].P() = 40; // from a file, and the unit holds just that
    ParameterSet unit = step;
    unit.origins.setAll(Origin::Unit);
    unit.origins.of(Selector::A, 2) = Origin::Unknown; // the unit copy does not know it
    unit.axes[0][0].P() = 75;

    const ParameterSet out = restoredStep(step, unit);
    EXPECT_EQ(out.axes[0][0].P(), 60);
    EXPECT_EQ(out.origins.of(Selector::A, 0), Origin::User);
    EXPECT_EQ(out.origins.of(Selector::E, 1), Origin::Unit);
    EXPECT_EQ(out.origins.of(Selector::A, 2), Origin::User);
    EXPECT_EQ(out.origins.of(Selector::R, 2), Origin::Unknown);
    EXPECT_EQ(out.origins.of(Selector::A, 1), Origin::Unit);
    EXPECT_EQ(out.origins.common, Origin::Unit);
}

} // namespace
} // namespace vireo
