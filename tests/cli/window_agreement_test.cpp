// For each prepared folder the command-line program prints what the window, started on the same
// folder, shows: the same label texts, or the same messages with exit status 2. Neither file is
// touched by the command-line program.
#include "cli_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

// The font library keeps its configuration cache to the end of the process, and the window's
// labels load it: not a leak of ours. Read only in builds with the leak checker.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using namespace cli_test;

const std::string kFollowTheWindow = "(whatever the window shows)";

struct Folder {
    const char *name;
    const char *options;  // nullptr: no options.ini
    const char *custom;   // nullptr: no custom.ini
    bool front;
    // The first message, known by hand, when the calculator refuses the setup; empty when it
    // takes it; kFollowTheWindow where only the agreement matters.
    std::string refusal;
    // The split known by hand, where the garrison makes it easy.
    std::optional<SplitTexts> split;
};

void PrintTo(const Folder &folder, std::ostream *out) { *out << folder.name; }

const Folder kFolders[] = {
    {"no_settings_file_gives_defaults", nullptr, nullptr, false, "", SplitTexts{"70", "30", "224", "96"}},
    {"castle_slots_moat_and_three_waves",
     "[Parameters]\nTroops=320\nbasewall=80\nbasemoat=20\nbasegate=60\ncommandermelee=20\n"
     "commanderranged=10\ncommanderwall=30\ncommandermoat=10\ncastellanmelee=10\ncastellanranged=10\n"
     "castellanwall=20\ncastellanmoat=10\nslot1=1\nslot2=4\nslot3=7\nmoat=35\nmnumber1=40\n"
     "rnumber1=30\n1toolnumber1=2\n2toolnumber1=3\nmnumber2=60\nrnumber2=10\nmnumber3=25\n"
     "[Tools type]\ntooltype1=1\n2ndtooltype1=1\n[Off type]\nmofftype1=1\nrofftype1=1\n"
     "mofftype2=5\nrofftype2=4\nmofftype3=4\n[Def]\nmdeftype=3\nrdeftype=2\n",
     nullptr, false, "", std::nullopt},
    {"decimal_bonuses",
     "[Parameters]\nTroops=250\nbasewall=60\ncastellanwall=12.5\ncommanderranged=7.25\n"
     "castellanmelee=33.3\ncommandermelee=-12.75\nmnumber1=120\nrnumber1=45\n"
     "[Off type]\nmofftype1=7\nrofftype1=5\n",
     nullptr, false, "", std::nullopt},
    {"unit_overrides_and_custom_units",
     "[Parameters]\nTroops=400\nbasewall=40\nmnumber1=100\nrnumber1=50\nmnumber2=80\n"
     "[Off type]\nmofftype1=5\nrofftype1=13\nmofftype2=13\n[Off]\nRoyal knight=200\n"
     "[Def]\nmdeftype=8\nrdeftype=2\nVeteranbowman1=70\nVeteranbowman2=150\n",
     "[Customdefunitsmelee]\nDefence agains melee=300\nDefence agains ranged=20\n"
     "[Customoffranged]\nPower=150\n[Customoffmelee]\nPower=90\n",
     false, "", std::nullopt},
    {"wall_falls_in_wave_two",
     "[Parameters]\nTroops=50\nmnumber1=5\nmnumber2=900\nrnumber2=900\nmnumber3=10\n"
     "[Off type]\nmofftype1=12\nmofftype2=1\nrofftype2=1\nmofftype3=1\n",
     nullptr, false, "", SplitTexts{"70", "30", "35", "15"}},
    {"front_ticked_with_gate_tools",
     "[Parameters]\nTroops=300\nbasewall=40\nbasegate=60\ncastellangate=20\ncommandergate=10\n"
     "gate=150\nmnumber1=80\nrnumber1=20\ngatenumber1=2\nmnumber2=50\ngatenumber2=1\n"
     "[Tools type]\ntoolgatetype1=1\ntoolgatetype2=3\n[Off type]\nmofftype1=3\nrofftype1=2\n"
     "mofftype2=3\n",
     nullptr, true, "", std::nullopt},
    {"stored_codes_outside_the_catalogues",
     "[Parameters]\nslot1=0x4\nslot2=9\nmoat=55\nbasemoat=10\nmnumber1=60\n"
     "[Off type]\nmofftype1=99\nrofftype1=3\nrnumber1=40\n[Def]\nmdeftype=0\nrdeftype=0\n",
     nullptr, false, "", std::nullopt},
    {"empty_garrison_and_empty_count", "[Parameters]\nTroops=\nmnumber1=\n", nullptr, false, "",
     SplitTexts{"70", "30", "0", "1"}},
    // Edit1's design text is empty, so an empty stored value runs no change handler.
    {"empty_castle_field", "[Parameters]\nbasewall=\n", nullptr, false, kFollowTheWindow, std::nullopt},
    {"stored_balance_is_restored", "[Parameters]\nTroops=5\nbalance=-20\n", nullptr, false, "",
     SplitTexts{"20", "80", "1", "4"}},
    {"garrison_with_a_letter", "[Parameters]\nTroops=12a\n", nullptr, false,
     "'12a' is not a valid integer value.", std::nullopt},
    {"wall_that_is_no_number", "[Parameters]\nbasewall=abc\n", nullptr, false,
     "'abc' is not a valid integer value.", std::nullopt},
    {"decimal_comma_in_the_c_locale", "[Parameters]\ncastellanwall=1,5\n", nullptr, false,
     "'1,5' is not a valid floating point value.", std::nullopt},
    // The message ends in ")", which sorts before ".": no full stop is added.
    {"count_beyond_range", "[Parameters]\nmnumber1=3000000000\n[Off type]\nmofftype1=1\n", nullptr,
     false, "'3000000000' is not a valid count (0 to 2147483647)", std::nullopt},
    {"castle_too_large", "[Parameters]\ncastellanwall=1e39\n", nullptr, false,
     "The castle values are too large to calculate.", std::nullopt},
    // Each strength fits a float; the melee one weighted by the melee share does not.
    {"melee_share_too_large",
     "[Parameters]\ncastellanmelee=900000000000000000000000000000000000\n"
     "castellanranged=2400000000000000000000000000000000000\n"
     "commandermelee=100000000000000000000000000000000000\nmnumber1=100\n[Off type]\nmofftype1=1\n",
     nullptr, false, "The values of wave 1 are too large to calculate.", std::nullopt},
    {"gate_fault_only_counts_with_front", "[Parameters]\nbasegate=x\n", nullptr, true,
     "'x' is not a valid integer value.", std::nullopt},
};

