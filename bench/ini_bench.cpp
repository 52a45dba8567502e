// The settings file's cost per call on a full options.ini (about 100 keys in the five sections a
// save leaves): one read of an integer, one write of a text in memory (parse, change, serialise:
// everything but the disk), the same write through the file with its flush to disk, and without
// the flush (the same replace left to the system's cache: what the flush costs), and a whole
// save's worth of writes in one replace. Then the whole load of the setup from options.ini files
// that also hold 1,000 to 100,000 lines of the user's own (about 36 bytes each), wherever they lie:
// a section of their own before the setup or after it, small sections of their own before it, or
// keys of no known name ahead of the setup's own in its section. The load reads the file once and
// finds every name through an index, so its cost grows with one pass over the file, whatever the
// order (instructions a byte: bench/ini_instructions.sh).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "calculator/headless_calculator.h"
#include "settings/ini_document.h"
#include "settings/profile_file.h"

namespace {

// The heap in use and its peak, counted by every allocation of this program.
std::size_t heapInUse = 0;
std::size_t heapPeak = 0;

}  // namespace

void *operator new(std::size_t size)
{
    // The size is kept before the block, so that delete knows how much it gives back.
    auto *block = static_cast<std::max_align_t *>(std::malloc(size + sizeof(std::max_align_t)));
    if (block == nullptr)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t *>(block) = size;
    heapInUse += size;
    heapPeak = std::max(heapPeak, heapInUse);
    return block + 1;
}

void operator delete(void *pointer) noexcept
{
    if (pointer == nullptr)
        return;
    auto *block = static_cast<std::max_align_t *>(pointer) - 1;
    heapInUse -= *reinterpret_cast<std::size_t *>(block);
    std::free(block);
}

void operator delete(void *pointer, std::size_t) noexcept
{
    operator delete(pointer);
}

namespace {

std::string RealisticOptions()
{
    std::string text = "[Parameters]\r\n";
    for (const char *name :
         {"basewall", "basemoat", "basegate", "commandermelee", "commanderranged", "commanderwall", "commandermoat",
          "commandergate", "castellanmelee", "castellanranged", "castellanwall", "castellanmoat", "castellangate"})
        text += std::string(name) + "=50\r\n";
    for (const char *name : {"mnumber", "rnumber", "1toolnumber", "2toolnumber", "gatenumber"})
        for (int wave = 1; wave <= 6; ++wave)
            text += name + std::to_string(wave) + "=" + std::to_string(wave * 17) + "\r\n";
    text += "Troops=320\r\nslot1=2\r\nslot2=0\r\nslot3=5\r\nslot4=1\r\nmoat=80\r\ngate=120\r\nbalance=-70\r\n\r\n";
    text += "[Def]\r\nmdeftype=3\r\nrdeftype=4\r\n";
    for (int unit = 1; unit <= 7; ++unit)
        text += "Defender" + std::to_string(unit) + "1=" + std::to_string(100 + unit) + "\r\nDefender" +
            std::to_string(unit) + "2=" + std::to_string(80 + unit) + "\r\n";
    text += "\r\n[Off]\r\nSample=Sample\r\n; my own strengths\r\n";
    for (int unit = 1; unit <= 12; ++unit)
        text += "Attacker " + std::to_string(unit) + "=" + std::to_string(90 + unit) + "\r\n";
    text += "\r\n[Tools type]\r\n";
    for (const char *name : {"tooltype", "2ndtooltype", "toolgatetype"})
        for (int wave = 1; wave <= 6; ++wave)
            text += name + std::to_string(wave) + "=" + std::to_string(wave % 4) + "\r\n";
    text += "\r\n[Off type]\r\n";
    for (const char *name : {"mofftype", "rofftype"})
        for (int wave = 1; wave <= 6; ++wave)
            text += name + std::to_string(wave) + "=" + std::to_string(wave) + "\r\n";
    return text;
}

// `lines` lines of the user's own, each about 36 bytes: keys in a section of their own, keys of
// no known name, or a small section of their own each.
std::string UserKeys(int lines, int from = 0)
{
    std::string text;
    char line[64];
    for (int i = from; i < from + lines; ++i) {
        std::snprintf(line, sizeof line, "note%06d=kept by the player %05d\r\n", i, i);
        text += line;
    }
    return text;
}
std::string UserSections(int lines)
{
    std::string text;
    char line[64];
    for (int i = 0; i < lines; i += 2) {
        std::snprintf(line, sizeof line, "[The player's %06d]\r\n", i);
        text += line + UserKeys(1, i);
    }
    return text;
}

// Where the user's lines lie in options.ini: the rows of BM_LoadSetup.
enum class Placement { SectionFirst, SectionLast, SmallSectionsFirst, UnknownKeysFirst };

std::string OptionsWithUserLines(Placement placement, int lines)
{
    const std::string setup = RealisticOptions();
    switch (placement) {
    case Placement::SectionFirst: return (lines > 0 ? "[My notes]\r\n" + UserKeys(lines) : "") + setup;
    case Placement::SectionLast: return setup + (lines > 0 ? "\r\n[My notes]\r\n" + UserKeys(lines) : "");
    case Placement::SmallSectionsFirst: return UserSections(lines) + setup;
    case Placement::UnknownKeysFirst: {
        const std::string header = "[Parameters]\r\n";
        return header + UserKeys(lines) + setup.substr(header.size());
    }
    }
    return setup;
}

// options.ini in a directory of its own, removed when the benchmark ends.
class OptionsFile {
public:
    explicit OptionsFile(const std::string &bytes = RealisticOptions())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ini_bench_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_directory = pattern;
        std::ofstream(Path(), std::ios::binary) << bytes;
    }
    const std::filesystem::path &Directory() const { return m_directory; }
    OptionsFile(const OptionsFile &) = delete;
    OptionsFile &operator=(const OptionsFile &) = delete;
    ~OptionsFile() { std::filesystem::remove_all(m_directory); }
    std::filesystem::path Path() const { return m_directory / "options.ini"; }

private:
    std::filesystem::path m_directory;
};

