#pragma once
// Where the settings files' bytes are kept: each is read whole and replaced whole. The programs
// keep them on disk (file_store_disk.cpp in this library). The page keeps them in its module's
// memory and links its own definitions of these two functions in place of the disk's
// (web/page_files.cpp), so that its WebAssembly carries no file system.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// A file read whole.
struct FileContents {
    bool exists = false;  // false for a missing file (or a folder on its way)
    std::string bytes;
    // Why a file that exists gives no bytes, in the system's words; empty when it was read.
    std::string failure;
    bool tooLarge = false;  // it held more than the cap (failure says so too)
    // A UTF-16 file (as some editors save text): its bytes are no INI text of this program, and
    // 8-bit lines written into it would leave a file that no tool reads.
    bool notText = false;
};

inline bool IsUtf16Text(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// Reads the file at `path` whole; one that holds more than `cap` bytes, or grows past them while
// it is read, gives no bytes and tooLarge. Nothing blocks: a pipe in the file's place is refused.
FileContents ReadFileContents(const std::filesystem::path &path, std::uintmax_t cap);

// Replaces the file at `path` by what `rewrite` makes of its bytes (empty when it is missing),
// whole or not at all, keeping its permissions. A file that exists but cannot be read as text, or
// that its user made read-only, is left as it is. Raises CalcError "Unable to write to <path>";
// whatever `rewrite` throws leaves the file untouched too.
void RewriteFile(const std::filesystem::path &path, const std::function<std::string(const std::string &)> &rewrite);
