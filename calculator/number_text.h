#pragma once
// Field texts to numbers and numbers to label texts: the conversions the calculator reads its
// fields with and the formats its result labels show, exact to the last digit.

#include "engine/numbers.h"

#include <cstdint>
#include <string>
#include <string_view>

// A whole signed 32-bit decimal integer: optional sign, digits, nothing else.
// Raises "'<text>' is not a valid integer value".
std::int32_t TextToInteger(std::string_view text);

// A decimal number written with `separator` as the decimal separator, optionally with an exponent.
// Raises "'<text>' is not a valid floating point value".
Real TextToReal(std::string_view text, std::string_view separator = ".");

// A soldier or tool count: a decimal number truncated toward zero, 0..2147483647.
// Raises the decimal conversion's message, or "'<text>' is not a valid count (0 to 2147483647)".
std::int32_t TextToCount(std::string_view text, std::string_view separator = ".");

// General number format with up to 15 significant digits: "44", "87.7", "1.5E20", "1E-6"; the
// fraction follows `separator`, the one the user's fields are read with ("87,7").
std::string FormatGeneral(Real value, std::string_view separator = ".");

// A value rounded to one decimal place the way the result labels show it: divided by the double
// nearest 0.1, rounded halfway-to-even, multiplied back, then printed in the general format.
std::string FormatOneDecimal(Real value, std::string_view separator = ".");
