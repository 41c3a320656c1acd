/*
 * Keeps the list of working-value steps and the index of the present one for undo and redo. record
 * compares against the present step, trims the steps ahead of it and caps the list at its limit.
 * undo and redo only move the index. restoredStep re-marks a step's origins against the unit copy
 * before the step becomes the working values again.
 */
#include "editing/EditHistory.h"

namespace vireo
{

namespace
{

// Which records are known (the origins otherwise change with every write).
bool sameKnown(const RecordOrigins &a, const RecordOrigins &b)
{
    for (int axis = 0; axis < AxisCount; ++axis)
        for (int k = 0; k < ModeSetCount; ++k)
            if ((a.axes[axis][k] == Origin::Unknown) != (b.axes[axis][k] == Origin::Unknown))
                return false;
    // The z, g and j records are compared for being known as well; restoredStep leaves their
    // origins as the step has them.
    for (auto [x, y] : {std::pair{a.common, b.common}, {a.z, b.z}, {a.g, b.g}, {a.j, b.j}})
        if ((x == Origin::Unknown) != (y == Origin::Unknown))
            return false;
    return true;
}

// A known record the unit holds as is becomes Unit; one that was Unit but no longer matches
// becomes User; User or other origins stay.
Origin settled(Origin was, bool heldByUnit)
{
    if (was == Origin::Unknown)
        return Origin::Unknown;
    if (heldByUnit)
        return Origin::Unit;
    return was == Origin::Unit ? Origin::User : was;
}

} // namespace

void EditHistory::reset(const ParameterSet &now)
{
    steps_ = {now};
    at_ = 0;
}

bool EditHistory::record(const ParameterSet &now)
{
    if (steps_.empty()) {
        reset(now);
        return false;
    }
    const ParameterSet &present = steps_[at_];
    // Equal values with the same records known count as no step; the present step is still
    // replaced so it carries the latest origins.
    if (present == now && sameKnown(present.origins, now.origins)) {
        steps_[at_] = now; // where the values came from may have changed (a write)
        return false;
    }
    // Drops the steps that were undone, so a change after two undos loses the two redos.
    steps_.resize(at_ + 1);
    steps_.push_back(now);
    // With a limit of 200, the 201st step pushes out the first; at_ then points at the new last
    // step.
    if (steps_.size() > limit_)
        steps_.erase(steps_.begin());
    at_ = steps_.size() - 1;
    return true;
}

std::optional<ParameterSet> EditHistory::undo()
{
    if (!canUndo())
        return std::nullopt;
    // Moves the index before reading, so the step returned is the one before the present.
    return steps_[--at_];
}

std::optional<ParameterSet> EditHistory::redo()
{
    if (!canRedo())
        return std::nullopt;
    return steps_[++at_];
}

ParameterSet restoredStep(const ParameterSet &step, const ParameterSet &unit)
{
    ParameterSet out = step;
    for (std::size_t a = 0; a < AxisCount; ++a)
        for (std::size_t k = 0; k < ModeSetCount; ++k)
            out.origins.axes[a][k] =
                settled(step.origins.axes[a][k],
                        unit.origins.axes[a][k] == Origin::Unit && unit.axes[a][k] == step.axes[a][k]);
    out.origins.common =
        settled(step.origins.common, unit.origins.common == Origin::Unit && unit.common == step.common);
    return out;
}

} // namespace vireo
