/*
 * Turns a setup into one line of text and back. LinkKeys fixes the order of the tokens and both
 * directions walk that same list, so a token's position alone says which key it belongs to. Making
 * a link encodes each value, adds the separator as the last token and puts prefix, version and
 * check in front. Reading takes these off in turn and returns at the first part that does not fit,
 * so a setup is handed out only once the whole fragment has passed.
 */
#include "calculator/setup_link.h"

#include "settings/stored_setup.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#ifndef BATTLECALC_PAGE_ADDRESS
#define BATTLECALC_PAGE_ADDRESS ""
#endif

namespace {

// The key owns its text because numbered names are put together at run time; the section is only a
// view, so what it points to must outlive the static list.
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
        // One prefix runs through all its waves before the next starts. Swapping the loops would
        // move tokens, and links already sent would still pass the check but load values under the
        // wrong keys.
        for (const CountKeys &counts : kCountKeys)
            for (int w = 1; w <= kWaves; ++w)
                list.push_back({kParameters, NumberedKey(counts.prefix, w)});
        // A family with a count of 0 still gives one key, made with n = 0; a count of 6 gives six,
        // with n from 1 to 6.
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
constexpr char kCheckSeparator = '.';
constexpr std::string_view kZero = "0";
// Neither this mark nor "!" passes Plain, so no encoded value can equal one: a stored "~" goes out
// as "%7E".
constexpr std::string_view kAbsent = "~";
constexpr std::string_view kEmpty = "!";
constexpr std::string_view kHex = "0123456789ABCDEF";
constexpr std::size_t kCheckDigits = 8;

// "_" is left out because it parts the tokens; inside a value it becomes "%5F".
bool Plain(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '-';
}

bool Digits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The CRC-32 of zip files and PNG pictures: every change of up to 32 bits in a row is caught.
std::uint32_t Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // Without the cast a byte above 127 could be sign-extended where char is signed, and would
        // flip the upper bits of the sum too.
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Steps from the top four bits down, so leading zeros stay and there are always eight digits: the
// body "123456789" gives "9.CBF43926".
std::string CheckOf(std::string_view body)
{
    std::string check = std::to_string(body.size()) + kCheckSeparator;
    const std::uint32_t crc = Crc32(body);
    for (int shift = 28; shift >= 0; shift -= 4)
        check += kHex[(crc >> shift) & 15u];
    return check;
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
Message OtherVersion(MessageId id, std::string_view version)
{
    return {id, {std::string(version), std::to_string(kSetupLinkVersion)}};
}
Message SetupTooLong(std::size_t length)
{
    return {MessageId::SetupTooLongForLink, {std::to_string(length), std::to_string(kMaxSetupLinkLength)}};
}

std::string Encoded(std::string_view value)
{
    std::string token;
    for (const char c : value) {
        if (Plain(c)) {
            token += c;
        } else {
            // As an unsigned byte both halves stay within 0 to 15, the range of kHex; a comma
            // becomes "%2C".
            const auto byte = static_cast<unsigned char>(c);
            token.append(1, '%').append(1, kHex[byte >> 4]).append(1, kHex[byte & 15]);
        }
    }
    return token;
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
        // Upper case only, as written: a changed escape is a changed link.
        if (token[i] != '%' || i + 2 >= token.size() || kHex.find(token[i + 1]) == std::string_view::npos ||
            kHex.find(token[i + 2]) == std::string_view::npos)
            return std::nullopt;
        // A digit's position in kHex is its value: "%2C" gives 2 * 16 + 12 = 44, the comma.
        const auto byte = static_cast<unsigned char>(kHex.find(token[i + 1]) * 16 + kHex.find(token[i + 2]));
        // No line can hold these: no file's value has them.
        if (byte == '\n' || byte == '\r' || byte == 0)
            return std::nullopt;
        value += static_cast<char>(byte);
        i += 2;
    }
    return value;
}

}  // namespace

