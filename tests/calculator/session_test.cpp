// Start, an optional user action, close: options.ini before and after, byte for byte.
#include "calculator/messages.h"
#include "calculator/window_design.h"
#include "engine/error.h"
#include "calculator/memory_form.h"
#include "settings/profile_file.h"
#include "calculator/session.h"
#include "tests/support/fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What a save leaves when there was no options.ini: the defaults in the order the save writes.
const std::string kDefaultFile = R"([Parameters]
Troops=320
balance=-70
moat=0
gate=0
slot1=0
slot2=0
slot3=0
slot4=0
slot5=0
basewall=0
basemoat=0
basegate=0
commandermelee=0
commanderranged=0
commanderwall=0
commandermoat=0
commandergate=0
castellanmelee=0
castellanranged=0
castellanwall=0
castellanmoat=0
castellangate=0
mnumber1=0
mnumber2=0
mnumber3=0
mnumber4=0
mnumber5=0
mnumber6=0
rnumber1=0
rnumber2=0
rnumber3=0
rnumber4=0
rnumber5=0
rnumber6=0
1toolnumber1=0
1toolnumber2=0
1toolnumber3=0
1toolnumber4=0
1toolnumber5=0
1toolnumber6=0
2toolnumber1=0
2toolnumber2=0
2toolnumber3=0
2toolnumber4=0
2toolnumber5=0
2toolnumber6=0
gatenumber1=0
gatenumber2=0
gatenumber3=0
gatenumber4=0
gatenumber5=0
gatenumber6=0

[Def]
mdeftype=1
rdeftype=1

[Off]
Sample=Sample

[Tools type]
tooltype1=0
tooltype2=0
tooltype3=0
tooltype4=0
tooltype5=0
tooltype6=0
2ndtooltype1=0
2ndtooltype2=0
2ndtooltype3=0
2ndtooltype4=0
2ndtooltype5=0
2ndtooltype6=0
toolgatetype1=0
toolgatetype2=0
toolgatetype3=0
toolgatetype4=0
toolgatetype5=0
toolgatetype6=0

[Off type]
mofftype1=0
mofftype2=0
mofftype3=0
mofftype4=0
mofftype5=0
mofftype6=0
rofftype1=0
rofftype2=0
rofftype3=0
rofftype4=0
rofftype5=0
rofftype6=0
)";

