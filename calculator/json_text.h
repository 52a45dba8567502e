#pragma once
// A text as a JSON string literal, for the command line's JSON and the web page's data and
// replies. Text is taken as UTF-8, as the settings files are; a byte that is not part of valid
// UTF-8 (a file name from another system) becomes U+FFFD, so the document always parses.
#include <string>
#include <string_view>

// The length of the valid UTF-8 sequence at the start of `text`, 0 when there is none there.
inline std::size_t Utf8Length(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the second byte's range: no overlong, surrogate or > U+10FFFF
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    return length;
}

// Two hex digits, lowercase: for JSON's escapes and the colours of markup, which need no general
// formatting.
inline void AppendHexByte(std::string &out, unsigned char byte)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xf];
}

inline void AppendJson(std::string &out, std::string_view text)
{
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t length = Utf8Length(text.substr(i));
        if (length == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == '<') {
            // '<' too, so that no text closes a page's script element it is written into.
            out += "\\u00";
            AppendHexByte(out, static_cast<unsigned char>(c));
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    out += '"';
}

inline std::string Json(std::string_view text)
{
    std::string out;
    AppendJson(out, text);
    return out;
}
