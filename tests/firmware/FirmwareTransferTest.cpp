/*
 * Drives transferFirmware against a fake loader port that records each write with its bytes,
 * timeout and baud, and that a fault callback can make answer wrongly or stay silent. The fixture
 * opens a SerialLink on that port and gathers three kinds of event: progress percentages, dispatch
 * calls and block numbers. The tests check that unsuitable files are refused before anything is
 * written, the exact byte sequence of a two-block transfer, the checksum arithmetic, one retry
 * budget shared by the whole transfer, how the log sums up the blocks, and the switch to 230400
 * for Kind1.
 */
#include "firmware/FirmwareTransfer.h"
#include "firmware/FakeLoaderPort.h"
#include "firmware/FirmwarePacker.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace vireo
{
namespace
{

using test::FakeLoaderPort;
using test::LoaderWrite;
using Bytes = std::vector<std::uint8_t>;

// Fills the payload with i * 7, truncated to a byte, so that blocks differ from each other, then
// lets the packer scramble and flag the blocks named by the block list.
std::unique_ptr<FirmwareFile> packed(UnitKind kind, const char *blocks)
{
    FirmwarePackage package;
    package.kind = kind;
    package.version = " 0.5.0";
    for (std::size_t i = 0; i < 3000; ++i)
        package.payload.push_back(static_cast<std::uint8_t>(i * 7));
    package.flags = parseBlockList(blocks);
    return packFirmware(package);
}

class FirmwareTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        link.portName = "loader";
        ASSERT_TRUE(link.openPort());
        // The fixture's own open is dropped from the record, so tests see only the reopenings the
        // transfer makes.
        port.opens.clear();
    }

    UpdateOutcome transfer(UnitKind kind, const FirmwareFile &file)
    {
        return transferFirmware(link, kind, file, events);
    }

    FakeLoaderPort port;
    SerialLink link{port};
    std::vector<int> progress;
    int dispatched = 0;
    std::vector<std::size_t> blocks;
    // Callbacks in the order progress, dispatch, block number; each one only appends or counts, so
    // the test can inspect everything afterwards.
    TransferEvents events{[this](int p) { progress.push_back(p); }, [this] { ++dispatched; },
                          [this](std::size_t b) { blocks.push_back(b); }};
};

TEST_F(FirmwareTransfer, UnsuitableFilesSendNothing)
{
    const auto dir = std::filesystem::temp_directory_path() / "vireo_firmware_transfer_test";
    std::filesystem::create_directories(dir);
    // A valid Kind2 file in serialized form; the short, long and empty cases are built from it, so
    // only the size differs from a file that would pass.
    const Bytes good = serializeFirmwareFile(*packed(UnitKind::Kind2, "all"));
    struct Case {
        const char *name;
        Bytes bytes;
        UnitKind kind;
    };
    std::vector<Case> cases = {
        {"short.dat", Bytes(good.begin(), good.end() - 1), UnitKind::Kind2},
        {"long.dat", good, UnitKind::Kind2},
        {"other-kind.dat", good, UnitKind::Kind1},
        {"last-block-skipped.dat", serializeFirmwareFile(*packed(UnitKind::Kind2, "0-1502")),
         UnitKind::Kind2},
        {"empty.dat", Bytes{}, UnitKind::Kind2},
    };
    // Appended after the initializer so that long.dat is exactly one byte longer than a valid
    // file.
    cases[1].bytes.push_back(0x00);
    for (const Case &c : cases) {
        const auto path = dir / c.name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        // Each case goes through the path overload, so the read, the size check and the kind check
        // all come before any port write.
        EXPECT_EQ(transferFirmware(link, c.kind, path.string(), events), UpdateOutcome::FileUnsuitable)
            << c.name;
    }
    // A file that does not exist gives the same outcome as a malformed one.
    EXPECT_EQ(transferFirmware(link, UnitKind::Kind2, (dir / "missing.dat").string(), events),
              UpdateOutcome::FileUnsuitable);
    // None of the rejected files produced a port write or a progress event.
    EXPECT_TRUE(port.writes.empty());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(updateMessage(UpdateOutcome::FileUnsuitable).key, "UPDFileErrorMessage");
    EXPECT_EQ(updateMessage(UpdateOutcome::FileUnsuitable).icon, MsgIcon::Error);
    std::filesystem::remove_all(dir);
}

