/*
 * Puts one place of the battle state into words and marks its choice in the menu. Name,
 * Description and ToolTip look the place up with HeldItem, and the last two ask IsEmpty whether
 * Values is needed at all. Values gives a unit's numbers with a note of their source, or a list of
 * bonuses without the zeros. MarkChoice keeps each item's plain picture on its action between
 * openings.
 */
#include "ui/picture_tips.h"

#include "calculator/control_names.h"
#include "catalogue/held.h"
#include "ui/qt_text.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {

// Up to ten significant digits without trailing zeros: 190.0 gives "190" and 12.5 gives "12.5".
QString Number(double value)
{
    return QString::number(value, 'g', 10);
}

bool IsWavePlace(Place place)
{
    // No default case, so that a compiler can warn when a new Place is not sorted here.
    switch (place) {
    case Place::MeleeAttacker:
    case Place::RangedAttacker:
    case Place::FirstTool:
    case Place::SecondTool:
    case Place::GateTool: return true;
    case Place::WallSlot:
    case Place::Gate:
    case Place::Moat:
    case Place::MeleeDefender:
    case Place::RangedDefender: return false;
    }
    return false;
}

bool IsEquipment(Place place)
{
    return place == Place::WallSlot || place == Place::Gate || place == Place::Moat;
}

// A defender is always chosen; everywhere else choice 0 is the "Empty" item.
bool IsEmpty(PicturePlace place, const std::optional<MenuItemInfo> &held)
{
    // A code without a catalogue entry is not empty: it is shown as unknown, with its values.
    return held && held->choice == 0 && place.place != Place::MeleeDefender && place.place != Place::RangedDefender;
}

// A number outside 1 to kWaves gives element 0, so Values can take the reference before it knows
// whether the place belongs to a wave.
const TWaveSetup &WaveOf(const TBattleState &state, PicturePlace place)
{
    const bool wave = place.number >= 1 && place.number <= kWaves;
    return state.waves[wave ? static_cast<std::size_t>(place.number) : 0];
}

}  // namespace

QString PictureTips::PlaceName(PicturePlace place)
{
    // The same place names as the screen readers' and the page's, in this tooltip's context.
    return Named(::PlaceName(place), QString(), "PictureTips");
}

namespace {

// The catalogue's caption as a name, as the screen readers have it.
QString HeldCaption(PicturePlace place, const std::optional<MenuItemInfo> &held, std::int32_t choice)
{
    if (!held)
        return PictureTips::tr("unknown code %1").arg(choice);
    return ToQ(HeldName(held->caption, IsEquipment(place.place)));
}

// Where a unit value came from, when that is not the catalogue's own number.
QString Source(ValueSource source, float value, std::int32_t builtin)
{
    // A custom value is noted even when it equals the built-in one; a settings value only when it
    // differs. With a built-in 170, a setting of 190 is noted and one of 170 is not. The texts
    // start with a space because they follow the number directly.
    switch (source) {
    case ValueSource::Custom: return PictureTips::tr(" (from custom.ini)");
    case ValueSource::Settings:
        return value != static_cast<float>(builtin) ? PictureTips::tr(" (your override)") : QString();
    case ValueSource::None: return {};
    }
    return {};
}

template <std::size_t N>
QString DefenderValues(const std::array<DefenderEntry, N> &table, std::uint16_t code, float vsmelee, float vsranged)
{
    // Both numbers share the entry's source but are compared separately, so an override of one
    // leaves the other without a note. An unknown code has no entry: its numbers still show,
    // without notes.
    const DefenderEntry *entry = FindByCode(table, code);
    const ValueSource source = entry ? entry->source : ValueSource::None;
    return PictureTips::tr("defence %1 against melee%2, %3 against ranged%4")
        .arg(Number(vsmelee), Source(source, vsmelee, entry ? entry->defvsmelee : 0), Number(vsranged),
             Source(source, vsranged, entry ? entry->defvsranged : 0));
}

template <std::size_t N>
QString AttackerValues(const std::array<AttackerEntry, N> &table, std::uint16_t code, float power)
{
    const AttackerEntry *entry = FindByCode(table, code);
    return PictureTips::tr("power %1%2")
        .arg(Number(power), entry ? Source(entry->source, power, entry->power) : QString());
}

// The values the calculation takes from the place, as the battle state holds them.
QString Values(const TBattleState &state, PicturePlace place)
{
    QStringList parts;
    // A zero adds no part, so a slot with only a wall bonus of 50 reads "+50 % wall", with no
    // stray comma.
    const auto bonus = [&parts](std::int32_t value, const QString &text) {
        if (value != 0)
            parts << text.arg(value);
    };
    const auto lowers = [&parts](std::uint16_t value, const QString &text) {
        if (value != 0)
            parts << text.arg(value);
    };
    const TWaveSetup &wave = WaveOf(state, place);
    switch (place.place) {
    case Place::WallSlot:
        // Slots count from 1; a number out of range leaves the list empty instead of reading past
        // the array.
        if (place.number >= 1 && place.number <= kWallSlots) {
            const TWallSlot &slot = state.slots[static_cast<std::size_t>(place.number)];
            bonus(slot.wallbonus, PictureTips::tr("+%1 % wall"));
            bonus(slot.rangedbonus, PictureTips::tr("+%1 % ranged"));
            bonus(slot.meleebonus, PictureTips::tr("+%1 % melee"));
        }
        break;
    case Place::Gate: bonus(state.gatebonus, PictureTips::tr("+%1 % gate")); break;
    case Place::Moat: bonus(state.moatbonus, PictureTips::tr("+%1 % moat")); break;
    case Place::MeleeDefender:
        return DefenderValues(kMeleeDefenders, state.mdeftype, state.mdefvsmelee, state.mdefvsranged);
    case Place::RangedDefender:
        return DefenderValues(kRangedDefenders, state.rdeftype, state.rdefvsmelee, state.rdefvsranged);
    case Place::MeleeAttacker: return AttackerValues(kMeleeAttackers, wave.mofftype, wave.moffpower);
    case Place::RangedAttacker: return AttackerValues(kRangedAttackers, wave.rofftype, wave.roffpower);
    case Place::FirstTool:
        lowers(wave.toolwall, PictureTips::tr("−%1 % wall per tool"));
        lowers(wave.toolmoat, PictureTips::tr("−%1 % moat per tool"));
        break;
    case Place::SecondTool:
        lowers(wave.tool2ranged, PictureTips::tr("−%1 % ranged per tool"));
        lowers(wave.tool2moat, PictureTips::tr("−%1 % moat per tool"));
        break;
    case Place::GateTool: lowers(wave.gatetoolgate, PictureTips::tr("−%1 % gate per tool")); break;
    }
    // Empty when every bonus is zero; the callers then leave out the separator too. Units returned
    // earlier and always have text.
    return parts.join(QStringLiteral(", "));
}

// False for the two defender places, matching IsEmpty: a defender can be exchanged but not
// removed.
bool Clears(PicturePlace place)
{
    return IsEquipment(place.place) || IsWavePlace(place.place);
}

}  // namespace

