/*
 * Splits the garrison into melee and ranged troops by the slider's percentage and shows or hides
 * the gate controls with the FRONT box. The form's labels hold the split: the percentages are
 * written first, then the troop counts are worked out from the melee percentage read back from its
 * label. The handlers for the slider and the box also recalculate, but only while `recalcenabled`
 * is set.
 */
#include "engine/garrison.h"

#include "engine/numbers.h"

#include <string>

namespace {

void WriteTroops(FormView &form)
{
    const std::int32_t percent = TextToInteger(form.LabelText(kMeleePercentLabel));
    const std::int32_t troops = TextToInteger(form.EditText(kGarrisonField));
    const std::int64_t melee = MeleeTroops(percent, troops);
    form.SetLabelText(kMeleeTroopsLabel, std::to_string(melee));
    // Ranged takes the remainder, so rounding loses no one: 33% of 10 gives 3 melee and 7 ranged.
    form.SetLabelText(kRangedTroopsLabel, std::to_string(troops - melee));
}

void WritePercentages(FormView &form)
{
    // The slider counts downward: position -70 gives 70 melee, and the next step reads that label
    // back for 30 ranged.
    form.SetLabelText(kMeleePercentLabel, std::to_string(-form.SliderPosition()));
    form.SetLabelText(kRangedPercentLabel,
                      std::to_string(100 - TextToInteger(form.LabelText(kMeleePercentLabel))));
}

} // namespace

// The edits are the GateTools fields of waves 1 to 6: 15 + 5 * (wave - 1) + 4 gives 19 to 44.
const std::array<ControlRef, 25> kGateGroup{{
    {ControlKind::Image, 2},
    {ControlKind::Image, 14}, {ControlKind::Image, 19}, {ControlKind::Image, 24},
    {ControlKind::Image, 29}, {ControlKind::Image, 34}, {ControlKind::Image, 39},
    {ControlKind::Edit, 19}, {ControlKind::Edit, 24}, {ControlKind::Edit, 29},
    {ControlKind::Edit, 34}, {ControlKind::Edit, 39}, {ControlKind::Edit, 44},
    {ControlKind::Image, 41}, {ControlKind::Image, 45}, {ControlKind::Image, 49},
    {ControlKind::Image, 53}, {ControlKind::Image, 57}, {ControlKind::Image, 61},
    {ControlKind::Label, 19}, {ControlKind::Label, 23}, {ControlKind::Label, 27},
    {ControlKind::Label, 31}, {ControlKind::Label, 35}, {ControlKind::Label, 39},
}};

// The product is taken in 64 bits, as percent times a large garrison can exceed 32; the division
// drops the fraction.
std::int64_t MeleeTroops(std::int32_t meleePercent, std::int32_t troops)
{
    return std::int64_t{meleePercent} * troops / 100;
}

void Edit14Change(TBattleState &state, FormView &form)
{
    // Setting "1" runs this handler again inside; the outer run then finds the same text.
    if (form.EditText(kGarrisonField).empty())
        form.SetEditText(kGarrisonField, "1");
    // Not only 0: a negative garrison from a settings file is no garrison either.
    if (TextToInteger(form.EditText(kGarrisonField)) < 1)
        form.SetEditText(kGarrisonField, "1");
    // While `splitenabled` is off, a changed garrison leaves the troop labels as they were.
    if (!form.EditText(kGarrisonField).empty() && state.splitenabled)
        WriteTroops(form);
}

void ScrollBar1Change(TBattleState &state, FormView &form, const Recalculator &recalculate)
{
    WritePercentages(form);
    if (!form.EditText(kGarrisonField).empty()) {
        WriteTroops(form);
        // Comes after the labels are written, because the calculation reads them.
        if (state.recalcenabled)
            recalculate();
    } else {
        form.SetLabelText(kMeleeTroopsLabel, "0");
        form.SetLabelText(kRangedTroopsLabel, "0");
    }
}

void CheckBox1Click(TBattleState &state, FormView &form, const Recalculator &recalculate)
{
    if (state.recalcenabled)
        recalculate();
    ApplyFrontVisibility(form);
}

// For callers that moved the slider through SetSliderPosition, which runs no handler; it never
// recalculates.
void ApplySplitFromSlider(FormView &form)
{
    WritePercentages(form);
    WriteTroops(form);
}

void ApplyFrontVisibility(FormView &form)
{
    const bool front = form.FrontChecked();
    for (const ControlRef &control : kGateGroup)
        form.SetVisible(control, front);
}
