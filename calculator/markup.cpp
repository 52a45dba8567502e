/*
 * Turns plain text and colours into strings that can be placed in markup, keeping no state.
 */
#include "calculator/markup.h"

#include "calculator/json_text.h"

std::string MarkupEscaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        // Each source character is handled once, so the ampersand of a written entity is not
        // escaped again.
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string MarkupColour(Rgb colour)
{
    std::string text = "#";
    // Each channel gives exactly two digits, zeros included: kMaroon becomes "#800000".
    for (const unsigned char part : {colour.red, colour.green, colour.blue})
        AppendHexByte(text, part);
    return text;
}
