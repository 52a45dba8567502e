// Fuzz target for the setup link's codec (libFuzzer; built and run by scripts/fuzz.sh). Any bytes,
// read as a link's fragment, are either a setup or refused with a reason, never both; and any
// setup, whether read from a link or from a setup file's text, makes a link that reads back and
// makes the same link again: every key's value as the file reads it is the same. (A value's
// blanks at its ends are no part of it: a link that carries them reads as the value without.)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calculator/setup_link.h"
#include "settings/ini_document.h"

namespace {

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "link_fuzz: %s\n", what);
        std::abort();
    }
}

// The link of `setup` reads back as a setup that makes the same link.
void RoundTrip(const IniDocument &setup)
{
    const SetupLinkMaking made = MakeSetupLink(setup);
    Check(made.fragment.empty() == made.problem.has_value(), "a link both made and refused");
    if (made.problem)
        return;
    Check(made.fragment.size() <= kMaxSetupLinkLength, "a link made longer than a link may be");
    const SetupLinkReading read = ReadSetupLink(made.fragment);
    Check(read.setup.has_value() && !read.problem, "a link made here is refused");
    Check(MakeSetupLink(*read.setup).fragment == made.fragment, "a setup read back makes another link");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    const SetupLinkReading read = ReadSetupLink(bytes);
    Check(read.setup.has_value() != read.problem.has_value(), "a fragment neither read nor refused, or both");
    if (read.setup)
        RoundTrip(*read.setup);

    RoundTrip(IniDocument(std::string(bytes)));
    return 0;
}
