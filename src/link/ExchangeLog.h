#pragma once
// What went over the link: the latest exchanges, kept in memory for a report for support and,
// when the user asks for a file (--log), written there as they happen. It only observes: the
// link records an exchange after it is over, and nothing here reaches the wire.
#include "seams/SerialPort.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vireo
{

enum class ExchangeOutcome {
    Ok,          // every awaited byte arrived
    TimedOut,    // fewer bytes than awaited: the unit fell silent for longer than the time-out
    WriteFailed, // the port refused the command
    NotSent,     // the port was closed or the unit already lost: nothing was sent
    Unexpected,  // an answer arrived but not the one the protocol awaits (the loader's)
    Note,        // no exchange: an event of the link (port opened, unit lost, a summary)
};

struct ExchangeEntry {
    std::int64_t timeMs = 0; // wall-clock time, ms since 1970
    std::uint32_t baud = 0;
    std::string command; // escaped (escapeBytes), or a summary; a note's text
    std::string reply;   // escaped
    ExchangeOutcome outcome = ExchangeOutcome::Ok;
    std::size_t awaited = 0;  // reply bytes awaited
    std::size_t received = 0; // reply bytes that arrived
    std::uint32_t timeoutMs = 0;
    std::uint32_t elapsedMs = 0;
    std::string expected; // Unexpected: the answer awaited, escaped
};

// Bytes as text: printable ASCII as it is, CR, LF and TAB as \r \n \t, a backslash doubled and
// any other byte as \xHH. Past limit bytes the rest is counted, not shown.
inline constexpr std::size_t EscapeLimit = 256;
std::string escapeBytes(const std::uint8_t *data, std::size_t size, std::size_t limit = EscapeLimit);
std::string escapeBytes(std::string_view bytes, std::size_t limit = EscapeLimit);

// "2024-05-01 14:03:07.250" in local time.
std::string formatLocalTime(std::int64_t timeMs);

// One line of the log: time, rate, command, reply and what went wrong, e.g.
// "2024-05-01 14:03:07.250  250000  PING\r\n -> OK\r\n  (3 ms)".
std::string formatExchange(const ExchangeEntry &entry);
// The same without the time (what a test compares).
std::string formatExchangeBody(const ExchangeEntry &entry);

// What the link saw of one port since the program started.
struct PortTrial {
    std::string port;
    std::vector<std::uint32_t> opened;       // baud rates it opened at
    OpenFailure failure = OpenFailure::None; // why its latest open failed
    std::uint32_t answeredAt = 0;            // baud rate a unit answered the ping at; 0: never
};

class ExchangeLog
{
public:
    static constexpr std::size_t DefaultCapacity = 1000;
    explicit ExchangeLog(std::size_t capacity = DefaultCapacity);

    // Keeps the entry (the oldest goes when the log is full) and writes it to the file, if any.
    // The time is filled in when it is 0.
    void add(ExchangeEntry entry);
    void note(std::string text, std::uint32_t baud = 0);

    // Oldest first.
    std::vector<ExchangeEntry> entries() const;
    std::size_t size() const { return count_; }
    std::size_t capacity() const { return ring_.size(); }
    // Entries that no longer fit and were dropped.
    std::size_t dropped() const { return dropped_; }

    // Every entry from now on is also written to this file, one line each, flushed at once; the
    // file is replaced and starts with header. False when it cannot be written.
    bool writeTo(const std::filesystem::path &file, const std::string &header);
    // The same to any sink of lines (tests).
    void setSink(std::function<void(const std::string &line)> sink) { sink_ = std::move(sink); }

    // The exchanges of the link are not recorded one by one while held (the firmware transfer
    // records its blocks in summary itself).
    bool held() const { return holds_ > 0; }
    class Hold
    {
    public:
        explicit Hold(ExchangeLog &log) : log_(log) { ++log_.holds_; }
        ~Hold() { --log_.holds_; }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        ExchangeLog &log_;
    };

    // The ports the link tried: opened or not, and whether a unit answered there.
    void portOpened(const std::string &port, std::uint32_t baud, OpenFailure failure);
    void unitAnswered(const std::string &port, std::uint32_t baud);
    const std::vector<PortTrial> &portTrials() const { return trials_; }

    // Wall-clock time in ms since 1970; replaceable for tests.
    std::function<std::int64_t()> now;

private:
    std::vector<ExchangeEntry> ring_;
    std::size_t next_ = 0; // where the next entry goes
    std::size_t count_ = 0;
    std::size_t dropped_ = 0;
    int holds_ = 0;
    std::function<void(const std::string &)> sink_;
    std::vector<PortTrial> trials_;

    PortTrial &trial(const std::string &port);
};

} // namespace vireo
