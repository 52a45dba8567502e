#pragma once
// The calculator window's design as plain data: one row per control with its place, size, font,
// colours, design text, hint, popup menu, design bitmap, wave and gate-group membership, plus the
// window itself, the slider's range, the font substitutes and the keyboard focus order. The Qt
// window reads these tables and builds every control in one loop; nothing here knows about Qt.
//
// Places are client-area pixels (left, top) at 96 dots per inch; font heights are character
// heights in pixels, which is what a font's pixel size means.

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "calculator/form_view.h"

namespace form_design {

enum class Kind { EditField, Label, Picture, Icon, CheckBox, Slider, Rule };

enum class Face { MsSansSerif, SegoeUi, SegoeUiSemibold };

struct Font {
    Face face;
    int pixel_height;
    bool bold;
    friend bool operator==(const Font &, const Font &) = default;
};

enum class TextRole { WindowText, Maroon, Green };
enum class BackgroundRole { Window, TooltipBase };

// WithFront: one of the gate group's controls, shown only while the FRONT box is ticked.
enum class Shown { Always, WithFront };

struct Control {
    std::string_view name;
    Kind kind;
    int left;
    int top;
    int width;  // 0 for a label whose size follows its text
    int height; // 0 likewise
    Font font;
    TextRole text_role;
    BackgroundRole background;
    std::string_view text;   // design text; the load and the recalculation replace most of them
    std::string_view hint;   // tooltip, empty when the control has none
    std::string_view popup;  // popup menu opened by a right click, empty when none
    Shown shown;
    std::string_view bitmap; // design bitmap of a picture or icon (see kDesignBitmaps), else empty
    int wave;                // 1..6 for a wave's controls, 0 otherwise
    bool enabled;
    bool read_only;
};

struct Window {
    std::string_view caption;
    int left;
    int top;
    int outer_width;
    int outer_height;
    Rgb colour;
    Font font;
};

inline constexpr Font kBaseFont{Face::MsSansSerif, 11, false};

inline constexpr Window kWindow{"Battle calculator QT7", 265, 128, 743, 523, Rgb{253, 217, 178}, kBaseFont};

// Every colour of the window is fixed: its backgrounds are the design's, so its text must be too,
// or a dark desktop theme puts white text on the light backgrounds. Window text is black and the
// fields' background the classic light yellow of a tooltip.
inline constexpr Rgb kWindowText{0, 0, 0};
inline constexpr Rgb kTooltipBase{255, 255, 225};
// Text of a control that is switched off: grey, still readable on both backgrounds.
inline constexpr Rgb kDisabledText{109, 109, 109};

constexpr Rgb TextColour(TextRole role)
{
    switch (role) {
    case TextRole::WindowText:
        return kWindowText;
    case TextRole::Maroon:
        return kMaroon;
    case TextRole::Green:
        return kGreen;
    }
    return kWindowText;
}

constexpr Rgb BackgroundColour(BackgroundRole role)
{
    switch (role) {
    case BackgroundRole::Window:
        return kWindow.colour;
    case BackgroundRole::TooltipBase:
        return kTooltipBase;
    }
    return kWindow.colour;
}

struct Slider {
    int minimum;
    int maximum;
    int position;
    int single_step;  // an arrow key or an arrow button
    int page_step;    // PageUp/PageDown or a click in the trough
    bool hand_cursor;
};

// ScrollBar1: melee/ranged balance; the left end is an all-melee garrison.
// The thumb has no proportional size; every way of moving it moves it by one.
inline constexpr Slider kBalanceSlider{-100, 0, -70, 1, 1, true};

inline constexpr bool kFrontCheckedAtStart = false;

// Bitmaps a picture shows until the load puts the selected unit, tool or equipment in, and the
// fixed icons. Icon controls are exactly their bitmap's size.
struct DesignBitmap {
    std::string_view name;
    int width;
    int height;
};

inline constexpr std::array kDesignBitmaps{
    DesignBitmap{"design_unit", 60, 51},      // attacker, defender and siege tool pictures
    DesignBitmap{"design_equipment", 60, 52}, // wall slot, moat and gate pictures
    DesignBitmap{"icon_wall", 29, 25},
    DesignBitmap{"icon_moat", 29, 27},
    DesignBitmap{"icon_gate", 29, 30},
    DesignBitmap{"icon_ranged", 29, 29},
    DesignBitmap{"icon_melee", 29, 29},
    DesignBitmap{"icon_commander", 29, 29},
    DesignBitmap{"icon_castellan", 29, 29},
    DesignBitmap{"icon_soldiers", 28, 29},
    DesignBitmap{"icon_loss", 21, 25},
    DesignBitmap{"icon_left", 25, 25},
    // The design gives the three castle icons no size; 29 x 21 keeps each clear of the field
    // below it.
    DesignBitmap{"icon_castlewall", 29, 21},
    DesignBitmap{"icon_castlemoat", 29, 21},
    DesignBitmap{"icon_castlegate", 29, 21},
};

// Index of the named bitmap, kDesignBitmaps.size() when there is none.
constexpr std::size_t BitmapIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kDesignBitmaps.size(); ++i)
        if (kDesignBitmaps[i].name == name)
            return i;
    return kDesignBitmaps.size();
}

