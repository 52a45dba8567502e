/*
 * Checks how a slider position divides a garrison, feeding the melee share into both the ranged
 * share and the soldier count, as the functions are meant to be chained.
 */
#include "engine/split.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct SplitRow {
    const char *name;
    int slider;
    std::int32_t troops;
    std::int32_t meleePercent, rangedPercent;
    std::int64_t meleeTroops;
};

class Split : public testing::TestWithParam<SplitRow> {};

TEST_P(Split, SharesAndMeleeSoldiers)
{
    const SplitRow &row = GetParam();
    EXPECT_EQ(MeleePercent(row.slider), row.meleePercent);
    EXPECT_EQ(RangedPercent(MeleePercent(row.slider)), row.rangedPercent);
    // Fractions of a soldier are dropped: 70 % of 5 is 3.5, giving 3. For 2147483647 troops the
    // product with 70 is 150323855290, so it needs 64 bits before the division.
    EXPECT_EQ(MeleeTroops(MeleePercent(row.slider), row.troops), row.meleeTroops);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Split,
    testing::Values(SplitRow{"start_position", -70, 320, 70, 30, 224},
                    SplitRow{"remainder_goes_to_ranged", -70, 5, 70, 30, 3},
                    SplitRow{"single_soldier_half_and_half", -50, 1, 50, 50, 0},
                    SplitRow{"all_melee", -100, 320, 100, 0, 320}, SplitRow{"all_ranged", 0, 320, 0, 100, 0},
                    SplitRow{"garrison_beyond_32_bit_products", -70, 2147483647, 70, 30, 1503238552}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
