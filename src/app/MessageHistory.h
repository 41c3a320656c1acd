#pragma once
// The latest message boxes shown to the user, for a report for support: when, what kind, the
// language key and the text as shown, and the answer. RecordedDialogs keeps them for any
// Dialogs it wraps (the window's); vireo-cli adds its terminal messages itself.
#include "seams/Dialogs.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace vireo
{

struct ShownMessage {
    std::int64_t timeMs = 0; // wall clock, ms since 1970
    MsgIcon icon = MsgIcon::Information;
    std::string key;
    std::string text;
    MsgButton answer = Ok;
};

class MessageHistory
{
public:
    static constexpr std::size_t DefaultCapacity = 30;
    explicit MessageHistory(std::size_t capacity = DefaultCapacity) : capacity_(capacity) {}

    // shownAtMs 0: now.
    void add(const MessageRequest &request, MsgButton answer, std::int64_t shownAtMs = 0);
    std::int64_t nowMs() const;
    // Oldest first.
    const std::deque<ShownMessage> &messages() const { return messages_; }

    std::function<std::int64_t()> now; // wall clock by default

private:
    std::size_t capacity_;
    std::deque<ShownMessage> messages_;
};

class RecordedDialogs : public Dialogs
{
public:
    RecordedDialogs(Dialogs &inner, MessageHistory &history) : inner_(inner), history_(history) {}

    MsgButton message(const MessageRequest &request) override;
    std::optional<std::string> openFileName(const FileRequest &request) override
    {
        return inner_.openFileName(request);
    }
    std::optional<std::string> saveFileName(const FileRequest &request) override
    {
        return inner_.saveFileName(request);
    }

private:
    Dialogs &inner_;
    MessageHistory &history_;
};

} // namespace vireo
