#pragma once
// Scratch folders for tests of the settings files: a folder per case, the bytes of its files, a
// listing of everything in it, and a child process that runs a case as an ordinary user or with
// a tiny file size limit.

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
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/error.h"

namespace scratch {

namespace fs = std::filesystem;

// A scratch directory that everyone may enter, so that a child running as another user can
// reach the files the test prepares.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (fs::temp_directory_path() / "ini_test_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
        fs::permissions(m_path, fs::perms(0755));
    }
    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;
    ~ScratchDirectory()
    {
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

inline void Put(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::optional<std::string> Get(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every entry below `root` with the bytes of the regular files: a write that failed must leave
// this exactly as it was, with no temporary file beside the old one.
inline std::map<std::string, std::string> Snapshot(const fs::path &root)
{
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it); it.increment(error)) {
        const fs::path &path = it->path();
        const std::string name = path.lexically_relative(root).string();
        const fs::file_status status = fs::symlink_status(path);
        if (fs::is_symlink(status))
            entries[name] = "-> " + fs::read_symlink(path).string();
        else if (fs::is_regular_file(status))
            entries[name] = Get(path).value_or("(unreadable)");
        else
            entries[name] = "(other)";
    }
    if (error)
        entries["(listing failed)"] = error.message();
    return entries;
}

struct Limits {
    // Run as a user the file permissions apply to (the tests may run as root, whom they do not stop).
    bool unprivileged = false;
    // Let no file grow beyond 16 bytes, so that writing the new text fails half way.
    bool tinyFiles = false;
};

// A message as these tests compare it, without the wording the calculator's catalogue gives it:
// "message <id's number> [part] [part]...".
inline std::string Described(const Message &message)
{
    std::string text = "message " + std::to_string(static_cast<int>(message.id));
    for (const std::string &part : message.parts)
        text += " [" + part + "]";
    return text;
}

// Runs `action` in a child process under `limits` and gives back what it returned, or the
// message of the CalcError it raised as "CalcError: <Described message>". A child that hangs is
// stopped.
inline std::string InChild(const Limits &limits, const std::function<std::string()> &action)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "pipe failed";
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
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(4);
        }
        std::string outcome;
        try {
            outcome = action();
        } catch (const CalcError &error) {
            outcome = "CalcError:";
            for (const MessageLine &line : error.Lines())
                outcome += " " + line.lead + (line.message ? Described(*line.message) : "");
        } catch (const std::exception &error) {
            outcome = std::string("other exception: ") + error.what();
        }
        const bool sent = ::write(channel[1], outcome.data(), outcome.size()) == static_cast<ssize_t>(outcome.size());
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

}  // namespace scratch
