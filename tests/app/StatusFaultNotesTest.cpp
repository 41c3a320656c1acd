#include "app/StatusFaultNotes.h"

#include <gtest/gtest.h>

namespace vireo
{
namespace
{

// A fault is said when it shows or changes, not at every tick it stays; a clean poll or a
// lost link in between lets the same fault be said again.
TEST(StatusFaultNotes, AFaultIsSaidWhenItShowsOrChanges)
{
    const PollFault missingE{"GINFO E", StatusReplyFault::Missing};
    const PollFault lateE{"GINFO E", StatusReplyFault::Late};
    const PollFault missingR{"GINFO R", StatusReplyFault::Missing};
    const auto faulty = [](std::optional<PollFault> fault) {
        StatusTick t;
        t.fault = fault;
        return t;
    };
    StatusTick lost;
    lost.lost = true;
    const StatusTick clean = faulty(std::nullopt);

    StatusFaultNotes notes;
    EXPECT_EQ(notes.afterTick(faulty(missingE)), missingE);
    EXPECT_EQ(notes.afterTick(faulty(missingE)), std::nullopt);
    EXPECT_EQ(notes.afterTick(faulty(lateE)), lateE);
    EXPECT_EQ(notes.afterTick(faulty(missingR)), missingR);
    EXPECT_EQ(notes.afterTick(clean), std::nullopt);
    EXPECT_EQ(notes.afterTick(faulty(missingR)), missingR);
    EXPECT_EQ(notes.afterTick(lost), std::nullopt);
    notes.reset();
    EXPECT_EQ(notes.afterTick(faulty(missingR)), missingR);

    for (StatusReplyFault f : {StatusReplyFault::Missing, StatusReplyFault::Short, StatusReplyFault::Late,
                               StatusReplyFault::Garbled})
        EXPECT_STRNE(statusFaultKey(f),
                     statusFaultKey(f == StatusReplyFault::Missing ? StatusReplyFault::Short
                                                                   : StatusReplyFault::Missing));
}

} // namespace
} // namespace vireo
