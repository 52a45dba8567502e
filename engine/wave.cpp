/*
 * Fights the waves one after another, handing the defenders left by one to the next. The castle's
 * totals and the waves' counts are written to the state first, because the loop reads them back
 * from there. Each wave then reduces the totals with its own tools, derives the defenders'
 * strengths and the attacks, and turns them into a loss. Intermediate values pass through Store,
 * so later steps work with the rounded floats and an overflow raises an error instead of
 * spreading. Once the wall has fallen, later waves are still calculated but not fought.
 */
#include "engine/wave.h"

#include "engine/error.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A NaN fails the comparison and so becomes 0 too.
Real Positive(Real value)
{
    return value > 0 ? value : Real{0};
}

// Beyond the float range a value rounds to infinity, as the hardware does.
float ToFloat(Real value)
{
    return static_cast<float>(value);
}

// Wave 0 stands for the castle's own totals, which belong to no wave.
[[noreturn]] [[gnu::noinline]] void TooLarge(int wave)
{
    throw CalcError(wave == 0 ? Message{MessageId::CastleTooLarge, {}}
                              : Message{MessageId::WaveTooLarge, {std::to_string(wave)}});
}

// A value kept in the battle state: it must be a float the labels can show.
inline float Store(Real value, int wave)
{
    const float stored = ToFloat(value);
    if (!std::isfinite(stored)) [[unlikely]]
        TooLarge(wave);
    return stored;
}

// One side's share of the loss: sqrt(attack / W) * attack / S. Defenders with no strength
// against an attack that has some cannot hold it: the share is then unbounded. W is kept as a
// float: beyond its range attack / W would silently drop this share to 0.
Real LossShare(float attack, Real strength, Real weighted, int wave, bool &overwhelmed)
{
    // Must come before the strength test: a side that does not attack cannot overwhelm anyone,
    // even defenders of strength 0.
    if (attack <= 0)
        return 0;
    if (!(strength > 0)) {
        overwhelmed = true;
        return 0;
    }
    float w = Store(weighted, wave);
    // W is 0 when the other side's share of the attack rounds to 1, or when it is too small for a
    // float. Using 1 avoids dividing by zero.
    if (!(w > 0))
        w = 1.0f;
    // The quotient is rounded to double before the root is taken, which can change the last bits
    // of the loss. With attack 300, W 600 and S 800 the share is sqrt(0.5) * 300 / 800, about
    // 0.265.
    const double quotient = static_cast<double>(attack / static_cast<Real>(w));
    return SquareRoot(static_cast<Real>(quotient)) * attack / strength;
}

}  // namespace

