#include "cli/command_line.h"

#include "calculator/form_design.h"
#include "calculator/headless_calculator.h"
#include "calculator/json_text.h"
#include "calculator/messages.h"
#include "calculator/setup_link.h"
#include "calculator/defence_chart.h"
#include "calculator/what_it_takes.h"
#include "calculator/window_design.h"
#include "calculator/decimal_separator.h"
#include "engine/error.h"
#include "calculator/form_view.h"
#include "calculator/number_text.h"
#include "settings/locations.h"
#include "settings/profile_file.h"
#include "settings/setup_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

namespace {

constexpr std::string_view kProgram = "battlecalc-cli";

struct Options {
    std::optional<std::filesystem::path> directory;  // none: the window's own folder
    std::optional<int> balance;
    bool json = false;
    bool front = false;
    bool bestSplit = false;
    bool link = false;
    std::optional<std::filesystem::path> setup;  // none: options.ini
    std::vector<std::filesystem::path> compare;  // the two setups of --compare
    std::optional<std::filesystem::path> plot;
    bool minGarrison = false;
    std::optional<int> minAttackers;
    bool help = false;
    bool version = false;
};

// What went wrong on the command line, as the user reads it.
struct UsageError {
    std::string message;
};

// A slider position as the slider itself can stand: a whole number from -100 to 0.
int BalanceArgument(const std::string &text)
{
    constexpr form_design::Slider kSlider = form_design::kBalanceSlider;
    try {
        const std::int32_t position = TextToInteger(text);
        if (position >= kSlider.minimum && position <= kSlider.maximum)
            return position;
    } catch (const CalcError &) {}
    throw UsageError{"option '--balance' needs a whole number from " + std::to_string(kSlider.minimum) + " to " +
                     std::to_string(kSlider.maximum) + ", not '" + text + "'"};
}

// A wave number, 1 to 6.
int WaveArgument(const std::string &text)
{
    try {
        const std::int32_t wave = TextToInteger(text);
        if (wave >= 1 && wave <= kWaves)
            return wave;
    } catch (const CalcError &) {}
    throw UsageError{"option '--min-attackers' needs a wave from 1 to " + std::to_string(kWaves) + ", not '" + text +
                     "'"};
}

Options ParseArguments(const std::vector<std::string> &arguments)
{
    Options options;
    bool endOfOptions = false;  // after "--" every argument is an operand, and this program takes none
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // The value of an option given as "--name VALUE" or "--name=VALUE"; nothing for another
        // option. An empty value is no value.
        const auto value = [&](std::string_view name, std::string_view what) -> std::optional<std::string> {
            std::string given;
            if (argument == name) {
                if (i + 1 < arguments.size())
                    given = arguments[++i];
            } else if (argument.starts_with(name) && argument.size() > name.size() && argument[name.size()] == '=') {
                given = argument.substr(name.size() + 1);
            } else {
                return std::nullopt;
            }
            if (given.empty())
                throw UsageError{"option '" + std::string(name) + "' needs " + std::string(what)};
            return given;
        };
        if (endOfOptions) {
            throw UsageError{"unexpected argument '" + argument + "'"};
        } else if (argument == "--") {
            endOfOptions = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (const auto position = value("--balance", "a slider position")) {
            options.balance = BalanceArgument(*position);
        } else if (const auto folder = value("--dir", "a directory")) {
            options.directory = *folder;
        } else if (const auto setup = value("--setup", "a setup file")) {
            options.setup = *setup;
        } else if (const auto plot = value("--plot", "an SVG file to write")) {
            options.plot = *plot;
        } else if (const auto wave = value("--min-attackers", "a wave")) {
            options.minAttackers = WaveArgument(*wave);
        } else if (argument == "--min-garrison") {
            options.minGarrison = true;
        } else if (argument == "--compare") {
            if (i + 2 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 2].empty())
                throw UsageError{"option '--compare' needs two setup files"};
            options.compare = {arguments[i + 1], arguments[i + 2]};
            i += 2;
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "--front") {
            options.front = true;
        } else if (argument == "--best-split") {
            options.bestSplit = true;
        } else if (argument == "--link") {
            options.link = true;
        } else if (argument.starts_with("-")) {
            throw UsageError{"unknown option '" + argument + "'"};
        } else {
            throw UsageError{"unexpected argument '" + argument + "'"};
        }
    }
    const bool minimum = options.minGarrison || options.minAttackers;
    if (options.bestSplit + !options.compare.empty() + minimum + options.link > 1)
        throw UsageError{"options '--best-split', '--compare', '--link' and '--min-garrison' or '--min-attackers' "
                         "answer different questions: give one of them"};
    if (!options.compare.empty() && (options.setup || options.plot))
        throw UsageError{"option '--compare' reads its two setups itself, without '--setup' or '--plot'"};
    return options;
}