namespace detail {

constexpr int NumberAfter(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix) || name.size() == prefix.size())
        return -1;
    int number = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

inline constexpr Font kSegoe11{Face::SegoeUi, 11, false};
inline constexpr Font kSegoe13{Face::SegoeUi, 13, false};
inline constexpr Font kSegoe16{Face::SegoeUi, 16, false};
inline constexpr Font kSegoe19{Face::SegoeUi, 19, false};
inline constexpr Font kSemibold16Bold{Face::SegoeUiSemibold, 16, true};

constexpr Control Field(std::string_view name, int left, int top, int width, int height, Font font,
                        std::string_view text, int wave, Shown shown = Shown::Always)
{
    return {name,  Kind::EditField, left, top, width, height, font, TextRole::WindowText, BackgroundRole::TooltipBase,
            text,  "",              "",   shown, "",  wave, true, false};
}

// Labels sit on the window's colour. Width and height 0: the label follows its text.
constexpr Control Text(std::string_view name, int left, int top, int width, int height, Font font, TextRole role,
                       std::string_view text, std::string_view hint, int wave, Shown shown = Shown::Always)
{
    return {name, Kind::Label, left, top, width, height, font, role, BackgroundRole::Window,
            text, hint,        "",   shown, "",  wave, true, false};
}

constexpr Control Picture(std::string_view name, int left, int top, int width, int height, std::string_view bitmap,
                          std::string_view popup, int wave, Shown shown = Shown::Always)
{
    return {name, Kind::Picture, left, top, width, height, kBaseFont, TextRole::WindowText, BackgroundRole::Window,
            "",   "",            popup, shown, bitmap, wave, true, false};
}

constexpr Control Icon(std::string_view name, int left, int top, int width, int height, std::string_view bitmap,
                       std::string_view hint, int wave, Shown shown = Shown::Always)
{
    return {name, Kind::Icon, left, top, width, height, kBaseFont, TextRole::WindowText, BackgroundRole::Window,
            "",   hint,       "",   shown, bitmap, wave, true, false};
}

inline constexpr Shown kFront = Shown::WithFront;
inline constexpr TextRole kInk = TextRole::WindowText;
inline constexpr TextRole kMaroonInk = TextRole::Maroon;
inline constexpr TextRole kGreenInk = TextRole::Green;

} // namespace detail

