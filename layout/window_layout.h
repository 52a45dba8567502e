#pragma once
// The calculator window's layout as plain data: where each control of the design table lies, its
// size, font and colours, one row per control in the table's order; the window's place, colour
// and font; the design bitmaps' sizes; the keyboard focus order; the font substitutes and the
// canvas. The Qt window, the web page and the benchmarks read it; nothing here knows about Qt.
//
// Places are client-area pixels (left, top) at 96 dots per inch; font heights are character
// heights in pixels, which is what a font's pixel size means.

#include "calculator/form_design.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace layout {

using form_design::Control;
using form_design::kControls;
using form_design::Kind;

enum class Face { MsSansSerif, SegoeUi, SegoeUiSemibold };

struct Font {
    Face face;
    int pixel_height;
    bool bold;
    friend bool operator==(const Font &, const Font &) = default;
};

enum class TextRole { WindowText, Maroon, Green };
enum class BackgroundRole { Window, TooltipBase };

struct Window {
    int left;
    int top;
    int outer_width;
    int outer_height;
    Rgb colour;
    Font font;
};

inline constexpr Font kBaseFont{Face::MsSansSerif, 11, false};

inline constexpr Window kWindow{265, 128, 743, 523, Rgb{253, 217, 178}, kBaseFont};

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
    case TextRole::WindowText: return kWindowText;
    case TextRole::Maroon: return kMaroon;
    case TextRole::Green: return kGreen;
    }
    return kWindowText;
}

constexpr Rgb BackgroundColour(BackgroundRole role)
{
    switch (role) {
    case BackgroundRole::Window: return kWindow.colour;
    case BackgroundRole::TooltipBase: return kTooltipBase;
    }
    return kWindow.colour;
}

struct Place {
    std::string_view name;  // the control's, as in the design table
    int left;
    int top;
    int width;   // 0 for a label whose size follows its text
    int height;  // 0 likewise
    Font font;
    TextRole text_role;
    BackgroundRole background;
};

// Bitmaps a picture shows until the load puts the selected unit, tool or equipment in, and the
// fixed icons. Icon controls are exactly their bitmap's size.
struct DesignBitmap {
    std::string_view name;
    int width;
    int height;
};

inline constexpr std::array kDesignBitmaps{
    DesignBitmap{"design_unit", 60, 51},       // attacker, defender and siege tool pictures
    DesignBitmap{"design_equipment", 60, 52},  // wall slot, moat and gate pictures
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

inline constexpr Font kSegoe11{Face::SegoeUi, 11, false};
inline constexpr Font kSegoe13{Face::SegoeUi, 13, false};
inline constexpr Font kSegoe16{Face::SegoeUi, 16, false};
inline constexpr Font kSegoe19{Face::SegoeUi, 19, false};
inline constexpr Font kSemibold16Bold{Face::SegoeUiSemibold, 16, true};

inline constexpr TextRole kInk = TextRole::WindowText;
inline constexpr TextRole kMaroonInk = TextRole::Maroon;
inline constexpr TextRole kGreenInk = TextRole::Green;

constexpr Place FieldAt(std::string_view name, int left, int top, int width, int height, Font font)
{
    return {name, left, top, width, height, font, TextRole::WindowText, BackgroundRole::TooltipBase};
}

// Labels sit on the window's colour. Width and height 0: the label follows its text.
constexpr Place TextAt(std::string_view name, int left, int top, int width, int height, Font font, TextRole role)
{
    return {name, left, top, width, height, font, role, BackgroundRole::Window};
}

// Pictures and icons.
constexpr Place At(std::string_view name, int left, int top, int width, int height)
{
    return {name, left, top, width, height, kBaseFont, TextRole::WindowText, BackgroundRole::Window};
}

}  // namespace detail

