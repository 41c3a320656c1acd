// The window's handlers of the gain entry fields, the mode selector and the option controls,
// and their wiring. They change the working values only; nothing here talks to the unit except
// the pirouette gain Set button, which hands over to the common-block write.
#include "gui/editing/EditingController.h"

#include "editing/ValueEntry.h"
#include "gui/editing/EntryFieldFilter.h"
#include "gui/window/WindowText.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace vireo
{

namespace
{

// Converts through the view's explicit length, so the view need not end in a null character.
QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Result index i holds the control named names[i], so a table's order carries over to the view's
// arrays.
template <class T, std::size_t N>
std::array<T *, N> findAll(const WindowShell &shell, const std::array<std::string_view, N> &names)
{
    std::array<T *, N> found{};
    for (std::size_t i = 0; i < N; ++i)
        found[i] = shell.control<T>(names[i]);
    return found;
}

// Sets a combo box to the item a field holds; a value outside its items shows no item.
void showItem(QComboBox *box, std::int16_t value)
{
    // Example: value 5 in a box of four items (0 to 3) gives index -1, which clears the selection.
    box->setCurrentIndex(value >= 0 && value < box->count() ? value : -1);
}

// Stores a value the user set; a change makes the record the user's. True when it changed.
bool storeUserValue(ParameterSet &work, Selector record, ModeSet k, std::int16_t &word, std::int16_t value)
{
    // An equal value marks nothing and reports no change, so retyping the same number makes no
    // undo step.
    if (word == value)
        return false;
    word = value;
    work.origins.edited(record, k);
    return true;
}

} // namespace

// Entry i of gainEdits and gainUpDowns both come from GainEntryFields[i]; UpDown1Click relies on
// that shared index to find a spin button's field.
EditingView EditingView::find(const WindowShell &shell)
{
    EditingView v;
    for (std::size_t i = 0; i < GainEntryFields.size(); ++i) {
        v.gainEdits[i] = shell.control<QLineEdit>(GainEntryFields[i].edit);
        v.gainUpDowns[i] = shell.control<UpDown>(GainEntryFields[i].upDown);
    }
    v.Edit25 = shell.control<QLineEdit>(PirouGainEdit);
    v.modeSetButtons = findAll<QRadioButton>(shell, ModeSetButtons);
    v.axisModeButtons = findAll<QRadioButton>(shell, AxisModeButtons);
    v.deadBandButtons = findAll<QRadioButton>(shell, DeadBandButtons);
    v.PirouUseCheckBox = shell.control<QCheckBox>(QStringLiteral("PirouUseCheckBox"));
    v.PirouDirCheckBox = shell.control<QCheckBox>(QStringLiteral("PirouDirCheckBox"));
    v.ERingUseCheckBox = shell.control<QCheckBox>(QStringLiteral("ERingUseCheckBox"));
    // The controls that the pirouette use check box enables and disables together.
    v.pirouDependentControls = findAll<QWidget>(shell, PirouDependentControls);
    for (std::size_t i = 0; i < GainChannelCombos.size(); ++i)
        v.gainChannelCombos[i] = shell.control<QComboBox>(GainChannelCombos[i].combo);
    v.CondSelChComboBox = shell.control<QComboBox>(ConditionChannelCombo.combo);
    v.AuxOutComboBox = shell.control<QComboBox>(QStringLiteral("AuxOutComboBox"));
    v.RudNarrowComboBox = shell.control<QComboBox>(QStringLiteral("RudNarrowComboBox"));
    v.SwashNarrowComboBox = shell.control<QComboBox>(QStringLiteral("SwashNarrowComboBox"));
    v.RxKindSelectComboBox = shell.control<QComboBox>(QStringLiteral("RxKindSelectComboBox"));
    return v;
}

// Only references and the value bindings are kept; view_ stays empty until attachView.
EditingController::EditingController(WindowShell &shell, EditingWindow &window, EditedValues values)
    : shell_(shell), window_(window), values_(values)
{
}

void EditingController::attachView()
{
    // connectEditingHandlers and fillMaxTable use the pointers found here, so this must run before
    // either.
    view_ = EditingView::find(shell_);
}

// ---- Start-up ------------------------------------------------------------------------------

void EditingController::fillMaxTable()
{
    // The table is filled before any limit is read from it; each range runs from 0 to the
    // mode-set-0 limit.
    MaxTable.fill();
    // The three mode sets share their limits, so one range per spin button serves them all.
    for (std::size_t i = 0; i < GainEntryFields.size(); ++i)
        view_.gainUpDowns[i]->setRange(0, MaxTable.limit(GainEntryFields[i].axis, GainEntryFields[i].row, 0));
}

// Radio buttons and check boxes report every change of state, also one made by the program
// (the display setting them from the working values stores again what they now show); combo
// boxes report only the user's choice, so that setting an item from the program runs no
// handler.
void EditingController::connectEditingHandlers()
{
    // Using the window widget as context ties every connection below to its lifetime.
    QObject *context = &shell_.windowWidget();
    auto *filter = new EntryFieldFilter(*this, context);
    // Gain fields are watched with typing on and the pirouette gain field with it off, matching
    // EditKeyPress serving the gain fields only. Every text change, including the program's, runs
    // EditChange.
    const auto watchEdit = [&](QLineEdit *edit, bool typing) {
        filter->watch(edit, typing);
        QObject::connect(edit, &QLineEdit::textChanged, context, [this, edit] { EditChange(edit); });
    };
    for (std::size_t i = 0; i < GainEntryFields.size(); ++i) {
        watchEdit(view_.gainEdits[i], true);
        UpDown *spin = view_.gainUpDowns[i];
        // The spin button is captured so UpDown1Click can find which gain field it belongs to.
        QObject::connect(spin, &UpDown::clicked, context, [this, spin] { UpDown1Click(spin); });
    }
    watchEdit(view_.Edit25, false);

    // toggled fires on the button losing the check as well as on the one gaining it; acting only
    // on checked calls the handler once per switch.
    const auto onChecked = [this, context](QRadioButton *button, auto handler) {
        QObject::connect(button, &QRadioButton::toggled, context, [this, handler](bool checked) {
            if (checked)
                handler(*this);
        });
    };
    onChecked(view_.modeSetButtons[0], [](EditingController &c) { c.Mode0RadioButtonClick(); });
    onChecked(view_.modeSetButtons[1], [](EditingController &c) { c.Mode1RadioButtonClick(); });
    onChecked(view_.modeSetButtons[2], [](EditingController &c) { c.ExtraRadioButtonClick(); });
    onChecked(view_.axisModeButtons[0], [](EditingController &c) { c.AxisMode3AxisRadioButtonClick(); });
    onChecked(view_.axisModeButtons[1], [](EditingController &c) { c.AxisMode1AxisRadioButtonClick(); });
    // The button's index in DeadBandButtons is the number passed on to the handler.
    for (std::size_t button = 0; button < view_.deadBandButtons.size(); ++button)
        onChecked(view_.deadBandButtons[button],
                  [button](EditingController &c) { c.DBRadioButtonClick(static_cast<int>(button)); });

    // The handlers read the box's state themselves, so the signal's argument is not passed on.
    const auto onToggled = [this, context](QCheckBox *box, void (EditingController::*handler)()) {
        QObject::connect(box, &QCheckBox::toggled, context, [this, handler] { (this->*handler)(); });
    };
    onToggled(view_.PirouUseCheckBox, &EditingController::PirouUseCheckBoxClick);
    onToggled(view_.PirouDirCheckBox, &EditingController::PirouDirCheckBoxClick);
    onToggled(view_.ERingUseCheckBox, &EditingController::ERingUseCheckBoxClick);

    const auto onChosen = [this, context](QComboBox *box, void (EditingController::*handler)()) {
        QObject::connect(box, &QComboBox::activated, context, [this, handler] { (this->*handler)(); });
    };
    onChosen(view_.gainChannelCombos[0], &EditingController::AilGainChComboBoxChange);
    onChosen(view_.gainChannelCombos[1], &EditingController::EleGainChComboBoxChange);
    onChosen(view_.gainChannelCombos[2], &EditingController::RudGainChComboBoxChange);
    onChosen(view_.CondSelChComboBox, &EditingController::CondGainChComboBoxChange);
    onChosen(view_.AuxOutComboBox, &EditingController::AuxOutComboBoxChange);
    onChosen(view_.RudNarrowComboBox, &EditingController::RudNarrowComboBoxChange);
    onChosen(view_.SwashNarrowComboBox, &EditingController::SwashNarrowComboBoxChange);
    onChosen(view_.RxKindSelectComboBox, &EditingController::RxKindSelectComboBoxChange);
    // PirouGainSetButton starts a flow: connected with the window's other flow buttons.
}

// ---- Storing -------------------------------------------------------------------------------

void EditingController::showError(std::string_view key, const std::string &text)
{
    // An error box with OK as its only and default button.
    shell_.dialogs().message({MsgIcon::Error, std::string(key), text, MsgButton::Ok, MsgButton::Ok});
}

void EditingController::storeCommon(CommonField field, std::int16_t value)
{
    // Options live in the common block, record C with mode set 0; window_ hears of it only when
    // the value changed.
    ParameterSet &work = values_.WorkValues;
    if (storeUserValue(work, Selector::C, 0, work.common[field], value))
        window_.workValuesEdited();
}

void EditingController::storeItemIndex(CommonField field, const QComboBox *box)
{
    // The item's index itself is stored as the field's value.
    storeCommon(field, static_cast<std::int16_t>(box->currentIndex()));
}

// A refused channel: the message, then the box shows again what its field holds.
void EditingController::refuseChannel(std::string_view refusalKey, CommonField field, QComboBox *box)
{
    // Nothing is stored on refusal; the box goes back to what the field holds, so it again shows
    // the stored channel.
    showError(refusalKey, windowText(shell_, refusalKey));
    showItem(box, values_.WorkValues.common[field]);
}

// ---- Entry fields ------------------------------------------------------------------------

bool EditingController::EditKeyPress(QLineEdit *, const QString &typed)
{
    // One rejected character discards the whole typed text; for example, a pasted "12a" is dropped
    // entirely.
    const std::u32string chars = typed.toStdU32String();
    for (char32_t c : chars)
        if (!typedCharPasses(c))
            return true;
    return false;
}

void EditingController::EditChange(QLineEdit *edit)
{
    // A field emptied by the user or the program is refilled with what textAfterChange gives for
    // empty text.
    if (edit->text().isEmpty())
        edit->setText(qs(textAfterChange("")));
}

void EditingController::EditExit(QLineEdit *edit)
{
    ParameterSet &work = values_.WorkValues;
    const ModeSet mode = window_.selectedModeSet();
    // The target comes from the field's object name and the selected mode set; a field that names
    // no target stores nothing.
    const std::optional<EntryTarget> target = entryTarget(edit->objectName().toStdString(), mode, MaxTable);
    if (!target)
        return;
    const auto axis = static_cast<std::size_t>(target->axis);
    const auto fallback = [&] {
        // The unit's value where the unit gave one on this connection, else what is stored.
        if (target->pirouetteGain)
            return work.common.PirouGain();
        return values_.CurKnown[axis][static_cast<std::size_t>(mode)]
                   ? values_.CurValues[axis][mode][target->field]
                   : work.axes[axis][mode][target->field];
    };

    // checkEntry takes the text, the limit and the value to keep for text that gives no number.
    // Over the limit, the user sees an error naming the limit and the fallback is used instead.
    EntryResult result = checkEntry(edit->text().toStdString(), target->limit, fallback());
    if (result.overLimit) {
        showError(
            "CPSInputErrorMessage",
            entryErrorText(shell_.text(QStringLiteral("CPSInputErrorMessage")).toStdString(), target->limit));
        // The unit copy may have been renewed while the dialog was open.
        result.value = fallback();
    }

    // The field is rewritten from the value kept, even when nothing changed, so it shows that
    // value's own text.
    edit->setText(qs(entryText(result.value)));
    // The pirouette gain lives in the common block; every other field goes to the axis record of
    // the selected mode set.
    if (target->pirouetteGain)
        storeCommon(CommonField::PirouGain, result.value);
    else if (storeUserValue(work, AxisSelectors[axis], mode, work.axes[axis][mode][target->field],
                            result.value))
        window_.workValuesEdited();
}

void EditingController::UpDown1Click(UpDown *spin)
{
    // A spin button not among the gain spin buttons is ignored.
    const auto at = std::find(view_.gainUpDowns.begin(), view_.gainUpDowns.end(), spin);
    if (at == view_.gainUpDowns.end())
        return;
    const auto i = static_cast<std::size_t>(at - view_.gainUpDowns.begin());
    const GainEntryField &field = GainEntryFields[i];
    ParameterSet &work = values_.WorkValues;
    const ModeSet mode = window_.selectedModeSet();
    // A reference into the working values: the selected mode set picks which copy of the axis
    // record changes.
    std::int16_t &stored = work.axes[field.axis][mode][axisFieldOf(field.row)];
    // The spin button has already put its new position into the field; its range keeps it
    // within the limit, so no dialog is needed, only the guard against a text it did not write.
    if (storeUserValue(work, AxisSelectors[static_cast<std::size_t>(field.axis)], mode, stored,
                       checkEntry(view_.gainEdits[i]->text().toStdString(),
                                  MaxTable.limit(field.axis, field.row, mode), stored)
                           .value))
        window_.workValuesEdited();
}

// ---- Mode selector -------------------------------------------------------------------------

void EditingController::showSelectedModeSet()
{
    // modeSelectSteps decides by the connection state what to show; defaults go first when both
    // are shown.
    const ModeSelectSteps steps = modeSelectSteps(shell_.connected());
    if (steps.showDefaults)
        window_.showDefaults();
    if (steps.showParameters)
        window_.showParameters();
}

// All three mode buttons do the same; the mode set shown is read from the checked button.
void EditingController::Mode0RadioButtonClick()
{
    showSelectedModeSet();
}
void EditingController::Mode1RadioButtonClick()
{
    showSelectedModeSet();
}
void EditingController::ExtraRadioButtonClick()
{
    showSelectedModeSet();
}

// ---- SETTING1: dead band, pirouette compensation, E-ring -------------------------------------

void EditingController::DBRadioButtonClick(int button)
{
    // The code depends on the unit kind as well as the button, so the same button may store
    // different codes.
    storeCommon(CommonField::DeadBand, deadBandCode(button, values_.unitKind));
}

void EditingController::PirouUseCheckBoxClick()
{
    // Also runs when the program sets the box, so the dependent controls and the pirouette buttons
    // follow its state.
    const bool on = view_.PirouUseCheckBox->isChecked();
    storeCommon(CommonField::PirouUse, checkBoxValue(on));
    for (QWidget *w : view_.pirouDependentControls)
        w->setEnabled(on);
    shell_.setPirouetteButtonsOn(on);
}

void EditingController::PirouDirCheckBoxClick()
{
    storeCommon(CommonField::PirouDir, checkBoxValue(view_.PirouDirCheckBox->isChecked()));
}

void EditingController::ERingUseCheckBoxClick()
{
    // The box says use while the field holds off, so eRingOffValue turns the one into the other.
    storeCommon(CommonField::ERingOff, eRingOffValue(view_.ERingUseCheckBox->isChecked()));
}

void EditingController::PirouGainSetButtonClick()
{
    // The only handler here that reaches the unit; the write itself belongs to the window.
    window_.writeCommonFlow();
}

// ---- SETTING2 and SETTING3: channels, neutrals, receiver, axes -------------------------------

void EditingController::gainChannelChanged(std::size_t gain)
{
    // A gain channel is judged against the condition channel box's current item; if refused, the
    // box returns to the stored channel.
    QComboBox *box = view_.gainChannelCombos[gain];
    const ChannelChoice choice =
        gainChannelChoice(box->currentIndex(), view_.CondSelChComboBox->currentIndex());
    if (choice.accepted)
        storeItemIndex(GainChannelCombos[gain].field, box);
    else
        refuseChannel(choice.refusalKey, GainChannelCombos[gain].field, box);
}

void EditingController::AilGainChComboBoxChange()
{
    gainChannelChanged(0);
}
void EditingController::EleGainChComboBoxChange()
{
    gainChannelChanged(1);
}
void EditingController::RudGainChComboBoxChange()
{
    gainChannelChanged(2);
}

void EditingController::CondGainChComboBoxChange()
{
    // The three gain boxes' current items are what the condition channel is checked against.
    std::array<int, GainChannelCombos.size()> gains{};
    for (std::size_t i = 0; i < gains.size(); ++i)
        gains[i] = view_.gainChannelCombos[i]->currentIndex();
    QComboBox *box = view_.CondSelChComboBox;
    const ChannelChoice choice = conditionChannelChoice(box->currentIndex(), gains);
    if (choice.accepted)
        storeItemIndex(ConditionChannelCombo.field, box);
    else
        refuseChannel(choice.refusalKey, ConditionChannelCombo.field, box);
}

void EditingController::AuxOutComboBoxChange()
{
    // These channels, neutrals and the receiver kind are stored as chosen, without a check.
    storeItemIndex(CommonField::AuxOutCh, view_.AuxOutComboBox);
}
void EditingController::RudNarrowComboBoxChange()
{
    storeItemIndex(CommonField::RudNeutral, view_.RudNarrowComboBox);
}
void EditingController::SwashNarrowComboBoxChange()
{
    storeItemIndex(CommonField::SwashNeutral, view_.SwashNarrowComboBox);
}
void EditingController::RxKindSelectComboBoxChange()
{
    storeItemIndex(CommonField::RxKind, view_.RxKindSelectComboBox);
}

void EditingController::AxisMode3AxisRadioButtonClick()
{
    // The axis mode takes one of two fixed codes, one per radio button.
    storeCommon(CommonField::AxisMode, ThreeAxisMode);
}
void EditingController::AxisMode1AxisRadioButtonClick()
{
    storeCommon(CommonField::AxisMode, OneAxisMode);
}

} // namespace vireo
