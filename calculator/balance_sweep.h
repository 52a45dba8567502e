#pragma once
// The best balance: every slider position from -100 (all melee) to 0 (all ranged) through the
// calculation the slider runs, keeping the defenders left after the last wave with attackers.
// Shared by the command line's --best-split and the window's best-balance command.

#include "calculator/form_view.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CalculatorSession;

// One slider position of the balance sweep.
struct BalancePosition {
    int position = 0;  // -100 (all melee) .. 0 (all ranged)
    std::int32_t left = 0;
};

struct BalanceSweep {
    // The last wave with attackers, whose defenders left decide; 0 when no wave has any, and
    // then every position ties with the whole garrison.
    int lastWave = 0;
    std::vector<BalancePosition> positions;  // -100 .. 0 in order
    std::vector<int> best;                   // positions leaving the most, in order
    std::int32_t mostLeft = 0;

    // The best position nearest to `from` (the left one of two equally near), for a front end
    // that moves the slider there.
    int NearestBest(int from) const;
};

// Positions in order as runs of neighbours, first and last of each: {-100, -96}, {-3, -3}.
std::vector<std::pair<int, int>> PositionRunsOf(const std::vector<int> &positions);

// Positions as the player reads them, runs of neighbours joined: "-100..-96, -3".
std::string PositionRuns(const std::vector<int> &positions);

// Runs the sweep on the session's setup as `form` (the session's own form) holds it. The form's
// slider, labels and the battle state are back at the starting position afterwards. Raises
// CalcError when the calculation refuses a position.
BalanceSweep SweepBalance(CalculatorSession &session, FormView &form);