QString PictureTips::Name(const TBattleState &state, PicturePlace place)
{
    return QStringLiteral("%1: %2").arg(PlaceName(place),
                                        HeldCaption(place, HeldItem(state, place), CurrentChoice(state, place)));
}

QString PictureTips::Description(const TBattleState &state, PicturePlace place)
{
    // An empty attacker place must skip Values, which would still return a "power" text for it.
    const QString values = IsEmpty(place, HeldItem(state, place)) ? QString() : Values(state, place);
    const QString keys = Clears(place) ? tr("Right-click, the Menu key or Shift+F10 chooses; double-click or Delete "
                                            "clears.")
                                       : tr("Right-click, the Menu key or Shift+F10 chooses.");
    return values.isEmpty() ? keys : QStringLiteral("%1. %2").arg(values, keys);
}

QString PictureTips::ToolTip(const TBattleState &state, PicturePlace place)
{
    const std::optional<MenuItemInfo> held = HeldItem(state, place);
    const QString name = Name(state, place);
    // Comes before Values for the same reason as in Description. Defenders never get here, so
    // offering the double-click is right.
    if (IsEmpty(place, held))
        return tr("%1 — right-click to choose, double-click to clear").arg(name);
    const QString hint =
        Clears(place) ? tr("Right-click to choose, double-click to clear") : tr("Right-click to choose");
    const QString values = Values(state, place);
    if (values.isEmpty())
        return QStringLiteral("%1\n%2").arg(name, hint);
    // Equipment names its bonus right after its name ("Murder hole +50 % wall").
    const QString held_values = IsEquipment(place.place) ? QStringLiteral("%1 %2").arg(name, values)
                                                         : QStringLiteral("%1 — %2").arg(name, values);
    return QStringLiteral("%1\n%2").arg(held_values, hint);
}

namespace {

// The menu's pictures fill the column where a style draws its check mark: the current choice's
// picture carries a frame and a tick of its own.
QIcon MarkedIcon(const QIcon &plain)
{
    // An icon that lists no sizes is drawn at 60 by 52. The icon must not be null, which
    // MarkChoice checks, as there would be nothing to paint on.
    const QList<QSize> sizes = plain.availableSizes();
    QPixmap picture = plain.pixmap(sizes.isEmpty() ? QSize(60, 52) : sizes.first());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 3));
    // Half the pen's width of 3 is taken off each side, so the whole line falls inside the
    // picture.
    painter.drawRect(QRectF(picture.rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    const QRectF badge(3, 3, 18, 18);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(0, 128, 0));
    painter.drawEllipse(badge);
    QPainterPath tick;
    // With the badge from 3 to 21 both ways, the tick runs from (7.5, 12) down to (11, 16) and up
    // to (17, 8).
    tick.moveTo(badge.left() + 4.5, badge.center().y());
    tick.lineTo(badge.left() + 8, badge.bottom() - 5);
    tick.lineTo(badge.right() - 4, badge.top() + 5);
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath fills even an open path, so the badge's green brush is taken off first.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    return QIcon(picture);
}

}  // namespace

void PictureTips::MarkChoice(QMenu *menu, const TBattleState &state, PicturePlace place)
{
    const std::optional<PopupMenu> kind = MenuOf(place);
    if (!menu || !kind)
        return;
    const std::int32_t choice = CurrentChoice(state, place);
    // Goes through all items without stopping at the match, since an earlier mark has to be taken
    // off too. A choice that matches no item leaves the whole menu unmarked.
    for (const MenuItemInfo &item : MenuItems(*kind)) {
        // Actions are found by object name, which must equal the catalogue's item name; an item
        // without an action is skipped.
        auto *action = menu->findChild<QAction *>(QString::fromStdString(item.item), Qt::FindDirectChildrenOnly);
        if (!action)
            continue;
        const bool current = item.choice == choice;
        action->setCheckable(true);
        action->setChecked(current);
        // The plain picture is kept on the item so that each opening starts from it.
        if (!action->property("plainIcon").isValid())
            action->setProperty("plainIcon", action->icon());
        const QIcon plain = action->property("plainIcon").value<QIcon>();
        // Other items get their plain picture back. Marking the action's present icon instead
        // would keep the mark after the choice moved on.
        action->setIcon(current && !plain.isNull() ? MarkedIcon(plain) : plain);
        QFont font = action->font();
        font.setBold(current);
        action->setFont(font);
    }
}
