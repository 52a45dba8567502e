/*
 * Derives the settings folder from where the executable lies; the environment counts only once
 * InstalledDataDirectory() has found a data folder.
 */
#include "settings/locations.h"

#include "settings/profile_file.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

std::optional<fs::path> InstalledDataDirectory()
{
    const fs::path bin = ExecutableDirectory();
    const fs::path data = bin.parent_path() / "share" / "battlecalc";
    std::error_code error;
    // An img folder beside the executable rules out an installed program, even with
    // share/battlecalc/img present.
    if (!fs::exists(bin / "img", error) && fs::is_directory(data / "img", error))
        return data;
    return std::nullopt;
}

fs::path SettingsDirectory()
{
    if (!InstalledDataDirectory())
        return ExecutableDirectory();
    fs::path config;
    // An empty or relative XDG_CONFIG_HOME is passed over and HOME decides.
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
        config = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        config = fs::path(home) / ".config";
    else
        return ExecutableDirectory();
    return config / "battlecalc";
}
