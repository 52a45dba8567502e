// The INI file on disk: what reads give for files that are missing or cannot be read, how a
// write replaces the file (permissions, links, failures that must leave everything as it was),
// and that one batch write leaves the same bytes as the single writes it stands for.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/error.h"
#include "settings/profile_file.h"
#include "tests/support/file_scratch.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

using namespace scratch;

// Reads of a file that is not there or cannot be read give the defaults, without hanging; a file
// that is there but cannot be read says why.

struct ReadDefaultRow {
    std::string name;
    // Prepares the scratch directory and returns the path to read.
    std::function<fs::path(const fs::path &)> prepare;
    Limits limits;
    std::string reason;  // after "Cannot read <path>: "; empty when the file is simply missing
};

void PrintTo(const ReadDefaultRow &row, std::ostream *out)
{
    *out << row.name;
}

const std::string kSetup = "[P]\nk=5\n";

const std::vector<ReadDefaultRow> kReadDefaultRows = {
    {"MissingFile", [](const fs::path &dir) { return dir / "options.ini"; }, {}, ""},
    {"MissingDirectory", [](const fs::path &dir) { return dir / "gone" / "options.ini"; }, {}, ""},
    {"PathIsDirectory",
     [](const fs::path &dir) {
         fs::create_directory(dir / "options.ini");
         Put(dir / "options.ini" / "P", kSetup);
         return dir / "options.ini";
     },
     {},
     "Is a directory"},
    {"PathThroughRegularFile",
     [](const fs::path &dir) {
         Put(dir / "options.ini", kSetup);
         return dir / "options.ini" / "k";
     },
     {},
     ""},
    {"EmptyFile",
     [](const fs::path &dir) {
         Put(dir / "options.ini", "");
         return dir / "options.ini";
     },
     {},
     ""},
    {"UnreadableFile",
     [](const fs::path &dir) {
         Put(dir / "options.ini", kSetup);
         fs::permissions(dir / "options.ini", fs::perms::none);
         return dir / "options.ini";
     },
     {.unprivileged = true},
     "Permission denied"},
    {"PipeWithoutWriter",
     [](const fs::path &dir) {
         if (::mkfifo((dir / "options.ini").c_str(), 0644) != 0)
             throw std::runtime_error("mkfifo");
         return dir / "options.ini";
     },
     {},
     "Not a regular file"},
};

class ReadDefault : public testing::TestWithParam<ReadDefaultRow> {};

TEST_P(ReadDefault, GivesDefaultsAndSaysWhy)
{
    const ReadDefaultRow &row = GetParam();
    ScratchDirectory scratch;
    const fs::path path = row.prepare(scratch.Path());
    const std::string outcome = InChild(row.limits, [&] {
        const ProfileFile file(path);
        return file.ReadString("P", "k", "dflt") + "|" + std::to_string(file.ReadInteger("P", "k", -77)) + "|" +
            (file.ReadProblem() ? Described(*file.ReadProblem()) : "");
    });
    const std::string problem =
        row.reason.empty() ? "" : Described(Message{MessageId::CannotRead, {path.string(), row.reason}});
    EXPECT_EQ(outcome, "dflt|-77|" + problem);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadDefault, testing::ValuesIn(kReadDefaultRows),
                         [](const auto &info) { return info.param.name; });

// A write that cannot be done raises "Unable to write to <path>" and leaves the directory as it
// was: the old file's bytes, no temporary file.

struct WriteFailureRow {
    std::string name;
    std::function<fs::path(const fs::path &)> prepare;
    Limits limits;
};

void PrintTo(const WriteFailureRow &row, std::ostream *out)
{
    *out << row.name;
}

