#pragma once
// The game's fixed vocabularies: wall tools, gate and moat equipment, defending and attacking unit
// types and the three kinds of siege tools. Nothing flows in; out flow, for every entry, its type
// code or bonus value, its built-in values and the keys of the user's overrides, its picture file
// and how its popup menu item looks, plus the picture controls and popup menus of every place.
// Rows are listed in menu order; a selection finds its row by code, never by position.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/battle_state.h"

// ---------------------------------------------------------------------------------------------
// Castle equipment

struct WallToolEntry {
    std::uint16_t code;
    std::string_view item;  // menu item of wall slot 1; WallItemName gives those of slots 2..5
    std::string_view caption;
    std::int32_t wallbonus;
    std::int32_t rangedbonus;
    std::int32_t meleebonus;
    std::string_view picture;
    bool icon;
    bool hidden;
};

inline constexpr std::array<WallToolEntry, 8> kWallTools{{
    {0, "Empty1", "Empty", 0, 0, 0, "img/empty.bmp", false, false},
    {1, "MurderHole1", "Murder hole +50%", 50, 0, 0, "img/murder.bmp", true, false},
    {2, "Tarpitchkettle401", "Tar pitch kettle +40%", 40, 0, 0, "img/kettle.bmp", true, false},
    {3, "Hurlingrocks251", "Hurling rocks +25%", 25, 0, 0, "img/rock.bmp", true, false},
    {4, "Arrowslit701", "Arrow slit +70%", 0, 70, 0, "img/arrowslit.bmp", true, false},
    {5, "Bulwark501", "Bulwark +50%", 0, 50, 0, "img/bulwark.bmp", true, false},
    {6, "Flamingarrows251", "Flaming arrows +25%", 0, 25, 0, "img/arrows.bmp", true, false},
    {7, "Limepowderbomb331", "Lime powder bomb +33%", 0, 0, 33, "img/bomb.bmp", true, false},
}};

// Gate and moat equipment have no code: an entry is known by its bonus, which is also what the
// settings file keeps.
struct EquipmentEntry {
    std::string_view item;
    std::string_view caption;
    std::int32_t bonus;
    std::string_view picture;
    bool icon;
    bool hidden;
};

inline constexpr std::array<EquipmentEntry, 4> kGateEquipment{{
    {"Empty2", "Empty", 0, "img/emptygate.bmp", false, false},
    {"Portcullisx21501", "Portcullis x2 + 150%", 150, "img/portcullis.bmp", true, false},
    {"Insulatinmatx21201", "Insulatin mat x2 +120%", 120, "img/mat.bmp", true, false},
    {"Castlegatex2701", "Castle gate x2 +70%", 70, "img/gate.bmp", true, false},
}};

inline constexpr std::array<EquipmentEntry, 4> kMoatEquipment{{
    {"Empty3", "Empty", 0, "img/emptymoat.bmp", false, false},
    {"Firemoat1101", "Fire moat +110%", 110, "img/firemoat.bmp", true, false},
    {"Swampsnapper801", "Swamp snapper +80%", 80, "img/snapper.bmp", true, false},
    {"Sharpenedstakes351", "Sharpened stakes +35%", 35, "img/stakes.bmp", true, false},
}};

// ---------------------------------------------------------------------------------------------
// Units

// Where a unit's values come from at the moment it is selected.
enum class ValueSource {
    None,      // fixed value, no file is read ("Empty")
    Settings,  // options.ini, the built-in value when the key is missing or not a whole number
    Custom,    // custom.ini, 0 when missing
};

struct DefenderEntry {
    std::uint16_t code;
    std::string_view item;
    std::string_view caption;
    ValueSource source;
    std::string_view section;
    std::string_view keyvsmelee;
    std::string_view keyvsranged;
    std::int32_t defvsmelee;  // built-in values, used when the key gives nothing
    std::int32_t defvsranged;
    std::string_view picture;
    bool icon;
    bool hidden;
};

