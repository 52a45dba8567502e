// Writes the page from its template (web/index.html.in) and the window's design table: every control
// at its design place and size, with its font, colours and hint, showing the first result of a
// first visit (the calculator's session started on no stored setup, as the page's module starts
// it); the page's own texts; the data block its scripts read (the menus, the controls' names, the
// window's German translations of the texts the page shows, the player's tools' commands, the
// files beside the page); the pictures' credits; the page's style. Beside the page: its scripts,
// the module (its script, its WebAssembly, and the WebAssembly as a script for a page opened from a
// folder) and the manifest that makes a served page installable.
//   write_page WEB_DIR PAGE_IMG MODULE_JS MODULE_WASM CREDITS GERMAN_TS OUT_HTML
// Run at build time under node, with the real file system.

#include "calculator/control_names.h"
#include "calculator/wording.h"
#include "calculator/form_design.h"
#include "calculator/json_text.h"
#include "calculator/markup.h"
#include "calculator/messages.h"
#include "calculator/player_tools.h"
#include "catalogue/held.h"
#include "catalogue/tables.h"
#include "calculator/form_view.h"
#include "layout/window_layout.h"
#include "settings/locations.h"
#include "web/page_session.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fd = form_design;
namespace lo = layout;

namespace {

std::string Read(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || text.str().empty())
        throw std::runtime_error("write_page: cannot read " + path);
    return text.str();
}

std::string FontStyle(const lo::Font &font)
{
    const lo::FontSubstitution &substitution = lo::SubstitutionFor(font.face);
    std::string families = "'" + std::string(substitution.design_family) + "'";
    for (const std::string_view substitute : substitution.substitutes)
        families += ", '" + std::string(substitute) + "'";
    // The design's pixel size times the page's scale.
    return "font: " + std::to_string(lo::WeightOf(font)) + " calc(" + std::to_string(font.pixel_height) +
        " * var(--u)) " + families + ", sans-serif;";
}

// A file's bytes as base64, by node's own encoder (the writer runs under node): its length, then
// its text, which is ASCII.
EM_JS(int, Base64Length, (const char *path), {
    Module.base64 = require('fs').readFileSync(UTF8ToString(path)).toString('base64');
    return Module.base64.length;
});
EM_JS(void, Base64Text, (char *out), {
    for (var i = 0; i < Module.base64.length; ++i)
        HEAPU8[out + i] = Module.base64.charCodeAt(i);
});

std::string Base64(const std::string &path)
{
    std::string text(static_cast<std::size_t>(Base64Length(path.c_str())), '\0');
    Base64Text(text.data());
    return text;
}

// The window's icons, each drawn by one style rule with its picture inside: the page shows them
// without asking the browser for a file per picture before the first result.
std::string IconStyles(const std::string &pictureFolder)
{
    std::set<std::string_view> icons;
    for (const fd::Control &control : fd::kControls)
        if (control.kind == fd::Kind::Icon)
            icons.insert(control.bitmap);
    std::string out;
    for (const std::string_view icon : icons)
        out += "." + std::string(icon) + " { background-image: url(data:image/png;base64," +
            Base64(pictureFolder + "/" + std::string(icon) + ".png") + ") }\n";
    return out;
}

int MenuIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kPopupMenus.size(); ++i)
        if (MenuName(kPopupMenus[i]) == name)
            return static_cast<int>(i);
    return -1;
}

// Equipment, whose names leave out the bonus the values tell.
bool IsEquipment(PopupMenu menu)
{
    return menu == PopupMenu::Gate || menu == PopupMenu::Moat || (menu >= PopupMenu::Wall1 && menu <= PopupMenu::Wall5);
}

// The page's blocks. Where the screen is as wide as the design, the blocks vanish and every control
// sits at its design place; below that, the blocks flow one after another, each keeping its
// controls as the design places them, so that a phone shows the design's own groups stacked.
struct Block {
    std::string name;
    int wave = 0;
    std::vector<const fd::Control *> controls;
    int left = 0, top = 0, right = 0, bottom = 0;  // design extent
};

// The design's areas: castle base values, commanders, wall slots by pairs (so that a phone holds
// them), moat and gate with FRONT and the fifth slot, garrison, balance; then one block per wave.
std::string AreaOf(const fd::Control &control)
{
    if (control.wave > 0)
        return "wave" + std::to_string(control.wave);
    if (lo::PlaceOf(control).left < 200)
        return lo::PlaceOf(control).top < 60 ? "castle" : "commanders";
    if (lo::PlaceOf(control).left >= 500 && lo::PlaceOf(control).top < 170)
        return "moat-gate";
    if (control.kind == fd::Kind::Picture && lo::PlaceOf(control).top < 100)
        return lo::PlaceOf(control).left < 345 ? "walls-a" : "walls-b";
    return lo::PlaceOf(control).top < 212 ? "garrison" : "balance";
}

