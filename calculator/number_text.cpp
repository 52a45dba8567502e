#include "calculator/number_text.h"

#include "engine/error.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <optional>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

[[noreturn]] void NotInteger(std::string_view text)
{
    throw CalcError(Message{MessageId::NotInteger, {std::string(text)}}, std::string(text));
}

[[noreturn]] void NotReal(std::string_view text)
{
    throw CalcError(Message{MessageId::NotReal, {std::string(text)}}, std::string(text));
}

// strtold under the "C" locale, whatever locale the program runs in: the text has already been
// checked and rewritten with "." as its separator. The software format rounds its own way to
// the same value. Kept out of its callers: the quick path below reads nearly every text, and
// the page compiles a function's whole code when it first runs it.
template <class Number>
[[gnu::noinline]] Number ParseCanonical(const std::string &canonical, bool &overflow)
{
    if constexpr (std::is_same_v<Number, Extended>) {
        const Number value = Extended::Parse(canonical.c_str());
        overflow = IsInfinite(value);
        return value;
    } else {
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
        errno = 0;
        const Number value = strtold_l(canonical.c_str(), nullptr, cLocale);
        overflow = errno == ERANGE && std::isinf(value);
        return value;
    }
}

// Up to 19 digits with at most 27 after the point and no exponent: the digits and the power of
// ten are exact in extended precision, so one division gives the correctly rounded value,
// the same that strtold gives, much faster.
std::optional<Real> PlainDecimal(std::string_view canonical)
{
    std::size_t i = 0;
    const bool negative = !canonical.empty() && canonical[0] == '-';
    if (!canonical.empty() && (canonical[0] == '-' || canonical[0] == '+'))
        ++i;
    std::uint64_t digits = 0;
    int count = 0, fraction = -1;
    for (; i < canonical.size(); ++i) {
        const char c = canonical[i];
        if (c == '.') {
            fraction = 0;
            continue;
        }
        if (!IsDigit(c) || ++count > 19)
            return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (fraction >= 0 && ++fraction > 27)
            return std::nullopt;
    }
    Real value = static_cast<Real>(digits);
    if (fraction > 0) {
        Real power = 1;
        for (int k = 0; k < fraction; ++k)
            power *= 10;
        value /= power;
    }
    return negative ? -value : value;
}

// Whole numbers print their digits, the common case of every label.
std::optional<std::string> WholeNumber(Real value)
{
    if (!(Magnitude(value) < 1e15) || value != Truncated(value))
        return std::nullopt;
    return std::to_string(static_cast<std::int64_t>(value));
}

}  // namespace

std::int32_t TextToInteger(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size())
        NotInteger(text);
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            NotInteger(text);
        value = value * 10 + (text[i] - '0');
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
    if (i != text.size())
        NotReal(text);
    if (const auto quick = PlainDecimal(canonical))
        return *quick;
    bool overflow = false;
    const Real value = ParseCanonical<Real>(canonical, overflow);
    if (overflow)
        NotReal(text);
    return value;
}

std::int32_t TextToCount(std::string_view text, std::string_view separator)
{
    const Real whole = Truncated(TextToReal(text, separator));
    if (!(whole >= 0 && whole <= INT32_MAX))
        throw CalcError(Message{MessageId::NotCount, {std::string(text)}}, std::string(text));
    return static_cast<std::int32_t>(whole);
}

std::string FormatGeneral(Real value, std::string_view separator)
{
    if (!IsFinite(value))
        throw CalcError(Message{MessageId::ResultTooLarge, {}});
    if (value == 0)
        return "0";
    if (auto whole = WholeNumber(value))
        return *whole;
    // 15 significant digits, correctly rounded: "d.dddddddddddddde+XX"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", static_cast<long double>(value));
    std::string_view printed(buffer);
    std::string result;
    std::size_t i = 0;
    if (printed[i] == '-') {
        result += '-';
        ++i;
    }
    std::string digits;
    for (; printed[i] != 'e'; ++i)
        if (IsDigit(printed[i]))
            digits += printed[i];
    const int exponent = std::atoi(buffer + i + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    if (exponent >= 15 || exponent < -5) {
        result += digits[0];
        if (digits.size() > 1)
            result += std::string(separator) + digits.substr(1);
        result += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        result += "0" + std::string(separator) + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            result += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            result += digits.substr(0, integerDigits) + std::string(separator) + digits.substr(integerDigits);
        }
    }
    return result;
}

std::string FormatOneDecimal(Real value, std::string_view separator)
{
    // The double nearest 0.1 is slightly above it, so 87.75 / it rounds down to 877: "87.7".
    const Real tenth = static_cast<double>(0.1);
    const Real tenths = NearestWhole(value / tenth);
    // Below 1E15 tenths, n x tenth is within far less than half a unit of the 15th digit of n/10,
    // so the label is n/10 written out: no general formatting needed.
    if (Magnitude(tenths) < 1e15) {
        const auto n = static_cast<std::int64_t>(tenths);
        std::string text = std::to_string(n / 10);
        if (n < 0 && n > -10)
            text = "-0";
        if (n % 10 != 0)
            text += std::string(separator) + std::to_string(n < 0 ? -(n % 10) : n % 10);
        return text;
    }
    return FormatGeneral(tenths * tenth, separator);
}
