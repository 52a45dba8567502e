#include "calculator/what_it_takes.h"

#include "calculator/battle_form.h"

#include <string>

namespace {

std::string Soldiers(std::int32_t count, const char *one, const char *many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool Attacked(const TBattleState &state, const BattleInputs &inputs, int wave)
{
    TWaveSetup setup = state.waves[wave];
    setup.mnumber = inputs.counts[wave].mnumber;
    setup.rnumber = inputs.counts[wave].rnumber;
    return HasAttackers(setup);
}

} // namespace

WhatItTakes AnswerWhatItTakes(const TBattleState &state, const FormView &form, const SearchProgress &progress)
{
    const BattleInputs inputs = ReadInputs(form);
    WhatItTakes answers;
    answers.garrison = MinimumGarrison(state, inputs, progress);
    for (int w = 1; w <= kWaves; ++w)
        if (Attacked(state, inputs, w))
            answers.attackers.push_back(MinimumMeleeAttackers(state, inputs, w));
    return answers;
}

GarrisonAnswer AnswerMinimumGarrison(const TBattleState &state, const FormView &form)
{
    return MinimumGarrison(state, ReadInputs(form));
}

AttackerAnswer AnswerMinimumAttackers(const TBattleState &state, const FormView &form, int wave)
{
    return MinimumMeleeAttackers(state, ReadInputs(form), wave);
}

std::string GarrisonSentence(const GarrisonAnswer &answer)
{
    switch (answer.kind) {
    case GarrisonAnswer::Kind::NoAttack:
        return "No wave has attackers: a garrison of 1 holds.";
    case GarrisonAnswer::Kind::NoneHolds:
        return "No garrison up to " + std::to_string(kMaxCount) + " holds after wave " +
               std::to_string(answer.lastWave) + ", the last with attackers.";
    case GarrisonAnswer::Kind::Found:
        break;
    }
    return "The smallest garrison that holds is " + std::to_string(answer.garrison) + ": " +
           Soldiers(answer.left, "defender", "defenders") + " left after wave " + std::to_string(answer.lastWave) +
           ", the last with attackers.";
}

AttackersOutcome OutcomeOf(const AttackerAnswer &answer)
{
    if (answer.kind == AttackerAnswer::Kind::NoneTakes)
        return AttackersOutcome::NoneTakes;
    if (answer.fallsBefore)
        return AttackersOutcome::FallenBefore;
    return answer.attackers == 0 ? AttackersOutcome::WithoutMelee : AttackersOutcome::WithMelee;
}

std::string AttackersSentence(const AttackerAnswer &answer)
{
    const std::string wave = "Wave " + std::to_string(answer.wave);
    const std::string now = " (it has " + std::to_string(answer.current) + ")";
    switch (OutcomeOf(answer)) {
    case AttackersOutcome::NoneTakes:
        return wave + ": not even " + std::to_string(kMaxCount) + " melee attackers take the wall" + now + ".";
    case AttackersOutcome::FallenBefore:
        return wave + ": the wall has fallen before it.";
    case AttackersOutcome::WithoutMelee:
        return wave + " takes the wall without melee attackers" + now + ".";
    case AttackersOutcome::WithMelee:
        break;
    }
    return wave + " takes the wall with " + Soldiers(answer.attackers, "melee attacker", "melee attackers") + now + ".";
}

std::vector<std::string> WhatItTakesLines(const WhatItTakes &answers)
{
    std::vector<std::string> lines{GarrisonSentence(answers.garrison)};
    for (const AttackerAnswer &answer : answers.attackers)
        lines.push_back(AttackersSentence(answer));
    return lines;
}
