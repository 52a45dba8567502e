// The command line's player tools: a setup file in place of options.ini, two setups compared, the
// chart written as SVG, and the smallest garrison and melee attack. Each row prepares a folder,
// runs the command line in this process and checks its exit status and what it printed.
#include "calculator/headless_calculator.h"
#include "calculator/window_design.h"
#include "cli/command_line.h"
#include "tests/support/file_scratch.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace scratch;

// Read while the program's globals are set up, so a missing data file stops the run before the
// first test. It has to stay above kToolRows: globals of one file are built from top to bottom,
// and the rows copy this text directly and through Stronger() and WithFront().
const std::string kWorkedExample = *Get(fs::path(TEST_DATA) / "worked_example.ini");

// The worked example with the second wave's melee attack half as large again and 400 defenders.
std::string Stronger()
{
    std::string setup = kWorkedExample;
    // The counts 10 and 12 are the lengths of "Troops=320" and "mnumber2=100". If the data file no
    // longer holds one of these texts, find returns npos and replace throws, so a changed example
    // cannot pass unnoticed as an unaltered setup.
    setup.replace(setup.find("Troops=320"), 10, "Troops=400");
    setup.replace(setup.find("mnumber2=100"), 12, "mnumber2=150");
    return setup;
}

// The worked example saved with FRONT ticked.
std::string WithFront()
{
    std::string setup = kWorkedExample;
    // The header is replaced by itself plus a new line, which puts the key directly under
    // [Parameters] and so inside that section.
    setup.replace(setup.find("[Parameters]"), 12, "[Parameters]\nfront=1");
    return setup;
}

std::string Filled(std::string text, const fs::path &folder)
{
    // Each search starts again at the beginning, so several marks in one text are all replaced.
    // The loop ends only because a folder's path does not itself contain "<dir>".
    for (std::size_t at; (at = text.find("<dir>")) != std::string::npos;)
        text.replace(at, 5, folder.string());
    return text;
}

// One run of the command line. The marks are filled in the arguments and in both expected texts,
// but not in the names or bytes of the files.
struct ToolRow {
    // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
    // digits and underscores.
    std::string name;
    std::map<std::string, std::string> files;
    std::vector<std::string> arguments;  // after "--dir <dir>"; "<dir>" stands for the folder
    int exit;
    // Only the start is compared, which lets a row stop after the lines that matter. Empty is
    // stricter: nothing at all may be printed.
    std::string out;  // what standard output starts with
    std::string err;  // all of standard error
};

// googletest finds this function by the argument's type and prints the row's name in its reports
// instead of the raw bytes of the struct.
void PrintTo(const ToolRow &row, std::ostream *out)
{
    *out << row.name;
}

const std::string kNotASetup = "<dir>/notes.txt is not a setup file: it has no section [Parameters], [Tools type], "
                               "[Off type], [Def] or [Off].\n";