// The bytes of the terminal control character at the start of `text`: a C0 control or DEL (one
// byte), a C1 control in UTF-8 (two bytes), or 0 for anything else. A settings file shared by
// someone else could otherwise retitle or clear the terminal of whoever prints it.
std::size_t ControlLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(0) < 0x20 || byte(0) == 0x7f)
        return 1;
    if (text.size() >= 2 && byte(0) == 0xc2 && byte(1) >= 0x80 && byte(1) <= 0x9f)
        return 2;
    return 0;
}

// Text for the terminal: every byte of a control character as \xNN.
std::string Printable(std::string_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t control = ControlLength(text.substr(i));
        if (control == 0) {
            shown += text[i++];
            continue;
        }
        for (const std::size_t end = i + control; i < end; ++i) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[i]));
            shown += escaped;
        }
    }
    return shown;
}

// A label's number as a JSON number: JSON writes its fraction after ".", whatever the locale.
std::string JsonNumber(std::string_view label, std::string_view separator)
{
    std::string number(label);
    if (const std::size_t at = number.find(separator); !separator.empty() && at != std::string::npos)
        number.replace(at, separator.size(), ".");
    return number;
}

// Columns right-aligned under their headings, two blanks apart.
void PrintTable(std::ostream &out, std::vector<std::vector<std::string>> rows)
{
    for (auto &row : rows)
        for (std::string &cell : row)
            cell = Printable(cell);
    std::vector<std::size_t> widths;
    for (const auto &row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    }
    for (const auto &row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                line += "  ";
            line += std::string(widths[c] - row[c].size(), ' ') + row[c];
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

void PrintResults(std::ostream &out, const HeadlessCalculator &calculator, bool front)
{
    const SplitTexts split = calculator.Split();
    out << "Melee " << Printable(split.meleePercent) << " % (" << Printable(split.meleeTroops) << " soldiers), ranged "
        << Printable(split.rangedPercent) << " % (" << Printable(split.rangedTroops) << " soldiers)\n\n";
    // The window shows the gate results only while FRONT is ticked.
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"Wave", "Wall", "Ranged", "Moat"});
    if (front)
        rows.back().push_back("Gate");
    rows.back().insert(rows.back().end(), {"Loss", "Left"});
    for (int w = 1; w <= kWaves; ++w) {
        const WaveTexts wave = calculator.Wave(w);
        rows.push_back({std::to_string(w), wave.wall, wave.ranged, wave.moat});
        if (front)
            rows.back().push_back(wave.gate);
        rows.back().insert(rows.back().end(), {wave.loss, wave.left});
    }
    PrintTable(out, rows);
}

// {"meleePercent": 70, ...}: the split labels as JSON numbers.
std::string SplitJson(const SplitTexts &split, std::string_view separator)
{
    return "{\"meleePercent\": " + JsonNumber(split.meleePercent, separator) +
        ", \"rangedPercent\": " + JsonNumber(split.rangedPercent, separator) +
        ", \"meleeTroops\": " + JsonNumber(split.meleeTroops, separator) +
        ", \"rangedTroops\": " + JsonNumber(split.rangedTroops, separator) + "}";
}

// {"wave": 1, "wall": 90, ...}: a wave's result labels, or any numbers in their places.
std::string WaveJson(int wave, const WaveTexts &texts, std::string_view separator)
{
    return "{\"wave\": " + std::to_string(wave) + ", \"wall\": " + JsonNumber(texts.wall, separator) +
        ", \"ranged\": " + JsonNumber(texts.ranged, separator) + ", \"moat\": " + JsonNumber(texts.moat, separator) +
        ", \"gate\": " + JsonNumber(texts.gate, separator) + ", \"loss\": " + JsonNumber(texts.loss, separator) +
        ", \"left\": " + JsonNumber(texts.left, separator) + "}";
}

