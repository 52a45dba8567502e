#include "calculator/battle_form.h"

#include "calculator/number_text.h"
#include "engine/error.h"

#include <string>

BattleInputs ReadInputs(const FormView &form)
{
    const std::string separator = form.DecimalSeparator();
    const auto integer = [&](int edit) { return static_cast<Real>(TextToInteger(form.EditText(edit))); };
    const auto decimal = [&](int edit) { return TextToReal(form.EditText(edit), separator); };

    BattleInputs in;
    in.basewall = integer(kBaseWall);
    in.castellanwall = decimal(kCastellanWall);
    in.commanderwall = decimal(kCommanderWall);
    in.castellanranged = decimal(kCastellanRanged);
    in.basemoat = integer(kBaseMoat);
    in.castellanmoat = decimal(kCastellanMoat);
    in.commandermoat = decimal(kCommanderMoat);
    in.front = form.FrontChecked();
    if (in.front) {
        in.basegate = integer(kBaseGate);
        in.castellangate = decimal(kCastellanGate);
        in.commandergate = decimal(kCommanderGate);
    }

    // Counts, in field order: all melee counts, then ranged, 1st tools, 2nd tools, gate tools.
    const auto count = [&](int wave, WaveCount which) {
        return TextToCount(form.EditText(CountField(wave, which)), separator);
    };
    for (int w = 1; w <= kWaves; ++w)
        in.counts[w].mnumber = count(w, WaveCount::Melee);
    for (int w = 1; w <= kWaves; ++w)
        in.counts[w].rnumber = count(w, WaveCount::Ranged);
    for (int w = 1; w <= kWaves; ++w)
        in.counts[w].toolnumber = count(w, WaveCount::Tool);
    for (int w = 1; w <= kWaves; ++w)
        in.counts[w].tool2number = count(w, WaveCount::Tool2);
    for (int w = 1; w <= kWaves; ++w)
        in.counts[w].gatenumber = count(w, WaveCount::GateTools);
    in.troops = TextToCount(form.EditText(kGarrisonField), separator);

    // The fields every wave reads, in the order the first wave reads them.
    in.castellanmelee = decimal(kCastellanMelee);
    in.meleepercent = TextToReal(form.LabelText(kMeleePercentLabel), separator);
    try {
        in.rangedpercent = TextToReal(form.LabelText(kRangedPercentLabel), separator);
    } catch (const CalcError &refused) {
        in.rangedpercentRefused = refused;
    }
    in.commandermelee = decimal(kCommanderMelee);
    in.commanderranged = decimal(kCommanderRanged);
    return in;
}

WaveTexts ResultTexts(const TWaveResult &result, std::string_view separator)
{
    return {FormatOneDecimal(result.wall, separator), FormatOneDecimal(result.ranged, separator),
            FormatOneDecimal(result.moat, separator), FormatOneDecimal(result.gate, separator),
            FormatGeneral(result.loss, separator), std::to_string(result.left)};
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