const std::vector<ToolRow> kToolRows = {
    {"SetupFileInPlaceOfOptions",
     {{"options.ini", "[Parameters]\nTroops=500\n"}, {"a.ini", kWorkedExample}},
     {"--setup", "<dir>/a.ini"},
     kExitResults,
     "Melee 70 % (224 soldiers), ranged 30 % (96 soldiers)\n\nWave  Wall  Ranged  Moat  Loss  Left\n"
     "   1    90     135    55    44   276\n   2    90     135    55    48   228\n",
     ""},
    // A setup file keeps FRONT: the gate comes into play and its column is shown, as in the window.
    {"SetupFileWithFrontTicked",
     {{"a.ini", WithFront()}},
     {"--setup", "<dir>/a.ini"},
     kExitResults,
     "Melee 70 % (224 soldiers), ranged 30 % (96 soldiers)\n\nWave  Wall  Ranged  Moat  Gate  Loss  Left\n"
     "   1    90     135    55     0    44   276\n",
     ""},
    {"SetupFileOfAnotherKind",
     {{"notes.txt", "Dear diary,\n"}},
     {"--setup=<dir>/notes.txt"},
     kExitUnreadable,
     "",
     kNotASetup},
    {"SetupFileMissing",
     {},
     {"--setup", "<dir>/gone.ini"},
     kExitUnreadable,
     "",
     "Cannot read <dir>/gone.ini: No such file or directory.\n"},
    {"SetupNotGiven",
     {},
     {"--setup"},
     kExitUsage,
     "",
     "battlecalc-cli: option '--setup' needs a setup file\nTry 'battlecalc-cli --help'.\n"},
    {"CompareTwoSetups",
     {{"a.ini", kWorkedExample}, {"b.ini", Stronger()}},
     {"--compare", "<dir>/a.ini", "<dir>/b.ini"},
     kExitResults,
     "A: <dir>/a.ini\n   Melee 70 % (224 soldiers), ranged 30 % (96 soldiers)\n"
     "B: <dir>/b.ini\n   Melee 70 % (280 soldiers), ranged 30 % (120 soldiers)\n\n"
     "Wave            A    B  B - A\n"
     "   1    Wall   90   90      0\n      Ranged  135  135      0\n        Moat   55   55      0\n"
     "        Loss   44   40     -4\n        Left  276  360    +84\n"
     "   2    Wall   90   90      0\n      Ranged  135  135      0\n        Moat   55   55      0\n"
     "        Loss   48   59    +11\n        Left  228  301    +73\n",
     ""},
    {"CompareAsJson",
     {{"a.ini", kWorkedExample}, {"b.ini", Stronger()}},
     {"--compare", "<dir>/a.ini", "<dir>/b.ini", "--json", "--front"},
     kExitResults,
     "{\n  \"front\": true,\n  \"a\": {\"setup\": \"<dir>/a.ini\", \"split\": {\"meleePercent\": 70, "
     "\"rangedPercent\": 30, \"meleeTroops\": 224, \"rangedTroops\": 96}, \"waves\": [\n"
     "    {\"wave\": 1, \"wall\": 90, \"ranged\": 135, \"moat\": 55, \"gate\": 0, \"loss\": 44, \"left\": 276},\n",
     ""},
    {"CompareNamesTheFileOfARefusedText",
     {{"a.ini", kWorkedExample}, {"b.ini", "[Parameters]\nTroops=4x\n"}},
     {"--compare", "<dir>/a.ini", "<dir>/b.ini"},
     kExitRefused,
     "",
     "b.ini [Parameters] Troops: '4x' is not a valid integer value.\n"},
    {"CompareNeedsTwoSetups",
     {},
     {"--compare", "a.ini"},
     kExitUsage,
     "",
     "battlecalc-cli: option '--compare' needs two setup files\nTry 'battlecalc-cli --help'.\n"},
    {"CompareIsOneQuestionAtATime",
     {},
     {"--compare", "a.ini", "b.ini", "--best-split"},
     kExitUsage,
     "",
     "battlecalc-cli: options '--best-split', '--compare', '--link' and '--min-garrison' or '--min-attackers' "
     "answer different questions: give one of them\nTry 'battlecalc-cli --help'.\n"},
    {"SmallestGarrisonAndAttack",
     {{"options.ini", Stronger()}},
     {"--min-garrison", "--min-attackers", "2"},
     kExitResults,
     "The smallest garrison that holds is 169: 1 defender left after wave 2, the last with attackers.\n"
     "Wave 2 takes the wall with 739 melee attackers (it has 150).\n",
     ""},
    {"SmallestAttackAsJson",
     {{"options.ini", kWorkedExample}},
     {"--min-attackers=3", "--json"},
     kExitResults,
     "{\n  \"minAttackers\": {\"wave\": 3, \"attackers\": null, \"current\": 0, \"fallsBefore\": false}\n}\n",
     ""},
    {"NoSuchWave",
     {},
     {"--min-attackers", "7"},
     kExitUsage,
     "",
     "battlecalc-cli: option '--min-attackers' needs a wave from 1 to 6, not '7'\nTry 'battlecalc-cli --help'.\n"},
    {"PlotOverTheSettingsFile",
     {{"options.ini", kWorkedExample}},
     {"--plot", "<dir>/./options.ini"},
     kExitUsage,
     "",
     "battlecalc-cli: the chart is not written over '<dir>/options.ini', which the calculator reads\n"},
    {"PlotOverTheSetupFile",
     {{"a.ini", kWorkedExample}},
     {"--setup", "<dir>/a.ini", "--plot=<dir>/a.ini"},
     kExitUsage,
     "",
     "battlecalc-cli: the chart is not written over '<dir>/a.ini', which the calculator reads\n"},
    {"PlotAsASettingsFileNotThereYet",
     {},
     {"--plot", "<dir>/options.ini"},
     kExitUsage,
     "",
     "battlecalc-cli: the chart is not written over '<dir>/options.ini', which the calculator reads\n"},
    {"PlotAsACustomUnitFileNotThereYet",
     {{"options.ini", kWorkedExample}},
     {"--plot=<dir>/custom.ini"},
     kExitUsage,
     "",
     "battlecalc-cli: the chart is not written over '<dir>/custom.ini', which the calculator reads\n"},
    {"CompareAsJsonWithAFileNameOfAnotherSystem",
     {{"a\xe9.ini", kWorkedExample}, {"b.ini", Stronger()}},
     {"--compare", "<dir>/a\xe9.ini", "<dir>/b.ini", "--json"},
     kExitResults,
     "{\n  \"front\": false,\n  \"a\": {\"setup\": \"<dir>/a\\ufffd.ini\", \"split\": {",
     ""},
    {"PlotIntoAMissingFolder",
     {{"options.ini", kWorkedExample}},
     {"--plot", "<dir>/gone/chart.svg"},
     kExitUsage,
     "",
     "battlecalc-cli: cannot write the chart to '<dir>/gone/chart.svg'\n"},
};

