#pragma once
// The decimal separator the window reads its fields and writes its labels with, worked out from
// the locale's name alone, as the window's toolkit does: the command line then agrees with the
// window also where the C library does not have that locale installed.

#include <string>
#include <string_view>

// The separator numbers are written with under a locale name such as "de_DE.UTF-8", "fr",
// "sr_RS@latin", "C" or "": ",", "." or the Arabic decimal separator.
std::string DecimalSeparatorOf(std::string_view localeName);

// The separator of the numeric locale the environment names: LC_ALL, else LC_NUMERIC, else LANG.
std::string EnvironmentDecimalSeparator();
