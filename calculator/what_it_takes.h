#pragma once
// "What does it take" for the setup a form shows: the smallest garrison that holds and, for every
// wave with attackers, the smallest number of its melee attackers that takes the wall, with the
// sentences the window's answer box and the command line print.

#include "engine/battle_state.h"
#include "calculator/form_view.h"
#include "engine/what_it_takes.h"

#include <string>
#include <vector>

struct WhatItTakes {
    GarrisonAnswer garrison;
    std::vector<AttackerAnswer> attackers;  // one per wave with attackers, in wave order
};

// Reads the form's inputs as a recalculation does and answers for the state's units and tools.
// Raises CalcError when the calculation refuses the setup.
WhatItTakes AnswerWhatItTakes(const TBattleState &state, const FormView &form,
                              const SearchProgress &progress = {});
// Only the garrison, or only one wave's melee attackers (any wave 1..6).
GarrisonAnswer AnswerMinimumGarrison(const TBattleState &state, const FormView &form);
AttackerAnswer AnswerMinimumAttackers(const TBattleState &state, const FormView &form, int wave);

// One sentence per answer: "A garrison of 213 holds: 1 defender left after wave 2, the last
// with attackers." / "Wave 3 takes the wall with 1234 melee attackers (it has 100)."
// Which sentence answers a wave; the window words the same choice in the user's language.
enum class AttackersOutcome { NoneTakes, FallenBefore, WithoutMelee, WithMelee };
AttackersOutcome OutcomeOf(const AttackerAnswer &answer);
std::string GarrisonSentence(const GarrisonAnswer &answer);
std::string AttackersSentence(const AttackerAnswer &answer);
std::vector<std::string> WhatItTakesLines(const WhatItTakes &answers);