// Every control of the window, area by area.
inline constexpr std::array kControls = [] {
    using namespace detail;
    return std::array{
        // Castle base values: fields with their castle icons above.
        Field("Edit1", 24, 32, 30, 19, kSegoe11, "", 0),
        Field("Edit2", 80, 32, 30, 19, kSegoe11, "", 0),
        Field("Edit3", 136, 32, 30, 19, kSegoe11, "", 0),
        Icon("Image74", 26, 11, 29, 21, "icon_castlewall", "The Castle wall (40, 60, 80, 100)", 0),
        Icon("Image73", 80, 10, 29, 21, "icon_castlemoat", "The Castle moat (10, 20, 30)", 0),
        Icon("Image72", 136, 8, 29, 21, "icon_castlegate", "The Castle gate (20, 40, 60, 80, 100)", 0),

        // Commander column (left 42) and castellan column (left 108), one row icon each.
        Icon("Image70", 53, 68, 29, 29, "icon_commander", "Commander", 0),
        Icon("Image71", 117, 72, 29, 29, "icon_castellan", "Castellan", 0),
        Icon("Image65", 12, 97, 29, 29, "icon_melee", "Melee", 0),
        Field("Edit4", 42, 101, 50, 19, kSegoe11, "", 0),
        Field("Edit9", 108, 101, 50, 19, kSegoe11, "", 0),
        Icon("Image66", 12, 120, 29, 29, "icon_ranged", "Ranged", 0),
        Field("Edit5", 42, 124, 50, 19, kSegoe11, "", 0),
        Field("Edit10", 108, 124, 50, 19, kSegoe11, "", 0),
        Icon("Image67", 13, 146, 29, 25, "icon_wall", "Wall", 0),
        Field("Edit6", 42, 147, 50, 19, kSegoe11, "", 0),
        Field("Edit11", 108, 147, 50, 19, kSegoe11, "", 0),
        Icon("Image68", 13, 167, 29, 27, "icon_moat", "Moat", 0),
        Field("Edit7", 42, 170, 50, 19, kSegoe11, "", 0),
        Field("Edit12", 108, 170, 50, 19, kSegoe11, "", 0),
        Icon("Image69", 13, 188, 29, 30, "icon_gate", "Gate", 0),
        Field("Edit8", 42, 193, 50, 19, kSegoe11, "", 0),
        Field("Edit13", 108, 193, 50, 19, kSegoe11, "", 0),

        // Castle equipment, top row, and the FRONT box under the gate.
        Picture("Image1", 220, 12, 60, 52, "design_equipment", "pmWall1", 0),
        Picture("Image4", 284, 12, 60, 52, "design_equipment", "pmWall2", 0),
        Picture("Image5", 348, 12, 60, 52, "design_equipment", "pmWall3", 0),
        Picture("Image6", 412, 12, 60, 52, "design_equipment", "pmWall4", 0),
        Picture("Image3", 536, 12, 60, 52, "design_equipment", "pmMoat", 0),
        Picture("Image2", 608, 12, 60, 52, "design_equipment", "pmGate", 0, kFront),
        Picture("Image7", 612, 108, 60, 52, "design_equipment", "pmWall5", 0),
        Control{"CheckBox1", Kind::CheckBox, 608, 67, 61, 33, kSegoe11, kInk, BackgroundRole::TooltipBase,
                "FRONT", "", "", Shown::Always, "", 0, true, false},

        // Garrison and its melee/ranged balance.
        Icon("Image40", 345, 89, 28, 29, "icon_soldiers", "Soldiers on the Castle wall", 0),
        Field("Edit14", 329, 117, 65, 19, kSegoe13, "320", 0),
        Picture("Image8", 295, 141, 61, 50, "design_unit", "pmDefMelee", 0),
        Picture("Image9", 361, 141, 61, 50, "design_unit", "pmDefRanged", 0),
        Text("Label7", 311, 195, 38, 17, kSegoe13, kInk, "Label6", "", 0),
        Text("Label8", 377, 195, 38, 17, kSegoe13, kInk, "Label6", "", 0),
        Text("Label9", 235, 212, 18, 21, kSegoe16, kInk, "50", "", 0),
        Text("Label46", 262, 214, 11, 17, kSegoe13, kInk, "%", "", 0),
        Text("Label6", 446, 212, 18, 21, kSegoe16, kInk, "50", "Ranged %", 0),
        Text("Label47", 473, 214, 11, 17, kSegoe13, kInk, "%", "", 0),
        Icon("Image87", 205, 230, 29, 29, "icon_melee", "Melee", 0),
        Control{"ScrollBar1", Kind::Slider, 232, 236, 249, 17, kBaseFont, kInk, BackgroundRole::Window,
                "", "", "", Shown::Always, "", 0, true, false},
        Icon("Image88", 482, 230, 29, 29, "icon_ranged", "Ranged", 0),

        // Wave 1 inputs: its four unit and tool count fields are one pixel shorter than the others.
        Picture("Image10", 296, 332, 61, 50, "design_unit", "pmOffMelee", 1),
        Picture("Image11", 360, 332, 61, 50, "design_unit", "pmOffRanged", 1),
        Field("Edit15", 296, 380, 61, 18, kSegoe11, "0", 1),
        Field("Edit16", 360, 380, 61, 18, kSegoe11, "0", 1),
        Picture("Image12", 296, 404, 61, 50, "design_unit", "pmTools11", 1),
        Picture("Image13", 360, 404, 61, 50, "design_unit", "pmTools21", 1),
        Field("Edit17", 296, 452, 61, 18, kSegoe11, "0", 1),
        Field("Edit18", 360, 452, 61, 18, kSegoe11, "0", 1),
        Picture("Image14", 56, 684, 61, 50, "design_unit", "pmToolsGate1", 1, kFront),
        Field("Edit19", 56, 732, 61, 19, kSegoe11, "", 1, kFront),

        // Wave 2 inputs.
        Picture("Image15", 208, 596, 61, 50, "design_unit", "pmOffMelee", 2),
        Picture("Image16", 272, 596, 61, 50, "design_unit", "pmOffRanged", 2),
        Field("Edit20", 208, 644, 61, 19, kSegoe11, "0", 2),
        Field("Edit21", 272, 644, 61, 19, kSegoe11, "0", 2),
        Picture("Image17", 208, 668, 61, 50, "design_unit", "pmTools11", 2),
        Picture("Image18", 272, 668, 61, 53, "design_unit", "pmTools21", 2),
        Field("Edit22", 208, 716, 61, 19, kSegoe11, "0", 2),
        Field("Edit23", 272, 716, 61, 19, kSegoe11, "0", 2),
        Picture("Image19", 208, 740, 61, 50, "design_unit", "pmToolsGate1", 2, kFront),
        Field("Edit24", 208, 788, 61, 19, kSegoe11, "0", 2, kFront),

        // Wave 3 inputs.
        Picture("Image20", 360, 596, 61, 50, "design_unit", "pmOffMelee", 3),
        Picture("Image21", 424, 596, 61, 50, "design_unit", "pmOffRanged", 3),
        Field("Edit25", 360, 644, 61, 19, kSegoe11, "0", 3),
        Field("Edit26", 424, 644, 61, 19, kSegoe11, "0", 3),
        Picture("Image22", 360, 668, 61, 50, "design_unit", "pmTools11", 3),
        Picture("Image23", 424, 668, 61, 50, "design_unit", "pmTools21", 3),
        Field("Edit27", 360, 716, 61, 19, kSegoe11, "0", 3),
        Field("Edit28", 424, 716, 61, 19, kSegoe11, "0", 3),
        Picture("Image24", 360, 740, 61, 50, "design_unit", "pmToolsGate1", 3, kFront),
        Field("Edit29", 360, 788, 61, 19, kSegoe11, "0", 3, kFront),

        // Wave 4 inputs.
        Picture("Image25", 512, 596, 61, 50, "design_unit", "pmOffMelee", 4),
        Picture("Image26", 576, 596, 61, 50, "design_unit", "pmOffRanged", 4),
        Field("Edit30", 512, 644, 61, 19, kSegoe11, "0", 4),
        Field("Edit31", 576, 644, 61, 19, kSegoe11, "0", 4),
        Picture("Image27", 512, 668, 61, 50, "design_unit", "pmTools11", 4),
        Picture("Image28", 576, 668, 61, 50, "design_unit", "pmTools21", 4),
        Field("Edit32", 512, 716, 61, 19, kSegoe11, "0", 4),
        Field("Edit33", 576, 716, 61, 19, kSegoe11, "0", 4),
        Picture("Image29", 512, 740, 61, 50, "design_unit", "pmToolsGate1", 4, kFront),
        Field("Edit34", 512, 788, 61, 19, kSegoe11, "0", 4, kFront),

        // Wave 5 inputs.
        Picture("Image30", 664, 596, 61, 50, "design_unit", "pmOffMelee", 5),
        Picture("Image31", 728, 596, 61, 50, "design_unit", "pmOffRanged", 5),
        Field("Edit35", 664, 644, 61, 19, kSegoe11, "0", 5),
        Field("Edit36", 728, 644, 61, 19, kSegoe11, "0", 5),
        Picture("Image32", 664, 668, 61, 50, "design_unit", "pmTools11", 5),
        Picture("Image33", 728, 668, 61, 50, "design_unit", "pmTools21", 5),
        Field("Edit37", 664, 716, 61, 19, kSegoe11, "0", 5),
        Field("Edit38", 728, 716, 61, 19, kSegoe11, "0", 5),
        Picture("Image34", 664, 740, 61, 50, "design_unit", "pmToolsGate1", 5, kFront),
        Field("Edit39", 664, 788, 61, 19, kSegoe11, "0", 5, kFront),

        // Wave 6 inputs.
        Picture("Image35", 816, 596, 61, 50, "design_unit", "pmOffMelee", 6),
        Picture("Image36", 880, 596, 61, 50, "design_unit", "pmOffRanged", 6),
        Field("Edit40", 816, 644, 61, 19, kSegoe11, "0", 6),
        Field("Edit41", 880, 644, 61, 19, kSegoe11, "0", 6),
        Picture("Image37", 816, 668, 61, 50, "design_unit", "pmTools11", 6),
        Picture("Image38", 880, 668, 61, 50, "design_unit", "pmTools21", 6),
        Field("Edit42", 816, 716, 61, 19, kSegoe11, "0", 6),
        Field("Edit43", 880, 716, 61, 19, kSegoe11, "0", 6),
        Picture("Image39", 816, 740, 61, 50, "design_unit", "pmToolsGate1", 6, kFront),
        Field("Edit44", 816, 788, 61, 19, kSegoe11, "0", 6, kFront),

        // Wave 1 results: wall, ranged, moat and gate values with their icons, loss and left.
        Text("Label16", 483, 359, 0, 0, kSegoe13, kInk, "wall1", "", 1),
        Icon("Image44", 449, 358, 29, 25, "icon_wall", "Wall", 1),
        Text("Label17", 483, 379, 0, 0, kSegoe13, kInk, "ranged", "", 1),
        Icon("Image43", 448, 376, 29, 29, "icon_ranged", "Ranged", 1),
        Text("Label18", 483, 399, 0, 0, kSegoe13, kInk, "moat", "", 1),
        Icon("Image42", 449, 398, 29, 27, "icon_moat", "Moat", 1),
        Text("Label19", 483, 418, 0, 0, kSegoe13, kInk, "gate", "", 1, kFront),
        Icon("Image41", 449, 415, 29, 30, "icon_gate", "Gate", 1, kFront),
        Text("Label40", 317, 298, 0, 0, kSemibold16Bold, kMaroonInk, "loss", "Loss after Wave", 1),
        Icon("Image75", 314, 276, 21, 25, "icon_loss", "Loss after Wave", 1),
        Text("Label10", 375, 298, 0, 0, kSemibold16Bold, kGreenInk, "bal", "Left on the wall", 1),
        Icon("Image81", 374, 273, 25, 25, "icon_left", "Left on the wall", 1),
        // Wave 1's result row is the only one with a caption and a rule under it.
        Text("Label51", 176, 295, 0, 0, kSegoe19, kInk, "One wave", "", 1),
        // A one-pixel line: an edit field that is disabled and read-only, so it never takes input.
        Control{"Edit45", Kind::Rule, 168, 323, 253, 1, kBaseFont, kInk, BackgroundRole::TooltipBase,
                "", "", "", Shown::Always, "", 1, false, true},

        // Wave 2 results.
        Text("Label20", 311, 751, 0, 0, kSegoe13, kInk, "wall1", "", 2),
        Icon("Image48", 277, 750, 29, 25, "icon_wall", "Wall", 2),
        Text("Label21", 311, 771, 0, 0, kSegoe13, kInk, "ranged", "", 2),
        Icon("Image47", 276, 768, 29, 29, "icon_ranged", "Ranged", 2),
        Text("Label22", 311, 791, 0, 0, kSegoe13, kInk, "moat", "", 2),
        Icon("Image46", 277, 790, 29, 27, "icon_moat", "Moat", 2),
        Text("Label23", 311, 810, 0, 0, kSegoe13, kInk, "gate", "", 2, kFront),
        Icon("Image45", 277, 807, 29, 30, "icon_gate", "Gate", 2, kFront),
        Text("Label41", 237, 554, 0, 0, kSemibold16Bold, kMaroonInk, "loss", "Loss after Wave", 2),
        Icon("Image76", 234, 532, 21, 25, "icon_loss", "Loss after Wave", 2),
        Text("Label11", 287, 554, 0, 0, kSemibold16Bold, kGreenInk, "bal", "Left on the wall", 2),
        Icon("Image82", 286, 529, 25, 25, "icon_left", "Left on the wall", 2),

        // Wave 3 results.
        Text("Label24", 463, 751, 0, 0, kSegoe13, kInk, "wall1", "", 3),
        Icon("Image52", 429, 750, 29, 25, "icon_wall", "Wall", 3),
        Text("Label25", 463, 771, 0, 0, kSegoe13, kInk, "ranged", "", 3),
        Icon("Image51", 428, 768, 29, 29, "icon_ranged", "Ranged", 3),
        Text("Label26", 463, 791, 0, 0, kSegoe13, kInk, "moat", "", 3),
        Icon("Image50", 429, 790, 29, 27, "icon_moat", "Moat", 3),
        Text("Label27", 463, 810, 0, 0, kSegoe13, kInk, "gate", "", 3, kFront),
        Icon("Image49", 429, 807, 29, 30, "icon_gate", "Gate", 3, kFront),
        Text("Label42", 389, 554, 0, 0, kSemibold16Bold, kMaroonInk, "loss", "Loss after Wave", 3),
        Icon("Image77", 386, 532, 21, 25, "icon_loss", "Loss after Wave", 3),
        Text("Label12", 439, 554, 0, 0, kSemibold16Bold, kGreenInk, "bal", "Left on the wall", 3),
        Icon("Image83", 438, 529, 25, 25, "icon_left", "Left on the wall", 3),

        // Wave 4 results.
        Text("Label28", 614, 751, 0, 0, kSegoe13, kInk, "wall1", "", 4),
        Icon("Image56", 580, 749, 29, 25, "icon_wall", "Wall", 4),
        Text("Label29", 614, 770, 0, 0, kSegoe13, kInk, "ranged", "", 4),
        Icon("Image55", 579, 767, 29, 29, "icon_ranged", "Ranged", 4),
        Text("Label30", 614, 790, 0, 0, kSegoe13, kInk, "moat", "", 4),
        Icon("Image54", 580, 789, 29, 27, "icon_moat", "Moat", 4),
        Text("Label31", 614, 809, 0, 0, kSegoe13, kInk, "gate", "", 4, kFront),
        Icon("Image53", 580, 806, 29, 30, "icon_gate", "Gate", 4, kFront),
        Text("Label43", 541, 554, 0, 0, kSemibold16Bold, kMaroonInk, "loss", "Loss after Wave", 4),
        Icon("Image78", 538, 532, 21, 25, "icon_loss", "Loss after Wave", 4),
        Text("Label13", 591, 554, 0, 0, kSemibold16Bold, kGreenInk, "bal", "Left on the wall", 4),
        Icon("Image84", 590, 529, 25, 25, "icon_left", "Left on the wall", 4),

        // Wave 5 results.
        Text("Label32", 766, 749, 0, 0, kSegoe13, kInk, "wall1", "", 5),
        Icon("Image60", 732, 748, 29, 25, "icon_wall", "Wall", 5),
        Text("Label33", 766, 769, 0, 0, kSegoe13, kInk, "ranged", "", 5),
        Icon("Image59", 731, 766, 29, 29, "icon_ranged", "Ranged", 5),
        Text("Label34", 766, 789, 0, 0, kSegoe13, kInk, "moat", "", 5),
        Icon("Image58", 732, 788, 29, 27, "icon_moat", "Moat", 5),
        Text("Label35", 766, 808, 0, 0, kSegoe13, kInk, "gate", "", 5, kFront),
        Icon("Image57", 732, 805, 29, 30, "icon_gate", "Gate", 5, kFront),
        Text("Label44", 693, 554, 0, 0, kSemibold16Bold, kMaroonInk, "loss", "Loss after Wave", 5),
        Icon("Image79", 690, 532, 21, 25, "icon_loss", "Loss after Wave", 5),
        Text("Label14", 743, 554, 0, 0, kSemibold16Bold, kGreenInk, "bal", "Left on the wall", 5),
        Icon("Image85", 742, 529, 25, 25, "icon_left", "Left on the wall", 5),

        // Wave 6 results.
        Text("Label36", 917, 749, 0, 0, kSegoe13, kInk, "wall1", "", 6),
        Icon("Image64", 883, 748, 29, 25, "icon_wall", "Wall", 6),
        Text("Label37", 917, 769, 0, 0, kSegoe13, kInk, "ranged", "", 6),
        Icon("Image63", 882, 766, 29, 29, "icon_ranged", "Ranged", 6),
        Text("Label38", 917, 789, 0, 0, kSegoe13, kInk, "moat", "", 6),
        Icon("Image62", 883, 788, 29, 27, "icon_moat", "Moat", 6),
        Text("Label39", 917, 808, 0, 0, kSegoe13, kInk, "gate", "", 6, kFront),
        Icon("Image61", 883, 805, 29, 30, "icon_gate", "Gate", 6, kFront),
        Text("Label45", 837, 554, 0, 0, kSemibold16Bold, kMaroonInk, "loss", "Loss after Wave", 6),
        Icon("Image80", 834, 532, 21, 25, "icon_loss", "Loss after Wave", 6),
        Text("Label15", 887, 554, 0, 0, kSemibold16Bold, kGreenInk, "bal", "Left on the wall", 6),
        Icon("Image86", 886, 529, 25, 25, "icon_left", "Left on the wall", 6),
    };
}();

