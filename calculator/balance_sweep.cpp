#include "calculator/balance_sweep.h"

#include "calculator/battle_form.h"
#include "calculator/form_design.h"
#include "calculator/garrison.h"
#include "calculator/session.h"
#include "engine/split.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kLeftEnd = form_design::kBalanceSlider.minimum, kRightEnd = form_design::kBalanceSlider.maximum;

int LastWaveWithAttackers(const TBattleState &state)
{
    // Counts and powers do not depend on the balance, so neither does this wave.
    for (int w = kWaves; w >= 1; --w)
        if (HasAttackers(state.waves[w]))
            return w;
    return 0;
}

}  // namespace

int BalanceSweep::NearestBest(int from) const
{
    int nearest = best.empty() ? from : best.front();
    for (const int position : best)
        if (std::abs(position - from) < std::abs(nearest - from))
            nearest = position;
    return nearest;
}

BalanceSweep SweepBalance(CalculatorSession &session, FormView &form)
{
    const int start = form.SliderPosition();
    // What the slider's own handler does, split labels and then the whole recalculation, with
    // the refusal raised rather than shown.
    const auto moveSlider = [&](int position) {
        form.SetSliderPosition(position);
        ApplySplitFromSlider(form);
        session.Recalculate();
    };

    BalanceSweep sweep;
    try {
        moveSlider(kLeftEnd);
        sweep.lastWave = LastWaveWithAttackers(session.State());
        const int decisive = sweep.lastWave == 0 ? kWaves : sweep.lastWave;
        // Only the two percentages change with the slider, and they enter the calculation as
        // the numbers the slider writes into Label9 and Label6: every other input is read once
        // and the six waves are fought again for each position.
        BattleInputs inputs = ReadInputs(form);
        for (int position = kLeftEnd; position <= kRightEnd; ++position) {
            inputs.meleepercent = MeleePercent(position);
            inputs.rangedpercent = 100 - inputs.meleepercent;
            FightWaves(session.State(), inputs);
            sweep.positions.push_back({position, session.State().results[decisive].left});
        }
    } catch (...) {
        try {
            moveSlider(start);
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
    moveSlider(start);

    for (const BalancePosition &p : sweep.positions)
        sweep.mostLeft = std::max(sweep.mostLeft, p.left);
    for (const BalancePosition &p : sweep.positions)
        if (p.left == sweep.mostLeft)
            sweep.best.push_back(p.position);
    return sweep;
}

std::vector<std::pair<int, int>> PositionRunsOf(const std::vector<int> &positions)
{
    std::vector<std::pair<int, int>> runs;
    for (std::size_t i = 0; i < positions.size();) {
        std::size_t end = i;
        while (end + 1 < positions.size() && positions[end + 1] == positions[end] + 1)
            ++end;
        runs.emplace_back(positions[i], positions[end]);
        i = end + 1;
    }
    return runs;
}

std::string PositionRuns(const std::vector<int> &positions)
{
    std::string text;
    for (const auto &[first, last] : PositionRunsOf(positions)) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(first);
        if (last != first)
            text += ".." + std::to_string(last);
    }
    return text;
}
