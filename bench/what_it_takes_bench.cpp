// "What does it take": each answer over the whole count range 1..2147483647, on castles whose
// answers are small, near the top of the range, beyond it, or where the law is not monotone.
// The answer found is shown as the counter "answer" (-1: none in the range).
#include "engine/what_it_takes.h"
#include "tests/engine/worked_castle.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Six waves of `melee` and `ranged` attackers each.
Castle SixWaves(TCount melee, TCount ranged)
{
    Castle c = WorkedCastle();
    for (int w = 1; w <= kWaves; ++w)
        Attack(c, w, melee, 185, ranged, 162);
    return c;
}

// Garrisons 47 to 57 hold, larger ones fall: every garrison is tried up to where wave 2
// overwhelms them all.
Castle Unsteady()
{
    Castle c = WorkedCastle();
    c.inputs.castellanmelee = -133.1L;
    c.inputs.commandermelee = -99.9L;
    c.inputs.meleepercent = 10;
    c.inputs.rangedpercent = 90;
    c.state.waves[1].roffpower = 162;
    c.inputs.counts[1].rnumber = 200;
    c.state.waves[2].moffpower = 185;
    c.inputs.counts[2].mnumber = 1;
    c.state.waves[2].tool2ranged = 250;
    c.inputs.counts[2].tool2number = 1;
    return c;
}

void Garrison(benchmark::State &run, const Castle &castle)
{
    GarrisonAnswer answer;
    for (auto _ : run) {
        answer = MinimumGarrison(castle.state, castle.inputs);
        benchmark::DoNotOptimize(answer.garrison);
    }
    run.counters["answer"] = answer.kind == GarrisonAnswer::Kind::NoneHolds ? -1 : answer.garrison;
    run.counters["scanned"] = answer.scanned;
}

void Attackers(benchmark::State &run, const Castle &castle, int wave)
{
    AttackerAnswer answer;
    for (auto _ : run) {
        answer = MinimumMeleeAttackers(castle.state, castle.inputs, wave);
        benchmark::DoNotOptimize(answer.attackers);
    }
    run.counters["answer"] = answer.kind == AttackerAnswer::Kind::NoneTakes ? -1 : answer.attackers;
}

Castle Defended(TCount garrison, Castle castle)
{
    castle.inputs.troops = garrison;
    return castle;
}

// One lopsided wave: a single ranged attacker beside the melee attack, whose share of the attack
// rounds to 1 from some millions of melee attackers on.
Castle Lopsided(TCount garrison)
{
    Castle c = WorkedCastle();
    c.inputs.troops = garrison;
    Attack(c, 1, 10, 185, 1, 162);
    return c;
}

BENCHMARK_CAPTURE(Garrison, worked_example_small, SixWaves(100, 80))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Garrison, six_waves_of_hundreds_of_millions, SixWaves(300000000, 200000000))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Garrison, six_waves_of_the_largest_counts, SixWaves(2147483647, 2147483647))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Garrison, not_monotone_scanned, Unsteady())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Attackers, wave_6_against_320, SixWaves(100, 80), 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Attackers, wave_1_against_2147483647, Defended(2147483647, SixWaves(100, 80)), 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Attackers, wave_1_against_200000000, Defended(200000000, SixWaves(100, 80)), 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Attackers, lopsided_wave_against_30000000, Lopsided(30000000), 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Attackers, none_take_the_wall, Defended(2147483647, WorkedCastle()), 3)->Unit(benchmark::kMicrosecond);

} // namespace
