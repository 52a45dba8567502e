// Writes the page from the window's design table: every control at its design place and size,
// with its font, colours, design text and hint; the pictures' popup menus from the catalogue,
// with their pictures; the window's caption and colour; then the page's style and script.
//   write_page PAGE_JS PAGE_CSS PAGE_IMG MODULE_JS MODULE_WASM OUT_HTML
// Run at build time under node, with the real file system.

#include "calculator/form_design.h"
#include "calculator/json_text.h"
#include "calculator/markup.h"
#include "catalogue/tables.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fd = form_design;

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

std::string FontStyle(const fd::Font &font)
{
    const fd::FontSubstitution &substitution = fd::SubstitutionFor(font.face);
    std::string families = "'" + std::string(substitution.design_family) + "'";
    for (const std::string_view substitute : substitution.substitutes)
        families += ", '" + std::string(substitute) + "'";
    return "font: " + std::to_string(fd::WeightOf(font)) + " " + std::to_string(font.pixel_height) + "px " +
           families + ", sans-serif;";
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

// The control's place in the window's keyboard focus order, as a tabindex attribute.
std::string TabIndex(const fd::Control &control)
{
    for (std::size_t i = 0; i < fd::kFocusOrder.size(); ++i)
        if (fd::kFocusOrder[i] == control.name)
            return " tabindex=\"" + std::to_string(i + 1) + "\"";
    return "";
}

std::string Control(const fd::Control &control)
{
    std::string place = "left:" + std::to_string(control.left) + "px;top:" + std::to_string(control.top) + "px;";
    if (control.width > 0)
        place += "width:" + std::to_string(control.width) + "px;height:" + std::to_string(control.height) + "px;";
    // The window carries its font and colours; a control sets only those that differ, so the
    // browser reads in and matches far fewer styles.
    std::string style = place;
    if (control.font != fd::kWindow.font)
        style += FontStyle(control.font);
    if (const Rgb text = fd::TextColour(control.text_role); text != fd::kWindowText)
        style += "color:" + MarkupColour(text) + ";";
    if (const Rgb back = fd::BackgroundColour(control.background); back != fd::kWindow.colour)
        style += "background:" + MarkupColour(back) + ";";
    const std::string id = " id=\"" + std::string(control.name) + "\"";
    const std::string hidden = control.shown == fd::Shown::WithFront ? " hidden" : "";
    const std::string title = control.hint.empty() ? "" : " title=\"" + MarkupEscaped(control.hint) + "\"";
    const std::optional<ControlRef> ref = fd::RefOf(control);
    const std::string number = ref ? std::to_string(ref->number) : "";
    switch (control.kind) {
    case fd::Kind::EditField:
        return "<input" + id + " class=\"field\" data-edit=\"" + number + "\" style=\"" + style +
               "\" value=\"" + MarkupEscaped(control.text) + "\" inputmode=\"numeric\" autocomplete=\"off\"" + TabIndex(control) +
               " spellcheck=\"false\"" + hidden + ">";
    case fd::Kind::Label:
        return "<span" + id + " class=\"label\" data-label=\"" + number + "\" style=\"" + style + "\"" + title +
               hidden + ">" + MarkupEscaped(control.text) + "</span>";
    case fd::Kind::Picture:
        // No design picture: the session shows each picture's choice at start, and the browser
        // would fetch and draw the design's placeholder for nothing.
        return "<img" + id + " class=\"picture\" data-image=\"" + number + "\" data-menu=\"" +
               std::to_string(MenuIndex(control.popup)) + "\" style=\"" + place +
               "\" alt=\"\" draggable=\"false\"" + hidden + ">";
    case fd::Kind::Icon:
        return "<span" + id + " class=\"icon " + std::string(control.bitmap) + "\" data-image=\"" + number +
               "\" style=\"" + place + "\"" + title + hidden + "></span>";
    case fd::Kind::CheckBox:
        return "<label" + id + " class=\"check\" style=\"" + style + "\"><input type=\"checkbox\"" + TabIndex(control) +
               (fd::kFrontCheckedAtStart ? " checked" : "") + ">" + MarkupEscaped(control.text) + "</label>";
    case fd::Kind::Slider:
        return "<input" + id + " class=\"slider\" type=\"range\" min=\"" + std::to_string(fd::kBalanceSlider.minimum) +
               "\" max=\"" + std::to_string(fd::kBalanceSlider.maximum) + "\" step=\"" +
               std::to_string(fd::kBalanceSlider.single_step) + "\" value=\"" +
               std::to_string(fd::kBalanceSlider.position) + "\" style=\"" + place + "\"" + TabIndex(control) + ">";
    case fd::Kind::Rule:
        return "<div" + id + " class=\"rule\" style=\"" + place + "background:" +
               MarkupColour(fd::BackgroundColour(control.background)) + ";\"></div>";
    }
    return "";
}

// Every popup menu, in kPopupMenus order: its items' captions, pictures and choices.
std::string Menus()
{
    std::string out = "[";
    for (std::size_t i = 0; i < kPopupMenus.size(); ++i) {
        out += i > 0 ? ",[" : "[";
        bool first = true;
        for (const MenuItemInfo &item : MenuItems(kPopupMenus[i])) {
            if (item.hidden)
                continue;
            out += first ? "{" : ",{";
            first = false;
            out += "\"caption\":" + Json(item.caption) + ",\"picture\":" + Json(item.icon ? Png(item.picture) : "") +
                   ",\"choice\":" + std::to_string(item.choice) + "}";
        }
        out += "]";
    }
    return out + "]";
}

// The page, with the module and its WebAssembly inside.
void Write(const char *page_js, const char *page_css, const char *picture_folder, const std::string &module,
           const char *module_wasm, const char *out_html)
{
    const int width = fd::kCanvasWidth, height = fd::kCanvasHeight;
    // The page's bar above the window (its buttons for the settings files), its border included.
    constexpr int kBarHeight = 29;
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<title>" << MarkupEscaped(fd::kWindow.caption) << "</title>\n"
         << "<link rel=\"icon\" href=\"img/app_48.png\">\n"
         // The module comes first, inside the page: it is ready when the page's script starts it.
         << "<script id=\"module\">\n"
         << module << "BattleCalc.wasm = '" << Base64(Read(module_wasm)) << "';\n</script>\n<style>\n"
         << Read(page_css) << IconStyles(picture_folder) << "#stage { width: " << width << "px }\n"
         << "#bar { height: " << kBarHeight << "px }\n"
         << "#window { width: " << width << "px; height: " << height
         << "px; background: " << MarkupColour(fd::kWindow.colour) << "; color: " << MarkupColour(fd::kWindowText) << "; "
         << FontStyle(fd::kWindow.font) << " }\n</style>\n</head>\n<body>\n"
         << "<div id=\"stage\">\n<div id=\"bar\"><span id=\"caption\">" << MarkupEscaped(fd::kWindow.caption)
         << "</span><button id=\"import-options\">Import options.ini</button>"
         << "<button id=\"import-custom\">Import custom.ini</button>"
         << "<button id=\"export-options\">Export options.ini</button>"
         << "<button id=\"export-custom\" disabled>Export custom.ini</button>"
         << "<input id=\"file\" type=\"file\" accept=\".ini,text/plain\" hidden></div>\n<div id=\"window\">\n";
    for (const fd::Control &control : fd::kControls)
        html << Control(control) << "\n";
    html << "</div>\n</div>\n<div id=\"menu\" role=\"menu\" hidden></div>\n"
         << "<dialog id=\"message\"><div class=\"title\">" << MarkupEscaped(fd::kWindow.caption)
         << "</div><div class=\"body\"><span class=\"error-icon\">&#x2715;</span><span id=\"message-text\"></span>"
         << "</div><div class=\"buttons\"><button id=\"message-ok\">OK</button></div></dialog>\n"
         << "<script>const MENUS = " << Menus() << ";\nconst STAGE_SIZE = [" << width << ", " << height + kBarHeight
         << "];</script>\n<script>\n"
         << Read(page_js) << "</script>\n</body>\n</html>\n";
    std::ofstream out(out_html, std::ios::binary);
    out << html.str();
    if (!out)
        throw std::runtime_error(std::string("write_page: cannot write ") + out_html);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 7) {
        std::cerr << "usage: write_page PAGE_JS PAGE_CSS PAGE_IMG MODULE_JS MODULE_WASM OUT_HTML\n";
        return 1;
    }
    try {
        const std::string module = Read(argv[4]);
        if (module.find("</script") != std::string::npos)
            throw std::runtime_error(std::string("write_page: ") + argv[4] + " would end the page's script");
        Write(argv[1], argv[2], argv[3], module, argv[5], argv[6]);
    } catch (const std::exception &error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
