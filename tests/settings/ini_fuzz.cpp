// Fuzz target for the INI text engine (libFuzzer; built and run by scripts/fuzz.sh).
// Any bytes must parse without fault and come back unchanged; a write must read back, leave
// every other key's value alone, and leave text that parses to the same document again.

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "settings/ini_document.h"

namespace {

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "ini_fuzz: %s\n", what);
        std::abort();
    }
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string_view OneLine(std::string_view text)
{
    const std::size_t stop = text.find_first_of(std::string_view("\r\n\0", 3));
    return stop == std::string_view::npos ? text : text.substr(0, stop);
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The number rules written out a second way: sign and decimal digits within 32 bits, or 0x with
// one to eight hex digits taken as the bit pattern.
bool Reference(std::string_view text, std::int32_t &value)
{
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::string digits(text.substr(2));
        if (digits.size() > 8)
            return false;
        for (char c : digits)
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
        value = static_cast<std::int32_t>(std::strtoul(digits.c_str(), nullptr, 16));
        return true;
    }
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    while (text.size() > 1 && text[0] == '0')
        text.remove_prefix(1);
    if (text.size() > 10)
        return false;
    long long magnitude = std::stoll(std::string(text));
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

// Whether a name written by the program can be found again: a section name without ']', a key
// name without '=' that does not look like a comment or a header.
bool Findable(std::string_view section, std::string_view key)
{
    section = Trim(OneLine(section));
    key = Trim(OneLine(key));
    if (section.find(']') != std::string_view::npos)
        return false;
    if (key.find('=') != std::string_view::npos)
        return false;
    return key.empty() || (key.front() != ';' && key.front() != '#' && key.front() != '[');
}

constexpr std::string_view kMissing = "\x01missing\x01";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(64);
    const std::string key = input.ConsumeRandomLengthString(64);
    const std::string value = input.ConsumeRandomLengthString(4096);
    const std::string otherSection = input.ConsumeRandomLengthString(64);
    const std::string otherKey = input.ConsumeRandomLengthString(64);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    IniDocument document(bytes);
    Check(document.Serialise() == bytes, "bytes changed by a plain read");

    const std::string before = document.ReadString(section, key, kMissing);
    Check(before.size() <= IniDocument::kMaxValueLength, "value longer than the limit");
    std::int32_t expected = 0;
    const std::string text = document.ReadString(section, key, "");
    const std::int32_t fallback = static_cast<std::int32_t>(0x5EED5EED);
    Check(document.ReadInteger(section, key, fallback) == (Reference(text, expected) ? expected : fallback),
          "integer differs from the number rules");

    const std::string otherBefore = document.ReadString(otherSection, otherKey, kMissing);

    document.WriteString(section, key, value);
    const std::string written = document.Serialise();
    const IniDocument reparsed(written);
    Check(reparsed.Serialise() == written, "written text does not round-trip");

    const std::string after = document.ReadString(section, key, kMissing);
    Check(reparsed.ReadString(section, key, kMissing) == after, "reparse reads differently");
    if (Findable(section, key))
        Check(after == OneLine(value).substr(0, IniDocument::kMaxValueLength), "written value not read back");

    const bool sameKey = SameName(Trim(OneLine(section)), Trim(OneLine(otherSection))) &&
        SameName(Trim(OneLine(key)), Trim(OneLine(otherKey)));
    if (!sameKey && Findable(section, key))
        Check(document.ReadString(otherSection, otherKey, kMissing) == otherBefore, "another key changed");
    return 0;
}
