/*
 * Carries out menu choices and double clicks by copying a catalogue row into the battle state.
 * ChooseMenuItem and PictureDoubleClick settle the place; the Select functions name its table and,
 * through member pointers, the state fields to fill, so that one helper serves several places. A
 * menu choice for a wave goes to currentwave, which PictureContextPopup or a double click must
 * have set before. Writes go straight into the caller's state, and nothing rolls them back when a
 * picture raises an error midway.
 */
#include "catalogue/selection.h"

#include <limits>
#include <string>

namespace {

bool IsWave(int wave)
{
    return wave >= 1 && wave <= kWaves;
}

// A context may come without a recalculation: calling an empty std::function would throw, so it is
// skipped instead.
void Recalculate(const SelectionContext &ctx)
{
    if (ctx.recalculate)
        ctx.recalculate();
}

// Only the exact value 1 lets the recalculation run. The defender selections bypass this check and
// call Recalculate directly.
void RecalculateIfEnabled(const SelectionContext &ctx)
{
    if (ctx.state.recalcenabled == 1)
        Recalculate(ctx);
}

// A unit value as the files give it at this moment. Whatever the user wrote is taken as it
// stands, 0 and negative included: the calculation guards its own arithmetic.
std::int32_t ReadValue(const SelectionContext &ctx, ValueSource source, std::string_view section, std::string_view key,
                       std::int32_t builtin)
{
    // The built-in value doubles as the reader's fallback, so a missing key yields the table's
    // number. The rows with a Custom source hold 0 there.
    switch (source) {
    case ValueSource::None: return builtin;
    case ValueSource::Settings: return ctx.settings.ReadInteger(section, key, builtin);
    case ValueSource::Custom: return ctx.custom.ReadInteger(section, key, builtin);
    }
    return builtin;
}

void Show(const SelectionContext &ctx, int image, std::string_view picture)
{
    ctx.pictures.LoadPicture(image, std::string(picture));
}

void SelectEquipment(const SelectionContext &ctx, const std::array<EquipmentEntry, 4> &table, int image,
                     std::int32_t TBattleState::*bonus, std::int32_t value)
{
    // The lookup falls back to the first row, and the bonus stored below is the row's, not the
    // argument: a value of 100 stores 0.
    const EquipmentEntry &entry = FindEquipment(table, value);
    // Loaded before the bonus is written, so an error here leaves the old bonus with the old
    // picture.
    Show(ctx, image, entry.picture);
    ctx.state.*bonus = entry.bonus;
    RecalculateIfEnabled(ctx);
}

// Names the state fields and the picture of one defender kind, so that melee and ranged defenders
// can share SelectDefender.
struct DefenderFields {
    float TBattleState::*vsmelee;
    float TBattleState::*vsranged;
    std::uint16_t TBattleState::*type;
    int image;
};

// An unknown code returns before anything is read, written or recalculated. This differs from the
// wave selections, which keep such a code.
void SelectDefender(const SelectionContext &ctx, const std::array<DefenderEntry, 8> &table,
                    const DefenderFields &fields, std::uint16_t code)
{
    const DefenderEntry *entry = FindByCode(table, code);
    if (entry == nullptr)
        return;
    ctx.state.*fields.vsmelee =
        static_cast<float>(ReadValue(ctx, entry->source, entry->section, entry->keyvsmelee, entry->defvsmelee));
    ctx.state.*fields.vsranged =
        static_cast<float>(ReadValue(ctx, entry->source, entry->section, entry->keyvsranged, entry->defvsranged));
    // Both defence values are already written at this point. If the picture fails, the state holds
    // the new values beside the old type code, and no recalculation follows.
    Show(ctx, fields.image, entry->picture);
    ctx.state.*fields.type = code;
    Recalculate(ctx);
}

void SelectAttacker(const SelectionContext &ctx, const std::array<AttackerEntry, 14> &table, Place place,
                    std::uint16_t TWaveSetup::*type, float TWaveSetup::*power, int wave, std::uint16_t code)
{
    if (IsWave(wave)) {
        TWaveSetup &setup = ctx.state.waves[static_cast<std::size_t>(wave)];
        // Stored before the lookup, so that a code without a row is kept too; the power then still
        // belongs to the unit selected before.
        setup.*type = code;
        if (const AttackerEntry *entry = FindByCode(table, code)) {
            setup.*power = static_cast<float>(ReadValue(ctx, entry->source, entry->section, entry->key, entry->power));
            Show(ctx, PictureOf(place, wave), entry->picture);
        }
    }
    // Stands outside the wave check, so an invalid wave or an unknown code still reaches the
    // recalculation.
    RecalculateIfEnabled(ctx);
}

// The wave fields one kind of siege tool fills. A reduction the kind cannot carry has no field
// (nullptr); the tables hold none of those, which the selection tests check row by row.
struct ToolFields {
    Place place;
    std::uint16_t TWaveSetup::*type;
    std::uint16_t TWaveSetup::*wall;
    std::uint16_t TWaveSetup::*ranged;
    std::uint16_t TWaveSetup::*moat;
    std::uint16_t TWaveSetup::*gate;
};

// N is deduced from the table, because the gate tools have four rows and the other two kinds
// seven.
template <std::size_t N>
void SelectSiegeTool(const SelectionContext &ctx, const std::array<SiegeToolEntry, N> &table, const ToolFields &fields,
                     int wave, std::uint16_t code)
{
    if (IsWave(wave)) {
        TWaveSetup &setup = ctx.state.waves[static_cast<std::size_t>(wave)];
        setup.*fields.type = code;
        if (const SiegeToolEntry *tool = FindByCode(table, code)) {
            // Zeros are written as well, which clears the previous tool's effect: changing a first
            // tool from Breaching tower (wall 20) to Boulders (moat 15) sets toolwall to 0 and
            // toolmoat to 15. A null field is skipped, since writing through a null member pointer
            // is undefined.
            const auto put = [&setup](std::uint16_t TWaveSetup::*field, std::uint16_t value) {
                if (field != nullptr)
                    setup.*field = value;
            };
            put(fields.wall, tool->lowers.wall);
            put(fields.ranged, tool->lowers.ranged);
            put(fields.moat, tool->lowers.moat);
            put(fields.gate, tool->lowers.gate);
            Show(ctx, PictureOf(fields.place, wave), tool->picture);
        }
    }
    RecalculateIfEnabled(ctx);
}

// The wave menus' "Empty" item: code 0 of every attacker and tool table.
constexpr std::int32_t kEmptyCode = 0;

}  // namespace

