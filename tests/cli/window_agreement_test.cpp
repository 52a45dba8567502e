// For each prepared folder the command-line program prints what the window, started on the same
// folder, shows: the same label texts, or the same messages with exit status 2. Neither file is
// touched by the command-line program.
#include "tests/support/cli_test_support.h"

#include "cli/command_line.h"
#include "calculator/decimal_separator.h"

#include "ui/player_tools.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>

#include <algorithm>
#include <optional>
#include <sstream>

// The font library keeps its configuration cache to the end of the process, and the window's
// labels load it: not a leak of ours. Read only in builds with the leak checker.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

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
    // The slider moved there after the start (and FRONT), in the window, by --melee (the share it
    // shows) and by --balance (its position).
    std::optional<int> balance = std::nullopt;
};

void PrintTo(const Folder &folder, std::ostream *out)
{
    *out << folder.name;
}

// The command line starts a message about a stored text with where it is stored; the window
// shows the message as it stands.
std::vector<std::string> WithoutStoredOrigin(std::vector<std::string> lines)
{
    for (std::string &line : lines)
        if (line.starts_with("options.ini [") && line.find(": ") != std::string::npos)
            line.erase(0, line.find(": ") + 2);
    return lines;
}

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
    {"balance_given_on_the_command_line",
     "[Parameters]\nTroops=5\nbalance=-20\nmnumber1=9\n"
     "[Off type]\nmofftype1=1\n",
     nullptr, true, "", SplitTexts{"100", "0", "5", "0"}, -100},
    {"garrison_with_a_letter", "[Parameters]\nTroops=12a\n", nullptr, false, "'12a' is not a valid integer value.",
     std::nullopt},
    {"wall_that_is_no_number", "[Parameters]\nbasewall=abc\n", nullptr, false, "'abc' is not a valid integer value.",
     std::nullopt},
    {"decimal_comma_in_the_c_locale", "[Parameters]\ncastellanwall=1,5\n", nullptr, false,
     "'1,5' is not a valid floating point value.", std::nullopt},
    // The message ends in ")", which sorts before ".": no full stop is added.
    {"count_beyond_range", "[Parameters]\nmnumber1=3000000000\n[Off type]\nmofftype1=1\n", nullptr, false,
     "'3000000000' is not a valid count (0 to 2147483647)", std::nullopt},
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

// A JSON number against the window's label, read back with the window's own locale.
void ExpectNumber(const QJsonObject &object, const char *key, const std::string &label)
{
    const QJsonValue value = object.value(QLatin1String(key));
    ASSERT_TRUE(value.isDouble()) << key << " is no JSON number";
    bool ok = false;
    const double shown = QLocale().toDouble(QString::fromStdString(label), &ok);
    ASSERT_TRUE(ok) << key << ": the window shows '" << label << "'";
    EXPECT_EQ(value.toDouble(), shown) << key;
}