// Index of the named control, kControls.size() when there is none. Lookups go by index, not by
// pointer, so that they stay usable at compile time in sanitizer builds too.
constexpr std::size_t ControlIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].name == name)
            return i;
    return kControls.size();
}

// The named control; an unknown name throws std::out_of_range (and does not compile when the name
// is a constant).
constexpr const Control &ControlNamed(std::string_view name)
{
    return kControls.at(ControlIndex(name));
}

// The field, label or picture a control is to the calculation; nothing for the FRONT box and
// the slider, which the calculation reads on their own.
constexpr std::optional<ControlRef> RefOf(const Control &control)
{
    switch (control.kind) {
    case Kind::EditField:
    case Kind::Rule:
        return ControlRef{ControlKind::Edit, detail::NumberAfter(control.name, "Edit")};
    case Kind::Label:
        return ControlRef{ControlKind::Label, detail::NumberAfter(control.name, "Label")};
    case Kind::Picture:
    case Kind::Icon:
        return ControlRef{ControlKind::Image, detail::NumberAfter(control.name, "Image")};
    case Kind::CheckBox:
    case Kind::Slider:
        return std::nullopt;
    }
    return std::nullopt;
}

namespace detail {
constexpr std::size_t CountShown(Shown shown)
{
    std::size_t count = 0;
    for (const Control &control : kControls)
        count += control.shown == shown;
    return count;
}
} // namespace detail