// Every file of the folder with its bytes and time of last change.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path &folder)
{
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto &entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = {ReadAll(entry.path()), entry.last_write_time()};
    return files;
}

std::string Text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString(QStringLiteral("<missing>")).toStdString();
}

void ExpectJsonMatchesWindow(const std::string &json, const WindowView &window, bool front)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << json;
    const QJsonObject root = document.object();
    EXPECT_EQ(root.value(QLatin1String("front")).toBool(!front), front);
    const QJsonObject split = root.value(QLatin1String("split")).toObject();
    EXPECT_EQ((SplitTexts{Text(split, "meleePercent"), Text(split, "rangedPercent"),
                          Text(split, "meleeTroops"), Text(split, "rangedTroops")}),
              window.split);
    const QJsonArray waves = root.value(QLatin1String("waves")).toArray();
    ASSERT_EQ(waves.size(), kWaves);
    for (int w = 1; w <= kWaves; ++w) {
        const QJsonObject wave = waves.at(w - 1).toObject();
        EXPECT_EQ(wave.value(QLatin1String("wave")).toInt(), w);
        const WaveTexts printed{Text(wave, "wall"), Text(wave, "ranged"), Text(wave, "moat"),
                                Text(wave, "gate"), Text(wave, "loss"), Text(wave, "left")};
        const WaveTexts &shown = window.waves[w];
        EXPECT_EQ(printed.wall, shown.wall) << "wave " << w;
        EXPECT_EQ(printed.ranged, shown.ranged) << "wave " << w;
        EXPECT_EQ(printed.moat, shown.moat) << "wave " << w;
        EXPECT_EQ(printed.gate, shown.gate) << "wave " << w;
        EXPECT_EQ(printed.loss, shown.loss) << "wave " << w;
        EXPECT_EQ(printed.left, shown.left) << "wave " << w;
    }
}

