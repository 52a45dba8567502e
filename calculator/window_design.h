#pragma once
#include "calculator/memory_form.h"

// Gives a headless form what the window's design gives the window before its load runs: every
// field's and label's design text, the gate group hidden, the slider at its start and FRONT as
// the design sets it. No change handler runs.
void ApplyWindowDesign(MemoryForm &form);