// The rows are registered under "Rows/PlayerTools", so the plain TEST below can use the name
// PlayerTools without mixing two fixture classes in one suite.
class PlayerTools : public testing::TestWithParam<ToolRow> {};

TEST_P(PlayerTools, CommandLinePrints)
{
    const ToolRow &row = GetParam();
    ScratchDirectory scratch;
    for (const auto &[name, bytes] : row.files)
        Put(scratch.Path() / name, bytes);
    // The scratch folder goes first as --dir, so a row that names no setup file reads its
    // options.ini from there and not from a folder of the user's.
    std::vector<std::string> arguments{"--dir", scratch.Path().string()};
    for (const std::string &argument : row.arguments)
        arguments.push_back(Filled(argument, scratch.Path()));
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(arguments, out, err), row.exit);
    // The output is cut to the length of the filled text, not of the text with marks, as a
    // folder's path is seldom as long as "<dir>". Output shorter than expected is left whole by
    // substr and then differs.
    EXPECT_EQ(out.str().substr(0, Filled(row.out, scratch.Path()).size()), Filled(row.out, scratch.Path()));
    // An empty expected text cuts the output to nothing and would match whatever was printed, so
    // this case needs its own check.
    if (row.out.empty()) {
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(err.str(), Filled(row.err, scratch.Path()));
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerTools, testing::ValuesIn(kToolRows),
                         [](const auto &info) { return info.param.name; });

// Every data point of the chart carries its label's text: for the worked example the SVG's points
// are the texts of the window's result labels, gate included once FRONT is ticked.
TEST(PlayerTools, PlotPointsAreTheLabelTexts)
{
    // Each pass has its own scratch folder, so the second cannot read a chart left by the first.
    for (const bool front : {false, true}) {
        ScratchDirectory scratch;
        Put(scratch.Path() / "options.ini", kWorkedExample);
        const fs::path svg = scratch.Path() / "chart.svg";
        std::vector<std::string> arguments{"--dir", scratch.Path().string(), "--plot", svg.string()};
        if (front)
            arguments.push_back("--front");
        std::ostringstream out, err;
        // The chart is read back below, so a failed run must end the test here.
        ASSERT_EQ(RunCommandLine(arguments, out, err), kExitResults) << err.str();

        // The expected texts come from a second calculator started on the same folder, not from
        // the run that drew the chart.
        HeadlessCalculator calculator(scratch.Path(), ApplyWindowDesign);
        ASSERT_EQ(calculator.Start(), std::vector<std::string>{});
        // FRONT is ticked before the labels are read, so that they belong to the same state as a
        // chart drawn with --front.
        if (front) {
            ASSERT_EQ(calculator.TickFront(), std::vector<std::string>{});
        }
        // The keys have the form the chart's points get below, series name, space, wave: the loss
        // of wave 2 is "Lost 2".
        std::map<std::string, std::string> labels;
        for (int w = 1; w <= kWaves; ++w) {
            const WaveTexts wave = calculator.Wave(w);
            const std::string n = std::to_string(w);
            labels.insert({{"Lost " + n, wave.loss},
                           {"Left " + n, wave.left},
                           {"Wall " + n, wave.wall},
                           {"Ranged " + n, wave.ranged},
                           {"Moat " + n, wave.moat}});
            // Without FRONT no gate text is expected, so a chart that draws gate points all the
            // same fails the comparison.
            if (front)
                labels.insert({"Gate " + n, wave.gate});
        }

        std::map<std::string, std::string> points;
        const std::string text = *Get(svg);
        // Each point's attributes: data-series="S" data-wave="W" data-value="V".
        const auto attribute = [&](std::size_t &at, const std::string &name) {
            const std::size_t start = text.find(name + "=\"", at) + name.size() + 2;
            at = text.find('"', start);
            return text.substr(start, at - start);
        };
        // The three reads in the body move at past this point's attributes, so the next search
        // finds the following point and not the same one again.
        for (std::size_t at = text.find("data-series="); at != std::string::npos; at = text.find("data-series=", at)) {
            const std::string series = attribute(at, "data-series");
            const std::string wave = attribute(at, "data-wave");
            // insert reports false for a key it already holds. Without this check a point drawn
            // twice would vanish in the map.
            EXPECT_TRUE(points.insert({series + " " + wave, attribute(at, "data-value")}).second);
        }
        // Comparing whole maps catches a missing or surplus point as well as a wrong value.
        EXPECT_EQ(points, labels) << (front ? "with FRONT" : "without FRONT");
    }
}

}  // namespace
