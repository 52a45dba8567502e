#pragma once
// The calculation's number where the machine has no 80-bit extended `long double` (a browser's
// WebAssembly has a 128-bit one). Every operation the calculation uses rounds its exact result
// once to a 64-bit significand, to nearest with ties to even, over the 80-bit format's exponent
// range, just as the x87 unit does: the same inputs give the same bits, so the same label texts.
// The value is held in a `long double` that always holds an 80-bit value exactly; that format's
// own operations serve only where they are exact (comparisons, conversions, sign, whole parts).

#include <cstdint>
#include <type_traits>

class Extended {
public:
    constexpr Extended() = default;
    // Every whole number of up to 64 bits and every float and double is an 80-bit value.
    constexpr Extended(int value) : m_value(value) {}
    constexpr Extended(long value) : m_value(value) {}
    constexpr Extended(long long value) : m_value(value) {}
    constexpr Extended(unsigned value) : m_value(value) {}
    constexpr Extended(unsigned long value) : m_value(value) {}
    constexpr Extended(unsigned long long value) : m_value(value) {}
    constexpr Extended(float value) : m_value(value) {}
    constexpr Extended(double value) : m_value(value) {}

    // Rounds once, from the value `value` stands for; see Parse for texts.
    static Extended FromLongDouble(long double value);
    // A decimal text of digits, an optional '.' and digits, an optional exponent, rounded once.
    static Extended Parse(const char *decimal);

    template <class T>
    requires std::is_arithmetic_v<T>
    explicit operator T() const { return static_cast<T>(m_value); }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b) { return a + -b; }
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend Extended operator-(Extended a) { return Exact(-a.m_value); }
    Extended &operator+=(Extended other) { return *this = *this + other; }
    Extended &operator-=(Extended other) { return *this = *this - other; }
    Extended &operator*=(Extended other) { return *this = *this * other; }
    Extended &operator/=(Extended other) { return *this = *this / other; }

    friend bool operator==(Extended a, Extended b) { return a.m_value == b.m_value; }
    friend bool operator<(Extended a, Extended b) { return a.m_value < b.m_value; }
    friend bool operator>(Extended a, Extended b) { return a.m_value > b.m_value; }
    friend bool operator<=(Extended a, Extended b) { return a.m_value <= b.m_value; }
    friend bool operator>=(Extended a, Extended b) { return a.m_value >= b.m_value; }

    friend Extended sqrt(Extended a);
    friend Extended trunc(Extended a);
    friend Extended nearbyint(Extended a);
    friend Extended fabs(Extended a);
    friend bool isfinite(Extended a);
    friend bool isinf(Extended a);

private:
    static Extended Exact(long double value)
    {
        Extended result;
        result.m_value = value;
        return result;
    }

    long double m_value = 0;
};
