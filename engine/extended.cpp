#include "engine/extended.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int kBias = 16383;
// The exponents of the smallest and largest normal values' leading bit.
constexpr int kLowest = 1 - kBias;
constexpr int kHighest = kBias;
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kLowHalf = 0xffffffffu;

// 128 bits as two halves: the WebAssembly machine has 64-bit integers but no wider ones.
struct Wide {
    std::uint64_t high, low;
};

Wide Multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & kLowHalf, a1 = a >> 32, b0 = b & kLowHalf, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLowHalf) + (p10 & kLowHalf);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), middle << 32 | (p00 & kLowHalf)};
}

// (high:low) / divisor, for high < divisor and the divisor's top bit set: two 32-bit quotient
// digits, each from a 64-bit division and corrected at most twice.
std::uint64_t Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor, std::uint64_t &remainder)
{
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    const std::uint64_t d1 = divisor >> 32, d0 = divisor & kLowHalf;
    const std::uint64_t n1 = low >> 32, n0 = low & kLowHalf;
    std::uint64_t q1 = high / d1, rest = high - q1 * d1;
    while (q1 >= base || q1 * d0 > (rest << 32 | n1)) {
        --q1;
        rest += d1;
        if (rest >= base)
            break;
    }
    const std::uint64_t middle = (high << 32 | n1) - q1 * divisor;
    std::uint64_t q0 = middle / d1;
    rest = middle - q0 * d1;
    while (q0 >= base || q0 * d0 > (rest << 32 | n0)) {
        --q0;
        rest += d1;
        if (rest >= base)
            break;
    }
    remainder = (middle << 32 | n0) - q0 * divisor;
    return q1 << 32 | q0;
}

}  // namespace

// A finite non-zero value as significand x 2^(exponent - 63), the significand's top bit set:
// denormals are brought to that form on the way in.
struct ExtendedParts {
    bool negative;
    std::uint64_t significand;
    int exponent;

    static ExtendedParts Of(Extended value)
    {
        const int field = value.Field();
        if (field != 0)
            return {value.Negative(), value.m_significand, field - kBias};
        const int zeros = std::countl_zero(value.m_significand);
        return {value.Negative(), value.m_significand << zeros, kLowest - zeros};
    }

    static Extended Zero(bool negative) { return Extended::Packed(negative, 0, 0); }
    static Extended Infinity(bool negative) { return Extended::Packed(negative, Extended::kTopField, kLeadingBit); }
    // The x87 unit's answer to an invalid operation.
    static Extended DefaultNaN() { return Extended::Packed(true, Extended::kTopField, kLeadingBit | kLeadingBit >> 1); }
    static Extended Quiet(Extended nan)
    {
        nan.m_significand |= kLeadingBit | kLeadingBit >> 1;
        return nan;
    }

    // Rounds (high:low) x 2^(exponent - 127), high's top bit set and low's lowest bit set for
    // anything lost below it, to 64 bits, fewer below the smallest normal exponent: to nearest,
    // ties to even.
    static Extended Round(bool negative, std::uint64_t high, std::uint64_t low, int exponent)
    {
        if (exponent >= kLowest) {
            const bool up = (low & kLeadingBit) != 0 && ((low << 1) != 0 || (high & 1) != 0);
            if (up && ++high == 0) {
                high = kLeadingBit;
                ++exponent;
            }
            if (exponent > kHighest)
                return Infinity(negative);
            return Extended::Packed(negative, exponent + kBias, high);
        }
        const int shift = kLowest - exponent;
        if (shift > 64)
            return Zero(negative);
        std::uint64_t kept = 0;
        bool half = false, sticky = low != 0;
        if (shift == 64) {
            half = (high & kLeadingBit) != 0;
            sticky = sticky || (high << 1) != 0;
        } else {
            kept = high >> shift;
            half = (high >> (shift - 1) & 1) != 0;
            sticky = sticky || (high & ((std::uint64_t{1} << (shift - 1)) - 1)) != 0;
        }
        kept += half && (sticky || (kept & 1) != 0) ? 1 : 0;
        // A denormal that rounds up to 2^63 is the smallest normal value.
        return Extended::Packed(negative, (kept & kLeadingBit) != 0 ? 1 : 0, kept);
    }

    // Whether (high:low) x 2^(exponent - 127), exact, lies halfway between two 80-bit values.
    static bool Halfway(std::uint64_t high, std::uint64_t low, int exponent)
    {
        if (exponent >= kLowest)
            return low == kLeadingBit;
        const int shift = kLowest - exponent;
        if (shift > 64)
            return false;
        if (shift == 64)
            return high == kLeadingBit && low == 0;
        const std::uint64_t below = high & ((std::uint64_t{1} << shift) - 1);
        return low == 0 && below == std::uint64_t{1} << (shift - 1);
    }
};

