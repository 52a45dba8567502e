#pragma once
// Where the design puts a control, for the window and for anything built like it.

#include "calculator/form_design.h"

class QWidget;

// At the design's place and size, or fitted to its text where the design gives no size; shown
// from the start unless it belongs to the gate group, which FRONT shows.
void PlaceAsDesigned(QWidget &widget, const form_design::Control &design);
