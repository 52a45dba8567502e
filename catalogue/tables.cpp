/*
 * Maps places, picture numbers and popup menus onto one another and builds menu items from the
 * catalogue's arrays. PictureOf and PlaceOfPicture are inverse to each other and must agree on the
 * numbering. MenuOf leads from a place to its menu and MenuItems from the menu to its rows. All
 * waves share the same menus, so the wave number is lost on that way and a caller has to keep it
 * elsewhere.
 */
#include "catalogue/tables.h"

namespace {

bool IsWave(int wave)
{
    return wave >= 1 && wave <= kWaves;
}

// Position of a wave place among the wave's five pictures.
std::optional<int> WaveOffset(Place place)
{
    // An empty result also tells PictureOf that the place does not belong to a wave.
    switch (place) {
    case Place::MeleeAttacker: return 0;
    case Place::RangedAttacker: return 1;
    case Place::FirstTool: return 2;
    case Place::SecondTool: return 3;
    case Place::GateTool: return 4;
    case Place::WallSlot:
    case Place::Gate:
    case Place::Moat:
    case Place::MeleeDefender:
    case Place::RangedDefender: return std::nullopt;
    }
    return std::nullopt;
}

// The order must match the offsets of WaveOffset: PictureOf numbers the pictures by those, and
// PlaceOfPicture turns the numbers back into places with this array.
constexpr std::array<Place, kPicturesPerWave> kWavePlaces{Place::MeleeAttacker, Place::RangedAttacker, Place::FirstTool,
                                                          Place::SecondTool, Place::GateTool};

template <class Entry, std::size_t N>
void AppendItems(std::vector<MenuItemInfo> &items, const std::array<Entry, N> &table)
{
    for (const Entry &entry : table) {
        std::int32_t choice = 0;
        // Decided at compile time, because EquipmentEntry has no code member and the first branch
        // would not compile for it. Its rows pass their bonus instead.
        if constexpr (requires(const Entry &e) { e.code; })
            choice = entry.code;
        else
            choice = entry.bonus;
        items.push_back({std::string(entry.item), entry.caption, entry.picture, entry.icon, entry.hidden, choice});
    }
}

}  // namespace

int PictureOf(Place place, int number)
{
    // For example, the second tool of wave 3 gives 10 + 5 * 2 + 3 = 23. An invalid wave ends here
    // with 0 and never reaches the switch.
    if (const std::optional<int> offset = WaveOffset(place))
        return IsWave(number) ? kFirstWavePicture + kPicturesPerWave * (number - 1) + *offset : 0;
    switch (place) {
    case Place::WallSlot: return number >= 1 && number <= kWallSlots ? kWallSlotPictures[number] : 0;
    case Place::Gate: return kGatePicture;
    case Place::Moat: return kMoatPicture;
    case Place::MeleeDefender: return kMeleeDefenderPicture;
    case Place::RangedDefender: return kRangedDefenderPicture;
    case Place::MeleeAttacker:
    case Place::RangedAttacker:
    case Place::FirstTool:
    case Place::SecondTool:
    case Place::GateTool: break;  // handled above
    }
    return 0;
}

std::optional<PicturePlace> PlaceOfPicture(int image)
{
    // The wall pictures are not consecutive (1, 4, 5, 6, 7), so they are searched. The search
    // starts at 1 because entry 0 is a filler that would make image 0 a wall slot.
    for (int slot = 1; slot <= kWallSlots; ++slot)
        if (kWallSlotPictures[slot] == image)
            return PicturePlace{Place::WallSlot, slot};
    switch (image) {
    case kGatePicture: return PicturePlace{Place::Gate, 0};
    case kMoatPicture: return PicturePlace{Place::Moat, 0};
    case kMeleeDefenderPicture: return PicturePlace{Place::MeleeDefender, 0};
    case kRangedDefenderPicture: return PicturePlace{Place::RangedDefender, 0};
    default: break;
    }
    const int first = kFirstWavePicture;
    // With six waves this is 10 + 5 * 6 - 1 = 39.
    const int last = kFirstWavePicture + kPicturesPerWave * kWaves - 1;
    if (image < first || image > last)
        return std::nullopt;
    // Image 23 has index 13: 13 % 5 = 3 is the second tool, and 13 / 5 + 1 = 3 is the wave.
    const int index = image - first;
    return PicturePlace{kWavePlaces[index % kPicturesPerWave], index / kPicturesPerWave + 1};
}

