#pragma once
// The user's steps through the working values, for Edit > Undo and Redo: every change the user
// makes (an entry, a spin click, an option, a file opened, a backup restored) is a step; going
// back and forth changes the working values only, never the unit. Reading the unit (READ,
// connecting, a reset, an update) starts the steps afresh: what came before is not the unit's
// state any longer.
#include "params/ParameterSet.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vireo
{

class EditHistory
{
public:
    // At most limit steps are kept; the oldest go first.
    explicit EditHistory(std::size_t limit = 200) : limit_(limit) {}

    // A new starting point: nothing to undo or redo.
    void reset(const ParameterSet &now);
    // After a change of the working values: a new step when now holds other values, or other
    // records known, than the present step; the steps undone before it are dropped. True when a
    // step was added.
    bool record(const ParameterSet &now);

    bool canUndo() const { return at_ > 0; }
    bool canRedo() const { return at_ + 1 < steps_.size(); }
    // The working values one step back or forward, nothing when there is none.
    std::optional<ParameterSet> undo();
    std::optional<ParameterSet> redo();

private:
    std::size_t limit_;
    std::vector<ParameterSet> steps_;
    std::size_t at_ = 0; // the present step
};

// The working values of a step as they stand against what the unit holds now (unit: the unit
// copy, records Unit where known): a known record equal to the unit's is the unit's; any other
// keeps where it came from, except that what once was the unit's is now the user's. Unknown
// records stay unknown.
ParameterSet restoredStep(const ParameterSet &step, const ParameterSet &unit);

} // namespace vireo
