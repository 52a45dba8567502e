#include "settings/setup_file.h"

#include "settings/profile_file.h"
#include "settings/stored_setup.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

bool HoldsSetup(const IniDocument &document)
{
    return std::ranges::any_of(kSetupSections, [&](std::string_view section) { return document.HasSection(section); });
}

SetupFileReading ReadSetupFile(const fs::path &path)
{
    std::error_code error;
    if (!fs::exists(path, error) && !error)
        return {std::nullopt, "Cannot read " + FullPath(path) + ": " + std::generic_category().message(ENOENT)};
    if (const std::uintmax_t size = fs::file_size(path, error); !error && size > kMaxSetupFileBytes)
        return {std::nullopt, FullPath(path) + " is too large to be a setup file"};

    // Capped in the read too: a file that grows after the size was looked at stops there.
    const ProfileFile file(path, kMaxSetupFileBytes);
    const ProfileFile::ReadOnce once(file);
    if (std::optional<std::string> problem = file.ReadProblem())
        return {std::nullopt, *std::move(problem)};
    IniDocument document = file.Document();
    if (!HoldsSetup(document)) {
        std::string sections;
        for (std::size_t i = 0; i < kSetupSections.size(); ++i)
            sections.append(i == 0 ? "" : i + 1 == kSetupSections.size() ? " or " : ", ")
                .append("[").append(kSetupSections[i]).append("]");
        return {std::nullopt, FullPath(path) + " is not a setup file: it has no section " + sections};
    }
    return {std::move(document), {}};
}
