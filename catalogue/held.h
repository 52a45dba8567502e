#pragma once
// What a place holds now, read back from the battle state: the choice its menu items carry (a
// code, or for the gate and the moat the bonus) and the menu item of that choice.

#include <cstdint>
#include <optional>

#include "catalogue/tables.h"
#include "engine/battle_state.h"

// The choice the place's menu item carries for what the place holds now; 0 for a wall slot or
// wave outside its range.
std::int32_t CurrentChoice(const TBattleState &state, PicturePlace place);

// The menu item of that choice; nothing for a code that no item has (a stored code the catalogue
// does not know) or a place without a menu.
std::optional<MenuItemInfo> HeldItem(const TBattleState &state, PicturePlace place);
