// The software 80-bit format against the machine's own: every operation the calculation uses
// gives the same bits, on random operands of the calculation's sizes and far beyond them, on
// halfway cases, and in the parse of texts the wider formats would round twice.
#include "engine/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if LDBL_MANT_DIG == 64

namespace {

bool SameBits(long double a, long double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, 10) == 0;
}

std::uint64_t seed = 2024;
std::uint64_t Next()
{
    return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
}

long double RandomOperand()
{
    switch (Next() % 5) {
    case 0: return std::ldexp(static_cast<long double>(Next() | 1ULL << 63), static_cast<int>(Next() % 200) - 163);
    case 1: return -std::ldexp(static_cast<long double>(Next() | 1ULL << 63), static_cast<int>(Next() % 40) - 63);
    case 2: return static_cast<float>(static_cast<double>(Next() >> 11) / 9007199254740992.0 * 1000);
    case 3: return static_cast<long double>(static_cast<std::int32_t>(Next() % 200001) - 100000);
    default: return std::ldexp(static_cast<long double>(Next() | 1ULL << 63), static_cast<int>(Next() % 32700) - 16400);
    }
}

// The four operations and the square root, in software and on the machine: the first that differs.
::testing::AssertionResult SameResults(long double a, long double b)
{
    const Extended x = Extended::FromLongDouble(a), y = Extended::FromLongDouble(b);
    volatile long double va = a, vb = b;
    const long double software[] = {static_cast<long double>(x + y), static_cast<long double>(x - y),
                                    static_cast<long double>(x * y), static_cast<long double>(x / y),
                                    static_cast<long double>(sqrt(fabs(x)))};
    const long double machine[] = {va + vb, va - vb, va * vb, va / vb, std::sqrt(std::fabs(va))};
    const char *const names[] = {"+", "-", "*", "/", "square root of the first"};
    for (int i = 0; i < 5; ++i)
        if (!SameBits(software[i], machine[i]))
            return ::testing::AssertionFailure() << a << ' ' << names[i] << ' ' << b << ": " << software[i]
                                                 << " in software, " << machine[i] << " on the machine";
    return ::testing::AssertionSuccess();
}

TEST(Extended, OperationsRoundAsTheMachineDoes)
{
    for (int i = 0; i < 200000; ++i)
        ASSERT_TRUE(SameResults(RandomOperand(), RandomOperand()));
}

TEST(Extended, HalfwayCasesAndSpecialValues)
{
    const long double big = std::ldexp(1.0L, 64);
    const long double cases[][2] = {
        {big, 1},
        {big, 3},
        {big + 2, 1},
        {1, std::ldexp(1.0L, -64)},
        {1, -std::ldexp(1.0L, -65)},
        {LDBL_MAX, LDBL_MAX},
        {LDBL_MIN, -std::ldexp(LDBL_MIN, -1)},
        {LDBL_TRUE_MIN, 3},
        {0.0L, -0.0L},
        {INFINITY, -INFINITY},
        {NAN, 1},
        {5, 0},
        {-7, 0.0L},
    };
    for (const auto &[a, b] : cases)
        EXPECT_TRUE(SameResults(a, b));
    EXPECT_TRUE(SameBits(static_cast<long double>(Extended{1} / 100), 0.01L));
}

TEST(Extended, ParseGivesTheNearestValue)
{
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
