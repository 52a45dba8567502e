// The page's WebAssembly module: the calculator's session behind the page's controls. The page
// calls one function per handler of the window; each returns, as JSON, what the page must draw
// now: the controls whose text, colour, visibility or picture changed, the slider, the FRONT box
// and the messages to show. Every export answers in JSON, as web/page.d.ts declares it. options.ini and custom.ini lie in the module's memory in /settings
// (web/page_files.cpp), where the page puts the texts it keeps in the browser's local storage.

#include "calculator/form_design.h"
#include "calculator/json_text.h"
#include "calculator/messages.h"
#include "calculator/balance_sweep.h"
#include "calculator/defence_chart.h"
#include "calculator/player_tools.h"
#include "calculator/what_it_takes.h"
#include "calculator/session.h"
#include "catalogue/held.h"
#include "engine/error.h"
#include "catalogue/tables.h"
#include "settings/locations.h"
#include "settings/setup_file.h"
#include "web/page_session.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <map>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSettingsFolder = "/settings";

// The page's language: Module.translate(context, english), the page's own translation, when the
// page gives one. Its length in UTF-8 bytes, then its text.
EM_JS(int, TranslationLength, (const char *context, const char *english), {
    Module.translation = (Module.translate && Module.translate(UTF8ToString(context), UTF8ToString(english))) || '';
    return lengthBytesUTF8(Module.translation);
});
EM_JS(void, TranslationText, (char *out, int size), { stringToUTF8(Module.translation, out, size); });

std::string PageTranslated(std::string_view context, std::string_view english)
{
    const std::string c(context), e(english);
    std::string text(static_cast<std::size_t>(TranslationLength(c.c_str(), e.c_str())), '\0');
    TranslationText(text.data(), static_cast<int>(text.size() + 1));
    return text;
}

std::unique_ptr<PageSession> page;
std::string reply;

// What changed since the last reply, as the page draws it.
const char *Changes()
{
    reply = page->Changes();
    return reply.c_str();
}

// A reply of another kind, already JSON.
const char *Reply(std::string json)
{
    reply = std::move(json);
    return reply.c_str();
}

}  // namespace