void SelectWallTool(const SelectionContext &ctx, int slot, std::uint16_t code)
{
    if (slot < 1 || slot > kWallSlots)
        return;
    const WallToolEntry *entry = FindByCode(kWallTools, code);
    if (entry == nullptr)
        return;
    // Must stay ahead of the writes: if it throws, the slot keeps its old bonuses and its old code
    // together.
    Show(ctx, PictureOf(Place::WallSlot, slot), entry->picture);
    TWallSlot &target = ctx.state.slots[static_cast<std::size_t>(slot)];
    target.wallbonus = entry->wallbonus;
    target.rangedbonus = entry->rangedbonus;
    target.meleebonus = entry->meleebonus;
    target.slottype = code;
    RecalculateIfEnabled(ctx);
}

void SelectGateEquipment(const SelectionContext &ctx, std::int32_t value)
{
    SelectEquipment(ctx, kGateEquipment, kGatePicture, &TBattleState::gatebonus, value);
}

void SelectMoatEquipment(const SelectionContext &ctx, std::int32_t value)
{
    SelectEquipment(ctx, kMoatEquipment, kMoatPicture, &TBattleState::moatbonus, value);
}

void SelectMeleeDefender(const SelectionContext &ctx, std::uint16_t code)
{
    SelectDefender(
        ctx, kMeleeDefenders,
        {&TBattleState::mdefvsmelee, &TBattleState::mdefvsranged, &TBattleState::mdeftype, kMeleeDefenderPicture},
        code);
}

void SelectRangedDefender(const SelectionContext &ctx, std::uint16_t code)
{
    SelectDefender(
        ctx, kRangedDefenders,
        {&TBattleState::rdefvsmelee, &TBattleState::rdefvsranged, &TBattleState::rdeftype, kRangedDefenderPicture},
        code);
}

void SelectMeleeAttacker(const SelectionContext &ctx, int wave, std::uint16_t code)
{
    SelectAttacker(ctx, kMeleeAttackers, Place::MeleeAttacker, &TWaveSetup::mofftype, &TWaveSetup::moffpower, wave,
                   code);
}

void SelectRangedAttacker(const SelectionContext &ctx, int wave, std::uint16_t code)
{
    SelectAttacker(ctx, kRangedAttackers, Place::RangedAttacker, &TWaveSetup::rofftype, &TWaveSetup::roffpower, wave,
                   code);
}

void SelectFirstSiegeTool(const SelectionContext &ctx, int wave, std::uint16_t code)
{
    // The members follow the order of ToolFields: place, type, wall, ranged, moat, gate. The two
    // nulls mark the reductions a first tool has no field for.
    SelectSiegeTool(
        ctx, kFirstSiegeTools,
        {Place::FirstTool, &TWaveSetup::tooltype, &TWaveSetup::toolwall, nullptr, &TWaveSetup::toolmoat, nullptr}, wave,
        code);
}