// The gate group: the controls shown only while FRONT is ticked, in design order.
inline constexpr auto kGateGroup = [] {
    std::array<ControlRef, detail::CountShown(Shown::WithFront)> group{};
    std::size_t next = 0;
    for (const Control &control : kControls)
        if (control.shown == Shown::WithFront)
            group[next++] = *RefOf(control);
    return group;
}();

// Tab order. Hidden gate-group fields and the disabled rule Edit45 are skipped by the window;
// labels and icons never take the focus. After the slider the window lets Tab reach the pictures,
// in the order of kControls, so that every choice can be made from the keyboard; a click on a
// picture leaves the focus where it was.
inline constexpr std::array<std::string_view, 46> kFocusOrder{
    "Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",  "Edit8",  "Edit9",  "Edit10",
    "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18", "Edit19", "Edit20",
    "Edit21", "Edit22", "Edit23", "Edit24", "Edit25", "Edit26", "Edit27", "Edit28", "Edit29", "Edit30",
    "Edit31", "Edit32", "Edit33", "Edit34", "Edit35", "Edit36", "Edit37", "Edit38", "Edit39", "Edit40",
    "Edit41", "Edit42", "Edit43", "Edit44",
    "CheckBox1", "ScrollBar1",
};

// Font substitutes for machines without the design faces: the design family is asked for first,
// then the substitutes in order. Pixel sizes stay as designed. Weights use the common 100..900
// scale (400 normal, 600 demibold, 700 bold), the same numbers Qt's font weights carry.
inline constexpr int kWeightNormal = 400;
inline constexpr int kWeightDemiBold = 600;
inline constexpr int kWeightBold = 700;

