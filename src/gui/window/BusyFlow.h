#pragma once
// The window side of FlowGuard: a scope that runs one flow. While a flow other than a polling
// tick lasts, the enable rule (app/EnableRule.h) holds every flow-starting button and
// flow-blocked menu item off; when it ends, however it ends, the rule sets them for the state
// the flow left (connecting enables READ, a lost unit disables it). A close asked for
// meanwhile follows once the flow has ended.
#include "app/FlowGuard.h"

namespace vireo
{

class WindowShell;

class BusyFlow
{
public:
    // Starts the flow unless another runs; test the result before doing anything.
    BusyFlow(WindowShell &form, Flow flow);
    ~BusyFlow();
    BusyFlow(const BusyFlow &) = delete;
    BusyFlow &operator=(const BusyFlow &) = delete;

    explicit operator bool() const { return started_; }

private:
    WindowShell &form_;
    bool started_;
    bool locks_;
};

} // namespace vireo
