#include "calculator/setup_link.h"

#include "settings/stored_setup.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#ifndef BATTLECALC_PAGE_ADDRESS
#define BATTLECALC_PAGE_ADDRESS ""
#endif

namespace {

struct LinkKey {
    std::string_view section;
    std::string key;
};

// Version 1's keys, in the format's order.
const std::vector<LinkKey> &LinkKeys()
{
    static const std::vector<LinkKey> keys = [] {
        std::vector<LinkKey> list{{kTroops.section, std::string(kTroops.key)},
                                  {kBalance.section, std::string(kBalance.key)}};
        for (const TextKey &key : kCastleKeys)
            list.push_back({kParameters, std::string(key.key)});
        for (const CountKeys &counts : kCountKeys)
            for (int w = 1; w <= kWaves; ++w)
                list.push_back({kParameters, NumberedKey(counts.prefix, w)});
        const auto codes = [&](const auto &families) {
            for (const CodeKeys &family : families)
                for (int n = family.count == 0 ? 0 : 1; n <= family.count; ++n)
                    list.push_back({family.section, NumberedKey(family.prefix, n)});
        };
        codes(kSlotKeys);
        codes(kToolKeys);
        codes(kAttackerKeys);
        codes(kDefenderKeys);
        for (const ScalarKey &key : {kMoat, kGate, kFront})
            list.push_back({key.section, std::string(key.key)});
        return list;
    }();
    return keys;
}

constexpr std::string_view kPrefix = "s";
constexpr char kSeparator = '_';
constexpr std::string_view kZero = "0";
constexpr std::string_view kAbsent = "~";
constexpr std::string_view kEmpty = "!";
constexpr std::string_view kHex = "0123456789ABCDEF";

bool Plain(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '-';
}

// The refusals, worded by the message catalogue.
Message Damaged()
{
    return {MessageId::LinkDamaged, {}};
}
Message TooLong(std::size_t length)
{
    return {MessageId::LinkTooLong, {std::to_string(length), std::to_string(kMaxSetupLinkLength)}};
}
Message Newer(std::string_view version)
{
    return {MessageId::LinkNewer, {std::string(version), std::to_string(kSetupLinkVersion)}};
}
Message SetupTooLong(std::size_t length)
{
    return {MessageId::SetupTooLongForLink, {std::to_string(length), std::to_string(kMaxSetupLinkLength)}};
}

// A token's value; nothing when the token is no token of the format.
std::optional<std::string> Decoded(std::string_view token)
{
    std::string value;
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (Plain(token[i])) {
            value += token[i];
            continue;
        }
        unsigned byte = 0;
        if (token[i] != '%' || i + 2 >= token.size() ||
            std::from_chars(token.data() + i + 1, token.data() + i + 3, byte, 16).ptr != token.data() + i + 3)
            return std::nullopt;
        // No line can hold these: no file's value has them.
        if (byte == '\n' || byte == '\r' || byte == 0)
            return std::nullopt;
        value += static_cast<char>(byte);
        i += 2;
    }
    return value;
}

}  // namespace

SetupLinkMaking MakeSetupLink(const IniDocument &setup)
{
    std::vector<std::string> tokens;
    for (const LinkKey &key : LinkKeys()) {
        // A missing key reads as the fallback; one that reads the same under two fallbacks is there.
        const std::string value = setup.ReadString(key.section, key.key, kAbsent);
        const bool present = value != kAbsent || setup.ReadString(key.section, key.key, kZero) == kAbsent;
        std::string token;
        if (!present) {
            token = kAbsent;
        } else if (value.empty()) {
            token = kEmpty;
        } else if (value != kZero) {
            for (const char c : value) {
                if (Plain(c)) {
                    token += c;
                } else {
                    const auto byte = static_cast<unsigned char>(c);
                    token.append(1, '%').append(1, kHex[byte >> 4]).append(1, kHex[byte & 15]);
                }
            }
        }
        tokens.push_back(std::move(token));
    }
    while (!tokens.empty() && tokens.back().empty())
        tokens.pop_back();
    std::string fragment = std::string(kPrefix) + std::to_string(kSetupLinkVersion) + "=";
    for (std::size_t i = 0; i < tokens.size(); ++i)
        fragment.append(i == 0 ? "" : std::string(1, kSeparator)).append(tokens[i]);
    if (fragment.size() > kMaxSetupLinkLength)
        return {{}, SetupTooLong(fragment.size())};
    return {std::move(fragment), {}};
}

SetupLinkReading ReadSetupLink(std::string_view fragment)
{
    if (fragment.starts_with('#'))
        fragment.remove_prefix(1);
    if (fragment.size() > kMaxSetupLinkLength)
        return {std::nullopt, TooLong(fragment.size())};
    const std::size_t equals = fragment.find('=');
    if (!fragment.starts_with(kPrefix) || equals == std::string_view::npos)
        return {std::nullopt, Damaged()};
    const std::string_view version = fragment.substr(kPrefix.size(), equals - kPrefix.size());
    const bool digits = !version.empty() && version.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits || version.starts_with('0'))
        return {std::nullopt, Damaged()};
    if (version != std::to_string(kSetupLinkVersion))
        return {std::nullopt, Newer(version)};

    const std::vector<LinkKey> &keys = LinkKeys();
    std::vector<std::string_view> tokens;
    for (std::string_view rest = fragment.substr(equals + 1);;) {
        const std::size_t end = rest.find(kSeparator);
        tokens.push_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    if (tokens.size() > keys.size())
        return {std::nullopt, Damaged()};
    IniDocument setup;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // The tokens left out at the end are empty: "0".
        const std::string_view token = k < tokens.size() ? tokens[k] : std::string_view();
        if (token == kAbsent)
            continue;
        std::optional<std::string> value = token == kEmpty ? std::string()
            : token.empty()                                ? std::string(kZero)
                                                           : Decoded(token);
        if (!value)
            return {std::nullopt, Damaged()};
        // A value the file read without its quotes is written with them again.
        if (value->size() >= 2 && value->front() == value->back() && (value->front() == '"' || value->front() == '\''))
            value = value->front() + *value + value->back();
        setup.WriteString(keys[k].section, keys[k].key, *value);
    }
    return {std::move(setup), {}};
}

std::string_view SetupLinkAddress()
{
    return BATTLECALC_PAGE_ADDRESS;
}

std::string SetupLinkText(const std::string &fragment)
{
    return std::string(SetupLinkAddress()) + "#" + fragment;
}
