/*
 * Checks each field coding between program values and the unit's stored values, table-driven in
 * one or both directions, and round-trips CTL over every enterable value. Further tests pin the
 * number of values per group, kind and firmware, the exact WROM, RROM and RDEF lines and reply
 * lengths, the mapping of both kinds' dead-band codes to one button, and the limit table. Every
 * coding pairs a to-unit and a from-unit function so one loop can check all fields.
 */
#include "params/UnitConversion.h"

#include <gtest/gtest.h>

#include <functional>

namespace vireo
{
namespace
{

using Conv = std::function<std::int16_t(std::int16_t)>;

// Both is for values that map one to one; ToUnit and FromUnit are for the lossy cases, where only
// one direction gives back the tabled value.
enum class Dir { Both, ToUnit, FromUnit };

// Holding both directions as std::function lets plain functions and lambdas bound to an axis or a
// unit kind share one case table.
struct Coding {
    const char *name;
    Conv toUnit;
    Conv fromUnit;
};

const Coding Hld{"HLD", hldToUnit, hldFromUnit};
const Coding CtlA{"CTL A", [](std::int16_t v) { return ctlToUnit(Selector::A, v); },
                  [](std::int16_t u) { return ctlFromUnit(Selector::A, u); }};
const Coding CtlE{"CTL E", [](std::int16_t v) { return ctlToUnit(Selector::E, v); },
                  [](std::int16_t u) { return ctlFromUnit(Selector::E, u); }};
const Coding CtlR{"CTL R", [](std::int16_t v) { return ctlToUnit(Selector::R, v); },
                  [](std::int16_t u) { return ctlFromUnit(Selector::R, u); }};
const Coding Acg{"ACG", acgToUnit, acgFromUnit};
const Coding Acr{"ACR", acrToUnit, acrFromUnit};
const Coding Pirou2{"PirouGain Kind2", [](std::int16_t v) { return pirouGainToUnit(UnitKind::Kind2, v); },
                    [](std::int16_t u) { return pirouGainFromUnit(UnitKind::Kind2, u); }};
const Coding Pirou1{"PirouGain Kind1", [](std::int16_t v) { return pirouGainToUnit(UnitKind::Kind1, v); },
                    [](std::int16_t u) { return pirouGainFromUnit(UnitKind::Kind1, u); }};
// Decoding a channel takes no unit kind, so both channel codings use the same channelFromUnit.
const Coding Chan2{"channel Kind2", [](std::int16_t v) { return channelToUnit(UnitKind::Kind2, v); },
                   channelFromUnit};
const Coding Chan1{"channel Kind1", [](std::int16_t v) { return channelToUnit(UnitKind::Kind1, v); },
                   channelFromUnit};

TEST(UnitConversion, FieldCodingsBothWays)
{
    struct Case {
        const Coding &coding;
        std::int16_t program;
        std::int16_t unit;
        Dir dir;
    };
    // From the rows: HLD is 50 - 4v up to 10 and 20 - v beyond it; ACG is 256 - v and ACR 256 + v;
    // the Kind2 pirouette gain multiplies by ten and divides back with truncation (259 gives 25);
    // Kind2 channel items from 2 up add five (11 gives 16).
    const Case cases[] = {
        // HLD: two linear pieces that meet at 10.
        {Hld, 0, 50, Dir::Both},
        {Hld, 5, 30, Dir::Both},
        {Hld, 10, 10, Dir::Both},
        {Hld, 11, 9, Dir::Both},
        {Hld, 20, 0, Dir::Both},
        {Hld, 9, 11, Dir::FromUnit}, // unit 11 lies between the pieces and reads as 9
        {Hld, 25, -5, Dir::Both},    // out of range still survives the trip
        // CTL: exact integer scale; multiples of 23 are where a float product overshoots.
        {CtlA, 23, 49, Dir::Both},
        {CtlR, 23, 24, Dir::Both},
        {CtlE, 46, 99, Dir::Both},
        {CtlA, 100, 217, Dir::Both},
        {CtlA, 1000, 2173, Dir::Both},
        {CtlR, 1000, 1086, Dir::Both},
        {CtlA, 0, 0, Dir::ToUnit},
        {CtlA, 1, 0, Dir::FromUnit}, // 0 goes out as 0 and comes back as 1
        {CtlR, 1, 0, Dir::FromUnit},
        // A.C gain and rate.
        {Acg, 160, 0x0060, Dir::Both},
        {Acg, 80, 0x00B0, Dir::Both},
        {Acr, 0, 0x0100, Dir::Both},
        {Acr, 30, 0x011E, Dir::Both},
        {Acr, -1, 255, Dir::Both},
        // Pirouette gain is scaled by ten on Kind2 only; zero and negatives read unchanged.
        {Pirou2, 25, 250, Dir::Both},
        {Pirou2, 25, 259, Dir::FromUnit},
        {Pirou2, 0, 0, Dir::Both},
        {Pirou2, -3, -3, Dir::FromUnit},
        {Pirou1, 25, 25, Dir::Both},
        // Channel items INH, GEAR, AUX2.. are the unit's channels 0, 5, 7..
        {Chan2, 0, 0, Dir::Both},
        {Chan2, 1, 5, Dir::Both},
        {Chan2, 2, 7, Dir::Both},
        {Chan2, 11, 16, Dir::Both},
        {Chan2, 1, 6, Dir::FromUnit}, // unit channel 6 reads back as GEAR
        {Chan2, -1, -1, Dir::Both},
        {Chan1, 2, 2, Dir::ToUnit},
    };
    // A Both row runs both checks; ToUnit skips the decode and FromUnit skips the encode.
    for (const auto &c : cases) {
        if (c.dir != Dir::FromUnit) {
            EXPECT_EQ(c.coding.toUnit(c.program), c.unit) << c.coding.name << " to unit, value " << c.program;
        }
        if (c.dir != Dir::ToUnit) {
            EXPECT_EQ(c.coding.fromUnit(c.unit), c.program)
                << c.coding.name << " from unit, value " << c.unit;
        }
    }
}

TEST(UnitConversion, CtlRoundTripsEveryEnterableValue)
{
    // Zero is left out because it comes back as 1. 1000 matches the CTL limit in the max table.
    // ASSERT stops at the first mismatch instead of flooding up to 3000 failures.
    for (Selector axis : AxisSelectors)
        for (int v = 1; v <= 1000; ++v) {
            const auto value = static_cast<std::int16_t>(v);
            ASSERT_EQ(ctlFromUnit(axis, ctlToUnit(axis, value)), value)
                << "axis " << static_cast<char>(axis) << ", value " << v;
        }
}

TEST(UnitConversion, ValueCountByGroupKindAndFirmware)
{
    struct Case {
        Selector group;
        UnitKind kind;
        const char *firmware;
        int n;
    };
    // Axis groups carry 11 values. The C group grows with firmware: Kind1 has 1 up to " 1.0.4" and
    // 6 from " 1.0.5". Kind2 has 11, then 12 from " 0.2.6", 13 from " 0.3.9" and 15 from " 0.5.0".
    // Each step is tested on both sides of its boundary.
    const Case cases[] = {
        {Selector::A, UnitKind::Kind1, " 1.0.4", 11}, {Selector::R, UnitKind::Kind2, " 0.2.0", 11},
        {Selector::C, UnitKind::Kind1, " 1.0.4", 1},  {Selector::C, UnitKind::Kind1, " 1.0.5", 6},
        {Selector::C, UnitKind::Kind1, " 2.0.5", 6},  {Selector::C, UnitKind::Kind2, " 0.2.5", 11},
        {Selector::C, UnitKind::Kind2, " 0.2.6", 12}, {Selector::C, UnitKind::Kind2, " 0.3.8", 12},
        {Selector::C, UnitKind::Kind2, " 0.3.9", 13}, {Selector::C, UnitKind::Kind2, " 0.4.9", 13},
        {Selector::C, UnitKind::Kind2, " 0.5.0", 15}, {Selector::C, UnitKind::Kind2, " 1.2.3", 15},
        {Selector::Z, UnitKind::Kind1, " 1.0.5", 15}, {Selector::G, UnitKind::Kind2, " 0.5.0", 5},
        {Selector::J, UnitKind::Kind2, " 0.3.8", 13},
    };
    for (const auto &c : cases)
        EXPECT_EQ(groupValueCount(c.group, {c.kind, c.firmware}), c.n)
            << static_cast<char>(c.group) << (c.kind == UnitKind::Kind1 ? " Kind1" : " Kind2") << c.firmware;
}

TEST(UnitConversion, CommandLinesAndWireNumbers)
{
    // Words print as four uppercase hex digits in two's complement: -1 is FFFF, 4999 is 1387,
    // -32768 is 8000.
    const std::int16_t words[] = {-1, 4999, 176, -32768, 0x7FFF};
    EXPECT_EQ(writeCommandLine(Selector::E, 2, words, 5), "WROM E 2 FFFF 1387 00B0 8000 7FFF\r\n");
    EXPECT_EQ(writeCommandLine(Selector::G, 0, words, 0), "WROM G 0\r\n");
    EXPECT_EQ(readCommandLine(Selector::C, 0), "RROM C 0\r\n");
    EXPECT_EQ(defaultsCommandLine(Selector::R, 1), "RDEF R 1\r\n");
    // Five bytes per value plus five for the closing OK line: 1 value gives 10, 11 values give 60.
    EXPECT_EQ(recordReplyLength(1), 10u);
    EXPECT_EQ(recordReplyLength(11), 60u);
}

TEST(UnitConversion, DeadBandCodesOfBothKindsMapToOneButton)
{
    // The pairs are code then button, taking codes of either kind; button 2 is 13 on Kind1 and 6
    // on Kind2, and unknown codes give -1.
    const std::int16_t codes[][2] = {{0, 0},  {7, 1}, {3, 1},  {13, 2}, {6, 2},
                                     {19, 3}, {9, 3}, {1, -1}, {-1, -1}};
    for (const auto &c : codes)
        EXPECT_EQ(deadBandButton(c[0]), c[1]) << c[0];
    EXPECT_EQ(deadBandCode(2, UnitKind::Kind1), 13);
    EXPECT_EQ(deadBandCode(2, UnitKind::Kind2), 6);
}

TEST(UnitConversion, MaxTableLimits)
{
    // Being constexpr, the table is built at compile time; it is indexed by axis, limit field and
    // mode set, and rudder P and FF are capped only at the int16 maximum.
    constexpr MaxTableType t = makeMaxTable();
    for (int m = 0; m < ModeSetCount; ++m) {
        EXPECT_EQ(t[Aileron][static_cast<int>(LimitField::P)][m], 5000);
        EXPECT_EQ(t[Rudder][static_cast<int>(LimitField::P)][m], 32767);
        EXPECT_EQ(t[Elevator][static_cast<int>(LimitField::FF)][m], 60);
        EXPECT_EQ(t[Rudder][static_cast<int>(LimitField::FF)][m], 32767);
        EXPECT_EQ(t[Rudder][static_cast<int>(LimitField::HLD)][m], 20);
        EXPECT_EQ(t[Elevator][static_cast<int>(LimitField::CTL)][m], 1000);
        EXPECT_EQ(t[Aileron][static_cast<int>(LimitField::ACG)][m], 160);
        EXPECT_EQ(t[Rudder][static_cast<int>(LimitField::ACR)][m], 60);
    }
}

} // namespace
} // namespace vireo
