#pragma once
// The setups opened or saved last, kept beside options.ini in recent-setups.txt: one full path a
// line (UTF-8), the latest first, each once, at most kRecentSetups. The list is a convenience: a
// file that is no regular file, larger than a list can be or unreadable reads as an empty list
// with its problem, and a write replaces the file whole or not at all.

#include "settings/profile_file.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr std::size_t kRecentSetups = 8;

struct RecentSetupsReading {
    std::vector<std::string> paths;
    decltype(SmallFileReading::problem) problem;
};
RecentSetupsReading ReadRecentSetups(const std::filesystem::path &file);

// Raises CalcError "Unable to write to <path>" and keeps the old list.
void WriteRecentSetups(const std::filesystem::path &file, const std::vector<std::string> &paths);
