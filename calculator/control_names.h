#pragma once
// The controls' names for screen readers, written once for every front end: the window passes
// them through its translations, the page fills them in its script. A name is a pattern in
// English; its placeholders are filled lowest number first: the wave or the name's own word (itself
// translated) when it has one, then the value the control shows. "Wave %1, defenders left: %2"
// reads "Wave 1, defenders left: 276", "Melee share: %1 %" reads "Melee share: 70 %". No Qt.

#include "catalogue/tables.h"

#include <optional>
#include <string>
#include <string_view>

struct ControlName {
    constexpr ControlName(std::string_view text, int number = 0, std::string_view own = {})
        : pattern(text), wave(number), word(own)
    {}
    std::string_view pattern;
    int wave;               // comes first when above 0
    std::string_view word;  // comes first when not empty
};

// The name as it reads in English, with `value` after its wave or word: what a page written in
// English carries before any script runs.
std::string EnglishName(const ControlName &name, std::string_view value = {});

// The translation context the window looks the patterns and words up in.
inline constexpr std::string_view kControlNamesContext = "WindowAccess";

// Every field by its number; the line under wave 1's results is named by FieldName too, and
// marked as no field by IsDecoration.
ControlName FieldName(int edit);
// A label that shows a value: its name with the value as %2. Nothing for a caption, which is
// named by its own text.
std::optional<ControlName> ValueLabelName(int label);
// Labels and lines that say nothing on their own (a bare "%" beside a share, the line under
// wave 1): screen readers skip them.
bool IsDecoration(std::string_view control);
// A picture's place: "Wave %1, melee attacker"; its name adds what it holds after a colon.
ControlName PlaceName(PicturePlace place);
// What a picture holds, as its name ends: the catalogue's caption without its blanks, and for
// equipment without the bonus it ends in, which the values tell ("Murder hole +50%" is named
// "Murder hole").
std::string_view HeldName(std::string_view caption, bool equipment);
// An icon: its wave, when it has one, and its design hint.
ControlName IconName(int wave);

// The balance slider: its name, and its value as the shares the labels beside it show, %1 the
// melee and %2 the ranged per cent, not its position.
extern const std::string_view kBalanceName;
extern const std::string_view kBalanceShares;