// The whole file as bytes. A file that cannot be opened gives an empty string, so a save that
// wrote nothing shows up as a difference from the expected text.
std::string ReadFile(const fs::path &path)
{
    // Binary mode keeps a carriage return as it is, which the row on Windows line ends depends on.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the file's whole content. The temporary stream is closed at the end of the statement,
// so the bytes are in the file before the session reads it.
void WriteFile(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The default file with some keys' values replaced: {"slot1", "0x4"} turns "slot1=0" into
// "slot1=0x4". Keys are unique across the file's sections.
std::string With(std::string file, const std::vector<std::pair<std::string, std::string>> &values)
{
    for (const auto &[key, value] : values) {
        // The line break in front and the equals sign behind make this a match on the whole key:
        // "tooltype2" does not hit "2ndtooltype2". A key on the very first line would not be
        // found, but there a section header stands.
        const std::string line = "\n" + key + "=";
        const std::size_t at = file.find(line);
        // Without this a misspelt key would leave the file unchanged, and the test would quietly
        // run on the defaults.
        if (at == std::string::npos)
            throw std::logic_error("no key " + key);
        const std::size_t end = file.find('\n', at + 1);
        // Only the value between the equals sign and the line end is replaced. For "slot1=0" the
        // matched text has 7 characters and the line end lies 8 after its start, so 1 character
        // goes. The new value may itself contain line breaks, which is how some rows add whole
        // lines after a key.
        file.replace(at + line.size(), end - at - line.size(), value);
    }
    return file;
}

// The default file without some keys' lines.
std::string Without(std::string file, const std::vector<std::string> &keys)
{
    for (const std::string &key : keys) {
        const std::size_t at = file.find("\n" + key + "=");
        if (at == std::string::npos)
            throw std::logic_error("no key " + key);
        // Erases from the line break before the key up to the one after its value, which stays.
        // The neighbouring lines remain separate, and the next key can still be found by its
        // leading line break.
        file.erase(at, file.find('\n', at + 1) - at);
    }
    return file;
}

// Expects a text with plain line feeds; one that already has carriage returns would get a second
// one on each line.
std::string WindowsLineEnds(const std::string &file)
{
    std::string crlf;
    for (char c : file) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// A directory of its own for one test, removed with all its content at the end. One object owns
// one directory: the destructor of a copy would remove the same path.
class TempDir {
public:
    TempDir()
    {
        static int counter = 0;
        // The process number keeps test programs running at the same time apart, and the counter
        // keeps the directories within one program apart.
        m_path = fs::temp_directory_path() /
            ("battlecalc-session-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_path);
    }
    // A symbolic link inside is removed as a link and not followed, so the link to itself made by
    // a test below does no harm here.
    ~TempDir() { fs::remove_all(m_path); }
    const fs::path &Path() const { return m_path; }

private:
    fs::path m_path;
};

// The calculator started as the window starts it: design texts, load, first activation.
struct Started {
    // The order of the members matters. The two files take their paths from dir, and the session
    // is handed the form, the pictures and both files, so these must be built before it.
    // Destruction runs the other way round, so the directory goes last.
    TempDir dir;
    ProfileFile settings{dir.Path() / "options.ini"};
    ProfileFile custom{dir.Path() / "custom.ini"};
    MemoryForm form;
    FakePictures pictures;
    CalculatorSession session{form, pictures, settings, custom};
    // The text of each message box in the order shown; a box of several lines is one entry.
    std::vector<std::string> problems;

    // Runs the start itself. Files and missing pictures must be set up after the object is built
    // and before this call, because the load reads them here.
    void Start()
    {
        // The design texts go in while no edit handler is attached, so filling the form does not
        // reach the session as user input.
        ApplyWindowDesign(form);
        form.OnEditChanged([this](int edit) { session.EditChanged(edit); });
        // Attached before the load, so that complaints raised during the load and the first
        // activation are caught as well.
        session.ShowMessagesWith([this](const MessageLines &message) { problems.push_back(TextOf(message)); });
        session.Load();
        session.Activated();
    }
};

// One run from start to close. Apart from the name, each field is either a condition set up before
// the start or a result compared after the save.
struct RoundTripRow {
    const char *name;
    std::optional<std::string> before;  // no options.ini when empty
    // An empty text means that no custom.ini is written.
    std::string customIni;
    // The path of one picture that must fail to load; empty when all are there.
    std::string missingPicture;
    std::function<void(Started &)> action;  // what the user does before closing
    // The complete options.ini expected after the save, compared byte for byte, so the order of
    // keys counts too.
    std::string after;
    std::vector<std::string> problems;  // shown at start-up, each once
    // Looks at the form and the state after the save has run; a null one is skipped.
    std::function<void(const Started &)> check;
};

class RoundTrip : public testing::TestWithParam<RoundTripRow> {};

TEST_P(RoundTrip, KeepsTheSetup)
{
    const RoundTripRow &row = GetParam();
    Started run;
    // Tests whether there is a text at all: an empty but present one would create an empty file,
    // which is not the same as no file.
    if (row.before)
        WriteFile(run.dir.Path() / "options.ini", *row.before);
    if (!row.customIni.empty())
        WriteFile(run.dir.Path() / "custom.ini", row.customIni);
    if (!row.missingPicture.empty())
        run.pictures.MakeMissing(row.missingPicture);
    run.Start();
    if (row.action)
        row.action(run);
    run.session.Save();
    EXPECT_EQ(ReadFile(run.dir.Path() / "options.ini"), row.after);
    // Compared after the action and the save, so a message raised by either of them would fail the
    // row too.
    EXPECT_EQ(run.problems, row.problems);
    if (row.check)
        row.check(run);
}

// Waves are counted from 1 and the number is used directly as the index. The reference points into
// the session's state and lasts as long as `run` does.
const TWaveSetup &Wave(const Started &run, int w)
{
    return run.session.State().waves[w];
}

// Where a row's before and after differ, the difference is the rule under test. Numbers are
// written back in decimal, so 0x4 becomes 4. An empty count becomes 0, but an empty Troops becomes
// 1. A slot or unit code outside the list is kept, whereas a moat of 55 or a gate of 100, which
// have no entry, come back as 0. The save replaces values in place, so comments, foreign keys and
// sections keep their position; the key Sample is written anew each time.
INSTANTIATE_TEST_SUITE_P(
    Session, RoundTrip,
    testing::Values(
        RoundTripRow{"no_file_creates_five_sections_with_defaults",
                     std::nullopt,
                     "",
                     "",
                     nullptr,
                     kDefaultFile,
                     {},
                     [](const Started &run) {
                         EXPECT_EQ(run.form.EditText(14), "320");
                         // The design's slider position of -70 gives 70 % melee: 320 * 70 / 100 =
                         // 224, and the other 96 are ranged.
                         EXPECT_EQ(run.form.LabelText(7), "224");
                         EXPECT_EQ(run.form.LabelText(8), "96");
                         EXPECT_EQ(run.form.LabelText(10), "320");  // nothing attacks
                         EXPECT_EQ(run.session.State().mdefvsmelee, 150);
                         EXPECT_EQ(run.session.State().rdefvsranged, 139);
                         // A finished start leaves recalculation switched on; until then the
                         // handlers hold it back.
                         EXPECT_EQ(run.session.State().recalcenabled, 1);
                     }},
        RoundTripRow{"hex_code_restores_and_is_saved_decimal",
                     With(kDefaultFile, {{"slot1", "0x4"}}),
                     "",
                     "",
                     nullptr,
                     With(kDefaultFile, {{"slot1", "4"}}),
                     {},
                     [](const Started &run) { EXPECT_EQ(run.session.State().slots[1].rangedbonus, 70); }},
        RoundTripRow{"out_of_range_codes_are_kept",
                     With(kDefaultFile,
                          {{"slot2", "9"},
                           {"slot1", "-1"},
                           {"mofftype3", "20"},
                           {"tooltype2", "7"},
                           {"toolgatetype1", "4"},
                           {"rdeftype", "9"}}),
                     "",
                     "",
                     nullptr,
                     With(kDefaultFile,
                          {{"slot2", "9"},
                           {"slot1", "65535"},
                           {"mofftype3", "20"},
                           {"tooltype2", "7"},
                           {"toolgatetype1", "4"},
                           {"rdeftype", "9"}}),
                     {},
                     [](const Started &run) {
                         // Code 9 selects nothing, so the bonus is 0, yet the save still writes 9.
                         // The -1 in slot 1 comes back as 65535, its value in sixteen unsigned
                         // bits.
                         EXPECT_EQ(run.session.State().slots[2].wallbonus, 0);
                         EXPECT_EQ(run.session.State().rdefvsranged, 0);  // nothing selected
                     }},
        RoundTripRow{"slot_5_comes_back_like_slot_4",
                     With(kDefaultFile, {{"slot4", "3"}, {"slot5", "2"}}),
                     "",
                     "",
                     nullptr,
                     With(kDefaultFile, {{"slot4", "3"}, {"slot5", "2"}}),
                     {},
                     [](const Started &run) {
                         EXPECT_EQ(run.session.State().slots[5].wallbonus, 40);  // tar pitch kettle
                         EXPECT_EQ(run.session.State().slots[4].wallbonus, 25);
                         // The whole run may load this picture into place 7 only once, so a second
                         // pass over the slots would be noticed.
                         EXPECT_EQ(std::ranges::count(run.pictures.Loads(), PictureLoad{7, "img/kettle.bmp"}), 1);
                     }},
        RoundTripRow{"file_without_slot_5_or_balance_keeps_empty_and_the_start_position",
                     Without(kDefaultFile, {"slot5", "balance"}),
                     "",
                     "",
                     nullptr,
                     With(Without(kDefaultFile, {"slot5", "balance"}), {{"gatenumber6", "0\nbalance=-70\nslot5=0"}}),
                     {},
                     [](const Started &run) {
                         // A missing key leaves its default in force. The save then adds it behind
                         // the last line of its section, which is why the expected text hangs
                         // balance and slot5 onto the value of gatenumber6.
                         EXPECT_EQ(run.session.State().slots[5].slottype, 0);
                         EXPECT_EQ(run.form.SliderPosition(), -70);
                         EXPECT_EQ(run.form.LabelText(9), "70");
                     }},
        RoundTripRow{"empty_castle_value_becomes_zero",
                     With(kDefaultFile, {{"basewall", ""}, {"mnumber1", ""}}),
                     "",
                     "",
                     nullptr,
                     kDefaultFile,
                     {},
                     [](const Started &run) { EXPECT_EQ(run.form.EditText(1), "0"); }},
        RoundTripRow{"empty_troops_becomes_one",
                     With(kDefaultFile, {{"Troops", ""}}),
                     "",
                     "",
                     nullptr,
                     With(kDefaultFile, {{"Troops", "1"}}),
                     {},
                     nullptr},
        RoundTripRow{"custom_defender_reads_custom_ini",
                     With(kDefaultFile, {{"mdeftype", "8"}}),
                     "[Customdefunitsmelee]\nDefence agains melee=70\nDefence agains ranged=0x10\n",
                     "",
                     nullptr,
                     With(kDefaultFile, {{"mdeftype", "8"}}),
                     {},
                     [](const Started &run) {
                         // Defender code 8 takes its values from custom.ini instead of the
                         // built-in list.
                         EXPECT_EQ(run.session.State().mdefvsmelee, 70);
                         // Values in custom.ini may be hexadecimal as well: 0x10 is 16.
                         EXPECT_EQ(run.session.State().mdefvsranged, 16);
                     }},
        RoundTripRow{"swapped_attacker_codes_restore_their_own_units",
                     With(kDefaultFile, {{"mofftype1", "4"}, {"mofftype2", "5"}}),
                     "",
                     "",
                     nullptr,
                     With(kDefaultFile, {{"mofftype1", "4"}, {"mofftype2", "5"}}),
                     {},
                     [](const Started &run) {
                         // Codes 4 and 5 have different strengths, so a load that mixed up the two
                         // waves, or applied one code to both, would fail on this pair.
                         EXPECT_EQ(Wave(run, 1).moffpower, 166);
                         EXPECT_EQ(Wave(run, 2).moffpower, 132);
                         // The start leaves currentwave on the last wave, not on the first.
                         EXPECT_EQ(run.session.State().currentwave, 6);
                     }},
        RoundTripRow{"moat_and_gate_without_an_entry_are_saved_empty",
                     With(kDefaultFile, {{"moat", "55"}, {"gate", "100"}}),
                     "",
                     "",
                     nullptr,
                     kDefaultFile,
                     {},
                     nullptr},
        RoundTripRow{"moat_and_gate_entries_are_kept",
                     With(kDefaultFile, {{"moat", "35"}, {"gate", "70"}}),
                     "",
                     "",
                     nullptr,
                     With(kDefaultFile, {{"moat", "35"}, {"gate", "70"}}),
                     {},
                     nullptr},
        RoundTripRow{"defender_code_0_is_the_first_defender",
                     With(kDefaultFile, {{"mdeftype", "0"}}),
                     "",
                     "",
                     nullptr,
                     kDefaultFile,
                     {},
                     nullptr},
        RoundTripRow{"comments_unknown_keys_and_overrides_survive",
                     "; my castle\n" + With(kDefaultFile, {{"Sample", "old\nMaceman=50"}, {"mofftype1", "12"}}) +
                         "\n[Mine]\nx=1\n",
                     "",
                     "",
                     nullptr,
                     "; my castle\n" + With(kDefaultFile, {{"Sample", "Sample\nMaceman=50"}, {"mofftype1", "12"}}) +
                         "\n[Mine]\nx=1\n",
                     {},
                     [](const Started &run) { EXPECT_EQ(Wave(run, 1).moffpower, 50); }},
        RoundTripRow{"windows_line_ends_survive",
                     WindowsLineEnds(kDefaultFile),
                     "",
                     "",
                     nullptr,
                     WindowsLineEnds(kDefaultFile),
                     {},
                     nullptr},
        RoundTripRow{"typed_count_is_saved",
                     std::nullopt,
                     "",
                     "",
                     [](Started &run) { run.form.SetEditText(15, "40"); },
                     With(kDefaultFile, {{"mnumber1", "40"}}),
                     {},
                     nullptr},
        // A failing step does not end the load: every stored value survives the next save and
        // every stored selection is applied.
        RoundTripRow{"troops_with_a_letter_does_not_end_the_load",
                     With(kDefaultFile,
                          {{"Troops", "3a"},
                           {"rdeftype", "3"},
                           {"gate", "70"},
                           {"slot2", "1"},
                           {"mofftype1", "1"},
                           {"mnumber1", "10"}}),
                     "",
                     "",
                     nullptr,
                     With(kDefaultFile,
                          {{"Troops", "3a"},
                           {"rdeftype", "3"},
                           {"gate", "70"},
                           {"slot2", "1"},
                           {"mofftype1", "1"},
                           {"mnumber1", "10"}}),
                     {"'3a' is not a valid integer value."},
                     [](const Started &run) {
                         // The refused text stays in the field, and that is why the save can write
                         // it back unchanged.
                         EXPECT_EQ(run.form.EditText(14), "3a");
                         // The remaining checks cover the other stored selections. If the
                         // complaint about the garrison cut the load short, they would still show
                         // the defaults, such as 139 here.
                         EXPECT_EQ(run.session.State().rdefvsranged, 159);
                         EXPECT_EQ(run.session.State().slots[2].wallbonus, 50);
                         EXPECT_EQ(run.session.State().gatebonus, 70);
                         EXPECT_EQ(Wave(run, 1).moffpower, 185);
                     }},
        RoundTripRow{"count_with_a_letter_does_not_end_the_load",
                     With(kDefaultFile, {{"mnumber2", "1x"}, {"moat", "35"}, {"gate", "150"}}),
                     "",
                     "",
                     nullptr,
                     With(kDefaultFile, {{"mnumber2", "1x"}, {"moat", "35"}, {"gate", "150"}}),
                     {"'1x' is not a valid floating point value."},
                     [](const Started &run) {
                         EXPECT_EQ(run.session.State().moatbonus, 35);
                         // The last picture of the whole run is the portcullis, so the step that
                         // loads it was still reached after the count had been refused.
                         EXPECT_EQ(run.pictures.Loads().back(), (PictureLoad{2, "img/portcullis.bmp"}));
                     }},
        RoundTripRow{"missing_picture_does_not_end_the_load",
                     With(kDefaultFile, {{"mofftype2", "5"}, {"mofftype3", "5"}, {"rofftype1", "3"}}),
                     "",
                     "img/royalknight.bmp",
                     nullptr,
                     With(kDefaultFile, {{"mofftype2", "5"}, {"mofftype3", "5"}, {"rofftype1", "3"}}),
                     {"Cannot open file img/royalknight.bmp."},
                     [](const Started &run) {
                         // Waves 2 and 3 both want the missing picture, but the message appears
                         // once. The unit's strength does not depend on its picture, so wave 3
                         // still gets its 132.
                         EXPECT_EQ(Wave(run, 3).moffpower, 132);
                         EXPECT_EQ(Wave(run, 1).roffpower, 129);
                     }}),
    [](const auto &info) { return std::string(info.param.name); });

// The stored balance moves the slider and the split follows; a text that is no slider position
// keeps the design's -70, quietly.
struct BalanceRow {
    const char *name;
    const char *stored;
    // From -100, all melee, to 0, all ranged.
    int position;
    const char *meleeTroops;  // of 320
};

class StoredBalance : public testing::TestWithParam<BalanceRow> {};

TEST_P(StoredBalance, SetsTheSliderAndTheSplit)
{
    const BalanceRow &row = GetParam();
    Started run;
    WriteFile(run.dir.Path() / "options.ini", With(kDefaultFile, {{"balance", row.stored}}));
    run.Start();
    // A balance that cannot be used is dropped without a message, unlike a bad count or garrison.
    EXPECT_EQ(run.problems, std::vector<std::string>{});
    EXPECT_EQ(run.form.SliderPosition(), row.position);
    // Both labels follow from the position: -20 gives 20 % melee and 100 - 20 = 80 % ranged. Of
    // 320 troops that makes 64 and 256.
    EXPECT_EQ(run.form.LabelText(9), std::to_string(-row.position));
    EXPECT_EQ(run.form.LabelText(6), std::to_string(100 + row.position));
    EXPECT_EQ(run.form.LabelText(7), row.meleeTroops);
    EXPECT_EQ(run.form.LabelText(8), std::to_string(320 - std::stoi(row.meleeTroops)));
    run.session.Save();
    // The save writes the position in use, not the text that was read, so "abc" is replaced by
    // -70.
    EXPECT_EQ(ReadFile(run.dir.Path() / "options.ini"),
              With(kDefaultFile, {{"balance", std::to_string(row.position)}}));
}

// The first three rows are usable positions, both ends included. The others are not a number, one
// that is too high by 5 and one that is too low by 1, and each falls back to the start position
// with 224 melee troops.
INSTANTIATE_TEST_SUITE_P(Session, StoredBalance,
                         testing::Values(BalanceRow{"minus_20_comes_back", "-20", -20, "64"},
                                         BalanceRow{"all_melee_end", "-100", -100, "320"},
                                         BalanceRow{"all_ranged_end", "0", 0, "0"},
                                         BalanceRow{"letters_keep_the_start", "abc", -70, "224"},
                                         BalanceRow{"above_the_right_end_keeps_the_start", "5", -70, "224"},
                                         BalanceRow{"beyond_the_left_end_keeps_the_start", "-101", -70, "224"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Session, SaveIntoAMissingDirectoryReportsThePath)
{
    TempDir dir;
    // The directory "gone" is never created, so the file cannot be written.
    ProfileFile settings(dir.Path() / "gone" / "options.ini");
    ProfileFile custom(dir.Path() / "custom.ini");
    MemoryForm form;
    FakePictures pictures;
    CalculatorSession session(form, pictures, settings, custom);
    // This session is neither designed nor loaded, so the garrison is the one field filled by hand
    // before the save.
    form.SetEditText(14, "320");
    try {
        session.Save();
        // Reached only when Save returns normally. The error has to come out of Save itself, since
        // no message handler is attached here.
        ADD_FAILURE() << "saved into a missing directory";
    } catch (const CalcError &error) {
        EXPECT_EQ(TextOf(error.Lines()), "Unable to write to " + (dir.Path() / "gone" / "options.ini").string() + ".");
    }
}

}  // namespace

namespace {

// Without the picture folder every picture the start shows is missing: one message lists them all,
// the first in the message's own words, and the start goes on.
TEST(Session, MissingPicturesAtTheStartAreOneMessage)
{
    // A first run with every picture present finds out which ones the start loads, so the test
    // needs no list of its own. Its form also serves for comparison at the end.
    Started complete;
    complete.Start();
    std::vector<std::string> paths;
    for (const PictureLoad &load : complete.pictures.Loads())
        if (std::find(paths.begin(), paths.end(), load.path) == paths.end())
            paths.push_back(load.path);
    // With fewer than two paths there would be nothing to merge into one message, and front()
    // below needs at least one. The assertion ends the test at this point.
    ASSERT_GE(paths.size(), 2u);

    Started run;
    for (const std::string &path : paths)
        run.pictures.MakeMissing(path);
    run.Start();
    // Only the first path stands in a sentence; the others follow as bare lines, as in "Cannot
    // open file a.bmp." and then "b.bmp".
    std::string expected = "Cannot open file " + paths.front() + ".";
    for (std::size_t i = 1; i < paths.size(); ++i)
        expected += "\n" + paths[i];
    EXPECT_EQ(run.problems, std::vector<std::string>{expected});
    // The result shown must be the same as with all pictures, so the failed loads did not disturb
    // the calculation.
    EXPECT_EQ(run.form.LabelText(10), complete.form.LabelText(10));
}

// A settings file that is there but cannot be read is said once at the start, before anything
// else, with what becomes of the setup; the start goes on with the defaults. The close then adds
// no second box for the same cause and leaves the file as it is.
TEST(Session, AnUnreadableSettingsFileIsSaidOnceAtTheStart)
{
    Started run;
    const fs::path options = run.dir.Path() / "options.ini";
    fs::create_symlink(options, options);  // a link to itself: the open fails with ELOOP
    run.Start();
    EXPECT_EQ(run.problems,
              std::vector<std::string>{"Cannot read " + options.string() + ": Too many levels of symbolic links.\n" +
                                       "The setup will not be kept when the calculator closes."});
    EXPECT_EQ(run.form.EditText(14), "320");
    // Emptied so that the check after the close sees only what the close itself adds.
    run.problems.clear();
    run.session.Run([&] { run.session.Save(); });
    EXPECT_EQ(run.problems, std::vector<std::string>{});
    // This asks about the link itself without following it. A save that had put a regular file in
    // its place would fail here.
    EXPECT_TRUE(fs::is_symlink(options));
}

// Closing a message box activates the window again, and a click into the refused field leaves
// another one: neither must bring back a complaint the user has seen since the last change of
// any input, while every other trigger shows it again.
TEST(Session, AnActivationDoesNotBringBackAComplaintAlreadySeen)
{
    const std::string refused = "'1x' is not a valid floating point value.";
    const std::string refusedAgain = "'2y' is not a valid floating point value.";
    // One event and the messages it alone must show. The steps share one running session, so each
    // builds on the state left by those before it, and their order cannot be changed freely.
    struct Step {
        const char *what;
        std::function<void(Started &)> action;
        std::vector<std::string> shown;
    };
    // Activating the window and leaving a field stay silent about a complaint already seen; Enter,
    // a click on the background and the slider repeat it. A change to any field ends the silence,
    // even one that has nothing to do with the bad text: after field 15 changes, the next
    // activation shows '1x' again. Changing a field does not itself show anything.
    const Step steps[] = {
        {"activation after the start", [](Started &run) { run.session.Activated(); }, {}},
        {"a field left after the start's box", [](Started &run) { run.session.FieldLeft(); }, {}},
        {"Enter", [](Started &run) { run.session.EnterPressed(); }, {refused}},
        {"activation after the box for Enter", [](Started &run) { run.session.Activated(); }, {}},
        {"a click on the background", [](Started &run) { run.session.BackgroundClicked(); }, {refused}},
        {"the slider moved",
         [](Started &run) {
             // No slider handler is attached to the form, so the session is told of the move
             // separately.
             run.form.SetSliderPosition(-60);
             run.session.SliderChanged();
         },
         {refused}},
        {"activation after the slider's box", [](Started &run) { run.session.Activated(); }, {}},
        {"another field changed, text still bad", [](Started &run) { run.form.SetEditText(15, "3"); }, {}},
        {"activation after an input change", [](Started &run) { run.session.Activated(); }, {refused}},
        {"field mended", [](Started &run) { run.form.SetEditText(20, "12"); }, {}},
        {"activation with the mended field", [](Started &run) { run.session.Activated(); }, {}},
        {"field spoilt again", [](Started &run) { run.form.SetEditText(20, "2y"); }, {}},
        {"activation after the new bad text", [](Started &run) { run.session.Activated(); }, {refusedAgain}},
        {"field spoilt once more", [](Started &run) { run.form.SetEditText(20, "1x"); }, {}},
        {"a field left after the change", [](Started &run) { run.session.FieldLeft(); }, {refused}},
        {"a field left again", [](Started &run) { run.session.FieldLeft(); }, {}},
        {"activation after the field's box", [](Started &run) { run.session.Activated(); }, {}},
    };
    Started run;
    // The second wave's melee count is field 20 on the form, the one that later steps mend and
    // spoil.
    WriteFile(run.dir.Path() / "options.ini", With(kDefaultFile, {{"mnumber2", "1x"}}));
    run.Start();
    // The start both loads and activates, yet the complaint must appear once.
    EXPECT_EQ(run.problems, std::vector<std::string>{refused});
    for (const Step &step : steps) {
        run.problems.clear();
        step.action(run);
        // EXPECT lets the remaining steps run after a failure, and the step's description tells
        // which one it was.
        EXPECT_EQ(run.problems, step.shown) << step.what;
    }
}

}  // namespace
