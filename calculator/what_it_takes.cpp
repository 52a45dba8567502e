/*
 * Answers what it would take to hold or to take the wall, and puts the answers into words. The
 * Answer functions read the form's inputs and pass them with the battle state to the searches. The
 * Wording functions pick a message template and its arguments, and the Sentence and Lines
 * functions run those same templates through Worded, so both forms of an answer choose the same
 * message.
 */
#include "calculator/what_it_takes.h"
#include "calculator/wording.h"

#include "calculator/battle_form.h"

#include <string>

namespace {

// The counts come from the form's inputs and the rest of the wave from the battle state. They are
// joined in a copy, so the state stays as it is.
bool Attacked(const TBattleState &state, const BattleInputs &inputs, int wave)
{
    TWaveSetup setup = state.waves[wave];
    setup.mnumber = inputs.counts[wave].mnumber;
    setup.rnumber = inputs.counts[wave].rnumber;
    return HasAttackers(setup);
}

}  // namespace

WhatItTakes AnswerWhatItTakes(const TBattleState &state, const FormView &form, const SearchProgress &progress)
{
    // Read once, so the garrison and all waves are answered for the same field values.
    const BattleInputs inputs = ReadInputs(form);
    WhatItTakes answers;
    answers.garrison = MinimumGarrison(state, inputs, progress);
    // A wave without attackers gets no entry, so a position in the list is not a wave number; each
    // answer carries its own.
    for (int w = 1; w <= kWaves; ++w)
        if (Attacked(state, inputs, w))
            answers.attackers.push_back(MinimumMeleeAttackers(state, inputs, w));
    return answers;
}

GarrisonAnswer AnswerMinimumGarrison(const TBattleState &state, const FormView &form)
{
    return MinimumGarrison(state, ReadInputs(form));
}

// The wave is searched as given, without the Attacked test that AnswerWhatItTakes makes first.
AttackerAnswer AnswerMinimumAttackers(const TBattleState &state, const FormView &form, int wave)
{
    return MinimumMeleeAttackers(state, ReadInputs(form), wave);
}

Wording GarrisonWording(const GarrisonAnswer &answer)
{
    switch (answer.kind) {
    case GarrisonAnswer::Kind::NoAttack:
        return {QT_TRANSLATE_NOOP("PlayerTools", "No wave has attackers: a garrison of 1 holds."), {}};
    case GarrisonAnswer::Kind::NoneHolds:
        return {QT_TRANSLATE_NOOP("PlayerTools", "No garrison up to %1 holds after wave %2, the last with attackers."),
                {std::to_string(kMaxCount), std::to_string(answer.lastWave)}};
    case GarrisonAnswer::Kind::Found: break;
    }
    // Singular and plural are whole sentences, each a literal inside the macro, so that Qt's tools
    // can collect them for translation. With a garrison of 40, 1 left and wave 3, the singular is
    // used; 0 left would take the plural.
    return {answer.left == 1 ? QT_TRANSLATE_NOOP("PlayerTools",
                                                 "The smallest garrison that holds is %1: %2 defender "
                                                 "left after wave %3, the last with attackers.")
                             : QT_TRANSLATE_NOOP("PlayerTools",
                                                 "The smallest garrison that holds is %1: %2 defenders "
                                                 "left after wave %3, the last with attackers."),
            {std::to_string(answer.garrison), std::to_string(answer.left), std::to_string(answer.lastWave)}};
}

// The order decides: fallsBefore is tested before the number, so an answer of 0 attackers for a
// wall that has already fallen is FallenBefore, not WithoutMelee.
AttackersOutcome OutcomeOf(const AttackerAnswer &answer)
{
    if (answer.kind == AttackerAnswer::Kind::NoneTakes)
        return AttackersOutcome::NoneTakes;
    if (answer.fallsBefore)
        return AttackersOutcome::FallenBefore;
    return answer.attackers == 0 ? AttackersOutcome::WithoutMelee : AttackersOutcome::WithMelee;
}

Wording AttackersWording(const AttackerAnswer &answer)
{
    const std::string wave = std::to_string(answer.wave), now = std::to_string(answer.current);
    switch (OutcomeOf(answer)) {
    case AttackersOutcome::NoneTakes:
        return {QT_TRANSLATE_NOOP("PlayerTools", "Wave %1: not even %2 melee attackers take the wall (it has %3)."),
                {wave, std::to_string(kMaxCount), now}};
    case AttackersOutcome::FallenBefore:
        return {QT_TRANSLATE_NOOP("PlayerTools", "Wave %1: the wall has fallen before it."), {wave}};
    // There is no needed number to give here, so the current count is %2; in the other sentences
    // that show it, it is %3.
    case AttackersOutcome::WithoutMelee:
        return {QT_TRANSLATE_NOOP("PlayerTools", "Wave %1 takes the wall without melee attackers (it has %2)."),
                {wave, now}};
    case AttackersOutcome::WithMelee: break;
    }
    return {answer.attackers == 1
                ? QT_TRANSLATE_NOOP("PlayerTools", "Wave %1 takes the wall with %2 melee attacker (it has %3).")
                : QT_TRANSLATE_NOOP("PlayerTools", "Wave %1 takes the wall with %2 melee attackers (it has %3)."),
            {wave, std::to_string(answer.attackers), now}};
}

std::vector<Wording> WhatItTakesWording(const WhatItTakes &answers)
{
    // The garrison's line comes first, then one per answered wave in the order of the list; with
    // no attacked wave it stands alone.
    std::vector<Wording> lines{GarrisonWording(answers.garrison)};
    for (const AttackerAnswer &answer : answers.attackers)
        lines.push_back(AttackersWording(answer));
    return lines;
}

std::string GarrisonSentence(const GarrisonAnswer &answer)
{
    return Worded(GarrisonWording(answer));
}

std::string AttackersSentence(const AttackerAnswer &answer)
{
    return Worded(AttackersWording(answer));
}

std::vector<std::string> WhatItTakesLines(const WhatItTakes &answers)
{
    std::vector<std::string> lines;
    // The loop keeps the returned vector alive until it ends, so the reference to each line stays
    // valid.
    for (const Wording &line : WhatItTakesWording(answers))
        lines.push_back(Worded(line));
    return lines;
}
