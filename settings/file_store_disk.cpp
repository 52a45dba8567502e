// The settings files on disk: read whole with one open, replaced atomically.

#include "settings/file_store.h"
#include "settings/profile_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "engine/error.h"

namespace {

// The file's bytes and the attributes a replacement must keep.
struct Contents : FileContents {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// A file step that failed; the write turns it into the message the user sees.
struct Unusable {};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Get() const { return m_fd; }
    // Closes now and reports whether the close succeeded: a late write error shows up here.
    bool Close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

std::string Reason(int error)
{
    return std::generic_category().message(error);
}

// Reads a regular file whole. A file that does not exist (nor a folder on its way) gives
// exists == false; one that exists but cannot be read whole, or is no regular file (a directory,
// a pipe, a device), or holds more than `cap` bytes, gives its failure and no bytes. O_NONBLOCK
// keeps a pipe in the file's place from blocking the open.
Contents ReadFile(const std::filesystem::path &path, std::uintmax_t cap = std::numeric_limits<std::uintmax_t>::max())
{
    Contents contents;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            contents.exists = true;
            contents.failure = Reason(errno);
        }
        return contents;
    }
    contents.exists = true;
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        contents.failure = Reason(errno);
        return contents;
    }
    if (!S_ISREG(status.st_mode)) {
        contents.failure = S_ISDIR(status.st_mode) ? Reason(EISDIR) : "Not a regular file";
        return contents;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > cap) {
        contents.failure = Reason(EFBIG);
        contents.tooLarge = true;
        return contents;
    }
    contents.mode = status.st_mode;
    contents.owner = status.st_uid;
    contents.group = status.st_gid;
    // One byte more than the size, so that the read finding the end needs no larger buffer.
    contents.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == contents.bytes.size())
            contents.bytes.resize(filled + 4096 + filled / 2);
        const ssize_t got = ::read(file.Get(), contents.bytes.data() + filled, contents.bytes.size() - filled);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            contents.failure = Reason(errno);
            contents.bytes.clear();
            return contents;
        }
        filled += static_cast<std::size_t>(got);
        // A file that grows while it is read stops at its cap all the same.
        if (filled > cap) {
            contents.failure = Reason(EFBIG);
            contents.tooLarge = true;
            contents.bytes.clear();
            return contents;
        }
    }
    contents.bytes.resize(filled);
    contents.notText = IsUtf16Text(contents.bytes);
    return contents;
}

bool Usable(const Contents &contents)
{
    return contents.failure.empty() && !contents.notText;
}

std::filesystem::path Folder(const std::filesystem::path &file)
{
    return file.has_parent_path() ? file.parent_path() : ".";
}

// The temporary files of a save of `target` are named ".<file name>.<pid>.<number>.tmp".
std::string TemporaryPrefix(const std::filesystem::path &target)
{
    return std::string(".").append(target.filename().string()).append(".");
}
constexpr std::string_view kTemporarySuffix = ".tmp";

// The file a write must replace: the final target of a chain of symbolic links, so that the
// link itself stays in place. A dangling link names the file to create.
std::filesystem::path WriteTarget(std::filesystem::path path)
{
    constexpr int kMaxLinks = 40;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            if (error && error != std::errc::no_such_file_or_directory)
                throw Unusable{};
            return path;
        }
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error)
            throw Unusable{};
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    throw Unusable{};
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

// A fresh file beside `target` that nobody else uses, made with 0644 less the umask.
std::pair<int, std::filesystem::path> CreateTemporary(const std::filesystem::path &target)
{
    static unsigned counter = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryPrefix(target) + std::to_string(::getpid()) + "." +
            std::to_string(static_cast<unsigned long long>(ticks) + ++counter) + std::string(kTemporarySuffix);
        std::filesystem::path temporary = target.parent_path() / name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0)
            return {fd, std::move(temporary)};
        if (errno != EEXIST)
            break;
    }
    throw Unusable{};
}

