// Writes the command line's manual page: its template with the options' paragraphs, which come
// from the same table as the parser and --help, after the marker line.
//   write_manual TEMPLATE OUTPUT
#include "cli/command_line.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::cerr << "usage: write_manual TEMPLATE OUTPUT\n";
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string page = text.str();
    const std::string marker = ".\\\" OPTIONS\n";
    const std::size_t at = page.find(marker);
    if (!in || at == std::string::npos) {
        std::cerr << "write_manual: no options marker in " << argv[1] << "\n";
        return 1;
    }
    page.replace(at, marker.size(), ManualOptions());
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "write_manual: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
