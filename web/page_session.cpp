#include "web/page_session.h"

#include "calculator/decimal_separator.h"
#include "calculator/json_text.h"
#include "calculator/markup.h"
#include "calculator/window_design.h"
#include "settings/locations.h"

#include <algorithm>

namespace {

// `message` without `folder`'s path before the files it names: the files live in the browser, not
// in a folder the player knows, so a message names them alone.
std::string WithoutFolder(std::string message, const std::filesystem::path &folder)
{
    const std::string prefix = folder.string() + "/";
    for (std::size_t at; (at = message.find(prefix)) != std::string::npos;)
        message.erase(at, prefix.size());
    return message;
}

}  // namespace

MessageLines WithoutFolder(MessageLines message, const std::filesystem::path &folder)
{
    for (MessageLine &line : message) {
        line.lead = WithoutFolder(std::move(line.lead), folder);
        if (line.message)
            for (std::string &part : line.message->parts)
                part = WithoutFolder(std::move(part), folder);
    }
    return message;
}

void AppendMessageJson(std::string &out, const MessageLines &message)
{
    out += '[';
    for (const MessageLine &line : message) {
        const MessageEntry *entry = line.message ? &EntryOf(line.message->id) : nullptr;
        out += &line == &message.front() ? "[" : ",[";
        AppendJson(out, line.lead);
        out += ',';
        AppendJson(out, entry && entry->translated ? kMessagesContext : "");
        out += ',';
        AppendJson(out, entry ? entry->english : "");
        out += ",[";
        if (line.message) {
            for (std::size_t i = 0; i < line.message->parts.size(); ++i) {
                if (i > 0)
                    out += ',';
                AppendJson(out, line.message->parts[i]);
            }
        }
        out += "],";
        AppendJson(out, EndsWithStop(line) ? "." : "");
        out += ']';
    }
    out += ']';
}

PageSession::PageSession(const std::filesystem::path &settingsFolder)
    : folder(settingsFolder), settings(settingsFolder / kOptionsFile), custom(settingsFolder / kCustomFile)
{}

void PageSession::Start(std::string_view locale)
{
    ApplyWindowDesign(form);
    std::string name(locale);
    std::replace(name.begin(), name.end(), '-', '_');
    form.SetDecimalSeparator(DecimalSeparatorOf(name));
    form.OnEditChanged([this](int edit) { session.EditChanged(edit); });
    session.ShowMessagesWith(
        [this](const MessageLines &message) { messages.push_back(WithoutFolder(message, folder)); });
    const ProfileFile::ReadOnce readSettings(settings), readCustom(custom);
    session.Load();
    session.Activated();
}

std::string PageSession::Changes()
{
    std::string out = "{\"controls\":[";
    bool first = true;
    const auto entry = [&](char kind, int number, std::string_view text, std::string_view colour, bool shown) {
        if (!first)
            out += ',';
        first = false;
        out += "[\"";
        out += kind;
        out += "\"," + std::to_string(number) + ',';
        AppendJson(out, text);
        out += ',';
        AppendJson(out, colour);
        out += shown ? ",true]" : ",false]";
    };
    for (const auto &[kind, number] : form.TakeChanged()) {
        const bool shown = form.IsVisible({kind, number});
        switch (kind) {
        case ControlKind::Edit: entry('e', number, form.EditText(number), "", shown); break;
        case ControlKind::Label:
            entry('l', number, form.LabelText(number),
                  form.Coloured(number) ? MarkupColour(form.LabelColour(number)) : "", shown);
            break;
        case ControlKind::Image: entry('i', number, "", "", shown); break;
        }
    }
    for (const auto &[image, path] : pictures.TakeChanged())
        entry('p', image, path, "", form.IsVisible({ControlKind::Image, image}));
    out += "],\"slider\":" + std::to_string(form.SliderPosition());
    out += std::string(",\"front\":") + (form.FrontChecked() ? "true" : "false");
    out += ",\"messages\":[";
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendMessageJson(out, messages[i]);
    }
    messages.clear();
    out += "]}";
    return out;
}
