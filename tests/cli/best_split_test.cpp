// The balance sweep on setups whose best position is known by hand, checked against a brute
// force through the real window's slider and against the command-line program's --json output.
#include "tests/support/cli_test_support.h"

#include "calculator/window_design.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <numeric>
#include <optional>

namespace {

using namespace cli_test;

// Custom defenders make the sides easy to reason about: the melee defender holds only against
// melee, the ranged defender only against ranged. With no castle bonuses a wave's loss is
// (attack / strength)^1.5 of the garrison, so against a melee-only attack every point of melee
// helps, and the other way round.
constexpr const char *kOneSidedDefenders =
    "[Customdefunitsmelee]\nDefence agains melee=1000\nDefence agains ranged=1\n"
    "[Customdefunitsranged]\nDefence agains melee=1\nDefence agains ranged=1000\n";
// Both defenders equally strong against both kinds: the balance changes nothing.
constexpr const char *kEvenDefenders = "[Customdefunitsmelee]\nDefence agains melee=100\nDefence agains ranged=100\n"
                                       "[Customdefunitsranged]\nDefence agains melee=100\nDefence agains ranged=100\n";

std::vector<int> EveryPosition()
{
    std::vector<int> all(101);
    std::iota(all.begin(), all.end(), -100);
    return all;
}

struct Siege {
    const char *name;
    const char *options;
    const char *custom;
    int lastWave;                          // known by hand
    std::optional<std::vector<int>> best;  // known by hand; otherwise the brute force decides
};

void PrintTo(const Siege &setup, std::ostream *out)
{
    *out << setup.name;
}

const Siege kSieges[] = {
    {"melee_attack_wants_all_melee",
     "[Parameters]\nTroops=1000\nmnumber1=2420\n[Off type]\nmofftype1=1\n[Def]\nmdeftype=8\nrdeftype=8\n",
     kOneSidedDefenders, 1, std::vector<int>{-100}},
    {"ranged_attack_wants_all_ranged",
     "[Parameters]\nTroops=1000\nrnumber1=2765\n[Off type]\nrofftype1=1\n[Def]\nmdeftype=8\nrdeftype=8\n",
     kOneSidedDefenders, 1, std::vector<int>{0}},
    {"even_defenders_tie_and_the_last_attacked_wave_decides",
     "[Parameters]\nTroops=1000\nmnumber1=300\nrnumber4=200\n[Off type]\nmofftype1=1\nrofftype4=1\n"
     "[Def]\nmdeftype=8\nrdeftype=8\n",
     kEvenDefenders, 4, EveryPosition()},
    {"overwhelming_attack_leaves_nobody_anywhere",
     "[Parameters]\nTroops=100\nmnumber2=100000\nrnumber2=100000\n[Off type]\nmofftype2=1\nrofftype2=1\n", nullptr, 2,
     EveryPosition()},
    {"no_attackers_every_position_ties", "[Parameters]\nTroops=77\n", nullptr, 0, EveryPosition()},
    // Decimal bonuses, wall tools, moat, siege tools and six mixed waves: only the brute force
    // knows the answer.
    {"full_castle_six_mixed_waves",
     "[Parameters]\nTroops=640\nbasewall=80\nbasemoat=20\ncommandermelee=20\ncommanderranged=7.25\n"
     "commanderwall=30\ncommandermoat=10\ncastellanmelee=12.5\ncastellanranged=10\ncastellanwall=20\n"
     "castellanmoat=10\nslot1=1\nslot2=4\nslot3=7\nmoat=35\nmnumber1=40\nrnumber1=30\n1toolnumber1=2\n"
     "2toolnumber1=3\nmnumber2=60\nrnumber2=10\nmnumber3=25\nrnumber3=50\nmnumber4=70\nrnumber4=20\n"
     "mnumber5=30\nrnumber5=30\nmnumber6=45\nrnumber6=25\n[Tools type]\ntooltype1=1\n2ndtooltype1=1\n"
     "[Off type]\nmofftype1=1\nrofftype1=1\nmofftype2=5\nrofftype2=4\nmofftype3=4\nrofftype3=2\n"
     "mofftype4=3\nrofftype4=3\nmofftype5=7\nrofftype5=5\nmofftype6=8\nrofftype6=7\n"
     "[Def]\nmdeftype=3\nrdeftype=2\n",
     nullptr, 6, std::nullopt},
};

class BestSplit : public ::testing::TestWithParam<Siege> {};

TEST_P(BestSplit, MatchesHandAndBruteForce)
{
    const Siege &row = GetParam();
    SetupFolder folder(row.name);
    folder.Write("options.ini", row.options);
    if (row.custom)
        folder.Write("custom.ini", row.custom);

    HeadlessCalculator calculator(folder.Path(), ApplyWindowDesign);
    ASSERT_EQ(calculator.Start(), std::vector<std::string>{});
    std::vector<WaveTexts> before;
    for (int w = 1; w <= kWaves; ++w)
        before.push_back(calculator.Wave(w));
    const SplitTexts splitBefore = calculator.Split();

    const BalanceSweep sweep = calculator.SweepBalance();
    EXPECT_EQ(sweep.lastWave, row.lastWave);
    if (row.best) {
        EXPECT_EQ(sweep.best, *row.best);
    }

    // The form is back where the sweep found it.
    EXPECT_EQ(calculator.Form().SliderPosition(), -70);
    EXPECT_EQ(calculator.Split(), splitBefore);
    for (int w = 1; w <= kWaves; ++w)
        EXPECT_EQ(calculator.Wave(w), before[static_cast<std::size_t>(w - 1)]) << "wave " << w;

    // Brute force: the window's own slider at every position, the left label of the decisive
    // wave read back as the user sees it.
    OffscreenWindow window(folder.Path());
    const int decisive = row.lastWave == 0 ? kWaves : row.lastWave;
    std::vector<int> left;
    for (int position = -100; position <= 0; ++position) {
        window.MoveSlider(position);
        left.push_back(std::stoi(window.Label(kResultLabels[static_cast<std::size_t>(decisive)].left)));
    }
    const int most = *std::max_element(left.begin(), left.end());
    std::vector<int> bruteBest;
    for (int position = -100; position <= 0; ++position)
        if (left[static_cast<std::size_t>(position + 100)] == most)
            bruteBest.push_back(position);
    EXPECT_EQ(sweep.best, bruteBest);
    EXPECT_EQ(sweep.mostLeft, most);
    ASSERT_EQ(sweep.positions.size(), left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(sweep.positions[i].position, static_cast<int>(i) - 100);
        EXPECT_EQ(sweep.positions[i].left, left[i]) << "position " << static_cast<int>(i) - 100;
    }

    // The command-line program prints the same sweep.
    const Process run =
        RunCli({"--dir", folder.Path().string(), "--best-split", "--json"}, folder.Path().parent_path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QJsonParseError error{};
    const QJsonObject printed = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    EXPECT_EQ(printed.value(QLatin1String("lastWave")).toInt(0), row.lastWave);
    EXPECT_EQ(printed.value(QLatin1String("mostLeft")).toInt(-1), most);
    std::vector<int> printedBest;
    for (const QJsonValue &position : printed.value(QLatin1String("best")).toArray())
        printedBest.push_back(position.toInt());
    EXPECT_EQ(printedBest, bruteBest);
    // The best balances in the shares the window shows beside its slider, too.
    std::vector<int> printedShares, bruteShares;
    for (const QJsonValue &share : printed.value(QLatin1String("bestMeleePercent")).toArray())
        printedShares.push_back(share.toInt(-1));
    for (const int position : bruteBest)
        bruteShares.push_back(-position);
    EXPECT_EQ(printedShares, bruteShares);
    const Process table = RunCli({"--dir", folder.Path().string(), "--best-split"}, folder.Path().parent_path());
    ASSERT_EQ(table.exitCode, 0) << table.err;
    const std::string said = bruteBest.size() == 1 ? "\nBest balance: " + std::to_string(bruteShares[0]) +
            " % melee (slider position " + std::to_string(bruteBest[0]) + ")\n"
                                                   : "\nBest balances: ";
    EXPECT_NE(table.out.find(said), std::string::npos) << table.out;
    const QJsonArray positions = printed.value(QLatin1String("positions")).toArray();
    ASSERT_EQ(positions.size(), 101);
    for (int i = 0; i < 101; ++i) {
        const QJsonObject p = positions.at(i).toObject();
        EXPECT_EQ(p.value(QLatin1String("slider")).toInt(1), i - 100);
        EXPECT_EQ(p.value(QLatin1String("meleePercent")).toInt(-1), 100 - i);
        EXPECT_EQ(p.value(QLatin1String("rangedPercent")).toInt(-1), i);
        EXPECT_EQ(p.value(QLatin1String("left")).toInt(-1), left[static_cast<std::size_t>(i)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Sieges, BestSplit, ::testing::ValuesIn(kSieges),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
