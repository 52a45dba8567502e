#pragma once
// "What does it take" for the setup a form shows: the smallest garrison that holds and, for every
// wave with attackers, the smallest number of its melee attackers that takes the wall, with the
// sentences the window's answer box and the command line print.

#include "calculator/player_tools.h"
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
WhatItTakes AnswerWhatItTakes(const TBattleState &state, const FormView &form, const SearchProgress &progress = {});
// Only the garrison, or only one wave's melee attackers (any wave 1..6).
GarrisonAnswer AnswerMinimumGarrison(const TBattleState &state, const FormView &form);
AttackerAnswer AnswerMinimumAttackers(const TBattleState &state, const FormView &form, int wave);

// One sentence per answer: "The smallest garrison that holds is 213: 1 defender left after wave 2,
// the last with attackers." / "Wave 3 takes the wall with 1234 melee attackers (it has 100)." The
// wordings are the window's, in its translations; the sentences the command line's English.
enum class AttackersOutcome { NoneTakes, FallenBefore, WithoutMelee, WithMelee };
AttackersOutcome OutcomeOf(const AttackerAnswer &answer);
Wording GarrisonWording(const GarrisonAnswer &answer);
Wording AttackersWording(const AttackerAnswer &answer);
std::vector<Wording> WhatItTakesWording(const WhatItTakes &answers);
std::string GarrisonSentence(const GarrisonAnswer &answer);
std::string AttackersSentence(const AttackerAnswer &answer);
std::vector<std::string> WhatItTakesLines(const WhatItTakes &answers);