struct FontSubstitution {
    Face face;
    std::string_view design_family;
    int weight;
    std::array<std::string_view, 2> substitutes;
};

inline constexpr std::array kFontSubstitutions{
    FontSubstitution{Face::MsSansSerif, "MS Sans Serif", kWeightNormal, {"Noto Sans", "DejaVu Sans"}},
    FontSubstitution{Face::SegoeUi, "Segoe UI", kWeightNormal, {"Noto Sans", "DejaVu Sans"}},
    // Where no semibold cut is installed the font matcher takes the bold one.
    FontSubstitution{Face::SegoeUiSemibold, "Segoe UI Semibold", kWeightDemiBold, {"Noto Sans", "DejaVu Sans"}},
};

constexpr const FontSubstitution &SubstitutionFor(Face face)
{
    for (const FontSubstitution &substitution : kFontSubstitutions)
        if (substitution.face == face)
            return substitution;
    return kFontSubstitutions.front();
}

// A bold control is drawn bold whatever its face's own weight.
constexpr int WeightOf(const Font &font)
{
    return font.bold ? kWeightBold : SubstitutionFor(font.face).weight;
}

// The laid-out controls reach this far, beyond the design size: the rightmost point is the end of
// wave 6's "ranged" label (left 917 plus its text), the lowest the bottom of the "Gate" icons of
// waves 2 and 3.
inline constexpr int kExtentRight = 959;
inline constexpr int kExtentBottom = 837;

