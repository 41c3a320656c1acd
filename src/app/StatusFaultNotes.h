#pragma once
// What the window's status line and the terminal say of a status reply that did not come
// whole and right: one note for every kind of fault, naming the command.
#include "link/LiveStatus.h"

#include <optional>

namespace vireo
{

// The language key of the note for a fault; its text has the command as %1.
const char *statusFaultKey(StatusReplyFault fault);

// A fault is said when it first shows or changes, not at every tick it stays; a poll without a
// fault ends it, so that the next fault is said again.
class StatusFaultNotes
{
public:
    // The fault to say after this tick, if any. A lost link says nothing here.
    std::optional<PollFault> afterTick(const StatusTick &tick);
    void reset() { said_.reset(); }

private:
    std::optional<PollFault> said_;
};

} // namespace vireo
