/*
 * Runs a calculator session without a window and reports its state to the page as JSON. Start
 * hooks the form's edits to the session and the session's messages to a queue, then loads and
 * activates. Changes takes the controls and pictures marked as changed, adds the slider, the FRONT
 * box and the queued messages, and empties the queue, so a result that is dropped cannot be asked
 * for again.
 */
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
    // The prefix holds at least the slash, so every pass shortens the message and the loop ends.
    // With the folder "/data", "/data/options.ini" becomes "options.ini".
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

std::string PagePicture(std::string_view picture)
{
    std::string path(picture);
    // "wall.bmp" becomes "wall.png"; a path with another ending, or ".BMP" in capitals, comes back
    // unchanged.
    if (path.ends_with(".bmp"))
        path.replace(path.size() - 4, 4, ".png");
    return path;
}

// The session takes the form, pictures and both files in its member initializer, so the header
// must declare it after them.
PageSession::PageSession(const std::filesystem::path &settingsFolder)
    : folder(settingsFolder), settings(settingsFolder / kOptionsFile), custom(settingsFolder / kCustomFile)
{}

void PageSession::Start(std::string_view locale)
{
    ApplyWindowDesign(form);
    std::string name(locale);
    std::replace(name.begin(), name.end(), '-', '_');
    form.SetDecimalSeparator(DecimalSeparatorOf(name));
    // Both callbacks hold this object's address, which the deleted copy operations keep from going
    // stale. They are set before Load so that its messages reach the queue.
    form.OnEditChanged([this](int edit) { session.EditChanged(edit); });
    session.ShowMessagesWith(
        [this](const MessageLines &message) { messages.push_back(WithoutFolder(message, folder)); });
    // Named objects, so that both last until Start returns and span the load and the activation.
    const ProfileFile::ReadOnce readSettings(settings), readCustom(custom);
    session.Load();
    session.Activated();
}

std::string PageSession::Changes()
{
    std::string out = "{\"controls\":[";
    bool first = true;
    const auto entry = [&](std::string_view kind, int number, std::string_view text, std::string_view colour,
                           bool shown) {
        out += first ? "{\"kind\":\"" : ",{\"kind\":\"";
        first = false;
        out += kind;
        out += "\",\"number\":" + std::to_string(number) + ",\"text\":";
        AppendJson(out, text);
        out += ",\"colour\":";
        AppendJson(out, colour);
        out += shown ? ",\"shown\":true}" : ",\"shown\":false}";
    };
    for (const auto &[kind, number] : form.TakeChanged()) {
        const bool shown = form.IsVisible({kind, number});
        switch (kind) {
        case ControlKind::Edit: entry("edit", number, form.EditText(number), "", shown); break;
        case ControlKind::Label:
            entry("label", number, form.LabelText(number),
                  form.Coloured(number) ? MarkupColour(form.LabelColour(number)) : "", shown);
            break;
        case ControlKind::Image: entry("image", number, "", "", shown); break;
        }
    }
    // An image's number can come twice: above with its visibility alone, here with its file.
    for (const auto &[image, path] : pictures.TakeChanged())
        entry("picture", image, PagePicture(path), "", form.IsVisible({ControlKind::Image, image}));
    out += "],\"slider\":" + std::to_string(form.SliderPosition());
    out += std::string(",\"front\":") + (form.FrontChecked() ? "true" : "false");
    out += ",\"messages\":[";
    for (const MessageLines &message : messages) {
        if (&message != &messages.front())
            out += ',';
        // Translated only now, so a language set after Start still applies to waiting messages.
        AppendJson(out, TextOf(message, translate));
    }
    messages.clear();
    out += "]}";
    return out;
}
