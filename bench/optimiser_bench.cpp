// The player's two searches on a castle with all six waves attacking (bench/six_waves.ini),
// through the calculator without a window, as the page's module runs them (bench/page_engine.js
// times the module on the same file):
// - the balance sweep: one move of the slider to the left end (its split and a full recalculation
//   from the fields), the inputs read once, the six waves fought again for each of the 101
//   positions with only the two percentages changed, and one move back to the starting position;
// - "what does it take": the smallest garrison that holds and each wave's smallest number of melee
//   attackers that takes the wall.
#include "calculator/headless_calculator.h"
#include "calculator/what_it_takes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

template <class Search>
void OnSixWaves(benchmark::State &run, Search search)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("optimiser_bench." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(SIX_WAVES, folder / "options.ini", std::filesystem::copy_options::overwrite_existing);
    {
        HeadlessCalculator calculator(folder, nullptr);
        if (!calculator.Start().empty())
            run.SkipWithError("the setup was refused");
        for (auto _ : run)
            search(calculator);
    }
    std::filesystem::remove_all(folder);
}

void BalanceSweep101Positions(benchmark::State &run)
{
    OnSixWaves(run, [](HeadlessCalculator &calculator) {
        const BalanceSweep sweep = calculator.SweepBalance();
        benchmark::DoNotOptimize(sweep.mostLeft);
    });
}
BENCHMARK(BalanceSweep101Positions)->Unit(benchmark::kMicrosecond);

void WhatItTakesSixWaves(benchmark::State &run)
{
    OnSixWaves(run, [](HeadlessCalculator &calculator) {
        const WhatItTakes answers = AnswerWhatItTakes(calculator.Session().State(), calculator.Form());
        benchmark::DoNotOptimize(answers.garrison.garrison);
    });
}
BENCHMARK(WhatItTakesSixWaves)->Unit(benchmark::kMicrosecond);

}  // namespace
