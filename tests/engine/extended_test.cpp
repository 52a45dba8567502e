// The software 80-bit format against the machine's own: every operation and conversion the
// calculation uses gives the same bits, on millions of random operands of the calculation's sizes
// and far beyond them, on a table of rounding edges (halfway cases, carries into the next power of
// two, the edges of the denormals and of infinity, for the 80-bit result and for the float and
// double it is stored in), and in the parse of texts the wider formats would round twice.
#include "engine/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if LDBL_MANT_DIG == 64

namespace {

// Compares the ten bytes an 80-bit value fills; the padding stored behind them may hold anything
// and would make equal values differ. Comparing bits instead of using == also tells 0.0 from -0.0.
// Two NaNs count as the same whatever their sign and payload.
bool SameBits(long double a, long double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, 10) == 0;
}

template <class T>
bool SameBits(T a, T b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// The fixed start gives the same sequence of numbers on every run, so a failure can be met again.
std::uint64_t seed = 2024;
// The number returned is the whole 64-bit state, which the next call continues from; the product
// wraps modulo 2^64, as unsigned arithmetic defines.
std::uint64_t Next()
{
    return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
}

// Gives significand * 2^exponent. A 64-bit whole number fits the format's significand exactly, so
// nothing is rounded unless the result leaves the normal range: 1ULL << 63 with exponent -63 is
// exactly 1.
long double Scaled(std::uint64_t significand, int exponent)
{
    return std::ldexp(static_cast<long double>(significand), exponent);
}

// Draws one of eight kinds of operand, since evenly spread bits would hardly ever meet ties or the
// limits of a format. Where bit 63 is set the significand is full, and the magnitude lies from
// 2^(63 + exponent) up to twice that.
long double RandomOperand()
{
    switch (Next() % 8) {
    // Exponents from -163 to 36 give values from 2^-100 up to 2^100.
    case 0: return Scaled(Next() | 1ULL << 63, static_cast<int>(Next() % 200) - 163);
    case 1: return -Scaled(Next() | 1ULL << 63, static_cast<int>(Next() % 40) - 63);
    // The upper 53 bits over 2^53 make a fraction from 0 to below 1; the outer cast then leaves no
    // more than a float's 24 significant bits.
    case 2: return static_cast<float>(static_cast<double>(Next() >> 11) / 9007199254740992.0 * 1000);
    case 3: return static_cast<long double>(static_cast<std::int32_t>(Next() % 200001) - 100000);
    // Few significant bits: sums and products that land exactly on, or next to, halfway.
    case 4: return Scaled(Next() >> (Next() % 64), static_cast<int>(Next() % 140) - 70);
    // Around the edges of the float and double ranges, their denormals included.
    case 5: return Scaled(Next() | 1ULL << 63, static_cast<int>(Next() % 60) - 30 + (Next() % 2 ? -1100 : -180));
    // The final -63 makes up for the size of the significand, so the leading bit falls within 30
    // powers of two of 2^1024 or 2^128, where double and float overflow.
    case 6: return Scaled(Next() | 1ULL << 63, static_cast<int>(Next() % 60) - 30 + (Next() % 2 ? 1024 : 128) - 63);
    // Leading bits run from 2^-16337 to 2^16362: the operand itself is finite and normal, while a
    // product or quotient of two can overflow or underflow.
    default: return Scaled(Next() | 1ULL << 63, static_cast<int>(Next() % 32700) - 16400);
    }
}

// Every operation and conversion, in software and on the machine: the first that differs.
::testing::AssertionResult SameResults(long double a, long double b)
{
    // The way in and back is checked first, because the comparisons below rely on both
    // conversions.
    const Extended x = Extended::FromLongDouble(a), y = Extended::FromLongDouble(b);
    if (!SameBits(static_cast<long double>(x), a))
        return ::testing::AssertionFailure() << a << " is not held as it is";
    // Reading through volatile makes the machine compute at run time; otherwise the compiler could
    // fold the operations on known operands and its own arithmetic would be compared instead.
    volatile long double va = a, vb = b;
    // The results are widened to long double for one common comparison. For the last two the
    // rounding happens in the cast from x to double or float; going back up is exact. The square
    // root takes the absolute value, so negative operands test more than a NaN.
    const long double software[] = {static_cast<long double>(x + y),
                                    static_cast<long double>(x - y),
                                    static_cast<long double>(x * y),
                                    static_cast<long double>(x / y),
                                    static_cast<long double>(sqrt(fabs(x))),
                                    static_cast<long double>(trunc(x)),
                                    static_cast<long double>(nearbyint(x)),
                                    static_cast<long double>(Extended(static_cast<double>(x))),
                                    static_cast<long double>(Extended(static_cast<float>(x)))};
    const long double machine[] = {va + vb,
                                   va - vb,
                                   va * vb,
                                   va / vb,
                                   std::sqrt(std::fabs(va)),
                                   std::trunc(va),
                                   std::nearbyint(va),
                                   static_cast<double>(va),
                                   static_cast<float>(va)};
    // The three arrays are matched by position, and this one sets the length of the loop: an
    // operation must be added to all of them at the same place.
    const char *const names[] = {"+",
                                 "-",
                                 "*",
                                 "/",
                                 "square root of the first",
                                 "whole part of the first",
                                 "nearest whole of the first",
                                 "the first as a double",
                                 "the first as a float"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (!SameBits(software[i], machine[i]))
            return ::testing::AssertionFailure() << a << ' ' << names[i] << ' ' << b << ": " << software[i]
                                                 << " in software, " << machine[i] << " on the machine";
    // The failure message gives only the position here: 0 is <, 4 is ==, 5 and 6 are the finite
    // and infinite tests of the first operand. With a NaN the comparisons must all be false, as on
    // the machine.
    const bool order[] = {x<y, x> y, x <= y, x >= y, x == y, isfinite(x), isinf(x)};
    const bool machineOrder[] = {va<vb, va> vb, va <= vb, va >= vb, va == vb, std::isfinite(va), std::isinf(va)};
    for (std::size_t i = 0; i < std::size(order); ++i)
        if (order[i] != machineOrder[i])
            return ::testing::AssertionFailure() << a << " and " << b << ": comparison " << i << " differs";
    // The bound stays just below 2^63, about 9.223e18, because converting a larger value to a
    // 64-bit integer is undefined. A NaN fails the bound and is passed over too.
    if (std::fabs(va) < 9.2e18L && static_cast<std::int64_t>(x) != static_cast<std::int64_t>(va))
        return ::testing::AssertionFailure() << a << " as a whole number: " << static_cast<std::int64_t>(x);
    return ::testing::AssertionSuccess();
}

TEST(Extended, OperationsRoundAsTheMachineDoes)
{
    for (int i = 0; i < 1000000; ++i)
        ASSERT_TRUE(SameResults(RandomOperand(), RandomOperand()));
}

const long double kOne = 1;
// These constants are initialised in the order written, so they must stay above the table that
// uses them.
const long double kUlp = std::ldexp(1.0L, -63);  // one unit in the last place of 1
const long double kHalfUlp = std::ldexp(1.0L, -64);
// Neighbours are 2 apart from here up, so adding 1 is exactly half a step; one less than this is
// the largest 64-bit significand, all ones.
const long double kTwo64 = std::ldexp(1.0L, 64);

// Cases about a single value, such as a square root or a narrowing to float, carry a filler second
// operand, often 1.
struct EdgeCase {
    const char *name;
    long double a, b;
};

// Ties go to the even significand. 2^64 + 1 lies between 2^64 and 2^64 + 2, whose significands are
// 2^63 and 2^63 + 1, so it goes down; 2^64 + 3 goes up to 2^64 + 4. Likewise (2^32 + 1)^2 is 2^64
// + 2^33 + 1, a tie that goes down.
const EdgeCase kEdges[] = {
    {"sum halfway, rounds to the even one below", kTwo64, 1},
    {"sum halfway, rounds to the even one above", kTwo64 + 2, 1},
    {"sum just above halfway", kTwo64, 1 + kUlp},
    {"sum carries into the next power of two", kTwo64 - 1, 1},
    {"sum of two largest significands", kTwo64 - 1, kTwo64 - 1},
    {"difference halfway below a power of two", kOne, kHalfUlp / 2},
    {"difference just past halfway", kOne, std::ldexp(1.0L, -66) + std::ldexp(1.0L, -130)},
    {"difference far below the last place", kOne, std::ldexp(1.0L, -200)},
    {"difference below a power of two decided by a bit beyond 128", kOne,
     std::ldexp(1.0L, -65) + std::ldexp(1.0L, -128)},
    {"difference of neighbours", kOne + kUlp, kOne},
    {"difference cancels to zero", kOne / 3, kOne / 3},
    {"product halfway, rounds to the even one below", std::ldexp(1.0L, 32) + 1, std::ldexp(1.0L, 32) + 1},
    {"product halfway, rounds to the even one above", std::ldexp(1.0L, 32) + 1, std::ldexp(1.0L, 32) + 3},
    {"product of the largest significands", kTwo64 - 1, kTwo64 - 1},
    {"quotient repeating", kOne, 3},
    {"quotient a hundredth", kOne, 100},
    {"quotient of neighbours", kOne + kUlp, kOne + 2 * kUlp},
    {"quotient of the largest significand", kTwo64 - 1, kTwo64 - 2},
    {"largest value doubled overflows", LDBL_MAX, LDBL_MAX},
    {"largest value plus half a unit overflows", LDBL_MAX, std::ldexp(1.0L, 16383 - 64)},
    {"largest value plus less than half a unit stays", LDBL_MAX, std::ldexp(1.0L, 16383 - 65)},
    {"smallest normal less a denormal", LDBL_MIN, -LDBL_TRUE_MIN},
    {"smallest normal halved", LDBL_MIN, 2},
    {"denormal halved, a tie to even", 3 * LDBL_TRUE_MIN, 2},
    {"smallest denormal halved goes to zero", LDBL_TRUE_MIN, 2},
    {"smallest denormal times three quarters rounds up", LDBL_TRUE_MIN, 0.75L},
    {"denormal times denormal underflows", LDBL_TRUE_MIN * 12345, LDBL_TRUE_MIN},
    {"denormal divided back up", LDBL_TRUE_MIN * 12345, LDBL_MIN},
    {"double's halfway, to even below", 1 + std::ldexp(1.0L, -53), 1},
    {"double's halfway, to even above", 1 + 3 * std::ldexp(1.0L, -53), 1},
    {"double's largest plus half a unit", DBL_MAX + std::ldexp(1.0L, 1023 - 53), 1},
    {"double's denormal halfway", std::ldexp(3.0L, -1076), 1},
    {"below half the double's smallest denormal", std::ldexp(1.0L, -1076), 1},
    {"float's halfway, to even above", 1 + 3 * std::ldexp(1.0L, -24), 1},
    {"float's largest plus half a unit", FLT_MAX + std::ldexp(1.0L, 127 - 24), 1},
    {"float's largest plus less than half a unit", FLT_MAX + std::ldexp(1.0L, 127 - 25), 1},
    {"float's denormal halfway", std::ldexp(5.0L, -151), 1},
    {"nearest whole of a half", 0.5L, 1},
    {"nearest whole of one and a half", -1.5L, 1},
    {"nearest whole of two and a half", 2.5L, 1},
    {"nearest whole just under a half", 0.5L - kHalfUlp / 2, 1},
    {"whole part of the largest fraction", kTwo64 / 2 - 0.5L, 1},
    {"square root of two", 2, 1},
    {"square root of the largest significand", kTwo64 - 1, 1},
    {"square root of a denormal", LDBL_TRUE_MIN * 3, 1},
    {"zeros of both signs", 0.0L, -0.0L},
    {"negative zero and itself", -0.0L, -0.0L},
    {"infinities of both signs", INFINITY, -INFINITY},
    {"infinity and a number", -INFINITY, 7},
    {"not a number", NAN, 1},
    {"divided by zero", 5, 0},
    {"divided by negative zero", -7, -0.0L},
};

TEST(Extended, RoundingEdgesAsTheMachineRoundsThem)
{
    for (const EdgeCase &edge : kEdges) {
        EXPECT_TRUE(SameResults(edge.a, edge.b)) << edge.name;
        // Swapping matters for differences and quotients, and it gives the operations on one value
        // the second operand.
        EXPECT_TRUE(SameResults(edge.b, edge.a)) << edge.name << ", the other way round";
        // Negating one operand turns a sum into a difference, which takes the other path through
        // alignment and cancelling.
        EXPECT_TRUE(SameResults(-edge.a, edge.b)) << edge.name << ", the first negated";
    }
    // Both operands are exact, so the division rounds once and must match the literal, itself the
    // nearest value to a hundredth.
    EXPECT_TRUE(SameBits(static_cast<long double>(Extended{1} / 100), 0.01L));
}

TEST(Extended, WholeNumbersFloatsAndDoublesAreHeldExactly)
{
    // LLONG_MIN is the awkward one: its magnitude, 2^63, has no positive counterpart in the signed
    // type.
    for (const long long whole :
         std::initializer_list<long long>{0, 1LL, -1LL, 276LL, INT32_MAX, INT32_MIN, LLONG_MAX, LLONG_MIN})
        EXPECT_TRUE(SameBits(static_cast<long double>(Extended(whole)), static_cast<long double>(whole))) << whole;
    // 2^64 - 1 needs all 64 bits of the significand.
    EXPECT_TRUE(SameBits(static_cast<long double>(Extended(ULLONG_MAX)), static_cast<long double>(ULLONG_MAX)));
    // A double's denormals are normal numbers in the wider exponent range, so they have to be
    // shifted up on the way in; the sign of -0.0 must survive as well.
    for (const double value : {0.1, -0.0, DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 3 * DBL_TRUE_MIN, 1e300})
        EXPECT_TRUE(SameBits(static_cast<long double>(Extended(value)), static_cast<long double>(value))) << value;
    for (const float value : {0.1f, FLT_MAX, FLT_TRUE_MIN, -185.0f})
        EXPECT_TRUE(SameBits(static_cast<long double>(Extended(value)), static_cast<long double>(value))) << value;
}

TEST(Extended, ParseGivesTheNearestValue)
{
    // The second text is 2^64 + 1, a tie that goes to 2^64. The third is above it by a digit far
    // behind the point and must give 2^64 + 2; rounding first to a 113-bit format would lose that
    // digit and fall back to the tie. 1e-4940 is a denormal and 1.5e4932 overflows to infinity.
    for (const char *text : {"0.1", "18446744073709551617", "18446744073709551617.000000000000000000001",
                             "18446744073709551618.99999999999999999999", "1e-4940", "1.5e4932",
                             "1.18973149535723176502e+4932", "123456789012345678901234567890.5"})
        EXPECT_TRUE(SameBits(static_cast<long double>(Extended::Parse(text)), std::strtold(text, nullptr))) << text;
}

}  // namespace

#else

// Without the machine's own 80-bit format there is nothing to hold the software one against:
// said as a skip, not passed with no test run.
TEST(Extended, NeedsTheMachines80BitFormat)
{
    GTEST_SKIP() << "long double is not the 80-bit format here";
}

#endif
