// Putting the parameter set into the controls: the three value columns of the selected mode
// set, the option controls of the common block, and the three-axis/one-axis enabling. Also
// the one look-up of those controls.
#include "common/Text.h"
#include "gui/params/ParameterController.h"
#include "gui/window/WindowText.h"
#include "params/ChangeReview.h"
#include "params/FieldCaptions.h"
#include "params/ParameterDisplay.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>

namespace vireo
{

namespace
{

// The controls a table names, in its order.
template <class T, class Table> auto controlsOf(const WindowShell &shell, const Table &names)
{
    std::array<T *, std::tuple_size_v<Table>> out{};
    for (std::size_t i = 0; i < names.size(); ++i)
        out[i] = shell.template control<T>(names[i]);
    return out;
}

// Edits and static texts both carry their value as "text".
template <class T> void showNumber(T *w, std::int16_t value)
{
    w->setText(QString::number(value));
}

// An emptied entry field normally shows "0" at once; one of an unknown record stays empty.
void clearEdit(QLineEdit *edit)
{
    const QSignalBlocker quiet(edit);
    edit->clear();
}

// A record nobody gave shows no number at all.
void showNumberOrNothing(QLineEdit *edit, std::int16_t value, bool known)
{
    if (known)
        showNumber(edit, value);
    else
        clearEdit(edit);
}

void showNumberOrNothing(QLabel *label, std::int16_t value, bool known)
{
    if (known)
        showNumber(label, value);
    else
        label->clear();
}

// A working value the unit does not hold: its control is tinted and its tooltip names the
// unit's value; an empty tip takes the mark away.
const QColor UnwrittenColour(0xFF, 0xE4, 0x8A);

void markUnwritten(QWidget *w, QPalette::ColorRole role, const QString &tip)
{
    const bool on = !tip.isEmpty();
    if (on == w->property("unwritten").toBool() && w->toolTip() == tip)
        return;
    if (on) {
        QPalette p; // this role only: the rest stays inherited
        p.setColor(role, UnwrittenColour);
        w->setPalette(p);
    } else {
        w->setPalette(QPalette());
    }
    if (role == QPalette::Window)
        w->setAutoFillBackground(on);
    w->setProperty("unwritten", on);
    w->setToolTip(tip);
}

} // namespace

ParameterControls ParameterControls::find(const WindowShell &shell)
{
    const auto named = [&shell]<class T>(const char *name, T *&w) { w = shell.control<T>(name); };
    ParameterControls v;
    named("ProgressBar1", v.ProgressBar1);
    named("Edit25", v.Edit25);
    named("PirouUseCheckBox", v.PirouUseCheckBox);
    named("PirouDirCheckBox", v.PirouDirCheckBox);
    named("ERingUseCheckBox", v.ERingUseCheckBox);
    named("RxKindSelectComboBox", v.RxKindSelectComboBox);
    named("Label107", v.Label107);

    for (int axis = 0; axis < AxisCount; ++axis)
        for (std::size_t row = 0; row < ShownAxisFields.size(); ++row) {
            const FieldControls &names = AxisFieldControls[axis][row];
            v.fields[axis][row] = {shell.control<QLineEdit>(names.edit), shell.control<QLabel>(names.unit),
                                   shell.control<QLabel>(names.standard), shell.control<QWidget>(names.spin)};
        }
    v.modeSets = controlsOf<QRadioButton>(shell, ModeSetButtons);
    v.deadBands = controlsOf<QAbstractButton>(shell, DeadBandButtons);
    v.axisModes = controlsOf<QAbstractButton>(shell, AxisModeButtons);
    v.pirouDependent = controlsOf<QWidget>(shell, PirouDependentControls);
    for (std::size_t i = 0; i < CommonCombos.size(); ++i)
        v.combos[i] = shell.control<QComboBox>(CommonCombos[i].combo);
    v.threeAxis = controlsOf<QWidget>(shell, ThreeAxisControls);
    v.commonGroups = controlsOf<QWidget>(shell, CommonBlockGroups);
    v.threeAxisCaptions = controlsOf<QWidget>(shell, ThreeAxisGroupCaptions);
    return v;
}

ModeSet ParameterController::selectedModeSet() const
{
    return vireo::selectedModeSet(view_.modeSets[1]->isChecked(), view_.modeSets[2]->isChecked());
}

void ParameterController::showParameters()
{
    {
        // What the controls store as they are set (a check box's 0 or 1 for any other value)
        // belongs to the change that is shown, not a step of its own.
        const QScopedValueRollback<bool> showing(showing_, true);
        showValues();
    }
    showUnwrittenMarks();
    window_.editStateChanged();
}

void ParameterController::showValues()
{
    const ModeSet s = selectedModeSet();
    enableThreeAxisControls(AppliedAxisMode == 0);
    for (int axis = 0; axis < AxisCount; ++axis) {
        const bool known = WorkValues.origins.axes[axis][s] != Origin::Unknown;
        // An unknown record cannot be edited: the user would set one field of a record whose
        // other fields nobody knows.
        const bool editable = known && (axis == Rudder || AppliedAxisMode == 0);
        for (std::size_t row = 0; row < ShownAxisFields.size(); ++row) {
            const ParameterControls::Field &c = view_.fields[axis][row];
            showNumberOrNothing(c.edit, WorkValues.axes[axis][s][ShownAxisFields[row]], known);
            c.edit->setEnabled(editable);
            c.spin->setEnabled(editable);
        }
    }
    for (int axis = 0; axis < AxisCount; ++axis)
        for (std::size_t row = 0; row < ShownAxisFields.size(); ++row)
            showNumberOrNothing(view_.fields[axis][row].unit, CurValues[axis][s][ShownAxisFields[row]],
                                CurKnown[axis][s]);

    // Option controls cannot show "unknown": their groups are greyed until the block is known,
    // and they are not set from values nobody gave (their handlers would store them).
    const bool commonKnown = WorkValues.origins.common != Origin::Unknown;
    for (std::size_t i = 0; i < CommonBlockGroups.size(); ++i)
        if (!commonKnown)
            view_.commonGroups[i]->setEnabled(false);
        else if (std::find(ThreeAxisControls.begin(), ThreeAxisControls.end(), CommonBlockGroups[i]) ==
                 ThreeAxisControls.end())
            view_.commonGroups[i]->setEnabled(true);
    if (!commonKnown) {
        clearEdit(view_.Edit25);
        return;
    }

    CommonBlock &c = WorkValues.common;
    // Checking from the program changes state like a click; the control's handler (connected
    // to its state change) then stores the value the control shows.
    const int deadBand = deadBandButton(c.DeadBand());
    if (deadBand >= 0) {
        view_.deadBands[static_cast<std::size_t>(deadBand)]->setChecked(true);
        // A code of the other unit kind is rewritten into this kind's coding also when its
        // button was already checked, so the unit never receives a code it does not know.
        c.DeadBand() = deadBandCode(deadBand, window_.unitProfile().kind);
    }

    const bool pirouette = c.PirouUse() == 1;
    view_.PirouUseCheckBox->setChecked(pirouette);
    for (QWidget *w : view_.pirouDependent)
        w->setEnabled(pirouette);
    shell_.setPirouetteButtonsOn(pirouette);
    view_.PirouDirCheckBox->setChecked(c.PirouDir() == 1);
    showNumber(view_.Edit25, c.PirouGain());
    view_.ERingUseCheckBox->setChecked(c.ERingOff() != 1);

    // Setting an item from the program runs no handler (they listen to user choices only).
    for (std::size_t i = 0; i < CommonCombos.size(); ++i)
        view_.combos[i]->setCurrentIndex(c[CommonCombos[i].field]);

    QComboBox *rxKind = view_.RxKindSelectComboBox;
    const RxKindShown shown = rxKindShown(c.RxKind(), rxKind->count());
    rxKind->setCurrentIndex(shown.item);
    if (shown.repaired)
        c.RxKind() = 0;

    const int axisMode = axisModeButton(c.AxisMode());
    if (axisMode >= 0)
        view_.axisModes[static_cast<std::size_t>(axisMode)]->setChecked(true);
}

void ParameterController::showUnwrittenMarks()
{
    const ModeSet s = selectedModeSet();
    const std::string tipText = windowText(shell_, "UnitValueTip");
    const auto tip = [&tipText](const std::string &unitValue) {
        return QString::fromStdString(fillIn(tipText, {unitValue}));
    };
    for (int axis = 0; axis < AxisCount; ++axis) {
        const bool compared = WorkValues.origins.axes[axis][s] != Origin::Unknown && CurKnown[axis][s];
        for (std::size_t row = 0; row < ShownAxisFields.size(); ++row) {
            const std::int16_t unit = CurValues[axis][s][ShownAxisFields[row]];
            const bool differs = compared && unit != WorkValues.axes[axis][s][ShownAxisFields[row]];
            markUnwritten(view_.fields[axis][row].edit, QPalette::Base,
                          differs ? tip(std::to_string(unit)) : QString());
        }
    }

    const TextOf text = [this](std::string_view key) { return windowText(shell_, key); };
    const UnitProfile unit = window_.unitProfile();
    const bool compared = WorkValues.origins.common != Origin::Unknown && CurCommonKnown;
    // The control that shows the setting; of a group of radio buttons the one checked.
    const auto checkedOf = [](const auto &buttons) -> QWidget * {
        for (auto *b : buttons)
            if (b->isChecked())
                return b;
        return nullptr;
    };
    for (const OptionInfo &o : OptionFields) {
        QWidget *control = nullptr;
        QPalette::ColorRole role = QPalette::Window;
        switch (o.field) {
        case CommonField::DeadBand:
            for (QAbstractButton *b : view_.deadBands)
                markUnwritten(b, role, {}); // the mark goes with the checked button
            control = checkedOf(view_.deadBands);
            break;
        case CommonField::AxisMode:
            for (QAbstractButton *b : view_.axisModes)
                markUnwritten(b, role, {});
            control = checkedOf(view_.axisModes);
            break;
        case CommonField::PirouUse:
            control = view_.PirouUseCheckBox;
            break;
        case CommonField::PirouDir:
            control = view_.PirouDirCheckBox;
            break;
        case CommonField::ERingOff:
            control = view_.ERingUseCheckBox;
            break;
        case CommonField::PirouGain:
            control = view_.Edit25;
            role = QPalette::Base;
            break;
        case CommonField::RxKind:
            control = view_.RxKindSelectComboBox;
            role = QPalette::Button;
            break;
        default:
            for (std::size_t i = 0; i < CommonCombos.size(); ++i)
                if (CommonCombos[i].field == o.field)
                    control = view_.combos[i];
            role = QPalette::Button;
            break;
        }
        if (!control)
            continue;
        const std::int16_t held = CurCommon[o.field];
        const bool differs = compared && commonFieldCarried(o.field, unit.kind, unit.firmware) &&
                             held != WorkValues.common[o.field];
        markUnwritten(control, role, differs ? tip(shownOptionValue(text, o, held)) : QString());
    }
}

bool ParameterController::hasUnwrittenChanges() const
{
    const ParameterSet unit = unitValues();
    bool anyKnown = false;
    for (const RecordRef &r : mainWriteRecords())
        anyKnown = anyKnown || unit.origins.known(r.group, r.k);
    if (anyKnown)
        return !changesToUnit(unit, WorkValues, window_.unitProfile()).empty();
    // Nothing of a unit known: what the user set, opened or loaded is not on any unit yet.
    for (const RecordRef &r : mainWriteRecords()) {
        const Origin o = WorkValues.origins.of(r.group, r.k);
        if (o == Origin::User || o == Origin::File || o == Origin::Preset)
            return true;
    }
    return false;
}

void ParameterController::showDefaults()
{
    const ModeSet s = selectedModeSet();
    for (int axis = 0; axis < AxisCount; ++axis)
        for (std::size_t row = 0; row < ShownAxisFields.size(); ++row)
            showNumberOrNothing(view_.fields[axis][row].standard, DefValues[axis][s][ShownAxisFields[row]],
                                DefKnown[axis][s]);
}

void ParameterController::enableThreeAxisControls(bool enabled)
{
    for (QWidget *w : view_.threeAxis)
        w->setEnabled(enabled);
    const QColor caption = QColor::fromRgb(enabled ? CaptionEnabledColour : CaptionDisabledColour);
    for (QWidget *group : view_.threeAxisCaptions) {
        QPalette p = group->palette();
        // Only the active and inactive groups: disabled children (an unknown record's spin
        // buttons, a label of a switched-off option) keep the greyed look of their own.
        p.setColor(QPalette::Active, QPalette::WindowText, caption);
        p.setColor(QPalette::Inactive, QPalette::WindowText, caption);
        group->setPalette(p);
    }
}

void ParameterController::applyAxisMode()
{
    const std::int16_t mode = WorkValues.common.AxisMode();
    if (mode != 0 && mode != 1)
        return;
    view_.Label107->setText(
        shell_.text(mode == 0 ? QStringLiteral("AxisMode3Message") : QStringLiteral("AxisMode1Message")));
    AppliedAxisMode = mode;
}

} // namespace vireo
