#pragma once
// The selections that put a catalogue entry into its place. In flow a place (wall slot, gate,
// moat, defender kind, or a wave's unit or tool), a code or bonus value, the user's overrides from
// options.ini and custom.ini, and the battle state's flags; out flow the entry's values and code
// written into the battle state, its picture shown through the picture sink, and a call of the
// recalculation where one is due. Every step order below is the program's contract: a picture that
// cannot be opened raises CalcError and stops the selection at that step, leaving what the earlier
// steps wrote.

#include <cstdint>
#include <functional>

#include "catalogue/picture_sink.h"
#include "catalogue/profile_reader.h"
#include "catalogue/tables.h"
#include "engine/battle_state.h"

struct SelectionContext {
    TBattleState &state;
    PictureSink &pictures;
    const ProfileReader &settings;  // options.ini
    const ProfileReader &custom;    // custom.ini
    std::function<void()> recalculate;
};

// Wall, gate, moat: load the picture, write the values (all three bonuses of a slot, then its
// code), recalculate if recalcenabled is 1. Nothing is written when the picture fails. A slot
// outside 1..5 or a code outside 0..7 does nothing at all.
void SelectWallTool(const SelectionContext &ctx, int slot, std::uint16_t code);
// 150, 120 and 70 select their gate equipment; every other value selects "Empty".
void SelectGateEquipment(const SelectionContext &ctx, std::int32_t value);
// 110, 80 and 35 select their moat equipment; every other value selects "Empty".
void SelectMoatEquipment(const SelectionContext &ctx, std::int32_t value);

// Defenders: read and write the defence against melee, then against ranged, load the picture,
// write the code, recalculate whatever recalcenabled holds. A code outside 1..8 does nothing.
void SelectMeleeDefender(const SelectionContext &ctx, std::uint16_t code);
void SelectRangedDefender(const SelectionContext &ctx, std::uint16_t code);

// Attackers and siege tools of a wave: write the code, the power or reductions, load the picture,
// recalculate if recalcenabled is 1. A wave outside 1..6 writes and loads nothing but still
// recalculates if enabled. A code outside the table is kept as the wave's code (so it is saved
// again) while the power or reductions and the picture stay as they were.
void SelectMeleeAttacker(const SelectionContext &ctx, int wave, std::uint16_t code);
void SelectRangedAttacker(const SelectionContext &ctx, int wave, std::uint16_t code);
void SelectFirstSiegeTool(const SelectionContext &ctx, int wave, std::uint16_t code);
void SelectSecondSiegeTool(const SelectionContext &ctx, int wave, std::uint16_t code);
void SelectGateTool(const SelectionContext &ctx, int wave, std::uint16_t code);

// What the window's handlers do.

// A popup menu choice. `choice` is the item's MenuItemInfo::choice. The wave menus (attackers
// and tools) fill state.currentwave; a code menu given a choice outside 0..65535 does nothing.
void ChooseMenuItem(const SelectionContext &ctx, PopupMenu menu, std::int32_t choice);

// The context request on a picture, before its menu opens: a wave picture makes its wave the
// target of the next choice. Other pictures change nothing.
void PictureContextPopup(TBattleState &state, int image);

// The double click on a picture empties its place: a wall slot, the gate or the moat gets its
// "Empty" entry; a wave picture first becomes the target wave, then its menu's "Empty" item is
// chosen. The defender pictures and every other picture have no double-click action.
void PictureDoubleClick(const SelectionContext &ctx, int image);
