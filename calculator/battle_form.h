#pragma once
// The battle as the window shows it: the castle fields, the garrison and the split labels read
// and converted into the engine's inputs, and every wave's results written back as label texts
// and the colour of its left-on-the-wall label. The engine fights with numbers only.

#include "calculator/form_view.h"
#include "engine/battle_state.h"
#include "engine/wave.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Converts the window's texts in the order the calculator reads them; raises CalcError with the
// conversion's message at the first text that does not convert.
BattleInputs ReadInputs(const FormView &form);

// The texts of one wave's result labels, with `separator` before a fraction.
struct WaveTexts {
    std::string wall, ranged, moat, gate, loss, left;
    friend bool operator==(const WaveTexts &, const WaveTexts &) = default;
};
WaveTexts ResultTexts(const TWaveResult &result, std::string_view separator);

// Writes every wave's result labels and the colour of its left-on-the-wall label.
void ShowResults(const TBattleState &state, FormView &form);

// ReadInputs, FightWaves and ShowResults: a refused text leaves every label as it was.
void Recalculate(TBattleState &state, FormView &form);

// The fields' converted numbers, kept between recalculations: a field is read and converted again
// only once it may have changed, so that a recalculation after a change of one field reads that
// field alone. Whoever changes a field's text says so (Changed). The split labels, the FRONT box
// and the decimal separator are read at every recalculation; another separator converts every
// field anew.
class FieldInputs {
public:
    void Changed(int edit);
    void ChangedAll();
    // The inputs ReadInputs gives, and the same refusal of the same field first.
    BattleInputs Read(const FormView &form);
    // Recalculate with the kept numbers.
    void Recalculate(TBattleState &state, FormView &form);

private:
    struct Field {
        bool known = false;
        Real value = 0;
        std::optional<CalcError> refused;
    };
    std::array<Field, kLastInputField + 1> m_fields{};
    std::string m_separator;
};
