#pragma once
// One calculator window per settings folder: the window holds an advisory lock (flock) on the
// folder's lock file for as long as it runs. The system releases it when the process ends however
// it ends, so a lock is live exactly while a calculator holds it: what a crash, another user, another
// machine's calculator or a stray program left at the lock's path never blocks a start, and what
// lies there is never taken for a lock that is not held.

#include <filesystem>

class FolderLock {
public:
    enum class State {
        Taken,       // this process holds the folder
        Held,        // a running calculator of this user holds it
        Unavailable  // no lock can be had here (a file system without locks): nothing guards the folder
    };

    // Takes the lock at `path` (in the settings folder) without waiting. A regular file of this
    // user's is locked as it stands; a folder with contents is locked in place (it is not the
    // calculator's to remove); an empty folder, a link, a pipe, a device and another user's file
    // are replaced by a lock file of this user's.
    explicit FolderLock(std::filesystem::path path);
    // Removes the lock file while still holding it, so that no start can take a file on its way out.
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    State Result() const { return m_state; }

private:
    std::filesystem::path m_path;
    State m_state = State::Unavailable;
    int m_file = -1;
    bool m_removeAtEnd = false;
};
