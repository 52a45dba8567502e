// The INI file on disk: what reads give for files that are missing or cannot be read, how a
// write replaces the file (permissions, links, failures that must leave everything as it was),
// and that one batch write leaves the same bytes as the single writes it stands for.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <map>
#include <optional>
#include <sstream>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/error.h"
#include "settings/profile_file.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// A scratch directory that everyone may enter, so that a child running as another user can
// reach the files the test prepares.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "ini_test_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
        fs::permissions(m_path, fs::perms(0755));
    }
    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;
    ~ScratchDirectory() {
        std::error_code error;
        for (const auto &entry : fs::recursive_directory_iterator(m_path, error))
            if (entry.is_directory(error) && !entry.is_symlink(error))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(m_path, error);
    }
    const fs::path &Path() const { return m_path; }

private:
    fs::path m_path;
};

void Put(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::optional<std::string> Get(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every entry below `root` with the bytes of the regular files: a write that failed must leave
// this exactly as it was, with no temporary file beside the old one.
std::map<std::string, std::string> Snapshot(const fs::path &root) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it);
         it.increment(error)) {
        const fs::path &path = it->path();
        const std::string name = path.lexically_relative(root).string();
        const fs::file_status status = fs::symlink_status(path);
        if (fs::is_symlink(status)) entries[name] = "-> " + fs::read_symlink(path).string();
        else if (fs::is_regular_file(status)) entries[name] = Get(path).value_or("(unreadable)");
        else entries[name] = "(other)";
    }
    if (error) entries["(listing failed)"] = error.message();
    return entries;
}

struct Limits {
    // Run as a user the file permissions apply to (the tests may run as root, whom they do not stop).
    bool unprivileged = false;
    // Let no file grow beyond 16 bytes, so that writing the new text fails half way.
    bool tinyFiles = false;
};

// Runs `action` in a child process under `limits` and gives back what it returned, or the
// message of the CalcError it raised as "CalcError: <message>". A child that hangs is stopped.
std::string InChild(const Limits &limits, const std::function<std::string()> &action) {
    int channel[2];
    if (::pipe(channel) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(30);  // a read or write that hangs fails the row instead of the whole run
        if (limits.unprivileged && ::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(3);
        }
        if (limits.tinyFiles) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{16, 16};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(4);
        }
        std::string outcome;
        try {
            outcome = action();
        } catch (const CalcError &error) {
            outcome = "CalcError: "s + error.what();
        } catch (const std::exception &error) {
            outcome = "other exception: "s + error.what();
        }
        const bool sent = ::write(channel[1], outcome.data(), outcome.size()) ==
                          static_cast<ssize_t>(outcome.size());
        ::_exit(sent ? 0 : 5);
    }
    ::close(channel[1]);
    std::string outcome;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed with status " + std::to_string(status);
    return outcome;
}

// ---------------------------------------------------------------------------------------------
// Reads of a file that is not there or cannot be read give the defaults, without hanging.

struct ReadDefaultRow {
    std::string name;
    // Prepares the scratch directory and returns the path to read.
    std::function<fs::path(const fs::path &)> prepare;
    Limits limits;
};

void PrintTo(const ReadDefaultRow &row, std::ostream *out) { *out << row.name; }

const std::string kSetup = "[P]\nk=5\n";

const std::vector<ReadDefaultRow> kReadDefaultRows = {
    {"MissingFile", [](const fs::path &dir) { return dir / "options.ini"; }, {}},
    {"MissingDirectory", [](const fs::path &dir) { return dir / "gone" / "options.ini"; }, {}},
    {"PathIsDirectory",
     [](const fs::path &dir) {
         fs::create_directory(dir / "options.ini");
         Put(dir / "options.ini" / "P", kSetup);
         return dir / "options.ini";
     },
     {}},
    {"PathThroughRegularFile",
     [](const fs::path &dir) {
         Put(dir / "options.ini", kSetup);
         return dir / "options.ini" / "k";
     },
     {}},
    {"EmptyFile",
     [](const fs::path &dir) {
         Put(dir / "options.ini", "");
         return dir / "options.ini";
     },
     {}},
    {"UnreadableFile",
     [](const fs::path &dir) {
         Put(dir / "options.ini", kSetup);
         fs::permissions(dir / "options.ini", fs::perms::none);
         return dir / "options.ini";
     },
     {.unprivileged = true}},
    {"PipeWithoutWriter",
     [](const fs::path &dir) {
         if (::mkfifo((dir / "options.ini").c_str(), 0644) != 0) throw std::runtime_error("mkfifo");
         return dir / "options.ini";
     },
     {}},
};

class ReadDefault : public testing::TestWithParam<ReadDefaultRow> {};

