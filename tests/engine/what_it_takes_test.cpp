// The smallest garrison and the smallest melee attack: each answer holds and the one below does
// not, fought through FightWaves; and the search agrees with trying every count from the bottom.
#include "engine/what_it_takes.h"
#include "tests/support/worked_castle.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace {

// A castle of the usual size under a name.
struct Battle : Castle {
    std::string name;
};

Battle Named(std::string name)
{
    return {WorkedCastle(), std::move(name)};
}

bool Holds(const Battle &s, std::int64_t garrison)
{
    TBattleState scratch = s.state;
    BattleInputs in = s.inputs;
    return GarrisonHolds(scratch, in, static_cast<std::int32_t>(garrison));
}

bool Takes(const Battle &s, int wave, std::int64_t attackers)
{
    TBattleState scratch = s.state;
    BattleInputs in = s.inputs;
    return AttackersTakeWall(scratch, in, wave, static_cast<std::int32_t>(attackers));
}

// The search's garrison against trying every garrison from 1 up to `tried`: the same one, or none
// within reach where the trial finds none. Whether the trial found one.
bool GarrisonAsTriedFromTheBottom(const Battle &s, const GarrisonAnswer &answer, std::int32_t tried)
{
    for (std::int32_t g = 1; g <= tried; ++g)
        if (Holds(s, g)) {
            EXPECT_EQ(answer.garrison, g);
            return true;
        }
    EXPECT_TRUE(answer.kind == GarrisonAnswer::Kind::NoneHolds || answer.garrison > tried);
    return false;
}

std::vector<Battle> Table()
{
    std::vector<Battle> rows;
    {
        Battle s = Named("worked_example_two_waves");
        Attack(s, 1, 100, 185, 80, 162);
        Attack(s, 2, 100, 185, 80, 162);
        rows.push_back(s);
    }
    {
        Battle s = Named("six_waves_melee_only");
        for (int w = 1; w <= kWaves; ++w)
            Attack(s, w, 40 + 10 * w, 185, 0, 0);
        rows.push_back(s);
    }
    {
        Battle s = Named("ranged_only_all_ranged_defenders");
        s.inputs.meleepercent = 0;
        s.inputs.rangedpercent = 100;
        Attack(s, 3, 0, 0, 500, 162);
        rows.push_back(s);
    }
    {
        Battle s = Named("huge_armies");
        Attack(s, 1, 2000000000, 185, 1000000000, 162);
        Attack(s, 2, 2147483647, 185, 2147483647, 162);
        rows.push_back(s);
    }
    {
        // A lopsided attack: the melee share rounds to 1 once the melee count is large enough.
        Battle s = Named("one_ranged_attacker_against_millions");
        s.inputs.troops = 3000000;
        Attack(s, 1, 10, 185, 1, 10);
        rows.push_back(s);
    }
    {
        // A castellan's melee penalty beyond 100 % and a ranged value of 0: the melee defenders'
        // strength goes below nothing as they grow, so more defenders can fare worse.
        Battle s = Named("negative_melee_factor_without_ranged");
        s.inputs.castellanmelee = -250;
        s.inputs.castellanranged = -300;
        s.inputs.meleepercent = 100;
        s.inputs.rangedpercent = 0;
        Attack(s, 1, 0, 0, 3, 50);
        rows.push_back(s);
    }
    {
        // Wave 2's ranged value is brought to 0 and the castellan's melee penalty is just beyond
        // 100 %: its melee defenders' strength shrinks as they grow, so garrisons of 47 to 57
        // hold and larger ones fall. A halving search would step over them.
        Battle s = Named("more_defenders_fare_worse");
        s.inputs.castellanmelee = -133.1L;
        s.inputs.commandermelee = -99.9L;
        s.inputs.meleepercent = 10;
        s.inputs.rangedpercent = 90;
        Attack(s, 1, 0, 0, 200, 162);
        Attack(s, 2, 1, 185, 0, 0);
        s.state.waves[2].tool2ranged = 250;
        s.inputs.counts[2].tool2number = 1;
        rows.push_back(s);
    }
    {
        Battle s = Named("no_attack");
        rows.push_back(s);
    }
    return rows;
}

class WhatItTakes : public testing::TestWithParam<Battle> {};

TEST_P(WhatItTakes, SmallestGarrisonHoldsAndOneLessDoesNot)
{
    const Battle &s = GetParam();
    const GarrisonAnswer answer = MinimumGarrison(s.state, s.inputs);
    if (answer.kind == GarrisonAnswer::Kind::NoneHolds) {
        EXPECT_FALSE(Holds(s, kMaxCount));
        return;
    }
    EXPECT_TRUE(Holds(s, answer.garrison));
    // One less does not hold, nor any garrison below: tried one by one where that is quick.
    for (std::int64_t g = std::max<std::int64_t>(1, answer.garrison - 100000); g < answer.garrison; ++g) {
        ASSERT_FALSE(Holds(s, g)) << g;
    }
}

