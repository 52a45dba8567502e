#pragma once
// The command-line calculator. In flow the arguments and the folder holding options.ini and
// custom.ini; out flow the six waves' result texts (or the best balance) on standard output, as
// a table or as one JSON document, the window's messages on standard error, and the exit status.
// Whatever text came from the files is printed with its terminal control characters escaped.

#include <iosfwd>
#include <string>
#include <vector>

inline constexpr int kExitResults = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitRefused = 2;
inline constexpr int kExitUnreadable = 3;

// The help text of --help.
std::string UsageText();
// The options of --help as a manual page's paragraphs (.TP), from the same table.
std::string ManualOptions();

// Runs the calculator for the arguments after the program name and returns the exit status.
int RunCommandLine(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);
