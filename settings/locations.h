#pragma once
// Where the calculator keeps its files. A program run from its build folder (or any copy of it)
// keeps options.ini and custom.ini beside the executable. An installed program, recognised by
// its data folder share/battlecalc beside bin/, cannot write there: it keeps them in the user's
// configuration folder ($XDG_CONFIG_HOME/battlecalc, by default ~/.config/battlecalc).

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

// The files of a settings folder: the setup, the custom units, the recent setups' list and the
// lock a running window holds on the folder.
inline constexpr std::string_view kOptionsFile = "options.ini";
inline constexpr std::string_view kCustomFile = "custom.ini";
inline constexpr std::string_view kRecentSetupsFile = "recent-setups.txt";
inline constexpr std::string_view kLockFile = "battlecalc.lock";
// All of them, for what must keep off their names (a chart the command line writes).
inline constexpr std::array<std::string_view, 4> kSettingsFolderFiles{kOptionsFile, kCustomFile, kRecentSetupsFile,
                                                                      kLockFile};

// share/battlecalc of an installed program, nothing for a program run from its build folder.
std::optional<std::filesystem::path> InstalledDataDirectory();

// The folder of options.ini and custom.ini. Nothing is created here: the window creates the
// configuration folder when it starts; the command line and --help create nothing.
std::filesystem::path SettingsDirectory();
