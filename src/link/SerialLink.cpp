/*
 * Runs the link's exchanges on shared state: reply_, received_, lastOutcome_. transfer resets that
 * state, discards stale input and writes the command. It then reads through receive, or through
 * receiveTellingWait when a wait is set; the latter reads in slices and tells the owner. exchange
 * then logs unless the log is held, and on a checked failure calls checkUnitAfterFailure, which
 * pings. Because the ping reuses the same buffer, the check and heardAfterFailedPing save and
 * restore the reply. heardAfterFailedPing depends on pingHeard_ and pingSentMs_ from the latest
 * pingUnit.
 */
#include "link/SerialLink.h"

#include "link/PortAccess.h"
#include "link/UnitProtocol.h"

#include <algorithm>
#include <chrono>

namespace vireo
{

namespace
{

// Permission gets its own short words here; every other kind goes through openFailureWords with
// "reason unknown" as the fallback.
std::string openFailureNote(OpenFailure failure)
{
    return failure == OpenFailure::Permission ? "no permission" : openFailureWords(failure, "reason unknown");
}

} // namespace

bool SerialLink::openPort()
{
    // lost_ is cleared whether or not the open succeeded.
    open_ = port_.open(portName, baudRate);
    lost_ = false;
    log_.portOpened(portName, baudRate, open_ ? OpenFailure::None : port_.openFailure());
    log_.note("open " + portName + ": " +
                  (open_ ? std::string("ok") : "failed (" + openFailureNote(port_.openFailure()) + ")"),
              baudRate);
    return open_;
}

void SerialLink::closePort()
{
    if (open_)
        log_.note("close " + portName, baudRate);
    // The port is also closed when it reports itself open though open_ is false.
    if (open_ || port_.isOpen())
        port_.close();
    open_ = false;
    lost_ = false;
}

bool SerialLink::exchange(std::string_view command, std::size_t replyLength, std::uint32_t timeoutMs,
                          LossCheck check)
{
    return exchange(reinterpret_cast<const std::uint8_t *>(command.data()), command.size(), replyLength,
                    timeoutMs, check);
}

bool SerialLink::exchange(const std::uint8_t *command, std::size_t length, std::size_t replyLength,
                          std::uint32_t timeoutMs, LossCheck check)
{
    bool written = false;
    replyCameLate_ = false;
    const auto started = std::chrono::steady_clock::now();
    // written becomes true only inside transfer, once the write went through or there was nothing
    // to write.
    const bool ok = transfer(command, length, replyLength, timeoutMs, written);
    // The elapsed time covers the transfer alone, not the check that may follow.
    if (!log_.held())
        record(command, length, replyLength, timeoutMs,
               static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - started)
                                              .count()));
    // lossCheck is called last, so it is asked only after a checked failure on an open link that
    // is not yet lost.
    if (!ok && check == LossCheck::On && open_ && !lost_ && lossCheck && lossCheck()) {
        checkUnitAfterFailure(written);
        if (lost_)
            log_.note(written ? "unit lost: no answer to the check after a failed exchange"
                              : "unit lost: the port refused the command",
                      baudRate);
    }
    return ok;
}

void SerialLink::record(const std::uint8_t *command, std::size_t length, std::size_t replyLength,
                        std::uint32_t timeoutMs, std::uint32_t elapsedMs)
{
    ExchangeEntry e;
    e.baud = baudRate;
    e.command = escapeBytes(command, length);
    e.reply = escapeBytes(reply_.data(), received_);
    e.outcome = lastOutcome_;
    // Capped as transfer caps it: asking 5000 records 2047.
    e.awaited = std::min(replyLength, ReplyBufferSize - 1);
    e.received = received_;
    e.timeoutMs = timeoutMs;
    e.elapsedMs = elapsedMs;
    log_.add(std::move(e));
}

void SerialLink::checkUnitAfterFailure(bool written)
{
    // exchange checks only an open, unlost link, so written is false here only when port_.write
    // refused the command.
    if (!written) {
        lost_ = true; // the port refused the command: it is gone
        return;
    }
    // The ping overwrites ReplyBuffer; the failed exchange's reply is what callers look at.
    const std::array<std::uint8_t, ReplyBufferSize> reply = reply_;
    const std::size_t received = received_;
    const ExchangeOutcome outcome = lastOutcome_;
    lost_ = !pingUnit();
    // A reply that came after its time-out comes ahead of the check's answer (the unit answers
    // one command after the other): read on to the answer.
    if (lost_ && received_ > 0) {
        const std::size_t room = ReplyBufferSize - 1;
        const bool answered = wait_ ? receiveTellingWait(room, unit_command::Ping.timeoutMs, Acknowledgement)
                                    : receive(room, unit_command::Ping.timeoutMs, Acknowledgement);
        if (answered) {
            lost_ = false;
            replyCameLate_ = true;
            log_.note("the reply came late, ahead of the answer to the check", baudRate);
        }
    }
    // Restores the failed exchange's reply, so callers see it and not the ping's bytes.
    reply_ = reply;
    received_ = received;
    lastOutcome_ = outcome;
}

bool SerialLink::transfer(const std::uint8_t *command, std::size_t length, std::size_t replyLength,
                          std::uint32_t timeoutMs, bool &written)
{
    received_ = 0;
    // The early returns below leave replyText empty.
    reply_[0] = 0;
    lastOutcome_ = ExchangeOutcome::NotSent;
    if (!open_ || lost_)
        return false;
    // Never read past the buffer, whatever the caller asks for: one byte stays for the NUL.
    replyLength = std::min(replyLength, ReplyBufferSize - 1);

    // Discarding first keeps bytes of an earlier late reply from passing as this reply.
    port_.discardInput();
    lastOutcome_ = ExchangeOutcome::WriteFailed;
    // A zero-length command writes nothing, yet counts as written and still reads the reply.
    if (length > 0 && !port_.write(command, length))
        return false;
    written = true;

    const bool ok = wait_ ? receiveTellingWait(replyLength, timeoutMs) : receive(replyLength, timeoutMs);
    // received_ never exceeds replyLength, which is at most 2047, so the NUL always fits.
    reply_[received_] = 0;
    lastOutcome_ = ok ? ExchangeOutcome::Ok : ExchangeOutcome::TimedOut;
    return ok;
}