void PrintResultsJson(std::ostream &out, const HeadlessCalculator &calculator, bool front, std::string_view separator)
{
    out << "{\n  \"front\": " << (front ? "true" : "false") << ",\n"
        << "  \"split\": " << SplitJson(calculator.Split(), separator) << ",\n"
        << "  \"waves\": [\n";
    for (int w = 1; w <= kWaves; ++w)
        out << "    " << WaveJson(w, calculator.Wave(w), separator) << (w < kWaves ? "," : "") << "\n";
    out << "  ]\n}\n";
}

// The values a comparison shows for each wave, in the window's order; gate only with FRONT.
struct Compared {
    const char *name;
    std::string WaveTexts::*text;
};
constexpr Compared kCompared[] = {{"Wall", &WaveTexts::wall}, {"Ranged", &WaveTexts::ranged},
                                  {"Moat", &WaveTexts::moat}, {"Gate", &WaveTexts::gate},
                                  {"Loss", &WaveTexts::loss}, {"Left", &WaveTexts::left}};

// B - A of two label texts, in the labels' own format; a gain is signed "+" for the table.
std::string Difference(const std::string &a, const std::string &b, std::string_view separator, bool signedGain)
{
    const Real difference = TextToReal(b, separator) - TextToReal(a, separator);
    return (signedGain && difference > 0 ? "+" : "") + FormatGeneral(difference, separator);
}

WaveTexts Differences(const WaveTexts &a, const WaveTexts &b, std::string_view separator, bool signedGain)
{
    WaveTexts difference;
    for (const Compared &value : kCompared)
        difference.*value.text = Difference(a.*value.text, b.*value.text, separator, signedGain);
    return difference;
}

struct Side {
    std::string setup;  // the file as given
    const HeadlessCalculator &calculator;
};

void PrintComparison(std::ostream &out, const Side &a, const Side &b, bool front, std::string_view separator)
{
    for (const auto &[mark, side] : {std::pair{"A", &a}, std::pair{"B", &b}}) {
        const SplitTexts split = side->calculator.Split();
        out << mark << ": " << Printable(side->setup) << "\n   Melee " << Printable(split.meleePercent) << " % ("
            << Printable(split.meleeTroops) << " soldiers), ranged " << Printable(split.rangedPercent) << " % ("
            << Printable(split.rangedTroops) << " soldiers)\n";
    }
    out << "\n";
    std::vector<std::vector<std::string>> rows{{"Wave", "", "A", "B", "B - A"}};
    for (int w = 1; w <= kWaves; ++w) {
        const WaveTexts first = a.calculator.Wave(w), second = b.calculator.Wave(w);
        const WaveTexts difference = Differences(first, second, separator, true);
        for (const Compared &value : kCompared) {
            if (value.text == &WaveTexts::gate && !front)
                continue;
            rows.push_back({value.text == &WaveTexts::wall ? std::to_string(w) : "", value.name, first.*value.text,
                            second.*value.text, difference.*value.text});
        }
    }
    PrintTable(out, rows);
}

void PrintComparisonJson(std::ostream &out, const Side &a, const Side &b, bool front, std::string_view separator)
{
    out << "{\n  \"front\": " << (front ? "true" : "false") << ",\n";
    for (const auto &[key, side] : {std::pair{"a", &a}, std::pair{"b", &b}}) {
        out << "  \"" << key << "\": {\"setup\": " << Json(side->setup)
            << ", \"split\": " << SplitJson(side->calculator.Split(), separator) << ", \"waves\": [\n";
        for (int w = 1; w <= kWaves; ++w)
            out << "    " << WaveJson(w, side->calculator.Wave(w), separator) << (w < kWaves ? "," : "") << "\n";
        out << "  ]},\n";
    }
    out << "  \"difference\": [\n";
    for (int w = 1; w <= kWaves; ++w)
        out << "    "
            << WaveJson(w, Differences(a.calculator.Wave(w), b.calculator.Wave(w), separator, false), separator)
            << (w < kWaves ? "," : "") << "\n";
    out << "  ]\n}\n";
}

