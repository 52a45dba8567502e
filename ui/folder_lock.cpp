#include "ui/folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Starts on one folder look at and replace what lies at the lock's path one at a time: a start
// that removes what it found there must never remove the lock another start has just made in its
// place. Each start holds the folder for a few system calls; a stray program that holds it longer
// is waited for five seconds at most. The folder's descriptor, or -1 with `busy` when it stayed held.
int SerialiseStarts(const std::filesystem::path &folder, bool &busy)
{
    busy = false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    for (int tries = 0; tries < 500; ++tries) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        busy = errno == EWOULDBLOCK;
        ::usleep(10000);
    }
    ::close(fd);
    return -1;
}

}  // namespace

FolderLock::FolderLock(std::filesystem::path path) : m_path(std::move(path))
{
    bool busy = false;
    const int starts = SerialiseStarts(m_path.parent_path(), busy);
    const char *const name = m_path.c_str();
    // A few rounds: each one that replaces what it found, or finds the file gone, looks again.
    for (int round = 0; round < 16 && m_state == State::Unavailable; ++round) {
        struct stat found {};
        int file = -1;
        if (::lstat(name, &found) != 0) {
            if (errno != ENOENT)
                break;
            file = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (file < 0 && errno == EEXIST)
                continue;
        } else if (S_ISDIR(found.st_mode)) {
            if (::rmdir(name) == 0)
                continue;  // an empty folder: a lock file takes its place
            file = ::open(name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        } else if (!S_ISREG(found.st_mode) || found.st_uid != ::geteuid() || found.st_nlink != 1) {
            // Nothing a calculator of this user holds: a link, a pipe, a device, another user's
            // file, another name of some file (which the lock's text must not overwrite).
            if (::unlink(name) == 0 || errno == ENOENT)
                continue;
            if (!S_ISREG(found.st_mode))
                break;
            file = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);  // a sticky folder's
        } else {
            file = ::open(name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (file < 0 && errno == EACCES)
                file = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }
        if (file < 0) {
            if (errno == ENOENT || errno == ELOOP)
                continue;
            break;
        }
        struct stat opened {};
        if (::fstat(file, &opened) != 0 || ::flock(file, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                m_state = State::Held;
            ::close(file);
            break;
        }
        // A calculator removes its file on its way out while it still holds it: a lock taken on a
        // file that is no longer at the path guards nothing.
        struct stat now {};
        if (::lstat(name, &now) != 0 || !SameFile(now, opened)) {
            ::close(file);
            continue;
        }
        m_file = file;
        m_state = State::Taken;
        m_removeAtEnd = S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() && opened.st_nlink == 1;
        // Who holds it, for a person who looks; the lock itself is the flock, not this text.
        const std::string holder = std::to_string(::getpid()) + "\nbattlecalc\n";
        if (m_removeAtEnd && ::ftruncate(file, 0) == 0) {
            [[maybe_unused]] const ssize_t written = ::write(file, holder.data(), holder.size());
        }
    }
    if (m_state == State::Unavailable && starts >= 0) {
        // Nothing at the path can hold a lock (a read-only folder, a folder that cannot be
        // opened): the settings folder itself is held instead for the whole run.
        m_file = starts;
        m_state = State::Taken;
        return;
    }
    if (m_state == State::Unavailable && busy)
        m_state = State::Held;  // and the settings folder itself is held by a calculator that uses it so
    if (starts >= 0)
        ::close(starts);
}

FolderLock::~FolderLock()
{
    struct stat opened {};
    struct stat now {};
    if (m_removeAtEnd && ::fstat(m_file, &opened) == 0 && ::lstat(m_path.c_str(), &now) == 0 && SameFile(opened, now))
        ::unlink(m_path.c_str());
    if (m_file >= 0)
        ::close(m_file);
}
