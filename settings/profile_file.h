#pragma once
// One INI file on disk, options.ini or custom.ini. Section, key and default flow in; the value
// found in the file at that moment flows out. Nothing is cached: every call opens the file, reads
// or replaces it whole, and closes it again. A missing or unreadable file reads as empty, so every
// read gives its default. A write replaces the file atomically (a temporary file beside it,
// flushed to disk, renamed over it) and keeps its permissions; any failure raises
// CalcError "Unable to write to <path>" and leaves the old file as it was.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "catalogue/profile_reader.h"
#include "settings/ini_document.h"

class ProfileFile : public ProfileReader {
public:
    // Records the path only; the file need not exist.
    explicit ProfileFile(std::filesystem::path path);

    const std::filesystem::path &Path() const { return m_path; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const override;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    // Reads the file once, lets `edits` make any number of writes and replaces the file once.
    // The bytes left are those the same single writes in the same order would leave. When
    // `edits` throws, the file is not touched.
    void Update(const std::function<void(IniDocument &)> &edits);

private:
    IniDocument Load() const;

    std::filesystem::path m_path;
};

// The directory of the running program, without a trailing separator: where options.ini and
// custom.ini lie, whatever the current directory is.
std::filesystem::path ExecutableDirectory();