// Every control's place, in the design table's order.
inline constexpr std::array kPlaces = [] {
    using namespace detail;
    return std::array{

        // Castle base values: fields with their castle icons above.
        FieldAt("Edit1", 24, 32, 30, 19, kSegoe11),
        FieldAt("Edit2", 80, 32, 30, 19, kSegoe11),
        FieldAt("Edit3", 136, 32, 30, 19, kSegoe11),
        At("Image74", 26, 11, 29, 21),
        At("Image73", 80, 10, 29, 21),
        At("Image72", 136, 8, 29, 21),

        // Commander column (left 42) and castellan column (left 108), one row icon each.
        At("Image70", 53, 68, 29, 29),
        At("Image71", 117, 72, 29, 29),
        At("Image65", 12, 97, 29, 29),
        FieldAt("Edit4", 42, 101, 50, 19, kSegoe11),
        FieldAt("Edit9", 108, 101, 50, 19, kSegoe11),
        At("Image66", 12, 120, 29, 29),
        FieldAt("Edit5", 42, 124, 50, 19, kSegoe11),
        FieldAt("Edit10", 108, 124, 50, 19, kSegoe11),
        At("Image67", 13, 146, 29, 25),
        FieldAt("Edit6", 42, 147, 50, 19, kSegoe11),
        FieldAt("Edit11", 108, 147, 50, 19, kSegoe11),
        At("Image68", 13, 167, 29, 27),
        FieldAt("Edit7", 42, 170, 50, 19, kSegoe11),
        FieldAt("Edit12", 108, 170, 50, 19, kSegoe11),
        At("Image69", 13, 188, 29, 30),
        FieldAt("Edit8", 42, 193, 50, 19, kSegoe11),
        FieldAt("Edit13", 108, 193, 50, 19, kSegoe11),

        // Castle equipment, top row, and the FRONT box under the gate.
        At("Image1", 220, 12, 60, 52),
        At("Image4", 284, 12, 60, 52),
        At("Image5", 348, 12, 60, 52),
        At("Image6", 412, 12, 60, 52),
        At("Image3", 536, 12, 60, 52),
        At("Image2", 608, 12, 60, 52),
        At("Image7", 612, 108, 60, 52),
        Place{"CheckBox1", 608, 67, 61, 33, kSegoe11, kInk, BackgroundRole::TooltipBase},

        // Garrison and its melee/ranged balance.
        At("Image40", 345, 89, 28, 29),
        FieldAt("Edit14", 329, 117, 65, 19, kSegoe13),
        At("Image8", 295, 141, 61, 50),
        At("Image9", 361, 141, 61, 50),
        TextAt("Label7", 311, 195, 38, 17, kSegoe13, kInk),
        TextAt("Label8", 377, 195, 38, 17, kSegoe13, kInk),
        TextAt("Label9", 235, 212, 18, 21, kSegoe16, kInk),
        TextAt("Label46", 262, 214, 11, 17, kSegoe13, kInk),
        TextAt("Label6", 446, 212, 18, 21, kSegoe16, kInk),
        TextAt("Label47", 473, 214, 11, 17, kSegoe13, kInk),
        At("Image87", 205, 230, 29, 29),
        Place{"ScrollBar1", 232, 236, 249, 17, kBaseFont, kInk, BackgroundRole::Window},
        At("Image88", 482, 230, 29, 29),

        // Wave 1 inputs: its four unit and tool count fields are one pixel shorter than the others.
        At("Image10", 296, 332, 61, 50),
        At("Image11", 360, 332, 61, 50),
        FieldAt("Edit15", 296, 380, 61, 18, kSegoe11),
        FieldAt("Edit16", 360, 380, 61, 18, kSegoe11),
        At("Image12", 296, 404, 61, 50),
        At("Image13", 360, 404, 61, 50),
        FieldAt("Edit17", 296, 452, 61, 18, kSegoe11),
        FieldAt("Edit18", 360, 452, 61, 18, kSegoe11),
        At("Image14", 56, 684, 61, 50),
        FieldAt("Edit19", 56, 732, 61, 19, kSegoe11),

        // Wave 2 inputs.
        At("Image15", 208, 596, 61, 50),
        At("Image16", 272, 596, 61, 50),
        FieldAt("Edit20", 208, 644, 61, 19, kSegoe11),
        FieldAt("Edit21", 272, 644, 61, 19, kSegoe11),
        At("Image17", 208, 668, 61, 50),
        At("Image18", 272, 668, 61, 53),
        FieldAt("Edit22", 208, 716, 61, 19, kSegoe11),
        FieldAt("Edit23", 272, 716, 61, 19, kSegoe11),
        At("Image19", 208, 740, 61, 50),
        FieldAt("Edit24", 208, 788, 61, 19, kSegoe11),

        // Wave 3 inputs.
        At("Image20", 360, 596, 61, 50),
        At("Image21", 424, 596, 61, 50),
        FieldAt("Edit25", 360, 644, 61, 19, kSegoe11),
        FieldAt("Edit26", 424, 644, 61, 19, kSegoe11),
        At("Image22", 360, 668, 61, 50),
        At("Image23", 424, 668, 61, 50),
        FieldAt("Edit27", 360, 716, 61, 19, kSegoe11),
        FieldAt("Edit28", 424, 716, 61, 19, kSegoe11),
        At("Image24", 360, 740, 61, 50),
        FieldAt("Edit29", 360, 788, 61, 19, kSegoe11),

        // Wave 4 inputs.
        At("Image25", 512, 596, 61, 50),
        At("Image26", 576, 596, 61, 50),
        FieldAt("Edit30", 512, 644, 61, 19, kSegoe11),
        FieldAt("Edit31", 576, 644, 61, 19, kSegoe11),
        At("Image27", 512, 668, 61, 50),
        At("Image28", 576, 668, 61, 50),
        FieldAt("Edit32", 512, 716, 61, 19, kSegoe11),
        FieldAt("Edit33", 576, 716, 61, 19, kSegoe11),
        At("Image29", 512, 740, 61, 50),
        FieldAt("Edit34", 512, 788, 61, 19, kSegoe11),

        // Wave 5 inputs.
        At("Image30", 664, 596, 61, 50),
        At("Image31", 728, 596, 61, 50),
        FieldAt("Edit35", 664, 644, 61, 19, kSegoe11),
        FieldAt("Edit36", 728, 644, 61, 19, kSegoe11),
        At("Image32", 664, 668, 61, 50),
        At("Image33", 728, 668, 61, 50),
        FieldAt("Edit37", 664, 716, 61, 19, kSegoe11),
        FieldAt("Edit38", 728, 716, 61, 19, kSegoe11),
        At("Image34", 664, 740, 61, 50),
        FieldAt("Edit39", 664, 788, 61, 19, kSegoe11),

        // Wave 6 inputs.
        At("Image35", 816, 596, 61, 50),
        At("Image36", 880, 596, 61, 50),
        FieldAt("Edit40", 816, 644, 61, 19, kSegoe11),
        FieldAt("Edit41", 880, 644, 61, 19, kSegoe11),
        At("Image37", 816, 668, 61, 50),
        At("Image38", 880, 668, 61, 50),
        FieldAt("Edit42", 816, 716, 61, 19, kSegoe11),
        FieldAt("Edit43", 880, 716, 61, 19, kSegoe11),
        At("Image39", 816, 740, 61, 50),
        FieldAt("Edit44", 816, 788, 61, 19, kSegoe11),

        // Wave 1 results: wall, ranged, moat and gate values with their icons, loss and left.
        TextAt("Label16", 483, 359, 0, 0, kSegoe13, kInk),
        At("Image44", 449, 358, 29, 25),
        TextAt("Label17", 483, 379, 0, 0, kSegoe13, kInk),
        At("Image43", 448, 376, 29, 29),
        TextAt("Label18", 483, 399, 0, 0, kSegoe13, kInk),
        At("Image42", 449, 398, 29, 27),
        TextAt("Label19", 483, 418, 0, 0, kSegoe13, kInk),
        At("Image41", 449, 415, 29, 30),
        TextAt("Label40", 317, 298, 0, 0, kSemibold16Bold, kMaroonInk),
        At("Image75", 314, 276, 21, 25),
        TextAt("Label10", 375, 298, 0, 0, kSemibold16Bold, kGreenInk),
        At("Image81", 374, 273, 25, 25),
        // Wave 1's result row is the only one with a caption and a rule under it.
        TextAt("Label51", 176, 295, 0, 0, kSegoe19, kInk),
        // A one-pixel line: an edit field that is disabled and read-only, so it never takes input.
        Place{"Edit45", 168, 323, 253, 1, kBaseFont, kInk, BackgroundRole::TooltipBase},

        // Wave 2 results.
        TextAt("Label20", 311, 751, 0, 0, kSegoe13, kInk),
        At("Image48", 277, 750, 29, 25),
        TextAt("Label21", 311, 771, 0, 0, kSegoe13, kInk),
        At("Image47", 276, 768, 29, 29),
        TextAt("Label22", 311, 791, 0, 0, kSegoe13, kInk),
        At("Image46", 277, 790, 29, 27),
        TextAt("Label23", 311, 810, 0, 0, kSegoe13, kInk),
        At("Image45", 277, 807, 29, 30),
        TextAt("Label41", 237, 554, 0, 0, kSemibold16Bold, kMaroonInk),
        At("Image76", 234, 532, 21, 25),
        TextAt("Label11", 287, 554, 0, 0, kSemibold16Bold, kGreenInk),
        At("Image82", 286, 529, 25, 25),

        // Wave 3 results.
        TextAt("Label24", 463, 751, 0, 0, kSegoe13, kInk),
        At("Image52", 429, 750, 29, 25),
        TextAt("Label25", 463, 771, 0, 0, kSegoe13, kInk),
        At("Image51", 428, 768, 29, 29),
        TextAt("Label26", 463, 791, 0, 0, kSegoe13, kInk),
        At("Image50", 429, 790, 29, 27),
        TextAt("Label27", 463, 810, 0, 0, kSegoe13, kInk),
        At("Image49", 429, 807, 29, 30),
        TextAt("Label42", 389, 554, 0, 0, kSemibold16Bold, kMaroonInk),
        At("Image77", 386, 532, 21, 25),
        TextAt("Label12", 439, 554, 0, 0, kSemibold16Bold, kGreenInk),
        At("Image83", 438, 529, 25, 25),

        // Wave 4 results.
        TextAt("Label28", 614, 751, 0, 0, kSegoe13, kInk),
        At("Image56", 580, 749, 29, 25),
        TextAt("Label29", 614, 770, 0, 0, kSegoe13, kInk),
        At("Image55", 579, 767, 29, 29),
        TextAt("Label30", 614, 790, 0, 0, kSegoe13, kInk),
        At("Image54", 580, 789, 29, 27),
        TextAt("Label31", 614, 809, 0, 0, kSegoe13, kInk),
        At("Image53", 580, 806, 29, 30),
        TextAt("Label43", 541, 554, 0, 0, kSemibold16Bold, kMaroonInk),
        At("Image78", 538, 532, 21, 25),
        TextAt("Label13", 591, 554, 0, 0, kSemibold16Bold, kGreenInk),
        At("Image84", 590, 529, 25, 25),

        // Wave 5 results.
        TextAt("Label32", 766, 749, 0, 0, kSegoe13, kInk),
        At("Image60", 732, 748, 29, 25),
        TextAt("Label33", 766, 769, 0, 0, kSegoe13, kInk),
        At("Image59", 731, 766, 29, 29),
        TextAt("Label34", 766, 789, 0, 0, kSegoe13, kInk),
        At("Image58", 732, 788, 29, 27),
        TextAt("Label35", 766, 808, 0, 0, kSegoe13, kInk),
        At("Image57", 732, 805, 29, 30),
        TextAt("Label44", 693, 554, 0, 0, kSemibold16Bold, kMaroonInk),
        At("Image79", 690, 532, 21, 25),
        TextAt("Label14", 743, 554, 0, 0, kSemibold16Bold, kGreenInk),
        At("Image85", 742, 529, 25, 25),

        // Wave 6 results.
        TextAt("Label36", 917, 749, 0, 0, kSegoe13, kInk),
        At("Image64", 883, 748, 29, 25),
        TextAt("Label37", 917, 769, 0, 0, kSegoe13, kInk),
        At("Image63", 882, 766, 29, 29),
        TextAt("Label38", 917, 789, 0, 0, kSegoe13, kInk),
        At("Image62", 883, 788, 29, 27),
        TextAt("Label39", 917, 808, 0, 0, kSegoe13, kInk),
        At("Image61", 883, 805, 29, 30),
        TextAt("Label45", 837, 554, 0, 0, kSemibold16Bold, kMaroonInk),
        At("Image80", 834, 532, 21, 25),
        TextAt("Label15", 887, 554, 0, 0, kSemibold16Bold, kGreenInk),
        At("Image86", 886, 529, 25, 25),

    };
}();

