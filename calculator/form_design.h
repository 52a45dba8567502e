#pragma once
// The calculator window's controls as the controller knows them: one row per control with its
// name, kind, design text, hint, popup menu, design bitmap, wave and gate-group membership, plus
// the caption, the slider's range and the FRONT box at the start. Where each control lies and
// how it looks is the layout's (layout/window_layout.h); nothing here knows about Qt.

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "calculator/form_view.h"

namespace form_design {

enum class Kind { EditField, Label, Picture, Icon, CheckBox, Slider, Rule };

// WithFront: one of the gate group's controls, shown only while the FRONT box is ticked.
enum class Shown { Always, WithFront };

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view text;   // design text; the load and the recalculation replace most of them
    std::string_view hint;   // tooltip, empty when the control has none
    std::string_view popup;  // popup menu opened by a right click, empty when none
    Shown shown;
    std::string_view bitmap;  // design bitmap of a picture or icon, else empty
    int wave;                 // 1..6 for a wave's controls, 0 otherwise
    bool enabled;
    bool read_only;
};

inline constexpr std::string_view kCaption = "Battle calculator QT7";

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

constexpr Control Field(std::string_view name, std::string_view text, int wave, Shown shown = Shown::Always)
{
    return {name, Kind::EditField, text, "", "", shown, "", wave, true, false};
}

constexpr Control Text(std::string_view name, std::string_view text, std::string_view hint, int wave,
                       Shown shown = Shown::Always)
{
    return {name, Kind::Label, text, hint, "", shown, "", wave, true, false};
}

constexpr Control Picture(std::string_view name, std::string_view bitmap, std::string_view popup, int wave,
                          Shown shown = Shown::Always)
{
    return {name, Kind::Picture, "", "", popup, shown, bitmap, wave, true, false};
}

constexpr Control Icon(std::string_view name, std::string_view bitmap, std::string_view hint, int wave,
                       Shown shown = Shown::Always)
{
    return {name, Kind::Icon, "", hint, "", shown, bitmap, wave, true, false};
}

inline constexpr Shown kFront = Shown::WithFront;

}  // namespace detail