const std::vector<WriteFailureRow> kWriteFailureRows = {
    {"ReadOnlyDirectory",
     [](const fs::path &dir) {
         fs::create_directory(dir / "ro");
         Put(dir / "ro" / "options.ini", kSetup);
         fs::permissions(dir / "ro", fs::perms(0555));
         return dir / "ro" / "options.ini";
     },
     {.unprivileged = true}},
    {"ReadOnlyFile",
     [](const fs::path &dir) {
         fs::create_directory(dir / "open");
         fs::permissions(dir / "open", fs::perms(0777));
         Put(dir / "open" / "options.ini", kSetup);
         fs::permissions(dir / "open" / "options.ini", fs::perms(0444));
         return dir / "open" / "options.ini";
     },
     {.unprivileged = true}},
    {"UnreadableFile",
     [](const fs::path &dir) {
         fs::create_directory(dir / "open");
         fs::permissions(dir / "open", fs::perms(0777));
         Put(dir / "open" / "options.ini", kSetup);
         fs::permissions(dir / "open" / "options.ini", fs::perms(0222));
         return dir / "open" / "options.ini";
     },
     {.unprivileged = true}},
    {"DiskFullHalfWay",
     [](const fs::path &dir) {
         Put(dir / "options.ini", kSetup);
         return dir / "options.ini";
     },
     {.tinyFiles = true}},
    {"PathIsDirectory",
     [](const fs::path &dir) {
         fs::create_directory(dir / "options.ini");
         return dir / "options.ini";
     },
     {}},
    {"MissingDirectory", [](const fs::path &dir) { return dir / "gone" / "options.ini"; }, {}},
    {"PathThroughRegularFile",
     [](const fs::path &dir) {
         Put(dir / "options.ini", kSetup);
         return dir / "options.ini" / "k";
     },
     {}},
    {"LinkLoop",
     [](const fs::path &dir) {
         fs::create_symlink("b.ini", dir / "options.ini");
         fs::create_symlink("options.ini", dir / "b.ini");
         return dir / "options.ini";
     },
     {}},
};

class WriteFailure : public testing::TestWithParam<WriteFailureRow> {};

