// Writes the page from the window's design table: every control at its design place and size, with
// its font, colours and hint, showing the first result of a first visit (the calculator's session
// started on no stored setup, as the page's module starts it); the pictures' popup menus from the
// catalogue, with their pictures; the window's caption and colour; the help with the pictures'
// credits; then the page's style. Beside the page: its script with the tables it reads (the menus,
// the controls' names, the window's German translations of the texts the page shows), the player's
// tools' script, the module (its script, its WebAssembly, and the WebAssembly as a script for a
// page opened from a folder) and the manifest that makes a served page installable.
//   write_page PAGE_JS PAGE_CSS PAGE_IMG MODULE_JS MODULE_WASM CREDITS GERMAN_TS OUT_HTML
// Run at build time under node, with the real file system.

#include "calculator/control_names.h"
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

// The window's translation tool finds the page's own texts by this marker, in the context
// "WebPage"; here it leaves them as they are.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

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

std::string Base64(std::string_view bytes)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kDigits[group >> (18 - 6 * k) & 63] : '=';
    }
    return out;
}

// The window's icons, each drawn by one style rule with its picture inside: the page shows them
// without asking the browser for a file per picture before the first result.
std::string IconStyles(const std::string &picture_folder)
{
    std::set<std::string_view> icons;
    for (const fd::Control &control : fd::kControls)
        if (control.kind == fd::Kind::Icon)
            icons.insert(control.bitmap);
    std::string out;
    for (const std::string_view icon : icons)
        out += "." + std::string(icon) + " { background-image: url(data:image/png;base64," +
            Base64(Read(picture_folder + "/" + std::string(icon) + ".png")) + ") }\n";
    return out;
}

