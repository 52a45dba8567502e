#pragma once
// The calculation's number where the machine has no 80-bit extended `long double` (a browser's
// WebAssembly has a 128-bit one, carried out in software and slow). Every operation the
// calculation uses rounds its exact result once to a 64-bit significand, to nearest with ties to
// even, over the 80-bit format's exponent range with its denormals, just as the x87 unit does: the
// same inputs give the same bits, so the same label texts. The value is held as the x87 unit holds
// it (a 64-bit significand with its leading bit, a sign and a 15-bit biased exponent) and worked on
// with 64-bit integers only, which the WebAssembly machine has.

#include <bit>
#include <cstdint>
#include <type_traits>

class Extended {
public:
    constexpr Extended() = default;
    // Every whole number of up to 64 bits and every float and double is an 80-bit value.
    constexpr Extended(int value) : Extended(static_cast<long long>(value)) {}
    constexpr Extended(long value) : Extended(static_cast<long long>(value)) {}
    constexpr Extended(long long value)
        : Extended(
              Whole(value < 0, value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value)))
    {}
    constexpr Extended(unsigned value) : Extended(Whole(false, value)) {}
    constexpr Extended(unsigned long value) : Extended(Whole(false, value)) {}
    constexpr Extended(unsigned long long value) : Extended(Whole(false, value)) {}
    constexpr Extended(float value) : Extended(static_cast<double>(value)) {}
    constexpr Extended(double value) : Extended(FromDouble(value)) {}

    // Rounds once, from the value `value` stands for; see Parse for texts.
    static Extended FromLongDouble(long double value);
    // A decimal text of digits, an optional '.' and digits, an optional exponent, rounded once.
    static Extended Parse(const char *decimal);

    // Conversions round to nearest, ties to even, as the machine's; to a whole number they
    // truncate toward zero.
    // (__builtin_bit_cast: the page's standard library has no std::bit_cast.)
    template <class T>
    requires std::is_arithmetic_v<T>
    explicit operator T() const
    {
        if constexpr (std::is_same_v<T, bool>)
            return !IsZero();
        else if constexpr (std::is_same_v<T, float>)
            return __builtin_bit_cast(float, static_cast<std::uint32_t>(ToBinary(24, 127)));
        else if constexpr (std::is_same_v<T, double>)
            return __builtin_bit_cast(double, ToBinary(53, 1023));
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(ToLongDouble());
        else if constexpr (std::is_signed_v<T>)
            return static_cast<T>(Negative() ? 0 - static_cast<std::int64_t>(WholePart())
                                             : static_cast<std::int64_t>(WholePart()));
        else
            return static_cast<T>(WholePart());
    }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b) { return a + -b; }
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend constexpr Extended operator-(Extended a)
    {
        a.m_signExponent ^= kSign;
        return a;
    }
    Extended &operator+=(Extended other) { return *this = *this + other; }
    Extended &operator-=(Extended other) { return *this = *this - other; }
    Extended &operator*=(Extended other) { return *this = *this * other; }
    Extended &operator/=(Extended other) { return *this = *this / other; }

    friend constexpr bool operator==(Extended a, Extended b) { return Compare(a, b) == Order::Equal; }
    friend constexpr bool operator<(Extended a, Extended b) { return Compare(a, b) == Order::Less; }
    friend constexpr bool operator>(Extended a, Extended b) { return Compare(a, b) == Order::Greater; }
    friend constexpr bool operator<=(Extended a, Extended b)
    {
        const Order order = Compare(a, b);
        return order == Order::Less || order == Order::Equal;
    }
    friend constexpr bool operator>=(Extended a, Extended b)
    {
        const Order order = Compare(a, b);
        return order == Order::Greater || order == Order::Equal;
    }

    friend Extended sqrt(Extended a);
    friend Extended trunc(Extended a);
    friend Extended nearbyint(Extended a);
    friend constexpr Extended fabs(Extended a)
    {
        a.m_signExponent &= ~kSign;
        return a;
    }
    friend constexpr bool isfinite(Extended a) { return a.Field() != kTopField; }
    friend constexpr bool isinf(Extended a) { return a.Field() == kTopField && a.m_significand == kLeadingBit; }

private:
    static constexpr std::uint16_t kSign = 0x8000;
    static constexpr int kTopField = 0x7fff;
    static constexpr int kBias = 16383;
    static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

    static constexpr Extended Packed(bool negative, int field, std::uint64_t significand)
    {
        Extended result;
        result.m_significand = significand;
        result.m_signExponent = static_cast<std::uint16_t>((negative ? kSign : 0) | field);
        return result;
    }
    static constexpr Extended Whole(bool negative, std::uint64_t magnitude)
    {
        if (magnitude == 0)
            return {};
        const int zeros = std::countl_zero(magnitude);
        return Packed(negative, kBias + 63 - zeros, magnitude << zeros);
    }
    static constexpr Extended FromDouble(double value)
    {
        const auto bits = __builtin_bit_cast(std::uint64_t, value);
        const bool negative = (bits >> 63) != 0;
        const int field = static_cast<int>(bits >> 52 & 0x7ff);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (field == 0x7ff)
            return Packed(negative, kTopField,
                          kLeadingBit | (fraction == 0 ? 0 : std::uint64_t{1} << 62) | fraction << 11);
        if (field != 0)
            return Packed(negative, field - 1023 + kBias, kLeadingBit | fraction << 11);
        if (fraction == 0)
            return Packed(negative, 0, 0);
        // A double's denormal is an 80-bit normal value.
        const int zeros = std::countl_zero(fraction);
        return Packed(negative, kBias - 1011 - zeros, fraction << zeros);
    }

    enum class Order { Less, Equal, Greater, Unordered };
    static constexpr Order Compare(Extended a, Extended b)
    {
        if (a.IsNaN() || b.IsNaN())
            return Order::Unordered;
        if (a.IsZero() && b.IsZero())
            return Order::Equal;
        if (a.Negative() != b.Negative())
            return a.Negative() ? Order::Less : Order::Greater;
        // Field, then significand, orders the magnitudes, denormals included.
        const int fieldA = a.Field(), fieldB = b.Field();
        if (fieldA == fieldB && a.m_significand == b.m_significand)
            return Order::Equal;
        const bool smaller = fieldA < fieldB || (fieldA == fieldB && a.m_significand < b.m_significand);
        return smaller != a.Negative() ? Order::Less : Order::Greater;
    }

    constexpr int Field() const { return m_signExponent & kTopField; }
    constexpr bool Negative() const { return (m_signExponent & kSign) != 0; }
    constexpr bool IsZero() const { return Field() == 0 && m_significand == 0; }
    constexpr bool IsNaN() const { return Field() == kTopField && m_significand != kLeadingBit; }

    // The magnitude's whole part; beyond 64 bits, as out of range for every whole type.
    std::uint64_t WholePart() const;
    // The value rounded to an IEEE binary format of `digits` significant bits and exponent bias
    // `bias`: its bits, sign included.
    std::uint64_t ToBinary(int digits, int bias) const;
    long double ToLongDouble() const;

    friend struct ExtendedParts;

    std::uint64_t m_significand = 0;
    std::uint16_t m_signExponent = 0;
};
