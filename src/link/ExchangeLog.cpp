/*
 * Records link exchanges in a fixed-size ring and renders them as text lines. add stamps a zero
 * time, passes the formatted line to the sink, then stores the entry, overwriting the oldest once
 * the ring is full and counting each overwrite as dropped. writeTo installs a sink that appends
 * lines to a freshly truncated file. Per-port open attempts and answers are kept apart from the
 * ring, one PortTrial per port name.
 */
#include "link/ExchangeLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace vireo
{

std::string escapeBytes(const std::uint8_t *data, std::size_t size, std::size_t limit)
{
    std::string out;
    // Only limit bytes are rendered: with size 300 and limit 256, 256 bytes are escaped and the
    // text ends "...(+44 bytes)".
    const std::size_t shown = size < limit ? size : limit;
    out.reserve(shown + 8);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::uint8_t b = data[i];
        switch (b) {
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (b >= 0x20 && b < 0x7F) {
                out += static_cast<char>(b);
            } else {
                // "\xHH" is four characters plus the terminating NUL.
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", b);
                out += hex;
            }
        }
    }
    if (shown < size)
        out += "...(+" + std::to_string(size - shown) + " bytes)";
    return out;
}

std::string escapeBytes(std::string_view bytes, std::size_t limit)
{
    return escapeBytes(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size(), limit);
}

std::string formatLocalTime(std::int64_t timeMs)
{
    // Whole seconds go to the calendar conversion and the remainder becomes the millisecond field,
    // so 1500 gives second 1 and ".500".
    const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(timeMs % 1000));
    return text;
}

std::string formatExchangeBody(const ExchangeEntry &e)
{
    if (e.outcome == ExchangeOutcome::Note)
        return "-- " + e.command;
    std::string line = std::to_string(e.baud) + "  " + e.command;
    const std::string reply = e.reply.empty() ? "(nothing)" : e.reply;
    switch (e.outcome) {
    case ExchangeOutcome::Ok:
        // An Ok exchange that awaited no reply shows only its duration, not "(nothing)".
        if (e.awaited > 0)
            line += " -> " + reply;
        line += "  (" + std::to_string(e.elapsedMs) + " ms)";
        break;
    case ExchangeOutcome::TimedOut:
        line += " -> " + reply + "  !! TIME-OUT: " + std::to_string(e.received) + " of " +
                std::to_string(e.awaited) + " bytes, then silent for " + std::to_string(e.timeoutMs) + " ms";
        break;
    case ExchangeOutcome::WriteFailed:
        line += "  !! WRITE FAILED: the port refused the command";
        break;
    case ExchangeOutcome::NotSent:
        line += "  !! NOT SENT: the port is closed or the unit was lost";
        break;
    case ExchangeOutcome::Unexpected:
        line += " -> " + reply + "  !! UNEXPECTED: awaited " + e.expected;
        break;
    case ExchangeOutcome::Note:
        break;
    }
    return line;
}

std::string formatExchange(const ExchangeEntry &entry)
{
    return formatLocalTime(entry.timeMs) + "  " + formatExchangeBody(entry);
}

ExchangeLog::ExchangeLog(std::size_t capacity)
    : now([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
              .count();
      }),
      ring_(capacity == 0 ? 1 : capacity)
{
}

void ExchangeLog::add(ExchangeEntry entry)
{
    // Zero means unset, so an entry that already carries a time keeps it.
    if (entry.timeMs == 0 && now)
        entry.timeMs = now();
    // The sink sees every entry before it is stored, including ones later pushed out of the ring.
    if (sink_)
        sink_(formatExchange(entry));
    // When full, count_ stays at capacity and the write at next_ replaces the oldest entry:
    // capacity 3 after four adds gives dropped_ 1 and next_ 1.
    if (count_ == ring_.size())
        ++dropped_;
    else
        ++count_;
    ring_[next_] = std::move(entry);
    next_ = (next_ + 1) % ring_.size();
}

void ExchangeLog::note(std::string text, std::uint32_t baud)
{
    ExchangeEntry e;
    e.outcome = ExchangeOutcome::Note;
    e.command = std::move(text);
    e.baud = baud;
    add(std::move(e));
}

std::vector<ExchangeEntry> ExchangeLog::entries() const
{
    std::vector<ExchangeEntry> out;
    out.reserve(count_);
    // The oldest entry sits count_ slots behind next_; adding the size before subtracting keeps
    // the unsigned value from wrapping. With capacity 3, next_ 1 and count_ 3, first is 1 and the
    // order is slots 1, 2, 0.
    const std::size_t first = (next_ + ring_.size() - count_) % ring_.size();
    for (std::size_t i = 0; i < count_; ++i)
        out.push_back(ring_[(first + i) % ring_.size()]);
    return out;
}

PortTrial &ExchangeLog::trial(const std::string &port)
{
    for (PortTrial &t : trials_)
        if (t.port == port)
            return t;
    // Unknown ports are appended, so portTrials lists ports in the order first seen.
    trials_.push_back({port, {}, OpenFailure::None, 0});
    return trials_.back();
}

void ExchangeLog::portOpened(const std::string &port, std::uint32_t baud, OpenFailure failure)
{
    PortTrial &t = trial(port);
    t.failure = failure;
    // failure reflects only the latest attempt; a rate is listed once however often it opened.
    if (failure == OpenFailure::None && std::find(t.opened.begin(), t.opened.end(), baud) == t.opened.end())
        t.opened.push_back(baud);
}

void ExchangeLog::unitAnswered(const std::string &port, std::uint32_t baud)
{
    trial(port).answeredAt = baud;
}

bool ExchangeLog::writeTo(const std::filesystem::path &file, const std::string &header)
{
    // The stream is shared with the sink lambda, so it stays open after writeTo returns, until the
    // sink is replaced.
    auto out = std::make_shared<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    if (!*out)
        return false;
    *out << header << '\n';
    out->flush();
    // A failed header write returns before the sink is replaced, so any earlier sink stays in
    // place.
    if (!*out)
        return false;
    sink_ = [out](const std::string &line) {
        *out << line << '\n';
        out->flush();
    };
    return true;
}

} // namespace vireo