std::string Png(std::string_view picture)
{
    std::string path(picture);
    if (path.ends_with(".bmp"))
        path.replace(path.size() - 4, 4, ".png");
    return path;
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
std::string Control(const fd::Control &control, const FlowPlace &flow, bool at_end, const PageSession &first)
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
    const std::string classes = std::string(at_end ? " end" : "") + (flow.shown ? "" : " design-only");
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
        const std::string source =
            picture == first.pictures.Shown().end() ? "" : " src=\"" + MarkupEscaped(Png(picture->second)) + "\"";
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
    std::string filled(text);
    filled.replace(filled.find("%1"), 2, number);
    return " data-tr=\"" + MarkupEscaped(text) + "\" data-arg=\"" + number + "\">" + MarkupEscaped(filled);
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
std::string BlockMarkup(Block &block, const Block *wave_template, const PageSession &first)
{
    const auto order = [](const fd::Control *c) { return TakesFocus(*c) ? 0 : c->kind == fd::Kind::Picture ? 1 : 2; };
    const Block &shape = wave_template ? *wave_template : block;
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
            const bool at_end = stretches && control.kind != fd::Kind::Slider &&
                2 * (lo::PlaceOf(control).left - left) + std::max(lo::PlaceOf(control).width, 0) > width;
            FlowPlace place = flow[i];
            if (at_end)
                place.left = width - (ExtentRight(control) - left);  // the distance from the block's right edge
            if (stretches && control.kind == fd::Kind::Slider)
                place.right = width - (ExtentRight(control) - left);
            out += Control(control, place, at_end, first) + "\n";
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
                ",\"picture\":" + Json(item.icon ? Png(item.picture) : "") +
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

// One control's name, as [pattern, wave, word, value, translation context]: the value is there for
// a name that never changes (an icon's hint); the script fills in the rest.
std::string NameEntry(const ControlName &name, std::string_view value, std::string_view context)
{
    return "[" + Json(name.pattern) + "," + Number(name.wave) + "," + Json(name.word) + "," + Json(value) + "," +
        Json(context) + "]";
}

// Every control's accessible name from the shared names, by control id; the balance slider's
// shares and the labels that show them; each wave's loss and left labels, which the results'
// announcement reads.
std::string Names()
{
    std::string out = "{";
    const auto add = [&](std::string_view id, const std::string &entry) {
        out += (out.size() > 1 ? "," : "") + Json(id) + ":" + entry;
    };
    for (const fd::Control &control : fd::kControls)
        if (const std::optional<SharedName> shared = SharedNameOf(control))
            add(control.name, NameEntry(shared->name, shared->value, shared->context));
    out += "};\nconst BALANCE_SHARES = " + Json(kBalanceShares) + ";\nconst SHARE_LABELS = [" +
        Number(kMeleePercentLabel) + "," + Number(kRangedPercentLabel) + "];\nconst RESULTS = [";
    for (int wave = 1; wave <= kWaves; ++wave) {
        const ResultLabels &labels = kResultLabels[static_cast<std::size_t>(wave)];
        out += (wave > 1 ? ",[" : "[") + Number(labels.loss) + "," + Number(labels.left) + "]";
    }
    return out + "]";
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

// The player's tools' commands as [name, text, keys], the text as the window's translations know it.
std::string Commands()
{
    std::string out = "[";
    for (const PlayerCommand &command : kPlayerCommands)
        out += (out.size() > 1 ? ",[" : "[") + Json(command.name) + "," + Json(command.text) + "," +
            Json(command.keys) + "]";
    return out + "]";
}

// The module beside the page: its script as it is, its WebAssembly as it is for a served page,
// whose browser compiles it while it arrives, and as base64 in a script for a page opened from a
// folder, where the browser fetches no files but runs scripts (startBattleCalcModule, whose
// BattleCalcModule gives the started module).
//
// The page is written with the first result of no stored setup (FirstResult), and keeps the first
// result of the setup it stores beside it (its script's keepShown). Where the browser starts from
// either (the same setup stored, no link, the page's texts in English), the page shows that result
// at once, the kept one drawn before the page is first on the screen (BattleCalcShown); its script
// and module start once it is there. Elsewhere the page's head starts the module while the page is
// still being read, and the page lays nothing out (page.css) until its script has drawn the first
// result with it.
constexpr std::string_view kModuleLoader = R"(
// Where the page keeps the setup in the browser, and whether its texts are German.
var BattleCalcStorage = { 'options.ini': 'battlecalc/options.ini', 'custom.ini': 'battlecalc/custom.ini' };
var BattleCalcShownKey = 'battlecalc/shown';
var BattleCalcGerman = /^de\b/i.test(navigator.language || '');
var BattleCalcShown = null;
var BattleCalcAtOnce = (function () {
  if (BattleCalcGerman || location.hash.length > 1) return false;
  var options = null, custom = null, kept = null;
  try {
    options = localStorage.getItem(BattleCalcStorage['options.ini']);
    custom = localStorage.getItem(BattleCalcStorage['custom.ini']);
    kept = localStorage.getItem(BattleCalcShownKey);
  } catch (e) {
    // No storage: the page starts from no setup.
  }
  if (custom === null && (options === null || options === BattleCalcFirstSetup)) return BattleCalcFirstSetup !== null;
  try {
    kept = JSON.parse(kept);
  } catch (e) {
    return false;
  }
  if (kept && kept.build === BattleCalcBuild && kept.language === (navigator.language || '') &&
      kept.options === options && kept.custom === custom && kept.shown && Array.isArray(kept.shown.controls))
    BattleCalcShown = kept.shown;
  return BattleCalcShown !== null;
})();
// The control of a reply of the module: kind "e", "l" or "i", and its number.
function battleCalcControl(kind, number) {
  return document.getElementById((kind === 'e' ? 'Edit' : kind === 'l' ? 'Label' : 'Image') + number);
}
// What a reply of the module changed, drawn: the controls' texts, colours, pictures and visibility,
// the slider and the FRONT box. Only what differs is written: a first reply names every control.
function battleCalcPaint(changes) {
  changes.controls.forEach(function (change) {
    var kind = change[0], text = change[2], colour = change[3], shown = change[4];
    var element = battleCalcControl(kind === 'p' ? 'i' : kind, change[1]);
    if (!element) return;
    if (element.hidden !== !shown) element.hidden = !shown;
    if (kind === 'e' && element.value !== text) element.value = text;
    if (kind === 'l') {
      var value = element.querySelector('.value') || element;
      if (value.textContent !== text) value.textContent = text;
      if (colour) element.style.color = colour;
    }
    var picture = kind === 'p' && text.replace(/\.bmp$/, '.png');
    if (picture && element.getAttribute('src') !== picture) element.setAttribute('src', picture);
  });
  document.getElementById('ScrollBar1').value = changes.slider;
  document.querySelector('#CheckBox1 input').checked = changes.front;
}
// The kept first result, drawn as the page's own: what the player changes before the module is
// there is told from it.
function battleCalcShowKept() {
  battleCalcPaint(BattleCalcShown);
  // The names the page is written with are those of its first result: the script names this one.
  document.querySelectorAll('#window .spoken').forEach(function (spoken) { spoken.textContent = ''; });
  document.querySelectorAll('#window .picture').forEach(function (picture) {
    picture.removeAttribute('aria-label');
    picture.removeAttribute('title');
  });
  document.getElementById('ScrollBar1').removeAttribute('aria-valuetext');
  document.querySelectorAll('#window input').forEach(function (input) {
    input.defaultValue = input.value;
    input.defaultChecked = input.checked;
  });
}
function loadBattleCalcScript(name) {
  return new Promise(function (done, fail) {
    var script = document.createElement('script');
    script.src = name;
    script.onload = done;
    script.onerror = function () { fail(new Error(name + ' did not load')); };
    document.head.appendChild(script);
  });
}
// The page's script, beside it. Without it the page cannot calculate: it says so rather than stay
// blank or show numbers that nothing answers.
var BattleCalcCannotStart = 'The calculator could not start in this browser: ';
function startBattleCalcPage() {
  loadBattleCalcScript('battlecalc-page.js').catch(function (error) {
    document.documentElement.classList.remove('starting');
    document.getElementById('window').classList.add('drawn');
    var dialog = document.getElementById('message');
    document.getElementById('message-text').textContent = BattleCalcCannotStart + error.message;
    document.getElementById('message-ok').onclick = function () { dialog.close(); };
    dialog.showModal();
  });
}
var BattleCalcWasm, BattleCalcModule;
function startBattleCalcModule() {
  BattleCalcWasm = location.protocol === 'file:' ? loadBattleCalcScript('battlecalc-wasm.js').then(function () {
    return WebAssembly.compile(Uint8Array.fromBase64 ? Uint8Array.fromBase64(BattleCalcWasm64)
      : Uint8Array.from(atob(BattleCalcWasm64), function (c) { return c.charCodeAt(0); }));
  }) : (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch('battlecalc.wasm')) : Promise.reject()).catch(function () {
    // A host that gives the file another type than WebAssembly's: compiled from its bytes.
    return fetch('battlecalc.wasm').then(function (r) { return r.arrayBuffer(); }).then(WebAssembly.compile);
  });
  BattleCalcModule = Promise.all([BattleCalcWasm, loadBattleCalcScript('battlecalc.js')]).then(function (loaded) {
    return BattleCalc({
      instantiateWasm: function (imports, receive) {
        var instance = new WebAssembly.Instance(loaded[0], imports);
        receive(instance, loaded[0]);
        return instance.exports;
      },
    });
  });
}
if (BattleCalcAtOnce) {
  document.documentElement.classList.add('at-once');
} else {
  document.documentElement.classList.add('starting');
  startBattleCalcModule();
}
</script>
)";

// How the page's script starts, at the end of the page: a page shown at once starts it and the
// module in the task after the frame with the first result, any other page at once.
constexpr std::string_view kPageStarter = R"(if (BattleCalcAtOnce) {
  requestAnimationFrame(function () {
    setTimeout(function () {
      performance.mark('battlecalc-shown');
      try {
        startBattleCalcModule();
      } catch (e) {
        // A browser without WebAssembly: the page's script says it cannot calculate.
      }
      startBattleCalcPage();
    });
  });
} else {
  startBattleCalcPage();
}
)";