namespace {

using Parts = ExtendedParts;

// A finite non-zero long double (of either width) as (high:low) x 2^(exponent - 127), high's top
// bit set; exact, as no long double has more than 113 significant bits.
struct LongParts {
    bool negative;
    std::uint64_t high, low;
    int exponent;
};

LongParts Split(long double value)
{
    int exponent = 0;
    long double fraction = std::fabs(std::frexp(value, &exponent));
    const long double top = std::ldexp(fraction, 64);
    const auto high = static_cast<std::uint64_t>(top);
    const auto low = static_cast<std::uint64_t>(std::ldexp(top - static_cast<long double>(high), 64));
    return {std::signbit(value), high, low, exponent - 1};
}

Extended FromSpecial(long double value)
{
    if (std::isnan(value))
        return Parts::DefaultNaN();
    if (std::isinf(value))
        return Parts::Infinity(value < 0);
    return Parts::Zero(std::signbit(value));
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
    // A binary fraction of up to 16494 places has as many decimal places; fewer significant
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
    if constexpr (LDBL_MANT_DIG == 64) {
        // The machine's own 80-bit value, held as it is.
        Extended result;
        std::memcpy(&result.m_significand, &value, sizeof result.m_significand);
        std::memcpy(&result.m_signExponent, reinterpret_cast<const char *>(&value) + sizeof result.m_significand,
                    sizeof result.m_signExponent);
        return result;
    }
    if (Special(value))
        return FromSpecial(value);
    const LongParts p = Split(value);
    return Parts::Round(p.negative, p.high, p.low, p.exponent);
}

Extended Extended::Parse(const char *decimal)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // The wider format's nearest value lies on the same side of every halfway point between two
    // 80-bit values as the text, unless it is that halfway point itself; then the text decides:
    // a little above it rounds away from zero, a little below toward zero.
    const long double nearest = strtold_l(decimal, nullptr, cLocale);
    if (Special(nearest))
        return FromSpecial(nearest);
    LongParts p = Split(nearest);
    if (Parts::Halfway(p.high, p.low, p.exponent)) {
        const int side = CompareMagnitude(decimal, nearest);
        if (side > 0) {
            p.low |= 1;
        } else if (side < 0) {
            // Halfway has its lowest bit clear: no borrow reaches the kept bits.
            if (p.low-- == 0)
                --p.high;
        }
    }
    return Parts::Round(p.negative, p.high, p.low, p.exponent);
}

std::uint64_t Extended::WholePart() const
{
    if (Field() == kTopField || IsZero())
        return 0;
    const Parts p = Parts::Of(*this);
    if (p.exponent < 0)
        return 0;
    return p.exponent >= 63 ? p.significand << std::min(p.exponent - 63, 63) : p.significand >> (63 - p.exponent);
}

std::uint64_t Extended::ToBinary(int digits, int bias) const
{
    const int fractionBits = digits - 1;
    const std::uint64_t sign = Negative() ? std::uint64_t{1} << (fractionBits + std::bit_width(2u * bias + 1)) : 0;
    const std::uint64_t infinity = sign | std::uint64_t(2 * bias + 1) << fractionBits;
    if (Field() == kTopField)
        return IsNaN() ? infinity | std::uint64_t{1} << (fractionBits - 1) | (m_significand << 1) >> (64 - fractionBits)
                       : infinity;
    if (IsZero())
        return sign;
    const Parts p = Parts::Of(*this);
    // Drops 64 - digits bits, more below the target's smallest normal exponent.
    const int lowest = 1 - bias;
    const int shift = 64 - digits + std::max(0, lowest - p.exponent);
    if (shift > 64)
        return sign;
    std::uint64_t kept = 0;
    bool half = false, sticky = false;
    if (shift == 64) {
        half = (p.significand & kLeadingBit) != 0;
        sticky = (p.significand << 1) != 0;
    } else {
        kept = p.significand >> shift;
        half = (p.significand >> (shift - 1) & 1) != 0;
        sticky = (p.significand & ((std::uint64_t{1} << (shift - 1)) - 1)) != 0;
    }
    kept += half && (sticky || (kept & 1) != 0) ? 1 : 0;
    // kept x 2^place; counted from the denormals' place, the place is the biased exponent field
    // less one for a normal value, whose leading bit then adds that one.
    int place = p.exponent - 63 + shift;
    if (kept >> digits != 0) {
        kept >>= 1;
        ++place;
    }
    const int field = place - (lowest - fractionBits);
    if (kept >> fractionBits != 0 && field + 1 >= 2 * bias + 1)
        return infinity;
    return sign | ((std::uint64_t(field) << fractionBits) + kept);
}

