#pragma once
// The battle state: everything the calculator knows about the castle, its garrison, its equipment
// and the six attack waves, plus the results of the last recalculation. Selections write the unit,
// tool and equipment fields; the recalculation writes the counts, the totals and the results.
// Waves are numbered 1..6 and wall slots 1..5; index 0 of each array is never used.

#include <array>
#include <cstdint>

constexpr int kWaves = 6;
constexpr int kWallSlots = 5;

struct TWallSlot {
    std::uint16_t slottype = 0;
    std::int32_t wallbonus = 0;
    std::int32_t rangedbonus = 0;
    std::int32_t meleebonus = 0;
};

// Soldier and tool counts are kept whole: a count of 70000 is fought as 70000. They come from the
// wave's fields at every recalculation, which refuses a count outside 0..2147483647.
using TCount = std::int32_t;

struct TWaveSetup {
    std::uint16_t mofftype = 0;
    float moffpower = 0;
    TCount mnumber = 0;
    std::uint16_t rofftype = 0;
    float roffpower = 0;
    TCount rnumber = 0;
    std::uint16_t tooltype = 0;
    std::uint16_t toolwall = 0;
    std::uint16_t toolmoat = 0;
    TCount toolnumber = 0;
    std::uint16_t tool2type = 0;
    std::uint16_t tool2moat = 0;
    std::uint16_t tool2ranged = 0;
    TCount tool2number = 0;
    std::uint16_t gatetooltype = 0;
    std::uint16_t gatetoolgate = 0;
    TCount gatenumber = 0;
};

struct TWaveResult {
    float wall = 0;
    float ranged = 0;
    float moat = 0;
    float gate = 0;
    float protection = 0;
    float mstrengthvsmelee = 1.0f;
    float mstrengthvsranged = 1.0f;
    float rstrengthvsmelee = 1.0f;
    float rstrengthvsranged = 1.0f;
    float mattack = 0;
    float rattack = 0;
    float meleeshare = 0;
    float loss = 0;
    std::int32_t left = 0;
};

struct TBattleState {
    std::array<TWallSlot, kWallSlots + 1> slots{};
    std::int32_t gatebonus = 0;
    std::int32_t moatbonus = 0;

    std::uint16_t mdeftype = 1;
    std::uint16_t rdeftype = 1;
    float mdefvsmelee = 0;
    float mdefvsranged = 0;
    float rdefvsmelee = 0;
    float rdefvsranged = 0;

    std::array<TWaveSetup, kWaves + 1> waves{};
    std::array<TWaveResult, kWaves + 1> results{};

    float walltotal = 0;
    float rangedtotal = 0;
    float moattotal = 0;
    float gatetotal = 0;

    std::uint16_t recalcenabled = 0;
    std::uint16_t splitenabled = 0;
    std::uint16_t currentwave = 0;
    std::uint16_t wallfallen = 0;
};
