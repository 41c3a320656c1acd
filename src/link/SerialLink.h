#pragma once
// The serial link to the unit and the one command primitive, exchange. Every byte to and
// from the unit passes through exchange. The commands themselves are link/UnitProtocol.h.
// Each exchange is recorded in the link's log after it is over (link/ExchangeLog.h).
#include "link/ExchangeLog.h"
#include "seams/Clock.h"
#include "seams/SerialPort.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vireo
{

// Whether a failed exchange is followed by the check that the unit is still there.
enum class LossCheck { On, Off };

// What the link's owner does while an exchange waits for its reply (the window keeps painting).
class ExchangeWait
{
public:
    virtual ~ExchangeWait() = default;
    // Called after every WaitSliceMs without a call, for as long as the reply is not in whole:
    // sinceCommandMs is the time since the command went out.
    virtual void waiting(std::int64_t sinceCommandMs) = 0;
    // The exchange that called waiting() is over.
    virtual void waited() = 0;
};

class SerialLink
{
public:
    static constexpr std::size_t ReplyBufferSize = 2048;
    static constexpr std::uint32_t DefaultBaud = 250000;

    explicit SerialLink(SerialPort &port) : port_(port) {}

    // Opens portName at baudRate (exclusive, 8N1, no flow control). False leaves the link closed.
    // Opening (and closing) ends a lost state.
    [[nodiscard]] bool openPort();
    void closePort();
    bool isOpen() const { return open_; }

    // Writes the command and awaits exactly replyLength bytes (at most ReplyBufferSize - 1),
    // no silence longer than timeoutMs before or within them. Stale input is discarded before
    // the write. The received bytes, possibly fewer, stay in ReplyBuffer followed by a NUL.
    // A closed or lost link fails at once and writes nothing.
    //
    // Fail-fast: when lossCheck is set and says yes, an exchange that fails (with the check
    // On) is followed by a ping. A unit that does not answer it, or a port that refused the
    // command, leaves the link lost, so that whatever the running flow still sends fails at
    // once instead of waiting out one time-out after another. The failed exchange's reply
    // stays in ReplyBuffer. A unit that answers the ping changes nothing.
    [[nodiscard]] bool exchange(const std::uint8_t *command, std::size_t length, std::size_t replyLength,
                                std::uint32_t timeoutMs, LossCheck check = LossCheck::On);
    [[nodiscard]] bool exchange(std::string_view command, std::size_t replyLength, std::uint32_t timeoutMs,
                                LossCheck check = LossCheck::On);

    // "PING\r\n" answered by exactly "OK\r\n" within 200 ms (unit_command::Ping). Never followed by
    // the loss check.
    [[nodiscard]] bool pingUnit();
    // After a ping that failed: whether the unit was heard all the same, in the ping's reply
    // (garbled or short) or within LateAnswerGraceMs after it, listening without sending. A
    // unit that answers too late or garbled is told apart from one that no longer answers.
    static constexpr std::uint32_t LateAnswerGraceMs = 1000;
    [[nodiscard]] bool heardAfterFailedPing();
    // The latest failed exchange that was checked (LossCheck::On) had its reply come late:
    // after its time-out, ahead of the check's answer.
    bool replyCameLate() const { return replyCameLate_; }

    // Asked after each failed exchange; unset or false: no check. The loader's protocol must
    // never see a ping, so the owner answers no while a firmware transfer runs.
    std::function<bool()> lossCheck;
    // The unit stopped answering, or the port went away, since the port was opened.
    bool lost() const { return lost_; }

    // The reply of the latest exchange up to its NUL terminator.
    std::string_view replyText() const;
    const std::array<std::uint8_t, ReplyBufferSize> &ReplyBuffer() const { return reply_; }
    std::size_t received() const { return received_; }

    SerialPort &port() { return port_; }

    // While an exchange waits longer than WaitSliceMs for its reply, wait is told every
    // WaitSliceMs of the wait, timed by clock. The bytes on the wire and the time-outs stay
    // the same: a reply that came meanwhile is read at once, and the silence that times an
    // exchange out is measured on clock. Unset (the default): the port is waited on alone.
    static constexpr int WaitSliceMs = 50;
    void setWait(Clock *clock, ExchangeWait *wait)
    {
        waitClock_ = clock;
        wait_ = clock ? wait : nullptr;
    }

    // The latest exchanges and the link's events; recording changes nothing on the wire.
    ExchangeLog &log() { return log_; }
    const ExchangeLog &log() const { return log_; }
    // How the latest exchange ended (also while the log is held).
    ExchangeOutcome lastOutcome() const { return lastOutcome_; }

    std::string portName;
    std::uint32_t baudRate = DefaultBaud; // takes effect at the next openPort

private:
    // The exchange itself; written tells whether the command went out.
    bool transfer(const std::uint8_t *command, std::size_t length, std::size_t replyLength,
                  std::uint32_t timeoutMs, bool &written);
    // Reads the reply into ReplyBuffer from received_ on; false when it timed out.
    // With an ending, the reply is in whole as soon as what came ends with it.
    bool receive(std::size_t replyLength, std::uint32_t timeoutMs, std::string_view ending = {});
    // sentMs: when the command went out, if before now (the wait goes on from it).
    bool receiveTellingWait(std::size_t replyLength, std::uint32_t timeoutMs, std::string_view ending = {},
                            std::optional<std::int64_t> sentMs = std::nullopt);
    bool replyComplete(std::size_t replyLength, std::string_view ending) const;
    void checkUnitAfterFailure(bool written);
    void record(const std::uint8_t *command, std::size_t length, std::size_t replyLength,
                std::uint32_t timeoutMs, std::uint32_t elapsedMs);

    SerialPort &port_;
    Clock *waitClock_ = nullptr;
    ExchangeWait *wait_ = nullptr;
    std::int64_t lastToldMs_ = -WaitSliceMs; // when wait_ was told last
    bool open_ = false;
    bool lost_ = false;
    bool replyCameLate_ = false;
    bool pingHeard_ = false;      // the latest ping received a byte
    std::int64_t pingSentMs_ = 0; // on waitClock_
    std::array<std::uint8_t, ReplyBufferSize> reply_{};
    std::size_t received_ = 0;
    ExchangeOutcome lastOutcome_ = ExchangeOutcome::Ok;
    ExchangeLog log_;
};

} // namespace vireo
