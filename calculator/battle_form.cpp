/*
 * Turns the window's texts into the engine's inputs, has the waves fought, and writes the results
 * back as label texts and a colour. One template fixes the order in which inputs are read, and two
 * readers share it: ReadInputs converts the texts afresh, while FieldInputs::Read reuses numbers
 * kept from earlier runs. Conversion comes before fighting and fighting before display, so a
 * refusal raised while reading leaves both the battle state and the labels untouched.
 */
#include "calculator/battle_form.h"

#include "calculator/number_text.h"
#include "engine/error.h"

#include <string>
#include <string_view>

namespace {

// How a field's text converts: the castle's base values are whole, its bonuses decimal, the
// garrison and the waves' soldiers and tools counts.
enum class Conversion { Integer, Decimal, Count };

Real Converted(std::string_view text, Conversion conversion, std::string_view separator)
{
    // Only Decimal and Count depend on the separator, yet a changed separator makes FieldInputs
    // drop the whole numbers too.
    switch (conversion) {
    case Conversion::Integer: return TextToInteger(text);
    case Conversion::Decimal: return TextToReal(text, separator);
    case Conversion::Count: return TextToCount(text, separator);
    }
    return 0;
}

// The recalculation's reading of the window, in the order the calculator reads it: the first
// field that does not convert raises its conversion's message. `field(edit, conversion)` gives
// a field's number.
template <class Field>
BattleInputs ReadInputsWith(const FormView &form, const std::string &separator, Field field)
{
    const auto integer = [&](int edit) { return field(edit, Conversion::Integer); };
    const auto decimal = [&](int edit) { return field(edit, Conversion::Decimal); };

    BattleInputs in;
    in.basewall = integer(kBaseWall);
    in.castellanwall = decimal(kCastellanWall);
    in.commanderwall = decimal(kCommanderWall);
    in.castellanranged = decimal(kCastellanRanged);
    in.basemoat = integer(kBaseMoat);
    in.castellanmoat = decimal(kCastellanMoat);
    in.commandermoat = decimal(kCommanderMoat);
    in.front = form.FrontChecked();
    // With the FRONT box clear the gate fields are not read, so a text there that would not
    // convert raises nothing.
    if (in.front) {
        in.basegate = integer(kBaseGate);
        in.castellangate = decimal(kCastellanGate);
        in.commandergate = decimal(kCommanderGate);
    }

    // Counts, in field order: all melee counts, then ranged, 1st tools, 2nd tools, gate tools.
    const auto count = [&](int edit) { return static_cast<TCount>(field(edit, Conversion::Count)); };
    // Five separate loops, because the order decides which refusal is raised: a bad melee count in
    // wave 6 is reported before a bad ranged count in wave 1.
    for (int w = 1; w <= kWaves; ++w)
        in.counts[w].mnumber = count(CountField(w, WaveCount::Melee));
    for (int w = 1; w <= kWaves; ++w)
        in.counts[w].rnumber = count(CountField(w, WaveCount::Ranged));
    for (int w = 1; w <= kWaves; ++w)
        in.counts[w].toolnumber = count(CountField(w, WaveCount::Tool));
    for (int w = 1; w <= kWaves; ++w)
        in.counts[w].tool2number = count(CountField(w, WaveCount::Tool2));
    for (int w = 1; w <= kWaves; ++w)
        in.counts[w].gatenumber = count(CountField(w, WaveCount::GateTools));
    in.troops = count(kGarrisonField);

    // The fields every wave reads, in the order the first wave reads them.
    in.castellanmelee = decimal(kCastellanMelee);
    in.meleepercent = TextToReal(form.LabelText(kMeleePercentLabel), separator);
    // A refused melee share is raised at once, but a refused ranged share is stored in the inputs
    // and reading goes on, so a refused commander's bonus below is raised ahead of it.
    try {
        in.rangedpercent = TextToReal(form.LabelText(kRangedPercentLabel), separator);
    } catch (const CalcError &refused) {
        in.rangedpercentRefused = refused;
    }
    in.commandermelee = decimal(kCommanderMelee);
    in.commanderranged = decimal(kCommanderRanged);
    return in;
}

}  // namespace

BattleInputs ReadInputs(const FormView &form)
{
    const std::string separator = form.DecimalSeparator();
    return ReadInputsWith(form, separator, [&](int edit, Conversion conversion) {
        return Converted(form.EditText(edit), conversion, separator);
    });
}

void FieldInputs::Changed(int edit)
{
    // Numbers outside 1 to kLastInputField have no kept value and are ignored; entry 0 of the
    // array stays unused.
    if (edit >= 1 && edit <= kLastInputField)
        m_fields[static_cast<std::size_t>(edit)].known = false;
}

void FieldInputs::ChangedAll()
{
    for (Field &field : m_fields)
        field.known = false;
}

BattleInputs FieldInputs::Read(const FormView &form)
{
    const std::string separator = form.DecimalSeparator();
    // The kept numbers were converted under the old separator, so they must be dropped before any
    // field is asked for.
    if (separator != m_separator) {
        ChangedAll();
        m_separator = separator;
    }
    return ReadInputsWith(form, separator, [&](int edit, Conversion conversion) {
        Field &field = m_fields[static_cast<std::size_t>(edit)];
        if (!field.known) {
            // Storing a new value does not clear an old refusal: without this reset a corrected
            // field would still be refused.
            field.refused.reset();
            try {
                field.value = Converted(form.EditText(edit), conversion, separator);
            } catch (const CalcError &refused) {
                field.refused = refused;
            }
            // A refusal is kept like a value, so an unchanged bad text is raised again on later
            // reads without another conversion.
            field.known = true;
        }
        // Raised here, in reading order, so fields further on keep their unknown mark and are
        // converted once reading gets that far.
        if (field.refused)
            throw *field.refused;
        return field.value;
    });
}

void FieldInputs::Recalculate(TBattleState &state, FormView &form)
{
    FightWaves(state, Read(form));
    ShowResults(state, form);
}

WaveTexts ResultTexts(const TWaveResult &result, std::string_view separator)
{
    // The order must follow WaveTexts' members: all six are strings, so two swapped entries would
    // compile and show under the wrong labels.
    return {FormatOneDecimal(result.wall, separator), FormatOneDecimal(result.ranged, separator),
            FormatOneDecimal(result.moat, separator), FormatOneDecimal(result.gate, separator),
            FormatGeneral(result.loss, separator),    std::to_string(result.left)};
}

void ShowResults(const TBattleState &state, FormView &form)
{
    // The labels are written as the fields are read: one decimal separator per run.
    const std::string separator = form.DecimalSeparator();
    for (int w = 1; w <= kWaves; ++w) {
        const ResultLabels &labels = kResultLabels[w];
        const TWaveResult &result = state.results[w];
        const WaveTexts texts = ResultTexts(result, separator);
        form.SetLabelText(labels.loss, texts.loss);
        form.SetLabelText(labels.left, texts.left);
        // One defender left is still green; zero turns the label maroon.
        form.SetLabelColour(labels.left, result.left > 0 ? kGreen : kMaroon);
        form.SetLabelText(labels.wall, texts.wall);
        form.SetLabelText(labels.ranged, texts.ranged);
        form.SetLabelText(labels.moat, texts.moat);
        form.SetLabelText(labels.gate, texts.gate);
    }
}

void Recalculate(TBattleState &state, FormView &form)
{
    FightWaves(state, ReadInputs(form));
    ShowResults(state, form);
}