void SelectSecondSiegeTool(const SelectionContext &ctx, int wave, std::uint16_t code)
{
    // The moat reduction goes to tool2moat, apart from the first tool's toolmoat, so a wave can
    // hold one from each tool without either overwriting the other.
    SelectSiegeTool(
        ctx, kSecondSiegeTools,
        {Place::SecondTool, &TWaveSetup::tool2type, nullptr, &TWaveSetup::tool2ranged, &TWaveSetup::tool2moat, nullptr},
        wave, code);
}

void SelectGateTool(const SelectionContext &ctx, int wave, std::uint16_t code)
{
    SelectSiegeTool(ctx, kGateTools,
                    {Place::GateTool, &TWaveSetup::gatetooltype, nullptr, nullptr, nullptr, &TWaveSetup::gatetoolgate},
                    wave, code);
}

// Gate and moat are settled before the range check, because their choice is a signed bonus and an
// unmatched one, even a negative, means "Empty".
void ChooseMenuItem(const SelectionContext &ctx, PopupMenu menu, std::int32_t choice)
{
    // The gate and moat menus pass a bonus value, every other menu a code.
    if (menu == PopupMenu::Gate) {
        SelectGateEquipment(ctx, choice);
        return;
    }
    if (menu == PopupMenu::Moat) {
        SelectMoatEquipment(ctx, choice);
        return;
    }
    // The cast below would wrap without this check: 65537 would turn into code 1 and select a real
    // entry.
    if (choice < 0 || choice > std::numeric_limits<std::uint16_t>::max())
        return;
    const auto code = static_cast<std::uint16_t>(choice);
    // Used as it stands. The selections check the range themselves, so a currentwave of 0 fills no
    // wave.
    const int wave = ctx.state.currentwave;
    switch (menu) {
    case PopupMenu::Wall1: SelectWallTool(ctx, 1, code); break;
    case PopupMenu::Wall2: SelectWallTool(ctx, 2, code); break;
    case PopupMenu::Wall3: SelectWallTool(ctx, 3, code); break;
    case PopupMenu::Wall4: SelectWallTool(ctx, 4, code); break;
    case PopupMenu::Wall5: SelectWallTool(ctx, 5, code); break;
    case PopupMenu::Gate:
    case PopupMenu::Moat: break;  // handled above
    case PopupMenu::DefMelee: SelectMeleeDefender(ctx, code); break;
    case PopupMenu::DefRanged: SelectRangedDefender(ctx, code); break;
    case PopupMenu::OffMelee: SelectMeleeAttacker(ctx, wave, code); break;
    case PopupMenu::OffRanged: SelectRangedAttacker(ctx, wave, code); break;
    case PopupMenu::Tools1: SelectFirstSiegeTool(ctx, wave, code); break;
    case PopupMenu::Tools2: SelectSecondSiegeTool(ctx, wave, code); break;
    case PopupMenu::ToolsGate: SelectGateTool(ctx, wave, code); break;
    }
}

// Remembers only the wave. Which of its five pictures was meant is not stored; the menu that opens
// carries that.
void PictureContextPopup(TBattleState &state, int image)
{
    const std::optional<PicturePlace> place = PlaceOfPicture(image);
    if (!place)
        return;
    switch (place->place) {
    case Place::MeleeAttacker:
    case Place::RangedAttacker:
    case Place::FirstTool:
    case Place::SecondTool:
    case Place::GateTool: state.currentwave = static_cast<std::uint16_t>(place->number); break;
    case Place::WallSlot:
    case Place::Gate:
    case Place::Moat:
    case Place::MeleeDefender:
    case Place::RangedDefender: break;
    }
}

void PictureDoubleClick(const SelectionContext &ctx, int image)
{
    const std::optional<PicturePlace> place = PlaceOfPicture(image);
    if (!place)
        return;
    switch (place->place) {
    // Code 0 is the "Empty" row of the wall tools, so emptying a slot is an ordinary selection
    // that also resets its three bonuses.
    case Place::WallSlot: SelectWallTool(ctx, place->number, 0); break;
    case Place::Gate: SelectGateEquipment(ctx, 0); break;
    case Place::Moat: SelectMoatEquipment(ctx, 0); break;
    case Place::MeleeDefender:
    case Place::RangedDefender: break;  // a defender type is always selected
    case Place::MeleeAttacker:
    case Place::RangedAttacker:
    case Place::FirstTool:
    case Place::SecondTool:
    case Place::GateTool:
        // Has to come before ChooseMenuItem, which takes its target wave from the state. The wave
        // stays the target afterwards, also for later menu choices.
        ctx.state.currentwave = static_cast<std::uint16_t>(place->number);
        if (const std::optional<PopupMenu> menu = MenuOf(*place))
            ChooseMenuItem(ctx, *menu, kEmptyCode);
        break;
    }
}
