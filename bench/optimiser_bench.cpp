// The balance sweep on a castle with all six waves attacking, through the calculator without a
// window: one move of the slider to the left end (its split and a full recalculation from the
// fields), the inputs read once, the six waves fought again for each of the 101 positions with
// only the two percentages changed, and one move back to the starting position.
#include "calculator/headless_calculator.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr const char *kSixWaves =
    "[Parameters]\nTroops=640\nbasewall=80\nbasemoat=20\ncommandermelee=20\ncommanderranged=10\n"
    "commanderwall=30\ncommandermoat=10\ncastellanmelee=10\ncastellanranged=10\ncastellanwall=20\n"
    "castellanmoat=10\nslot1=1\nslot2=4\nslot3=7\nmoat=35\n"
    "mnumber1=40\nrnumber1=30\n1toolnumber1=2\n2toolnumber1=3\n"
    "mnumber2=60\nrnumber2=10\n1toolnumber2=1\nmnumber3=25\nrnumber3=50\n"
    "mnumber4=70\nrnumber4=20\nmnumber5=30\nrnumber5=30\nmnumber6=45\nrnumber6=25\n"
    "[Tools type]\ntooltype1=1\n2ndtooltype1=1\ntooltype2=2\n"
    "[Off type]\nmofftype1=1\nrofftype1=1\nmofftype2=5\nrofftype2=4\nmofftype3=4\nrofftype3=2\n"
    "mofftype4=3\nrofftype4=3\nmofftype5=7\nrofftype5=5\nmofftype6=8\nrofftype6=7\n"
    "[Def]\nmdeftype=3\nrdeftype=2\n";

void BalanceSweep101Positions(benchmark::State &run)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("optimiser_bench." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "options.ini") << kSixWaves;
    {
        HeadlessCalculator calculator(folder, nullptr);
        if (!calculator.Start().empty())
            run.SkipWithError("the setup was refused");
        for (auto _ : run) {
            const BalanceSweep sweep = calculator.SweepBalance();
            benchmark::DoNotOptimize(sweep.mostLeft);
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BalanceSweep101Positions)->Unit(benchmark::kMicrosecond);

}  // namespace
