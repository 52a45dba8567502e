#pragma once
// The garrison split in the window: the balance slider divides the soldiers on the wall (field
// Edit14) into melee and ranged defenders, shown in Label9/Label6 (percent) and Label7/Label8
// (soldiers). The FRONT box brings the gate into play and shows or hides the gate group. The
// shares and the soldiers are the engine's split (engine/split.h); here they meet the controls.

#include "calculator/form_view.h"
#include "engine/battle_state.h"

#include <functional>
#include <span>

using Recalculator = std::function<void()>;
// Controls shown and hidden together; the window's design says which.
using ControlGroup = std::span<const ControlRef>;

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