extern "C" {

// A new session on the files in /settings: the window's design, the load, the first activation.
// `locale` is the browser's language ("de-DE"), which gives the decimal separator.
EMSCRIPTEN_KEEPALIVE const char *page_start(const char *locale)
{
    page.reset();
    page = std::make_unique<PageSession>(kSettingsFolder);
    page->translate = PageTranslated;
    page->Start(locale);
    return Changes();
}

// The user changed a field's text.
EMSCRIPTEN_KEEPALIVE const char *page_edit(int edit, const char *text)
{
    page->typedAt[edit] = page->steps.Typed();
    page->form.SetEditText(edit, text);
    return Changes();
}

EMSCRIPTEN_KEEPALIVE const char *page_enter()
{
    page->session.EnterPressed();
    return Changes();
}

EMSCRIPTEN_KEEPALIVE const char *page_field_left()
{
    page->session.FieldLeft();
    return Changes();
}

EMSCRIPTEN_KEEPALIVE const char *page_background()
{
    page->session.BackgroundClicked();
    return Changes();
}

EMSCRIPTEN_KEEPALIVE const char *page_slider(int position)
{
    page->form.SetSliderPosition(position);
    page->session.SliderChanged();
    return Changes();
}

EMSCRIPTEN_KEEPALIVE const char *page_front(int checked)
{
    page->form.SetFrontChecked(checked != 0);
    page->session.FrontClicked();
    return Changes();
}

// A right click or a long press on a picture, before its menu opens.
EMSCRIPTEN_KEEPALIVE const char *page_context(int image)
{
    page->session.PictureContextPopup(image);
    return Changes();
}

// The choice the picture's menu marks as the one held now; -1 for a picture without a menu.
EMSCRIPTEN_KEEPALIVE const char *page_current_choice(int image)
{
    const std::optional<PicturePlace> place = PlaceOfPicture(image);
    return Reply(std::to_string(place ? CurrentChoice(page->session.State(), *place) : -1));
}

// `menu` is the menu's place in kPopupMenus.
EMSCRIPTEN_KEEPALIVE const char *page_menu(int menu, int choice)
{
    if (menu >= 0 && menu < static_cast<int>(kPopupMenus.size()))
        page->session.MenuChosen(kPopupMenus[static_cast<std::size_t>(menu)], choice);
    return Changes();
}

EMSCRIPTEN_KEEPALIVE const char *page_double_click(int image)
{
    page->session.PictureDoubleClicked(image);
    return Changes();
}

EMSCRIPTEN_KEEPALIVE const char *page_activated()
{
    page->session.Activated();
    return Changes();
}

// The setup as a link's fragment ("s2=..."), or "" when it is too long for one; `say` then has the
// next reply say so.
EMSCRIPTEN_KEEPALIVE const char *page_link(int say)
{
    const SetupLinkMaking link = page->session.SetupLink();
    if (link.problem && say)
        page->session.Report(LinesOf(*link.problem));
    return Reply(Json(link.fragment));
}

// Shows the setup of a link's fragment in place of the stored one, which stays stored; a refused
// fragment changes nothing and says why.
EMSCRIPTEN_KEEPALIVE const char *page_open_link(const char *fragment)
{
    page->session.OpenSetupLink(fragment);
    return Changes();
}

// Whether the file the player chose to import, put at `path` in the module's memory, may become
// the stored setup: the checks of the desktop's "Open setup" (missing, unreadable, too large, not
// plain text, no setup section). null when it may; else the message, naming the file as the
// player chose it, not by its place in the module's memory, as a message of the replies' messages.
// A custom.ini is checked as a text settings file only: it holds no setup.
EMSCRIPTEN_KEEPALIVE const char *page_import_problem(const char *path, int setup)
{
    const std::filesystem::path file(path);
    std::optional<Message> problem;
    if (setup) {
        problem = ReadSetupFile(file).problem;
    } else {
        // A custom.ini holds no setup: missing or too large as a setup file, else as a settings file.
        const FileContents contents = ReadFileContents(file, kMaxSetupFileBytes);
        problem = contents.exists && !contents.tooLarge ? ReadingProblem(contents, file) : ReadSetupFile(file).problem;
    }
    if (!problem)
        return Reply("null");
    return Reply(
        Json(TextOf(WithoutFolder(LinesOf(*std::move(problem)), FullPath(file.parent_path())), PageTranslated)));
}

// A file the browser could not read for an import, [name] and the browser's reason, as a message
// of the replies' messages.
EMSCRIPTEN_KEEPALIVE const char *page_unreadable_import(const char *name, const char *reason)
{
    return Reply(Json(TextOf(LinesOf(Message{MessageId::CannotRead, {name, reason}}), PageTranslated)));
}

// Every message of the calculator's catalogue as the page words it, its parts marked "<1>".."<9>":
// in the page's language, and the English it comes from.
EMSCRIPTEN_KEEPALIVE const char *page_catalogue()
{
    std::vector<std::string> marks;
    for (char n = '1'; n <= '9'; ++n)
        marks.push_back(std::string("<") + n + ">");
    std::string out = "[";
    for (const MessageEntry &entry : MessageCatalogue()) {
        const Message message{entry.id, marks};
        out += (out.size() > 1 ? ",{\"english\":" : "{\"english\":") + Json(TextOf(message)) +
            ",\"translated\":" + (entry.translated ? "true" : "false") +
            ",\"text\":" + Json(TextOf(message, PageTranslated)) + "}";
    }
    return Reply(out + "]");
}

// The most an import reads of a file: one byte over the largest setup file, so that the checks
// see a larger one as too large without the page reading all of it.
EMSCRIPTEN_KEEPALIVE const char *page_import_limit()
{
    return Reply(std::to_string(kMaxSetupFileBytes + 1));
}

// Writes the setup to /settings/options.ini, as the window does when it closes.
EMSCRIPTEN_KEEPALIVE const char *page_save()
{
    page->session.Run([] { page->session.Save(); });
    return Changes();
}

}  // extern "C"

// ---- The player's tools: the defence chart, the best balance, "what does it take", the steps
// back and forth between setups, and setup files saved and opened. The page loads their script on
// first use; their answers are worded here, in the page's language, from the shared patterns.

namespace {

// How far a long search got, told to the page's searchProgress(done), which stops it by returning 0.
EM_JS(int, SearchGoesOn, (double done), { return Module.searchProgress ? Module.searchProgress(done) : 1; });

std::string Say(const Wording &wording)
{
    return Worded(wording, kPlayerToolsContext, page->translate);
}

std::string SayLines(const std::vector<Wording> &lines)
{
    std::string text;
    for (const Wording &line : lines)
        text += (text.empty() ? "" : "\n") + Say(line);
    return text;
}

// The changes to draw, with the tool's box's title and its answer; no answer when the tool was refused.
const char *Answered(std::string_view title, const std::optional<std::string> &answer)
{
    const std::string changes = Changes();
    reply = "{\"title\":" + Json(Say({title, {}})) + ",\"answer\":" + (answer ? Json(*answer) : std::string("null")) +
        "," + changes.substr(1);
    return reply.c_str();
}

void Replace(const std::optional<std::string> &setup)
{
    if (setup)
        page->session.RestoreSetup(*setup);
}

}  // namespace

