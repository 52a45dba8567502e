/*
 * Runs the battle calculator from a command line: the arguments become one Options value, a
 * HeadlessCalculator (two for a comparison) is started on the chosen setup, and one kind of answer
 * is printed as text or JSON. RunCommandLine drives the order: parse, settle the folder, Start,
 * write the chart if asked, print, then Finished to flush and pick the exit status. The table
 * kOptions feeds the parser, the help and the manual page alike. Results travel as label texts, so
 * the printers need the same decimal separator the form was given. A refused setup or calculation
 * returns before anything reaches the output stream.
 */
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
#include "engine/split.h"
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

// Opens the program's own complaints on the error stream. Refused prints without it, so the
// calculator's messages keep their own wording.
constexpr std::string_view kProgram = "battlecalc-cli";

// Filled by the take functions of kOptions and only read after parsing. The optional members keep
// "not given" apart from a real value: balance 0 is a legal slider position, all ranged, and must
// not look like no balance at all.
struct Options {
    std::optional<std::filesystem::path> directory;  // none: the window's own folder
    std::optional<int> balance;                      // a slider position
    // Kept by name so that ParseArguments can refuse a mix of --melee and --balance, while the
    // same option given twice simply lets its last value stand.
    std::vector<std::string> balanceGiven;           // the options that gave it
    bool json = false;
    bool front = false;
    bool bestSplit = false;
    bool link = false;
    std::optional<std::filesystem::path> setup;  // none: options.ini
    // Either empty or exactly two long, so code that has found it non-empty may use both entries
    // unchecked.
    std::vector<std::filesystem::path> compare;  // the two setups of --compare
    std::optional<std::filesystem::path> plot;
    bool minGarrison = false;
    // The wave asked about, counted from 1; its presence alone marks the question as asked.
    std::optional<int> minAttackers;
    bool help = false;
    bool version = false;
};

// What went wrong on the command line, as the user reads it.
struct UsageError {
    std::string message;
};

// A whole number within [minimum, maximum], or the option's complaint.
int WholeArgument(const std::string &text, int minimum, int maximum, std::string_view option, std::string_view what)
{
    // A text that TextToInteger refuses with a CalcError and a number outside the range both end
    // at the one throw below, so the user reads the same complaint with the range in it. For
    // example, 7 given to --min-attackers yields "option '--min-attackers' needs a wave from 1 to
    // 6, not '7'".
    try {
        const std::int32_t number = TextToInteger(text);
        if (number >= minimum && number <= maximum)
            return number;
    } catch (const CalcError &) {}
    throw UsageError{"option '" + std::string(option) + "' needs " + std::string(what) + " from " +
                     std::to_string(minimum) + " to " + std::to_string(maximum) + ", not '" + text + "'"};
}

// Positions run from all melee at the minimum, -100, to all ranged at the maximum, 0, so a melee
// share is the position with its sign turned.
constexpr form_design::Slider kSlider = form_design::kBalanceSlider;

// The command line's options, in the order --help and the manual page list them. The parser takes
// them from here, --help and the manual page describe them from here.
struct CommandOption {
    std::string_view name;   // "--dir"
    std::string_view alias;  // "-h", or empty
    // The blanks in it decide how many arguments the parser collects, so its wording is more than
    // help text: adding a second word makes the option take a second value.
    std::string_view value;  // the value's name in the help ("DIR", "A.ini B.ini"), empty for none
    // Completes "option '--dir' needs ...". It may stay empty for an option without a value, since
    // the check that prints it cannot fail there.
    std::string_view needs;  // what a missing value is, for the message
    std::string_view help;   // one paragraph
    // Called once for each time the option appears, with exactly ValueCount non-empty values,
    // which is why the functions index v[0] and v[1] unchecked. It may throw UsageError when a
    // value is out of range.
    void (*take)(Options &options, const std::vector<std::string> &values);
};

