// "What does it take": each answer over the whole count range 1..2147483647, on castles whose
// answers are small, near the top of the range, beyond it, or where the law is not monotone.
// The answer found is shown as the counter "answer" (-1: none in the range).
#include "engine/what_it_takes.h"
#include "engine/error.h"
#include "tests/support/worked_castle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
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

// A melee attacker of negative power, which a custom unit's override can give: no count takes
// the wall, and the search says so without trying them.
Castle NegativeMeleePower()
{
    Castle c = WorkedCastle();
    Attack(c, 1, 10, -27, 10, 162);
    return c;
}

// The slowest answers over 3,000 random castles (fixed seed): counts from 0 to 2147483647, zero
// and negative powers, defence values and factors, and ranged values brought down by tools. Each
// answer's time is taken alone; a garrison search still running after a second is stopped, as
// the window's Stop would, and counted. Counters: the slowest garrison and attack in ms, the
// number stopped.
void WorstOfRandomCastles(benchmark::State &run)
{
    using Clock = std::chrono::steady_clock;
    const auto milliseconds = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double garrison = 0, attackers = 0;
    int stopped = 0;
    for (auto _ : run) {
        std::mt19937 random(1);
        const auto pick = [&](long low, long high) { return std::uniform_int_distribution<long>(low, high)(random); };
        const auto count = [&]() -> TCount {
            const long size = pick(0, 3);
            return static_cast<TCount>(size == 0 ? 0 : pick(0, size == 1 ? 300 : size == 2 ? 1000000 : 2147483647));
        };
        const auto power = [&] { return static_cast<float>(pick(0, 4) == 0 ? 0 : pick(-60, 250)); };
        for (int round = 0; round < 3000; ++round) {
            Castle c = WorkedCastle();
            c.inputs.troops = count();
            c.inputs.meleepercent = pick(0, 100);
            c.inputs.rangedpercent = 100 - c.inputs.meleepercent;
            c.inputs.castellanmelee = pick(-250, 100);
            c.inputs.castellanranged = pick(-250, 100);
            c.inputs.commandermelee = pick(-150, 100);
            for (float *value :
                 {&c.state.mdefvsmelee, &c.state.mdefvsranged, &c.state.rdefvsmelee, &c.state.rdefvsranged})
                *value = static_cast<float>(pick(-50, 200));
            for (int w = 1; w <= kWaves; ++w) {
                if (pick(0, 2) == 0)
                    continue;
                const TCount melee = count();
                const float meleePower = power();
                const TCount ranged = count();
                Attack(c, w, melee, meleePower, ranged, power());
                if (pick(0, 3) == 0) {
                    c.state.waves[w].tool2ranged = static_cast<std::int32_t>(pick(0, 300));
                    c.inputs.counts[w].tool2number = static_cast<TCount>(pick(0, 3));
                }
            }
            const Clock::time_point start = Clock::now();
            try {
                MinimumGarrison(c.state, c.inputs,
                                [&](double) { return Clock::now() - start < std::chrono::seconds(1); });
            } catch (const CalcError &) {
                ++stopped;
            }
            garrison = std::max(garrison, milliseconds(start));
            for (int w = 1; w <= kWaves; ++w) {
                const Clock::time_point one = Clock::now();
                MinimumMeleeAttackers(c.state, c.inputs, w);
                attackers = std::max(attackers, milliseconds(one));
            }
        }
    }
    run.counters["slowest_garrison_ms"] = garrison;
    run.counters["slowest_attack_ms"] = attackers;
    run.counters["garrisons_stopped"] = stopped;
}

BENCHMARK_CAPTURE(Garrison, worked_example_small, SixWaves(100, 80))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Garrison, six_waves_of_hundreds_of_millions, SixWaves(300000000, 200000000))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Garrison, six_waves_of_the_largest_counts, SixWaves(2147483647, 2147483647))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Garrison, not_monotone_scanned, Unsteady())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Attackers, wave_6_against_320, SixWaves(100, 80), 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Attackers, wave_1_against_2147483647, Defended(2147483647, SixWaves(100, 80)), 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Attackers, wave_1_against_200000000, Defended(200000000, SixWaves(100, 80)), 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Attackers, lopsided_wave_against_30000000, Lopsided(30000000), 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Attackers, none_take_the_wall, Defended(2147483647, WorkedCastle()), 3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Attackers, negative_melee_power_none_take_it, NegativeMeleePower(), 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorstOfRandomCastles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