TEST_F(FirmwareTransfer, FirstAndLastBlockGoOutNumbered32And1535)
{
    const auto file = packed(UnitKind::Kind2, "0,1503");
    ASSERT_EQ(transfer(UnitKind::Kind2, *file), UpdateOutcome::Complete);

    // On the wire a block is its 128 stored bytes, still scrambled, followed by one checksum byte.
    auto blockWithChecksum = [&](std::size_t block, std::uint8_t checksum) {
        const auto *begin = file->FirmwareImage.data() + block * FirmwareBlockSize;
        Bytes bytes(begin, begin + FirmwareBlockSize); // as stored, never descrambled
        bytes.push_back(checksum);
        return bytes;
    };
    // Starts from the low byte of the wire block number and adds every data byte, keeping only the
    // low byte. The wire number is the image block plus 32: block 0 goes out as 0x20 and block
    // 1503 as 1535 = 0x05FF, which starts the sum at 0xFF.
    auto sum = [&](std::size_t block, unsigned start) {
        for (std::size_t i = 0; i < FirmwareBlockSize; ++i)
            start += file->FirmwareImage[block * FirmwareBlockSize + i];
        return static_cast<std::uint8_t>(start);
    };
    // Each step pairs a write with its timeout in milliseconds. The two 0x11 steps wait 5000 ms,
    // each block's data waits 1000 ms, and every other step waits 500 ms. The numbers 0x20 and
    // 0x5FF match the block-data checksums above.
    const std::vector<std::pair<Bytes, std::uint32_t>> expected = {
        {{'U', 'P', 'D', 'A', 'T', 'E', '\r', '\n'}, 500},
        {{0x15}, 500},
        {{0x11}, 500},
        {{0x00, 0x00, 0x04, 0x00}, 500},
        {{0x11}, 5000},
        {{0x00, 0x00, 0x03, 0xFE}, 5000},
        {{0x16}, 500},
        {{0x12}, 500},
        {{0x00, 0x00, 0x00, 0x20}, 500},
        {blockWithChecksum(0, sum(0, 0x20)), 1000},
        {{0x12}, 500},
        {{0x00, 0x00, 0x05, 0xFF}, 500},
        {blockWithChecksum(1503, sum(1503, 0xFF)), 1000},
        {{0x17}, 500},
    };
    ASSERT_EQ(port.writes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(port.writes[i].bytes, expected[i].first) << "write " << i;
        EXPECT_EQ(port.writes[i].timeoutMs, expected[i].second) << "write " << i;
    }
    // Two flagged blocks, so each acknowledged block adds half.
    EXPECT_EQ(progress, (std::vector<int>{50, 100}));
    EXPECT_GE(dispatched, 2);
    EXPECT_TRUE(port.opens.empty()); // a Kind2 unit stays at the rate it answered at
    EXPECT_EQ(updateMessage(UpdateOutcome::Complete).key, "UPDCompMessage");
}

TEST(BlockChecksum, LowByteOfNumberPlusData)
{
    struct Case {
        std::uint32_t number;
        std::uint8_t fill;
        std::uint8_t checksum;
    };
    const Case cases[] = {
        {300, 0x00, 0x2C},  // only the low byte of the number counts
        {32, 0xFF, 0xA0},   // 0x20 + 128 * 0xFF, modulo 256
        {1535, 0x01, 0x7F}, // 0xFF + 128
    };
    // Every data byte equals fill, so the checksum is the number's low byte plus 128 * fill,
    // modulo 256.
    for (const Case &c : cases) {
        std::array<std::uint8_t, FirmwareBlockSize> data;
        data.fill(c.fill);
        EXPECT_EQ(blockChecksum(c.number, data.data()), c.checksum) << c.number;
    }
}

// Answers that go wrong, each named by the write it answers and its occurrence.
struct Fault {
    LoaderWrite kind;
    int occurrence; // 0: every occurrence
    Bytes answer;   // empty: silence
};

