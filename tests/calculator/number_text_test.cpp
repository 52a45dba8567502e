/*
 * Checks the conversions between numbers and the text shown in fields and labels, in both
 * directions. Tables of named rows pin down the general format, the one-decimal format and the
 * three text conversions, with the decimal separator passed in as a string. A refused text must
 * raise a CalcError whose first message quotes the field's text. Two loops at the end then compare
 * generated values with a reference: strtold for reading short decimals, and FormatGeneral for
 * writing tenths.
 */
#include "calculator/number_text.h"
#include "calculator/messages.h"
#include "engine/error.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>

namespace {

struct FormatRow {
    const char *name;
    Real value;
    const char *general;
    const char *separator = ".";
};

class GeneralFormat : public testing::TestWithParam<FormatRow> {};

TEST_P(GeneralFormat, PrintsFifteenSignificantDigits)
{
    EXPECT_EQ(FormatGeneral(GetParam().value, GetParam().separator), GetParam().general);
}

// Fifteen significant digits decide both rounding and notation: 9999999999999999 has sixteen nines
// and rounds up to 1E16, while fifteen nines stay plain. On the small side 0.00001 is still plain
// and 0.000001 turns into 1E-6. The separator is a string because it may take more than one byte,
// as U+066B does in UTF-8.
INSTANTIATE_TEST_SUITE_P(Numbers, GeneralFormat,
                         testing::Values(FormatRow{"zero", 0, "0"}, FormatRow{"whole", 44, "44"},
                                         FormatRow{"fraction", 87.5L, "87.5"}, FormatRow{"negative", -2.25L, "-2.25"},
                                         FormatRow{"fifteen_integer_digits", 999999999999999.0L, "999999999999999"},
                                         FormatRow{"sixteen_digits_round_up", 9999999999999999.0L, "1E16"},
                                         FormatRow{"large", 1.5e20L, "1.5E20"},
                                         FormatRow{"smallest_plain", 0.00001L, "0.00001"},
                                         FormatRow{"small", 0.000001L, "1E-6"},
                                         FormatRow{"smallest_exponent_still_plain", 0.0000123L, "0.0000123"},
                                         FormatRow{"small_mantissa", 0.00000123L, "1.23E-6"},
                                         FormatRow{"rounds_to_fifteen", 2.0L / 3, "0.666666666666667"},
                                         FormatRow{"float_max", FLT_MAX, "3.40282346638529E38"},
                                         FormatRow{"tenths_noise_dropped", 0.1L + 0.2L, "0.3"},
                                         FormatRow{"comma_fraction", 87.5L, "87,5", ","},
                                         FormatRow{"comma_small", 0.00001L, "0,00001", ","},
                                         FormatRow{"comma_mantissa", 1.5e20L, "1,5E20", ","},
                                         FormatRow{"two_byte_separator", -2.25L, "-2\u066b25", "\u066b"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct OneDecimalRow {
    const char *name;
    Real value;
    const char *shown;
    const char *separator = ".";
};

class OneDecimalFormat : public testing::TestWithParam<OneDecimalRow> {};

TEST_P(OneDecimalFormat, RoundsThroughTheDoubleNearestATenth)
{
    EXPECT_EQ(FormatOneDecimal(GetParam().value, GetParam().separator), GetParam().shown);
}

// The value is counted in units of the double nearest 0.1, which lies slightly above a tenth. So
// 87.75 is just under 877.5 units and gives 877, shown as 87.7. The two exact ties are built from
// that same double: 2.5 units go to the even 2 and 3.5 units to the even 4. Dividing by an exact
// tenth would change the first of these results.
INSTANTIATE_TEST_SUITE_P(
    Numbers, OneDecimalFormat,
    testing::Values(OneDecimalRow{"whole", 90, "90"}, OneDecimalRow{"tie_below_because_tenth_is_above", 87.75L, "87.7"},
                    OneDecimalRow{"exact_tie_to_even_down", 2.5L * static_cast<double>(0.1), "0.2"},
                    OneDecimalRow{"exact_tie_to_even_up", 3.5L * static_cast<double>(0.1), "0.4"},
                    OneDecimalRow{"above_tie", 87.76L, "87.8"}, OneDecimalRow{"float_value", 2.945f, "2.9"},
                    OneDecimalRow{"zero", 0, "0"}, OneDecimalRow{"tiny", 0.04L, "0"},
                    OneDecimalRow{"comma_tenth", 87.75L, "87,7", ","},
                    OneDecimalRow{"comma_negative_tenth", -0.3L, "-0,3", ","},
                    OneDecimalRow{"comma_beyond_plain_tenths", 1.5e20L, "1,5E20", ","}),
    [](const auto &info) { return std::string(info.param.name); });

enum class Conversion { Integer, Real, Count };

struct ConversionRow {
    const char *name;
    Conversion conversion;
    const char *text;
    const char *separator;
    // The separator is used by the real and count conversions; integer rows carry one that is
    // never read.
    std::optional<Real> value;  // empty: refused with `message`
    const char *message;
};

class TextConversion : public testing::TestWithParam<ConversionRow> {};

TEST_P(TextConversion, ConvertsOrRefusesWithTheFieldText)
{
    const ConversionRow &row = GetParam();
    // All three results are widened to Real, so one comparison serves every row.
    const auto convert = [&]() -> Real {
        switch (row.conversion) {
        case Conversion::Integer: return TextToInteger(row.text);
        case Conversion::Real: return TextToReal(row.text, row.separator);
        case Conversion::Count: return TextToCount(row.text, row.separator);
        }
        // Reached only if the conversion is none of the enumerators.
        return 0;
    };
    if (row.value) {
        EXPECT_EQ(convert(), *row.value);
    } else {
        try {
            convert();
            // Reached when nothing was thrown; without it a text wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << row.text;
        } catch (const CalcError &error) {
            EXPECT_EQ(TextOf(error.Lines().at(0).message.value()), row.message);
        }
    }
}

// The integer rows sit on both ends of the 32-bit range and one past the top. A count is read as a
// real number first and then cut to a whole one, so 2.9 gives 2. That order also decides the
// message: "4x" fails as a floating point value, while -5 and 3000000000 are read and then refused
// for their range.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TextConversion,
    testing::Values(
        ConversionRow{"integer", Conversion::Integer, "80", ".", 80, ""},
        ConversionRow{"integer_negative", Conversion::Integer, "-5", ".", -5, ""},
        ConversionRow{"integer_max", Conversion::Integer, "2147483647", ".", 2147483647, ""},
        ConversionRow{"integer_min", Conversion::Integer, "-2147483648", ".", -2147483648.0L, ""},
        ConversionRow{"integer_too_large",
                      Conversion::Integer,
                      "2147483648",
                      ".",
                      {},
                      "'2147483648' is not a valid integer value"},
        ConversionRow{"integer_with_letter", Conversion::Integer, "12a", ".", {}, "'12a' is not a valid integer value"},
        ConversionRow{"integer_empty", Conversion::Integer, "", ".", {}, "'' is not a valid integer value"},
        ConversionRow{"integer_decimal", Conversion::Integer, "1.5", ".", {}, "'1.5' is not a valid integer value"},
        ConversionRow{"integer_blank", Conversion::Integer, " 5", ".", {}, "' 5' is not a valid integer value"},
        ConversionRow{"real_point", Conversion::Real, "87.75", ".", 87.75L, ""},
        ConversionRow{"real_comma_separator", Conversion::Real, "87,75", ",", 87.75L, ""},
        ConversionRow{"real_point_when_comma_expected",
                      Conversion::Real,
                      "87.75",
                      ",",
                      {},
                      "'87.75' is not a valid floating point value"},
        ConversionRow{"real_exponent", Conversion::Real, "15E-1", ".", 1.5L, ""},
        ConversionRow{"real_tenth_is_extended", Conversion::Real, "0.1", ".", 0.1L, ""},
        ConversionRow{"real_no_digits", Conversion::Real, ".", ".", {}, "'.' is not a valid floating point value"},
        ConversionRow{
            "real_infinity_word", Conversion::Real, "inf", ".", {}, "'inf' is not a valid floating point value"},
        ConversionRow{
            "real_beyond_range", Conversion::Real, "1e5000", ".", {}, "'1e5000' is not a valid floating point value"},
        ConversionRow{"count_truncated", Conversion::Count, "2.9", ".", 2, ""},
        ConversionRow{"count_kept_whole", Conversion::Count, "70000", ".", 70000, ""},
        ConversionRow{
            "count_negative", Conversion::Count, "-5", ".", {}, "'-5' is not a valid count (0 to 2147483647)"},
        ConversionRow{"count_too_large",
                      Conversion::Count,
                      "3000000000",
                      ".",
                      {},
                      "'3000000000' is not a valid count (0 to 2147483647)"},
        ConversionRow{
            "count_not_a_number", Conversion::Count, "4x", ".", {}, "'4x' is not a valid floating point value"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The quick paths for short decimals and one-decimal labels must agree with the general ones.
TEST(Numbers, ShortDecimalsConvertAsTheCLibraryDoes)
{
    // The seed is fixed, so every run tries the same texts and a failure can be repeated. The
    // unsigned arithmetic wraps at 64 bits, which the generator relies on.
    std::uint64_t seed = 12345;
    const auto next = [&] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL; };
    for (int i = 0; i < 20000; ++i) {
        // The top four bits give 0 to 15, so a text has 1 to 16 digits.
        const int digits = 1 + static_cast<int>(next() >> 60);
        // The point falls before digit number `point`, from 0 to `digits`. Either end leaves it
        // out: 0 is excluded below and `digits` is never reached by the loop. With 4 digits and
        // point 2 the text looks like 12.34.
        const int point = static_cast<int>(next() >> 59) % (digits + 1);
        std::string text;
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0)
                text += '.';
            text += static_cast<char>('0' + (next() >> 33) % 10);
        }
        const Real expected = std::strtold(text.c_str(), nullptr);
        ASSERT_EQ(TextToReal(text), expected) << text;
    }
}

TEST(Numbers, OneDecimalLabelsMatchTheGeneralFormat)
{
    const Real tenth = static_cast<double>(0.1);
    std::uint64_t seed = 99;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift runs from 14 to 63, so n has at most 50 bits and values of every size down to
        // 0 or 1 are tried.
        const auto n = static_cast<std::int64_t>(seed >> (14 + i % 50));  // from 1E15 down
        // From here on n has sixteen digits, one more than the general format prints, so the tenth
        // would be lost.
        if (n >= 1000000000000000LL)
            continue;
        // The product uses the same double for a tenth as the one-decimal format does, so n = 877
        // stands for the label 87.7.
        const Real shown = n * tenth;
        ASSERT_EQ(FormatOneDecimal(shown), FormatGeneral(shown)) << n;
    }
}

}  // namespace
