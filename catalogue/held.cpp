/*
 * Reads a place's stored choice out of the battle state and finds the item of that place's menu
 * that carries the same choice.
 */
#include "catalogue/held.h"

std::int32_t CurrentChoice(const TBattleState &state, PicturePlace place)
{
    const bool wave = place.number >= 1 && place.number <= kWaves;
    // Index 0 only gives the reference something to bind to when the number is no wave; the cases
    // that read setup check wave first.
    const TWaveSetup &setup = state.waves[wave ? static_cast<std::size_t>(place.number) : 0];
    switch (place.place) {
    case Place::WallSlot:
        return place.number >= 1 && place.number <= kWallSlots
            ? state.slots[static_cast<std::size_t>(place.number)].slottype
            : 0;
    case Place::Gate: return state.gatebonus;
    case Place::Moat: return state.moatbonus;
    case Place::MeleeDefender: return state.mdeftype;
    case Place::RangedDefender: return state.rdeftype;
    case Place::MeleeAttacker: return wave ? setup.mofftype : 0;
    case Place::RangedAttacker: return wave ? setup.rofftype : 0;
    case Place::FirstTool: return wave ? setup.tooltype : 0;
    case Place::SecondTool: return wave ? setup.tool2type : 0;
    case Place::GateTool: return wave ? setup.gatetooltype : 0;
    }
    return 0;
}

std::optional<MenuItemInfo> HeldItem(const TBattleState &state, PicturePlace place)
{
    const std::optional<PopupMenu> menu = MenuOf(place);
    if (!menu)
        return std::nullopt;
    const std::int32_t choice = CurrentChoice(state, place);
    // MenuItems returns a fresh vector that lives until the loop ends, so the matching item can be
    // moved out instead of copied.
    for (MenuItemInfo &item : MenuItems(*menu))
        if (item.choice == choice)
            return std::move(item);
    return std::nullopt;
}