// The width a label that follows its text takes: room for a few wide digits.
int ExtentRight(const fd::Control &control)
{
    return lo::PlaceOf(control).left +
        (lo::PlaceOf(control).width > 0 ? lo::PlaceOf(control).width : lo::PlaceOf(control).font.pixel_height * 3);
}

// Room above a wave's controls for its heading, when the blocks flow.
constexpr int kHeadingRoom = 24;

std::vector<Block> Blocks()
{
    std::vector<Block> blocks;
    for (const fd::Control &control : fd::kControls) {
        const std::string area = AreaOf(control);
        auto block = std::find_if(blocks.begin(), blocks.end(), [&](const Block &b) { return b.name == area; });
        if (block == blocks.end()) {
            blocks.push_back({area, control.wave, {}, 1 << 20, 1 << 20, 0, 0});
            block = std::prev(blocks.end());
        }
        block->controls.push_back(&control);
    }
    // The waves come last, in order, as the design reads; the other areas in design order.
    std::stable_partition(blocks.begin(), blocks.end(), [](const Block &b) { return b.wave == 0; });
    return blocks;
}

// Where a control sits inside its block when the blocks flow. Every wave takes wave 2's layout
// control by control (the waves list their controls alike), so wave 1's gate tool comes under its
// tools as in the others; wave 1's caption and rule, which have no counterpart, stay out.
struct FlowPlace {
    bool shown = false;
    int left = 0, top = 0;
    int right = -1;  // the slider's distance from its block's right edge, when it stretches
};

std::string Number(int value)
{
    return std::to_string(value);
}

// The control's fields of the page's style: design place and size, the place inside its block and
// the font's size, all in design pixels that the style multiplies by the page's scale.
std::string Place(const fd::Control &control, const FlowPlace &flow)
{
    std::string place = "--x:" + Number(lo::PlaceOf(control).left) + ";--y:" + Number(lo::PlaceOf(control).top) + ";";
    if (lo::PlaceOf(control).width > 0)
        place += "--w:" + Number(lo::PlaceOf(control).width) + ";--h:" + Number(lo::PlaceOf(control).height) + ";";
    place += flow.shown ? "--nx:" + Number(flow.left) + ";--ny:" + Number(flow.top) + ";" : "";
    place += flow.right >= 0 ? "--nr:" + Number(flow.right) + ";" : "";
    return place;
}

// A control's shared name: its pattern, the value of a name that never changes (an icon's hint)
// and the context its translation lies in. Nothing for what screen readers skip or name by its
// own text.
struct SharedName {
    SharedName(ControlName shared, std::string_view fixed = {}, std::string_view translated = kControlNamesContext)
        : name(shared), value(fixed), context(translated)
    {}
    ControlName name;
    std::string_view value;
    std::string_view context;
};

std::optional<SharedName> SharedNameOf(const fd::Control &control)
{
    if (IsDecoration(control.name))
        return std::nullopt;
    const std::optional<ControlRef> ref = fd::RefOf(control);
    switch (control.kind) {
    case fd::Kind::EditField: return SharedName{FieldName(ref->number)};
    case fd::Kind::Label:
        if (const std::optional<ControlName> name = ValueLabelName(ref->number))
            return SharedName{*name};
        return std::nullopt;
    case fd::Kind::Picture:
        if (const std::optional<PicturePlace> place = PlaceOfPicture(ref->number))
            return SharedName{PlaceName(*place), {}, "PictureTips"};
        return std::nullopt;
    case fd::Kind::Icon: return SharedName{IconName(control.wave), control.hint};
    case fd::Kind::Slider: return SharedName{ControlName{kBalanceName}};
    case fd::Kind::CheckBox:
    case fd::Kind::Rule: return std::nullopt;
    }
    return std::nullopt;
}

// The name of a control that keeps it (a field, an icon, the slider), as an English page carries
// it: the script names the controls anew in another language.
std::string StaticName(const fd::Control &control)
{
    const std::optional<SharedName> shared = SharedNameOf(control);
    const bool kept =
        control.kind == fd::Kind::EditField || control.kind == fd::Kind::Icon || control.kind == fd::Kind::Slider;
    return shared && kept ? " aria-label=\"" + MarkupEscaped(EnglishName(shared->name, shared->value)) + "\"" : "";
}

// The name of a picture as the first result shows it: its place, and what it holds as its menu
// names it.
std::string PictureName(const fd::Control &control, const PageSession &first)
{
    const std::optional<SharedName> shared = SharedNameOf(control);
    const int index = MenuIndex(control.popup);
    if (!shared || index < 0)
        return "";
    const PopupMenu menu = kPopupMenus[static_cast<std::size_t>(index)];
    const std::int32_t held = CurrentChoice(first.session.State(), *PlaceOfPicture(fd::RefOf(control)->number));
    std::string_view caption;
    for (const MenuItemInfo &item : MenuItems(menu))
        if (!item.hidden && item.choice == held)
            caption = HeldName(item.caption, IsEquipment(menu));
    const std::string name = MarkupEscaped(EnglishName(shared->name) + ": " + std::string(caption));
    return " aria-label=\"" + name + "\" title=\"" + name + "\"";
}

