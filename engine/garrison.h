#pragma once
// The garrison split: the balance slider divides the soldiers on the wall (field Edit14) into
// melee and ranged defenders, shown in Label9/Label6 (percent) and Label7/Label8 (soldiers).
// The FRONT box brings the gate into play and shows or hides the gate group.

#include "engine/battle_state.h"
#include "engine/form_view.h"

#include <cstdint>
#include <functional>
#include <span>

using Recalculator = std::function<void()>;
// Controls shown and hidden together; the window's design says which.
using ControlGroup = std::span<const ControlRef>;

// The melee share in percent at a slider position (-100 all melee .. 0 all ranged); the rest is
// ranged.
constexpr std::int32_t MeleePercent(int sliderPosition) { return -sliderPosition; }

// Melee soldiers shown for a garrison: percent x troops / 100, truncated; wide enough for any
// garrison a field can hold.
std::int64_t MeleeTroops(std::int32_t meleePercent, std::int32_t troops);

// The garrison field changed: empty or below 1 becomes "1"; once the split is enabled the troop
// labels follow. Never recalculates.
void Edit14Change(TBattleState &state, FormView &form);

// The slider moved: percentages, then troop labels, then a recalculation when enabled.
void ScrollBar1Change(TBattleState &state, FormView &form, const Recalculator &recalculate);

// The FRONT box was clicked: recalculate when enabled, then show or hide the gate group.
void CheckBox1Click(TBattleState &state, FormView &form, const Recalculator &recalculate, ControlGroup gateGroup);

// Start-up's split: percentages and troop labels from the slider, without recalculating.
void ApplySplitFromSlider(FormView &form);

// Shows the gate group (the controls that only matter when the gate is attacked) while FRONT is
// ticked and hides it otherwise.
void ApplyFrontVisibility(FormView &form, ControlGroup gateGroup);
