#pragma once
// A clock whose time moves only when someone waits on it. Tests and the in-process
// simulated port share one instance, so time-outs pass instantly and deterministically.
#include "seams/Clock.h"

#include <algorithm>
#include <functional>

namespace vireo
{

class VirtualClock : public Clock
{
public:
    std::int64_t nowMs() override { return now_; }
    void sleepMs(int ms) override { advance(ms); }
    void processEvents() override
    {
        ++eventPumps_;
        stillFor(now_ - lastPump_);
        lastPump_ = now_;
        if (onProcessEvents)
            onProcessEvents();
    }
    void waitWithEvents(int ms) override
    {
        processEvents();
        advance(ms);
        lastPump_ = now_; // events ran all along
    }

    void advance(std::int64_t ms)
    {
        if (ms > 0)
            now_ += ms;
    }
    int eventPumps() const { return eventPumps_; }

    // The longest stretch without events dispatched (the window could not repaint) since
    // watchEvents, the stretch still running included.
    void watchEvents()
    {
        lastPump_ = now_;
        longestStill_ = 0;
    }
    std::int64_t longestWithoutEventsMs() const { return std::max(longestStill_, now_ - lastPump_); }

    // Optional hook run whenever events would be dispatched (a GUI test sets it to
    // QCoreApplication::processEvents so the window stays live under virtual time).
    std::function<void()> onProcessEvents;

private:
    void stillFor(std::int64_t ms) { longestStill_ = std::max(longestStill_, ms); }

    std::int64_t now_ = 0;
    int eventPumps_ = 0;
    std::int64_t lastPump_ = 0;
    std::int64_t longestStill_ = 0;
};

} // namespace vireo