// A control as the page's first result shows it: the session's texts, colours, pictures and
// visibility on the design's controls, and the names the script gives them for screen readers
// (which a kept result drawn over it takes away until the script names them).
std::string Control(const fd::Control &control, const FlowPlace &flow, bool atEnd, const PageSession &first)
{
    const std::string place = Place(control, flow);
    // The window carries its font and colours; a control sets only those that differ, so the
    // browser reads in and matches far fewer styles.
    std::string style = place;
    if (lo::PlaceOf(control).font != lo::kWindow.font)
        style += FontStyle(lo::PlaceOf(control).font);
    const std::optional<ControlRef> ref = fd::RefOf(control);
    const bool coloured = ref && ref->kind == ControlKind::Label && first.form.Coloured(ref->number);
    if (const Rgb text =
            coloured ? first.form.LabelColour(ref->number) : lo::TextColour(lo::PlaceOf(control).text_role);
        text != lo::kWindowText)
        style += "color:" + MarkupColour(text) + ";";
    if (const Rgb back = lo::BackgroundColour(lo::PlaceOf(control).background); back != lo::kWindow.colour)
        style += "background:" + MarkupColour(back) + ";";
    const std::string id = " id=\"" + std::string(control.name) + "\"";
    const bool shown = ref ? first.form.IsVisible(*ref) : control.shown != fd::Shown::WithFront;
    const std::string hidden = shown ? "" : " hidden";
    const std::string classes = std::string(atEnd ? " end" : "") + (flow.shown ? "" : " design-only");
    const std::string title = control.hint.empty() ? "" : " title=\"" + MarkupEscaped(control.hint) + "\"";
    const std::string number = ref ? std::to_string(ref->number) : "";
    switch (control.kind) {
    case fd::Kind::EditField:
        return "<input" + id + " class=\"field" + classes + "\" data-edit=\"" + number + "\" style=\"" + style +
            "\" value=\"" + MarkupEscaped(first.form.EditText(ref->number)) + "\"" + StaticName(control) +
            " inputmode=\"numeric\" autocomplete=\"off\" spellcheck=\"false\"" + hidden + ">";
    case fd::Kind::Label:
        // A value is read with its name, which the script writes beside it; a caption by its text.
        if (const std::optional<ControlName> name = ValueLabelName(ref->number))
            return "<span" + id + " class=\"label" + classes + "\" data-label=\"" + number + "\" style=\"" + style +
                "\"" + title + hidden + "><span class=\"spoken\">" +
                MarkupEscaped(EnglishName(*name, first.form.LabelText(ref->number))) +
                "</span><span class=\"value\" aria-hidden=\"true\">" +
                MarkupEscaped(first.form.LabelText(ref->number)) + "</span></span>";
        return "<span" + id + " class=\"label" + classes + "\" data-label=\"" + number + "\" style=\"" + style + "\"" +
            title + hidden + (IsDecoration(control.name) ? " aria-hidden=\"true\"" : "") + ">" +
            MarkupEscaped(first.form.LabelText(ref->number)) + "</span>";
    case fd::Kind::Picture: {
        // The choice the session shows, not the design's placeholder. Tab reaches it after its
        // block's fields; it opens its menu from the keyboard.
        const auto picture = first.pictures.Shown().find(ref->number);
        const std::string source = picture == first.pictures.Shown().end()
            ? ""
            : " src=\"" + MarkupEscaped(PagePicture(picture->second)) + "\"";
        return "<img" + id + source + " class=\"picture" + classes + "\" data-image=\"" + number + "\" data-menu=\"" +
            std::to_string(MenuIndex(control.popup)) + "\" style=\"" + place +
            "\" tabindex=\"0\" role=\"button\" aria-haspopup=\"menu\" draggable=\"false\"" +
            PictureName(control, first) + hidden + ">";
    }
    case fd::Kind::Icon:
        return "<span" + id + " class=\"icon " + std::string(control.bitmap) + classes + "\" data-image=\"" + number +
            "\" role=\"img\" style=\"" + place + "\"" + title + StaticName(control) + hidden + "></span>";
    case fd::Kind::CheckBox:
        return "<label" + id + " class=\"check" + classes + "\" style=\"" + style +
            "\"><input type=\"checkbox\" autocomplete=\"off\"" + (first.form.FrontChecked() ? " checked" : "") + ">" +
            MarkupEscaped(control.text) + "</label>";
    case fd::Kind::Slider:
        return "<input" + id + " class=\"slider" + classes + "\" type=\"range\" autocomplete=\"off\" min=\"" +
            std::to_string(fd::kBalanceSlider.minimum) + "\" max=\"" + std::to_string(fd::kBalanceSlider.maximum) +
            "\" step=\"" + std::to_string(fd::kBalanceSlider.single_step) + "\" value=\"" +
            std::to_string(first.form.SliderPosition()) + "\" style=\"" + place + "\"" + StaticName(control) +
            " aria-valuetext=\"" +
            MarkupEscaped(
                   Filled(kBalanceShares,
                          {first.form.LabelText(kMeleePercentLabel), first.form.LabelText(kRangedPercentLabel)})) +
            "\">";
    case fd::Kind::Rule:
        return "<div" + id + " class=\"rule" + classes + "\" aria-hidden=\"true\" style=\"" + place +
            "background:" + MarkupColour(lo::BackgroundColour(lo::PlaceOf(control).background)) + ";\"></div>";
    }
    return "";
}

