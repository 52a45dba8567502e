/*
 * Divides the garrison into melee and ranged soldiers, with the form's labels as working storage:
 * the slider gives the two shares, and the troop counts then come from the melee share read back
 * out of its label. Shares therefore have to be written before troops, and both before a
 * recalculation, which reads these labels.
 */
#include "calculator/garrison.h"

#include "calculator/number_text.h"
#include "engine/split.h"

#include <string>

namespace {

void WriteTroops(FormView &form)
{
    const std::int32_t percent = TextToInteger(form.LabelText(kMeleePercentLabel));
    const std::int32_t troops = TextToInteger(form.EditText(kGarrisonField));
    // The count is held in 64 bits, so the subtraction below is done in 64 bits too.
    const std::int64_t melee = MeleeTroops(percent, troops);
    form.SetLabelText(kMeleeTroopsLabel, std::to_string(melee));
    // Ranged takes the remainder instead of a rounded share of its own, so the two labels always
    // add up to the garrison: 101 soldiers with 50 in melee leave 51.
    form.SetLabelText(kRangedTroopsLabel, std::to_string(troops - melee));
}

void WritePercentages(FormView &form)
{
    const std::int32_t melee = MeleePercent(form.SliderPosition());
    form.SetLabelText(kMeleePercentLabel, std::to_string(melee));
    form.SetLabelText(kRangedPercentLabel, std::to_string(RangedPercent(melee)));
}

}  // namespace

void Edit14Change(TBattleState &state, FormView &form)
{
    // Setting "1" runs this handler again inside; the outer run then finds the same text.
    if (form.EditText(kGarrisonField).empty())
        form.SetEditText(kGarrisonField, "1");
    // Not only 0: a negative garrison from a settings file is no garrison either.
    if (TextToInteger(form.EditText(kGarrisonField)) < 1)
        form.SetEditText(kGarrisonField, "1");
    // Until the split is enabled the field is still corrected, but the troop labels keep their
    // texts.
    if (!form.EditText(kGarrisonField).empty() && state.splitenabled)
        WriteTroops(form);
}

void ScrollBar1Change(TBattleState &state, FormView &form, const Recalculator &recalculate)
{
    WritePercentages(form);
    // With no garrison to divide, both counts become 0 and nothing is recalculated; the shares
    // above still follow the slider.
    if (!form.EditText(kGarrisonField).empty()) {
        WriteTroops(form);
        if (state.recalcenabled)
            recalculate();
    } else {
        form.SetLabelText(kMeleeTroopsLabel, "0");
        form.SetLabelText(kRangedTroopsLabel, "0");
    }
}

void CheckBox1Click(TBattleState &state, FormView &form, const Recalculator &recalculate, ControlGroup gateGroup)
{
    if (state.recalcenabled)
        recalculate();
    // Runs whether or not recalculation is enabled, so the gate group always matches the box.
    ApplyFrontVisibility(form, gateGroup);
}

void ApplySplitFromSlider(FormView &form)
{
    WritePercentages(form);
    // Unlike the slider's handler, this does not test for an empty garrison field, so the field
    // needs its number beforehand.
    WriteTroops(form);
}

void ApplyFrontVisibility(FormView &form, ControlGroup gateGroup)
{
    const bool front = form.FrontChecked();
    for (const ControlRef &control : gateGroup)
        form.SetVisible(control, front);
}