// The parser takes the first row whose name or alias equals the argument, so each name and alias
// may stand in one row only. A new option needs its row here and, if it stores something new, a
// member of Options.
const CommandOption kOptions[] = {
    {"--dir", "", "DIR", "a directory",
     "read options.ini and custom.ini from DIR; by default from the window's own folder: beside the programs "
     "when run from the build folder, installed $XDG_CONFIG_HOME/battlecalc (~/.config/battlecalc); a default "
     "folder without options.ini is reported on standard error and the defaults are used",
     [](Options &o, const std::vector<std::string> &v) { o.directory = v[0]; }},
    {"--setup", "", "FILE", "a setup file",
     "take the setup from FILE, a setup file the window saved (any options.ini is one), in place of "
     "options.ini; the unit values still come from DIR's options.ini and custom.ini. A setup file's FRONT "
     "(front=1) is taken as the window takes it, and its decimals are read with \".\" or \",\". A file that is "
     "missing, cannot be read or holds none of the setup's sections is refused (exit status 3)",
     [](Options &o, const std::vector<std::string> &v) { o.setup = v[0]; }},
    {"--front", "", "", "",
     "tick FRONT first, bringing the gate into play; the window starts with it unticked, and then shows no "
     "gate results",
     [](Options &o, const std::vector<std::string> &) { o.front = true; }},
    {"--melee", "", "PERCENT", "a melee share",
     "give the garrison PERCENT % melee defenders and the rest ranged, from 0 to 100, as the window shows "
     "the balance beside its slider; after the load, in place of the balance stored in options.ini",
     [](Options &o, const std::vector<std::string> &v) {
         // The bounds are negated and swapped along with the value: a slider from -100 to 0 gives
         // shares from 0 to 100, and a share of 70 is stored as position -70.
         o.balance = -WholeArgument(v[0], -kSlider.maximum, -kSlider.minimum, "--melee", "a whole percent");
         o.balanceGiven.push_back("--melee");
     }},
    {"--balance", "", "N", "a slider position",
     "the same by the balance slider's position, as options.ini keeps it: from -100 (all melee) to 0 (all "
     "ranged)",
     [](Options &o, const std::vector<std::string> &v) {
         // Takes the position as it is, sign included, so "--balance -70" stores the same number
         // as "--melee 70".
         o.balance = WholeArgument(v[0], kSlider.minimum, kSlider.maximum, "--balance", "a whole number");
         o.balanceGiven.push_back("--balance");
     }},
    {"--json", "", "", "",
     "print one JSON document instead of a table (UTF-8; a byte of a file name that is not UTF-8 is written "
     "as U+FFFD)",
     [](Options &o, const std::vector<std::string> &) { o.json = true; }},
    {"--best-split", "", "", "",
     "try every balance from 100 % melee to 100 % ranged through the same calculation, and print the "
     "balance or balances that leave the most defenders after the last wave with attackers (with their "
     "slider positions), with the defenders left at each",
     [](Options &o, const std::vector<std::string> &) { o.bestSplit = true; }},
    {"--compare", "", "A.ini B.ini", "two setup files",
     "calculate two setup files and print their results side by side, wave by wave, with the difference "
     "B - A (\"+\" for a gain)",
     [](Options &o, const std::vector<std::string> &v) {
         // Assigning the pair replaces an earlier one, so a repeated --compare still leaves
         // exactly two setups. Appending would break that.
         o.compare = {v[0], v[1]};
     }},
    {"--plot", "", "FILE.svg", "an SVG file to write",
     "also write the chart of the defence as SVG: per wave the defenders lost and left (bars) and the wall, "
     "ranged, moat and gate values (lines), each point carrying its label's text (data-series, data-wave, "
     "data-value); never over options.ini, custom.ini or the setup file read",
     [](Options &o, const std::vector<std::string> &v) { o.plot = v[0]; }},
    {"--min-garrison", "", "", "",
     "print the smallest garrison that still has defenders left after the last wave with attackers (found "
     "by fighting the six waves for many garrisons)",
     [](Options &o, const std::vector<std::string> &) { o.minGarrison = true; }},
    {"--min-attackers", "", "WAVE", "a wave",
     "print the smallest number of melee attackers in WAVE (1 to 6) that takes the wall by the end of that "
     "wave, the other counts as they are",
     [](Options &o, const std::vector<std::string> &v) {
         o.minAttackers = WholeArgument(v[0], 1, kWaves, "--min-attackers", "a wave");
     }},
    {"--link", "", "", "",
     "print the setup as a link that opens it on the calculator's web page, on any device: the whole setup a "
     "setup file holds, FRONT included, each field's text as it stands, after \"#s2=\". The window's Copy setup "
     "link (Ctrl+L) gives the same link, also when the start shows messages: they are printed on the error "
     "output and the link is printed all the same (exit status 0). When the build was told where the page is hosted (BATTLECALC_PAGE_ADDRESS) the link starts with "
     "that address; otherwise it is the part from \"#\" on, to put after the page's address (a setup too long "
     "for a link is refused with exit status 2)",
     [](Options &o, const std::vector<std::string> &) { o.link = true; }},
    {"--help", "-h", "", "", "print this help and exit",
     [](Options &o, const std::vector<std::string> &) { o.help = true; }},
    {"--version", "", "", "", "print the version and exit",
     [](Options &o, const std::vector<std::string> &) { o.version = true; }},
};

