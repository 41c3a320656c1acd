/*
 * Keeps an oldest-first list of shown message boxes, limited in size; RecordedDialogs takes each
 * box's time, forwards the box and records its answer.
 */
#include "app/MessageHistory.h"

#include <chrono>

namespace vireo
{

std::int64_t MessageHistory::nowMs() const
{
    return now ? now()
               : std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
}

void MessageHistory::add(const MessageRequest &request, MsgButton answer, std::int64_t shownAtMs)
{
    messages_.push_back({shownAtMs ? shownAtMs : nowMs(), request.icon, request.key, request.text, answer});
    // At capacity 30, the 31st add drops the oldest entry.
    while (messages_.size() > capacity_)
        messages_.pop_front();
}

MsgButton RecordedDialogs::message(const MessageRequest &request)
{
    // Read before the box opens, so the time is when it was shown.
    const std::int64_t shownAt = history_.nowMs();
    const MsgButton answer = inner_.message(request);
    history_.add(request, answer, shownAt);
    return answer;
}

} // namespace vireo