inline constexpr std::array<DefenderEntry, 8> kMeleeDefenders{{
    {1, "Royalsentinel1", "Royal sentinel", ValueSource::Settings, "Def", "Royalsentinel1", "Royalsentinel2", 150, 59,
     "img/sentinel.bmp", true, false},
    {2, "Veteranspearmen1", "Veteran spearmen ", ValueSource::Settings, "Def", "Veteranspearmen1", "Veteranspearmen2",
     142, 52, "img/veteranspearman.bmp", true, false},
    {3, "Flamebearer1", "Flame bearer", ValueSource::Settings, "Def", "Flamebearer1", "Flamebearer2", 170, 49,
     "img/flame.bmp", true, false},
    {4, "VeteranHalberdier1", "Veteran Halberdier", ValueSource::Settings, "Def", "Veteran Halberdier1",
     "Veteran Halberdier2", 145, 55, "img/veteranhalebardier.bmp", true, false},
    {5, "Halberdier1", "Halberdier", ValueSource::Settings, "Def", "Halberdier1", "Halberdier2", 135, 45,
     "img/halebardier.bmp", true, false},
    {6, "VeteranSwordsman1", "Veteran Swordsman", ValueSource::Settings, "Def", "Veteran Swordsman1",
     "Veteran Swordsman2", 138, 72, "img/veteranswordsman.bmp", true, false},
    {7, "Spearman1", "Spearman ", ValueSource::Settings, "Def", "Spearman1", "Spearman2", 26, 8, "img/spearman.bmp",
     true, false},
    {8, "Custom1", "Custom", ValueSource::Custom, "Customdefunitsmelee", "Defence agains melee",
     "Defence agains ranged", 0, 0, "img/custom.bmp", true, true},
}};

inline constexpr std::array<DefenderEntry, 8> kRangedDefenders{{
    {1, "Royalscout1", "Royal scout", ValueSource::Settings, "Def", "Royalscout1", "Royalscout2", 64, 139,
     "img/scout.bmp", true, false},
    {2, "man1", "Veteran bowman", ValueSource::Settings, "Def", "Veteranbowman1", "Veteranbowman2", 59, 132,
     "img/veteranbowman.bmp", true, false},
    {3, "Compositebowman1", "Composite bowman ", ValueSource::Settings, "Def", "Compositebowman1", "Compositebowman2",
     54, 159, "img/composite.bmp", true, false},
    {4, "VeteranLongbowman1", "Veteran Longbowman", ValueSource::Settings, "Def", "Veteran Longbowman1",
     "Veteran Longbowman2", 61, 134, "img/veteranlongbowman.bmp", true, false},
    {5, "Longbowman1", "Longbowman", ValueSource::Settings, "Def", "Longbowman1", "Longbowman2", 51, 125,
     "img/longbowman.bmp", true, false},
    {6, "Archer1", "Archer", ValueSource::Settings, "Def", "Archer1", "Archer2", 53, 55, "img/archer.bmp", true, false},
    {7, "Bowman1", "Crossbowman", ValueSource::Settings, "Def", "Crossbowman1", "Crossbowman2", 6, 36,
     "img/crossbowman.bmp", true, false},
    {8, "Custom2", "Custom", ValueSource::Custom, "Customdefunitsranged", "Defence agains melee",
     "Defence agains ranged", 0, 0, "img/custom.bmp", true, true},
}};

struct AttackerEntry {
    std::uint16_t code;
    std::string_view item;
    std::string_view caption;
    ValueSource source;
    std::string_view section;
    std::string_view key;
    std::int32_t power;  // built-in power, used when the key gives nothing
    std::string_view picture;
    bool icon;
    bool hidden;
};

