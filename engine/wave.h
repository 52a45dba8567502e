#pragma once
// The wave calculation: reads the castle fields, the garrison and the split labels from the form,
// the equipment, units and tools from the battle state, fights the six waves in order and writes
// every result label. Raises CalcError, before any label changes, when a field does not convert.

#include "engine/battle_state.h"
#include "engine/form_view.h"

void Recalculate(TBattleState &state, FormView &form);
