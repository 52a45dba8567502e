#pragma once
// What options.ini keeps of the calculator's setup, declared once: the field texts and the type
// codes with their sections, keys and defaults, in the order the load reads them. The save
// writes the same keys.

#include "engine/battle_state.h"
#include "engine/wave.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view kParameters = "Parameters";
inline constexpr std::string_view kToolsType = "Tools type";
inline constexpr std::string_view kOffType = "Off type";
inline constexpr std::string_view kDef = "Def";
inline constexpr std::string_view kOff = "Off";
// Every section the save writes: a file holding none of them is no setup.
inline constexpr std::array<std::string_view, 5> kSetupSections{kParameters, kToolsType, kOffType, kDef, kOff};

// A castle value whose field's text is stored as it stands, default "0".
struct TextKey {
    std::string_view key;
    CastleValue value;
};

// The castle fields, then for each count kind its six waves' fields.
struct CountKeys {
    std::string_view prefix;  // key = prefix + wave number
    WaveCount count;
};

inline constexpr std::array<TextKey, 13> kCastleKeys{{
    {"basewall", CastleValue::BaseWall},
    {"basemoat", CastleValue::BaseMoat},
    {"basegate", CastleValue::BaseGate},
    {"commandermelee", CastleValue::CommanderMelee},
    {"commanderranged", CastleValue::CommanderRanged},
    {"commanderwall", CastleValue::CommanderWall},
    {"commandermoat", CastleValue::CommanderMoat},
    {"commandergate", CastleValue::CommanderGate},
    {"castellanmelee", CastleValue::CastellanMelee},
    {"castellanranged", CastleValue::CastellanRanged},
    {"castellanwall", CastleValue::CastellanWall},
    {"castellanmoat", CastleValue::CastellanMoat},
    {"castellangate", CastleValue::CastellanGate},
}};

inline constexpr std::array<CountKeys, 5> kCountKeys{{
    {"mnumber", WaveCount::Melee},
    {"rnumber", WaveCount::Ranged},
    {"1toolnumber", WaveCount::Tool},
    {"2toolnumber", WaveCount::Tool2},
    {"gatenumber", WaveCount::GateTools},
}};

inline constexpr std::string_view kTextDefault = "0";

// A key of its own, with the section it lives in.
struct ScalarKey {
    std::string_view section;
    std::string_view key;
};

inline constexpr ScalarKey kTroops{kParameters, "Troops"};
inline constexpr std::string_view kTroopsDefault = "320";
inline constexpr ScalarKey kBalance{kParameters, "balance"};
// The FRONT box, in setup files only: options.ini leaves it unticked at every start, a setup file
// gives back the answer its player saved. 1 ticked, 0 not; a file without it leaves the box alone.
inline constexpr ScalarKey kFront{kParameters, "front"};
// Written as "Sample=Sample" at every save.
inline constexpr ScalarKey kSample{kOff, "Sample"};

// A type code kept as an unsigned 16-bit field; an integer read into it keeps its low 16 bits.
struct CodeKeys {
    std::string_view section;
    std::string_view prefix;  // key = prefix + number, or the prefix alone when count is 0
    int count;                // numbered keys 1..count
    std::int32_t fallback;
    std::uint16_t &(*field)(TBattleState &, int number);
};

inline constexpr std::array<CodeKeys, 1> kSlotKeys{{
    {kParameters, "slot", kWallSlots, 0, [](TBattleState &s, int n) -> std::uint16_t & { return s.slots[n].slottype; }},
}};
inline constexpr std::array<CodeKeys, 3> kToolKeys{{
    {kToolsType, "tooltype", kWaves, 0, [](TBattleState &s, int w) -> std::uint16_t & { return s.waves[w].tooltype; }},
    {kToolsType, "2ndtooltype", kWaves, 0,
     [](TBattleState &s, int w) -> std::uint16_t & { return s.waves[w].tool2type; }},
    {kToolsType, "toolgatetype", kWaves, 0,
     [](TBattleState &s, int w) -> std::uint16_t & { return s.waves[w].gatetooltype; }},
}};
inline constexpr std::array<CodeKeys, 2> kAttackerKeys{{
    {kOffType, "mofftype", kWaves, 0, [](TBattleState &s, int w) -> std::uint16_t & { return s.waves[w].mofftype; }},
    {kOffType, "rofftype", kWaves, 0, [](TBattleState &s, int w) -> std::uint16_t & { return s.waves[w].rofftype; }},
}};
inline constexpr std::array<CodeKeys, 2> kDefenderKeys{{
    {kDef, "mdeftype", 0, 1, [](TBattleState &s, int) -> std::uint16_t & { return s.mdeftype; }},
    {kDef, "rdeftype", 0, 1, [](TBattleState &s, int) -> std::uint16_t & { return s.rdeftype; }},
}};

// Gate and moat keep their bonus value, signed.
inline constexpr ScalarKey kMoat{kParameters, "moat"};
inline constexpr ScalarKey kGate{kParameters, "gate"};

inline std::string NumberedKey(std::string_view prefix, int number)
{
    return number == 0 ? std::string(prefix) : std::string(prefix) + std::to_string(number);
}
