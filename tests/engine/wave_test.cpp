// The wave law from numbers: the worked example's castle, garrison and two waves, fought from
// converted inputs. The field texts and result labels are the binding's (tests/calculator).
#include "engine/wave.h"
#include "tests/support/worked_castle.h"

#include <gtest/gtest.h>

namespace {

// The worked example: loses 44 of 320 in wave 1 and 48 of 276 in wave 2.
Castle WorkedExample()
{
    Castle c = WorkedCastle();
    for (int w = 1; w <= 2; ++w) {
        Attack(c, w, 100, 185, 80, 162);
        c.state.waves[w].toolwall = 15;
        c.state.waves[w].tool2ranged = 15;
        c.inputs.counts[w].toolnumber = 2;
        c.inputs.counts[w].tool2number = 3;
    }
    return c;
}

TEST(Waves, WorkedExampleFromNumbers)
{
    Castle c = WorkedExample();
    FightWaves(c.state, c.inputs);
    const TWaveResult &first = c.state.results[1];
    EXPECT_FLOAT_EQ(c.state.walltotal, 120);
    EXPECT_FLOAT_EQ(c.state.rangedtotal, 180);
    EXPECT_FLOAT_EQ(c.state.moattotal, 55);
    EXPECT_FLOAT_EQ(first.wall, 90);
    EXPECT_FLOAT_EQ(first.ranged, 135);
    EXPECT_FLOAT_EQ(first.moat, 55);
    EXPECT_FLOAT_EQ(first.gate, 0);
    EXPECT_FLOAT_EQ(first.mattack, 22200);
    EXPECT_FLOAT_EQ(first.rattack, 14256);
    EXPECT_EQ(first.loss, 44);
    EXPECT_EQ(first.left, 276);
    EXPECT_EQ(c.state.results[2].loss, 48);
    EXPECT_EQ(c.state.results[2].left, 228);
    // The waves without attackers keep the garrison.
    EXPECT_EQ(c.state.results[6].loss, 0);
    EXPECT_EQ(c.state.results[6].left, 228);
    EXPECT_EQ(c.state.waves[1].toolnumber, 2);
}

TEST(Waves, AMissingRangedShareIsRefusedOnlyWhereAWaveNeedsIt)
{
    // Any refusal serves: the castle's one, taken from a run with a castle too large.
    Castle c = WorkedExample();
    Castle tooLarge = WorkedExample();
    tooLarge.inputs.castellanwall = 1e40L;
    try {
        FightWaves(tooLarge.state, tooLarge.inputs);
        FAIL() << "a castle of 1e40 was fought";
    } catch (const CalcError &refused) {
        c.inputs.rangedpercentRefused = refused;
    }
    c.inputs.rangedpercent.reset();
    EXPECT_THROW(FightWaves(c.state, c.inputs), CalcError);

    // Second tools that take the ranged value to 0 in every wave leave the share unread.
    for (int w = 1; w <= kWaves; ++w) {
        c.state.waves[w].tool2ranged = 200;
        c.inputs.counts[w].tool2number = 1;
    }
    EXPECT_NO_THROW(FightWaves(c.state, c.inputs));
}

}  // namespace
