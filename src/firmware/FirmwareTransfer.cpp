/*
 * Sends a firmware image to the unit's loader. transferFirmware checks that the file suits the
 * unit kind, sends the start-loader command, reopens the port at the loader rate for a Kind1 unit
 * at the default rate, and then runs a LoaderSession. The session runs the handshake, sends each
 * flagged block as a command, a 4-byte big-endian wire number, and the data with its checksum,
 * then sends the end command, starting over from the handshake when the end is refused. One retry
 * counter shared by every exchange ends the transfer at LoaderRetryLimit. While the blocks go out,
 * acknowledged blocks are logged as summary lines and only failed exchanges are logged singly.
 */
#include "firmware/FirmwareTransfer.h"

#include "link/UnitProtocol.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>

namespace vireo
{

std::uint8_t blockChecksum(std::uint32_t blockNumber, const std::uint8_t *data)
{
    // The sum is kept in unsigned and masked. For block 33 (0x21) with every data byte 1: 33 + 128
    // = 161, giving 0xA1.
    const unsigned sum = std::accumulate(data, data + FirmwareBlockSize, blockNumber & 0xFFu);
    return static_cast<std::uint8_t>(sum & 0xFFu);
}

int progressPosition(std::size_t attempts, std::size_t total)
{
    // With no flagged blocks the bar shows full, and the division is avoided.
    if (total == 0)
        return 100;
    const double percent = static_cast<double>(attempts) / static_cast<double>(total) * 100.0;
    // Resent blocks can push attempts past total, so the value is capped. For 3 of 8 attempts:
    // 37.5 truncates to 37.
    return percent >= 100.0 ? 100 : static_cast<int>(percent);
}

namespace
{

class LoaderSession
{
public:
    LoaderSession(SerialLink &link, const FirmwareFile &file, const TransferEvents &events)
        : link_(link), file_(file), events_(events), total_(file.flaggedBlockCount())
    {
    }

    UpdateOutcome run()
    {
        // The summary line is logged for both outcomes, with attempts counting resent blocks and
        // retries counting failed answers.
        const UpdateOutcome outcome = transfer();
        link_.log().note(std::string("firmware transfer ") +
                             (outcome == UpdateOutcome::Complete ? "complete" : "failed") + ": " +
                             std::to_string(attempts_) + " block(s) sent for " + std::to_string(total_) +
                             ", " + std::to_string(retries_) + " failed answer(s)",
                         link_.baudRate);
        return outcome;
    }

private:
    UpdateOutcome transfer()
    {
        while (true) {
            if (!handshake())
                return UpdateOutcome::Failed; // no end command after a failed handshake
            const bool blocksSent = sendBlocks();
            // The end command goes out whether or not every block was acknowledged; if the blocks
            // failed, the result is Failed whatever the end's answer.
            const bool ended = step(LoaderEndCommand);
            if (!blocksSent)
                return UpdateOutcome::Failed;
            if (ended)
                return UpdateOutcome::Complete;
            // A failed end starts over with the handshake and every flagged block.
        }
    }

    // retries_ is never reset, so handshakes, blocks and restarts all draw on the same limit.
    bool exhausted() const { return retries_ >= LoaderRetryLimit; }

    // what names a block's exchange for the log, which holds the blocks' exchanges: they are
    // summarised, and only a failed one is recorded, by that name.
    bool exchange(const std::uint8_t *bytes, std::size_t length, std::uint8_t reply, std::uint32_t timeoutMs,
                  const std::string &what = {})
    {
        // Success needs the exchange to complete and its single reply byte to equal the awaited
        // one.
        if (link_.exchange(bytes, length, 1, timeoutMs) && link_.ReplyBuffer()[0] == reply)
            return true;
        ++retries_;
        recordFailure(reply, timeoutMs, what);
        return false;
    }

    void recordFailure(std::uint8_t awaited, std::uint32_t timeoutMs, const std::string &what)
    {
        ExchangeLog &log = link_.log();
        // An exchange that completed but failed here means the loader answered with the wrong
        // byte.
        const bool wrongAnswer = link_.lastOutcome() == ExchangeOutcome::Ok;
        if (!log.held()) { // the link recorded the exchange itself
            if (wrongAnswer)
                log.note("unexpected answer from the loader, awaited " + escapeBytes(&awaited, 1),
                         link_.baudRate);
            return;
        }
        // The pending summary is written first, so the log keeps the blocks in the order they were
        // sent.
        flushAcknowledged();
        ExchangeEntry e;
        e.baud = link_.baudRate;
        e.command = what;
        e.reply = escapeBytes(link_.ReplyBuffer().data(), link_.received());
        // A wrong byte is recorded as Unexpected; otherwise the link's own outcome, such as a
        // timeout, is kept.
        e.outcome = wrongAnswer ? ExchangeOutcome::Unexpected : link_.lastOutcome();
        e.expected = escapeBytes(&awaited, 1);
        e.awaited = 1;
        e.received = link_.received();
        e.timeoutMs = timeoutMs;
        log.add(std::move(e));
    }

