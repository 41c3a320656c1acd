/*
 * Turns an identification into an ordered list of window steps. ShapeBuilder only appends to a
 * vector the caller owns, and windowShape fills it in three parts: the kind caption, then either
 * the loader-only page set or all pages followed by the kind's own shaping, then the firmware
 * caption. Later steps override earlier ones on the same control, so the kind shaping depends on
 * running after every page has been shown.
 */
#include "gui/link/WindowShape.h"

#include <initializer_list>

namespace vireo
{
namespace
{

// Holds a reference to the vector, which must outlive the builder; each call appends steps and
// never removes any.
class ShapeBuilder
{
public:
    explicit ShapeBuilder(std::vector<ShapeStep> &steps) : steps_(steps) {}

    void each(ShapeAction action, std::initializer_list<const char *> controls)
    {
        for (const char *c : controls)
            steps_.push_back({action, c, {}});
    }
    // The range is inclusive: ("Label", 75, 80) appends Label75 through Label80, six steps, and a
    // first value above last appends none.
    void numbered(ShapeAction action, const char *prefix, int first, int last)
    {
        for (int i = first; i <= last; ++i)
            steps_.push_back({action, prefix + std::to_string(i), {}});
    }
    void step(ShapeAction action, std::string control, std::string arg = {})
    {
        steps_.push_back({action, std::move(control), std::move(arg)});
    }

private:
    std::vector<ShapeStep> &steps_;
};

// The pirouette gain entry exists only on firmware that lacks the automatic gain.
void pirouetteGainEntry(ShapeBuilder &b, bool hidden)
{
    b.each(hidden ? ShapeAction::Hide : ShapeAction::Show, {"Label63", "Edit25", "PirouGainSetButton"});
    // The hint follows the entry: a hidden entry gives pirouetteHintKey(false), which is
    // PRSLabel4.
    b.step(ShapeAction::SetTextKey, "Label70", pirouetteHintKey(!hidden));
}

void shapeKind1(ShapeBuilder &b, const UnitFeatures &f)
{
    using A = ShapeAction;
    b.each(A::Hide, {"TabSheet8", "TabSheet9", "ResHeliSelectGroupBox"});
    b.step(A::SelectFirstItem, "ResHeliSelectComboBox");
    b.numbered(A::Show, "StaticText", 66, 71);
    b.numbered(A::Show, "Label", 75, 80);
    b.each(A::Hide, {"StaticText32", "StaticText39", "StaticText40"});
    // On early Kind1 firmware the deadband choice is enabled and the pirouette and e-ring controls
    // are disabled, while Label70 still gets the hint for a shown gain entry.
    if (f.earlyKind1) {
        b.each(A::Enable,
               {"DBRadioGroup", "DB0RadioButton", "DB1RadioButton", "DB2RadioButton", "DB3RadioButton"});
        b.each(A::Disable, {"PirouGroup", "PirouUseCheckBox", "PirouDirCheckBox", "Label63", "Label70"});
        b.step(A::SetTextKey, "Label70", pirouetteHintKey(true));
        b.each(A::Disable,
               {"PirouCheckButton", "Edit25", "PirouGainSetButton", "ERingGroup", "ERingUseCheckBox"});
    } else {
        pirouetteGainEntry(b, f.automaticPirouetteGain);
        b.each(A::Enable, {"PirouGroup", "ERingGroup"});
    }
}

void shapeKind2(ShapeBuilder &b, const UnitFeatures &f)
{
    using A = ShapeAction;
    b.step(A::Show, "TabSheet8");
    b.step(f.receiverKind ? A::Show : A::Hide, "TabSheet9");
    pirouetteGainEntry(b, f.automaticPirouetteGain);
    b.each(f.axisModeSelector ? A::Show : A::Hide, {"AxisControlSelectGroupBox", "Label105", "Label106",
                                                    "AxisMode3AxisRadioButton", "AxisMode1AxisRadioButton"});
    const bool extraSet = f.extraModeSet;
    b.each(extraSet ? A::Enable : A::Disable,
           {"ExtraRadioButton", "CondSelChComboBox", "Label108", "SwashNarrowComboBox", "Label109"});
    // When the extra mode set is unavailable, a checked ExtraRadioButton passes its check to
    // Mode0RadioButton, so no disabled choice stays selected.
    if (!extraSet)
        b.step(A::CheckInsteadIfChecked, "ExtraRadioButton", "Mode0RadioButton");
    b.each(A::Show, {"ResHeliSelectGroupBox", "StaticText32", "StaticText39", "StaticText40"});
    b.numbered(A::Hide, "StaticText", 66, 71);
    b.numbered(A::Hide, "Label", 75, 80);
    b.each(A::Enable, {"PirouGroup", "ERingGroup"});
}

} // namespace

const char *pirouetteHintKey(bool gainEntryShown)
{
    return gainEntryShown ? "PRSLabel3" : "PRSLabel4";
}

std::vector<ShapeStep> windowShape(const Identification &id)
{
    using A = ShapeAction;
    std::vector<ShapeStep> steps;
    ShapeBuilder b(steps);
    b.step(A::SetTextKey, "Label83", id.kind == UnitKind::Kind1 ? "KALMKind1" : "KALMKind2");
    // A loader-only unit gets the update page alone, made active, together with the green LED; no
    // kind shaping runs.
    if (id.loaderOnly) {
        b.each(A::Hide,
               {"TabSheet2", "TabSheet3", "TabSheet4", "TabSheet6", "TabSheet7", "TabSheet8", "TabSheet9"});
        b.step(A::Show, "TabSheet5");
        b.step(A::ActivatePage, "TabSheet5");
        b.step(A::Show, "LEDGreenImage");
    } else {
        // TabSheet2 to TabSheet9 are shown first; Kind1 shaping then hides 8 and 9 again, and
        // Kind2 hides 9 when there is no receiver kind.
        b.numbered(A::Show, "TabSheet", 2, 9);
        if (id.kind == UnitKind::Kind1)
            shapeKind1(b, id.features);
        else
            shapeKind2(b, id.features);
    }
    b.step(A::SetText, "Label35", id.firmwareVersion);
    return steps;
}

} // namespace vireo