TEST_P(WriteFailure, RaisesAndLeavesEverythingAsItWas)
{
    const WriteFailureRow &row = GetParam();
    ScratchDirectory scratch;
    const fs::path path = row.prepare(scratch.Path());
    const auto before = Snapshot(scratch.Path());
    const std::string outcome = InChild(row.limits, [&] {
        ProfileFile(path).WriteString("P", "k", "a value longer than the sixteen bytes a file may hold");
        return "written"s;
    });
    EXPECT_EQ(outcome, "CalcError: " + Described(Message{MessageId::UnableToWrite, {path.string()}}));
    EXPECT_EQ(Snapshot(scratch.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, WriteFailure, testing::ValuesIn(kWriteFailureRows),
                         [](const auto &info) { return info.param.name; });

// A write keeps the file's permissions; a new file gets 0644 less the umask.

struct PermissionRow {
    std::string name;
    std::optional<fs::perms> existing;
    mode_t umask;
    fs::perms expected;
};

void PrintTo(const PermissionRow &row, std::ostream *out)
{
    *out << row.name;
}

const std::vector<PermissionRow> kPermissionRows = {
    {"PrivateFileStaysPrivate", fs::perms(0600), 022, fs::perms(0600)},
    {"GroupReadableKept", fs::perms(0640), 022, fs::perms(0640)},
    {"ExistingIgnoresUmask", fs::perms(0664), 077, fs::perms(0664)},
    {"NewFileUmask022", std::nullopt, 022, fs::perms(0644)},
    {"NewFileUmask077", std::nullopt, 077, fs::perms(0600)},
    {"NewFileUmask027", std::nullopt, 027, fs::perms(0640)},
};

class Permissions : public testing::TestWithParam<PermissionRow> {};

TEST_P(Permissions, KeptOrFromUmask)
{
    const PermissionRow &row = GetParam();
    ScratchDirectory scratch;
    const fs::path path = scratch.Path() / "options.ini";
    if (row.existing) {
        Put(path, kSetup);
        fs::permissions(path, *row.existing);
    }
    const mode_t saved = ::umask(row.umask);
    ProfileFile(path).WriteString("P", "k", "6");
    ::umask(saved);
    EXPECT_EQ(fs::status(path).permissions(), row.expected);
    EXPECT_EQ(Get(path), "[P]\nk=6\n");
}

INSTANTIATE_TEST_SUITE_P(Rows, Permissions, testing::ValuesIn(kPermissionRows),
                         [](const auto &info) { return info.param.name; });

// Writing through a symbolic link replaces the file it points to and leaves the link in place.

struct LinkRow {
    std::string name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, link text
    std::string target;                                      // where the text must end up
    bool targetExists;
};

void PrintTo(const LinkRow &row, std::ostream *out)
{
    *out << row.name;
}

const std::vector<LinkRow> kLinkRows = {
    {"RelativeLink", {{"options.ini", "real/settings.ini"}}, "real/settings.ini", true},
    {"ChainOfLinks", {{"options.ini", "mid.ini"}, {"mid.ini", "real/settings.ini"}}, "real/settings.ini", true},
    {"DanglingLinkCreatesTarget", {{"options.ini", "real/new.ini"}}, "real/new.ini", false},
};

class ThroughLink : public testing::TestWithParam<LinkRow> {};

TEST_P(ThroughLink, ReplacesTargetKeepsLink)
{
    const LinkRow &row = GetParam();
    ScratchDirectory scratch;
    const fs::path &dir = scratch.Path();
    fs::create_directory(dir / "real");
    if (row.targetExists)
        Put(dir / row.target, kSetup);
    for (const auto &[link, text] : row.links)
        fs::create_symlink(text, dir / link);

    ProfileFile file(dir / "options.ini");
    file.WriteString("P", "k", "6");

    for (const auto &[link, text] : row.links) {
        ASSERT_TRUE(fs::is_symlink(dir / link)) << link;
        EXPECT_EQ(fs::read_symlink(dir / link), text);
    }
    EXPECT_EQ(Get(dir / row.target), "[P]\nk=6\n");
    EXPECT_EQ(file.ReadInteger("P", "k", -77), 6);
}

INSTANTIATE_TEST_SUITE_P(Rows, ThroughLink, testing::ValuesIn(kLinkRows),
                         [](const auto &info) { return info.param.name; });

// One batch write leaves exactly the bytes of the same single writes in the same order.

struct BatchRow {
    std::string name;
    std::optional<std::string> before;  // none: no file yet
};

void PrintTo(const BatchRow &row, std::ostream *out)
{
    *out << row.name;
}

const std::vector<BatchRow> kBatchRows = {
    {"NoFile", std::nullopt},
    {"EmptyFile", ""s},
    {"CrLfWithOverrides", "[Parameters]\r\nbasewall=100\r\n\r\n[Off]\r\n; mine\r\nDemon horror=500\r\n"s},
    {"LoneCrWithoutFinalEnd", "[parameters]\rBASEWALL=1\r[Def]\rmdeftype=2"s},
    {"ByteOrderMarkAndDuplicates", "\xEF\xBB\xBF[Def]\nmdeftype=1\n[Def]\nrdeftype=1\n\n"s},
};

// Like a real save: existing and new keys, new sections, names in another case.
const std::vector<std::function<void(IniDocument &)>> kSaveSteps = {
    [](IniDocument &d) { d.WriteString("Parameters", "basewall", "120"); },
    [](IniDocument &d) { d.WriteString("parameters", "Troops", "320"); },
    [](IniDocument &d) { d.WriteInteger("Def", "mdeftype", 3); },
    [](IniDocument &d) { d.WriteInteger("Def", "rdeftype", 65535); },
    [](IniDocument &d) { d.WriteInteger("Tools type", "tooltype1", -5); },
    [](IniDocument &d) { d.WriteInteger("Tools type", "2ndtooltype1", 0); },
    [](IniDocument &d) { d.WriteString("Off", "Sample", "Sample"); },
    [](IniDocument &d) { d.WriteString("PARAMETERS", "BASEWALL", "130"); },
};

class Batch : public testing::TestWithParam<BatchRow> {};

TEST_P(Batch, EqualsSingleWrites)
{
    const BatchRow &row = GetParam();
    ScratchDirectory scratch;
    const fs::path single = scratch.Path() / "single.ini";
    const fs::path batch = scratch.Path() / "batch.ini";
    if (row.before) {
        Put(single, *row.before);
        Put(batch, *row.before);
    }
    ProfileFile singleFile(single);
    for (const auto &step : kSaveSteps)
        singleFile.Update(step);
    ProfileFile(batch).Update([](IniDocument &document) {
        for (const auto &step : kSaveSteps)
            step(document);
    });
    const std::optional<std::string> expected = Get(single);
    ASSERT_TRUE(expected);
    EXPECT_EQ(Get(batch), expected);
    EXPECT_EQ(singleFile.ReadString("Parameters", "basewall", ""), "130");
    EXPECT_EQ(singleFile.ReadInteger("Tools type", "tooltype1", 0), -5);
}

INSTANTIATE_TEST_SUITE_P(Rows, Batch, testing::ValuesIn(kBatchRows), [](const auto &info) { return info.param.name; });

TEST(ProfileFile, EveryCallSeesTheFileAsItIsNow)
{
    ScratchDirectory scratch;
    const fs::path path = scratch.Path() / "custom.ini";
    const ProfileFile file(path);
    EXPECT_FALSE(fs::exists(path));  // creating the object touches nothing
    EXPECT_EQ(file.ReadInteger("Customoffmelee", "Power", 0), 0);
    Put(path, "[Customoffmelee]\nPower=200\n");
    EXPECT_EQ(file.ReadInteger("Customoffmelee", "Power", 0), 200);
    Put(path, "[Customoffmelee]\nPower=0x10\n");
    EXPECT_EQ(file.ReadInteger("Customoffmelee", "Power", 0), 16);
}

TEST(ProfileFile, ReadOnceServesItsReadsFromOneReading)
{
    ScratchDirectory scratch;
    const fs::path path = scratch.Path() / "options.ini";
    Put(path, "[P]\nk=1\n");
    ProfileFile file(path);
    {
        const ProfileFile::ReadOnce once(file);
        Put(path, "[P]\nk=2\n");
        EXPECT_EQ(file.ReadInteger("P", "k", 0), 1);
        {
            const ProfileFile::ReadOnce inner(file);
        }
        EXPECT_EQ(file.ReadString("P", "k", ""), "1");  // the inner scope ended, the outer holds
        file.WriteString("P", "j", "3");                // a write keeps the reading up to date
        EXPECT_EQ(file.ReadInteger("P", "j", 0), 3);
        Put(path, "[P]\nk=4\n");
        EXPECT_EQ(file.ReadInteger("P", "k", 0), 2);
    }
    EXPECT_EQ(file.ReadInteger("P", "k", 0), 4);
}

// A cap holds in the read itself, not only against the size the file claims: a file of the
// system's that says it is empty but is not, read with a cap below its contents, gives nothing.
TEST(ProfileFile, CapHoldsWhateverSizeTheFileClaims)
{
    struct stat status {};
    ASSERT_EQ(::stat("/proc/self/status", &status), 0);
    ASSERT_EQ(status.st_size, 0);
    const ProfileFile capped("/proc/self/status", 16);
    EXPECT_EQ(capped.ReadString("Parameters", "Troops", "none"), "none");
    const std::optional<Message> problem = capped.ReadProblem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, (Message{MessageId::CannotRead, {"/proc/self/status", "File too large"}}));
    EXPECT_EQ(ProfileFile("/proc/self/status").ReadProblem(), std::nullopt);
}

TEST(ProfileFile, ExecutableDirectoryHoldsThisProgram)
{
    const fs::path directory = ExecutableDirectory();
    EXPECT_NE(directory.string().back(), '/');
    EXPECT_TRUE(fs::exists(directory / "settings_tests"));
}

}  // namespace