bool SerialLink::replyComplete(std::size_t replyLength, std::string_view ending) const
{
    // With an ending, the reply is whole once its last bytes equal the ending. With received_ 5
    // and a two-byte ending, bytes 3 and 4 are compared.
    if (received_ >= replyLength)
        return true;
    return !ending.empty() && received_ >= ending.size() &&
           std::equal(ending.begin(), ending.end(),
                      reply_.begin() + static_cast<std::ptrdiff_t>(received_ - ending.size()));
}

bool SerialLink::receive(std::size_t replyLength, std::uint32_t timeoutMs, std::string_view ending)
{
    while (!replyComplete(replyLength, ending)) {
        const std::size_t got = port_.readSome(reply_.data() + received_, replyLength - received_, timeoutMs);
        if (got == 0)
            return false;
        // Clamped in case readSome reports more than was asked.
        received_ += std::min(got, replyLength - received_);
    }
    return true;
}

bool SerialLink::receiveTellingWait(std::size_t replyLength, std::uint32_t timeoutMs, std::string_view ending,
                                    std::optional<std::int64_t> sentMs)
{
    constexpr std::uint32_t NoTimeout = 0xFFFFFFFFu;
    Clock &clock = *waitClock_;
    const std::int64_t started = clock.nowMs();
    // sent only shifts the time reported to waiting(); time-outs are measured from started and
    // lastByte.
    const std::int64_t sent = sentMs.value_or(started);
    std::int64_t lastByte = started;
    // A wait that follows soon on a told one (the next try of a search, the check after a
    // time-out) goes on telling at its pace.
    std::int64_t lastTold = started - lastToldMs_ <= 2 * WaitSliceMs ? lastToldMs_ : started;
    bool told = false;
    bool ok = true;
    while (!replyComplete(replyLength, ending)) {
        std::int64_t now = clock.nowMs();
        // Never longer than the silence the time-out allows, nor past the next slice; after
        // the time-out only what came meanwhile is taken.
        const std::int64_t left =
            timeoutMs == NoTimeout ? std::int64_t{WaitSliceMs} : timeoutMs - (now - lastByte);
        // Never a read so short that a port which gave up could not be told from one that waited.
        constexpr std::int64_t ShortestReadMs = 10;
        const std::int64_t untilTold = std::max<std::int64_t>(WaitSliceMs - (now - lastTold), ShortestReadMs);
        // The read lasts the shorter of left and the time to the next tell, clamped to 0..50: left
        // 30 and untilTold 50 read for 30 ms.
        const auto readMs = static_cast<std::uint32_t>(
            std::clamp<std::int64_t>(std::min(left, untilTold), 0, std::int64_t{WaitSliceMs}));
        const std::int64_t before = now;
        const std::size_t got = port_.readSome(reply_.data() + received_, replyLength - received_, readMs);
        now = clock.nowMs();
        if (got > 0) {
            received_ += std::min(got, replyLength - received_);
            lastByte = now;
        } else if ((left <= readMs && timeoutMs != NoTimeout) || now - before < (readMs + 1) / 2) {
            // Timed out, or the port gave up before its time: it is gone.
            ok = false;
            break;
        }
        // lastToldMs_ outlives this call so that a wait soon after keeps the pace.
        if (!replyComplete(replyLength, ending) && now - lastTold >= WaitSliceMs) {
            wait_->waiting(now - sent);
            told = true;
            lastTold = lastToldMs_ = clock.nowMs();
            // waiting() may close the link.
            if (!open_)
                break; // closed while waiting: nothing more comes
        }
    }
    // waited() is called only after at least one waiting(), so the two stay paired.
    if (told)
        wait_->waited();
    return ok && replyComplete(replyLength, ending);
}

bool SerialLink::heardAfterFailedPing()
{
    // The ping itself already received a byte.
    if (pingHeard_)
        return true;
    if (!open_)
        return false;
    const std::array<std::uint8_t, ReplyBufferSize> reply = reply_;
    const std::size_t received = received_;
    // Starts at the front of the buffer so that one byte, any byte, ends the listen.
    received_ = 0;
    if (wait_)
        (void)receiveTellingWait(1, LateAnswerGraceMs, {}, pingSentMs_); // the wait goes on from the ping
    else
        (void)receive(1, LateAnswerGraceMs);
    const bool heard = received_ > 0;
    reply_ = reply;
    received_ = received;
    if (heard)
        log_.note("the unit answered after the check's time-out", baudRate);
    return heard;
}

bool SerialLink::pingUnit()
{
    if (waitClock_)
        pingSentMs_ = waitClock_->nowMs();
    const bool answered = sendAcknowledged(*this, unit_command::Ping);
    // Any byte counts as heard, even when the answer was wrong.
    pingHeard_ = received_ > 0;
    if (answered)
        log_.unitAnswered(portName, baudRate);
    return answered;
}

std::string_view SerialLink::replyText() const
{
    const auto *begin = reinterpret_cast<const char *>(reply_.data());
    // Ends at the first NUL, so a NUL byte inside the reply cuts the text there.
    return std::string_view(begin, std::find(reply_.begin(), reply_.end(), 0) - reply_.begin());
}

} // namespace vireo
