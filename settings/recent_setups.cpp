/*
 * Reads the list by cutting the file's bytes at line feeds and keeping the first kRecentSetups
 * distinct lines that are not blank. The write joins its paths as given, so order, count and
 * duplicates are the caller's to settle beforehand.
 */
#include "settings/recent_setups.h"

#include <algorithm>
#include <string_view>

namespace {

// Eight full paths fit many times over; a larger file is no list of this program's.
constexpr std::uintmax_t kMaxRecentFileBytes = 64 * 1024;

// The result points into the caller's bytes, so it is copied into a string before being kept.
std::string_view Trimmed(std::string_view line)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    return line;
}

}  // namespace

RecentSetupsReading ReadRecentSetups(const std::filesystem::path &file)
{
    SmallFileReading reading = ReadSmallFile(file, kMaxRecentFileBytes);
    if (reading.problem)
        return {{}, std::move(reading.problem)};
    std::vector<std::string> paths;
    std::string_view rest = reading.bytes;
    while (!rest.empty() && paths.size() < kRecentSetups) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string path(Trimmed(rest.substr(0, end)));
        // A last line without a line feed gives end == rest.size(); end + 1 would then step past
        // the view.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    return {std::move(paths), {}};
}

void WriteRecentSetups(const std::filesystem::path &file, const std::vector<std::string> &paths)
{
    std::string bytes;
    for (const std::string &path : paths)
        bytes.append(path).push_back('\n');
    ReplaceWholeFile(file, bytes);
}