// Menu order: "Royal knight" (code 5) is listed before "Renegade swashbuckler" (code 4). The
// melee "Renegade norseman" reads "Renegadenorseman"; the ranged one "Renegade norseman".
inline constexpr std::array<AttackerEntry, 14> kMeleeAttackers{{
    {0, "Empty4", "Empty", ValueSource::None, "", "", 0, "img/emptyunit.bmp", false, false},
    {1, "Demonhorror1", "Demon horror", ValueSource::Settings, "Off", "Demon horror", 185, "img/demon.bmp", true,
     false},
    {2, "Travelingknight1", "Traveling knight", ValueSource::Settings, "Off", "Traveling knight", 146,
     "img/travelknight.bmp", true, false},
    {3, "Eliteknight1", "Elite knight", ValueSource::Settings, "Off", "Elite knight", 140, "img/eliteknight.bmp", true,
     false},
    {5, "Royalknight1", "Royal knight", ValueSource::Settings, "Off", "Royal knight", 132, "img/royalknight.bmp", true,
     false},
    {4, "Renegadeswashbuckler1", "Renegade swashbuckler", ValueSource::Settings, "Off", "Renegade swashbuckler", 166,
     "img/swashbuckler.bmp", true, false},
    {6, "Renegadenorseman1", "Renegade norseman", ValueSource::Settings, "Off", "Renegadenorseman", 103,
     "img/renegadeaxeman.bmp", true, false},
    {7, "Saiwarrior1", "Sai warrior", ValueSource::Settings, "Off", "Sai warrior", 160, "img/saiwarrior.bmp", true,
     false},
    {8, "Veteransabercleaver1", "Veteran saber cleaver", ValueSource::Settings, "Off", "Veteran saber cleaver", 149,
     "img/sabercleaver.bmp", true, false},
    {9, "Veterantwohandedsword1", "Veteran twohanded sword", ValueSource::Settings, "Off", "Veteran twohanded sword",
     125, "img/veterantwohanded.bmp", true, false},
    {10, "Twohandedswordsman1", "Twohanded swordsman", ValueSource::Settings, "Off", "Twohanded swordsman", 109,
     "img/twohanded.bmp", true, false},
    {11, "Veteranmaceman1", "Veteran maceman", ValueSource::Settings, "Off", "Veteran maceman", 118,
     "img/veteranmaceman.bmp", true, false},
    {12, "Maceman1", "Maceman", ValueSource::Settings, "Off", "Maceman", 38, "img/maceman.bmp", true, false},
    {13, "Custom3", "Custom", ValueSource::Custom, "Customoffmelee", "Power", 0, "img/custom.bmp", true, true},
}};

inline constexpr std::array<AttackerEntry, 14> kRangedAttackers{{
    {0, "Empty5", "Empty", ValueSource::None, "", "", 0, "img/emptyunit.bmp", false, false},
    {1, "Deathlyhorror1", "Deathly horror", ValueSource::Settings, "Off", "Deathly horror", 162,
     "img/deathlyhorror.bmp", true, false},
    {2, "Travelingcrossbowman1", "Traveling crossbowman", ValueSource::Settings, "Off", "Traveling crossbowman", 135,
     "img/travelbowman.bmp", true, false},
    {3, "Elitecrossbowman1", "Elite crossbowman", ValueSource::Settings, "Off", "Elite crossbowman", 129,
     "img/elitebowman.bmp", true, false},
    {4, "Royalcrossbowman1", "Royal crossbowman", ValueSource::Settings, "Off", "Royal crossbowman", 121,
     "img/royalbowman.bmp", true, false},
    {5, "Renegadesailripper1", "Renegade sail ripper", ValueSource::Settings, "Off", "Renegade sail ripper", 144,
     "img/sailripper.bmp", true, false},
    {6, "Renegadenorseman2", "Renegade norseman", ValueSource::Settings, "Off", "Renegade norseman", 86,
     "img/renegadebowman.bmp", true, false},
    {7, "Arrowthrower1", "Arrow thrower", ValueSource::Settings, "Off", "Arrow thrower", 148, "img/arrowthrower.bmp",
     true, false},
    {8, "Veteranslingshot1", "Veteran slingshot", ValueSource::Settings, "Off", "Veteran slingshot", 139,
     "img/slingshot.bmp", true, false},
    {9, "Veteranheavycrossbowman1", "Veteran heavy crossbowman", ValueSource::Settings, "Off",
     "Veteran heavy crossbowman", 114, "img/veteranheavycrossbowman.bmp", true, false},
    {10, "Veterancrossbowman1", "Veteran crossbowman", ValueSource::Settings, "Off", "Veteran crossbowman", 98,
     "img/veterancrossbowman.bmp", true, false},
    {11, "Heavycrossbowman1", "Heavy crossbowman", ValueSource::Settings, "Off", "Heavy crossbowman", 92,
     "img/heavycrossbowman.bmp", true, false},
    {12, "Crossbowman1", "Crossbowman", ValueSource::Settings, "Off", "Crossbowman", 36, "img/crossbowman.bmp", true,
     false},
    {13, "Custom4", "Custom", ValueSource::Custom, "Customoffranged", "Power", 0, "img/custom.bmp", true, true},
}};