void PrintMinimumsJson(std::ostream &out, const std::optional<GarrisonAnswer> &garrison,
                       const std::optional<AttackerAnswer> &attackers)
{
    const auto orNull = [](bool known, std::int64_t value) {
        return known ? std::to_string(value) : std::string("null");
    };
    out << "{";
    if (garrison) {
        const bool found = garrison->kind != GarrisonAnswer::Kind::NoneHolds;
        out << "\n  \"minGarrison\": {\"garrison\": " << orNull(found, garrison->garrison)
            << ", \"lastWave\": " << orNull(garrison->lastWave > 0, garrison->lastWave)
            << ", \"left\": " << orNull(found, garrison->left) << "}" << (attackers ? "," : "");
    }
    if (attackers) {
        out << "\n  \"minAttackers\": {\"wave\": " << attackers->wave
            << ", \"attackers\": " << orNull(attackers->kind == AttackerAnswer::Kind::Found, attackers->attackers)
            << ", \"current\": " << attackers->current
            << ", \"fallsBefore\": " << (attackers->fallsBefore ? "true" : "false") << "}";
    }
    out << "\n}\n";
}

void PrintSweep(std::ostream &out, const BalanceSweep &sweep)
{
    if (sweep.lastWave == 0)
        out << "No wave has attackers: every position leaves all " << sweep.mostLeft << " defenders.\n";
    else
        out << "Most defenders left after wave " << sweep.lastWave << ", the last with attackers: " << sweep.mostLeft
            << "\n";
    out << "Best slider position" << (sweep.best.size() > 1 ? "s" : "") << ": " << PositionRuns(sweep.best)
        << " (-100 all melee, 0 all ranged)\n\n";
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"Slider", "Melee %", "Ranged %", "Left", ""});
    for (const BalancePosition &p : sweep.positions)
        rows.push_back({std::to_string(p.position), std::to_string(-p.position), std::to_string(100 + p.position),
                        std::to_string(p.left), p.left == sweep.mostLeft ? "best" : ""});
    PrintTable(out, rows);
}