// Writes `bytes` to a temporary file, gives it the old file's permissions and owner, flushes it
// to disk and renames it over `target`. The temporary file never outlives a failure.
void ReplaceFile(const std::filesystem::path &target, std::string_view bytes, const Contents &old)
{
    auto [fd, temporary] = CreateTemporary(target);
    FileDescriptor file(fd);
    bool done = WriteAll(file.Get(), bytes);
    if (done && old.exists) {
        struct stat status {};
        // The owner is kept where the system allows it; a file that changed hands would lock
        // its user out, but refusing the save over it would lose the whole setup.
        if (::fstat(file.Get(), &status) == 0 && (status.st_uid != old.owner || status.st_gid != old.group) &&
            ::fchown(file.Get(), old.owner, old.group) != 0) {
            // Not allowed to give it away: the file stays ours.
        }
        done = ::fchmod(file.Get(), old.mode & 07777) == 0;
    }
    done = done && ::fsync(file.Get()) == 0;
    done = file.Close() && done;
    done = done && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!done) {
        ::unlink(temporary.c_str());
        throw Unusable{};
    }
    // The rename itself reaches the disk with the directory; the file is already replaced, so a
    // failure here changes nothing the user could act on.
    FileDescriptor folder(::open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        ::fsync(folder.Get());
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// A save killed between creating its temporary file and renaming it leaves the file behind.
// Removes those of `target` whose process is gone; a running save's file and every other name
// stay.
void RemoveStaleTemporaries(const std::filesystem::path &target)
{
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    for (std::filesystem::directory_iterator it(Folder(target), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(kTemporarySuffix))
            continue;
        std::string_view middle(name);
        middle.remove_prefix(prefix.size());
        middle.remove_suffix(kTemporarySuffix.size());
        const std::size_t dot = middle.find('.');
        if (dot == std::string_view::npos || !AllDigits(middle.substr(0, dot)) || !AllDigits(middle.substr(dot + 1)))
            continue;
        pid_t pid = 0;
        const auto [stop, failed] = std::from_chars(middle.data(), middle.data() + dot, pid);
        if (failed != std::errc() || pid <= 0)
            continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
}

}  // namespace

FileContents ReadFileContents(const std::filesystem::path &path, std::uintmax_t cap)
{
    return ReadFile(path, cap);
}

void RewriteFile(const std::filesystem::path &path, const std::function<std::string(const std::string &)> &rewrite)
{
    const auto unable = [&] { return CalcError(Message{MessageId::UnableToWrite, {path.string()}}); };
    std::filesystem::path target;
    try {
        target = WriteTarget(path);
    } catch (const Unusable &) {
        throw unable();
    }
    // A file that exists but cannot be read as text is not overwritten: the user's own keys in
    // it would be lost.
    const Contents old = ReadFile(target);
    if (!Usable(old))
        throw unable();
    // A file the user made read-only keeps its setup, as if it had been opened for writing.
    if (old.exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw unable();
    const std::string bytes = rewrite(old.bytes);
    try {
        ReplaceFile(target, bytes, old);
    } catch (const Unusable &) {
        throw unable();
    }
    RemoveStaleTemporaries(target);
}

void ReplaceWholeFile(const std::filesystem::path &path, std::string_view bytes)
{
    try {
        const std::filesystem::path target = WriteTarget(path);
        // The old file's attributes, without reading it: whatever stands in its place but a
        // regular file (a pipe, a folder) stays.
        Contents old;
        struct stat status {};
        if (::stat(target.c_str(), &status) == 0) {
            if (!S_ISREG(status.st_mode))
                throw Unusable{};
            old.exists = true;
            old.mode = status.st_mode;
            old.owner = status.st_uid;
            old.group = status.st_gid;
        } else if (errno != ENOENT) {
            throw Unusable{};
        }
        ReplaceFile(target, bytes, old);
        RemoveStaleTemporaries(target);
    } catch (const Unusable &) {
        throw CalcError(Message{MessageId::UnableToWrite, {path.string()}});
    }
}

std::filesystem::path ExecutableDirectory()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && executable.has_parent_path())
        return executable.parent_path();
    // Without /proc the program still finds files started from its own directory.
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : current;
}