// The last key of the last section: the longest search a read makes.
void BM_ReadInteger(benchmark::State &state)
{
    const OptionsFile options;
    const ProfileFile file(options.Path());
    for (auto _ : state)
        benchmark::DoNotOptimize(file.ReadInteger("Off type", "rofftype6", 0));
}
BENCHMARK(BM_ReadInteger)->Unit(benchmark::kMicrosecond);

// Everything a write does apart from the disk: parse the file's bytes, change one value,
// serialise the new bytes.
void BM_WriteStringInMemory(benchmark::State &state)
{
    const std::string bytes = RealisticOptions();
    for (auto _ : state) {
        IniDocument document(bytes);
        document.WriteString("Parameters", "Troops", "321");
        benchmark::DoNotOptimize(document.Serialise());
    }
}
BENCHMARK(BM_WriteStringInMemory)->Unit(benchmark::kMicrosecond);

// One write through the file: read, replace atomically, flush to disk.
void BM_WriteStringToDisk(benchmark::State &state)
{
    OptionsFile options;
    ProfileFile file(options.Path());
    for (auto _ : state)
        file.WriteString("Parameters", "Troops", "321");
}
BENCHMARK(BM_WriteStringToDisk)->Unit(benchmark::kMicrosecond);

// The same write without the flush: read the file, change the value, write a temporary file
// beside it and rename it over the file, leaving the bytes in the system's cache.
void BM_WriteStringToDiskWithoutFlush(benchmark::State &state)
{
    OptionsFile options;
    const std::filesystem::path temporary = options.Directory() / "options.ini.new";
    for (auto _ : state) {
        std::ifstream in(options.Path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        in.close();
        IniDocument document(bytes);
        document.WriteString("Parameters", "Troops", "321");
        std::ofstream(temporary, std::ios::binary) << document.Serialise();
        std::filesystem::rename(temporary, options.Path());
    }
}
BENCHMARK(BM_WriteStringToDiskWithoutFlush)->Unit(benchmark::kMicrosecond);

// A whole save (every stored key) as one replace of the file.
void BM_SaveAllKeysOnce(benchmark::State &state)
{
    OptionsFile options;
    ProfileFile file(options.Path());
    for (auto _ : state) {
        file.Update([](IniDocument &document) {
            for (const char *name : {"mnumber", "rnumber", "1toolnumber", "2toolnumber", "gatenumber"})
                for (int wave = 1; wave <= 6; ++wave)
                    document.WriteString("Parameters", name + std::to_string(wave), "10");
            for (const char *name : {"tooltype", "2ndtooltype", "toolgatetype"})
                for (int wave = 1; wave <= 6; ++wave)
                    document.WriteInteger("Tools type", name + std::to_string(wave), 1);
            for (const char *name : {"mofftype", "rofftype"})
                for (int wave = 1; wave <= 6; ++wave)
                    document.WriteInteger("Off type", name + std::to_string(wave), 2);
            document.WriteString("Off", "Sample", "Sample");
        });
    }
}
BENCHMARK(BM_SaveAllKeysOnce)->Unit(benchmark::kMicrosecond);

// The load a start runs, on a file holding the setup and state.range(1) lines of the user's own,
// placed as state.range(0) says. Counters: the file's size, and the heap's peak during one load
// (everything the load holds at once: the file's bytes, its lines, their index, the setup) in bytes
// and per byte of the file.
void BM_LoadSetup(benchmark::State &state)
{
    const OptionsFile options(
        OptionsWithUserLines(static_cast<Placement>(state.range(0)), static_cast<int>(state.range(1))));
    const auto bytes = std::filesystem::file_size(options.Path());
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse;
        heapPeak = before;
        {
            HeadlessCalculator calculator(options.Directory(), {});
            calculator.Session().Load();
        }
        peak = std::max(peak, heapPeak - before);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["heap_peak_bytes"] = static_cast<double>(peak);
    state.counters["heap_peak_per_file_byte"] = static_cast<double>(peak) / static_cast<double>(bytes);
}
BENCHMARK(BM_LoadSetup)
    ->ArgNames({"placement", "lines"})
    ->ArgsProduct({{static_cast<int>(Placement::SectionFirst), static_cast<int>(Placement::SectionLast),
                    static_cast<int>(Placement::SmallSectionsFirst), static_cast<int>(Placement::UnknownKeysFirst)},
                   {0, 1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
