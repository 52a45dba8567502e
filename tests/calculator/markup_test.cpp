#include "calculator/json_text.h"
#include "calculator/markup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Json(std::string_view text)
{
    std::string out;
    AppendJson(out, text);
    return out;
}

// Every text the page and the command line write into JSON becomes a string literal that holds
// it: quotes and backslashes escaped, control characters and '<' as \u escapes, UTF-8 as it is,
// broken UTF-8 as U+FFFD.
TEST(JsonText, EscapesWhatAStringLiteralCannotHold)
{
    const std::pair<std::string_view, std::string_view> kRows[] = {
        {"plain", "\"plain\""},
        {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
        {"line\nnext\ttab\x01", R"("line\u000anext\u0009tab\u0001")"},
        {"</script>", R"("\u003c/script>")"},
        {"\x1f", R"("\u001f")"},
        {"Fl\xc3\xbc"
         "che",
         "\"Fl\xc3\xbc"
         "che\""},
        {"bad\xff", R"("bad\ufffd")"},
    };
    for (const auto &[text, json] : kRows)
        EXPECT_EQ(Json(text), json) << text;
}

TEST(Markup, ColoursAsSixLowercaseHexDigits)
{
    EXPECT_EQ(MarkupColour({0, 0, 0}), "#000000");
    EXPECT_EQ(MarkupColour({255, 15, 160}), "#ff0fa0");
    EXPECT_EQ(MarkupColour({0xfd, 0xd9, 0xb2}), "#fdd9b2");
}

}  // namespace