TEST_P(WhatItTakes, SmallestMeleeAttackTakesTheWallAndOneLessDoesNot)
{
    const Battle &s = GetParam();
    for (int wave = 1; wave <= kWaves; ++wave) {
        const AttackerAnswer answer = MinimumMeleeAttackers(s.state, s.inputs, wave);
        SCOPED_TRACE("wave " + std::to_string(wave));
        if (answer.kind == AttackerAnswer::Kind::NoneTakes) {
            EXPECT_FALSE(Takes(s, wave, kMaxCount));
            continue;
        }
        EXPECT_TRUE(Takes(s, wave, answer.attackers));
        for (std::int64_t n = std::max<std::int64_t>(0, answer.attackers - 100000); n < answer.attackers; ++n) {
            ASSERT_FALSE(Takes(s, wave, n)) << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Setups, WhatItTakes, testing::ValuesIn(Table()),
                         [](const auto &info) { return info.param.name; });

// Waves 3 and 5 leave a few defenders of any garrison up to millions, and wave 5's melee
// defenders weaken as they grow (a melee defence of -1 against ranged attackers, no ranged value):
// more than five of them reaching it fall. None of those few holds there, so no garrison does,
// and the search says so at once instead of trying millions: a Stop at the first progress report,
// as the window's, never comes.
TEST(WhatItTakesSearch, NoGarrisonHoldsFoundWithoutTryingThemAll)
{
    Battle s = Named("few_reach_a_wave_that_weakens_them");
    s.inputs.meleepercent = 40;
    s.inputs.rangedpercent = 60;
    s.inputs.castellanmelee = -120;
    s.inputs.castellanranged = -212;
    s.inputs.commandermelee = 5;
    s.state.mdefvsmelee = 29;
    s.state.mdefvsranged = -1;
    s.state.rdefvsmelee = 29;
    s.state.rdefvsranged = 196;
    Attack(s, 3, 423415, 198, 0, 0);
    Attack(s, 5, 0, 201, 551439, 203);
    Attack(s, 6, 34, 56, 271373, 0);
    int reports = 0;
    const GarrisonAnswer answer = MinimumGarrison(s.state, s.inputs, [&](double) { return ++reports, false; });
    EXPECT_EQ(answer.kind, GarrisonAnswer::Kind::NoneHolds);
    EXPECT_EQ(reports, 0);
    for (const std::int32_t garrison : {1, 6, 1000, 4000000})
        EXPECT_FALSE(Holds(s, garrison)) << garrison;
}

// Castles whose melee defenders weaken as they grow (no ranged value, a melee factor just below
// 0), with small armies before and after: the search gives what trying every count gives.
TEST(WhatItTakesSearch, AgreesWithTryingEveryCountWhereDefendersWeakenAsTheyGrow)
{
    std::mt19937 random(29);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    constexpr int kTried = 3000;
    int found = 0, none = 0;
    for (int round = 0; round < 300; ++round) {
        Battle s = Named("weakening");
        s.inputs.meleepercent = pick(1, 100);
        s.inputs.rangedpercent = 100 - s.inputs.meleepercent;
        s.inputs.castellanranged = -170 - pick(0, 80);
        s.inputs.castellanmelee = Real(-13300 - pick(1, 300)) / 100;
        s.inputs.commandermelee = Real(-10000 + pick(0, 100)) / 100;
        s.inputs.commanderranged = Real(-10000 + pick(0, 100)) / 100;
        // With the melee factor below 0, a melee defence below 0 against one kind of attack keeps
        // the defenders' strength against it growing with their number and one above 0 makes it
        // shrink: waves of one kind of attack each, some steady, some weakening them.
        s.state.mdefvsmelee = static_cast<float>(pick(-50, 50));
        s.state.mdefvsranged = static_cast<float>(pick(-50, 50));
        for (int w = 1; w <= kWaves; ++w) {
            const int kind = pick(0, 2);
            if (kind == 1)
                Attack(s, w, pick(1, 5), static_cast<float>(pick(1, 100)), 0, 0);
            else if (kind == 2)
                Attack(s, w, 0, 0, pick(1, 5), static_cast<float>(pick(1, 100)));
        }
        SCOPED_TRACE("round " + std::to_string(round));

        const GarrisonAnswer answer = MinimumGarrison(s.state, s.inputs);
        if (GarrisonAsTriedFromTheBottom(s, answer, kTried))
            ++found;
        else
            none += answer.kind == GarrisonAnswer::Kind::NoneHolds;
    }
    // Both kinds of answer are reached.
    EXPECT_GT(found, 30);
    EXPECT_GT(none, 30);
}

// Many random castles with small armies: the search gives what trying every count from the
// bottom gives (or finds nothing where the bottom-up trial finds nothing in its range).
TEST(WhatItTakesSearch, AgreesWithTryingEveryCountOnSmallArmies)
{
    std::mt19937 random(15);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    constexpr int kTried = 3000;
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        Battle s = Named("random");
        s.inputs.meleepercent = pick(0, 100);
        s.inputs.rangedpercent = 100 - s.inputs.meleepercent;
        s.inputs.castellanmelee = pick(-150, 60);
        s.inputs.castellanranged = pick(-150, 60);
        s.state.mdefvsmelee = static_cast<float>(pick(-5, 200));
        s.state.rdefvsranged = static_cast<float>(pick(0, 200));
        for (int w = 1; w <= kWaves; ++w)
            if (pick(0, 2) > 0)
                // Negative melee powers too: a custom unit's override may give one.
                Attack(s, w, pick(0, 300), static_cast<float>(pick(-30, 250)), pick(0, 300),
                       static_cast<float>(pick(0, 250)));
        SCOPED_TRACE("round " + std::to_string(round));

        found += GarrisonAsTriedFromTheBottom(s, MinimumGarrison(s.state, s.inputs), kTried);

        const int wave = pick(1, kWaves);
        std::optional<std::int32_t> fewest;
        for (std::int32_t n = 0; n <= kTried && !fewest; ++n)
            if (Takes(s, wave, n))
                fewest = n;
        const AttackerAnswer attackers = MinimumMeleeAttackers(s.state, s.inputs, wave);
        if (fewest) {
            EXPECT_EQ(attackers.attackers, *fewest);
        } else {
            EXPECT_TRUE(attackers.kind == AttackerAnswer::Kind::NoneTakes || attackers.attackers > kTried);
        }
    }
    // The rounds must reach answers, not only "none within reach".
    EXPECT_GT(found, 100);
}

}  // namespace