// A text of the page's own, marked for its translation: the rest of an element's start tag and its
// text. A text with a number to fill in keeps its pattern in the mark.
std::string Own(std::string_view text, const std::string &number = {})
{
    if (number.empty())
        return " data-tr>" + MarkupEscaped(text);
    return " data-tr=\"" + MarkupEscaped(text) + "\" data-arg=\"" + number + "\">" +
        MarkupEscaped(Filled(text, {number}));
}

// A command's text as a button shows it, without the mark of its access key ("Player &tools").
std::string WithoutAccessKey(std::string_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i)
        shown += text[i] == '&' && i + 1 < text.size() ? text[++i] : text[i];
    return shown;
}

bool TakesFocus(const fd::Control &control)
{
    return control.kind == fd::Kind::EditField || control.kind == fd::Kind::CheckBox ||
        control.kind == fd::Kind::Slider;
}

// A block's controls: its fields, FRONT and the slider first, then its pictures, then what takes
// no focus, so that Tab reaches the pictures after the fields.
std::string BlockMarkup(Block &block, const Block *waveTemplate, const PageSession &first)
{
    const auto order = [](const fd::Control *c) { return TakesFocus(*c) ? 0 : c->kind == fd::Kind::Picture ? 1 : 2; };
    const Block &shape = waveTemplate ? *waveTemplate : block;
    std::vector<FlowPlace> flow(block.controls.size());
    for (std::size_t i = 0; i < block.controls.size() && i < shape.controls.size(); ++i)
        flow[i] = {true, lo::PlaceOf(*shape.controls[i]).left,
                   lo::PlaceOf(*shape.controls[i]).top + (block.wave > 0 ? kHeadingRoom : 0)};
    int left = 1 << 20, top = 1 << 20, right = 0, bottom = 0;
    for (const fd::Control *c : shape.controls) {
        left = std::min(left, lo::PlaceOf(*c).left);
        top = std::min(top, lo::PlaceOf(*c).top);
        right = std::max(right, ExtentRight(*c));
        bottom = std::max(
            bottom,
            lo::PlaceOf(*c).top +
                (lo::PlaceOf(*c).height > 0 ? lo::PlaceOf(*c).height : lo::PlaceOf(*c).font.pixel_height * 3 / 2));
    }
    for (FlowPlace &place : flow) {
        place.left -= left;
        place.top -= top;
    }
    const int width = right - left, height = bottom - top + (block.wave > 0 ? kHeadingRoom : 0);
    // A block wider than a phone keeps its ends at its edges and lets the slider between them take
    // what is left.
    const bool stretches = std::any_of(block.controls.begin(), block.controls.end(),
                                       [](const fd::Control *c) { return c->kind == fd::Kind::Slider; });
    std::string out = "<div class=\"block" + std::string(stretches ? " stretch" : "") + "\" id=\"block-" + block.name +
        "\" style=\"--bw:" + Number(width) + ";--bh:" + Number(height) + "\">\n";
    if (block.wave > 0)
        out +=
            "<h2 class=\"block-title\"" + Own(QT_TRANSLATE_NOOP("WebPage", "Wave %1"), Number(block.wave)) + "</h2>\n";
    for (int rank = 0; rank < 3; ++rank)
        for (std::size_t i = 0; i < block.controls.size(); ++i) {
            const fd::Control &control = *block.controls[i];
            if (order(&control) != rank)
                continue;
            const bool atEnd = stretches && control.kind != fd::Kind::Slider &&
                2 * (lo::PlaceOf(control).left - left) + std::max(lo::PlaceOf(control).width, 0) > width;
            FlowPlace place = flow[i];
            if (atEnd)
                place.left = width - (ExtentRight(control) - left);  // the distance from the block's right edge
            if (stretches && control.kind == fd::Kind::Slider)
                place.right = width - (ExtentRight(control) - left);
            out += Control(control, place, atEnd, first) + "\n";
        }
    return out + "</div>\n";
}