    // The blocks acknowledged since the last summary, as one line of the log.
    void flushAcknowledged()
    {
        if (acknowledged_ == 0)
            return;
        // With 3 acknowledged blocks from 40, the line reads "firmware blocks 40-42: 3 sent, each
        // acknowledged".
        link_.log().note("firmware blocks " + std::to_string(firstAcknowledged_) + "-" +
                             std::to_string(firstAcknowledged_ + acknowledged_ - 1) + ": " +
                             std::to_string(acknowledged_) + " sent, each acknowledged",
                         link_.baudRate);
        acknowledged_ = 0;
    }

    void acknowledgedBlock(std::uint32_t b)
    {
        if (acknowledged_ > 0 && firstAcknowledged_ + acknowledged_ != b)
            flushAcknowledged(); // a gap of blocks the file does not flag
        if (acknowledged_ == 0)
            firstAcknowledged_ = b;
        // A summary therefore covers at most 256 consecutive blocks.
        if (++acknowledged_ == BlocksPerSummary)
            flushAcknowledged();
    }

    // Handshake and end exchanges pass no name, so their failures carry an empty command in the
    // log.
    bool step(const LoaderExchange &s) { return exchange(s.bytes.data(), s.length, s.reply, s.timeoutMs); }

    // Starts again from the sync at the first bad answer, until the retries run out.
    bool handshake()
    {
        // all_of stops at the first failed step, which has already been counted as a retry, and
        // the next pass starts again from the sync.
        while (!exhausted()) {
            if (std::all_of(LoaderHandshake.begin(), LoaderHandshake.end(),
                            [&](const LoaderExchange &s) { return step(s); }))
                return true;
        }
        return false;
    }

    // False when the retries ran out before every flagged block was acknowledged.
    bool sendBlocks()
    {
        // While the Hold lives the log is held, so failures go through the detailed entry in
        // recordFailure and acknowledged blocks are summarised.
        const ExchangeLog::Hold summarised(link_.log());
        const bool sent = sendFlaggedBlocks();
        // The flush runs on failure too and before the Hold ends, so the last run of acknowledged
        // blocks is still logged.
        flushAcknowledged();
        return sent;
    }

    bool sendFlaggedBlocks()
    {
        std::uint32_t b = FirstWireBlockNumber;
        std::size_t ordinal = 0; // of the flagged block b, from 1
        // counted remembers the last block given an ordinal, so a block sent again keeps its
        // number.
        std::uint32_t counted = 0;
        while (true) {
            if (exhausted())
                return false;
            if (events_.dispatchEvents)
                events_.dispatchEvents();
            // Wire numbers start at 32, so the flag is looked up at b minus 32, and unflagged
            // blocks are skipped without being sent.
            while (b <= LastWireBlockNumber && !file_.isFlagged(b - FirstWireBlockNumber))
                ++b;
            if (b > LastWireBlockNumber)
                return true;
            if (counted != b) {
                counted = b;
                ++ordinal;
            }
            if (events_.block)
                events_.block(ordinal);
            ++attempts_; // a block sent again counts again
            if (events_.progress)
                events_.progress(progressPosition(attempts_, total_));
            // b advances only on acknowledgement, so a failed block is sent again under the same
            // number until the retries run out.
            if (sendBlock(b))
                acknowledgedBlock(b++);
        }
    }