// ---------------------------------------------------------------------------------------------
// Siege tools. Reductions are percent points per tool and cannot be overridden. A first tool
// lowers the wall or the moat, a second tool the ranged defence or the moat, a gate tool the gate;
// the three kinds share one entry so that one selection serves them all.

struct ToolReductions {
    std::uint16_t wall = 0;
    std::uint16_t ranged = 0;
    std::uint16_t moat = 0;
    std::uint16_t gate = 0;
};

struct SiegeToolEntry {
    std::uint16_t code;
    std::string_view item;
    std::string_view caption;
    ToolReductions lowers;
    std::string_view picture;
    bool icon;
    bool hidden;
};

inline constexpr std::array<SiegeToolEntry, 7> kFirstSiegeTools{{
    {0, "Empty6", "Empty", {}, "img/emptytool.bmp", true, false},
    {1, "Breachingtower1", "Breaching tower", {.wall = 20}, "img/tower20.bmp", true, false},
    {2, "Siegetower1", "Siege tower", {.wall = 15}, "img/tower15.bmp", true, false},
    {3, "Scalingladder1", "Scaling ladder", {.wall = 10}, "img/ladder.bmp", true, false},
    {4, "Boulders1", "Boulders", {.moat = 15}, "img/boulders.bmp", true, false},
    {5, "Assaultbridge1", "Assault bridge", {.moat = 10}, "img/bridge.bmp", true, false},
    {6, "Woodbundle1", "Wood bundle", {.moat = 5}, "img/bundle.bmp", true, false},
}};

inline constexpr std::array<SiegeToolEntry, 7> kSecondSiegeTools{{
    {0, "Empty7", "Empty", {}, "img/emptytool.bmp", true, false},
    {1, "Shieldwall1", "Shield wall", {.ranged = 15}, "img/shield15.bmp", true, false},
    {2, "Castironmantlet1", "Cast iron mantlet", {.ranged = 10}, "img/shield10.bmp", true, false},
    {3, "Mantlet1", "Mantlet", {.ranged = 5}, "img/shield5.bmp", true, false},
    {4, "Boulders2", "Boulders", {.moat = 15}, "img/boulders.bmp", true, false},
    {5, "Assaultbridge2", "Assault bridge", {.moat = 10}, "img/bridge.bmp", true, false},
    {6, "Woodbundle2", "Wood bundle", {.moat = 5}, "img/bundle.bmp", true, false},
}};

inline constexpr std::array<SiegeToolEntry, 4> kGateTools{{
    {0, "Empty8", "Empty", {}, "img/emptytool.bmp", true, false},
    {1, "Heavyram1", "Heavy ram", {.gate = 20}, "img/ram20.bmp", true, false},
    {2, "Ironram1", "Iron ram", {.gate = 15}, "img/ram15.bmp", true, false},
    {3, "Batteringram1", "Battering ram", {.gate = 10}, "img/ram10.bmp", true, false},
}};

// ---------------------------------------------------------------------------------------------
// Look-ups