// Every popup menu, in kPopupMenus order: its items' captions, names, pictures and choices.
std::string Menus()
{
    std::string out = "[";
    for (std::size_t i = 0; i < kPopupMenus.size(); ++i) {
        out += i > 0 ? ",[" : "[";
        bool first = true;
        const PopupMenu menu = kPopupMenus[i];
        const bool equipment = IsEquipment(menu);
        for (const MenuItemInfo &item : MenuItems(menu)) {
            if (item.hidden)
                continue;
            out += first ? "{" : ",{";
            first = false;
            out += "\"caption\":" + Json(item.caption) + ",\"name\":" + Json(HeldName(item.caption, equipment)) +
                ",\"picture\":" + Json(item.icon ? PagePicture(item.picture) : "") +
                ",\"choice\":" + std::to_string(item.choice) + "}";
        }
        out += "]";
    }
    return out + "]";
}

// The pictures' credits, from the picture folder's own file: its headings, paragraphs and table
// as markup.
std::string Credits(const std::string &markdown)
{
    std::istringstream in(markdown);
    std::string out, paragraph, line;
    bool table = false;
    const auto flush = [&] {
        if (!paragraph.empty())
            out += "<p>" + MarkupEscaped(paragraph) + "</p>\n";
        paragraph.clear();
        if (table)
            out += "</table>\n";
        table = false;
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with("# ")) {
            flush();
            out += "<h3>" + MarkupEscaped(line.substr(2)) + "</h3>\n";
        } else if (line.starts_with("|")) {
            if (line.starts_with("|---"))
                continue;
            const bool head = !table;
            if (!table) {
                if (!paragraph.empty())
                    out += "<p>" + MarkupEscaped(paragraph) + "</p>\n";
                paragraph.clear();
                out += "<table>\n";
                table = true;
            }
            out += "<tr>";
            std::istringstream cells(line.substr(1));
            for (std::string cell; std::getline(cells, cell, '|');) {
                const auto first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
                cell = first == std::string::npos ? "" : cell.substr(first, last - first + 1);
                out += (head ? "<th>" : "<td>") + MarkupEscaped(cell) + (head ? "</th>" : "</td>");
            }
            out += "</tr>\n";
        } else if (line.empty()) {
            flush();
        } else {
            paragraph += (paragraph.empty() ? "" : " ") + line;
        }
    }
    flush();
    return out;
}

// One control's name: the value is there for a name that never changes (an icon's hint); the
// script fills in the rest.
std::string NameEntry(const ControlName &name, std::string_view value, std::string_view context)
{
    return "{\"pattern\":" + Json(name.pattern) + ",\"wave\":" + Number(name.wave) + ",\"word\":" + Json(name.word) +
        ",\"value\":" + Json(value) + ",\"context\":" + Json(context) + "}";
}

// Every control's accessible name from the shared names, by control id; the balance slider's
// shares and the labels that show them; each wave's loss and left labels, which the results'
// announcement reads. Fields of the data block.
std::string Names()
{
    std::string names = "{";
    for (const fd::Control &control : fd::kControls)
        if (const std::optional<SharedName> shared = SharedNameOf(control))
            names += (names.size() > 1 ? "," : "") + Json(control.name) + ":" +
                NameEntry(shared->name, shared->value, shared->context);
    std::string results = "[";
    for (int wave = 1; wave <= kWaves; ++wave) {
        const ResultLabels &labels = kResultLabels[static_cast<std::size_t>(wave)];
        results +=
            (wave > 1 ? ",{\"loss\":" : "{\"loss\":") + Number(labels.loss) + ",\"left\":" + Number(labels.left) + "}";
    }
    return "\"names\":" + names + "},\n\"balanceShares\":" + Json(kBalanceShares) + ",\n\"shareLabels\":[" +
        Number(kMeleePercentLabel) + "," + Number(kRangedPercentLabel) + "],\n\"results\":" + results + "]";
}

std::string XmlText(std::string text)
{
    static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto &[entity, character] : kEntities)
        for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += character.size())
            text.replace(at, entity.size(), character);
    return text;
}