std::string_view MenuName(PopupMenu menu)
{
    switch (menu) {
    case PopupMenu::Wall1: return "pmWall1";
    case PopupMenu::Wall2: return "pmWall2";
    case PopupMenu::Wall3: return "pmWall3";
    case PopupMenu::Wall4: return "pmWall4";
    case PopupMenu::Wall5: return "pmWall5";
    case PopupMenu::Gate: return "pmGate";
    case PopupMenu::Moat: return "pmMoat";
    case PopupMenu::DefMelee: return "pmDefMelee";
    case PopupMenu::DefRanged: return "pmDefRanged";
    case PopupMenu::OffMelee: return "pmOffMelee";
    case PopupMenu::OffRanged: return "pmOffRanged";
    case PopupMenu::Tools1: return "pmTools11";
    case PopupMenu::Tools2: return "pmTools21";
    case PopupMenu::ToolsGate: return "pmToolsGate1";
    }
    return {};
}

std::optional<PopupMenu> MenuOf(PicturePlace place)
{
    switch (place.place) {
    case Place::WallSlot:
        switch (place.number) {
        case 1: return PopupMenu::Wall1;
        case 2: return PopupMenu::Wall2;
        case 3: return PopupMenu::Wall3;
        case 4: return PopupMenu::Wall4;
        case 5: return PopupMenu::Wall5;
        default: return std::nullopt;
        }
    case Place::Gate: return PopupMenu::Gate;
    case Place::Moat: return PopupMenu::Moat;
    case Place::MeleeDefender: return PopupMenu::DefMelee;
    case Place::RangedDefender: return PopupMenu::DefRanged;
    // From here on the wave number is not checked: a place with wave 9 still gets its menu, unlike
    // a wall slot out of range.
    case Place::MeleeAttacker: return PopupMenu::OffMelee;
    case Place::RangedAttacker: return PopupMenu::OffRanged;
    case Place::FirstTool: return PopupMenu::Tools1;
    case Place::SecondTool: return PopupMenu::Tools2;
    case Place::GateTool: return PopupMenu::ToolsGate;
    }
    return std::nullopt;
}

std::string WallItemName(int slot, int k)
{
    const int items = static_cast<int>(kWallTools.size());
    if (slot < 1 || slot > kWallSlots || k < 1 || k > items)
        return {};
    if (slot == 1)
        return std::string(kWallTools[static_cast<std::size_t>(k - 1)].item);
    // Numbers run on through the slots, eight to each: slot 3 with k = 2 gives (3 - 2) * 8 + 2,
    // "MenuItem10". Slot 2 starts at 1 and slot 5 ends at 32.
    return "MenuItem" + std::to_string((slot - 2) * items + k);
}

std::vector<MenuItemInfo> MenuItems(PopupMenu menu)
{
    std::vector<MenuItemInfo> items;
    switch (menu) {
    case PopupMenu::Wall1:
    case PopupMenu::Wall2:
    case PopupMenu::Wall3:
    case PopupMenu::Wall4:
    case PopupMenu::Wall5: {
        // This fills in the item names of slot 1; the loop below replaces them with the slot's
        // own, while captions, pictures and choices stay the same for all five menus.
        AppendItems(items, kWallTools);
        // Wall1..Wall5 are consecutive, so the menu gives its slot.
        const int slot = static_cast<int>(menu) - static_cast<int>(PopupMenu::Wall1) + 1;
        // WallItemName counts items from 1, the vector from 0.
        for (std::size_t k = 0; k < items.size(); ++k)
            items[k].item = WallItemName(slot, static_cast<int>(k) + 1);
        break;
    }
    case PopupMenu::Gate: AppendItems(items, kGateEquipment); break;
    case PopupMenu::Moat: AppendItems(items, kMoatEquipment); break;
    case PopupMenu::DefMelee: AppendItems(items, kMeleeDefenders); break;
    case PopupMenu::DefRanged: AppendItems(items, kRangedDefenders); break;
    case PopupMenu::OffMelee: AppendItems(items, kMeleeAttackers); break;
    case PopupMenu::OffRanged: AppendItems(items, kRangedAttackers); break;
    case PopupMenu::Tools1: AppendItems(items, kFirstSiegeTools); break;
    case PopupMenu::Tools2: AppendItems(items, kSecondSiegeTools); break;
    case PopupMenu::ToolsGate: AppendItems(items, kGateTools); break;
    }
    return items;
}