void FightWaves(TBattleState &state, const BattleInputs &in)
{
    Real wall = in.basewall + in.castellanwall - in.commanderwall;
    Real ranged = in.castellanranged + 100;
    for (int s = 1; s <= kWallSlots; ++s) {
        wall += state.slots[s].wallbonus;
        ranged += state.slots[s].rangedbonus;
    }
    state.walltotal = Store(Positive(wall), 0);
    // Not clamped at 0, unlike the wall, moat and gate: each wave subtracts its tools first and
    // then tests the sign.
    state.rangedtotal = Store(ranged, 0);
    state.moattotal = Store(Positive(in.basemoat + in.castellanmoat - in.commandermoat + state.moatbonus), 0);
    state.gatetotal =
        in.front ? Store(Positive(in.basegate + in.castellangate - in.commandergate + state.gatebonus), 0) : 0;
    for (int w = 1; w <= kWaves; ++w) {
        TWaveSetup &setup = state.waves[w];
        setup.mnumber = in.counts[w].mnumber;
        setup.rnumber = in.counts[w].rnumber;
        setup.toolnumber = in.counts[w].toolnumber;
        setup.tool2number = in.counts[w].tool2number;
        setup.gatenumber = in.counts[w].gatenumber;
    }
    // The same state may be fought again, as the solver's searches do; a flag left from the last
    // run would stop every wave from being fought.
    state.wallfallen = 0;

    const Real M = MeleeFactor(state, in);

    std::int32_t defenders = in.troops;
    for (int w = 1; w <= kWaves; ++w) {
        const TWaveSetup &setup = state.waves[w];
        TWaveResult &result = state.results[w];
        const Real D = defenders;

        // Each wave starts again from the castle's total, so tools do not carry over. A total of
        // 150 against 5 tools of 10 leaves 100. The product is widened to 64 bits before
        // multiplying.
        result.wall = Store(Positive(Real{state.walltotal} - std::int64_t{setup.toolwall} * setup.toolnumber), w);
        result.moat = Store(Positive(Real{state.moattotal} - std::int64_t{setup.toolmoat} * setup.toolnumber -
                                     std::int64_t{setup.tool2moat} * setup.tool2number),
                            w);
        result.gate = Store(Positive(Real{state.gatetotal} - std::int64_t{setup.gatetoolgate} * setup.gatenumber), w);
        // The factors multiply: wall 50, moat 20 and gate 0 give 1.5 * 1.2 * 1 = 1.8.
        result.protection = Store(BonusFactor(result.wall) * BonusFactor(result.moat) * BonusFactor(result.gate), w);

        result.mstrengthvsmelee =
            Store(in.meleepercent * (M * (D * state.mdefvsmelee) * result.protection) * kHundredth, w);
        result.mstrengthvsranged =
            Store(in.meleepercent * (M * (D * state.mdefvsranged) * result.protection) * kHundredth, w);

        result.ranged = Store(Real{state.rangedtotal} - std::int64_t{setup.tool2ranged} * setup.tool2number, w);
        if (result.ranged > 0) {
            // The caller must fill one of the two optionals, since value() on an empty refusal
            // throws a different exception. Results of earlier waves are already written by then.
            if (!in.rangedpercent)
                throw in.rangedpercentRefused.value();
            const Real R = RangedFactor(result.ranged);
            const Real rangedpercent = *in.rangedpercent;
            result.rstrengthvsmelee =
                Store(rangedpercent * (D * state.rdefvsmelee * R * result.protection) * kHundredth, w);
            result.rstrengthvsranged =
                Store(rangedpercent * (D * state.rdefvsranged * R * result.protection) * kHundredth, w);
        } else {
            result.ranged = 0;
            result.rstrengthvsmelee = 1.0f;
            result.rstrengthvsranged = 1.0f;
        }

        result.mattack = Store(MeleeAttack(setup, in, setup.mnumber), w);
        result.rattack = Store(RangedAttack(setup, in, setup.rnumber), w);

        const bool fought = HasAttackers(setup) && !state.wallfallen;
        bool overwhelmed = false;
        float loss = 0;
        // A commander's penalty can bring both attacks to 0 although attackers are present; the
        // share below would then divide by zero.
        if (fought && Real{result.mattack} + result.rattack > 0) {
            result.meleeshare = Store(result.mattack / (Real{result.rattack} + result.mattack), w);
            const Real Sm = Real{result.mstrengthvsmelee} + result.rstrengthvsmelee;
            const Real Sr = Real{result.mstrengthvsranged} + result.rstrengthvsranged;
            const Real Pm = LossShare(result.mattack, Sm, Sm * result.meleeshare, w, overwhelmed);
            // Each side's strength is weighted by that side's part of the whole attack. Attacks of
            // 300 and 100 give a melee share of 0.75, so Sr = 400 is weighted to 100 and Pr is
            // 0.25.
            const Real Pr = LossShare(result.rattack, Sr, Sr * (1 - Real{result.meleeshare}), w, overwhelmed);
            const Real raw = (Pr + Pm) * D;
            // Rounded to whole soldiers: shares of 0.265 and 0.25 of 1000 defenders lose 515. A
            // value beyond double becomes infinity, which the next test treats as a fallen wall.
            loss = raw <= DBL_MAX ? ToFloat(std::nearbyint(static_cast<double>(raw)))
                                  : std::numeric_limits<float>::infinity();
        }
        // The negated test also catches a NaN and a wave met by no defenders. The recorded loss is
        // capped at the defenders present.
        if (overwhelmed || !(D - loss > 0)) {
            result.loss = static_cast<float>(defenders);
            result.left = 0;
            state.wallfallen = 1;
        } else {
            result.loss = loss;
            result.left = static_cast<std::int32_t>(D - loss);
        }
        defenders = result.left;
    }
}