// The window's German translations of the texts the page shows (the controls' names and the
// page's own texts), as one object of "context\u0004source": translation. Unfinished ones stay out.
std::string German(const std::string &ts)
{
    static constexpr std::string_view kContexts[] = {"WindowAccess", "PictureTips", "WebPage",
                                                     "PlayerTools",  "ChartWindow", kMessagesContext};
    const auto between = [](const std::string &text, std::string_view open, std::string_view close, std::size_t from,
                            std::size_t end) -> std::optional<std::pair<std::string, std::size_t>> {
        const std::size_t start = text.find(open, from);
        if (start == std::string::npos || start >= end)
            return std::nullopt;
        const std::size_t stop = text.find(close, start + open.size());
        if (stop == std::string::npos || stop > end)
            return std::nullopt;
        return std::pair(text.substr(start + open.size(), stop - start - open.size()), stop + close.size());
    };
    std::string out = "{";
    for (std::size_t at = 0; (at = ts.find("<context>", at)) != std::string::npos;) {
        const std::size_t end = ts.find("</context>", at);
        const auto name = between(ts, "<name>", "</name>", at, end);
        if (!name || std::find(std::begin(kContexts), std::end(kContexts), name->first) == std::end(kContexts)) {
            at = end;
            continue;
        }
        for (std::size_t message = at;
             (message = ts.find("<message>", message)) != std::string::npos && message < end;) {
            const std::size_t stop = ts.find("</message>", message);
            const auto source = between(ts, "<source>", "</source>", message, stop);
            const auto translation = between(ts, "<translation>", "</translation>", message, stop);
            if (source && translation && !translation->first.empty())
                out += (out.size() > 1 ? "," : "") + Json(name->first + '\x04' + XmlText(source->first)) + ":" +
                    Json(XmlText(translation->first));
            message = stop;
        }
        at = end;
    }
    return out + "}";
}

// The player's tools' commands, the text as the window's translations know it.
std::string Commands()
{
    std::string out = "[";
    for (const PlayerCommand &command : kPlayerCommands)
        out += (out.size() > 1 ? ",{\"name\":" : "{\"name\":") + Json(command.name) +
            ",\"text\":" + Json(command.text) + ",\"keys\":" + Json(command.keys) + "}";
    return out + "]";
}

// The tools' menu's groups of commands, by name.
std::string ToolGroups()
{
    std::string out = "[";
    for (const std::vector<std::string_view> &group : kToolGroups) {
        out += out.size() > 1 ? ",[" : "[";
        for (const std::string_view &name : group)
            out += (&name == &group.front() ? "" : ",") + Json(name);
        out += "]";
    }
    return out + "]";
}

void WriteFile(const std::filesystem::path &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("write_page: cannot write " + path.string());
}

// The files beside the page, as its data block names them for its scripts.
struct PageFile {
    std::string_view key, name;
};
constexpr PageFile kPageScript{"pageScript", "battlecalc-page.js"};
constexpr PageFile kToolsScript{"toolsScript", "battlecalc-tools.js"};
constexpr PageFile kModuleScript{"moduleScript", "battlecalc.js"};
constexpr PageFile kWasm{"wasm", "battlecalc.wasm"};
constexpr PageFile kWasmScript{"wasmScript", "battlecalc-wasm.js"};
constexpr PageFile kPageFiles[] = {kPageScript, kToolsScript, kModuleScript, kWasm, kWasmScript};

// The module beside the page: its script as it is, its WebAssembly as it is for a served page,
// whose browser compiles it while it arrives, and as base64 in a script for a page opened from a
// folder, where the browser fetches no files but runs scripts (loader.js).
void WriteModule(const char *moduleJs, const char *moduleWasm, const std::filesystem::path &folder)
{
    WriteFile(folder / kModuleScript.name, Read(moduleJs));
    WriteFile(folder / kWasm.name, Read(moduleWasm));
    WriteFile(folder / kWasmScript.name, "var BattleCalcWasm64 = '" + Base64(moduleWasm) + "';\n");
}

// What a browser needs to install the page as an app: its name, the window's colour, our icons.
void WriteManifest(const std::filesystem::path &folder)
{
    const std::string colour = Json(MarkupColour(lo::kWindow.colour));
    std::string icons;
    for (const int size : {48, 256}) {
        const std::string side = std::to_string(size);
        icons += (icons.empty() ? "" : ",\n    ") + std::string("{\"src\": \"img/app_") + side +
            ".png\", \"sizes\": \"" + side + "x" + side + "\", \"type\": \"image/png\"}";
    }
    WriteFile(folder / "manifest.webmanifest",
              "{\n  \"name\": " + Json(fd::kCaption) + ",\n  \"short_name\": " + Json(fd::kCaption) +
                  ",\n  \"start_url\": \"./index.html\",\n  \"scope\": \"./\",\n  \"display\": \"standalone\",\n"
                  "  \"background_color\": " +
                  colour + ",\n  \"theme_color\": " + colour + ",\n  \"icons\": [\n    " + icons +
                  ",\n    {\"src\": \"img/app.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\"}\n  ]\n}\n");
}

// The page's first result, as a first visit draws it: the session started on no stored files (in
// an empty `scratch` folder), and options.ini as the page then keeps it; none where the result
// depends on the browser's decimal separator or says something, so that the page waits for its
// module to draw it in every browser.
struct FirstResult {
    std::unique_ptr<PageSession> page;
    std::optional<std::string> kept;
};

