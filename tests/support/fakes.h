#pragma once
// Stand-ins for the window's pictures and the two INI files, and a ready selection context.

#include <charconv>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/picture_sink.h"
#include "catalogue/profile_reader.h"
#include "catalogue/selection.h"
#include "engine/battle_state.h"
#include "engine/error.h"

struct PictureLoad {
    int image;
    std::string path;
    friend bool operator==(const PictureLoad &, const PictureLoad &) = default;
    friend std::ostream &operator<<(std::ostream &out, const PictureLoad &load)
    {
        return out << "Image" << load.image << " <- " << load.path;
    }
};

// Records every picture shown; a path marked as missing raises the window's file error.
class FakePictures final : public PictureSink {
public:
    void LoadPicture(int image, const std::string &path) override
    {
        if (m_missing.contains(path))
            throw CalcError(Message{MessageId::CannotOpenFile, {path}}, path);
        m_loads.push_back({image, path});
    }
    void MakeMissing(const std::string &path) { m_missing.insert(path); }
    const std::vector<PictureLoad> &Loads() const { return m_loads; }

private:
    std::set<std::string> m_missing;
    std::vector<PictureLoad> m_loads;
};

// An INI file held in memory. A value is a signed decimal or a 0x/0X hexadecimal whole number;
// anything else, like a missing key, gives the default. Every read is counted.
class FakeProfile final : public ProfileReader {
public:
    void Set(std::string section, std::string key, std::string value)
    {
        m_values[{std::move(section), std::move(key)}] = std::move(value);
    }
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const override
    {
        ++m_reads;
        const auto found = m_values.find({std::string(section), std::string(key)});
        if (found == m_values.end())
            return fallback;
        std::string_view text = found->second;
        int base = 10;
        if (text.starts_with("0x") || text.starts_with("0X")) {
            text.remove_prefix(2);
            base = 16;
        } else if (text.starts_with("+")) {
            text.remove_prefix(1);
        }
        std::int32_t value = 0;
        const char *end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value, base);
        if (text.empty() || error != std::errc{} || stop != end)
            return fallback;
        return value;
    }
    int Reads() const { return m_reads; }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
    mutable int m_reads = 0;
};

// The battle state with its pictures, both files and a count of the recalculations asked for.
struct Harness {
    TBattleState state;
    FakePictures pictures;
    FakeProfile settings;
    FakeProfile custom;
    int recalculations = 0;

    SelectionContext Context()
    {
        return {state, pictures, settings, custom, [this] { ++recalculations; }};
    }
};

// Every field a selection or a menu handler may write, one line per place, so that a comparison
// shows both what changed and what must not have.
inline std::string SelectionText(const TBattleState &state)
{
    std::ostringstream out;
    for (int s = 1; s <= kWallSlots; ++s) {
        const TWallSlot &slot = state.slots[static_cast<std::size_t>(s)];
        out << "slot " << s << ": type " << slot.slottype << " wall " << slot.wallbonus << " ranged "
            << slot.rangedbonus << " melee " << slot.meleebonus << '\n';
    }
    out << "gate " << state.gatebonus << " moat " << state.moatbonus << '\n';
    out << "melee defender: type " << state.mdeftype << " " << state.mdefvsmelee << " / " << state.mdefvsranged << '\n';
    out << "ranged defender: type " << state.rdeftype << " " << state.rdefvsmelee << " / " << state.rdefvsranged
        << '\n';
    for (int w = 1; w <= kWaves; ++w) {
        const TWaveSetup &wave = state.waves[static_cast<std::size_t>(w)];
        out << "wave " << w << ": melee " << wave.mofftype << " power " << wave.moffpower << " x " << wave.mnumber
            << ", ranged " << wave.rofftype << " power " << wave.roffpower << " x " << wave.rnumber << ", tool "
            << wave.tooltype << " wall " << wave.toolwall << " moat " << wave.toolmoat << " x " << wave.toolnumber
            << ", tool2 " << wave.tool2type << " ranged " << wave.tool2ranged << " moat " << wave.tool2moat << " x "
            << wave.tool2number << ", gate tool " << wave.gatetooltype << " gate " << wave.gatetoolgate << " x "
            << wave.gatenumber << '\n';
    }
    out << "current wave " << state.currentwave << '\n';
    return out.str();
}