// How many values an option takes: one for each word of its value's name.
std::size_t ValueCount(const CommandOption &option)
{
    // Counts the blanks between words and adds one: "DIR" has none and gives 1, "A.ini B.ini" has
    // one and gives 2. The names in the table must therefore use single blanks and have none at
    // either end.
    return option.value.empty()
        ? 0
        : static_cast<std::size_t>(std::count(option.value.begin(), option.value.end(), ' ')) + 1;
}

// Walks the arguments once, letting each option's take function fill the result, then checks the
// combinations. Any mistake leaves as a UsageError, so a returned Options holds at most one
// question and a balance from one option. --help does not end the walk: a wrong argument after it
// is still an error.
Options ParseArguments(const std::vector<std::string> &arguments)
{
    Options options;
    bool endOfOptions = false;  // after "--" every argument is an operand, and this program takes none
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (endOfOptions)
            throw UsageError{"unexpected argument '" + argument + "'"};
        if (argument == "--") {
            endOfOptions = true;
            continue;
        }
        // "--name VALUE" or, for one value, "--name=VALUE". An empty value is no value.
        const std::string name = argument.substr(0, argument.find('='));
        // The alias is compared only where a row has one. Without that test an empty argument
        // would equal the empty alias of the first row and be taken for that option, instead of
        // being reported as unexpected.
        const auto option = std::find_if(std::begin(kOptions), std::end(kOptions), [&](const CommandOption &o) {
            return name == o.name || (!o.alias.empty() && name == o.alias);
        });
        if (option == std::end(kOptions)) {
            if (argument.starts_with("-"))
                throw UsageError{"unknown option '" + argument + "'"};
            throw UsageError{"unexpected argument '" + argument + "'"};
        }
        // From here `name` differs from `argument` only if there was a "=". Only the first one
        // splits, so "--dir=a=b" has the name "--dir" and the value "a=b".
        const std::size_t count = ValueCount(*option);
        std::vector<std::string> values;
        if (name != argument) {
            // The "=" form fits options with exactly one value. "--json=1" and "--compare=A.ini"
            // are reported as unknown, where otherwise the text after "=" would be dropped or one
            // of two setups would be missing.
            if (count != 1)
                throw UsageError{"unknown option '" + argument + "'"};
            values.push_back(argument.substr(name.size() + 1));
        } else {
            // Values are taken without a look at a leading "-", which is what lets "--balance -60"
            // through. Advancing i keeps the outer loop from reading them again as options; at the
            // end of the arguments the list stays short and the check below refuses it.
            for (std::size_t k = 0; k < count && i + 1 < arguments.size(); ++k)
                values.push_back(arguments[++i]);
        }
        if (values.size() < count || std::find(values.begin(), values.end(), "") != values.end())
            throw UsageError{"option '" + std::string(option->name) + "' needs " + std::string(option->needs)};
        option->take(options, values);
    }
    // The two minimum questions count as one, because they may be asked together. The sum below
    // adds truth values as 0 or 1, so --best-split with --link makes 2 and is refused, while
    // --min-garrison with --min-attackers makes 1.
    const bool minimum = options.minGarrison || options.minAttackers;
    if (options.bestSplit + !options.compare.empty() + minimum + options.link > 1)
        throw UsageError{"options '--best-split', '--compare', '--link' and '--min-garrison' or '--min-attackers' "
                         "answer different questions: give one of them"};
    if (!options.compare.empty() && (options.setup || options.plot))
        throw UsageError{"option '--compare' reads its two setups itself, without '--setup' or '--plot'"};
    // True only when two different names were recorded: "--melee 60 --melee 70" passes and 70
    // stands. With no balance given the list is empty, the lambda is never called and front() is
    // never reached.
    if (std::any_of(options.balanceGiven.begin(), options.balanceGiven.end(),
                    [&](const std::string &given) { return given != options.balanceGiven.front(); }))
        throw UsageError{"options '--melee' and '--balance' both set the balance: give one of them"};
    return options;
}

