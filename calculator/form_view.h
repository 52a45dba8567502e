#pragma once
// The calculator window as the calculator sees it. Input fields (Edit1..Edit45) and labels
// (Label6..Label51) are addressed by their number; pictures (Image1..Image88) only for
// visibility. The Qt window implements this for the real program; a plain in-memory form
// implements it for tests and for runs without a display. Each field's and each label's number
// is written here once.

#include "engine/battle_state.h"
#include "engine/wave.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class ControlKind { Edit, Label, Image };

struct ControlRef {
    ControlKind kind;
    int number;
    friend bool operator==(const ControlRef &, const ControlRef &) = default;
};

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// The input fields: the castle's values, the garrison and each wave's five counts.
constexpr int CastleField(CastleValue value)
{
    return 1 + static_cast<int>(value);
}
constexpr int kBaseWall = CastleField(CastleValue::BaseWall), kBaseMoat = CastleField(CastleValue::BaseMoat),
              kBaseGate = CastleField(CastleValue::BaseGate);
constexpr int kCommanderMelee = CastleField(CastleValue::CommanderMelee),
              kCommanderRanged = CastleField(CastleValue::CommanderRanged),
              kCommanderWall = CastleField(CastleValue::CommanderWall),
              kCommanderMoat = CastleField(CastleValue::CommanderMoat),
              kCommanderGate = CastleField(CastleValue::CommanderGate);
constexpr int kCastellanMelee = CastleField(CastleValue::CastellanMelee),
              kCastellanRanged = CastleField(CastleValue::CastellanRanged),
              kCastellanWall = CastleField(CastleValue::CastellanWall),
              kCastellanMoat = CastleField(CastleValue::CastellanMoat),
              kCastellanGate = CastleField(CastleValue::CastellanGate);
constexpr int kGarrisonField = kCastellanGate + 1;

constexpr int kCountsPerWave = static_cast<int>(WaveCount::GateTools) + 1;
constexpr int CountField(int wave, WaveCount count)
{
    return kGarrisonField + 1 + kCountsPerWave * (wave - 1) + static_cast<int>(count);
}
constexpr int kLastInputField = CountField(kWaves, WaveCount::GateTools);

// The split labels, which the split writes and the calculation reads.
constexpr int kRangedPercentLabel = 6, kMeleeTroopsLabel = 7, kRangedTroopsLabel = 8, kMeleePercentLabel = 9;

// The result labels of each wave (index 1..6).
struct ResultLabels {
    int loss, left, wall, ranged, moat, gate;
};
inline constexpr std::array<ResultLabels, kWaves + 1> kResultLabels{{
    {},
    {40, 10, 16, 17, 18, 19},
    {41, 11, 20, 21, 22, 23},
    {42, 12, 24, 25, 26, 27},
    {43, 13, 28, 29, 30, 31},
    {44, 14, 32, 33, 34, 35},
    {45, 15, 36, 37, 38, 39},
}};

// Whether the recalculation or the garrison split writes the label's number: a wave's result or
// a troop count (the split's shares are written at every load and stay out of it).
constexpr bool WrittenByCalculation(int label)
{
    if (label == kMeleeTroopsLabel || label == kRangedTroopsLabel)
        return true;
    for (const ResultLabels &wave : kResultLabels)
        if (wave.loss > 0 &&
            (label == wave.loss || label == wave.left || label == wave.wall || label == wave.ranged ||
             label == wave.moat || label == wave.gate))
            return true;
    return false;
}

constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kMaroon{128, 0, 0};

class FormView {
public:
    virtual ~FormView() = default;

    virtual std::string EditText(int edit) const = 0;
    // Setting a text that differs from the current one runs the field's change handler, as if
    // the user had typed it; setting the same text does nothing.
    virtual void SetEditText(int edit, std::string_view text) = 0;

    virtual std::string LabelText(int label) const = 0;
    virtual void SetLabelText(int label, std::string_view text) = 0;
    virtual void SetLabelColour(int label, Rgb colour) = 0;

    virtual void SetVisible(ControlRef control, bool visible) = 0;

    virtual bool FrontChecked() const = 0;
    // Ticks or unticks the FRONT box without running its click handler: the caller recalculates.
    virtual void SetFrontChecked(bool checked) = 0;
    virtual int SliderPosition() const = 0;
    // Moves the slider without running its change handler: the caller lets the split follow.
    virtual void SetSliderPosition(int position) = 0;

    // The user's decimal separator, which decimal field texts are written with.
    virtual std::string DecimalSeparator() const { return "."; }
};
