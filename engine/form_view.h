#pragma once
// The calculator window as the battle engine sees it. Input fields (Edit1..Edit45) and labels
// (Label6..Label51) are addressed by their number; pictures (Image1..Image88) only for
// visibility. The Qt window implements this for the real program; a plain in-memory form
// implements it for tests and for runs without a display.

#include "engine/battle_state.h"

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
constexpr int kBaseWall = 1, kBaseMoat = 2, kBaseGate = 3;
constexpr int kCommanderMelee = 4, kCommanderRanged = 5, kCommanderWall = 6, kCommanderMoat = 7,
              kCommanderGate = 8;
constexpr int kCastellanMelee = 9, kCastellanRanged = 10, kCastellanWall = 11,
              kCastellanMoat = 12, kCastellanGate = 13;
constexpr int kGarrisonField = 14;

enum class WaveCount { Melee, Ranged, Tool, Tool2, GateTools };
constexpr int CountField(int wave, WaveCount count) { return 15 + 5 * (wave - 1) + static_cast<int>(count); }
constexpr int kLastInputField = CountField(kWaves, WaveCount::GateTools);

// The split labels, which the split writes and the calculation reads.
constexpr int kRangedPercentLabel = 6, kMeleeTroopsLabel = 7, kRangedTroopsLabel = 8, kMeleePercentLabel = 9;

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