void PrintSweepJson(std::ostream &out, const BalanceSweep &sweep)
{
    out << "{\n  \"lastWave\": " << (sweep.lastWave == 0 ? std::string("null") : std::to_string(sweep.lastWave))
        << ",\n  \"mostLeft\": " << sweep.mostLeft << ",\n  \"best\": [";
    for (std::size_t i = 0; i < sweep.best.size(); ++i)
        out << (i > 0 ? ", " : "") << sweep.best[i];
    out << "],\n  \"positions\": [\n";
    for (std::size_t i = 0; i < sweep.positions.size(); ++i) {
        const BalancePosition &p = sweep.positions[i];
        out << "    {\"slider\": " << p.position << ", \"meleePercent\": " << -p.position
            << ", \"rangedPercent\": " << 100 + p.position << ", \"left\": " << p.left << "}"
            << (i + 1 < sweep.positions.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
}

// Prints the messages on standard error, one per line, and gives `status`.
int Refused(std::ostream &err, const std::vector<std::string> &messages, int status = kExitRefused)
{
    for (const std::string &message : messages)
        err << Printable(message) << '\n';
    return status;
}

// What a refused step raised, in the words the window shows in English.
std::string RefusalText(const std::exception &refused)
{
    if (const auto *calc = dynamic_cast<const CalcError *>(&refused))
        return TextOf(calc->Lines());
    return ShownMessage(refused.what());
}

// Starts `calculator` as the window starts, on options.ini or on `setup` in its place, then
// ticks FRONT and moves the slider as the options ask. Nothing when it is ready; otherwise the
// exit status, with the messages printed. A link is ready whatever the start showed, as the
// window's copy is: its messages are printed and the steps after them taken all the same.
std::optional<int> Start(HeadlessCalculator &calculator, const Options &options,
                         const std::optional<std::filesystem::path> &setup, std::ostream &err)
{
    calculator.Session().NameStoredOrigins();
    const HeadlessCalculator::HeldFiles held = calculator.HoldFiles();
    // Defaults read from a file that is there but unreadable would look like the user's setup.
    if (const std::vector<std::string> problems = calculator.ReadProblems(); !problems.empty())
        return Refused(err, problems, kExitUnreadable);
    std::vector<std::string> messages;
    if (setup) {
        const SetupFileReading reading = ReadSetupFile(*setup);
        if (!reading.setup)
            return Refused(err, {TextOf(LinesOf(*reading.problem))}, kExitUnreadable);
        messages = calculator.Start(*reading.setup, setup->filename().string());
    } else {
        messages = calculator.Start();
    }
    if ((messages.empty() || options.link) && options.front)
        for (std::string &message : calculator.TickFront())
            messages.push_back(std::move(message));
    if ((messages.empty() || options.link) && options.balance) {
        // The slider's own handler, its messages collected as the calculator collects the others.
        calculator.Session().ShowMessagesWith(
            [&](const MessageLines &message) { messages.push_back(TextOf(message)); });
        calculator.Form().SetSliderPosition(*options.balance);
        calculator.Session().SliderChanged();
    }
    if (messages.empty())
        return std::nullopt;
    const int status = Refused(err, messages);
    return options.link ? std::nullopt : std::optional<int>(status);
}

// Writes the chart of the defence the calculator shows, as SVG; false when it cannot.
bool WritePlot(const std::filesystem::path &file, HeadlessCalculator &calculator, bool front,
               std::string_view separator)
{
    const std::string svg = ChartSvg(DrawChart(ChartOfDefence(calculator.Session().State(), front, separator)));
    // Whole or not at all: a full disk leaves the old chart, never a cut one.
    try {
        ReplaceWholeFile(file, svg);
        return true;
    } catch (const CalcError &) {
        return false;
    }
}

// The exit status once everything is printed: standard output may have failed on the way.
int Finished(std::ostream &out, std::ostream &err)
{
    out.flush();
    if (!out) {
        err << kProgram << ": the results could not be written\n";
        return kExitUsage;
    }
    return kExitResults;
}

}  // namespace

std::string UsageText()
{
    return R"(Usage: battlecalc-cli [--dir DIR] [--setup FILE] [--front] [--balance N] [--json]
                      [--best-split | --min-garrison | --min-attackers WAVE] [--plot FILE.svg]
       battlecalc-cli [--dir DIR] [--front] [--balance N] [--json] --compare A.ini B.ini
       battlecalc-cli [--dir DIR] [--setup FILE] [--front] [--balance N] [--json] --link
       battlecalc-cli --help | --version

The battle calculator without its window. It loads the setup from DIR/options.ini and
DIR/custom.ini exactly as the window does when it starts (a missing file, section or key gives
its default), works out the six attack waves as the window does on its first activation, and
prints the texts the window's labels would show. Neither file is ever written.

Options:
  --dir DIR     read options.ini and custom.ini from DIR; by default from the window's own
                folder: beside the programs when run from the build folder, installed
                $XDG_CONFIG_HOME/battlecalc (~/.config/battlecalc); a default folder without
                options.ini is reported on standard error and the defaults are used
  --setup FILE  take the setup from FILE, a setup file the window saved (any options.ini is
                one), in place of options.ini; the unit values still come from DIR's
                options.ini and custom.ini. A setup file's FRONT (front=1) is taken as the
                window takes it, and its decimals are read with "." or ",". A file that is
                missing, cannot be read or holds none of the setup's sections is refused
                (exit status 3)
  --front       tick FRONT first, bringing the gate into play; the window starts with it
                unticked, and then shows no gate results
  --balance N   move the balance slider to N, from -100 (all melee) to 0 (all ranged), after
                the load, in place of the position stored in options.ini
  --json        print one JSON document instead of a table (UTF-8; a byte of a file name
                that is not UTF-8 is written as U+FFFD)
  --best-split  try every balance slider position from -100 (all melee) to 0 (all ranged)
                through the same calculation, and print the position or positions that leave
                the most defenders after the last wave with attackers, with the defenders left
                at each position
  --compare A.ini B.ini
                calculate two setup files and print their results side by side, wave by
                wave, with the difference B - A ("+" for a gain)
  --plot FILE.svg
                also write the chart of the defence as SVG: per wave the defenders lost and
                left (bars) and the wall, ranged, moat and gate values (lines), each point
                carrying its label's text (data-series, data-wave, data-value); never over
                options.ini, custom.ini or the setup file read
  --min-garrison
                print the smallest garrison that still has defenders left after the last
                wave with attackers (found by fighting the six waves for many garrisons)
  --min-attackers WAVE
                print the smallest number of melee attackers in WAVE (1 to 6) that takes the
                wall by the end of that wave, the other counts as they are
  --link        print the setup as a link that opens it on the calculator's web page, on any
                device: the whole setup, FRONT included, each field's text as it stands,
                after "#s2=". The window's background menu copies the same link, also when
                the start shows messages: they are printed on the error output and the
                link is printed all the same (exit status 0). When the build was told
                where the page is hosted (BATTLECALC_PAGE_ADDRESS) the link starts with that
                address; otherwise it is the part from "#" on, to put after the page's address
                (a setup too long for a link is refused with exit status 2)
  -h, --help    print this help and exit
  --version     print the version and exit

Output:
  The garrison split (melee and ranged percent and soldiers), then for waves 1 to 6 the wall,
  ranged, moat and gate values left after the attacker's tools (gate only with --front), the
  defenders lost in the wave and those left on the wall.
  With --json: {"front": false, "split": {"meleePercent", "rangedPercent", "meleeTroops",
  "rangedTroops"}, "waves": [{"wave": 1, "wall", "ranged", "moat", "gate", "loss", "left"},
  ...]}, every value a JSON number with the digits the window shows, "." before its fraction.
  With --best-split --json: {"lastWave": 3 (null when no wave has attackers), "mostLeft",
  "best": [positions], "positions": [{"slider", "meleePercent", "rangedPercent", "left"}, ...]}.
  With --compare --json: {"front", "a": {"setup", "split", "waves"}, "b": {...}, "difference":
  [{"wave", "wall", "ranged", "moat", "gate", "loss", "left"}, ...]}, each difference B - A.
  With --link --json: {"link": "#s2=..."}.
  With --min-garrison or --min-attackers and --json: {"minGarrison": {"garrison" (null when none
  up to 2147483647 holds), "lastWave", "left"}, "minAttackers": {"wave", "attackers" (null when
  none up to 2147483647 takes the wall), "current", "fallsBefore"}}.

Pictures are not loaded: a missing picture file, which the window reports as "Cannot open
file", does not stop this program. Decimal values are read and the table is printed with the
decimal separator the window uses: that of the locale named by LC_ALL, else LC_NUMERIC, else
LANG ("," for de_DE.UTF-8, whether or not that locale is installed). Control characters in any
text printed (a hand-edited file may hold them) are shown as \xNN.

Exit status:
  0  the results were printed
  1  the command line is wrong, DIR is not a directory, or the output or the chart could not
     be written
  2  the setup holds a value the calculator refuses: the messages the window would show are
     printed on standard error, one per line, and nothing on standard output; a message about
     a stored text starts with where it is stored, for example
     "options.ini [Parameters] Troops: '12a' is not a valid integer value."
  3  options.ini or custom.ini is there but cannot be read (no permission, a folder or a device
     in its place, a UTF-16 file, ...): "Cannot read <path>: <reason>." or "<path> is not a
     plain text settings file." is printed on standard error, and nothing on standard output;
     likewise for a setup file of --setup or --compare that is missing, unreadable or no setup
)";
}

