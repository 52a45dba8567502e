#pragma once
// One INI file on disk, options.ini or custom.ini. Section, key and default flow in; the value
// found in the file flows out. Every call opens the file, reads or replaces it whole, and closes
// it again, unless a ReadOnce scope holds one reading of it for a run of reads. A missing file
// reads as empty, so every read gives its default; so does a file that exists but cannot be read
// or is not 8-bit text (a UTF-16 file), and ReadProblem() says why. A write replaces the file
// atomically (a temporary file beside it, flushed to disk, renamed over it), keeps its permissions
// and removes temporary files left by saves that were killed; any failure, and any file that
// cannot be read as text, raises CalcError "Unable to write to <path>" and leaves the old file as
// it was.

#include "engine/error.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/profile_reader.h"
#include "settings/file_store.h"
#include "settings/ini_document.h"

class ProfileFile : public ProfileReader {
public:
    // Records the path only; the file need not exist. A file of more than `cap` bytes, or one
    // that grows past them while it is read, is read as empty with "File too large".
    explicit ProfileFile(std::filesystem::path path, std::uintmax_t cap = std::numeric_limits<std::uintmax_t>::max());

    const std::filesystem::path &Path() const { return m_path; }

    // Why the reads give only defaults although the file exists: "Cannot read <full path>:
    // <reason>" or "<full path> is not a plain text settings file". Nothing when the file was
    // read, or is missing.
    std::optional<Message> ReadProblem() const;

    // While one lives, the file's reads (and ReadProblem) are served from a single reading taken
    // when it was made; writes keep that reading up to date. A scope inside another changes
    // nothing.
    class ReadOnce {
    public:
        explicit ReadOnce(const ProfileFile &file);
        ~ReadOnce();
        ReadOnce(const ReadOnce &) = delete;
        ReadOnce &operator=(const ReadOnce &) = delete;
        // The reading held, without a copy: a large file is in memory once.
        const IniDocument &Document() const { return m_file.m_held->document; }

    private:
        const ProfileFile &m_file;
        bool m_holds;
    };

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const override;

    // The file's whole text as the reads see it: empty when it is missing or cannot be read.
    IniDocument Document() const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    // Reads the file once, lets `edits` make any number of writes and replaces the file once.
    // The bytes left are those the same single writes in the same order would leave. When
    // `edits` throws, the file is not touched.
    void Update(const std::function<void(IniDocument &)> &edits);

private:
    struct Reading {
        IniDocument document;
        std::optional<Message> problem;
    };

    Reading Load() const;

    std::filesystem::path m_path;
    std::uintmax_t m_cap;
    mutable std::optional<Reading> m_held;
};

// A small file of the program's own beside options.ini (the recent setups), read whole when it is
// a regular file of at most `cap` bytes. Nothing blocks: a pipe, a device or a folder in its place
// is refused as the settings files are. A missing file reads as empty with no problem; any other
// that gives no bytes says why: "Cannot read <full path>: <reason>".
struct SmallFileReading {
    std::string bytes;
    std::optional<Message> problem;
};
SmallFileReading ReadSmallFile(const std::filesystem::path &path, std::uintmax_t cap);

// Replaces the file at `path` by `bytes` whole or not at all, as a settings file's write does
// (temporary file, checked write, flushed, renamed over it); raises CalcError "Unable to write to
// <path>" and leaves the old file as it was.
void ReplaceWholeFile(const std::filesystem::path &path, std::string_view bytes);

// Why a file read whole gives no settings: "<full path> is not a plain text settings file" or
// "Cannot read <full path>: <reason>"; nothing when it was read or is missing.
std::optional<Message> ReadingProblem(const FileContents &contents, const std::filesystem::path &path);

// The path as the user can find it in a message, whatever the current directory.
std::string FullPath(const std::filesystem::path &path);

// The directory of the running program, without a trailing separator: where options.ini and
// custom.ini lie, whatever the current directory is.
std::filesystem::path ExecutableDirectory();