// The separator must not be empty, since ReadSetupLink refuses a link without one.
SetupLinkMaking MakeSetupLink(const IniDocument &setup, std::string_view separator)
{
    std::string body;
    for (const LinkKey &key : LinkKeys()) {
        // A missing key reads as the fallback; one that reads the same under two fallbacks is there.
        const std::string value = setup.ReadString(key.section, key.key, kAbsent);
        // A stored "~" comes back as "~" under both fallbacks and counts as present; a missing key
        // comes back as "0" the second time and does not.
        const bool present = value != kAbsent || setup.ReadString(key.section, key.key, kZero) == kAbsent;
        if (!present)
            body += kAbsent;
        else if (value.empty())
            body += kEmpty;
        else if (value != kZero)
            body += Encoded(value);
        // A value of "0" has added nothing by now, so its token is empty; "00" is another text and
        // is written out.
        body += kSeparator;
    }
    body += Encoded(separator);
    const std::string fragment =
        std::string(kPrefix) + std::to_string(kSetupLinkVersion) + "=" + CheckOf(body) + kSeparator + body;
    if (fragment.size() > kMaxSetupLinkLength)
        return {{}, SetupTooLong(fragment.size())};
    return {fragment, {}};
}

SetupLinkReading ReadSetupLink(std::string_view fragment)
{
    // Taken off before the length is measured, so the "#" does not count towards the limit.
    if (fragment.starts_with('#'))
        fragment.remove_prefix(1);
    if (fragment.size() > kMaxSetupLinkLength)
        return {std::nullopt, {}, TooLong(fragment.size())};
    const std::size_t equals = fragment.find('=');
    if (!fragment.starts_with(kPrefix) || equals == std::string_view::npos)
        return {std::nullopt, {}, Damaged()};
    const std::string_view version = fragment.substr(kPrefix.size(), equals - kPrefix.size());
    // Refusing leading zeros leaves one spelling per number, which the comparison by length below
    // relies on.
    if (!Digits(version) || version.starts_with('0'))
        return {std::nullopt, {}, Damaged()};
    const std::string ours = std::to_string(kSetupLinkVersion);
    // Compared as text, so a long row of digits cannot overflow: the shorter number is the
    // smaller, and equal lengths compare digit by digit. Against "2", "1" is older and "10" newer.
    if (version.size() < ours.size() || (version.size() == ours.size() && version < ours))
        return {std::nullopt, {}, OtherVersion(MessageId::LinkOlder, version)};
    if (version != ours)
        return {std::nullopt, {}, OtherVersion(MessageId::LinkNewer, version)};

    const std::string_view rest = fragment.substr(equals + 1);
    // The check holds no "_" of its own, so the first one ends it.
    const std::size_t end = rest.find(kSeparator);
    if (end == std::string_view::npos)
        return {std::nullopt, {}, Damaged()};
    const std::string_view body = rest.substr(end + 1);
    // The check is computed again and compared as text, so lower-case hex digits or a padded
    // length are refused as well.
    if (rest.substr(0, end) != CheckOf(body))
        return {std::nullopt, {}, Damaged()};

    const std::vector<LinkKey> &keys = LinkKeys();
    std::vector<std::string_view> tokens;
    for (std::string_view left = body;;) {
        const std::size_t next = left.find(kSeparator);
        // When no "_" is left, next is npos and substr takes the whole rest, which is the last
        // token.
        tokens.push_back(left.substr(0, next));
        if (next == std::string_view::npos)
            break;
        left.remove_prefix(next + 1);
    }
    // One token per key plus the decimal separator; this also keeps tokens[k] in range below.
    if (tokens.size() != keys.size() + 1)
        return {std::nullopt, {}, Damaged()};
    std::optional<std::string> separator = Decoded(tokens.back());
    if (!separator || separator->empty())
        return {std::nullopt, {}, Damaged()};
    IniDocument setup;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string_view token = tokens[k];
        // Nothing is written, so a later read of the key gets its caller's fallback.
        if (token == kAbsent)
            continue;
        // Both special cases come before Decoded, which would refuse "!" and turn an empty token
        // into an empty value instead of "0".
        const std::optional<std::string> value = token == kEmpty ? std::string()
            : token.empty()                                      ? std::string(kZero)
                                                                 : Decoded(token);
        if (!value)
            return {std::nullopt, {}, Damaged()};
        setup.WriteString(keys[k].section, keys[k].key, *value);
    }
    return {std::move(setup), *std::move(separator), {}};
}

std::string_view SetupLinkAddress()
{
    return BATTLECALC_PAGE_ADDRESS;
}

std::string SetupLinkText(const std::string &fragment)
{
    // MakeSetupLink leaves the "#" out; ReadSetupLink takes one off again.
    return std::string(SetupLinkAddress()) + "#" + fragment;
}