// The row of `code`, or nullptr when the table has no such code.
template <class Entry, std::size_t N>
constexpr const Entry *FindByCode(const std::array<Entry, N> &table, std::uint16_t code)
{
    for (const Entry &entry : table)
        if (entry.code == code)
            return &entry;
    return nullptr;
}

// The gate or moat entry whose bonus is `value`; any other value is the "Empty" entry.
constexpr const EquipmentEntry &FindEquipment(const std::array<EquipmentEntry, 4> &table, std::int32_t value)
{
    for (const EquipmentEntry &entry : table)
        if (entry.bonus == value)
            return entry;
    return table[0];
}

// ---------------------------------------------------------------------------------------------
// Places, their picture controls and popup menus

enum class Place {
    WallSlot,  // numbered by slot 1..5
    Gate,
    Moat,
    MeleeDefender,
    RangedDefender,
    MeleeAttacker,  // this and the four below are numbered by wave 1..6
    RangedAttacker,
    FirstTool,
    SecondTool,
    GateTool,
};

struct PicturePlace {
    Place place;
    int number;  // wall slot 1..5 or wave 1..6; 0 for the places that exist once
    friend bool operator==(const PicturePlace &, const PicturePlace &) = default;
};

inline constexpr int kGatePicture = 2;
inline constexpr int kMoatPicture = 3;
inline constexpr int kMeleeDefenderPicture = 8;
inline constexpr int kRangedDefenderPicture = 9;
inline constexpr std::array<int, kWallSlots + 1> kWallSlotPictures{0, 1, 4, 5, 6, 7};
// Wave w's five pictures are Image(10 + 5(w-1)) .. Image(14 + 5(w-1)): melee, ranged, 1st tool,
// 2nd tool, gate tool.
inline constexpr int kFirstWavePicture = 10;
inline constexpr int kPicturesPerWave = 5;

// The Image number of a place, or 0 when `number` is not a slot or wave of that place.
int PictureOf(Place place, int number = 0);

// Which place Image `image` shows; nothing for a picture that is no place (the result icons).
std::optional<PicturePlace> PlaceOfPicture(int image);

enum class PopupMenu {
    Wall1,
    Wall2,
    Wall3,
    Wall4,
    Wall5,
    Gate,
    Moat,
    DefMelee,
    DefRanged,
    OffMelee,
    OffRanged,
    Tools1,
    Tools2,
    ToolsGate,
};

inline constexpr std::array<PopupMenu, 14> kPopupMenus{
    PopupMenu::Wall1,     PopupMenu::Wall2,  PopupMenu::Wall3,    PopupMenu::Wall4,     PopupMenu::Wall5,
    PopupMenu::Gate,      PopupMenu::Moat,   PopupMenu::DefMelee, PopupMenu::DefRanged, PopupMenu::OffMelee,
    PopupMenu::OffRanged, PopupMenu::Tools1, PopupMenu::Tools2,   PopupMenu::ToolsGate,
};

// The menu's object name: "pmWall1" .. "pmWall5", "pmGate", "pmMoat", "pmDefMelee", "pmDefRanged",
// "pmOffMelee", "pmOffRanged", "pmTools11", "pmTools21", "pmToolsGate1".
std::string_view MenuName(PopupMenu menu);

// The popup menu that opens on a place's picture; nothing for a wall slot outside 1..5.
std::optional<PopupMenu> MenuOf(PicturePlace place);

// Object name of the k-th item (k = 1..8) of wall slot `slot`'s menu: slot 1 has the names of
// kWallTools, slots 2..5 "MenuItem1" .. "MenuItem32". Empty for a slot or k out of range.
std::string WallItemName(int slot, int k);

// One item of a popup menu, as the window builds it. `choice` is what choosing the item passes
// to ChooseMenuItem: the code, or for the gate and the moat the bonus value.
struct MenuItemInfo {
    std::string item;
    std::string_view caption;
    std::string_view picture;  // also the item's icon when `icon` is set
    bool icon;
    bool hidden;
    std::int32_t choice;
};

// The menu's items in menu order.
std::vector<MenuItemInfo> MenuItems(PopupMenu menu);
