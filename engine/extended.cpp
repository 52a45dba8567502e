#include "engine/extended.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

// Wide enough for the product of two significands; a compiler extension on both targets.
__extension__ typedef unsigned __int128 Wide;

constexpr int kSignificand = 64;
// The 80-bit format's smallest step, that of its denormals: 2^-16445.
constexpr int kSmallestStep = -16445;

int BitLength(Wide m)
{
    const auto high = static_cast<std::uint64_t>(m >> 64);
    if (high != 0)
        return 128 - __builtin_clzll(high);
    const auto low = static_cast<std::uint64_t>(m);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// A finite non-zero value as significand x 2^exponent, the significand's top bit set.
struct Parts {
    bool negative;
    Wide significand;
    int exponent;
};

// `bits` significant bits: 64 for an 80-bit value, more for a wider long double's.
Parts Split(long double value, int bits)
{
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    return {std::signbit(value), static_cast<Wide>(std::ldexp(fraction, bits)), exponent - bits};
}

long double Join(bool negative, Wide significand, int exponent)
{
    const long double magnitude =
        std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(significand >> 1)), exponent + 1) +
        std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(significand & 1)), exponent);
    return negative ? -magnitude : magnitude;
}

struct Rounded {
    long double value;
    bool tie;  // the exact value lay halfway between two 80-bit values
};

// Rounds (significand + a little, when `sticky`) x 2^exponent to the 80-bit format: 64 bits,
// fewer below its smallest normal exponent, to nearest. An exact tie goes to even, or away from
// zero when `halfway` > 0, toward zero when < 0.
Rounded Round(bool negative, Wide significand, int exponent, bool sticky, int halfway = 0)
{
    const int shift = std::max(BitLength(significand) - kSignificand, kSmallestStep - exponent);
    if (shift <= 0)
        return {Join(negative, significand, exponent), false};
    if (shift > 128)
        return {negative ? -0.0L : 0.0L, false};
    const Wide kept = shift == 128 ? 0 : significand >> shift;
    const Wide rest = shift == 128 ? significand : significand & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    const bool tie = rest == half && !sticky;
    const bool up = rest > half || (rest == half && (sticky || (halfway == 0 ? (kept & 1) != 0 : halfway > 0)));
    // kept + 1 may reach 2^64: Join takes it as it is.
    return {Join(negative, kept + (up ? 1 : 0), exponent + shift), tie};
}

bool Special(long double value)
{
    return value == 0 || !std::isfinite(value);
}

// A decimal number as 0.DIGITS x 10^point, DIGITS without leading or trailing zeros.
struct Decimal {
    std::string digits;
    long point = 0;
};

Decimal Normalise(std::string_view text)
{
    Decimal decimal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    long beforePoint = 0;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (decimal.digits.empty() && text[i] == '0') {
            if (afterPoint)
                --beforePoint;
            continue;
        }
        decimal.digits += text[i];
        if (!afterPoint)
            ++beforePoint;
    }
    long exponent = 0;
    if (i < text.size())
        exponent = std::strtol(std::string(text.substr(i + 1)).c_str(), nullptr, 10);
    while (!decimal.digits.empty() && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    decimal.point = beforePoint + exponent;
    return decimal;
}

// Compares the magnitude of a decimal text with that of `value`, exactly.
int CompareMagnitude(std::string_view text, long double value)
{
    // A binary fraction of up to 16445 places has as many decimal places; fewer significant
    // digits, so this precision writes every value exactly.
    std::string exact(12100, '\0');
    const int length = std::snprintf(exact.data(), exact.size(), "%.12000Le", std::fabs(value));
    exact.resize(static_cast<std::size_t>(std::max(length, 0)));
    const Decimal a = Normalise(text), b = Normalise(exact);
    if (a.digits.empty() || b.digits.empty())
        return a.digits.empty() == b.digits.empty() ? 0 : (a.digits.empty() ? -1 : 1);
    if (a.point != b.point)
        return a.point < b.point ? -1 : 1;
    return a.digits.compare(b.digits) < 0 ? -1 : (a.digits == b.digits ? 0 : 1);
}

}  // namespace

Extended Extended::FromLongDouble(long double value)
{
    if (Special(value))
        return Exact(value);
    const Parts p = Split(value, std::numeric_limits<long double>::digits);
    return Exact(Round(p.negative, p.significand, p.exponent, false).value);
}