// The canvas the controls lie on: their extent and some room right of and below the farthest.
inline constexpr int kCanvasMargin = 8;
inline constexpr int kCanvasWidth = kExtentRight + kCanvasMargin;
inline constexpr int kCanvasHeight = kExtentBottom + kCanvasMargin;

// The tables' consistency, checked while compiling.
namespace detail {


constexpr bool NamesUnique()
{
    for (std::size_t i = 0; i < kControls.size(); ++i)
        for (std::size_t j = i + 1; j < kControls.size(); ++j)
            if (kControls[i].name == kControls[j].name)
                return false;
    return true;
}

constexpr int CountKind(Kind kind)
{
    int count = 0;
    for (const Control &control : kControls)
        count += control.kind == kind;
    return count;
}

// Every number first..last (and extra, when given) appears exactly once after the prefix, and no
// other number does.
constexpr bool NumberedRun(std::string_view prefix, int first, int last, int extra = -1)
{
    std::array<int, 100> seen{};
    for (const Control &control : kControls) {
        const int number = NumberAfter(control.name, prefix);
        if (number >= static_cast<int>(seen.size()))
            return false;
        if (number >= 0)
            seen[static_cast<std::size_t>(number)] += 1;
    }
    for (int n = 0; n < static_cast<int>(seen.size()); ++n) {
        const bool wanted = (n >= first && n <= last) || n == extra;
        if (seen[static_cast<std::size_t>(n)] != (wanted ? 1 : 0))
            return false;
    }
    return true;
}

constexpr bool NamesMatchKinds()
{
    for (const Control &control : kControls) {
        bool ok = false;
        switch (control.kind) {
        case Kind::EditField:
        case Kind::Rule:
            ok = NumberAfter(control.name, "Edit") > 0;
            break;
        case Kind::Label:
            ok = NumberAfter(control.name, "Label") > 0;
            break;
        case Kind::Picture:
        case Kind::Icon:
            ok = NumberAfter(control.name, "Image") > 0;
            break;
        case Kind::CheckBox:
            ok = control.name == "CheckBox1";
            break;
        case Kind::Slider:
            ok = control.name == "ScrollBar1";
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Pictures and icons carry a known bitmap and nothing else does; icons are their bitmap's size;
// pictures and only pictures open a popup menu; every icon has a hint.
constexpr bool PicturesConsistent()
{
    for (const Control &control : kControls) {
        const bool shows_bitmap = control.kind == Kind::Picture || control.kind == Kind::Icon;
        if (!shows_bitmap) {
            if (!control.bitmap.empty())
                return false;
        } else {
            const std::size_t index = BitmapIndex(control.bitmap);
            if (index == kDesignBitmaps.size())
                return false;
            const DesignBitmap &bitmap = kDesignBitmaps[index];
            if (control.kind == Kind::Icon
                && (control.width != bitmap.width || control.height != bitmap.height || control.hint.empty()))
                return false;
            if (control.kind == Kind::Picture
                && (bitmap.name == "design_equipment") != (control.width == 60 && control.height == 52))
                return false;
        }
        if ((control.kind == Kind::Picture) == control.popup.empty())
            return false;
    }
    return true;
}

constexpr int CountInWave(int wave, Kind kind)
{
    int count = 0;
    for (const Control &control : kControls)
        count += control.wave == wave && control.kind == kind;
    return count;
}

// Each wave: 5 pictures, 5 count fields, 6 result icons and 6 result labels; wave 1 also has its
// caption label and the rule.
constexpr bool WavesComplete()
{
    for (int wave = 1; wave <= 6; ++wave) {
        const int extra = wave == 1 ? 1 : 0;
        if (CountInWave(wave, Kind::Picture) != 5 || CountInWave(wave, Kind::EditField) != 5
            || CountInWave(wave, Kind::Icon) != 6 || CountInWave(wave, Kind::Label) != 6 + extra
            || CountInWave(wave, Kind::Rule) != extra)
            return false;
    }
    for (const Control &control : kControls)
        if (control.wave < 0 || control.wave > 6)
            return false;
    return true;
}

constexpr int LabelsWithDesignSize()
{
    int count = 0;
    for (const Control &control : kControls)
        if (control.kind == Kind::Label) {
            if ((control.width == 0) != (control.height == 0))
                return -1;
            count += control.width != 0;
        } else if (control.width <= 0 || control.height <= 0) {
            return -1;
        }
    return count;
}

constexpr int LowestBottom()
{
    int bottom = 0;
    for (const Control &control : kControls)
        bottom = control.top + control.height > bottom ? control.top + control.height : bottom;
    return bottom;
}

constexpr bool InsideExtent()
{
    for (const Control &control : kControls)
        if (control.left < 0 || control.top < 0 || control.left + control.width > kExtentRight
            || control.top + control.height > kExtentBottom)
            return false;
    return true;
}

constexpr int RightmostLabelLeft()
{
    int left = 0;
    for (const Control &control : kControls)
        if (control.kind == Kind::Label && control.width == 0 && control.left > left)
            left = control.left;
    return left;
}

// The focus order names each enabled field, the check box and the slider once, fields by number.
constexpr bool FocusOrderComplete()
{
    int focusable = 0;
    for (const Control &control : kControls)
        focusable += control.enabled
                     && (control.kind == Kind::EditField || control.kind == Kind::CheckBox
                         || control.kind == Kind::Slider);
    if (focusable != static_cast<int>(kFocusOrder.size()))
        return false;
    int previous_edit = 0;
    for (std::size_t i = 0; i < kFocusOrder.size(); ++i) {
        const std::size_t index = ControlIndex(kFocusOrder[i]);
        if (index == kControls.size())
            return false;
        const Control &control = kControls[index];
        if (!control.enabled || control.kind == Kind::Label || control.kind == Kind::Picture
            || control.kind == Kind::Icon || control.kind == Kind::Rule)
            return false;
        for (std::size_t j = i + 1; j < kFocusOrder.size(); ++j)
            if (kFocusOrder[i] == kFocusOrder[j])
                return false;
        if (control.kind == Kind::EditField) {
            if (NumberAfter(control.name, "Edit") != previous_edit + 1)
                return false;
            previous_edit += 1;
        }
    }
    return kFocusOrder[kFocusOrder.size() - 2] == "CheckBox1" && kFocusOrder.back() == "ScrollBar1";
}

constexpr bool FontsSubstituted()
{
    for (const Control &control : kControls)
        if (SubstitutionFor(control.font.face).face != control.font.face || control.font.pixel_height <= 0)
            return false;
    return kFontSubstitutions.size() == 3;
}

} // namespace detail

static_assert(kControls.size() == 178);
static_assert(detail::NamesUnique(), "two controls share a name");
static_assert(detail::NamesMatchKinds(), "a control's name does not fit its kind");
static_assert(detail::CountKind(Kind::EditField) == 44);
static_assert(detail::CountKind(Kind::Rule) == 1);
static_assert(detail::CountKind(Kind::EditField) + detail::CountKind(Kind::Rule) == 45, "45 edit fields");
static_assert(detail::CountKind(Kind::Label) == 43);
static_assert(detail::CountKind(Kind::Picture) == 39);
static_assert(detail::CountKind(Kind::Icon) == 49);
static_assert(detail::CountKind(Kind::CheckBox) == 1);
static_assert(detail::CountKind(Kind::Slider) == 1);
static_assert(detail::NumberedRun("Edit", 1, 45), "Edit1..Edit45, each once");
static_assert(detail::NumberedRun("Label", 6, 47, 51), "Label6..Label47 and Label51, each once");
static_assert(detail::NumberedRun("Image", 1, 88), "Image1..Image88, each once");
static_assert(kGateGroup.size() == 25 && kGateGroup.front() == ControlRef{ControlKind::Image, 2});
static_assert(detail::PicturesConsistent());
static_assert(detail::WavesComplete());
static_assert(detail::LabelsWithDesignSize() == 6, "only the garrison labels have a design size");
static_assert(detail::InsideExtent());
static_assert(detail::LowestBottom() == kExtentBottom);
static_assert(ControlNamed("Image45").top + ControlNamed("Image45").height == kExtentBottom);
static_assert(detail::RightmostLabelLeft() == 917 && ControlNamed("Label37").text == "ranged");
static_assert(detail::FocusOrderComplete());
static_assert(detail::FontsSubstituted());
static_assert(ControlNamed("Edit45").kind == Kind::Rule && !ControlNamed("Edit45").enabled);
static_assert(ControlNamed("Edit14").text == "320" && ControlNamed("Edit19").text.empty());

} // namespace form_design