// `text` in lines of at most `width` characters, each but the first after `indent` blanks.
std::string Wrapped(std::string_view text, std::size_t indent, std::size_t first, std::size_t width)
{
    // `first` is the column at which the first line starts, so that line has width - first
    // characters and each later one width - indent. With 16, 16 and 96, as OptionsHelp passes
    // them, both come to 80.
    std::string out, line;
    std::size_t room = width - first;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last word has no blank after it; the search then gives npos, which min turns into
        // the end of the text. `at` becomes one more than the size and the loop ends.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        // The 1 is the blank that would join the word to the line. A word longer than the whole
        // room is not cut: an empty line accepts it whatever its length, which also keeps the loop
        // from writing empty lines.
        if (!line.empty() && line.size() + 1 + word.size() > room) {
            out += line + "\n" + std::string(indent, ' ');
            line.clear();
            room = width - indent;
        }
        line += (line.empty() ? "" : " ") + std::string(word);
        at = end + 1;
    }
    return out + line;
}

// Text for a manual page: "-" as roff's minus, a backslash kept, a line never starting with ".".
std::string Roff(std::string_view text)
{
    std::string out;
    // roff may set a bare "-" as a typographic hyphen, and an option copied from the page would
    // then not be recognised. A single backslash would start an escape, so it is written as the
    // one that prints a backslash.
    for (const char c : text) {
        if (c == '-')
            out += "\\-";
        else if (c == '\\')
            out += "\\e";
        else
            out += c;
    }
    return out;
}

// The bytes of the terminal control character at the start of `text`: a C0 control or DEL (one
// byte), a C1 control in UTF-8 (two bytes), or 0 for anything else. A settings file shared by
// someone else could otherwise retitle or clear the terminal of whoever prints it.
std::size_t ControlLength(std::string_view text)
{
    if (text.empty())
        return 0;
    // The cast matters where char is signed: a byte above 0x7f would otherwise be negative, fall
    // below 0x20 and count as a control, and every non-ASCII letter would be escaped.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(0) < 0x20 || byte(0) == 0x7f)
        return 1;
    // U+0080 to U+009F are encoded as 0xc2 followed by 0x80 to 0x9f. The pair 0xc2 0xa0, a
    // no-break space, lies just past the range and stays as it is.
    if (text.size() >= 2 && byte(0) == 0xc2 && byte(1) >= 0x80 && byte(1) <= 0x9f)
        return 2;
    return 0;
}