long double Extended::ToLongDouble() const
{
    if constexpr (LDBL_MANT_DIG == 64) {
        long double result = 0;
        std::memcpy(&result, &m_significand, sizeof m_significand);
        std::memcpy(reinterpret_cast<char *>(&result) + sizeof m_significand, &m_signExponent, sizeof m_signExponent);
        return result;
    } else {
        if (Field() == kTopField)
            return IsNaN() ? std::numeric_limits<long double>::quiet_NaN()
                           : (Negative() ? -std::numeric_limits<long double>::infinity()
                                         : std::numeric_limits<long double>::infinity());
        if (IsZero())
            return Negative() ? -0.0L : 0.0L;
        const Parts p = Parts::Of(*this);
        const long double magnitude = std::ldexp(static_cast<long double>(p.significand), p.exponent - 63);
        return p.negative ? -magnitude : magnitude;
    }
}

Extended operator+(Extended a, Extended b)
{
    if (a.Field() == Extended::kTopField || b.Field() == Extended::kTopField) {
        if (a.IsNaN())
            return Parts::Quiet(a);
        if (b.IsNaN())
            return Parts::Quiet(b);
        if (isinf(a) && isinf(b) && a.Negative() != b.Negative())
            return Parts::DefaultNaN();
        return isinf(a) ? a : b;
    }
    if (b.IsZero())
        return a.IsZero() ? Parts::Zero(a.Negative() && b.Negative()) : a;
    if (a.IsZero())
        return b;
    Parts x = Parts::Of(a), y = Parts::Of(b);
    if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand))
        std::swap(x, y);
    // The smaller one lined up below the larger in 128 bits; what falls out below them is kept as
    // a set lowest bit, which is all a rounding to 64 bits can need of it.
    const int distance = x.exponent - y.exponent;
    std::uint64_t high = 0, low = 0;
    if (distance == 0) {
        high = y.significand;
    } else if (distance < 64) {
        high = y.significand >> distance;
        low = y.significand << (64 - distance);
    } else if (distance == 64) {
        low = y.significand;
    } else if (distance < 128) {
        low = y.significand >> (distance - 64) | ((y.significand << (128 - distance)) != 0 ? 1 : 0);
    } else {
        low = 1;
    }
    int exponent = x.exponent;
    if (x.negative == y.negative) {
        const std::uint64_t sum = x.significand + high;
        if (sum < x.significand) {
            low = low >> 1 | (low & 1) | sum << 63;
            high = sum >> 1 | kLeadingBit;
            ++exponent;
        } else {
            high = sum;
        }
    } else {
        const bool borrow = low != 0;
        low = 0 - low;
        high = x.significand - high - (borrow ? 1 : 0);
        if (high == 0 && low == 0)
            return Parts::Zero(false);
        if (high == 0) {
            high = low;
            low = 0;
            exponent -= 64;
        }
        const int zeros = std::countl_zero(high);
        if (zeros != 0) {
            high = high << zeros | low >> (64 - zeros);
            low <<= zeros;
            exponent -= zeros;
        }
    }
    return Parts::Round(x.negative, high, low, exponent);
}

Extended operator*(Extended a, Extended b)
{
    const bool negative = a.Negative() != b.Negative();
    if (a.Field() == Extended::kTopField || b.Field() == Extended::kTopField) {
        if (a.IsNaN())
            return Parts::Quiet(a);
        if (b.IsNaN())
            return Parts::Quiet(b);
        if (a.IsZero() || b.IsZero())
            return Parts::DefaultNaN();
        return Parts::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero())
        return Parts::Zero(negative);
    const Parts x = Parts::Of(a), y = Parts::Of(b);
    Wide product = Multiply(x.significand, y.significand);
    int exponent = x.exponent + y.exponent + 1;
    if ((product.high & kLeadingBit) == 0) {
        product.high = product.high << 1 | product.low >> 63;
        product.low <<= 1;
        --exponent;
    }
    return Parts::Round(negative, product.high, product.low, exponent);
}