void ExpectJsonMatchesWindow(const std::string &json, const WindowView &window, bool front)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << json;
    const QJsonObject root = document.object();
    EXPECT_EQ(root.value(QLatin1String("front")).toBool(!front), front);
    const QJsonObject split = root.value(QLatin1String("split")).toObject();
    ExpectNumber(split, "meleePercent", window.split.meleePercent);
    ExpectNumber(split, "rangedPercent", window.split.rangedPercent);
    ExpectNumber(split, "meleeTroops", window.split.meleeTroops);
    ExpectNumber(split, "rangedTroops", window.split.rangedTroops);
    const QJsonArray waves = root.value(QLatin1String("waves")).toArray();
    ASSERT_EQ(waves.size(), kWaves);
    for (int w = 1; w <= kWaves; ++w) {
        const QJsonObject wave = waves.at(w - 1).toObject();
        EXPECT_EQ(wave.value(QLatin1String("wave")).toInt(), w);
        const WaveTexts &shown = window.waves[w];
        SCOPED_TRACE("wave " + std::to_string(w));
        ExpectNumber(wave, "wall", shown.wall);
        ExpectNumber(wave, "ranged", shown.ranged);
        ExpectNumber(wave, "moat", shown.moat);
        ExpectNumber(wave, "gate", shown.gate);
        ExpectNumber(wave, "loss", shown.loss);
        ExpectNumber(wave, "left", shown.left);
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
    EXPECT_EQ(lines[0],
              "Melee " + window.split.meleePercent + " % (" + window.split.meleeTroops + " soldiers), ranged " +
                  window.split.rangedPercent + " % (" + window.split.rangedTroops + " soldiers)");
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

// The window's background menu copies the link --link prints, whatever the start showed: the
// command line prints those messages on its error output, and the link all the same.
void ExpectWindowsLink(std::vector<std::string> arguments, const fs::path &scratch, const std::string &environment,
                       OffscreenWindow &window, const std::vector<std::string> &messages)
{
    arguments.back() = "--link";
    const Process link = RunCli(arguments, scratch, environment);
    QGuiApplication::clipboard()->clear();
    const QList<QAction *> items = window.Form().Tools().BackgroundMenu()->actions();
    const auto copy = std::find_if(items.cbegin(), items.cend(), [](const QAction *item) {
        return item->objectName() == QLatin1String("CopySetupLink");
    });
    ASSERT_NE(copy, items.cend());
    (*copy)->trigger();
    EXPECT_EQ(link.exitCode, 0) << link.err;
    EXPECT_EQ(link.out, QGuiApplication::clipboard()->text().toStdString() + "\n");
    EXPECT_NE(link.out.find("#s2="), std::string::npos) << link.out;
    EXPECT_EQ(WithoutStoredOrigin(Lines(link.err)), messages);
}

// The command line, run with `environment`, prints what the window shows for the folder's setup
// under the locale the window's toolkit has as its default.
void ExpectAgreement(const Folder &row, const std::string &environment = "")
{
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
    if (row.balance)
        arguments.push_back("--melee=" + std::to_string(-*row.balance));
    const Process table = RunCli(arguments, scratch, environment);
    if (row.balance)
        arguments.back() = "--balance=" + std::to_string(*row.balance);
    arguments.push_back("--json");
    const Process json = RunCli(arguments, scratch, environment);
    EXPECT_EQ(Snapshot(folder.Path()), before) << "the command-line program changed the folder";

    OffscreenWindow window(folder.Path());
    if (row.front)
        window.ClickFront();
    if (row.balance)
        window.MoveSlider(*row.balance);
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
            EXPECT_EQ(WithoutStoredOrigin(Lines(run->err)), shown.messages);
        }
        ExpectWindowsLink(arguments, scratch, environment, window, shown.messages);
        return;
    }
    EXPECT_EQ(shown.messages, std::vector<std::string>{});
    for (const Process *run : {&table, &json}) {
        EXPECT_EQ(run->exitCode, 0) << run->err;
        EXPECT_EQ(run->err, "");
    }
    ExpectJsonMatchesWindow(json.out, shown, row.front);
    ExpectTableMatchesWindow(table.out, shown, row.front);

    ExpectWindowsLink(arguments, scratch, environment, window, {});
}

class WindowAgreement : public ::testing::TestWithParam<Folder> {};

