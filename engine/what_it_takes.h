#pragma once
// "What does it take": the smallest garrison that still has defenders left after the last wave
// with attackers, and for a wave the smallest number of its melee attackers that takes the wall.
// In flow the battle state (units, tools, equipment) and the converted inputs of a recalculation;
// out flow the answers, found by fighting the same six waves (FightWaves) for candidate counts.
// The state given is not changed.
//
// Search: where the law is monotone (more defenders never leave fewer, more attackers never kill
// fewer) the answer is found by doubling and halving, then confirmed by scanning every count
// below it over which the float rounding of large losses can make the law step back. Where the
// setup makes the garrison law non-monotone (a defenders' strength that shrinks as they grow: a
// negative melee factor or defence value against a ranged value of 0), every garrison is tried
// from the bottom up. Melee attackers of a negative power add nothing: none take the wall unless
// the wave takes it without them.

#include "engine/battle_state.h"
#include "engine/wave.h"

#include <cstdint>
#include <functional>

inline constexpr std::int32_t kMaxCount = 2147483647;

struct GarrisonAnswer {
    enum class Kind {
        Found,      // `garrison` is the smallest that holds
        NoAttack,   // no wave has attackers: a garrison of 1 holds
        NoneHolds,  // not even 2147483647 defenders hold
    };
    Kind kind = Kind::NoneHolds;
    std::int32_t garrison = 0;
    int lastWave = 0;       // the last wave with attackers, 0 when none
    std::int32_t left = 0;  // defenders left after that wave with the garrison found
    bool scanned = false;   // the full scan ran: the law was not monotone for this setup
};

struct AttackerAnswer {
    enum class Kind {
        Found,      // `attackers` is the smallest number of melee attackers taking the wall
                    // by the end of the wave (0: it falls without them)
        NoneTakes,  // not even 2147483647 melee attackers take it
    };
    Kind kind = Kind::NoneTakes;
    int wave = 0;
    std::int32_t attackers = 0;
    std::int32_t current = 0;  // the wave's melee attackers in the setup
    bool fallsBefore = false;  // an earlier wave already takes the wall
};

// Called now and then by a long scan with the share done (0..1); returning false stops it, and
// the search then raises CalcError "The search was stopped".
using SearchProgress = std::function<bool(double done)>;

// Raise CalcError when the calculation refuses the setup at a count the search needs.
GarrisonAnswer MinimumGarrison(const TBattleState &state, const BattleInputs &inputs,
                               const SearchProgress &progress = {});
AttackerAnswer MinimumMeleeAttackers(const TBattleState &state, const BattleInputs &inputs, int wave);

// Whether a garrison holds: defenders left after the last wave with attackers (any garrison of
// at least 1 when no wave has any). Whether `attackers` melee attackers in `wave` take the wall:
// no defenders left after that wave. Each fights the six waves once, on `scratch`.
bool GarrisonHolds(TBattleState &scratch, BattleInputs &inputs, std::int32_t garrison);
bool AttackersTakeWall(TBattleState &scratch, BattleInputs &inputs, int wave, std::int32_t attackers);
