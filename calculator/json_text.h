#pragma once
// A text as a JSON string literal, for the command line's JSON and the web page's data and
// replies. Bytes above 0x7F pass as they are: readers take them as UTF-8, as the settings files.
#include <cstdio>
#include <string>
#include <string_view>

inline void AppendJson(std::string &out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == '<') {
            // '<' too, so that no text closes a page's script element it is written into.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

inline std::string Json(std::string_view text)
{
    std::string out;
    AppendJson(out, text);
    return out;
}
