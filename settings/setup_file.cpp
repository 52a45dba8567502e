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
    // Capped in the read: a film or a disc image picked by mistake is not read into memory.
    FileContents contents = ReadFileContents(path, kMaxSetupFileBytes);
    if (!contents.exists)
        return {std::nullopt,
                Message{MessageId::CannotRead, {FullPath(path), std::generic_category().message(ENOENT)}}};
    if (contents.tooLarge)
        return {std::nullopt, Message{MessageId::TooLargeForSetup, {FullPath(path)}}};
    if (std::optional<Message> problem = ReadingProblem(contents, path))
        return {std::nullopt, std::move(problem)};
    IniDocument document(std::move(contents.bytes));
    if (!HoldsSetup(document)) {
        // All sections but the last, joined by ", ", then the last: the message joins them by "or".
        std::string sections;
        for (std::size_t i = 0; i + 1 < kSetupSections.size(); ++i)
            sections.append(i == 0 ? "" : ", ").append("[").append(kSetupSections[i]).append("]");
        const std::string last = "[" + std::string(kSetupSections.back()) + "]";
        return {std::nullopt, Message{MessageId::NotSetupFile, {FullPath(path), sections, last}}};
    }
    return {std::move(document), std::nullopt};
}
