// The six-wave calculation from converted numbers, and the whole recalculation from field texts
// to label texts, on a castle with all six waves attacking.
#include "calculator/memory_form.h"
#include "calculator/battle_form.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The setup is split as the calculation takes it: texts a player would type and the two percentage
// labels go into the form, bonuses, powers and defence values straight into the state as numbers.
// Both benchmarks build one before their timed loop, so filling it costs them nothing.
struct FullBattle {
    TBattleState state;
    MemoryForm form;

    FullBattle()
    {
        const char *castle[] = {"80", "20", "60", "20", "10", "30", "10", "20", "10", "10", "20", "10", "15"};
        // The texts follow the order of the field numbers, which have to be consecutive: kBaseWall
        // takes "80" at index 0, and kCastellanGate has to come out at index 12, "15".
        for (int edit = kBaseWall; edit <= kCastellanGate; ++edit)
            form.SetEditText(edit, castle[edit - kBaseWall]);
        form.SetEditText(kGarrisonField, "320");
        form.SetLabelText(kMeleePercentLabel, "70");
        form.SetLabelText(kRangedPercentLabel, "30");
        form.SetFrontChecked(true);
        state.slots[1].wallbonus = 50;
        state.slots[2].rangedbonus = 70;
        state.slots[3].meleebonus = 33;
        state.moatbonus = 35;
        state.gatebonus = 70;
        state.mdefvsmelee = 150;
        state.mdefvsranged = 59;
        state.rdefvsmelee = 64;
        state.rdefvsranged = 139;
        // Waves count from 1, so the loop runs up to and including kWaves.
        for (int w = 1; w <= kWaves; ++w) {
            TWaveSetup &wave = state.waves[w];
            wave.moffpower = 185;
            wave.roffpower = 162;
            wave.toolwall = 15;
            wave.tool2ranged = 15;
            wave.gatetoolgate = 20;
            form.SetEditText(CountField(w, WaveCount::Melee), "40");
            form.SetEditText(CountField(w, WaveCount::Ranged), "30");
            form.SetEditText(CountField(w, WaveCount::Tool), "2");
            form.SetEditText(CountField(w, WaveCount::Tool2), "3");
            form.SetEditText(CountField(w, WaveCount::GateTools), "1");
        }
    }
};

void SixWavesFromNumbers(benchmark::State &run)
{
    FullBattle battle;
    // Converted once, outside the loop: the timing leaves out the reading of texts.
    const BattleInputs inputs = ReadInputs(battle.form);
    for (auto _ : run) {
        FightWaves(battle.state, inputs);
        // Using a result keeps the compiler from dropping the fight as dead work.
        benchmark::DoNotOptimize(battle.state.results[kWaves].left);
    }
}
BENCHMARK(SixWavesFromNumbers);

void RecalculateTextsToLabels(benchmark::State &run)
{
    FullBattle battle;
    for (auto _ : run) {
        // Each pass starts from the same field texts and overwrites the labels of the pass before.
        Recalculate(battle.state, battle.form);
        benchmark::DoNotOptimize(battle.form.LabelText(kResultLabels[kWaves].left));
    }
}
BENCHMARK(RecalculateTextsToLabels);

}  // namespace