void WriteFile(const std::filesystem::path &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("write_page: cannot write " + path.string());
}

void WriteModule(const char *module_js, const char *module_wasm, const std::filesystem::path &folder)
{
    const std::string wasm = Read(module_wasm);
    WriteFile(folder / "battlecalc.js", Read(module_js));
    WriteFile(folder / "battlecalc.wasm", wasm);
    WriteFile(folder / "battlecalc-wasm.js", "var BattleCalcWasm64 = '" + Base64(wasm) + "';\n");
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

// The page; its module lies beside it.
void Write(const char *page_js, const char *page_css, const char *picture_folder, const char *credits,
           const char *german, const std::string &build, const char *out_html)
{
    const std::string caption = MarkupEscaped(fd::kCaption);
    const FirstResult first = StartFirstResult(std::filesystem::path(out_html).parent_path() / "first-result-settings");
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<title>" << caption << "</title>\n"
         << "<link rel=\"icon\" href=\"img/app_48.png\">\n"
         << "<meta name=\"theme-color\" content=\"" << MarkupColour(lo::kWindow.colour) << "\">\n"
         << "<script>\n// options.ini as the page keeps the setup of the first result it is written with.\n"
         << "var BattleCalcFirstSetup = " << (first.kept ? Json(*first.kept) : "null") << ";\n"
         << "// The module's build: a first result kept by another is not shown.\n"
         << "var BattleCalcBuild = " << Json(build) << ";" << kModuleLoader << "<style>\n"
         << Read(page_css) << IconStyles(picture_folder) << ":root { --design-width: " << lo::kCanvasWidth
         << "; --design-height: " << lo::kCanvasHeight << " }\n"
         << "#window { background: " << MarkupColour(lo::kWindow.colour) << "; color: " << MarkupColour(lo::kWindowText)
         << "; " << FontStyle(lo::kWindow.font) << " }\n</style>\n</head>\n<body>\n"
         << "<header id=\"bar\"><h1 id=\"caption\">" << caption << "</h1>"
         << "<button id=\"import-options\"" << Own(QT_TRANSLATE_NOOP("WebPage", "Import options.ini")) << "</button>"
         << "<button id=\"import-custom\"" << Own(QT_TRANSLATE_NOOP("WebPage", "Import custom.ini")) << "</button>"
         << "<button id=\"export-options\"" << Own(QT_TRANSLATE_NOOP("WebPage", "Export options.ini")) << "</button>"
         << "<button id=\"export-custom\" disabled" << Own(QT_TRANSLATE_NOOP("WebPage", "Export custom.ini"))
         << "</button>"
         << "<button id=\"tools-button\" aria-haspopup=\"menu\" aria-keyshortcuts=\"" << Command("ToolsMenu").keys
         << "\">" << MarkupEscaped(WithoutAccessKey(Command("ToolsMenu").text)) << "</button>"
         << "<button id=\"help-button\" aria-keyshortcuts=\"F1\"" << Own(QT_TRANSLATE_NOOP("WebPage", "Help (F1)"))
         << "</button>"
         << "<button id=\"copy-link\"" << Own(QT_TRANSLATE_NOOP("WebPage", "Copy link")) << "</button>"
         << "<span id=\"link-said\" class=\"spoken\" role=\"status\"></span>"
         << "<input id=\"file\" type=\"file\" accept=\".ini,text/plain\" hidden></header>\n"
         << "<p id=\"notice\" role=\"status\" hidden></p>\n"
         << "<noscript><p class=\"noscript\">The calculator runs in the browser: please allow JavaScript for this "
            "page, then reload it.</p></noscript>\n"
         << "<main id=\"window\" aria-label=\"" << caption << "\">\n";
    std::vector<Block> blocks = Blocks();
    const auto wave2 = std::find_if(blocks.begin(), blocks.end(), [](const Block &b) { return b.wave == 2; });
    for (Block &block : blocks)
        html << BlockMarkup(block, block.wave > 0 ? &*wave2 : nullptr, *first.page);
    // The pictures' menu lies in the window's landmark, with the pictures it belongs to.
    html << "<div id=\"menu\" role=\"menu\" hidden></div>\n</main>\n"
         << "<script>if (BattleCalcShown) battleCalcShowKept();</script>\n"
         << "<div id=\"results\" class=\"spoken\" aria-live=\"polite\"></div>\n"
         << "<dialog id=\"message\" aria-labelledby=\"message-title\" aria-describedby=\"message-text\">"
         << "<div class=\"title\" id=\"message-title\">" << caption
         << "</div><div class=\"body\"><span class=\"error-icon\" aria-hidden=\"true\">&#x2715;</span>"
         << "<span id=\"message-text\"></span>"
         << "</div><div class=\"buttons\"><button id=\"message-ok\">OK</button></div></dialog>\n"
         << "<dialog id=\"help\" aria-labelledby=\"help-title\"><div class=\"title\" id=\"help-title\">" << caption
         << " " << BATTLECALC_VERSION << "</div><div class=\"help-body\">\n"
         << "<h3" << Own(QT_TRANSLATE_NOOP("WebPage", "How to use")) << "</h3>\n<p"
         << Own(QT_TRANSLATE_NOOP(
                "WebPage",
                "Type the castle's base values, the commander's and castellan's bonuses and the soldiers on the "
                "wall. Choose what each picture holds from its menu: right-click it, press and hold it on a touch "
                "screen, or Tab to it and press Enter, Space, Shift+F10 or the Menu key. Double-click a picture or "
                "press Delete on it to empty it. Enter, leaving a field, the balance slider and the FRONT box "
                "recalculate all six waves: each wave shows the defenders lost and the defenders left on the wall."))
         << "</p>\n<p"
         << Own(QT_TRANSLATE_NOOP(
                "WebPage",
                "The setup stays in this browser and comes back at the next visit. Export options.ini to keep it "
                "as a file or move it to the desktop calculator; Import options.ini brings a setup back."))
         << "</p>\n<p"
         << Own(QT_TRANSLATE_NOOP(
                "WebPage",
                "Player tools (F10, or right-click the window's background) saves the setup as a file (Ctrl+S) "
                "and opens one (Ctrl+O), goes back to the setup before an open or a best balance (Ctrl+Z) and "
                "forth again (Ctrl+Shift+Z), moves the slider to the best balance (F3), names the smallest "
                "garrison that holds and the smallest attacks that take the wall (F4) and draws the chart of the "
                "defence (F2)."))
         << "</p>\n<p"
         << Own(QT_TRANSLATE_NOOP(
                "WebPage",
                "Copy link gives the page's address with the setup in it: opened on any device, it shows that "
                "setup, and the setup kept there stays until something is changed. The desktop calculator's "
                "background menu (Copy setup link) and battlecalc-cli --link give the same link."))
         << "</p>\n<p" << Own(QT_TRANSLATE_NOOP("WebPage", "Version %1."), BATTLECALC_VERSION) << "</p>\n"
         << Credits(Read(credits)) << "</div><div class=\"buttons\"><button id=\"help-close\""
         << Own(QT_TRANSLATE_NOOP("WebPage", "Close"))
         << "</button></div></dialog>\n"
         // The page's script starts as the loader (the page's head) says: at once, or once the
         // first result is on the screen.
         << "<script>\n"
         << kPageStarter << "</script>\n</body>\n</html>\n";
    const std::filesystem::path folder = std::filesystem::path(out_html).parent_path();
    // The page's script with the tables it reads; the player's tools' script, run when first used.
    WriteFile(folder / "battlecalc-page.js",
              "const MENUS = " + Menus() + ";\nconst NAMES = " + Names() + ";\nconst GERMAN = " + German(Read(german)) +
                  ";\nconst COMMANDS = " + Commands() + ";\n" + Read(page_js));
    WriteFile(folder / "battlecalc-tools.js",
              Read(std::filesystem::path(page_js).replace_filename("tools.js").string()));
    std::ofstream out(out_html, std::ios::binary);
    out << html.str();
    if (!out)
        throw std::runtime_error(std::string("write_page: cannot write ") + out_html);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 9) {
        std::cerr << "usage: write_page PAGE_JS PAGE_CSS PAGE_IMG MODULE_JS MODULE_WASM CREDITS GERMAN_TS OUT_HTML\n";
        return 1;
    }
    try {
        const std::filesystem::path folder = std::filesystem::path(argv[8]).parent_path();
        WriteModule(argv[4], argv[5], folder);
        WriteManifest(folder);
        Write(argv[1], argv[2], argv[3], argv[6], argv[7], std::to_string(std::hash<std::string>{}(Read(argv[5]))),
              argv[8]);
    } catch (const std::exception &error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