std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The table: the split line, a blank line, the headings, then one row per wave; the gate column
// only while FRONT is ticked, as in the window.
void ExpectTableMatchesWindow(const std::string &table, const WindowView &window, bool front)
{
    const std::vector<std::string> lines = Lines(table);
    ASSERT_EQ(lines.size(), 3u + kWaves) << table;
    EXPECT_EQ(lines[0], "Melee " + window.split.meleePercent + " % (" + window.split.meleeTroops +
                            " soldiers), ranged " + window.split.rangedPercent + " % (" +
                            window.split.rangedTroops + " soldiers)");
    EXPECT_EQ(Words(lines[2]).size(), front ? 7u : 6u) << lines[2];
    for (int w = 1; w <= kWaves; ++w) {
        const WaveTexts &shown = window.waves[w];
        std::vector<std::string> expected{std::to_string(w), shown.wall, shown.ranged, shown.moat};
        if (front)
            expected.push_back(shown.gate);
        expected.insert(expected.end(), {shown.loss, shown.left});
        EXPECT_EQ(Words(lines[2 + w]), expected) << lines[2 + w];
    }
}

class WindowAgreement : public ::testing::TestWithParam<Folder> {};

TEST_P(WindowAgreement, CommandLinePrintsWhatTheWindowShows)
{
    const Folder &row = GetParam();
    SetupFolder folder(row.name);
    if (row.options)
        folder.Write("options.ini", row.options);
    if (row.custom)
        folder.Write("custom.ini", row.custom);
    const fs::path scratch = folder.Path().parent_path();

    const auto before = Snapshot(folder.Path());
    std::vector<std::string> arguments{"--dir", folder.Path().string()};
    if (row.front)
        arguments.push_back("--front");
    const Process table = RunCli(arguments, scratch);
    arguments.push_back("--json");
    const Process json = RunCli(arguments, scratch);
    EXPECT_EQ(Snapshot(folder.Path()), before) << "the command-line program changed the folder";

    OffscreenWindow window(folder.Path());
    if (row.front)
        window.ClickFront();
    const WindowView shown = window.View();

    if (row.split) {
        EXPECT_EQ(shown.split, *row.split);
    }
    if (row.refusal == kFollowTheWindow ? !shown.messages.empty() : !row.refusal.empty()) {
        ASSERT_FALSE(shown.messages.empty());
        if (row.refusal != kFollowTheWindow) {
            EXPECT_EQ(shown.messages.front(), row.refusal);
        }
        for (const Process *run : {&table, &json}) {
            EXPECT_EQ(run->exitCode, 2);
            EXPECT_EQ(run->out, "");
            EXPECT_EQ(Lines(run->err), shown.messages);
        }
        return;
    }
    EXPECT_EQ(shown.messages, std::vector<std::string>{});
    for (const Process *run : {&table, &json}) {
        EXPECT_EQ(run->exitCode, 0) << run->err;
        EXPECT_EQ(run->err, "");
    }
    ExpectJsonMatchesWindow(json.out, shown, row.front);
    ExpectTableMatchesWindow(table.out, shown, row.front);
}

INSTANTIATE_TEST_SUITE_P(Folders, WindowAgreement, ::testing::ValuesIn(kFolders),
                         [](const auto &info) { return std::string(info.param.name); });

struct Usage {
    const char *name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string outContains;  // empty: nothing may be printed there
    std::string errContains;
};

void PrintTo(const Usage &usage, std::ostream *out) { *out << usage.name; }

const Usage kUsages[] = {
    {"help", {"--help"}, 0, "Usage: battlecalc-cli [--dir DIR]", ""},
    {"short_help_wins_over_a_missing_folder", {"--dir", "/no/such/folder", "-h"}, 0, "--best-split", ""},
    {"unknown_option", {"--fast"}, 1, "", "unknown option '--fast'"},
    {"folder_not_given", {"--dir"}, 1, "", "option '--dir' needs a directory"},
    {"folder_that_does_not_exist", {"--dir=/no/such/folder"}, 1, "", "'/no/such/folder' is not a directory"},
    {"stray_argument", {"options.ini"}, 1, "", "unexpected argument 'options.ini'"},
};

class CommandLineUsage : public ::testing::TestWithParam<Usage> {};

TEST_P(CommandLineUsage, ExitStatusAndMessage)
{
    const Usage &row = GetParam();
    SetupFolder folder(row.name);
    const Process run = RunCli(row.arguments, folder.Path());
    EXPECT_EQ(run.exitCode, row.exitCode);
    if (row.outContains.empty()) {
        EXPECT_EQ(run.out, "");
    } else {
        EXPECT_NE(run.out.find(row.outContains), std::string::npos) << run.out;
    }
    if (row.errContains.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_NE(run.err.find(row.errContains), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineUsage, ::testing::ValuesIn(kUsages),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