// One failure counter covers every step: sync, handshake, blocks and end. In the cases, the fifth
// failure fails the transfer. A bad handshake answer starts over from the sync. A failed end sends
// every block again, as the case with three syncs and seven block-data writes shows.
TEST_F(FirmwareTransfer, OneRetryCounterForTheWholeTransfer)
{
    const Bytes silence;
    struct Case {
        const char *what;
        std::vector<Fault> faults;
        UpdateOutcome outcome;
        int syncs;
        int blockData; // block data writes
        int ends;
    };
    // The file has three flagged blocks.
    const std::vector<Case> cases = {
        {"block number answered 0x00 five times",
         {{LoaderWrite::BlockNumber, 0, {0x00}}},
         UpdateOutcome::Failed,
         1,
         0,
         1},
        {"four failures over the blocks, then a failed end",
         {{LoaderWrite::BlockNumber, 1, {0x00}},
          {LoaderWrite::BlockData, 2, silence},
          {LoaderWrite::BlockCommand, 4, {0xFF}},
          {LoaderWrite::BlockData, 4, {0x01}},
          {LoaderWrite::End, 1, {0x01}}},
         UpdateOutcome::Failed,
         1,
         5,
         1},
        {"three failures and a failed end send everything again",
         {{LoaderWrite::BlockData, 1, silence},
          {LoaderWrite::BlockNumber, 3, {0x15}},
          {LoaderWrite::Begin, 1, {0x01}},
          {LoaderWrite::End, 1, silence}},
         UpdateOutcome::Complete,
         3,
         7,
         2},
        {"silent sync ends without an end command",
         {{LoaderWrite::Sync, 0, silence}},
         UpdateOutcome::Failed,
         5,
         0,
         0},
        {"a bad handshake answer restarts from the sync",
         {{LoaderWrite::Argument, 2, {0x01}}},
         UpdateOutcome::Complete,
         2,
         3,
         1},
        {"a failure at the fifth block data after four others",
         {{LoaderWrite::BlockData, 1, silence},
          {LoaderWrite::BlockData, 2, silence},
          {LoaderWrite::BlockData, 3, silence},
          {LoaderWrite::BlockData, 4, silence},
          {LoaderWrite::BlockData, 5, silence}},
         UpdateOutcome::Failed,
         1,
         5,
         1},
    };
    // Three flagged blocks: 0, 1 and 1503.
    const auto file = packed(UnitKind::Kind2, "0,1,1503");
    for (const Case &c : cases) {
        // The fixture's members outlive each case, so the records are reset by hand; dispatched is
        // never checked here and keeps counting.
        port.writes.clear();
        progress.clear();
        blocks.clear();
        // The answer comes from the first fault whose kind matches and whose occurrence is 0 or
        // equal to this one. nullopt leaves the fake to answer as usual. The lambda reads c by
        // reference and is replaced on each pass.
        port.fault = [&](LoaderWrite kind, int occurrence) -> std::optional<Bytes> {
            for (const Fault &f : c.faults)
                if (f.kind == kind && (f.occurrence == 0 || f.occurrence == occurrence))
                    return f.answer;
            return std::nullopt;
        };
        EXPECT_EQ(transfer(UnitKind::Kind2, *file), c.outcome) << c.what;
        EXPECT_EQ(port.count(LoaderWrite::Sync), c.syncs) << c.what;
        EXPECT_EQ(port.count(LoaderWrite::BlockData), c.blockData) << c.what;
        EXPECT_EQ(port.count(LoaderWrite::End), c.ends) << c.what;
        for (int p : progress)
            EXPECT_LE(p, 100) << c.what;
        // The block number counts blocks, not tries: a block sent again keeps its number, a
        // transfer that starts over counts from 1 again, and it never passes the three.
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const std::size_t before = i ? blocks[i - 1] : 0;
            EXPECT_TRUE(blocks[i] == before || blocks[i] == before + 1 || blocks[i] == 1) << c.what;
            EXPECT_LE(blocks[i], 3u) << c.what;
        }
        if (c.outcome == UpdateOutcome::Complete) {
            EXPECT_EQ(blocks.empty() ? 0u : blocks.back(), 3u) << c.what;
        }
    }
    EXPECT_EQ(updateMessage(UpdateOutcome::Failed).key, "UPDFailMessage");
    EXPECT_EQ(updateMessage(UpdateOutcome::Failed).icon, MsgIcon::Error);
}