TEST_P(ReadDefault, GivesDefaults) {
    const ReadDefaultRow &row = GetParam();
    ScratchDirectory scratch;
    const fs::path path = row.prepare(scratch.Path());
    const std::string outcome = InChild(row.limits, [&] {
        const ProfileFile file(path);
        return file.ReadString("P", "k", "dflt") + "|" + std::to_string(file.ReadInteger("P", "k", -77));
    });
    EXPECT_EQ(outcome, "dflt|-77");
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadDefault, testing::ValuesIn(kReadDefaultRows),
                         [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// A write that cannot be done raises "Unable to write to <path>" and leaves the directory as it
// was: the old file's bytes, no temporary file.

struct WriteFailureRow {
    std::string name;
    std::function<fs::path(const fs::path &)> prepare;
    Limits limits;
};

void PrintTo(const WriteFailureRow &row, std::ostream *out) { *out << row.name; }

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

TEST_P(WriteFailure, RaisesAndLeavesEverythingAsItWas) {
    const WriteFailureRow &row = GetParam();
    ScratchDirectory scratch;
    const fs::path path = row.prepare(scratch.Path());
    const auto before = Snapshot(scratch.Path());
    const std::string outcome = InChild(row.limits, [&] {
        ProfileFile(path).WriteString("P", "k", "a value longer than the sixteen bytes a file may hold");
        return "written"s;
    });
    EXPECT_EQ(outcome, "CalcError: Unable to write to " + path.string());
    EXPECT_EQ(Snapshot(scratch.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, WriteFailure, testing::ValuesIn(kWriteFailureRows),
                         [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// A write keeps the file's permissions; a new file gets 0644 less the umask.

struct PermissionRow {
    std::string name;
    std::optional<fs::perms> existing;
    mode_t umask;
    fs::perms expected;
};

void PrintTo(const PermissionRow &row, std::ostream *out) { *out << row.name; }

const std::vector<PermissionRow> kPermissionRows = {
    {"PrivateFileStaysPrivate", fs::perms(0600), 022, fs::perms(0600)},
    {"GroupReadableKept", fs::perms(0640), 022, fs::perms(0640)},
    {"ExistingIgnoresUmask", fs::perms(0664), 077, fs::perms(0664)},
    {"NewFileUmask022", std::nullopt, 022, fs::perms(0644)},
    {"NewFileUmask077", std::nullopt, 077, fs::perms(0600)},
    {"NewFileUmask027", std::nullopt, 027, fs::perms(0640)},
};

class Permissions : public testing::TestWithParam<PermissionRow> {};

TEST_P(Permissions, KeptOrFromUmask) {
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

// ---------------------------------------------------------------------------------------------
// Writing through a symbolic link replaces the file it points to and leaves the link in place.

struct LinkRow {
    std::string name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, link text
    std::string target;                                      // where the text must end up
    bool targetExists;
};

void PrintTo(const LinkRow &row, std::ostream *out) { *out << row.name; }

const std::vector<LinkRow> kLinkRows = {
    {"RelativeLink", {{"options.ini", "real/settings.ini"}}, "real/settings.ini", true},
    {"ChainOfLinks", {{"options.ini", "mid.ini"}, {"mid.ini", "real/settings.ini"}}, "real/settings.ini", true},
    {"DanglingLinkCreatesTarget", {{"options.ini", "real/new.ini"}}, "real/new.ini", false},
};

class ThroughLink : public testing::TestWithParam<LinkRow> {};

TEST_P(ThroughLink, ReplacesTargetKeepsLink) {
    const LinkRow &row = GetParam();
    ScratchDirectory scratch;
    const fs::path &dir = scratch.Path();
    fs::create_directory(dir / "real");
    if (row.targetExists) Put(dir / row.target, kSetup);
    for (const auto &[link, text] : row.links) fs::create_symlink(text, dir / link);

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

// ---------------------------------------------------------------------------------------------
// One batch write leaves exactly the bytes of the same single writes in the same order.

struct BatchRow {
    std::string name;
    std::optional<std::string> before;  // none: no file yet
};

void PrintTo(const BatchRow &row, std::ostream *out) { *out << row.name; }

const std::vector<BatchRow> kBatchRows = {
    {"NoFile", std::nullopt},
    {"EmptyFile", ""s},
    {"CrLfWithOverrides",
     "[Parameters]\r\nbasewall=100\r\n\r\n[Off]\r\n; mine\r\nDemon horror=500\r\n"s},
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

TEST_P(Batch, EqualsSingleWrites) {
    const BatchRow &row = GetParam();
    ScratchDirectory scratch;
    const fs::path single = scratch.Path() / "single.ini";
    const fs::path batch = scratch.Path() / "batch.ini";
    if (row.before) {
        Put(single, *row.before);
        Put(batch, *row.before);
    }
    ProfileFile singleFile(single);
    for (const auto &step : kSaveSteps) singleFile.Update(step);
    ProfileFile(batch).Update([](IniDocument &document) {
        for (const auto &step : kSaveSteps) step(document);
    });
    const std::optional<std::string> expected = Get(single);
    ASSERT_TRUE(expected);
    EXPECT_EQ(Get(batch), expected);
    EXPECT_EQ(singleFile.ReadString("Parameters", "basewall", ""), "130");
    EXPECT_EQ(singleFile.ReadInteger("Tools type", "tooltype1", 0), -5);
}

INSTANTIATE_TEST_SUITE_P(Rows, Batch, testing::ValuesIn(kBatchRows),
                         [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------

TEST(ProfileFile, EveryCallSeesTheFileAsItIsNow) {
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

TEST(ProfileFile, ExecutableDirectoryHoldsThisProgram) {
    const fs::path directory = ExecutableDirectory();
    EXPECT_NE(directory.string().back(), '/');
    EXPECT_TRUE(fs::exists(directory / "settings_tests"));
}

}  // namespace
