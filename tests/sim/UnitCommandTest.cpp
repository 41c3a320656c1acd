// The simulated unit's answers, byte for byte, per kind and firmware, and what it stores.
#include "UnitSimulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vireo
{
namespace
{

// A null firmware empties the configured firmware, which leaves a unit with only its loader. That
// unit answers PING and UPVER, and gives "0000" for VER.
UnitConfig unitConfig(UnitKind kind, const char *firmware)
{
    UnitConfig c;
    c.kind = kind;
    if (firmware)
        c.firmware = firmware;
    else
        c.firmware.reset();
    return c;
}

// Live values with every field distinct, so a wrong index or count shows.
void scriptLive(UnitSimulator &unit)
{
    LiveValues &live = unit.live();
    // Each gyroInfo row has five signed values, sent as four-digit two's-complement hex. For
    // example, row 0 gives "0001 03C0 FDA8 05A0 FE98": 960 is 03C0, -600 is FDA8 (65536 - 600),
    // 1440 is 05A0 and -360 is FE98. Rows 0, 1 and 2 answer GINFO A, E and R.
    live.gyroInfo[0] = {1, 960, -600, 1440, -360};
    live.gyroInfo[1] = {2, 1200, 512, 1800, -1800};
    live.gyroInfo[2] = {0, 0, -512, 0, 0};
    // volumeLimits index 1 keeps its default. VOLA A reports row 0 as "FF00 0100 0007", and VOLA R
    // reports row 2 as "FE00 0200 0000".
    live.volumeLimits[0] = {-256, 256, 7};
    live.volumeLimits[2] = {-512, 512, 0};
    // CHDET reports the three channelDetect values. CHDET2 reports the single channelDetect2
    // value, and only on Kind2 from 0.5.0 on; 0.4.9 gives no answer.
    live.channelDetect = {1, 0, 1};
    live.channelDetect2 = 1;
}

// One command and the exact bytes the unit must send back for it; an empty reply means the unit
// stays silent.
struct CommandCase {
    UnitKind kind;
    const char *firmware; // null: loader only
    const char *command;
    std::string reply;
};

class CommandTable : public ::testing::TestWithParam<CommandCase>
{
};

// Each case gets a fresh unit with the scripted live values, so no case depends on another's
// writes.
TEST_P(CommandTable, AnswersWithExactBytes)
{
    const CommandCase &c = GetParam();
    UnitSimulator unit(unitConfig(c.kind, c.firmware));
    scriptLive(unit);
    EXPECT_EQ(unit.answer(c.command), c.reply);
}

constexpr auto K1 = UnitKind::Kind1;
constexpr auto K2 = UnitKind::Kind2;
// The two acknowledgement lines the unit ends its answers with: Ok after a command it carried out,
// Ng after one it refused.
const std::string Ok = "OK\r\n";
const std::string Ng = "NG\r\n";
// Factory records as the unit reports them.
const std::string A0 = "003C 0028 0014 0014 001E 0001 0000 0000 00D9 00B0 011E\r\n";
// Each factory record has eleven words, as its standard value list shows.
const std::string R1 = "00DC 0082 0000 0140 0012 0002 0000 0000 0146 00B0 011E\r\n";
const std::string E2 = "0055 0032 001E 001E 001E 0001 0000 0000 00D9 00B0 011E\r\n";

INSTANTIATE_TEST_SUITE_P(
    Unit, CommandTable,
    ::testing::Values(
        // Identification and the bare line.
        CommandCase{K2, " 0.5.0", "\r\n", ""}, CommandCase{K2, " 0.5.0", "PING\r\n", Ok},
        CommandCase{K2, " 0.5.0", "UPVER\r\n", "0.4.1\r\n"},
        CommandCase{K1, " 2.0.5", "UPVER\r\n", "0.3.0\r\n"},
        CommandCase{K2, " 0.5.0", "VER\r\n", " 0.5.0\r\n"},
        CommandCase{K1, " 1.0.4", "VER\r\n", " 1.0.4\r\n"},
        // Only the loader: it pings, names itself, and ignores the application's commands.
        CommandCase{K1, nullptr, "PING\r\n", Ok}, CommandCase{K1, nullptr, "UPVER\r\n", "0.3.0\r\n"},
        CommandCase{K1, nullptr, "VER\r\n", "0000\r\n"}, CommandCase{K2, nullptr, "VER\r\n", "0000\r\n"},
        CommandCase{K2, nullptr, "GINFO A\r\n", ""}, CommandCase{K2, nullptr, "RROM A 0\r\n", ""},
        // Live status: five GINFO values from Kind2 0.2.7 on, three before and on Kind1.
        CommandCase{K2, " 0.5.0", "GINFO A\r\n", "0001 03C0 FDA8 05A0 FE98\r\n"},
        CommandCase{K2, " 0.2.7", "GINFO E\r\n", "0002 04B0 0200 0708 F8F8\r\n"},
        CommandCase{K2, " 0.2.6", "GINFO A\r\n", "0001 03C0 FDA8\r\n"},
        CommandCase{K1, " 2.0.5", "GINFO R\r\n", "0000 0000 FE00\r\n"},
        CommandCase{K1, " 2.0.5", "VOLA A\r\n", "FF00 0100 0007\r\n"},
        CommandCase{K1, " 2.0.5", "VOLA R\r\n", "FE00 0200 0000\r\n"},
        CommandCase{K2, " 0.5.0", "VOLA A\r\n", ""},
        CommandCase{K2, " 0.5.0", "CHDET\r\n", "0001 0000 0001\r\n"},
        CommandCase{K2, " 0.5.0", "CHDET2\r\n", "0001\r\n"}, CommandCase{K2, " 0.4.9", "CHDET2\r\n", ""},
        CommandCase{K1, " 2.0.5", "CHDET2\r\n", ""}, CommandCase{K2, " 0.5.0", "GINFO X\r\n", ""},
        // Actions.
        CommandCase{K2, " 0.5.0", "RESET\r\n", Ok}, CommandCase{K2, " 0.5.0", "PIROU\r\n", Ok},
        // Parameter blocks: value list, then four more bytes.
        CommandCase{K2, " 0.5.0", "RROM A 0\r\n", A0 + Ok},
        CommandCase{K2, " 0.5.0", "RDEF R 1\r\n", R1 + Ok},
        CommandCase{K2, " 0.5.0", "RROM E 2\r\n", E2 + Ok},
        CommandCase{K2, " 0.5.0", "RROM C 0\r\n",
                    "0003 0000 0001 0000 00FA 0000 0005 0007 0008 0000 0000 0000 0000 0009 0000\r\n" + Ok},
        CommandCase{K2, " 0.3.9", "RROM C 0\r\n",
                    "0003 0000 0001 0000 00FA 0000 0005 0007 0008 0000 0000 0000 0000\r\n" + Ok},
        CommandCase{K2, " 0.3.8", "RROM C 0\r\n",
                    "0003 0000 0001 0000 00FA 0000 0005 0007 0008 0000 0000 0000\r\n" + Ok},
        CommandCase{K2, " 0.2.5", "RROM C 0\r\n",
                    "0003 0000 0001 0000 00FA 0000 0005 0007 0008 0000 0000\r\n" + Ok},
        CommandCase{K1, " 1.0.5", "RROM C 0\r\n", "0007 0000 0001 0000 0032 0000\r\n" + Ok},
        CommandCase{K1, " 1.0.4", "RROM C 0\r\n", "0007\r\n" + Ok},
        // Mode set 2 exists from 0.5.0 on; its standard values are readable on any firmware.
        CommandCase{K2, " 0.3.8", "RROM E 2\r\n", Ng}, CommandCase{K2, " 0.3.8", "RDEF E 2\r\n", E2 + Ok},
        // Kind1 reports standard values from 2.0.0 on.
        CommandCase{K1, " 2.0.0", "RDEF A 0\r\n", A0 + Ok}, CommandCase{K1, " 1.0.9", "RDEF A 0\r\n", ""},
        // Lines the unit cannot carry out.
        CommandCase{K2, " 0.5.0", "RROM C 1\r\n", Ng}, CommandCase{K2, " 0.5.0", "RROM A 3\r\n", Ng},
        CommandCase{K2, " 0.5.0", "RDEF C 0\r\n", Ng}, CommandCase{K2, " 0.5.0", "RROM Q 0\r\n", Ng},
        CommandCase{K2, " 0.5.0", "WROM G 0 0001\r\n", Ng},
        CommandCase{K2, " 0.5.0", "WROM G 0 0001 0002 0003 0004 00G5\r\n", Ng},
        CommandCase{K2, " 0.5.0", "WROM G 0 0001 0002 0003 0004 0005\r\n", Ok},
        // Unknown commands get no answer.
        CommandCase{K2, " 0.5.0", "BOGUS\r\n", ""}, CommandCase{K2, " 0.5.0", "ping\r\n", ""},
        CommandCase{K2, " 0.5.0", "PING \r\n", ""}, CommandCase{K2, " 0.5.0", "PING", ""}));

// A write line, the read line that fetches the same record, and the value line the read must
// return, without its trailing OK.
struct RoundTripCase {
    UnitKind kind;
    const char *firmware;
    const char *write;
    const char *read;
    std::string readReply;
};

class WriteThenRead : public ::testing::TestWithParam<RoundTripCase>
{
};

// The selector is read at character 5 and the number at character 7 of the write line: for "WROM A
// 1 ...", these are 'A' and 1. The common block is written as "WROM C 1" but stored at index 0,
// and it is read back with "RROM C 0".
TEST_P(WriteThenRead, ReturnsWhatWasStoredInUnitUnits)
{
    const RoundTripCase &c = GetParam();
    UnitSimulator unit(unitConfig(c.kind, c.firmware));
    const UnitStore before = unit.store();
    ASSERT_EQ(unit.answer(c.write), Ok);
    EXPECT_EQ(unit.answer(c.read), c.readReply + Ok);
    // The written record is the only one that changed.
    const char selector = c.write[5];
    const int number = c.write[7] - '0';
    UnitStore expected = before;
    // Copying the unit's stored words into the view that words() returns changes only that record
    // of the copy. The two stores must then be equal in every other record.
    auto words = expected.words(selector, selector == 'C' ? 0 : number);
    auto stored = unit.store().words(selector, selector == 'C' ? 0 : number);
    std::copy(stored.begin(), stored.end(), words.begin());
    EXPECT_EQ(unit.store(), expected);
}

// Lowercase hex such as 000a is accepted and read back as 000A. FFFF, 8000 and 7FFF cover the
// signed extremes. Z takes fifteen words, J thirteen and G five.
INSTANTIATE_TEST_SUITE_P(
    Unit, WriteThenRead,
    ::testing::Values(
        RoundTripCase{K2, " 0.5.0", "WROM A 1 0064 0032 0014 001E 001E FFFF 8000 7FFF 00D9 00B0 011E\r\n",
                      "RROM A 1\r\n", "0064 0032 0014 001E 001E FFFF 8000 7FFF 00D9 00B0 011E\r\n"},
        RoundTripCase{K2, " 0.5.0", "WROM R 2 0001 0002 0003 0004 0005 0006 0007 0008 0009 000a 000B\r\n",
                      "RROM R 2\r\n", "0001 0002 0003 0004 0005 0006 0007 0008 0009 000A 000B\r\n"},
        RoundTripCase{
            K2, " 0.5.0",
            "WROM C 1 0006 0001 0000 0001 0064 0001 0007 0010 0000 0005 0001 0002 0001 0008 0001\r\n",
            "RROM C 0\r\n", "0006 0001 0000 0001 0064 0001 0007 0010 0000 0005 0001 0002 0001 0008 0001\r\n"},
        // Fewer fields carried: the words beyond them keep their values.
        RoundTripCase{K2, " 0.3.8",
                      "WROM C 1 0009 0001 0000 0001 0064 0001 0007 0010 0000 0005 0001 0002\r\n",
                      "RROM C 0\r\n", "0009 0001 0000 0001 0064 0001 0007 0010 0000 0005 0001 0002\r\n"},
        RoundTripCase{K1, " 1.0.4", "WROM C 1 0013\r\n", "RROM C 0\r\n", "0013\r\n"},
        RoundTripCase{
            K2, " 0.5.0",
            "WROM Z 0 0001 0002 0003 0004 0005 0006 0007 0008 0009 000A 000B 000C 000D 000E 000F\r\n",
            "RROM Z 0\r\n", "0001 0002 0003 0004 0005 0006 0007 0008 0009 000A 000B 000C 000D 000E 000F\r\n"},
        RoundTripCase{
            K2, " 0.5.0", "WROM J 0 FFFF FFFE FFFD FFFC FFFB FFFA FFF9 FFF8 FFF7 FFF6 FFF5 FFF4 FFF3\r\n",
            "RROM J 0\r\n", "FFFF FFFE FFFD FFFC FFFB FFFA FFF9 FFF8 FFF7 FFF6 FFF5 FFF4 FFF3\r\n"}));

// A default unit is Kind2, so RESET must bring back the Kind2 factory store. onMemoryChanged fires
// once for each of the three writes and once for the reset, which makes 4.
TEST(UnitMemoryChanges, ResetRestoresFactoryValuesEverywhere)
{
    UnitSimulator unit;
    int changes = 0;
    unit.onMemoryChanged = [&changes] { ++changes; };
    ASSERT_EQ(unit.answer("WROM A 0 0001 0001 0001 0001 0001 0001 0001 0001 0001 0001 0001\r\n"), Ok);
    ASSERT_EQ(unit.answer(
                  "WROM C 1 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0001 0000 0001\r\n"),
              Ok);
    ASSERT_EQ(unit.answer("WROM G 0 0001 0002 0003 0004 0005\r\n"), Ok);
    // The store must differ from standard() before RESET, so the reset has something to undo.
    ASSERT_NE(unit.store(), unit.standard());

    EXPECT_EQ(unit.answer("RESET\r\n"), Ok);
    EXPECT_EQ(unit.store(), UnitStore::factory(UnitKind::Kind2));
    EXPECT_EQ(unit.answer("RROM A 0\r\n"), unit.answer("RDEF A 0\r\n"));
    EXPECT_EQ(unit.resets(), 1);
    EXPECT_EQ(changes, 4);
}

// A refused write answers Ng, leaves the store as it was and does not fire onMemoryChanged. The
// third line shows that WROM C 0 is refused even with the twelve fields this firmware accepts
// under WROM C 1.
TEST(UnitMemoryChanges, RefusedWriteChangesNothing)
{
    UnitSimulator unit(unitConfig(K2, " 0.3.8"));
    int changes = 0;
    unit.onMemoryChanged = [&changes] { ++changes; };
    // Mode set 2 and a fifteen-field common block do not exist on this firmware.
    EXPECT_EQ(unit.answer("WROM A 2 0001 0001 0001 0001 0001 0001 0001 0001 0001 0001 0001\r\n"), Ng);
    EXPECT_EQ(unit.answer(
                  "WROM C 1 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0001 0000 0001\r\n"),
              Ng);
    EXPECT_EQ(unit.answer("WROM C 0 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000\r\n"), Ng);
    EXPECT_EQ(unit.store(), unit.standard());
    EXPECT_EQ(changes, 0);
}

TEST(UnitMemoryChanges, PirouetteCheckIsCounted)
{
    UnitSimulator unit;
    // The answers are not checked; only the count of PIROU commands matters.
    unit.answer("PIROU\r\n");
    unit.answer("PIROU\r\n");
    EXPECT_EQ(unit.pirouetteChecks(), 2);
}

TEST(UnitLiveValues, AnimationMovesOnlyTheGainsAndStaysInRange)
{
    UnitSimulator unit;
    unit.setAnimated(true);
    bool moved = false;
    // The unit is sampled every 0.5 s of virtual time over 30 s, which gives 60 samples. Only
    // index 2 may move, within -512..512. Index 1 stays non-negative, and indices 0 and 3 and
    // channelDetect stay as stored.
    for (std::int64_t t = 0; t < 30'000'000; t += 500'000) {
        const LiveValues v = unit.liveAt(t);
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(v.gyroInfo[a][2], -512);
            EXPECT_LE(v.gyroInfo[a][2], 512);
            EXPECT_GE(v.gyroInfo[a][1], 0);
            EXPECT_EQ(v.gyroInfo[a][0], unit.live().gyroInfo[a][0]);
            EXPECT_EQ(v.gyroInfo[a][3], unit.live().gyroInfo[a][3]);
            moved = moved || v.gyroInfo[a][2] != unit.live().gyroInfo[a][2];
        }
        EXPECT_EQ(v.channelDetect, unit.live().channelDetect);
    }
    EXPECT_TRUE(moved);
    // Once animation is off, liveAt returns the stored values at any time.
    unit.setAnimated(false);
    EXPECT_EQ(unit.liveAt(3'000'000).gyroInfo, unit.live().gyroInfo);
}

TEST(UnitLiveValues, ModeStepTakesEveryAxisThroughTheThreeModes)
{
    UnitConfig config;
    config.modeStepMs = 1000;
    UnitSimulator unit(config);
    // With a 1000 ms step, every axis's mode is the number of whole steps modulo three. 999000 us
    // gives 0, 1000000 gives 1, 2500000 gives 2 and 3000000 gives 0 again.
    for (const auto &[atUs, mode] :
         {std::pair{0, 0}, {999'000, 0}, {1'000'000, 1}, {2'500'000, 2}, {3'000'000, 0}})
        for (const auto &axis : unit.liveAt(atUs).gyroInfo)
            EXPECT_EQ(axis[0], mode) << atUs;
    EXPECT_EQ(unit.liveAt(1'000'000).gyroInfo[0][2], unit.live().gyroInfo[0][2]); // gains as they are
}

} // namespace
} // namespace vireo