extern "C" {

// The setup as a setup file holds it (with FRONT), for the player's download and the search.
EMSCRIPTEN_KEEPALIVE const char *page_setup_text()
{
    return Reply(Json(page->session.SetupText()));
}

// Opens the setup file the player chose, put at `path` in the module's memory: the desktop's
// checks and messages, naming the file as the player chose it.
EMSCRIPTEN_KEEPALIVE const char *page_open_setup(const char *path)
{
    const std::filesystem::path file(path);
    std::string before = page->session.SetupText();
    const std::size_t shown = page->messages.size();
    if (page->session.OpenSetup(file))
        page->steps.Took(std::move(before), Say(OpeningStep(file.filename().string())));
    for (std::size_t i = shown; i < page->messages.size(); ++i)
        page->messages[i] = WithoutFolder(page->messages[i], FullPath(file.parent_path()));
    return Changes();
}

// Back to the setup before the last step, or forth to the one after it.
EMSCRIPTEN_KEEPALIVE const char *page_back()
{
    Replace(page->steps.Back(page->session.SetupText()));
    return Changes();
}

EMSCRIPTEN_KEEPALIVE const char *page_forth()
{
    Replace(page->steps.Forth(page->session.SetupText()));
    return Changes();
}

// The two commands' texts as the menu shows them ("" for one with nowhere to go).
EMSCRIPTEN_KEEPALIVE const char *page_steps()
{
    const auto text = [](const SetupSteps::Step *step, const Wording &wording) {
        return step ? Json(Say(wording)) : std::string("\"\"");
    };
    const SetupSteps &steps = page->steps;
    return Reply("{\"back\":" + text(steps.LastBack(), BackCommand(steps)) +
                 ",\"forth\":" + text(steps.NextForth(), ForthCommand(steps)) + "}");
}

// Whether the undo key (`back`) or the redo key in the field `edit` (0 for none) goes to a setup
// step rather than to the field's own undo (redo), which `canUndo` says may have some left.
EMSCRIPTEN_KEEPALIVE const char *page_key_goes_to_step(int back, int edit, int canUndo)
{
    const auto typed = page->typedAt.find(edit);
    const bool step =
        page->steps.KeyGoesToStep(back != 0, canUndo != 0, typed == page->typedAt.end() ? 0 : typed->second);
    return step ? "true" : "false";
}

// Moves the slider to the best balance, as the window's F3 does, and says why.
EMSCRIPTEN_KEEPALIVE const char *page_best_balance()
{
    PageSession &p = *page;
    std::optional<BalanceSweep> sweep;
    std::string before = p.session.SetupText();
    p.session.Run([&] { sweep = SweepBalance(p.session, p.form); });
    if (!sweep)
        return Answered(kBestBalanceTitle, std::nullopt);
    const int from = p.form.SliderPosition();
    const BalanceAnswer answer = AnswerBestBalance(*sweep, from);
    if (answer.to != from) {
        p.steps.Took(std::move(before), Say(kBestBalanceStep));
        p.form.SetSliderPosition(answer.to);
        p.session.SliderChanged();
    }
    return Answered(kBestBalanceTitle, SayLines(answer.lines));
}

// "What does it take", as the window answers it.
EMSCRIPTEN_KEEPALIVE const char *page_what_it_takes()
{
    const SearchProgress progress = [](double done) { return SearchGoesOn(done) != 0; };
    std::optional<WhatItTakes> answers;
    page->session.Run([&] { answers = AnswerWhatItTakes(page->session.State(), page->form, progress); });
    if (!answers)
        return Answered(kWhatItTakesTitle, std::nullopt);
    return Answered(kWhatItTakesTitle, SayLines(WhatItTakesWording(*answers)));
}

// The chart of the defence as the command line's --plot writes it, in the page's language.
EMSCRIPTEN_KEEPALIVE const char *page_chart()
{
    const auto chart = [](std::string_view english) { return Translated(page->translate, "ChartWindow", english); };
    const ChartWords english;
    ChartWords words;
    words.series = [&](const std::string &name) { return chart(name); };
    words.defenders = chart(english.defenders);
    words.castle = chart(english.castle);
    words.wave = [&](int wave) {
        return Worded({kChartWavePattern, {std::to_string(wave)}}, "ChartWindow", page->translate);
    };
    words.wallFalls = chart(english.wallFalls);
    return Reply(Json(ChartSvg(
        DrawChart(ChartOfDefence(page->session.State(), page->form.FrontChecked(), page->form.DecimalSeparator()), 640,
                  480, words))));
}

}  // extern "C"