Extended Extended::Parse(const char *decimal)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // The wider format's nearest value lies on the same side of every halfway point between two
    // 80-bit values as the text, unless it is that halfway point itself; then the text decides.
    const long double nearest = strtold_l(decimal, nullptr, cLocale);
    if (Special(nearest))
        return Exact(nearest);
    const Parts p = Split(nearest, std::numeric_limits<long double>::digits);
    const Rounded rounded = Round(p.negative, p.significand, p.exponent, false);
    if (!rounded.tie)
        return Exact(rounded.value);
    return Exact(Round(p.negative, p.significand, p.exponent, false, CompareMagnitude(decimal, nearest)).value);
}

Extended operator+(Extended a, Extended b)
{
    if (Special(a.m_value) || Special(b.m_value))
        return Extended::Exact(a.m_value + b.m_value);
    if (std::fabs(a.m_value) < std::fabs(b.m_value))
        std::swap(a, b);
    const Parts x = Split(a.m_value, kSignificand), y = Split(b.m_value, kSignificand);
    // 62 spare places below the larger significand keep every bit a rounding can need; a bit
    // shifted out below them is kept as a set lowest bit.
    const Wide larger = x.significand << 62;
    Wide smaller = y.significand << 62;
    const int distance = x.exponent - y.exponent;
    if (distance >= 126) {
        smaller = 1;
    } else if (distance > 0) {
        const bool lost = (smaller & ((Wide{1} << distance) - 1)) != 0;
        smaller = smaller >> distance | (lost ? 1 : 0);
    }
    const Wide sum = x.negative == y.negative ? larger + smaller : larger - smaller;
    if (sum == 0)
        return Extended::Exact(0.0L);
    return Extended::Exact(Round(x.negative, sum, x.exponent - 62, false).value);
}

Extended operator*(Extended a, Extended b)
{
    if (Special(a.m_value) || Special(b.m_value))
        return Extended::Exact(a.m_value * b.m_value);
    const Parts x = Split(a.m_value, kSignificand), y = Split(b.m_value, kSignificand);
    return Extended::Exact(
        Round(x.negative != y.negative, x.significand * y.significand, x.exponent + y.exponent, false).value);
}

Extended operator/(Extended a, Extended b)
{
    if (Special(a.m_value) || Special(b.m_value))
        return Extended::Exact(a.m_value / b.m_value);
    const Parts x = Split(a.m_value, kSignificand), y = Split(b.m_value, kSignificand);
    // 65 quotient bits and whether anything remains decide the rounding.
    Wide quotient = (x.significand << 64) / y.significand;
    Wide remainder = (x.significand << 64) % y.significand;
    int exponent = x.exponent - y.exponent - 64;
    if (quotient >> 64 == 0) {
        remainder <<= 1;
        const bool bit = remainder >= y.significand;
        quotient = quotient << 1 | (bit ? 1 : 0);
        if (bit)
            remainder -= y.significand;
        exponent -= 1;
    }
    return Extended::Exact(Round(x.negative != y.negative, quotient, exponent, remainder != 0).value);
}

Extended sqrt(Extended a)
{
    if (Special(a.m_value) || a.m_value < 0)
        return Extended::Exact(std::sqrt(a.m_value));
    const Parts x = Split(a.m_value, kSignificand);
    // An even power of two outside the root: the radicand keeps 127 or 128 bits, the root 64.
    const bool even = x.exponent % 2 == 0;
    const Wide radicand = x.significand << (even ? 64 : 63);
    const int exponent = (x.exponent - (even ? 64 : 63)) / 2;
    // A first guess from the machine's root (which may round up to 2^64), then made exact.
    const long double guess = std::sqrt(static_cast<long double>(radicand));
    auto root = guess < std::ldexp(1.0L, 64) ? static_cast<std::uint64_t>(guess) : UINT64_MAX;
    while (Wide{root} * root > radicand)
        --root;
    while (root != UINT64_MAX && Wide{root + 1} * (root + 1) <= radicand)
        ++root;
    // A root is never exactly halfway: it rounds up when radicand > (root + 1/2)^2.
    const bool up = radicand - Wide{root} * root > root;
    return Extended::Exact(Round(false, Wide{root} + (up ? 1 : 0), exponent, false).value);
}

Extended trunc(Extended a)
{
    return Extended::Exact(std::trunc(a.m_value));
}
Extended nearbyint(Extended a)
{
    return Extended::Exact(std::nearbyint(a.m_value));
}
Extended fabs(Extended a)
{
    return Extended::Exact(std::fabs(a.m_value));
}
bool isfinite(Extended a)
{
    return std::isfinite(a.m_value);
}
bool isinf(Extended a)
{
    return std::isinf(a.m_value);
}
