#include "settings/profile_file.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "engine/error.h"

namespace {

// The file's bytes and the attributes a replacement must keep.
struct Contents {
    bool exists = false;
    std::string bytes;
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
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int Get() const { return m_fd; }
    // Closes now and reports whether the close succeeded: a late write error shows up here.
    bool Close() {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Reads a regular file whole. A file that does not exist gives exists == false; one that exists
// but cannot be read whole, or is no regular file (a directory, a pipe), throws Unusable.
// O_NONBLOCK keeps a pipe in the file's place from blocking the open.
Contents ReadFile(const std::filesystem::path &path) {
    Contents contents;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0) {
        if (errno == ENOENT) return contents;
        throw Unusable{};
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) throw Unusable{};
    contents.exists = true;
    contents.mode = status.st_mode;
    contents.owner = status.st_uid;
    contents.group = status.st_gid;
    contents.bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == contents.bytes.size()) contents.bytes.resize(filled + 4096 + filled / 2);
        const ssize_t got = ::read(file.Get(), contents.bytes.data() + filled,
                                   contents.bytes.size() - filled);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw Unusable{};
        }
        filled += static_cast<std::size_t>(got);
    }
    contents.bytes.resize(filled);
    return contents;
}

// The file a write must replace: the final target of a chain of symbolic links, so that the
// link itself stays in place. A dangling link names the file to create.
std::filesystem::path WriteTarget(std::filesystem::path path) {
    constexpr int kMaxLinks = 40;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            if (error && error != std::errc::no_such_file_or_directory) throw Unusable{};
            return path;
        }
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) throw Unusable{};
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    throw Unusable{};
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

// A fresh file beside `target` that nobody else uses, made with 0644 less the umask.
std::pair<int, std::filesystem::path> CreateTemporary(const std::filesystem::path &target) {
    static unsigned counter = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = "." + target.filename().string() + "." +
                                 std::to_string(::getpid()) + "." +
                                 std::to_string(static_cast<unsigned long long>(ticks) + ++counter) + ".tmp";
        std::filesystem::path temporary = target.parent_path() / name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return {fd, std::move(temporary)};
        if (errno != EEXIST) break;
    }
    throw Unusable{};
}

// Writes `bytes` to a temporary file, gives it the old file's permissions and owner, flushes it
// to disk and renames it over `target`. The temporary file never outlives a failure.
void ReplaceFile(const std::filesystem::path &target, std::string_view bytes, const Contents &old) {
    auto [fd, temporary] = CreateTemporary(target);
    FileDescriptor file(fd);
    bool done = WriteAll(file.Get(), bytes);
    if (done && old.exists) {
        struct stat status {};
        // The owner is kept where the system allows it; a file that changed hands would lock
        // its user out, but refusing the save over it would lose the whole setup.
        if (::fstat(file.Get(), &status) == 0 &&
            (status.st_uid != old.owner || status.st_gid != old.group) &&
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
    const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    FileDescriptor folder(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) ::fsync(folder.Get());
}

}  // namespace

ProfileFile::ProfileFile(std::filesystem::path path) : m_path(std::move(path)) {}

IniDocument ProfileFile::Load() const {
    try {
        return IniDocument(ReadFile(m_path).bytes);
    } catch (const Unusable &) {
        return IniDocument();
    }
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
    return Load().ReadString(section, key, fallback);
}

std::int32_t ProfileFile::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t fallback) const {
    return Load().ReadInteger(section, key, fallback);
}

void ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    Update([&](IniDocument &document) { document.WriteString(section, key, value); });
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    Update([&](IniDocument &document) { document.WriteInteger(section, key, value); });
}

void ProfileFile::Update(const std::function<void(IniDocument &)> &edits) {
    // A file that exists but cannot be read is not overwritten: the user's own keys in it
    // would be lost.
    std::filesystem::path target;
    Contents old;
    try {
        target = WriteTarget(m_path);
        old = ReadFile(target);
    } catch (const Unusable &) {
        throw CalcError("Unable to write to " + m_path.string());
    }
    // A file the user made read-only keeps its setup, as if it had been opened for writing.
    if (old.exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw CalcError("Unable to write to " + m_path.string());
    IniDocument document(old.bytes);
    edits(document);
    const std::string bytes = document.Serialise();
    try {
        ReplaceFile(target, bytes, old);
    } catch (const Unusable &) {
        throw CalcError("Unable to write to " + m_path.string());
    }
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && executable.has_parent_path()) return executable.parent_path();
    // Without /proc the program still finds files started from its own directory.
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : current;
}