TEST_P(WindowAgreement, CommandLinePrintsWhatTheWindowShows)
{
    ExpectAgreement(GetParam());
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

void PrintTo(const Usage &usage, std::ostream *out)
{
    *out << usage.name;
}

const Usage kUsages[] = {
    {"help", {"--help"}, 0, "Usage: battlecalc-cli [--dir DIR]", ""},
    {"short_help_wins_over_a_missing_folder", {"--dir", "/no/such/folder", "-h"}, 0, "--best-split", ""},
    {"unknown_option", {"--fast"}, 1, "", "unknown option '--fast'"},
    {"folder_not_given", {"--dir"}, 1, "", "option '--dir' needs a directory"},
    {"folder_that_does_not_exist", {"--dir=/no/such/folder"}, 1, "", "'/no/such/folder' is not a directory"},
    {"stray_argument", {"options.ini"}, 1, "", "unexpected argument 'options.ini'"},
    {"end_of_options", {"--version", "--"}, 0, "battlecalc-cli " BATTLECALC_VERSION "\n", ""},
    {"option_after_end_of_options", {"--", "--help"}, 1, "", "unexpected argument '--help'"},
    {"version", {"--version"}, 0, "battlecalc-cli " BATTLECALC_VERSION "\n", ""},
    {"balance_right_of_the_slider",
     {"--balance", "5"},
     1,
     "",
     "option '--balance' needs a whole number from -100 to 0, not '5'"},
    {"balance_left_of_the_slider", {"--balance=-101"}, 1, "", "from -100 to 0, not '-101'"},
    {"balance_not_a_number", {"--balance=-2.5"}, 1, "", "from -100 to 0, not '-2.5'"},
    {"balance_not_given", {"--balance"}, 1, "", "option '--balance' needs a slider position"},
    {"melee_above_all", {"--melee", "101"}, 1, "", "option '--melee' needs a whole percent from 0 to 100, not '101'"},
    {"melee_as_a_slider_position", {"--melee=-70"}, 1, "", "from 0 to 100, not '-70'"},
    {"melee_and_balance", {"--melee", "70", "--balance", "-70"}, 1, "", "options '--melee' and '--balance' both"},
    {"two_values_not_joined", {"--compare=a.ini"}, 1, "", "unknown option '--compare=a.ini'"},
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

// An answer that does not reach its reader (a full disk, a closed pipe) is no answer.
TEST(CommandLineUsage, AnAnswerThatCannotBeWrittenFails)
{
    for (const char *argument : {"--help", "--version"}) {
        std::ostream lost(nullptr);  // every write fails, as on a full disk
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine({argument}, lost, err), 1) << argument;
        EXPECT_NE(err.str().find("could not be written"), std::string::npos) << argument;
    }
}

// One decimal separator per run: the command line, run under a locale's environment, reads and
// prints as the window does under the locale its toolkit reads from that environment (LC_ALL,
// else LC_NUMERIC, else LANG). No locale but C needs to be installed in the C library.
struct LocaleRow {
    const char *name;
    const char *environment;
    const char *windowLocale;
    const char *separator;  // known by hand
};

void PrintTo(const LocaleRow &row, std::ostream *out)
{
    *out << row.name;
}

const LocaleRow kLocales[] = {
    {"c", "LC_ALL=C", "C", "."},
    {"english_us", "LC_ALL=en_US.UTF-8", "en_US.UTF-8", "."},
    {"german", "LC_ALL=de_DE.UTF-8", "de_DE.UTF-8", ","},
    {"french", "LC_ALL=fr_FR.UTF-8", "fr_FR.UTF-8", ","},
    {"dutch_never_installed", "LC_ALL=nl_NL.UTF-8", "nl_NL.UTF-8", ","},
    {"numeric_before_lang", "LC_ALL= LC_NUMERIC=de_AT.UTF-8 LANG=en_US.UTF-8", "de_AT.UTF-8", ","},
    {"lang_alone", "LC_ALL= LC_NUMERIC= LANG=es_MX.UTF-8", "es_MX.UTF-8", "."},
};

std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Makes the toolkit's default locale the one named, as the window's start makes it from the
// environment, for one case.
class WindowLocale {
public:
    explicit WindowLocale(const char *name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~WindowLocale() { QLocale::setDefault(QLocale::c()); }
    WindowLocale(const WindowLocale &) = delete;
    WindowLocale &operator=(const WindowLocale &) = delete;
};

class LocaleAgreement : public ::testing::TestWithParam<LocaleRow> {};

TEST_P(LocaleAgreement, SameTextsAcceptedAndSameLabelsPrinted)
{
    const LocaleRow &row = GetParam();
    const std::string own = row.separator, other = own == "." ? "," : ".";
    // Decimal castle values, written with "#" for the separator, whose wave 1 labels are known.
    const std::string options = "[Parameters]\nbasewall=80\ncastellanwall=7#75\ncastellanranged=10#25\nbasemoat=20\n"
                                "castellanmoat=2#5\nbasegate=60\ncastellangate=0#5\n";
    const std::string accepted = Replaced(options, "#", own), refused = Replaced(options, "#", other);

    WindowLocale locale(row.windowLocale);
    ExpectAgreement({"own_separator", accepted.c_str(), nullptr, true, "", std::nullopt}, row.environment);
    ExpectAgreement({"other_separator", refused.c_str(), nullptr, false,
                     "'7" + other + "75' is not a valid floating point value.", std::nullopt},
                    row.environment);

    SetupFolder folder("labels");
    folder.Write("options.ini", accepted);
    const Process table = RunCli({"--dir", folder.Path().string(), "--front"}, folder.Path(), row.environment);
    ASSERT_EQ(Lines(table.out).size(), 3u + kWaves) << table.err;
    EXPECT_EQ(Words(Lines(table.out)[3]),
              (std::vector<std::string>{"1", "87" + own + "7", "110" + own + "2", "22" + own + "5", "60" + own + "5",
                                        "0", "320"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleAgreement, ::testing::ValuesIn(kLocales),
                         [](const auto &info) { return std::string(info.param.name); });

// The command line's separator table against the toolkit's locale data, for every locale the
// toolkit knows, named the ways a desktop names it.
TEST(DecimalSeparator, AgreesWithTheWindowForEveryLocaleName)
{
    QStringList names{"", "C", "POSIX", "C.UTF-8", "xx_YY", "de-DE", "DE_de", "sr_RS@latin", "ca_ES.UTF-8@valencia"};
    for (const QLocale &locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QString language = QLocale::languageToCode(locale.language());
        const QString territory = QLocale::territoryToCode(locale.territory());
        names << language << language + "_" + territory + ".UTF-8"
              << language + "_" + QLocale::scriptToCode(locale.script()) + "_" + territory;
    }
    for (const QString &name : names)
        EXPECT_EQ(DecimalSeparatorOf(name.toStdString()), QLocale(name).decimalPoint().toStdString())
            << name.toStdString();
}

// Without --dir the command line reads the window's folder: beside the program run from a build
// folder (here a copy of it), the configuration folder for an installed program.
struct DefaultFolderRow {
    const char *name;
    bool installed;
    bool withOptions;
};

void PrintTo(const DefaultFolderRow &row, std::ostream *out)
{
    *out << row.name;
}

const DefaultFolderRow kDefaultFolders[] = {
    {"build_folder", false, true},
    {"build_folder_without_options", false, false},
    {"installed", true, true},
    {"installed_without_options", true, false},
};

class DefaultFolder : public ::testing::TestWithParam<DefaultFolderRow> {};

TEST_P(DefaultFolder, ReadsTheWindowsFolder)
{
    const DefaultFolderRow &row = GetParam();
    SetupFolder root(row.name);
    const fs::path bin = root.Path() / "bin", config = root.Path() / "config";
    fs::create_directories(bin);
    fs::copy_file(BATTLECALC_CLI, bin / "battlecalc-cli");
    if (row.installed)
        fs::create_directories(root.Path() / "share" / "battlecalc" / "img");
    const fs::path settings = row.installed ? config / "battlecalc" : bin;
    // An installed calculator whose window never ran has no configuration folder yet.
    if (row.withOptions) {
        fs::create_directories(settings);
        WriteAll(settings / "options.ini", "[Parameters]\nTroops=5\n");
    }

    const Process run = RunCli({}, root.Path(), "XDG_CONFIG_HOME='" + config.string() + "'", bin / "battlecalc-cli");
    // Reading creates nothing, neither there nor with a folder of the user's choice.
    EXPECT_EQ(fs::exists(settings), row.withOptions || !row.installed);
    const Process chosen = RunCli({"--dir", root.Path().string()}, root.Path(),
                                  "XDG_CONFIG_HOME='" + config.string() + "'", bin / "battlecalc-cli");
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(fs::exists(settings), row.withOptions || !row.installed);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(Lines(run.out)[0],
              row.withOptions ? "Melee 70 % (3 soldiers), ranged 30 % (2 soldiers)"
                              : "Melee 70 % (224 soldiers), ranged 30 % (96 soldiers)");
    EXPECT_EQ(run.err,
              row.withOptions
                  ? ""
                  : "battlecalc-cli: no options.ini in '" + settings.string() + "': calculating with the defaults\n");
}

INSTANTIATE_TEST_SUITE_P(Folders, DefaultFolder, ::testing::ValuesIn(kDefaultFolders),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
