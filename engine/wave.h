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
    BaseWall, BaseMoat, BaseGate,
    CommanderMelee, CommanderRanged, CommanderWall, CommanderMoat, CommanderGate,
    CastellanMelee, CastellanRanged, CastellanWall, CastellanMoat, CastellanGate,
};
// The five counts of each wave, in the order a setup lists them.
enum class WaveCount { Melee, Ranged, Tool, Tool2, GateTools };

// Everything a recalculation takes besides the battle state, as numbers.
struct BattleInputs {
    Real basewall = 0, basemoat = 0, basegate = 0;
    Real commandermelee = 0, commanderranged = 0, commanderwall = 0, commandermoat = 0,
         commandergate = 0;
    Real castellanmelee = 0, castellanranged = 0, castellanwall = 0, castellanmoat = 0,
         castellangate = 0;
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
