/*
 * Gives the window's controls their spoken names as English patterns, chosen by a field's number,
 * a label's number or a picture's place. The lookups return a ControlName holding the pattern and,
 * where it has one, the wave or word that fills its first placeholder; EnglishName later adds the
 * value and fills them in. The texts are marked for translation where they stand, so each must
 * stay a literal under the context it is looked up in. HeldName differs: it cuts a catalogue
 * caption down to what is worth reading aloud.
 */
#include "calculator/control_names.h"
#include "calculator/wording.h"

#include "calculator/form_view.h"
#include "calculator/messages.h"

#include <vector>

// The header's extern declarations, seen first, give these two constants external linkage; a const
// at namespace scope would otherwise be visible in this file alone.
const std::string_view kBalanceName = QT_TRANSLATE_NOOP("WindowAccess", "Balance of melee and ranged defenders");
const std::string_view kBalanceShares = QT_TRANSLATE_NOOP("WindowAccess", "Melee %1 %, ranged %2 %");

ControlName FieldName(int edit)
{
    // Indexed by a bonus field's distance from the melee field of its group, so both groups must
    // be numbered in this order: melee, ranged, wall, moat, gate.
    static constexpr std::string_view kStats[] = {
        QT_TRANSLATE_NOOP("WindowAccess", "melee"), QT_TRANSLATE_NOOP("WindowAccess", "ranged"),
        QT_TRANSLATE_NOOP("WindowAccess", "wall"), QT_TRANSLATE_NOOP("WindowAccess", "moat"),
        QT_TRANSLATE_NOOP("WindowAccess", "gate")};
    switch (edit) {
    case kBaseWall: return {QT_TRANSLATE_NOOP("WindowAccess", "Castle wall base value")};
    case kBaseMoat: return {QT_TRANSLATE_NOOP("WindowAccess", "Castle moat base value")};
    case kBaseGate: return {QT_TRANSLATE_NOOP("WindowAccess", "Castle gate base value")};
    case kGarrisonField: return {QT_TRANSLATE_NOOP("WindowAccess", "Soldiers on the wall")};
    default: break;
    }
    // The 0 says there is no wave, which lets the word take %1: kCommanderWall gives index 2 and
    // reads "Commander's wall bonus".
    if (edit >= kCommanderMelee && edit <= kCommanderGate)
        return {QT_TRANSLATE_NOOP("WindowAccess", "Commander's %1 bonus"), 0, kStats[edit - kCommanderMelee]};
    if (edit >= kCastellanMelee && edit <= kCastellanGate)
        return {QT_TRANSLATE_NOOP("WindowAccess", "Castellan's %1 bonus"), 0, kStats[edit - kCastellanMelee]};
    // CountField maps a wave and a kind to a number; trying the waves in turn finds the way back
    // without repeating its numbering here.
    for (int wave = 1; wave <= kWaves; ++wave) {
        if (edit == CountField(wave, WaveCount::Melee))
            return {QT_TRANSLATE_NOOP("WindowAccess", "Wave %1, melee attackers count"), wave};
        if (edit == CountField(wave, WaveCount::Ranged))
            return {QT_TRANSLATE_NOOP("WindowAccess", "Wave %1, ranged attackers count"), wave};
        if (edit == CountField(wave, WaveCount::Tool))
            return {QT_TRANSLATE_NOOP("WindowAccess", "Wave %1, first siege tools count"), wave};
        if (edit == CountField(wave, WaveCount::Tool2))
            return {QT_TRANSLATE_NOOP("WindowAccess", "Wave %1, second siege tools count"), wave};
        if (edit == CountField(wave, WaveCount::GateTools))
            return {QT_TRANSLATE_NOOP("WindowAccess", "Wave %1, gate tools count"), wave};
    }
    // Any number not matched above ends here too, so a new field without its own case would be
    // read out as this line.
    return {QT_TRANSLATE_NOOP("WindowAccess", "Line under wave 1's results")};
}

