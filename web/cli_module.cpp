// The command-line calculator as a WebAssembly module for node: the page's tests run it on
// folders of the module's memory file system and compare its texts with the desktop program's.
// It is built from the same layers, with the same flags, as the page's module.

#include "calculator/json_text.h"
#include "cli/command_line.h"

#include <emscripten/emscripten.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
std::string reply;
}  // namespace

extern "C" {

// The command-line calculator: arguments one per line; {"status", "out", "err"}.
EMSCRIPTEN_KEEPALIVE const char *command_line(const char *arguments)
{
    std::vector<std::string> list;
    std::istringstream lines(arguments);
    for (std::string line; std::getline(lines, line);)
        list.push_back(line);
    std::ostringstream out, err;
    const int status = RunCommandLine(list, out, err);
    reply = "{\"status\":" + std::to_string(status) + ",\"out\":";
    AppendJson(reply, out.str());
    reply += ",\"err\":";
    AppendJson(reply, err.str());
    reply += '}';
    return reply.c_str();
}

}  // extern "C"
