// Hand-edited and hostile options.ini files, each through the command-line calculator (what it
// prints, its exit status) and then through a save of one value (its message, and every file in
// the folder afterwards).
#include "calculator/messages.h"
#include "cli/command_line.h"
#include "settings/profile_file.h"
#include "tests/support/file_scratch.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace scratch;
using namespace std::string_literals;

// A process that has ended: its temporary files are stale.
pid_t GonePid()
{
    // Forked once, at the first call, and kept: the names put into the folder and the names
    // expected afterwards must carry the same pid.
    static const pid_t gone = [] {
        // The child leaves through _exit, which skips the exit handlers and the buffered output it
        // inherited from the test program.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        // The wait above has collected the child. Until then it would remain as a zombie, and its
        // pid would still count as an existing process.
        return child;
    }();
    return gone;
}

// "<dir>", "<gone>" and "<live>" in a row's texts: the folder, a pid that has ended, this test's.
std::string Fill(std::string text, const fs::path &folder)
{
    // The s suffix makes each mark a std::string, whose size() gives the length to replace. The
    // pid for "<live>" is taken in the test's own process, which is still running while the save
    // is made.
    for (const auto &[mark, value] :
         {std::pair{"<dir>"s, folder.string()}, std::pair{"<gone>"s, std::to_string(GonePid())},
          std::pair{"<live>"s, std::to_string(::getpid())}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, mark.size(), value);
    return text;
}

std::string Utf16(const std::string &ascii, bool littleEndian)
{
    // The byte order mark comes first, then two bytes for each character: "T" becomes 54 00 in
    // little endian and 00 54 in big endian. This holds for ASCII only, where the high byte is
    // zero.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii)
        bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    return bytes;
}

using Files = std::map<std::string, std::string>;

// One folder, read by the command line and then written by a save. Marks are filled in file names
// and messages, while file contents are used as they stand.
struct FileRow {
    std::string name;
    Files files;  // put into the folder first: name (with marks) -> bytes
    // Anything else the folder needs; returns the folder to use, or the scratch folder itself.
    std::function<fs::path(const fs::path &)> prepare;
    // Applies to the reading and the save alike, as both run inside the same InChild call.
    Limits limits;
    // What the command line shows: exit status and standard error, then the first line of
    // standard output.
    int exit;
    // Needs its own final line break, because firstLine is joined directly behind it.
    std::string err;
    std::string firstLine;
    // The message of the save of Troops=600 ("" when it worked) and the folder's files after it,
    // or nothing when the folder must be left exactly as it was.
    std::string saveMessage;
    // The names are relative to the folder that prepare returned. Something that is not an
    // ordinary file, such as a folder, has "(other)" for its bytes.
    std::optional<Files> after;
};

void PrintTo(const FileRow &row, std::ostream *out)
{
    *out << row.name;
}

// 70 % and 30 % of 500. The save to 600 does not show here, since the command line has already run
// by then.
const std::string kSoldiers500 = "Melee 70 % (350 soldiers), ranged 30 % (150 soldiers)";
// The test itself puts "CalcError: " in front, which tells a caught error from an empty message.
const std::string kUnableToWrite = "CalcError: Unable to write to <dir>/options.ini";

fs::path Here(const fs::path &dir)
{
    return dir;
}

fs::path ReadOnlyFolder(const fs::path &dir)
{
    fs::create_directory(dir / "ro");
    Put(dir / "ro" / "options.ini", "[Parameters]\nTroops=500\n");
    // Comes after the file is written, as nobody may create a file in the folder from here on.
    // Mode 0555 still allows listing and reading. The superuser is not bound by these bits, so the
    // row also asks for an unprivileged run.
    fs::permissions(dir / "ro", fs::perms(0555));
    return dir / "ro";
}

// Reading and saving are judged separately: a value that the calculator refuses, such as the one
// with control characters, can still be replaced by a save. The row with the temporary files
// differs from it in one thing only: of five names, just the one with the leading dot,
// options.ini, an ended pid and a number disappears.
const std::vector<FileRow> kFileRows = {
    // What worked before and must keep working.
    {"MissingFileGivesDefaultsAndIsCreated",
     {},
     Here,
     {},
     kExitResults,
     "",
     "Melee 70 % (224 soldiers), ranged 30 % (96 soldiers)",
     "",
     Files{{"options.ini", "[Parameters]\nTroops=600\n"}}},
    {"ReadOnlyFolderIsReadButNotWritten",
     {},
     ReadOnlyFolder,
     {.unprivileged = true},
     kExitResults,
     "",
     kSoldiers500,
     kUnableToWrite,
     std::nullopt},
    {"DiskFullLeavesTheOldFile",
     {{"options.ini", "[Parameters]\nTroops=500\n"}},
     Here,
     {.tinyFiles = true},
     kExitResults,
     "",
     kSoldiers500,
     kUnableToWrite,
     std::nullopt},
    {"FolderInItsPlace",
     {},
     [](const fs::path &dir) {
         fs::create_directory(dir / "options.ini");
         return dir;
     },
     {},
     kExitUnreadable,
     "Cannot read <dir>/options.ini: Is a directory.\n",
     "",
     kUnableToWrite,
     std::nullopt},
    {"PipeInItsPlace",
     {},
     [](const fs::path &dir) {
         ::mkfifo((dir / "options.ini").c_str(), 0644);
         // Opening a pipe for reading normally waits for a writer, and there is none here. The row
         // would hang, not fail, if the file were simply opened.
         return dir;
     },
     {},
     kExitUnreadable,
     "Cannot read <dir>/options.ini: Not a regular file.\n",
     "",
     kUnableToWrite,
     std::nullopt},
    // Files that exist but cannot be read.
    {"NoPermission",
     {{"options.ini", "[Parameters]\nTroops=500\n"}},
     [](const fs::path &dir) {
         // The superuser could read the file even so, which is why this row runs unprivileged.
         fs::permissions(dir / "options.ini", fs::perms::none);
         return dir;
     },
     {.unprivileged = true},
     kExitUnreadable,
     "Cannot read <dir>/options.ini: Permission denied.\n",
     "",
     kUnableToWrite,
     std::nullopt},
    {"LinkToADevice",
     {},
     [](const fs::path &dir) {
         // The device reads as empty, so without a look at the file's type it would pass for an
         // empty settings file and give the defaults.
         fs::create_symlink("/dev/null", dir / "options.ini");
         return dir;
     },
     {},
     kExitUnreadable,
     "Cannot read <dir>/options.ini: Not a regular file.\n",
     "",
     kUnableToWrite,
     std::nullopt},
    {"LinkLoop",
     {},
     [](const fs::path &dir) {
         // The two links point at each other. Creating a link does not check its target, so the
         // first may name one that does not exist yet.
         fs::create_symlink("b.ini", dir / "options.ini");
         fs::create_symlink("options.ini", dir / "b.ini");
         return dir;
     },
     {},
     kExitUnreadable,
     "Cannot read <dir>/options.ini: Too many levels of symbolic links.\n",
     "",
     kUnableToWrite,
     std::nullopt},
    {"LinkToANameTooLong",
     {},
     [](const fs::path &dir) {
         // A link's target is only text and may be this long, but a single file name is limited to
         // 255 bytes on the usual Linux file systems, so following the link fails.
         fs::create_symlink(std::string(300, 'x'), dir / "options.ini");
         return dir;
     },
     {},
     kExitUnreadable,
     "Cannot read <dir>/options.ini: File name too long.\n",
     "",
     kUnableToWrite,
     std::nullopt},
    {"CustomFileUnreadable",
     {{"options.ini", "[Parameters]\nTroops=500\n"}},
     [](const fs::path &dir) {
         // Only custom.ini is unreadable. That stops the calculation, but the save touches
         // options.ini alone and succeeds.
         fs::create_directory(dir / "custom.ini");
         return dir;
     },
     {},
     kExitUnreadable,
     "Cannot read <dir>/custom.ini: Is a directory.\n",
     "",
     "",
     Files{{"options.ini", "[Parameters]\nTroops=600\n"}, {"custom.ini", "(other)"}}},
    {"Utf16LittleEndian",
     {{"options.ini", Utf16("[Parameters]\r\nTroops=500\r\n", true)}},
     Here,
     {},
     kExitUnreadable,
     "<dir>/options.ini is not a plain text settings file.\n",
     "",
     kUnableToWrite,
     std::nullopt},
    {"Utf16BigEndian",
     {{"options.ini", Utf16("[Parameters]\r\nTroops=500\r\n", false)}},
     Here,
     {},
     kExitUnreadable,
     "<dir>/options.ini is not a plain text settings file.\n",
     "",
     kUnableToWrite,
     std::nullopt},
    // Hand edits the file keeps reading and writing as the user meant them.
    {"HeaderWithoutClosingBracket",
     {{"options.ini", "[Parameters\r\nTroops=500\r\n"}},
     Here,
     {},
     kExitResults,
     "",
     kSoldiers500,
     "",
     Files{{"options.ini", "[Parameters\r\nTroops=600\r\n"}}},
    {"QuotedValueReadWithoutQuotes",
     {{"options.ini", "[Parameters]\nTroops=\"500\"\n"}},
     Here,
     {},
     kExitResults,
     "",
     kSoldiers500,
     "",
     Files{{"options.ini", "[Parameters]\nTroops=600\n"}}},
    {"SpacingAroundEqualsKept",
     {{"options.ini", "[Parameters]\nTroops = 500\n"}},
     Here,
     {},
     kExitResults,
     "",
     kSoldiers500,
     "",
     Files{{"options.ini", "[Parameters]\nTroops = 600\n"}}},
    {"ControlCharactersPrintedEscaped",
     {{"options.ini", "[Parameters]\nTroops=\x1b]0;x\x07\xc2\x9b\n"}},
     Here,
     {},
     kExitRefused,
     "options.ini [Parameters] Troops: '\\x1b]0;x\\x07\\xc2\\x9b' is not a valid integer value.\n",
     "",
     "",
     Files{{"options.ini", "[Parameters]\nTroops=600\n"}}},
    // A refused text names every key that holds it, once.
    {"RefusedTextNamesItsKeys",
     {{"options.ini", "[Parameters]\nbasewall=x1\nmnumber3=x1\n"}},
     Here,
     {},
     kExitRefused,
     "options.ini [Parameters] basewall, [Parameters] mnumber3: 'x1' is not a valid integer value.\n",
     "",
     "",
     Files{{"options.ini", "[Parameters]\nbasewall=x1\nmnumber3=x1\nTroops=600\n"}}},
    {"StaleTemporaryFilesRemoved",
     {{"options.ini", "[Parameters]\nTroops=500\n"},
      {".options.ini.<gone>.17.tmp", "killed save"},
      {".options.ini.<live>.18.tmp", "running save"},
      {".options.ini.<gone>.x.tmp", "not ours"},
      {"options.ini.<gone>.19.tmp", "not ours"},
      {".custom.ini.<gone>.20.tmp", "not ours"}},
     Here,
     {},
     kExitResults,
     "",
     kSoldiers500,
     "",
     Files{{"options.ini", "[Parameters]\nTroops=600\n"},
           {".options.ini.<live>.18.tmp", "running save"},
           {".options.ini.<gone>.x.tmp", "not ours"},
           {"options.ini.<gone>.19.tmp", "not ours"},
           {".custom.ini.<gone>.20.tmp", "not ours"}}},
};

class SettingsFile : public testing::TestWithParam<FileRow> {};

TEST_P(SettingsFile, CommandLineAndSaveShowWhatHappened)
{
    const FileRow &row = GetParam();
    ScratchDirectory scratch;
    for (const auto &[name, bytes] : row.files)
        Put(scratch.Path() / Fill(name, scratch.Path()), bytes);
    // Runs after the files are in place, since it may take away the permission to write them, and
    // before the snapshot, so that what it creates counts as already there.
    const fs::path folder = row.prepare(scratch.Path());
    const auto before = Snapshot(scratch.Path());

    // The results leave the lambda as one string, and the checks are made outside it.
    const std::string outcome = InChild(row.limits, [&] {
        std::ostringstream out, err;
        // The command line must run before the save, or it would show 600 soldiers.
        const int exit = RunCommandLine({"--dir", folder.string()}, out, err);
        std::string saved;
        try {
            ProfileFile(folder / "options.ini").WriteString("Parameters", "Troops", "600");
        } catch (const CalcError &error) {
            saved = "CalcError: "s + TextOf(error.Lines().at(0).message.value());
        }
        // For a plain file with 500 soldiers this gives the exit status, a line break, the "Melee
        // 70 %" line, a line break and nothing more. If the output has no line break, find returns
        // npos and substr takes all of it.
        return std::to_string(exit) + "\n" + err.str() + out.str().substr(0, out.str().find('\n')) + "\n" + saved;
    });
    // The marks are filled with the folder that prepare returned, so for the read-only row "<dir>"
    // is the subfolder "ro".
    EXPECT_EQ(outcome,
              Fill(std::to_string(row.exit) + "\n" + row.err + row.firstLine + "\n" + row.saveMessage, folder));

    // Without an after list the earlier snapshot must match exactly, so a failed save may not
    // leave a temporary file behind either.
    Files expected = before;
    if (row.after) {
        expected.clear();
        // The snapshot is keyed from the scratch folder, so options.ini in a subfolder "ro" is
        // expected as "ro/options.ini".
        for (const auto &[name, bytes] : *row.after)
            expected[(folder / Fill(name, folder)).lexically_relative(scratch.Path()).string()] = bytes;
        // A subfolder is an entry of the snapshot itself, besides the files in it.
        if (folder != scratch.Path())
            expected[folder.filename().string()] = "(other)";
    }
    EXPECT_EQ(Snapshot(scratch.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingsFile, testing::ValuesIn(kFileRows),
                         [](const auto &info) { return info.param.name; });

}  // namespace