// Every control of the window, area by area.
inline constexpr std::array kControls = [] {
    using namespace detail;
    return std::array{

        // Castle base values: fields with their castle icons above.
        Field("Edit1", "", 0),
        Field("Edit2", "", 0),
        Field("Edit3", "", 0),
        Icon("Image74", "icon_castlewall", "The Castle wall (40, 60, 80, 100)", 0),
        Icon("Image73", "icon_castlemoat", "The Castle moat (10, 20, 30)", 0),
        Icon("Image72", "icon_castlegate", "The Castle gate (20, 40, 60, 80, 100)", 0),

        // Commander column and castellan column, one row icon each.
        Icon("Image70", "icon_commander", "Commander", 0),
        Icon("Image71", "icon_castellan", "Castellan", 0),
        Icon("Image65", "icon_melee", "Melee", 0),
        Field("Edit4", "", 0),
        Field("Edit9", "", 0),
        Icon("Image66", "icon_ranged", "Ranged", 0),
        Field("Edit5", "", 0),
        Field("Edit10", "", 0),
        Icon("Image67", "icon_wall", "Wall", 0),
        Field("Edit6", "", 0),
        Field("Edit11", "", 0),
        Icon("Image68", "icon_moat", "Moat", 0),
        Field("Edit7", "", 0),
        Field("Edit12", "", 0),
        Icon("Image69", "icon_gate", "Gate", 0),
        Field("Edit8", "", 0),
        Field("Edit13", "", 0),

        // Castle equipment, top row, and the FRONT box under the gate.
        Picture("Image1", "design_equipment", "pmWall1", 0),
        Picture("Image4", "design_equipment", "pmWall2", 0),
        Picture("Image5", "design_equipment", "pmWall3", 0),
        Picture("Image6", "design_equipment", "pmWall4", 0),
        Picture("Image3", "design_equipment", "pmMoat", 0),
        Picture("Image2", "design_equipment", "pmGate", 0, kFront),
        Picture("Image7", "design_equipment", "pmWall5", 0),
        Control{"CheckBox1", Kind::CheckBox, "FRONT", "", "", Shown::Always, "", 0, true, false},

        // Garrison and its melee/ranged balance.
        Icon("Image40", "icon_soldiers", "Soldiers on the Castle wall", 0),
        Field("Edit14", "320", 0),
        Picture("Image8", "design_unit", "pmDefMelee", 0),
        Picture("Image9", "design_unit", "pmDefRanged", 0),
        Text("Label7", "Label6", "", 0),
        Text("Label8", "Label6", "", 0),
        Text("Label9", "50", "", 0),
        Text("Label46", "%", "", 0),
        Text("Label6", "50", "Ranged %", 0),
        Text("Label47", "%", "", 0),
        Icon("Image87", "icon_melee", "Melee", 0),
        Control{"ScrollBar1", Kind::Slider, "", "", "", Shown::Always, "", 0, true, false},
        Icon("Image88", "icon_ranged", "Ranged", 0),

        // Wave 1 inputs.
        Picture("Image10", "design_unit", "pmOffMelee", 1),
        Picture("Image11", "design_unit", "pmOffRanged", 1),
        Field("Edit15", "0", 1),
        Field("Edit16", "0", 1),
        Picture("Image12", "design_unit", "pmTools11", 1),
        Picture("Image13", "design_unit", "pmTools21", 1),
        Field("Edit17", "0", 1),
        Field("Edit18", "0", 1),
        Picture("Image14", "design_unit", "pmToolsGate1", 1, kFront),
        Field("Edit19", "", 1, kFront),

        // Wave 2 inputs.
        Picture("Image15", "design_unit", "pmOffMelee", 2),
        Picture("Image16", "design_unit", "pmOffRanged", 2),
        Field("Edit20", "0", 2),
        Field("Edit21", "0", 2),
        Picture("Image17", "design_unit", "pmTools11", 2),
        Picture("Image18", "design_unit", "pmTools21", 2),
        Field("Edit22", "0", 2),
        Field("Edit23", "0", 2),
        Picture("Image19", "design_unit", "pmToolsGate1", 2, kFront),
        Field("Edit24", "0", 2, kFront),

        // Wave 3 inputs.
        Picture("Image20", "design_unit", "pmOffMelee", 3),
        Picture("Image21", "design_unit", "pmOffRanged", 3),
        Field("Edit25", "0", 3),
        Field("Edit26", "0", 3),
        Picture("Image22", "design_unit", "pmTools11", 3),
        Picture("Image23", "design_unit", "pmTools21", 3),
        Field("Edit27", "0", 3),
        Field("Edit28", "0", 3),
        Picture("Image24", "design_unit", "pmToolsGate1", 3, kFront),
        Field("Edit29", "0", 3, kFront),

        // Wave 4 inputs.
        Picture("Image25", "design_unit", "pmOffMelee", 4),
        Picture("Image26", "design_unit", "pmOffRanged", 4),
        Field("Edit30", "0", 4),
        Field("Edit31", "0", 4),
        Picture("Image27", "design_unit", "pmTools11", 4),
        Picture("Image28", "design_unit", "pmTools21", 4),
        Field("Edit32", "0", 4),
        Field("Edit33", "0", 4),
        Picture("Image29", "design_unit", "pmToolsGate1", 4, kFront),
        Field("Edit34", "0", 4, kFront),

        // Wave 5 inputs.
        Picture("Image30", "design_unit", "pmOffMelee", 5),
        Picture("Image31", "design_unit", "pmOffRanged", 5),
        Field("Edit35", "0", 5),
        Field("Edit36", "0", 5),
        Picture("Image32", "design_unit", "pmTools11", 5),
        Picture("Image33", "design_unit", "pmTools21", 5),
        Field("Edit37", "0", 5),
        Field("Edit38", "0", 5),
        Picture("Image34", "design_unit", "pmToolsGate1", 5, kFront),
        Field("Edit39", "0", 5, kFront),

        // Wave 6 inputs.
        Picture("Image35", "design_unit", "pmOffMelee", 6),
        Picture("Image36", "design_unit", "pmOffRanged", 6),
        Field("Edit40", "0", 6),
        Field("Edit41", "0", 6),
        Picture("Image37", "design_unit", "pmTools11", 6),
        Picture("Image38", "design_unit", "pmTools21", 6),
        Field("Edit42", "0", 6),
        Field("Edit43", "0", 6),
        Picture("Image39", "design_unit", "pmToolsGate1", 6, kFront),
        Field("Edit44", "0", 6, kFront),

        // Wave 1 results: wall, ranged, moat and gate values with their icons, loss and left.
        Text("Label16", "wall1", "", 1),
        Icon("Image44", "icon_wall", "Wall", 1),
        Text("Label17", "ranged", "", 1),
        Icon("Image43", "icon_ranged", "Ranged", 1),
        Text("Label18", "moat", "", 1),
        Icon("Image42", "icon_moat", "Moat", 1),
        Text("Label19", "gate", "", 1, kFront),
        Icon("Image41", "icon_gate", "Gate", 1, kFront),
        Text("Label40", "loss", "Loss after Wave", 1),
        Icon("Image75", "icon_loss", "Loss after Wave", 1),
        Text("Label10", "bal", "Left on the wall", 1),
        Icon("Image81", "icon_left", "Left on the wall", 1),
        // Wave 1's result row is the only one with a caption and a rule under it.
        Text("Label51", "One wave", "", 1),
        // A line: an edit field that is disabled and read-only, so it never takes input.
        Control{"Edit45", Kind::Rule, "", "", "", Shown::Always, "", 1, false, true},

        // Wave 2 results.
        Text("Label20", "wall1", "", 2),
        Icon("Image48", "icon_wall", "Wall", 2),
        Text("Label21", "ranged", "", 2),
        Icon("Image47", "icon_ranged", "Ranged", 2),
        Text("Label22", "moat", "", 2),
        Icon("Image46", "icon_moat", "Moat", 2),
        Text("Label23", "gate", "", 2, kFront),
        Icon("Image45", "icon_gate", "Gate", 2, kFront),
        Text("Label41", "loss", "Loss after Wave", 2),
        Icon("Image76", "icon_loss", "Loss after Wave", 2),
        Text("Label11", "bal", "Left on the wall", 2),
        Icon("Image82", "icon_left", "Left on the wall", 2),

        // Wave 3 results.
        Text("Label24", "wall1", "", 3),
        Icon("Image52", "icon_wall", "Wall", 3),
        Text("Label25", "ranged", "", 3),
        Icon("Image51", "icon_ranged", "Ranged", 3),
        Text("Label26", "moat", "", 3),
        Icon("Image50", "icon_moat", "Moat", 3),
        Text("Label27", "gate", "", 3, kFront),
        Icon("Image49", "icon_gate", "Gate", 3, kFront),
        Text("Label42", "loss", "Loss after Wave", 3),
        Icon("Image77", "icon_loss", "Loss after Wave", 3),
        Text("Label12", "bal", "Left on the wall", 3),
        Icon("Image83", "icon_left", "Left on the wall", 3),

        // Wave 4 results.
        Text("Label28", "wall1", "", 4),
        Icon("Image56", "icon_wall", "Wall", 4),
        Text("Label29", "ranged", "", 4),
        Icon("Image55", "icon_ranged", "Ranged", 4),
        Text("Label30", "moat", "", 4),
        Icon("Image54", "icon_moat", "Moat", 4),
        Text("Label31", "gate", "", 4, kFront),
        Icon("Image53", "icon_gate", "Gate", 4, kFront),
        Text("Label43", "loss", "Loss after Wave", 4),
        Icon("Image78", "icon_loss", "Loss after Wave", 4),
        Text("Label13", "bal", "Left on the wall", 4),
        Icon("Image84", "icon_left", "Left on the wall", 4),

        // Wave 5 results.
        Text("Label32", "wall1", "", 5),
        Icon("Image60", "icon_wall", "Wall", 5),
        Text("Label33", "ranged", "", 5),
        Icon("Image59", "icon_ranged", "Ranged", 5),
        Text("Label34", "moat", "", 5),
        Icon("Image58", "icon_moat", "Moat", 5),
        Text("Label35", "gate", "", 5, kFront),
        Icon("Image57", "icon_gate", "Gate", 5, kFront),
        Text("Label44", "loss", "Loss after Wave", 5),
        Icon("Image79", "icon_loss", "Loss after Wave", 5),
        Text("Label14", "bal", "Left on the wall", 5),
        Icon("Image85", "icon_left", "Left on the wall", 5),

        // Wave 6 results.
        Text("Label36", "wall1", "", 6),
        Icon("Image64", "icon_wall", "Wall", 6),
        Text("Label37", "ranged", "", 6),
        Icon("Image63", "icon_ranged", "Ranged", 6),
        Text("Label38", "moat", "", 6),
        Icon("Image62", "icon_moat", "Moat", 6),
        Text("Label39", "gate", "", 6, kFront),
        Icon("Image61", "icon_gate", "Gate", 6, kFront),
        Text("Label45", "loss", "Loss after Wave", 6),
        Icon("Image80", "icon_loss", "Loss after Wave", 6),
        Text("Label15", "bal", "Left on the wall", 6),
        Icon("Image86", "icon_left", "Left on the wall", 6),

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
    case Kind::Rule: return ControlRef{ControlKind::Edit, detail::NumberAfter(control.name, "Edit")};
    case Kind::Label: return ControlRef{ControlKind::Label, detail::NumberAfter(control.name, "Label")};
    case Kind::Picture:
    case Kind::Icon: return ControlRef{ControlKind::Image, detail::NumberAfter(control.name, "Image")};
    case Kind::CheckBox:
    case Kind::Slider: return std::nullopt;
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
}  // namespace detail

// The gate group: the controls shown only while FRONT is ticked, in design order.
inline constexpr auto kGateGroup = [] {
    std::array<ControlRef, detail::CountShown(Shown::WithFront)> group{};
    std::size_t next = 0;
    for (const Control &control : kControls)
        if (control.shown == Shown::WithFront)
            group[next++] = *RefOf(control);
    return group;
}();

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
        case Kind::Rule: ok = NumberAfter(control.name, "Edit") > 0; break;
        case Kind::Label: ok = NumberAfter(control.name, "Label") > 0; break;
        case Kind::Picture:
        case Kind::Icon: ok = NumberAfter(control.name, "Image") > 0; break;
        case Kind::CheckBox: ok = control.name == "CheckBox1"; break;
        case Kind::Slider: ok = control.name == "ScrollBar1"; break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Pictures and icons carry a bitmap and nothing else does; pictures and only pictures open a
// popup menu; every icon has a hint.
constexpr bool PicturesConsistent()
{
    for (const Control &control : kControls) {
        const bool shows_bitmap = control.kind == Kind::Picture || control.kind == Kind::Icon;
        if (shows_bitmap == control.bitmap.empty())
            return false;
        if (control.kind == Kind::Icon && control.hint.empty())
            return false;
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
        if (CountInWave(wave, Kind::Picture) != 5 || CountInWave(wave, Kind::EditField) != 5 ||
            CountInWave(wave, Kind::Icon) != 6 || CountInWave(wave, Kind::Label) != 6 + extra ||
            CountInWave(wave, Kind::Rule) != extra)
            return false;
    }
    for (const Control &control : kControls)
        if (control.wave < 0 || control.wave > 6)
            return false;
    return true;
}

}  // namespace detail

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
static_assert(ControlNamed("Edit45").kind == Kind::Rule && !ControlNamed("Edit45").enabled);
static_assert(ControlNamed("Edit14").text == "320" && ControlNamed("Edit19").text.empty());

}  // namespace form_design
