#pragma once
// Text and colours written into the markup the calculator produces: the chart's SVG and the web
// page's HTML.

#include "calculator/form_view.h"

#include <string>
#include <string_view>

// `text` with the characters markup gives a meaning of its own written as entities.
std::string MarkupEscaped(std::string_view text);
// "#rrggbb".
std::string MarkupColour(Rgb colour);
