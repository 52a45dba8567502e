// The command-line calculator run in one process for many argument lists, one per line of
// standard input, arguments separated by tabs: for each, "=== <status>", its standard output,
// "--- err" and its standard error. The page's tests compare this with the page's module, which
// runs the same command line on the same folders, for many more setups than one process per
// setup would allow.
#include "cli/command_line.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main()
{
    for (std::string line; std::getline(std::cin, line);) {
        std::vector<std::string> arguments;
        std::istringstream fields(line);
        for (std::string argument; std::getline(fields, argument, '\t');)
            arguments.push_back(argument);
        std::ostringstream out, err;
        const int status = RunCommandLine(arguments, out, err);
        std::cout << "=== " << status << '\n' << out.str() << "--- err\n" << err.str();
    }
}
