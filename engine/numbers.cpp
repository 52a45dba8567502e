/*
 * Turns typed text into numbers and results back into text, raising CalcError for whatever it
 * refuses. Real numbers are read in two steps: a scanner checks each character and rebuilds the
 * number with a point as separator, then the C library parses that copy under a fixed locale.
 * Counts take the same route and are then truncated. Both output forms end in one 15-digit
 * formatter; the one-decimal form rounds first.
 */
#include "engine/numbers.h"

#include "engine/error.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void NotInteger(std::string_view text)
{
    throw CalcError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void NotReal(std::string_view text)
{
    throw CalcError("'" + std::string(text) + "' is not a valid floating point value");
}

// strtold under the "C" locale, whatever locale the program runs in: the text has already been
// checked and rewritten with "." as its separator.
Real ParseCanonical(const std::string &canonical, bool &overflow)
{
    // Made on the first call and kept for the life of the program.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // The library does not reset errno on success, so a value left by an earlier call must be
    // cleared before the test below.
    errno = 0;
    const Real value = strtold_l(canonical.c_str(), nullptr, cLocale);
    // ERANGE can also report underflow. Requiring an infinite result lets 1e-6000 pass as a tiny
    // number or 0.
    overflow = errno == ERANGE && std::isinf(value);
    return value;
}

} // namespace

std::int32_t TextToInteger(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Catches both empty text and a lone sign.
    if (i == text.size())
        NotInteger(text);
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            NotInteger(text);
        value = value * 10 + (text[i] - '0');
        // One above INT32_MAX is let through so that -2147483648 can be built before its sign is
        // applied; the check after the loop refuses the same digits without the minus. Stopping
        // here also keeps a long run of digits from overflowing 64 bits.
        if (value > std::int64_t{INT32_MAX} + 1)
            NotInteger(text);
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        NotInteger(text);
    return static_cast<std::int32_t>(value);
}

Real TextToReal(std::string_view text, std::string_view separator)
{
    // sign? digits* (separator digits*)? ((e|E) sign? digits+)? with at least one mantissa digit
    std::string canonical;
    canonical.reserve(text.size() + 1);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        canonical += text[i++];
    int mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        canonical += text[i++];
        ++mantissaDigits;
    }
    // With an empty separator no fraction is accepted. Digits may be missing on one side: with a
    // comma, "5," and ",5" both pass, while "," alone is refused below.
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        canonical += '.';
        i += separator.size();
        while (i < text.size() && IsDigit(text[i])) {
            canonical += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        NotReal(text);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        canonical += text[i++];
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            canonical += text[i++];
        int exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            canonical += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            NotReal(text);
    }
    // Leftover characters, such as a trailing space or a second separator, refuse the whole text.
    if (i != text.size())
        NotReal(text);
    bool overflow = false;
    const Real value = ParseCanonical(canonical, overflow);
    if (overflow)
        NotReal(text);
    return value;
}

std::int32_t TextToCount(std::string_view text, std::string_view separator)
{
    const Real whole = std::trunc(TextToReal(text, separator));
    // Tested before the cast, because converting an out-of-range value is undefined. 12.9 gives 12
    // and -0.5 gives 0, but -1 is refused.
    if (!(whole >= 0 && whole <= INT32_MAX))
        throw CalcError("'" + std::string(text) + "' is not a valid count (0 to 2147483647)");
    return static_cast<std::int32_t>(whole);
}

std::string FormatGeneral(Real value)
{
    if (!std::isfinite(value))
        throw CalcError("A result is too large to show");
    if (value == 0)
        return "0";
    // 15 significant digits, correctly rounded: "d.dddddddddddddde+XX"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", value);
    std::string_view printed(buffer);
    std::string result;
    std::size_t i = 0;
    if (printed[i] == '-') {
        result += '-';
        ++i;
    }
    std::string digits;
    // Keeping only digits skips the decimal separator, whichever one the program's locale prints.
    for (; printed[i] != 'e'; ++i)
        if (IsDigit(printed[i]))
            digits += printed[i];
    const int exponent = std::atoi(buffer + i + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // 1e15 becomes "1E15", while 0.00001 (exponent -5) is still written out in full.
    if (exponent >= 15 || exponent < -5) {
        result += digits[0];
        if (digits.size() > 1)
            result += "." + digits.substr(1);
        result += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        result += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        // 1234.5 has exponent 3, so four digits precede the point; 100000 keeps the single digit
        // "1" and is padded with five zeros.
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            result += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            result += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    }
    return result;
}

std::string FormatOneDecimal(Real value)
{
    // The double nearest 0.1 is slightly above it, so 87.75 / it rounds down to 877: "87.7".
    const Real tenth = static_cast<double>(0.1);
    // Multiplying back leaves a tiny excess (877 steps give about 87.7000000000000049), which
    // FormatGeneral's 15 digits drop.
    const Real rounded = std::nearbyint(value / tenth) * tenth;
    return FormatGeneral(rounded == 0 ? 0 : rounded);
}