    bool sendBlock(std::uint32_t b)
    {
        const std::string block = "block " + std::to_string(b);
        const LoaderExchange &command = LoaderBlockCommand;
        if (!exchange(command.bytes.data(), command.length, command.reply, command.timeoutMs,
                      block + " command " + escapeBytes(command.bytes.data(), command.length)))
            return false;
        // The number goes out big-endian, so block 33 is sent as 00 00 00 21.
        const std::array<std::uint8_t, 4> number = {
            static_cast<std::uint8_t>(b >> 24), static_cast<std::uint8_t>(b >> 16),
            static_cast<std::uint8_t>(b >> 8), static_cast<std::uint8_t>(b)};
        if (!exchange(number.data(), number.size(), BlockNumberReply, BlockNumberTimeoutMs,
                      block + " number " + escapeBytes(number.data(), number.size())))
            return false;
        // Holds the 128 data bytes followed by the checksum byte.
        std::array<std::uint8_t, FirmwareBlockSize + 1> data;
        const std::uint8_t *image =
            file_.FirmwareImage.data() + (b - FirstWireBlockNumber) * FirmwareBlockSize;
        std::copy_n(image, FirmwareBlockSize, data.begin());
        data[FirmwareBlockSize] = blockChecksum(b, image);
        char checksum[8];
        // A text such as "0xA1" plus its terminator fits the 8 bytes.
        std::snprintf(checksum, sizeof checksum, "0x%02X", data[FirmwareBlockSize]);
        return exchange(data.data(), data.size(), BlockDataReply, BlockDataTimeoutMs,
                        block + " data (" + std::to_string(FirmwareBlockSize) + " bytes, checksum " +
                            checksum + ")");
    }

    // A line of the log per this many acknowledged blocks.
    static constexpr std::size_t BlocksPerSummary = 256;

    SerialLink &link_;
    const FirmwareFile &file_;
    const TransferEvents &events_;
    const std::size_t total_;
    int retries_ = 0;
    std::size_t attempts_ = 0;
    std::uint32_t firstAcknowledged_ = 0;
    std::size_t acknowledged_ = 0;
};

} // namespace

std::uint32_t estimatedTransferSeconds(std::size_t blocks, std::uint32_t baud, unsigned latencyMs)
{
    // A block: the block command, its 4-byte number and its data with the checksum, each
    // answered by one byte.
    constexpr std::uint64_t RepliesPerBlock = 3;
    // With the one-byte block command: 1 + 4 + 129 + 3 = 137 bytes per block.
    constexpr std::uint64_t BytesPerBlock =
        LoaderBlockCommand.length + 4 + (FirmwareBlockSize + 1) + RepliesPerBlock;
    // At 230400 baud, 137 bytes at 10 bits each take 5946 µs. A baud of 0 counts no line time.
    const std::uint64_t lineUs = baud == 0 ? 0 : BytesPerBlock * 10 * 1'000'000 / baud;
    const std::uint64_t blockUs = lineUs + RepliesPerBlock * latencyMs * 1000ull;
    // Adding half a second rounds to the nearest second. With 16 ms latency a block takes 5946 +
    // 48000 = 53946 µs, so 1000 blocks give 54 seconds.
    return static_cast<std::uint32_t>((blocks * blockUs + 500'000) / 1'000'000);
}

UpdateOutcome transferFirmware(SerialLink &link, UnitKind kind, const FirmwareFile &file,
                               const TransferEvents &events)
{
    // An unsuitable file ends the transfer before even the start-loader command is sent.
    if (!firmwareSuitsUnit(file, kind))
        return UpdateOutcome::FileUnsuitable;

    (void)send(link, unit_command::StartLoader); // its answer is not examined
    // The link keeps the loader rate after this, whatever the outcome.
    if (link.baudRate == SerialLink::DefaultBaud && kind == UnitKind::Kind1) {
        link.closePort();
        link.baudRate = LoaderBaudKind1;
        // A port that does not open again at the loader's rate leaves nothing to talk to.
        if (!link.openPort())
            return UpdateOutcome::Failed;
    }
    return LoaderSession(link, file, events).run();
}

UpdateOutcome transferFirmware(SerialLink &link, UnitKind kind, const std::string &fileName,
                               const TransferEvents &events)
{
    auto file = std::make_unique<FirmwareFile>(); // too large for a small stack
    // A file that cannot be read is reported the same way as one made for another unit kind.
    if (!readFirmwareFile(fileName, *file))
        return UpdateOutcome::FileUnsuitable;
    return transferFirmware(link, kind, *file, events);
}

UpdateMessage updateMessage(UpdateOutcome outcome)
{
    // Failed, and any value the switch does not name, falls through to the failure message.
    switch (outcome) {
    case UpdateOutcome::FileUnsuitable:
        return {MsgIcon::Error, "UPDFileErrorMessage"};
    case UpdateOutcome::Complete:
        return {MsgIcon::Information, "UPDCompMessage"};
    case UpdateOutcome::Failed:
        break;
    }
    return {MsgIcon::Error, "UPDFailMessage"};
}

} // namespace vireo
