// The layout builds every control of the gain grid once, of its kind, in its axis group.
#include "gui/window/layout/Layout.h"
#include "params/GainGrid.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vireo::test
{
namespace
{

using layout::Control;
using layout::Kind;

TEST(GainGridLayout, EveryGridControlIsBuiltOnceWithItsKindInItsGroup)
{
    // A multimap keeps every entry under a repeated name, so a control built twice shows up as a
    // count of 2 instead of being overwritten.
    std::multimap<std::string, Control> rows;
    // The header, overlay and page lists are merged, so a grid control built in any of them is
    // found and counted.
    for (const auto &part :
         {layout::headerControls(), layout::overlayControls(), layout::parameterPageControls(),
          layout::statusPageControls(), layout::optionPageControls(), layout::updateAndResetPageControls()})
        for (const Control &c : part)
            rows.emplace(c.name, c);

    // Checks one name: exactly one control has it, of the given kind, with the given parent name.
    const auto expect = [&](const char *name, Kind kind, const char *parent) {
        // An ASSERT inside the lambda returns only from the lambda, so a miss skips that name's
        // kind and parent checks while the loops go on.
        ASSERT_EQ(rows.count(name), 1u) << name;
        const Control &c = rows.find(name)->second;
        EXPECT_EQ(c.kind, kind) << name;
        EXPECT_EQ(std::string(c.parent), parent) << name;
    };
    for (const GainGridAxis &axis : GainGrid) {
        // Each axis group sits on TabSheet2, and its headings and every row's controls must sit in
        // that group.
        expect(axis.group, Kind::GroupBox, "TabSheet2");
        expect(axis.standardHeading, Kind::Label, axis.group);
        expect(axis.unitHeading, Kind::Label, axis.group);
        for (const GainGridRow &row : axis.rows) {
            expect(row.label, Kind::Label, axis.group);
            expect(row.standard, Kind::StaticText, axis.group);
            expect(row.unit, Kind::StaticText, axis.group);
            expect(row.edit, Kind::Edit, axis.group);
            expect(row.spin, Kind::UpDown, axis.group);
            // A spin button's caption names the entry field it steps.
            EXPECT_EQ(std::string(rows.find(row.spin)->second.caption), row.edit) << row.spin;
        }
    }
}

} // namespace
} // namespace vireo::test
