// Fuzz target for the settings document as the calculator keeps it (libFuzzer; built and run by
// scripts/fuzz.sh): any options.ini and custom.ini load without fault; the setup a load gives,
// saved at the close and loaded by the next start, is the same setup; and that start's close
// leaves the saved file byte for byte as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "calculator/memory_form.h"
#include "calculator/session.h"
#include "calculator/window_design.h"
#include "catalogue/picture_sink.h"
#include "settings/profile_file.h"

namespace {

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "setup_fuzz: %s\n", what);
        std::abort();
    }
}

struct NoPictures : PictureSink {
    void LoadPicture(int, const std::string &) override {}
};

// A start of the window on `folder`, up to its first activation, as the window makes it.
struct Start {
    explicit Start(const std::filesystem::path &folder)
        : settings(folder / "options.ini"), custom(folder / "custom.ini")
    {
        ApplyWindowDesign(form);
        form.OnEditChanged([this](int edit) { session.EditChanged(edit); });
        session.ShowMessagesWith([](const MessageLines &) {});
        session.Load();
        session.Activated();
    }
    void Close()
    {
        session.Run([this] { session.Save(); });
    }

    ProfileFile settings, custom;
    MemoryForm form;
    NoPictures pictures;
    CalculatorSession session{form, pictures, settings, custom};
};

std::string Bytes(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Put(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The settings folder of every run, removed when the fuzzer ends.
const std::filesystem::path &Folder()
{
    static const struct Scratch {
        Scratch()
        {
            std::string name = (std::filesystem::temp_directory_path() / "setup_fuzz.XXXXXX").string();
            Check(::mkdtemp(name.data()) != nullptr, "no scratch folder");
            path = name;
        }
        ~Scratch()
        {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
        std::filesystem::path path;
    } scratch;
    return scratch.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::filesystem::path options = Folder() / "options.ini", custom = Folder() / "custom.ini";
    Put(custom, input.ConsumeRandomLengthString(1024));
    Put(options, input.ConsumeRemainingBytesAsString());

    std::string setup, saved;
    {
        Start first(Folder());  // decode
        setup = first.session.SetupText();
        first.Close();
        saved = Bytes(options);
    }
    Start next(Folder());
    Check(next.session.SetupText() == setup, "the saved setup loads as another");  // round trip
    next.Close();
    Check(Bytes(options) == saved, "a second close rewrote the saved file");  // rewrite
    return 0;
}