FirstResult StartFirstResult(const std::filesystem::path &scratch)
{
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    const auto started = [&](std::string_view locale) {
        auto page = std::make_unique<PageSession>(scratch);
        page->Start(locale);
        return page;
    };
    FirstResult first{started("C"), std::nullopt};
    const bool quiet = first.page->messages.empty();
    const std::string drawn = first.page->Changes();
    // A decimal comma and the Arabic separator.
    const bool everywhere = started("de_DE")->Changes() == drawn && started("ar")->Changes() == drawn;
    first.page->session.Run([&] { first.page->session.Save(); });
    if (quiet && everywhere && first.page->messages.empty() && !std::filesystem::exists(scratch / kCustomFile))
        first.kept = Read((scratch / kOptionsFile).string());
    std::filesystem::remove_all(scratch);
    return first;
}

// Where the page keeps a settings file in the browser's local storage.
std::string StorageKey(std::string_view name)
{
    return "battlecalc/" + std::string(name);
}

// A data block of the page, safe inside a script element.
std::string DataBlock(std::string data)
{
    // "</script" cannot end the block: a slash may be escaped in JSON's strings.
    for (std::size_t at = 0; (at = data.find("</", at)) != std::string::npos; at += 3)
        data.replace(at, 2, "<\\/");
    return data;
}

// The data the page's head reads to start it (web/page.d.ts's PageStart), kept small: the head
// reads it before the first result is on the screen.
std::string StartData(const FirstResult &first, const std::string &build)
{
    std::string files = "{";
    for (const PageFile &file : kPageFiles)
        files += (files.size() > 1 ? "," : "") + Json(file.key) + ":" + Json(file.name);
    return DataBlock("{\"firstSetup\":" + (first.kept ? Json(*first.kept) : "null") + ",\n\"build\":" + Json(build) +
                     ",\n\"settingsFiles\":{\"options\":" + Json(kOptionsFile) + ",\"custom\":" + Json(kCustomFile) +
                     "},\n\"storage\":{\"options\":" + Json(StorageKey(kOptionsFile)) +
                     ",\"custom\":" + Json(StorageKey(kCustomFile)) + ",\"shown\":" + Json(StorageKey("shown")) +
                     "},\n\"files\":" + files + "}}");
}

// The tables the page's script reads once it runs (the rest of web/page.d.ts's PageData), at the
// page's end.
std::string Tables(const std::string &germanTs)
{
    return DataBlock("{\"menus\":" + Menus() + ",\n" + Names() + ",\n\"german\":" + German(germanTs) +
                     ",\n\"commands\":" + Commands() + ",\n\"toolGroups\":" + ToolGroups() + "}");
}

// The page's own texts, by their names in the template, marked for the window's translation tool.
struct PageText {
    std::string_view name, text;
};
constexpr PageText kPageTexts[] = {
    {"IMPORT_OPTIONS", QT_TRANSLATE_NOOP("WebPage", "Import options.ini")},
    {"IMPORT_CUSTOM", QT_TRANSLATE_NOOP("WebPage", "Import custom.ini")},
    {"EXPORT_OPTIONS", QT_TRANSLATE_NOOP("WebPage", "Export options.ini")},
    {"EXPORT_CUSTOM", QT_TRANSLATE_NOOP("WebPage", "Export custom.ini")},
    {"HELP", QT_TRANSLATE_NOOP("WebPage", "Help (F1)")},
    {"COPY_LINK", QT_TRANSLATE_NOOP("WebPage", "Copy link")},
    {"HOW_TO_USE", QT_TRANSLATE_NOOP("WebPage", "How to use")},
    {"HELP_CONTROLS",
     QT_TRANSLATE_NOOP(
         "WebPage",
         "Type the castle's base values, the commander's and castellan's bonuses and the soldiers on the "
         "wall. Choose what each picture holds from its menu: right-click it, press and hold it on a touch "
         "screen, or Tab to it and press Enter, Space, Shift+F10 or the Menu key. Double-click a picture or "
         "press Delete on it to empty it. Enter, leaving a field, the balance slider and the FRONT box "
         "recalculate all six waves: each wave shows the defenders lost and the defenders left on the wall.")},
    {"HELP_KEPT",
     QT_TRANSLATE_NOOP(
         "WebPage",
         "The setup stays in this browser and comes back at the next visit. Export options.ini to keep it "
         "as a file or move it to the desktop calculator; Import options.ini brings a setup back.")},
    {"HELP_TOOLS",
     QT_TRANSLATE_NOOP(
         "WebPage",
         "Player tools (F10, or right-click the window's background) saves the setup as a file (Ctrl+S) "
         "and opens one (Ctrl+O), goes back to the setup before an open or a best balance (Ctrl+Z) and "
         "forth again (Ctrl+Shift+Z), moves the slider to the best balance (F3), names the smallest "
         "garrison that holds and the smallest attacks that take the wall (F4) and draws the chart of the "
         "defence (F2).")},
    {"HELP_LINK",
     QT_TRANSLATE_NOOP("WebPage",
                       "Copy link gives the page's address with the setup in it: opened on any device, it shows that "
                       "setup, and the setup kept there stays until something is changed. The desktop calculator's "
                       "background menu (Copy setup link) and battlecalc-cli --link give the same link.")},
    {"VERSION_PATTERN", QT_TRANSLATE_NOOP("WebPage", "Version %1.")},
    {"CLOSE", QT_TRANSLATE_NOOP("WebPage", "Close")},
};

