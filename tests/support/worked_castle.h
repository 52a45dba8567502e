#pragma once
// The worked example's castle and defenders as converted inputs and battle state, without
// attackers: the solver's tests and benchmark start from it.

#include "engine/battle_state.h"
#include "engine/wave.h"

struct Castle {
    TBattleState state;
    BattleInputs inputs;
};

inline Castle WorkedCastle()
{
    Castle c;
    BattleInputs &in = c.inputs;
    in.basewall = 80;
    in.castellanwall = 20;
    in.commanderwall = 30;
    in.castellanranged = 10;
    in.basemoat = 20;
    in.castellanmoat = 10;
    in.commandermoat = 10;
    in.castellanmelee = 10;
    in.commandermelee = 20;
    in.commanderranged = 10;
    in.troops = 320;
    in.meleepercent = 70;
    in.rangedpercent = 30;
    c.state.slots[1].wallbonus = 50;
    c.state.slots[2].rangedbonus = 70;
    c.state.slots[3].meleebonus = 33;
    c.state.moatbonus = 35;
    c.state.mdefvsmelee = 150;
    c.state.mdefvsranged = 59;
    c.state.rdefvsmelee = 64;
    c.state.rdefvsranged = 139;
    return c;
}

// A wave's melee and ranged attackers with their powers.
inline void Attack(Castle &c, int wave, TCount melee, float meleePower, TCount ranged, float rangedPower)
{
    c.state.waves[wave].moffpower = meleePower;
    c.state.waves[wave].roffpower = rangedPower;
    c.inputs.counts[wave].mnumber = melee;
    c.inputs.counts[wave].rnumber = ranged;
}