// The place of a control of the design table.
constexpr const Place &PlaceOf(const Control &control)
{
    return kPlaces[static_cast<std::size_t>(&control - kControls.data())];
}
constexpr const Place &PlaceOf(std::string_view name)
{
    return kPlaces.at(form_design::ControlIndex(name));
}

// Tab order. Hidden gate-group fields and the disabled rule Edit45 are skipped by the window;
// labels and icons never take the focus. After the slider the window lets Tab reach the pictures,
// in the order of kControls, so that every choice can be made from the keyboard; a click on a
// picture leaves the focus where it was.
inline constexpr std::array<std::string_view, 46> kFocusOrder{
    "Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",     "Edit6",      "Edit7",  "Edit8",  "Edit9",  "Edit10",
    "Edit11", "Edit12", "Edit13", "Edit14", "Edit15",    "Edit16",     "Edit17", "Edit18", "Edit19", "Edit20",
    "Edit21", "Edit22", "Edit23", "Edit24", "Edit25",    "Edit26",     "Edit27", "Edit28", "Edit29", "Edit30",
    "Edit31", "Edit32", "Edit33", "Edit34", "Edit35",    "Edit36",     "Edit37", "Edit38", "Edit39", "Edit40",
    "Edit41", "Edit42", "Edit43", "Edit44", "CheckBox1", "ScrollBar1",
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

constexpr Kind KindOf(const Place &place)
{
    return kControls[static_cast<std::size_t>(&place - kPlaces.data())].kind;
}

// Row by row the places name the design table's controls.
constexpr bool SameControls()
{
    if (kPlaces.size() != kControls.size())
        return false;
    for (std::size_t i = 0; i < kPlaces.size(); ++i)
        if (kPlaces[i].name != kControls[i].name)
            return false;
    return true;
}

// Pictures and icons show a known bitmap; icons are their bitmap's size and equipment pictures
// theirs.
constexpr bool PicturesFitTheirBitmaps()
{
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const Control &control = kControls[i];
        if (control.kind != Kind::Picture && control.kind != Kind::Icon)
            continue;
        const std::size_t index = BitmapIndex(control.bitmap);
        if (index == kDesignBitmaps.size())
            return false;
        const DesignBitmap &bitmap = kDesignBitmaps[index];
        const Place &place = kPlaces[i];
        if (control.kind == Kind::Icon && (place.width != bitmap.width || place.height != bitmap.height))
            return false;
        if (control.kind == Kind::Picture &&
            (bitmap.name == "design_equipment") != (place.width == 60 && place.height == 52))
            return false;
    }
    return true;
}