// The template with each name between at signs replaced by its text, in one pass: a text put in is
// not read again. A name the template does not know, or one it leaves unused, is a fault of the
// build.
std::string FilledTemplate(std::string_view skeleton,
                           const std::vector<std::pair<std::string_view, std::string>> &fills)
{
    std::string out;
    std::set<std::string_view> used;
    for (std::size_t at = 0; at < skeleton.size();) {
        const std::size_t open = skeleton.find('@', at);
        const std::size_t close = open == std::string_view::npos ? open : skeleton.find('@', open + 1);
        if (close == std::string_view::npos) {
            out += skeleton.substr(at);
            break;
        }
        const std::string_view name = skeleton.substr(open + 1, close - open - 1);
        const auto fill = std::find_if(fills.begin(), fills.end(), [&](const auto &f) { return f.first == name; });
        if (fill == fills.end())
            throw std::runtime_error("write_page: the template names no text " + std::string(name));
        out += skeleton.substr(at, open - at);
        out += fill->second;
        used.insert(name);
        at = close + 1;
    }
    if (used.size() != fills.size())
        throw std::runtime_error("write_page: the template leaves a text unused");
    return out;
}

// The page and its scripts; its module lies beside it.
void Write(const std::filesystem::path &web, const char *pictureFolder, const char *credits, const char *german,
           const std::string &build, const char *outHtml)
{
    const std::filesystem::path folder = std::filesystem::path(outHtml).parent_path();
    const FirstResult first = StartFirstResult(folder / "first-result-settings");
    std::string controls;
    std::vector<Block> blocks = Blocks();
    const auto wave2 = std::find_if(blocks.begin(), blocks.end(), [](const Block &b) { return b.wave == 2; });
    for (Block &block : blocks)
        controls += BlockMarkup(block, block.wave > 0 ? &*wave2 : nullptr, *first.page);
    std::vector<std::pair<std::string_view, std::string>> fills = {
        {"CAPTION", MarkupEscaped(fd::kCaption)},
        {"WINDOW_COLOUR", MarkupColour(lo::kWindow.colour)},
        {"START_DATA", StartData(first, build)},
        {"TABLES", Tables(Read(german))},
        {"LOADER_JS", Read((web / "loader.js").string())},
        {"STYLE",
         Read((web / "page.css").string()) + IconStyles(pictureFolder) +
             ":root { --design-width: " + Number(lo::kCanvasWidth) + "; --design-height: " + Number(lo::kCanvasHeight) +
             " }\n#window { background: " + MarkupColour(lo::kWindow.colour) +
             "; color: " + MarkupColour(lo::kWindowText) + "; " + FontStyle(lo::kWindow.font) + " }\n"},
        {"TOOLS_KEYS", std::string(Command("ToolsMenu").keys)},
        {"TOOLS", MarkupEscaped(WithoutAccessKey(Command("ToolsMenu").text))},
        {"CONTROLS", controls},
        {"VERSION", BATTLECALC_VERSION},
        {"VERSION_TEXT", MarkupEscaped(Filled(QT_TRANSLATE_NOOP("WebPage", "Version %1."), {BATTLECALC_VERSION}))},
        {"CREDITS", Credits(Read(credits))},
    };
    for (const PageText &text : kPageTexts)
        fills.emplace_back(text.name, MarkupEscaped(text.text));
    WriteFile(outHtml, FilledTemplate(Read((web / "index.html.in").string()), fills));
    WriteFile(folder / kPageScript.name, Read((web / "page.js").string()));
    WriteFile(folder / kToolsScript.name, Read((web / "tools.js").string()));
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 8) {
        std::cerr << "usage: write_page WEB_DIR PAGE_IMG MODULE_JS MODULE_WASM CREDITS GERMAN_TS OUT_HTML\n";
        return 1;
    }
    try {
        const std::filesystem::path folder = std::filesystem::path(argv[7]).parent_path();
        WriteModule(argv[3], argv[4], folder);
        WriteManifest(folder);
        Write(argv[1], argv[2], argv[5], argv[6], std::to_string(std::hash<std::string>{}(Read(argv[4]))), argv[7]);
    } catch (const std::exception &error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
