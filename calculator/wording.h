#pragma once
// How every text of the calculator is worded in the user's language: an English pattern with its
// translation context, looked up in the user's language and its %1..%9 filled in one pass. The
// window translates through Qt's translations, the page through the window's German, the command
// line keeps the English. No Qt.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The window's translation tool (lupdate) finds the texts to translate by this marker and its
// context; outside Qt's own headers it leaves the text as it is.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// A pattern in the user's language, by its context and its English; an empty answer leaves the
// English.
using Translate = std::function<std::string(std::string_view context, std::string_view english)>;

// `pattern` with %1..%9 replaced by `parts` in one pass: a part that holds "%2" (a file name)
// stays as it is. A placeholder without its part stays too.
std::string Filled(std::string_view pattern, const std::vector<std::string> &parts);

// `english` in the user's language: through `translate`, or as it is without one.
std::string Translated(const Translate &translate, std::string_view context, std::string_view english);

// A sentence to show: an English pattern whose %1, %2, ... take `args` in order, and, when `list`
// is not empty, the next placeholder takes its wordings joined by ", ".
struct Wording {
    Wording(std::string_view text, std::vector<std::string> values = {}, std::vector<Wording> items = {})
        : pattern(text), args(std::move(values)), list(std::move(items))
    {}
    std::string_view pattern;
    std::vector<std::string> args;
    std::vector<Wording> list;
};

// The wording in the user's language, its patterns (and its list's) looked up in `context`.
std::string Worded(const Wording &wording, std::string_view context = {}, const Translate &translate = {});