std::optional<ControlName> ValueLabelName(int label)
{
    for (int wave = 1; wave <= kWaves; ++wave) {
        const ResultLabels &labels = kResultLabels[static_cast<std::size_t>(wave)];
        if (label == labels.loss)
            return ControlName{QT_TRANSLATE_NOOP("WindowAccess", "Wave %1, defenders lost: %2"), wave};
        if (label == labels.left)
            return ControlName{QT_TRANSLATE_NOOP("WindowAccess", "Wave %1, defenders left: %2"), wave};
        if (label == labels.wall)
            return ControlName{QT_TRANSLATE_NOOP("WindowAccess", "Wave %1, wall value: %2"), wave};
        if (label == labels.ranged)
            return ControlName{QT_TRANSLATE_NOOP("WindowAccess", "Wave %1, ranged value: %2"), wave};
        if (label == labels.moat)
            return ControlName{QT_TRANSLATE_NOOP("WindowAccess", "Wave %1, moat value: %2"), wave};
        if (label == labels.gate)
            return ControlName{QT_TRANSLATE_NOOP("WindowAccess", "Wave %1, gate value: %2"), wave};
    }
    // These names carry no wave, so the value fills %1 rather than %2.
    switch (label) {
    case kMeleePercentLabel: return ControlName{QT_TRANSLATE_NOOP("WindowAccess", "Melee share: %1 %")};
    case kRangedPercentLabel: return ControlName{QT_TRANSLATE_NOOP("WindowAccess", "Ranged share: %1 %")};
    case kMeleeTroopsLabel: return ControlName{QT_TRANSLATE_NOOP("WindowAccess", "Melee defenders on the wall: %1")};
    case kRangedTroopsLabel: return ControlName{QT_TRANSLATE_NOOP("WindowAccess", "Ranged defenders on the wall: %1")};
    default: return std::nullopt;
    }
}

bool IsDecoration(std::string_view control)
{
    // The "%" signs after the two shares, and the line under wave 1's result row.
    return control == "Label46" || control == "Label47" || control == "Edit45";
}

// The number travels in ControlName's wave member even for a wall slot, where it is the slot's
// number.
ControlName PlaceName(PicturePlace place)
{
    switch (place.place) {
    case Place::WallSlot: return {QT_TRANSLATE_NOOP("PictureTips", "Wall slot %1"), place.number};
    case Place::Gate: return {QT_TRANSLATE_NOOP("PictureTips", "Gate")};
    case Place::Moat: return {QT_TRANSLATE_NOOP("PictureTips", "Moat")};
    case Place::MeleeDefender: return {QT_TRANSLATE_NOOP("PictureTips", "Melee defenders")};
    case Place::RangedDefender: return {QT_TRANSLATE_NOOP("PictureTips", "Ranged defenders")};
    case Place::MeleeAttacker: return {QT_TRANSLATE_NOOP("PictureTips", "Wave %1, melee attacker"), place.number};
    case Place::RangedAttacker: return {QT_TRANSLATE_NOOP("PictureTips", "Wave %1, ranged attacker"), place.number};
    case Place::FirstTool: return {QT_TRANSLATE_NOOP("PictureTips", "Wave %1, first siege tool"), place.number};
    case Place::SecondTool: return {QT_TRANSLATE_NOOP("PictureTips", "Wave %1, second siege tool"), place.number};
    case Place::GateTool: return {QT_TRANSLATE_NOOP("PictureTips", "Wave %1, gate tool"), place.number};
    }
    // Reached only by a value outside the listed places; the switch has no default, which lets a
    // compiler warn about a place added without a name.
    return {""};
}

namespace {
// Returns a view into the same text, empty when there is nothing but blanks. For " Gate " the
// first kept index is 1 and the last 4, so 4 - 1 + 1 = 4 characters remain.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
}  // namespace

// The result is a view into the caption's own storage and must not outlive it.
std::string_view HeldName(std::string_view caption, bool equipment)
{
    caption = Trimmed(caption);
    const std::size_t plus = caption.rfind('+');
    // The last plus counts, so an earlier one stays in the name. A plus at the very start is left
    // alone, since cutting there would leave no name.
    if (!equipment || plus == 0 || plus == std::string_view::npos || !caption.ends_with('%'))
        return caption;
    // The text between the plus and the closing per cent sign. In "Murder hole +50%" the plus is
    // at 12 and the size is 16, so 16 - 12 - 2 = 2 characters, "50". The length cannot fall below
    // zero, as the per cent sign follows the plus.
    const std::string_view bonus = Trimmed(caption.substr(plus + 1, caption.size() - plus - 2));
    // Only plain digits count as a bonus: a caption ending in "+%" or "+5.5%" keeps its full text.
    if (bonus.empty() || bonus.find_first_not_of("0123456789") != std::string_view::npos)
        return caption;
    return Trimmed(caption.substr(0, plus));
}

ControlName IconName(int wave)
{
    return wave > 0 ? ControlName{QT_TRANSLATE_NOOP("WindowAccess", "Wave %1: %2"), wave} : ControlName{"%1"};
}

std::string EnglishName(const ControlName &name, std::string_view value)
{
    std::vector<std::string> parts;
    // The order of the parts is the order of the placeholders. A wave above 0 wins over a word,
    // and with neither the value comes first.
    if (name.wave > 0)
        parts.push_back(std::to_string(name.wave));
    else if (!name.word.empty())
        parts.emplace_back(name.word);
    // Added even when empty or when the pattern has no place for it: wave 3's gate tools field
    // passes "3" and an empty text.
    parts.emplace_back(value);
    return Filled(name.pattern, parts);
}
