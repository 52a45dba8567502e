/*
 * Connects the calculator to the process's arguments, standard streams and exit status.
 */
#include "cli/command_line.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunCommandLine(arguments, std::cout, std::cerr);
}