Extended operator/(Extended a, Extended b)
{
    const bool negative = a.Negative() != b.Negative();
    if (a.Field() == Extended::kTopField || b.Field() == Extended::kTopField) {
        if (a.IsNaN())
            return Parts::Quiet(a);
        if (b.IsNaN())
            return Parts::Quiet(b);
        if (isinf(a))
            return isinf(b) ? Parts::DefaultNaN() : Parts::Infinity(negative);
        return Parts::Zero(negative);
    }
    if (b.IsZero())
        return a.IsZero() ? Parts::DefaultNaN() : Parts::Infinity(negative);
    if (a.IsZero())
        return Parts::Zero(negative);
    const Parts x = Parts::Of(a), y = Parts::Of(b);
    // 65 quotient bits and whether anything remains decide the rounding.
    std::uint64_t remainder = 0;
    if (x.significand >= y.significand) {
        const std::uint64_t quotient = Divide(x.significand - y.significand, 0, y.significand, remainder);
        return Parts::Round(negative, kLeadingBit | quotient >> 1, quotient << 63 | (remainder != 0 ? 1 : 0),
                            x.exponent - y.exponent);
    }
    const std::uint64_t quotient = Divide(x.significand, 0, y.significand, remainder);
    // One more bit from the remainder; a quotient of two 64-bit significands is never exactly
    // halfway, so whatever follows a set bit is more than nothing.
    const bool next = remainder >= y.significand - remainder;
    return Parts::Round(negative, quotient, next ? kLeadingBit | 1 : (remainder != 0 ? 1 : 0),
                        x.exponent - y.exponent - 1);
}

Extended sqrt(Extended a)
{
    if (a.IsNaN())
        return Parts::Quiet(a);
    if (a.IsZero())
        return a;
    if (a.Negative())
        return Parts::DefaultNaN();
    if (isinf(a))
        return a;
    const Parts x = Parts::Of(a);
    // The radicand keeps 127 or 128 bits so that the power of two outside the root is even: the
    // root then has 64 bits.
    const bool odd = (x.exponent & 1) != 0;
    const Wide radicand = odd ? Wide{x.significand, 0} : Wide{x.significand >> 1, x.significand << 63};
    const int exponent = odd ? (x.exponent - 1) / 2 : x.exponent / 2;
    const auto square = [](std::uint64_t r) { return Multiply(r, r); };
    const auto above = [&](Wide w) {
        return w.high > radicand.high || (w.high == radicand.high && w.low > radicand.low);
    };
    // A first guess from the double root, one Newton step, and the last unit made exact.
    const double guess =
        std::sqrt(static_cast<double>(radicand.high) * 18446744073709551616.0 + static_cast<double>(radicand.low));
    std::uint64_t root = guess >= 18446744073709551616.0 ? UINT64_MAX : static_cast<std::uint64_t>(guess);
    if (radicand.high < root) {
        std::uint64_t rest = 0;
        const std::uint64_t quotient = Divide(radicand.high, radicand.low, root, rest);
        root = (root & quotient) + ((root ^ quotient) >> 1);
    }
    while (above(square(root)))
        --root;
    while (root != UINT64_MAX && !above(square(root + 1)))
        ++root;
    // A root is never exactly halfway: it rounds up when the radicand exceeds (root + 1/2)^2.
    const Wide floor = square(root);
    const Wide rest{radicand.high - floor.high - (radicand.low < floor.low ? 1 : 0), radicand.low - floor.low};
    const bool up = rest.high != 0 || rest.low > root;
    const bool inexact = rest.high != 0 || rest.low != 0;
    return Parts::Round(false, root, (up ? kLeadingBit : 0) | (inexact ? 1 : 0), exponent);
}

Extended trunc(Extended a)
{
    if (a.Field() == Extended::kTopField)
        return a.IsNaN() ? Parts::Quiet(a) : a;
    if (a.IsZero())
        return a;
    const Parts p = Parts::Of(a);
    if (p.exponent < 0)
        return Parts::Zero(p.negative);
    if (p.exponent >= 63)
        return a;
    const std::uint64_t fraction = (std::uint64_t{1} << (63 - p.exponent)) - 1;
    return Extended::Packed(p.negative, p.exponent + kBias, p.significand & ~fraction);
}

Extended nearbyint(Extended a)
{
    if (a.Field() == Extended::kTopField)
        return a.IsNaN() ? Parts::Quiet(a) : a;
    if (a.IsZero())
        return a;
    const Parts p = Parts::Of(a);
    if (p.exponent >= 63)
        return a;
    if (p.exponent < -1)
        return Parts::Zero(p.negative);
    // The whole part and what lies below it, to nearest, ties to even.
    const int shift = 63 - p.exponent;
    std::uint64_t whole = shift == 64 ? 0 : p.significand >> shift;
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const std::uint64_t below = shift == 64 ? p.significand : p.significand & ((half << 1) - 1);
    whole += below > half || (below == half && (whole & 1) != 0) ? 1 : 0;
    const Extended result(whole);
    return p.negative ? -result : result;
}