// Text for the terminal: every byte of a control character as \xNN.
std::string Printable(std::string_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        // Looks at the rest of the text, not at one byte, since a two-byte control is recognised
        // only from both bytes together.
        const std::size_t control = ControlLength(text.substr(i));
        if (control == 0) {
            shown += text[i++];
            continue;
        }
        // The inner loop moves the outer index past the whole control, which is why the outer loop
        // has no step of its own. A tab becomes \x09, and the two bytes of U+009B become \xc2\x9b.
        for (const std::size_t end = i + control; i < end; ++i) {
            // Room for the backslash, the x, two digits and the closing zero; an unsigned char
            // never needs more than two hexadecimal digits.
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
    // The digits are passed on as the label has them, with no trip through a floating-point
    // number: with "," as separator, "12,5" becomes 12.5. An empty separator is left out because
    // it would be found at position 0 and put a "." in front of the number.
    std::string number(label);
    if (const std::size_t at = number.find(separator); !separator.empty() && at != std::string::npos)
        number.replace(at, separator.size(), ".");
    return number;
}

// Columns right-aligned under their headings, two blanks apart.
void PrintTable(std::ostream &out, std::vector<std::vector<std::string>> rows)
{
    // Escaping has to come before measuring: a control byte grows to four characters, and widths
    // taken earlier would be too small for the padding below. The rows are a copy, so the caller's
    // texts stay unchanged.
    for (auto &row : rows)
        for (std::string &cell : row)
            cell = Printable(cell);
    // Widths are counted in bytes. Rows may differ in length: the list grows to the longest row,
    // and new columns start at width 0.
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
        // Drops the blanks left by empty cells at the end of a row. On a line of blanks only, the
        // search gives npos, npos + 1 wraps to 0 and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

// Prints the label texts as the calculator gives them, without working anything out again. The
// gate column is added between Moat and Loss under the same condition in the heading and in each
// wave's row; a change to one of the two places would shift the values under wrong headings.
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

// Unlike the table, each wave keeps its "gate" key when FRONT is off, so the objects have the same
// shape in both cases and a reader goes by "front" to know whether the window would show the
// value.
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
    // Points at a member of WaveTexts, not at one wave's text, so the same table of rows picks the
    // value out of A, out of B and out of their difference.
    std::string WaveTexts::*text;
};
// Wall has to stay first, because PrintComparison writes the wave number on the wall's row. Each
// result needs an entry: one left out would stay empty in Differences, and WaveJson would then
// write a key with no number after it.
constexpr Compared kCompared[] = {{"Wall", &WaveTexts::wall}, {"Ranged", &WaveTexts::ranged},
                                  {"Moat", &WaveTexts::moat}, {"Gate", &WaveTexts::gate},
                                  {"Loss", &WaveTexts::loss}, {"Left", &WaveTexts::left}};

// B - A of two label texts, in the labels' own format; a gain is signed "+" for the table.
std::string Difference(const std::string &a, const std::string &b, std::string_view separator, bool signedGain)
{
    // Works on the texts the labels show, read back with the separator they were written with, so
    // the difference agrees with the two numbers printed beside it. With A at 90 and B at 95 it is
    // 5, signed "+" in the table; JSON passes signedGain as false, since a JSON number may not
    // begin with "+".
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
    // Not owned: the calculators are locals of RunCommandLine and must outlive the Side that
    // refers to them.
    const HeadlessCalculator &calculator;
};

// Names both setups with their splits first, then prints one row for each wave and value. The
// table runs downwards, where PrintResults gives a wave one row, so that A, B and the difference
// stand next to each other.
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
            // The row is recognised by its member pointer, so the heading text can change without
            // upsetting the test.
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
        // The comma can stand after both sides without a condition, because the "difference" list
        // always follows them.
        out << "  ]},\n";
    }
    out << "  \"difference\": [\n";
    for (int w = 1; w <= kWaves; ++w)
        out << "    "
            << WaveJson(w, Differences(a.calculator.Wave(w), b.calculator.Wave(w), separator, false), separator)
            << (w < kWaves ? "," : "") << "\n";
    out << "  ]\n}\n";
}