// The log of a whole image holds the handshake, a few lines that sum up the blocks and, in
// full, each block exchange that failed; never one line per block.
TEST_F(FirmwareTransfer, TheLogSumsUpTheBlocksAndNamesAFailedOne)
{
    // Every one of the 1504 blocks is flagged. The 300th block-number write is answered 0x15,
    // which is wire block 32 + 299 = 331 = 0x14B.
    const auto file = packed(UnitKind::Kind2, "all");
    port.fault = [](LoaderWrite kind, int occurrence) -> std::optional<Bytes> {
        if (kind == LoaderWrite::BlockNumber && occurrence == 300)
            return Bytes{0x15};
        return std::nullopt;
    };
    // The fixture's open already wrote to the log; only entries added by this transfer are
    // compared, cut to 80 characters.
    const std::size_t before = link.log().size();
    ASSERT_EQ(transfer(UnitKind::Kind2, *file), UpdateOutcome::Complete);

    std::vector<std::string> logged;
    const std::vector<ExchangeEntry> entries = link.log().entries();
    for (std::size_t i = before; i < entries.size(); ++i)
        logged.push_back(formatExchangeBody(entries[i]).substr(0, 80));
    // Acknowledged blocks are grouped into summary lines of at most 256. The failed block is
    // logged in full and ends the group before it (288-330, 43 blocks). The next group starts at
    // the retried 331. Adding 256 + 43 + 256 * 4 + 181 gives 1504, plus one failed try, which
    // makes the 1505 sent.
    const std::vector<std::string> expected = {
        "250000  UPDATE\\r\\n -> OK\\r\\n",
        "250000  \\x15 -> \\x00",
        "250000  \\x11 -> \\x00",
        "250000  \\x00\\x00\\x04\\x00 -> \\x00",
        "250000  \\x11 -> \\x00",
        "250000  \\x00\\x00\\x03\\xFE -> \\x00",
        "250000  \\x16 -> \\x00",
        "-- firmware blocks 32-287: 256 sent, each acknowledged",
        "-- firmware blocks 288-330: 43 sent, each acknowledged",
        "250000  block 331 number \\x00\\x00\\x01K -> \\x15  !! UNEXPECTED: awaited \\x14",
        "-- firmware blocks 331-586: 256 sent, each acknowledged",
        "-- firmware blocks 587-842: 256 sent, each acknowledged",
        "-- firmware blocks 843-1098: 256 sent, each acknowledged",
        "-- firmware blocks 1099-1354: 256 sent, each acknowledged",
        "-- firmware blocks 1355-1535: 181 sent, each acknowledged",
        "250000  \\x17 -> \\x00",
        "-- firmware transfer complete: 1505 block(s) sent for 1504, 1 failed answer(s)",
    };
    ASSERT_EQ(logged.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(logged[i].substr(0, expected[i].size()), expected[i]) << i;
}

TEST_F(FirmwareTransfer, Kind1FoundAt250000GoesOnAt230400)
{
    struct Case {
        UnitKind kind;
        std::uint32_t baud;
        std::vector<std::uint32_t> reopened;
        std::uint32_t loaderBaud;
    };
    const Case cases[] = {
        {UnitKind::Kind1, 250000, {230400}, 230400},
        {UnitKind::Kind1, 230400, {}, 230400},
        {UnitKind::Kind2, 250000, {}, 250000},
    };
    for (const Case &c : cases) {
        // Reopens at the case's rate, as discovery would have left the link, then forgets that
        // open so port.opens holds only what the transfer did.
        link.closePort();
        link.baudRate = c.baud;
        ASSERT_TRUE(link.openPort());
        port.opens.clear();
        port.writes.clear();
        EXPECT_EQ(transfer(c.kind, *packed(c.kind, "1503")), UpdateOutcome::Complete);
        EXPECT_EQ(port.opens, c.reopened);
        ASSERT_GE(port.writes.size(), 2u);
        // Every write after the first one goes out at the loader's rate, and the link keeps that
        // rate afterwards.
        EXPECT_EQ(port.writes.front().baud, c.baud); // UPDATE goes out at the rate discovery found
        for (std::size_t i = 1; i < port.writes.size(); ++i)
            EXPECT_EQ(port.writes[i].baud, c.loaderBaud);
        EXPECT_EQ(link.baudRate, c.loaderBaud);
    }
}

} // namespace
} // namespace vireo
