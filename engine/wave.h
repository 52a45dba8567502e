#pragma once
// The wave calculation: reads the castle fields, the garrison and the split labels from the form,
// the equipment, units and tools from the battle state, fights the six waves in order and writes
// every result label. Raises CalcError, before any label changes, when a field does not convert.

#include "engine/battle_state.h"
#include "engine/form_view.h"

#include "engine/numbers.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Whether a wave brings any attack at all: its melee and ranged attackers' counts times powers
// add up to more than nothing. A wave without it is not fought.
inline bool HasAttackers(const TWaveSetup &setup)
{
    return static_cast<Real>(setup.mnumber) * setup.moffpower + static_cast<Real>(setup.rnumber) * setup.roffpower > 0;
}

// The result labels of each wave (index 1..6).
struct ResultLabels {
    int loss, left, wall, ranged, moat, gate;
};
inline constexpr std::array<ResultLabels, kWaves + 1> kResultLabels{{
    {},
    {40, 10, 16, 17, 18, 19},
    {41, 11, 20, 21, 22, 23},
    {42, 12, 24, 25, 26, 27},
    {43, 13, 28, 29, 30, 31},
    {44, 14, 32, 33, 34, 35},
    {45, 15, 36, 37, 38, 39},
}};

// Whether the recalculation or the garrison split writes the label's number: a wave's result or
// a troop count (the split's shares are written at every load and stay out of it).
constexpr bool WrittenByCalculation(int label)
{
    if (label == kMeleeTroopsLabel || label == kRangedTroopsLabel)
        return true;
    for (const ResultLabels &wave : kResultLabels)
        if (wave.loss > 0 && (label == wave.loss || label == wave.left || label == wave.wall || label == wave.ranged ||
                              label == wave.moat || label == wave.gate))
            return true;
    return false;
}

// Everything the recalculation reads from the window, converted.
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
    // Read only by a wave whose ranged value is above 0, so a bad text only matters there.
    std::optional<Real> rangedpercent;
    std::string rangedpercentError;
    std::string rangedpercentText;
};

// Converts the window's texts in the order the calculator reads them; raises CalcError with the
// conversion's message at the first text that does not convert.
BattleInputs ReadInputs(const FormView &form);

// Fights the six waves from converted inputs, writing counts, totals and results to the state.
void FightWaves(TBattleState &state, const BattleInputs &inputs);

// The texts of one wave's result labels, with `separator` before a fraction.
struct WaveTexts {
    std::string wall, ranged, moat, gate, loss, left;
    friend bool operator==(const WaveTexts &, const WaveTexts &) = default;
};
WaveTexts ResultTexts(const TWaveResult &result, std::string_view separator);

// Writes every wave's result labels and the colour of its left-on-the-wall label.
void ShowResults(const TBattleState &state, FormView &form);

// ReadInputs, FightWaves and ShowResults: a refused text leaves every label as it was.
void Recalculate(TBattleState &state, FormView &form);
