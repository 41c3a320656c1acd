/*
 * Maps each status reply fault to its language key and remembers the last fault said, so that a
 * fault is reported only when it appears or changes.
 */
#include "app/StatusFaultNotes.h"

namespace vireo
{

const char *statusFaultKey(StatusReplyFault fault)
{
    switch (fault) {
    case StatusReplyFault::Missing:
        return "StatusReplyMissing";
    case StatusReplyFault::Short:
        return "StatusReplyShort";
    case StatusReplyFault::Late:
        return "StatusReplyLate";
    case StatusReplyFault::Garbled:
        return "StatusReplyGarbled";
    }
    return "StatusReplyMissing";
}

std::optional<PollFault> StatusFaultNotes::afterTick(const StatusTick &tick)
{
    if (tick.lost)
        return std::nullopt;
    const std::optional<PollFault> fault = tick.fault;
    // A tick with no fault clears said_, so the same fault afterwards is news again; a lost tick
    // returns earlier and leaves said_ as it was.
    const bool news = fault && fault != said_;
    said_ = fault;
    return news ? fault : std::nullopt;
}

} // namespace vireo
