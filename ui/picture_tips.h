#pragma once
// What each picture holds, in words: its place, the caption of the chosen catalogue entry and the
// values the calculation uses, for the picture's tooltip and its accessible name; and the mark on
// the menu item of that choice. Everything is read from the battle state when asked.

#include "catalogue/tables.h"
#include "engine/battle_state.h"

#include <QCoreApplication>
#include <QString>

class QMenu;

class PictureTips {
    Q_DECLARE_TR_FUNCTIONS(PictureTips)
public:
    // "Wave 2, melee attacker"
    static QString PlaceName(PicturePlace place);
    // "Wave 2, melee attacker: Demon horror"
    static QString Name(const TBattleState &state, PicturePlace place);
    // "power 190 (your override)" and what the keyboard and mouse do with the picture.
    static QString Description(const TBattleState &state, PicturePlace place);
    // The whole tooltip: "Wave 2, melee attacker: Demon horror — power 190 (your override)" and
    // the hint on a line of its own; "…: Empty — right-click to choose, double-click to clear".
    static QString ToolTip(const TBattleState &state, PicturePlace place);

    // Checks the menu's item of the place's current choice and unchecks every other one; the
    // menus the waves share are marked afresh at each opening.
    static void MarkChoice(QMenu *menu, const TBattleState &state, PicturePlace place);
};