int RunCommandLine(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err)
{
    Options options;
    try {
        options = ParseArguments(arguments);
    } catch (const UsageError &error) {
        err << kProgram << ": " << Printable(error.message) << "\nTry '" << kProgram << " --help'.\n";
        return kExitUsage;
    }
    if (options.help) {
        out << UsageText();
        return Finished(out, err);
    }
    if (options.version) {
        out << kProgram << " " << BATTLECALC_VERSION << "\n";
        return Finished(out, err);
    }
    std::error_code error;
    const std::filesystem::path directory = options.directory ? *options.directory : SettingsDirectory();
    // The window's folder may not be there yet (the window creates it); that is no options.ini.
    if (options.directory && !std::filesystem::is_directory(directory, error)) {
        err << kProgram << ": '" << Printable(directory.string()) << "' is not a directory\n";
        return kExitUsage;
    }
    // A folder named on the command line is the user's own choice; the window's folder without
    // options.ini most likely means the window has never been closed yet.
    if (!options.directory && !options.setup && options.compare.empty() &&
        !std::filesystem::exists(directory / kOptionsFile, error))
        err << kProgram << ": no options.ini in '" << Printable(directory.string())
            << "': calculating with the defaults\n";

    const std::string separator = EnvironmentDecimalSeparator();
    const auto design = [&](MemoryForm &form) {
        ApplyWindowDesign(form);
        form.SetDecimalSeparator(separator);
    };
    if (!options.compare.empty()) {
        HeadlessCalculator a(directory, design), b(directory, design);
        for (const auto &[calculator, setup] : {std::pair{&a, options.compare[0]}, std::pair{&b, options.compare[1]}})
            if (const std::optional<int> status = Start(*calculator, options, setup, err))
                return *status;
        const Side first{options.compare[0].string(), a}, second{options.compare[1].string(), b};
        // A setup file may keep FRONT ticked: its gate results are then shown, as the window does.
        const bool front = options.front || a.FrontTicked() || b.FrontTicked();
        if (options.json)
            PrintComparisonJson(out, first, second, front, separator);
        else
            PrintComparison(out, first, second, front, separator);
        return Finished(out, err);
    }

    HeadlessCalculator calculator(directory, design);
    if (const std::optional<int> status = Start(calculator, options, options.setup, err))
        return *status;
    const bool front = options.front || calculator.FrontTicked();
    // The chart never takes the place of a file the calculator reads.
    if (options.plot) {
        for (const std::filesystem::path &read :
             {directory / kOptionsFile, directory / kCustomFile, options.setup.value_or(directory / kOptionsFile)}) {
            if (std::filesystem::equivalent(*options.plot, read, error)) {
                err << kProgram << ": the chart is not written over '" << Printable(read.string())
                    << "', which the calculator reads\n";
                return kExitUsage;
            }
        }
    }
    if (options.plot && !WritePlot(*options.plot, calculator, front, separator)) {
        err << kProgram << ": cannot write the chart to '" << Printable(options.plot->string()) << "'\n";
        return kExitUsage;
    }
    if (options.link) {
        const SetupLinkMaking link = calculator.Session().SetupLink();
        if (link.problem)
            return Refused(err, {TextOf(LinesOf(*link.problem))});
        if (options.json)
            out << "{\"link\": " << Json(SetupLinkText(link.fragment)) << "}\n";
        else
            out << SetupLinkText(link.fragment) << "\n";
    } else if (options.bestSplit) {
        BalanceSweep sweep;
        try {
            sweep = calculator.SweepBalance();
        } catch (const std::exception &refused) {
            return Refused(err, {RefusalText(refused)});
        }
        if (options.json)
            PrintSweepJson(out, sweep);
        else
            PrintSweep(out, sweep);
    } else if (options.minGarrison || options.minAttackers) {
        std::optional<GarrisonAnswer> garrison;
        std::optional<AttackerAnswer> attackers;
        try {
            const TBattleState &state = calculator.Session().State();
            if (options.minGarrison)
                garrison = AnswerMinimumGarrison(state, calculator.Form());
            if (options.minAttackers)
                attackers = AnswerMinimumAttackers(state, calculator.Form(), *options.minAttackers);
        } catch (const std::exception &refused) {
            return Refused(err, {RefusalText(refused)});
        }
        if (options.json) {
            PrintMinimumsJson(out, garrison, attackers);
        } else {
            if (garrison)
                out << GarrisonSentence(*garrison) << "\n";
            if (attackers)
                out << AttackersSentence(*attackers) << "\n";
        }
    } else if (options.json) {
        PrintResultsJson(out, calculator, front, separator);
    } else {
        PrintResults(out, calculator, front);
    }
    return Finished(out, err);
}
