/*
 * Checks that unitFeatures derives a unit's feature set from its kind and firmware string. Rows
 * come in pairs around each threshold: the last version without a feature and the first with it.
 * Each row gives the expected flags, the number of GINFO fields and the number of common-block
 * fields. Volume limits are not in the table; they are expected for Kind1 only.
 */
#include "link/UnitFeatures.h"

#include <gtest/gtest.h>

#include <string>

namespace vireo
{
namespace
{

// Each threshold from both sides: the last version without the feature and the first with it.
TEST(UnitFeatures, EachThresholdFromBothSides)
{
    struct Case {
        UnitKind kind;
        const char *firmware;
        bool early, autoPirouette, defaults, rxKind, axisMode, extra, chdet2;
        int ginfo, common;
    };
    const UnitKind K1 = UnitKind::Kind1, K2 = UnitKind::Kind2;
    // Worked thresholds: Kind1 1.0.4 is early and carries 1 common field, while 1.0.5 carries 6.
    // Kind2 0.2.7 brings 5 GINFO fields, and 0.5.0 brings the extra mode set and channelDetect2
    // with 15 common fields.
    const Case cases[] = {
        {K1, " 1.0.4", true, false, false, false, false, true, false, 3, 1},
        {K1, " 1.0.5", false, false, false, false, false, true, false, 3, 6},
        {K1, " 1.9.9", false, false, false, false, false, true, false, 3, 6},
        {K1, " 2.0.0", false, false, true, false, false, true, false, 3, 6},
        {K1, " 2.0.4", false, false, true, false, false, true, false, 3, 6},
        {K1, " 2.0.5", false, true, true, false, false, true, false, 3, 6},
        {K2, " 0.2.5", false, false, true, false, false, false, false, 3, 11},
        {K2, " 0.2.6", false, false, true, true, false, false, false, 3, 12},
        {K2, " 0.2.7", false, false, true, true, false, false, false, 5, 12},
        {K2, " 0.3.3", false, false, true, true, false, false, false, 5, 12},
        {K2, " 0.3.4", false, true, true, true, false, false, false, 5, 12},
        {K2, " 0.3.8", false, true, true, true, false, false, false, 5, 12},
        {K2, " 0.3.9", false, true, true, true, true, false, false, 5, 13},
        {K2, " 0.4.9", false, true, true, true, true, false, false, 5, 13},
        {K2, " 0.5.0", false, true, true, true, true, true, true, 5, 15},
    };
    for (const Case &c : cases) {
        const UnitFeatures f = unitFeatures(c.kind, c.firmware);
        // Label for failure messages; kind and version are concatenated, for example "Kind2" and "
        // 0.5.0" give "Kind2 0.5.0".
        const std::string at = std::string(c.kind == K1 ? "Kind1" : "Kind2") + c.firmware;
        EXPECT_EQ(f.earlyKind1, c.early) << at;
        EXPECT_EQ(f.automaticPirouetteGain, c.autoPirouette) << at;
        EXPECT_EQ(f.standardValuesOnConnect, c.defaults) << at;
        EXPECT_EQ(f.receiverKind, c.rxKind) << at;
        EXPECT_EQ(f.axisModeSelector, c.axisMode) << at;
        EXPECT_EQ(f.extraModeSet, c.extra) << at;
        EXPECT_EQ(f.channelDetect2, c.chdet2) << at;
        EXPECT_EQ(f.gyroInfoFields, c.ginfo) << at;
        EXPECT_EQ(f.commonFieldCount, c.common) << at;
        EXPECT_EQ(f.volumeLimits, c.kind == K1) << at;
    }
}

} // namespace
} // namespace vireo
