// Setup files: a setup saved to a file and opened in another calculator gives what the same file
// gives as options.ini at a start; a file that is no setup changes nothing; the snapshot taken
// before an open puts the setup back.
#include "calculator/headless_calculator.h"
#include "calculator/messages.h"
#include "calculator/setup_link.h"
#include "calculator/window_design.h"
#include "settings/setup_file.h"
#include "tests/support/file_scratch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace scratch;

std::string WorkedExample()
{
    return *Get(fs::path(TEST_DATA) / "worked_example.ini");
}

// Everything a player sees of the setup and its results.
struct View {
    std::string setup;  // the setup as the save writes it
    std::vector<std::string> fields;
    SplitTexts split;
    std::vector<WaveTexts> waves;
    int slider = 0;
    friend bool operator==(const View &, const View &) = default;
};

void PrintTo(const View &view, std::ostream *out)
{
    *out << view.setup;
}

// Part by part, so that a difference is shown where it lies.
void ExpectSame(const View &seen, const View &expected)
{
    EXPECT_EQ(seen.setup, expected.setup);
    EXPECT_EQ(seen.fields, expected.fields);
    EXPECT_EQ(seen.split, expected.split);
    for (int w = 0; w < kWaves; ++w)
        EXPECT_EQ(seen.waves[w], expected.waves[w]) << "wave " << w + 1;
    EXPECT_EQ(seen.slider, expected.slider);
}

// A calculator started as the window starts, in a folder of its own holding `options` as
// options.ini (none when empty); the messages it shows afterwards are kept.
class Calculator {
public:
    // `separator` is the player's decimal separator, that of the desktop's language.
    explicit Calculator(const std::optional<std::string> &options, const std::string &separator = ".")
    {
        if (options)
            Put(m_dir.Path() / "options.ini", *options);
        m_calculator = std::make_unique<HeadlessCalculator>(m_dir.Path(), [&](MemoryForm &form) {
            ApplyWindowDesign(form);
            form.SetDecimalSeparator(separator);
        });
        started = m_calculator->Start();
        Session().ShowMessagesWith([this](const MessageLines &message) { messages.push_back(TextOf(message)); });
    }

    CalculatorSession &Session() { return m_calculator->Session(); }
    MemoryForm &Form() { return m_calculator->Form(); }
    void TickFront() { m_calculator->TickFront(); }
    const fs::path &Folder() const { return m_dir.Path(); }

    View Seen()
    {
        View view{Session().SetupText(), {}, m_calculator->Split(), {}, m_calculator->Form().SliderPosition()};
        for (int edit = 1; edit <= kLastInputField; ++edit)
            view.fields.push_back(m_calculator->Form().EditText(edit));
        for (int w = 1; w <= kWaves; ++w)
            view.waves.push_back(m_calculator->Wave(w));
        return view;
    }

    std::vector<std::string> started;
    std::vector<std::string> messages;

private:
    ScratchDirectory m_dir;
    std::unique_ptr<HeadlessCalculator> m_calculator;
};

// A setup whose places hold other units, tools and equipment than any row's: what an open fails
// to replace would show in the results.
std::string OtherSetup()
{
    return "[Parameters]\nTroops=900\nbalance=-30\nslot2=3\nslot3=5\nmoat=110\nmnumber1=7\nmnumber3=50\n"
           "rnumber3=40\n[Off type]\nmofftype3=6\nrofftype3=3\n[Def]\nmdeftype=4\nrdeftype=3\n";
}

struct RoundTripRow {
    std::string name;
    std::string options;
    // A refused recalculation leaves the results shown before, here those of the other setup,
    // as it does whenever a text is refused.
    bool refused = false;
};

void PrintTo(const RoundTripRow &row, std::ostream *out)
{
    *out << row.name;
}

class SetupRoundTrip : public testing::TestWithParam<RoundTripRow> {};