constexpr int LabelsWithDesignSize()
{
    int count = 0;
    for (const Place &control : kPlaces)
        if (KindOf(control) == Kind::Label) {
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
    for (const Place &control : kPlaces)
        bottom = control.top + control.height > bottom ? control.top + control.height : bottom;
    return bottom;
}

constexpr bool InsideExtent()
{
    for (const Place &control : kPlaces)
        if (control.left < 0 || control.top < 0 || control.left + control.width > kExtentRight ||
            control.top + control.height > kExtentBottom)
            return false;
    return true;
}

constexpr int RightmostLabelLeft()
{
    int left = 0;
    for (const Place &control : kPlaces)
        if (KindOf(control) == Kind::Label && control.width == 0 && control.left > left)
            left = control.left;
    return left;
}

// The focus order names each enabled field, the check box and the slider once, fields by number.
constexpr bool FocusOrderComplete()
{
    int focusable = 0;
    for (const Control &control : kControls)
        focusable += control.enabled &&
            (control.kind == Kind::EditField || control.kind == Kind::CheckBox || control.kind == Kind::Slider);
    if (focusable != static_cast<int>(kFocusOrder.size()))
        return false;
    int previous_edit = 0;
    for (std::size_t i = 0; i < kFocusOrder.size(); ++i) {
        const std::size_t index = form_design::ControlIndex(kFocusOrder[i]);
        if (index == kControls.size())
            return false;
        const Control &control = kControls[index];
        if (!control.enabled || control.kind == Kind::Label || control.kind == Kind::Picture ||
            control.kind == Kind::Icon || control.kind == Kind::Rule)
            return false;
        for (std::size_t j = i + 1; j < kFocusOrder.size(); ++j)
            if (kFocusOrder[i] == kFocusOrder[j])
                return false;
        if (control.kind == Kind::EditField) {
            if (form_design::detail::NumberAfter(control.name, "Edit") != previous_edit + 1)
                return false;
            previous_edit += 1;
        }
    }
    return kFocusOrder[kFocusOrder.size() - 2] == "CheckBox1" && kFocusOrder.back() == "ScrollBar1";
}

constexpr bool FontsSubstituted()
{
    for (const Place &control : kPlaces)
        if (SubstitutionFor(control.font.face).face != control.font.face || control.font.pixel_height <= 0)
            return false;
    return kFontSubstitutions.size() == 3;
}

}  // namespace detail

static_assert(detail::SameControls(), "a place for each control, in the design table's order");
static_assert(detail::PicturesFitTheirBitmaps());
static_assert(detail::LabelsWithDesignSize() == 6, "only the garrison labels have a design size");
static_assert(detail::InsideExtent());
static_assert(detail::LowestBottom() == kExtentBottom);
static_assert(PlaceOf("Image45").top + PlaceOf("Image45").height == kExtentBottom);
static_assert(detail::RightmostLabelLeft() == 917 && form_design::ControlNamed("Label37").text == "ranged");
static_assert(detail::FocusOrderComplete());
static_assert(detail::FontsSubstituted());

}  // namespace layout