// Writes the object for each question that was asked and leaves the other key out altogether, so a
// missing key means "not asked" and a null means "no such number".
void PrintMinimumsJson(std::ostream &out, const std::optional<GarrisonAnswer> &garrison,
                       const std::optional<AttackerAnswer> &attackers)
{
    const auto orNull = [](bool known, std::int64_t value) {
        return known ? std::to_string(value) : std::string("null");
    };
    out << "{";
    if (garrison) {
        // NoneHolds leaves no meaningful garrison or count of defenders left, so both become null.
        // lastWave is judged by itself, as 0 is not a wave number whatever was found. The comma is
        // written only when the attackers' object follows.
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

// The best balances in the shares the window shows ("60 to 70 %, 100 %"), and in slider positions.
std::string BestShares(const BalanceSweep &sweep)
{
    // Shares and positions run in opposite directions, so each run is turned round: for the
    // positions -70 to -60, `last` gives 60 and `first` gives 70, written "60 to 70 %". A run of a
    // single position is written as one share.
    std::string text;
    for (const auto &[first, last] : PositionRunsOf(sweep.best)) {
        text += (text.empty() ? "" : ", ") + std::to_string(MeleePercent(last));
        if (last != first)
            text += " to " + std::to_string(MeleePercent(first));
        text += " %";
    }
    return text;
}

void PrintSweep(std::ostream &out, const BalanceSweep &sweep)
{
    // A lastWave of 0 means that no wave attacks, so there is no "after wave" to name and the
    // sentence has to be a different one.
    if (sweep.lastWave == 0)
        out << "No wave has attackers: every balance leaves all " << sweep.mostLeft << " defenders.\n";
    else
        out << "Most defenders left after wave " << sweep.lastWave << ", the last with attackers: " << sweep.mostLeft
            << "\n";
    out << "Best balance" << (sweep.best.size() > 1 ? "s" : "") << ": " << BestShares(sweep)
        << " melee (slider position" << (sweep.best.size() > 1 ? "s " : " ") << PositionRuns(sweep.best) << ")\n\n";
    std::vector<std::vector<std::string>> rows;
    // The unnamed last column carries the "best" mark. Every position that reaches mostLeft gets
    // it, so tied balances are all marked.
    rows.push_back({"Melee %", "Ranged %", "Slider", "Left", ""});
    for (const BalancePosition &p : sweep.positions)
        rows.push_back({std::to_string(MeleePercent(p.position)),
                        std::to_string(RangedPercent(MeleePercent(p.position))), std::to_string(p.position),
                        std::to_string(p.left), p.left == sweep.mostLeft ? "best" : ""});
    PrintTable(out, rows);
}

void PrintSweepJson(std::ostream &out, const BalanceSweep &sweep)
{
    // 0 is the sweep's sign for "no wave with attackers"; as a JSON number it would read like a
    // wave, so it is written as null.
    out << "{\n  \"lastWave\": " << (sweep.lastWave == 0 ? std::string("null") : std::to_string(sweep.lastWave))
        << ",\n  \"mostLeft\": " << sweep.mostLeft << ",\n  \"best\": [";
    for (std::size_t i = 0; i < sweep.best.size(); ++i)
        out << (i > 0 ? ", " : "") << sweep.best[i];
    out << "],\n  \"bestMeleePercent\": [";
    // Runs over the same list in the same order as "best", so entry i of both arrays is one
    // balance: position -70 in the first stands beside 70 in the second.
    for (std::size_t i = 0; i < sweep.best.size(); ++i)
        out << (i > 0 ? ", " : "") << MeleePercent(sweep.best[i]);
    out << "],\n  \"positions\": [\n";
    for (std::size_t i = 0; i < sweep.positions.size(); ++i) {
        const BalancePosition &p = sweep.positions[i];
        out << "    {\"slider\": " << p.position << ", \"meleePercent\": " << MeleePercent(p.position)
            << ", \"rangedPercent\": " << RangedPercent(MeleePercent(p.position)) << ", \"left\": " << p.left << "}"
            << (i + 1 < sweep.positions.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
}

// Prints the messages on standard error, one per line, and gives `status`.
int Refused(std::ostream &err, const std::vector<std::string> &messages, int status = kExitRefused)
{
    // Printable also turns a line break inside a message into \x0a, which keeps each message on a
    // line of its own.
    for (const std::string &message : messages)
        err << Printable(message) << '\n';
    return status;
}

// What a refused step raised, in the words the window shows in English.
std::string RefusalText(const std::exception &refused)
{
    // A CalcError carries its message as lines, which TextOf joins into text; any other exception
    // has only what(), which goes through ShownMessage. The pointer form of the cast gives null
    // for another type, where the reference form would throw.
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
    // The name is not used again, but the object has to live until this function returns: an
    // unnamed result would be destroyed at once, before the files are checked and read below.
    const HeadlessCalculator::HeldFiles held = calculator.HoldFiles();
    // Defaults read from a file that is there but unreadable would look like the user's setup.
    if (const std::vector<std::string> problems = calculator.ReadProblems(); !problems.empty())
        return Refused(err, problems, kExitUnreadable);
    // Gathers what the start and the steps after it have to say. Unless a link is asked for, the
    // first entry stops the steps that follow, so the user does not get further messages that only
    // result from the first.
    std::vector<std::string> messages;
    if (setup) {
        const SetupFileReading reading = ReadSetupFile(*setup);
        // The problem is read only where there is no setup, so ReadSetupFile has to provide one
        // whenever it gives no setup.
        if (!reading.setup)
            return Refused(err, {TextOf(LinesOf(*reading.problem))}, kExitUnreadable);
        // Only the file's name is passed on, without its folders, while the reading above used the
        // whole path.
        messages = calculator.Start(*reading.setup, setup->filename().string());
    } else {
        messages = calculator.Start();
    }
    // FRONT comes before the slider, and what it reports goes into the same list, so a refused
    // tick also keeps the slider from being moved.
    if ((messages.empty() || options.link) && options.front)
        for (std::string &message : calculator.TickFront())
            messages.push_back(std::move(message));
    // Tests whether a position was given, not its value: "--melee 0" asks for position 0 and still
    // has to run the handler, as the stored balance may be another one.
    if ((messages.empty() || options.link) && options.balance) {
        // The slider's own handler, its messages collected as the calculator collects the others.
        calculator.Session().ShowMessagesWith(
            [&](const MessageLines &message) { messages.push_back(TextOf(message)); });
        // The position has to be on the form before SliderChanged runs, because that call is given
        // no position of its own.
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
    // Draws from the session's state, so it has to run after Start; the chart then shows the
    // defence with FRONT and the slider as the options set them.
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
    // Buffered text may fail to be written only when it is flushed, for instance on a full disk.
    // Testing the stream without the flush could report success for results that never arrived.
    out.flush();
    if (!out) {
        err << kProgram << ": the results could not be written\n";
        return kExitUsage;
    }
    return kExitResults;
}

}  // namespace

namespace {

// The options' part of --help.
std::string OptionsHelp()
{
    std::string text;
    for (const CommandOption &option : kOptions) {
        std::string head = "  ";
        if (!option.alias.empty())
            head += std::string(option.alias) + ", ";
        head += std::string(option.name) + (option.value.empty() ? "" : " " + std::string(option.value));
        // The help beside a short head, under a long one.
        constexpr std::size_t kColumn = 16;
        // At least two blanks have to separate the head from its help. "  --setup FILE" is 14
        // characters long and just fits; "  --melee PERCENT" is 17 and gets a line of its own,
        // with the help starting at column 16 of the next.
        if (head.size() + 2 <= kColumn)
            text += head + std::string(kColumn - head.size(), ' ') + Wrapped(option.help, kColumn, kColumn, 96) + "\n";
        else
            text += head + "\n" + std::string(kColumn, ' ') + Wrapped(option.help, kColumn, kColumn, 96) + "\n";
    }
    return text;
}

}  // namespace

// Builds one tagged paragraph for each option: .TP takes the line after it as the tag and what
// follows as the body, so the names must stay on a single line. The font switches are added
// outside Roff, which would otherwise escape their backslashes. The closing full stop is added
// here, as the help texts in the table end without one.
std::string ManualOptions()
{
    std::string text;
    for (const CommandOption &option : kOptions) {
        text += ".TP\n";
        const std::string names =
            (option.alias.empty() ? "" : "\\fB" + Roff(option.alias) + "\\fR, ") + "\\fB" + Roff(option.name) + "\\fR";
        text += names + (option.value.empty() ? "" : " \\fI" + Roff(option.value) + "\\fR") + "\n";
        text += Roff(option.help) + ".\n";
    }
    return text;
}

// Only the list of options is generated. The synopsis, the JSON shapes and the exit statuses are
// typed text, so a change to a printer, a key or a status has to be carried over here by hand. The
// raw strings keep their line breaks and blanks exactly as typed.
std::string UsageText()
{
    return R"(Usage: battlecalc-cli [--dir DIR] [--setup FILE] [--front] [--melee PERCENT] [--json]
                      [--best-split | --min-garrison | --min-attackers WAVE] [--plot FILE.svg]
       battlecalc-cli [--dir DIR] [--front] [--melee PERCENT] [--json] --compare A.ini B.ini
       battlecalc-cli [--dir DIR] [--setup FILE] [--front] [--melee PERCENT] [--json] --link
       battlecalc-cli --help | --version

The battle calculator without its window. It loads the setup from DIR/options.ini and
DIR/custom.ini exactly as the window does when it starts (a missing file, section or key gives
its default), works out the six attack waves as the window does on its first activation, and
prints the texts the window's labels would show. Neither file is ever written.

Options:
)" + OptionsHelp() +
        R"(
Output:
  The garrison split (melee and ranged percent and soldiers), then for waves 1 to 6 the wall,
  ranged, moat and gate values left after the attacker's tools (gate only with --front), the
  defenders lost in the wave and those left on the wall.
  With --json: {"front": false, "split": {"meleePercent", "rangedPercent", "meleeTroops",
  "rangedTroops"}, "waves": [{"wave": 1, "wall", "ranged", "moat", "gate", "loss", "left"},
  ...]}, every value a JSON number with the digits the window shows, "." before its fraction.
  With --best-split --json: {"lastWave": 3 (null when no wave has attackers), "mostLeft",
  "best": [slider positions], "bestMeleePercent": [the same as melee shares], "positions":
  [{"slider", "meleePercent", "rangedPercent", "left"}, ...]}.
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

// Returns the exit status and leaves ending the process to the caller. --help and --version are
// answered before any folder is looked at, so they work with a --dir that does not exist. The
// chart is written before the results, so a chart that fails leaves the output stream empty.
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
    // Passed to the file checks below so that they answer false on a failure and do not throw; the
    // code it receives is not looked at.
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

    // Read once and used on both sides: the form gets it through `design`, and the JSON and
    // comparison printers use it to read the label texts back. Two different separators would make
    // those texts unreadable as numbers.
    const std::string separator = EnvironmentDecimalSeparator();
    const auto design = [&](MemoryForm &form) {
        ApplyWindowDesign(form);
        form.SetDecimalSeparator(separator);
    };
    if (!options.compare.empty()) {
        // Both calculators share the folder, and so its unit values; they differ only in the setup
        // file each is started on.
        HeadlessCalculator a(directory, design), b(directory, design);
        // --front and a balance option apply to both sides alike. A is started first and a refusal
        // ends the run there, so messages about B appear only once A is ready.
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
    // The chart never takes the place of a file the calculator reads: the setup, or any of the
    // settings folder's own files, whether it is there yet or not.
    if (options.plot) {
        const std::filesystem::path &plot = *options.plot;
        // A bare file name has an empty parent path, which cannot be compared as a folder; "."
        // names the current folder in its place.
        const std::filesystem::path folder = plot.has_parent_path() ? plot.parent_path() : ".";
        // With --setup that file heads the list in place of options.ini; the settings folder's own
        // files are added in either case.
        std::vector<std::filesystem::path> reads{options.setup.value_or(directory / kOptionsFile)};
        for (const std::string_view name : kSettingsFolderFiles)
            reads.push_back(directory / name);
        for (const std::filesystem::path &read : reads) {
            // The first test recognises an existing file under another spelling or through a link.
            // It cannot match a file that does not exist yet, so the second compares the file name
            // and the folder: with "--dir cfg", the chart "cfg/../cfg/options.ini" is refused even
            // while cfg has no options.ini.
            if (std::filesystem::equivalent(plot, read, error) ||
                (plot.filename() == read.filename() &&
                 std::filesystem::equivalent(folder, read.parent_path(), error))) {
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
        // A setup that cannot become a link is reported through `problem`, so it is tested here
        // and not caught; it ends with the same status as a refused setup.
        const SetupLinkMaking link = calculator.Session().SetupLink();
        if (link.problem)
            return Refused(err, {TextOf(LinesOf(*link.problem))});
        if (options.json)
            out << "{\"link\": " << Json(SetupLinkText(link.fragment)) << "}\n";
        else
            out << SetupLinkText(link.fragment) << "\n";
    } else if (options.bestSplit) {
        // Declared outside the try so that only the calculation is guarded. Printing begins once
        // the whole sweep has succeeded, so a refusal halfway leaves no partial table.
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
        // Both answers are worked out before either is printed: if the second is refused, the
        // first does not appear alone on the output with a failing exit status.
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
            // With both questions asked, the garrison's sentence comes first, in the order of the
            // JSON keys.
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