TEST_P(SetupRoundTrip, SavedThenOpenedEqualsTheStartUpLoadOfTheSameFile)
{
    Calculator saving(GetParam().options);
    const fs::path file = saving.Folder() / "plan.ini";
    ASSERT_TRUE(saving.Session().SaveSetupAs(file));
    EXPECT_EQ(saving.messages, std::vector<std::string>{});

    Calculator opening(OtherSetup());
    ASSERT_TRUE(opening.Session().OpenSetup(file));
    Calculator starting(*Get(file));
    View expected = starting.Seen();
    if (GetParam().refused)
        expected.waves = opening.Seen().waves;
    ExpectSame(opening.Seen(), expected);
    EXPECT_EQ(opening.messages, starting.started);
    EXPECT_EQ(opening.Seen().setup, saving.Seen().setup);
}

// A setup sent as a link opens as the same setup sent as a file, FRONT box and messages alike.
TEST_P(SetupRoundTrip, LinkOpensAsTheSetupFileDoes)
{
    Calculator saving(GetParam().options);
    saving.TickFront();
    const fs::path file = saving.Folder() / "plan.ini";
    ASSERT_TRUE(saving.Session().SaveSetupAs(file));
    const SetupLinkMaking link = saving.Session().SetupLink();
    ASSERT_FALSE(link.problem);

    Calculator byLink(OtherSetup()), byFile(OtherSetup());
    ASSERT_TRUE(byLink.Session().OpenSetupLink("#" + link.fragment));
    ASSERT_TRUE(byFile.Session().OpenSetup(file));
    ExpectSame(byLink.Seen(), byFile.Seen());
    EXPECT_TRUE(byLink.Form().FrontChecked());
    std::vector<std::string> expected = byFile.messages;
    for (std::string &message : expected)
        if (const std::size_t at = message.find("plan.ini"); at != std::string::npos)
            message.replace(at, 8, "setup link");
    EXPECT_EQ(byLink.messages, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, SetupRoundTrip,
    testing::Values(RoundTripRow{"worked_example", WorkedExample()}, RoundTripRow{"no_options_ini_the_defaults", ""},
                    // Codes outside their catalogue select nothing: the opened setup must not keep
                    // the other setup's units in those places.
                    RoundTripRow{"codes_outside_the_catalogues",
                                 WorkedExample() +
                                     "[Parameters]\nslot2=9\nbalance=-100\n[Off type]\nmofftype3=99\n"
                                     "[Def]\nmdeftype=77\n"},
                    RoundTripRow{"a_refused_count_gives_the_start_up_message", "[Parameters]\nmnumber2=1x\nTroops=0\n",
                                 true}),
    [](const auto &info) { return info.param.name; });

struct RefusedRow {
    std::string name;
    // Puts the file into the folder and returns its path.
    std::function<fs::path(const fs::path &folder)> make;
    std::string message;  // "<file>" stands for the file's path
};

void PrintTo(const RefusedRow &row, std::ostream *out)
{
    *out << row.name;
}

fs::path Written(const fs::path &folder, const std::string &bytes)
{
    Put(folder / "plan.ini", bytes);
    return folder / "plan.ini";
}

const std::string kNoSection =
    "<file> is not a setup file: it has no section [Parameters], [Tools type], [Off type], [Def] or [Off].";

class RefusedSetup : public testing::TestWithParam<RefusedRow> {};

TEST_P(RefusedSetup, ChangesNothingAndSaysWhy)
{
    const RefusedRow &row = GetParam();
    Calculator calculator(WorkedExample());
    calculator.Session().BackgroundClicked();
    const View before = calculator.Seen();
    const fs::path file = row.make(calculator.Folder());
    EXPECT_FALSE(calculator.Session().OpenSetup(file));
    std::string message = row.message;
    message.replace(message.find("<file>"), 6, file.string());
    EXPECT_EQ(calculator.messages, std::vector<std::string>{message});
    ExpectSame(calculator.Seen(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, RefusedSetup,
    testing::Values(RefusedRow{"missing", [](const fs::path &folder) { return folder / "gone.ini"; },
                               "Cannot read <file>: No such file or directory."},
                    RefusedRow{"a_folder",
                               [](const fs::path &folder) {
                                   fs::create_directory(folder / "plans");
                                   return folder / "plans";
                               },
                               "Cannot read <file>: Is a directory."},
                    RefusedRow{"text_of_another_kind",
                               [](const fs::path &folder) { return Written(folder, "Dear diary,\n[today] = rain\n"); },
                               kNoSection},
                    RefusedRow{"empty", [](const fs::path &folder) { return Written(folder, ""); }, kNoSection},
                    RefusedRow{"a_picture",
                               [](const fs::path &folder) {
                                   return Written(folder, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
                               },
                               kNoSection},
                    RefusedRow{"utf16_text",
                               [](const fs::path &folder) { return Written(folder, std::string("\xFF\xFE[\0P\0", 6)); },
                               "<file> is not a plain text settings file."},
                    // Nothing in a setup's place blocks the window: a pipe or an endless device is refused.
                    RefusedRow{"a_pipe",
                               [](const fs::path &folder) {
                                   const fs::path pipe = folder / "plan.ini";
                                   ::mkfifo(pipe.c_str(), 0644);
                                   return pipe;
                               },
                               "Cannot read <file>: Not a regular file."},
                    RefusedRow{"a_link_to_an_endless_device",
                               [](const fs::path &folder) {
                                   fs::create_symlink("/dev/zero", folder / "plan.ini");
                                   return folder / "plan.ini";
                               },
                               "Cannot read <file>: Not a regular file."},
                    RefusedRow{"too_large",
                               [](const fs::path &folder) {
                                   const fs::path file = Written(folder, "[Parameters]\nTroops=5\n");
                                   fs::resize_file(file, kMaxSetupFileBytes + 1);
                                   return file;
                               },
                               "<file> is too large to be a setup file."}),
    [](const auto &info) { return info.param.name; });

// The worked example's link, as a player sends it: the format's order of keys is fixed, so a
// link made by one version opens the same setup in the next. Its check: the 141 characters after
// it and their CRC-32, as zlib's crc32 gives it.
TEST(SetupLink, TheWorkedExamplesLinkStaysAsSent)
{
    Calculator calculator(WorkedExample());
    EXPECT_EQ(calculator.Session().SetupLink().fragment,
              "s2=141.A7910890_320_-70_80_20__20_10_30_10__10_10_20_10__100_100_____80_80_____2_2_____3_3__________"
              "_1_4_7___2_2_____1_1___________1_1_____1_1_____1_1_35___.");
}

// Every value comes back as the file reads it: a key it does not hold stays missing, an empty
// value empty, any byte a line can hold as it was, a quoted value with its quotes.
TEST(SetupLink, KeepsEveryValueAsTheFileReadsIt)
{
    const std::string setup =
        "[Parameters]\nTroops=\nbasewall=1,5\nbasemoat=~\nbasegate='7'\ncommandermelee=\"\"x\"\"\n"
        "commanderranged=%20 a&b_c\xE4\nmnumber1=-12\nslot1=0x1F\nmoat=!\n[Def]\nmdeftype=0\n";
    const IniDocument original(setup);
    const SetupLinkMaking link = MakeSetupLink(original, ".");
    ASSERT_FALSE(link.problem);
    const SetupLinkReading read = ReadSetupLink(link.fragment);
    ASSERT_TRUE(read.setup) << TextOf(LinesOf(read.problem.value_or(Message{})));
    const std::pair<std::string_view, std::string_view> keys[] = {
        {"Parameters", "Troops"},   {"Parameters", "basewall"},       {"Parameters", "basemoat"},
        {"Parameters", "basegate"}, {"Parameters", "commandermelee"}, {"Parameters", "commanderranged"},
        {"Parameters", "mnumber1"}, {"Parameters", "slot1"},          {"Parameters", "moat"},
        {"Def", "mdeftype"},        {"Parameters", "balance"},        {"Parameters", "front"},
        {"Def", "rdeftype"},        {"Parameters", "gatenumber6"}};
    for (const auto &[section, key] : keys)
        for (const std::string_view fallback : {"", "missing"})
            EXPECT_EQ(read.setup->ReadString(section, key, fallback), original.ReadString(section, key, fallback))
                << key;
    EXPECT_EQ(read.separator, ".");
    EXPECT_EQ(MakeSetupLink(*read.setup, ".").fragment, link.fragment);

    const std::string huge = "[Parameters]\nTroops=" + std::string(kMaxSetupLinkLength, '7') + "\n";
    EXPECT_EQ(MakeSetupLink(IniDocument(huge), ".").fragment, "");
    EXPECT_EQ(TextOf(LinesOf(MakeSetupLink(IniDocument(huge), ".").problem.value_or(Message{}))),
              // "s2=", the check "2170.XXXXXXXX_", the garrison, "_~" for each of the 84 keys it does
              // not hold, then "_" and the separator.
              "The setup is too long for a link: it needs " +
                  std::to_string(3 + 14 + kMaxSetupLinkLength + 2 * 84 + 2) + " characters, a setup link at most " +
                  std::to_string(kMaxSetupLinkLength) + ". Save it as a setup file to send it.");
}

struct RefusedLinkRow {
    std::string name;
    std::string fragment;
    std::string message;
};

void PrintTo(const RefusedLinkRow &row, std::ostream *out)
{
    *out << row.name;
}

const std::string kDamaged = "The setup link is damaged: it holds no setup this calculator can read.";

class RefusedLink : public testing::TestWithParam<RefusedLinkRow> {};

TEST_P(RefusedLink, ChangesNothingAndSaysWhy)
{
    Calculator calculator(WorkedExample());
    calculator.Session().BackgroundClicked();
    const View before = calculator.Seen();
    EXPECT_FALSE(calculator.Session().OpenSetupLink(GetParam().fragment));
    EXPECT_EQ(calculator.messages, std::vector<std::string>{GetParam().message});
    ExpectSame(calculator.Seen(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, RefusedLink,
    testing::Values(
        RefusedLinkRow{"empty", "", kDamaged}, RefusedLinkRow{"another_pages_anchor", "#help", kDamaged},
        RefusedLinkRow{"no_version", "s=320", kDamaged}, RefusedLinkRow{"version_zero", "s0=320", kDamaged},
        RefusedLinkRow{"no_check", "s2=320", kDamaged}, RefusedLinkRow{"a_space", "s2=3 20", kDamaged},
        RefusedLinkRow{"half_an_escape", "s2=32%2", kDamaged}, RefusedLinkRow{"no_hex_escape", "s2=%G0", kDamaged},
        RefusedLinkRow{"a_line_break", "s2=320%0A[Def]", kDamaged},
        RefusedLinkRow{"a_key_too_many", "s2=" + std::string(96, '_'), kDamaged},
        RefusedLinkRow{"too_long", "#s2=" + std::string(kMaxSetupLinkLength, '1'),
                       "The setup link is too long: it has " + std::to_string(kMaxSetupLinkLength + 3) +
                           " characters, a setup link at most " + std::to_string(kMaxSetupLinkLength) + "."},
        RefusedLinkRow{"newer", "#s3=320",
                       "The setup link was made by a newer version of the calculator (link version 3, this "
                       "one reads version 2): open it with a newer calculator."},
        RefusedLinkRow{"far_newer_and_strange", "s123456789012345=?",
                       "The setup link was made by a newer version of the calculator (link version "
                       "123456789012345, this one reads version 2): open it with a newer calculator."},
        // Version 1 carried no check: a cut link opened as another setup.
        RefusedLinkRow{"earlier_without_a_check", "#s1=320_-70_80_20__20_10_30_10__10_10_20_10__100_100",
                       "The setup link was made by an earlier version of the calculator (link version 1, this "
                       "one reads version 2), whose links cannot be checked for damage: ask its sender for a "
                       "new link."}),
    [](const auto &info) { return info.param.name; });

// A link damaged on its way, as messengers, mail and hands damage them: every variant of each kind
// is refused with its reason, never opened as another setup.
struct DamageRow {
    std::string name;
    std::function<std::vector<std::string>(const std::string &link)> damaged;
    std::string message;
};

void PrintTo(const DamageRow &row, std::ostream *out)
{
    *out << row.name;
}

// A setup whose link holds escapes ("%2C", "%22", "%20"), empty tokens and every kind of value.
const std::string kEscapedSetup = "[Parameters]\nTroops=500\nbasewall=1,5\nbasemoat=\"\"7\"\"\n"
                                  "commandermelee=\" 5\"\nmnumber1=12\nrnumber6=3\nslot2=4\n[Def]\nmdeftype=2\n";

std::string LinkOf(const std::string &setup)
{
    return MakeSetupLink(IniDocument(setup), ".").fragment;
}

std::vector<std::string> EveryCut(const std::string &link, bool atSeparators)
{
    std::vector<std::string> cuts;
    for (std::size_t size = 0; size < link.size(); ++size)
        if (!atSeparators || link[size] == '_')
            cuts.push_back(link.substr(0, size));
    return cuts;
}

class DamagedLink : public testing::TestWithParam<DamageRow> {};

TEST_P(DamagedLink, IsRefusedWithItsReason)
{
    for (const std::string &setup : {WorkedExample(), kEscapedSetup}) {
        const std::string link = LinkOf(setup);
        ASSERT_TRUE(ReadSetupLink(link).setup);
        const std::vector<std::string> variants = GetParam().damaged(link);
        ASSERT_FALSE(variants.empty());
        for (const std::string &damaged : variants) {
            const SetupLinkReading read = ReadSetupLink(damaged);
            EXPECT_FALSE(read.setup) << damaged;
            EXPECT_EQ(TextOf(LinesOf(read.problem.value_or(Message{}))), GetParam().message) << damaged;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, DamagedLink,
    testing::Values(
        DamageRow{"cut", [](const std::string &link) { return EveryCut(link, false); }, kDamaged},
        DamageRow{"cut_at_a_separator", [](const std::string &link) { return EveryCut(link, true); }, kDamaged},
        // Every bit of every character but the version's, whose flips name another version.
        DamageRow{"bit_flip",
                  [](const std::string &link) {
                      std::vector<std::string> flips;
                      for (std::size_t at = 0; at < link.size(); ++at)
                          for (int bit = 0; bit < 8 && at != 1; ++bit) {
                              std::string flipped = link;
                              flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
                              // A "#" before it is the address's, not the link's.
                              if (!(at == 0 && flipped[0] == '#'))
                                  flips.push_back(flipped);
                          }
                      return flips;
                  },
                  kDamaged},
        // A messenger escaping the escapes again: each "%" alone, and all of them.
        DamageRow{"percent_escaped_again",
                  [](const std::string &link) {
                      std::vector<std::string> escaped;
                      std::string all;
                      for (std::size_t at = 0; at < link.size(); ++at) {
                          if (link[at] == '%')
                              escaped.push_back(link.substr(0, at) + "%25" + link.substr(at + 1));
                          all += link[at] == '%' ? std::string("%25") : std::string(1, link[at]);
                      }
                      if (all != link)
                          escaped.push_back(all);
                      else
                          escaped.push_back(link.substr(0, 20) + "%25" + link.substr(20));
                      return escaped;
                  },
                  kDamaged},
        DamageRow{"overlong",
                  [](const std::string &link) {
                      return std::vector<std::string>{link + "0", link + "_", link + "%2C", link + link.substr(3)};
                  },
                  kDamaged},
        DamageRow{"odd_characters",
                  [](const std::string &link) {
                      std::vector<std::string> odd;
                      for (const std::string character : {" ", "+", "&", "#", ",", "\xC3\xA4", "%", "%2"})
                          for (const std::size_t at : {std::size_t{4}, link.size() / 2, link.size()}) {
                              odd.push_back(link.substr(0, at) + character + link.substr(at));
                              odd.push_back(link.substr(0, at - 1) + character + link.substr(at));
                          }
                      return odd;
                  },
                  kDamaged},
        DamageRow{"newer_version",
                  [](const std::string &link) { return std::vector<std::string>{"s3" + link.substr(2)}; },
                  "The setup link was made by a newer version of the calculator (link version 3, this one reads "
                  "version 2): open it with a newer calculator."},
        DamageRow{"extra_token",
                  [](const std::string &link) {
                      const std::size_t body = link.find('_') + 1;
                      return std::vector<std::string>{link + "_0", link.substr(0, body) + "_" + link.substr(body),
                                                      link.substr(0, body) + "0_" + link.substr(body)};
                  },
                  kDamaged},
        // The check's length or CRC-32 changed, or written in another case.
        DamageRow{"bad_check",
                  [](const std::string &link) {
                      const std::size_t dot = link.find('.'), end = link.find('_');
                      std::string otherCrc = link, otherLength = link, lower = link, zeros = link;
                      otherCrc[end - 1] = otherCrc[end - 1] == '0' ? '1' : '0';
                      otherLength.insert(3, "1");
                      for (std::size_t at = dot + 1; at < end; ++at) {
                          lower[at] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[at])));
                          zeros[at] = '0';
                      }
                      std::vector<std::string> bad{otherCrc, otherLength, zeros, "s2=0" + link.substr(3),
                                                   link.substr(0, dot + 1) + link.substr(end)};
                      if (lower != link)
                          bad.push_back(lower);
                      return bad;
                  },
                  kDamaged}),
    [](const auto &info) { return info.param.name; });

// A text travels as the field holds it, one the calculation refuses included, and is refused
// again just as the sender's window refuses it; a number moves to the opener's separator.
struct ExactTextRow {
    std::string name;
    std::string options;    // the sender's options.ini
    std::string separator;  // the sender's
    std::string openerSeparator;
    std::vector<std::pair<int, std::string>> shown;  // field and text the opener shows
};

void PrintTo(const ExactTextRow &row, std::ostream *out)
{
    *out << row.name;
}

class LinkText : public testing::TestWithParam<ExactTextRow> {};

TEST_P(LinkText, ArrivesAsTheFieldHoldsIt)
{
    const ExactTextRow &row = GetParam();
    Calculator sending(row.options, row.separator);
    const SetupLinkMaking link = sending.Session().SetupLink();
    ASSERT_FALSE(link.problem);
    Calculator opening(OtherSetup(), row.openerSeparator);
    ASSERT_TRUE(opening.Session().OpenSetupLink("#" + link.fragment));
    for (const auto &[field, text] : row.shown)
        EXPECT_EQ(opening.Form().EditText(field), text) << field;
    if (row.separator == row.openerSeparator) {
        EXPECT_EQ(opening.Seen().fields, sending.Seen().fields);
        std::vector<std::string> expected = sending.started;
        for (std::string &message : expected)
            if (const std::size_t at = message.find("options.ini"); at != std::string::npos)
                message.replace(at, 11, "setup link");
        EXPECT_EQ(opening.messages, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkText,
    testing::Values(
        ExactTextRow{
            "a_comma_in_an_english_setup", "[Parameters]\ncastellangate=1,5\n", ".", ".", {{kCastellanGate, "1,5"}}},
        ExactTextRow{"blanks_kept", "[Parameters]\nbasewall=\" 5\"\n", ".", ".", {{kBaseWall, " 5"}}},
        ExactTextRow{"quotes_kept", "[Parameters]\nbasewall=\"\"7\"\"\n", ".", ".", {{kBaseWall, "\"7\""}}},
        ExactTextRow{
            "a_point_in_a_german_setup", "[Parameters]\ncommanderwall=2.5\n", ",", ",", {{kCommanderWall, "2.5"}}},
        ExactTextRow{"a_german_number_opened_in_english",
                     "[Parameters]\ncommanderwall=2,25\nmnumber1=1,5\n",
                     ",",
                     ".",
                     {{kCommanderWall, "2.25"}, {CountField(1, WaveCount::Melee), "1.5"}}},
        ExactTextRow{"an_english_number_opened_in_german",
                     "[Parameters]\ncommanderwall=2.25\n",
                     ".",
                     ",",
                     {{kCommanderWall, "2,25"}}}),
    [](const auto &info) { return info.param.name; });

TEST(SetupSnapshot, PutsBackTheSetupBeforeAnOpen)
{
    Calculator calculator(WorkedExample());
    calculator.Session().BackgroundClicked();
    const View before = calculator.Seen();
    const std::string snapshot = calculator.Session().SetupText();
    ASSERT_TRUE(calculator.Session().OpenSetup(Written(calculator.Folder(), OtherSetup())));
    ASSERT_NE(calculator.Seen(), before);
    calculator.Session().RestoreSetup(snapshot);
    ExpectSame(calculator.Seen(), before);
    EXPECT_EQ(calculator.messages, std::vector<std::string>{});
}

// Saving over a setup keeps the player's own lines in it; saving over a file of another kind
// replaces it rather than mixing the setup into it.
TEST(SetupSaveAs, KeepsASetupFilesOwnLinesAndReplacesAnyOtherFile)
{
    Calculator calculator(WorkedExample());
    const fs::path setup = Written(calculator.Folder(), "; my castle\n[Parameters]\nTroops=1\nnote=keep\n");
    ASSERT_TRUE(calculator.Session().SaveSetupAs(setup));
    const std::string saved = *Get(setup);
    EXPECT_TRUE(saved.starts_with("; my castle\n[Parameters]\nTroops=320\nnote=keep\n")) << saved;

    const fs::path other = calculator.Folder() / "letter.txt";
    Put(other, "Dear diary,\n");
    ASSERT_TRUE(calculator.Session().SaveSetupAs(other));
    EXPECT_EQ(*Get(other), calculator.Session().SetupText());

    const fs::path nowhere = calculator.Folder() / "gone" / "plan.ini";
    EXPECT_FALSE(calculator.Session().SaveSetupAs(nowhere));
    EXPECT_EQ(calculator.messages, std::vector<std::string>{"Unable to write to " + nowhere.string() + "."});
}

// A setup file moves between players: its decimals are written with "." and read with "." or ","
// into the player's own separator, and it keeps the FRONT box, which options.ini never does.
TEST(SetupFile, KeepsTheFrontBoxAndMovesBetweenLanguages)
{
    std::string castle = WorkedExample();
    const std::size_t wall = castle.find("\ncommanderwall=30\n");
    ASSERT_NE(wall, std::string::npos);
    castle.replace(wall, 19, "\ncommanderwall=2,25\n");
    Calculator german(castle, ",");
    german.TickFront();
    const View saved = german.Seen();
    const fs::path file = german.Folder() / "plan.ini";
    ASSERT_TRUE(german.Session().SaveSetupAs(file));
    const std::string written = *Get(file);
    EXPECT_NE(written.find("\ncommanderwall=2.25\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\nfront=1\n"), std::string::npos) << written;
    german.Session().Save();
    const std::string options = *Get(german.Folder() / "options.ini");
    EXPECT_NE(options.find("\ncommanderwall=2,25\n"), std::string::npos) << options;
    EXPECT_EQ(options.find("front="), std::string::npos) << options;

    for (const std::string separator : {".", ","}) {
        Calculator opening(OtherSetup(), separator);
        ASSERT_TRUE(opening.Session().OpenSetup(file));
        EXPECT_EQ(opening.messages, std::vector<std::string>{}) << separator;
        EXPECT_TRUE(opening.Form().FrontChecked()) << separator;
        EXPECT_EQ(opening.Form().EditText(kCommanderWall), "2" + separator + "25");
        // The results are written with the player's separator: the same texts where it is the saver's.
        if (separator == ",") {
            EXPECT_EQ(opening.Seen().waves, saved.waves);
        }
        // Back to the setup before the open: the box as it was.
        opening.Session().RestoreSetup(Calculator(OtherSetup(), separator).Session().SetupText());
        EXPECT_FALSE(opening.Form().FrontChecked()) << separator;
    }
}

struct SeparatorRow {
    std::string stored;     // a decimal field's text in a setup file
    std::string separator;  // the opening player's
    std::string shown;
};

// Only a decimal's own separator changes: any other text opens as stored, so that a refusal
// names it as the file holds it.
TEST(SetupFile, ReadsEitherSeparatorIntoThePlayersOwn)
{
    const SeparatorRow rows[] = {
        {"2,25", ".", "2.25"},   {"2.25", ",", "2,25"}, {"-0,5", ",", "-0,5"}, {",5e1", ".", ".5e1"}, {"7", ",", "7"},
        {"2,2,5", ".", "2,2,5"}, {"2.5e", ",", "2.5e"}, {",", ".", ","},       {"1.5x", ",", "1.5x"},
    };
    for (const SeparatorRow &row : rows) {
        Calculator calculator(std::nullopt, row.separator);
        const fs::path file = Written(calculator.Folder(), "[Parameters]\ncastellanmoat=" + row.stored + "\n");
        ASSERT_TRUE(calculator.Session().OpenSetup(file));
        EXPECT_EQ(calculator.Form().EditText(kCastellanMoat), row.shown) << row.stored << " under " << row.separator;
    }
}

}  // namespace
