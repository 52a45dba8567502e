#pragma once
// The wave law: from the castle's values, the garrison, its split and each wave's counts (the
// converted inputs) and the equipment, units and tools of the battle state, fights the six waves
// in order and writes the counts, the totals and every wave's result to the battle state. Numbers
// in, numbers out; raises CalcError when a value is too large to calculate.

#include "engine/battle_state.h"
#include "engine/error.h"
#include "engine/numbers.h"

#include <array>
#include <cstdint>
#include <optional>

// Whether a wave brings any attack at all: its melee and ranged attackers' counts times powers
// add up to more than nothing. A wave without it is not fought.
inline bool HasAttackers(const TWaveSetup &setup)
{
    return static_cast<Real>(setup.mnumber) * setup.moffpower + static_cast<Real>(setup.rnumber) * setup.roffpower > 0;
}

// The castle's values a setup gives, in the order a setup lists them.
enum class CastleValue {
    BaseWall,
    BaseMoat,
    BaseGate,
    CommanderMelee,
    CommanderRanged,
    CommanderWall,
    CommanderMoat,
    CommanderGate,
    CastellanMelee,
    CastellanRanged,
    CastellanWall,
    CastellanMoat,
    CastellanGate,
};
// The five counts of each wave, in the order a setup lists them.
enum class WaveCount { Melee, Ranged, Tool, Tool2, GateTools };

// Everything a recalculation takes besides the battle state, as numbers.
struct BattleInputs {
    Real basewall = 0, basemoat = 0, basegate = 0;
    Real commandermelee = 0, commanderranged = 0, commanderwall = 0, commandermoat = 0, commandergate = 0;
    Real castellanmelee = 0, castellanranged = 0, castellanwall = 0, castellanmoat = 0, castellangate = 0;
    bool front = false;
    struct Counts {
        TCount mnumber = 0, rnumber = 0, toolnumber = 0, tool2number = 0, gatenumber = 0;
    };
    std::array<Counts, kWaves + 1> counts{};
    std::int32_t troops = 0;
    Real meleepercent = 0;
    // Needed only by a wave whose ranged value is above 0: without it such a wave raises
    // `rangedpercentRefused`, why there is none.
    std::optional<Real> rangedpercent;
    std::optional<CalcError> rangedpercentRefused;
};

// Fights the six waves from the inputs, writing counts, totals and results to the state.
void FightWaves(TBattleState &state, const BattleInputs &inputs);

// The factors of the wave law, each defined once: the fight and the solver (engine/what_it_takes.h)
// compute them alike, bit for bit.
//
// 1/100 rounded once: the nearest value to 0.01 the calculation's precision holds.
inline const Real kHundredth = Real{1} / 100;

// A bonus of `percent` as a factor: 1 + percent / 100.
inline Real BonusFactor(Real percent)
{
    return percent * kHundredth + 1;
}

// The melee defenders' factor: the castellan's melee bonus and the wall slots' melee bonuses.
inline Real MeleeFactor(const TBattleState &state, const BattleInputs &inputs)
{
    Real bonus = inputs.castellanmelee;
    for (int s = 1; s <= kWallSlots; ++s)
        bonus += state.slots[s].meleebonus;
    return BonusFactor(bonus);
}

// The ranged defenders' factor in a wave whose ranged value is `ranged` (100 adds nothing).
inline Real RangedFactor(float ranged)
{
    return BonusFactor(Real{ranged} - 100);
}

// The melee or ranged attack of `attackers` in a wave, before the state stores it as a float:
// the commander's bonus times the attackers' power. A commander's penalty of 100 % or more leaves
// no attack, never a negative one.
inline Real MeleeAttack(const TWaveSetup &setup, const BattleInputs &inputs, std::int64_t attackers)
{
    const Real attack = BonusFactor(inputs.commandermelee) * (static_cast<Real>(attackers) * setup.moffpower);
    return attack > 0 ? attack : Real{0};
}
inline Real RangedAttack(const TWaveSetup &setup, const BattleInputs &inputs, std::int64_t attackers)
{
    const Real attack = BonusFactor(inputs.commanderranged) * (static_cast<Real>(attackers) * setup.roffpower);
    return attack > 0 ? attack : Real{0};
}

// Whether a wave brings any attack with the inputs' counts of attackers.
inline bool HasAttackers(const TBattleState &state, const BattleInputs &inputs, int wave)
{
    TWaveSetup setup = state.waves[wave];
    setup.mnumber = inputs.counts[wave].mnumber;
    setup.rnumber = inputs.counts[wave].rnumber;
    return HasAttackers(setup);
}
