/*
 * Turns an English pattern into the text to show. The pattern is translated first and its
 * placeholders are filled afterwards, so a translation may put them in another order.
 */
#include "calculator/wording.h"

std::string Filled(std::string_view pattern, const std::vector<std::string> &parts)
{
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const bool placeholder =
            pattern[at] == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' && pattern[at + 1] <= '9';
        const std::size_t number = placeholder ? static_cast<std::size_t>(pattern[at + 1] - '0') : 0;
        // With two parts, "%3" fails this test: the percent sign is copied as text and the 3
        // follows in the next round.
        if (number >= 1 && number <= parts.size()) {
            text += parts[number - 1];
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

std::string Translated(const Translate &translate, std::string_view context, std::string_view english)
{
    std::string translated = translate ? translate(context, english) : std::string();
    return translated.empty() ? std::string(english) : translated;
}

std::string Worded(const Wording &wording, std::string_view context, const Translate &translate)
{
    // A copy, because the joined list is appended as one more part: after two args it fills %3.
    std::vector<std::string> parts = wording.args;
    if (!wording.list.empty()) {
        std::string items;
        for (const Wording &item : wording.list)
            items += (items.empty() ? "" : ", ") + Worded(item, context, translate);
        parts.push_back(std::move(items));
    }
    return Filled(Translated(translate, context, wording.pattern), parts);
}
