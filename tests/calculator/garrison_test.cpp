/*
 * Checks how a garrison total is split between melee and ranged troops, and which changes lead to
 * a recalculation, on a form held in memory. A changed garrison field runs Edit14Change through
 * the form's handler, while the slider and front handlers are called directly with a recalculator
 * that counts its calls. The garrison handler splits by the melee percentage already on the label;
 * the slider handler sets the percentages first. The flag splitenabled gates the split on a
 * garrison edit, and recalcenabled gates the recalculation, so the tests set flags and label
 * before the text that depends on them.
 */
#include "calculator/form_design.h"
#include "calculator/messages.h"
#include "calculator/garrison.h"
#include "calculator/memory_form.h"
#include "engine/error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A form whose garrison field runs the garrison handler on every change, as the window does.
struct Garrison {
    TBattleState state;
    MemoryForm form;
    int recalculations = 0;
    // This lambda and the edit handler below hold the address of this object, so a Garrison must
    // not be copied or moved once built.
    Recalculator recalculate = [this] { ++recalculations; };

    Garrison()
    {
        form.OnEditChanged([this](int edit) {
            if (edit == kGarrisonField)
                Edit14Change(state, form);
        });
    }
    std::string Split() const
    {
        return form.LabelText(kMeleePercentLabel) + "/" + form.LabelText(kRangedPercentLabel) + " " +
            form.LabelText(kMeleeTroopsLabel) + "/" + form.LabelText(kRangedTroopsLabel);
    }
};

struct SplitRow {
    const char *name;
    const char *garrison;
    int slider;
    const char *split;  // melee % / ranged %  melee troops / ranged troops
};

class SliderSplit : public testing::TestWithParam<SplitRow> {};

TEST_P(SliderSplit, ShowsPercentagesAndTroops)
{
    Garrison g;
    g.state.splitenabled = 1;
    // The garrison handler, run by the next call, takes its percentage from this label. The slider
    // then replaces the 50, so a result of 70/30 must come from the slider position.
    g.form.SetLabelText(kMeleePercentLabel, "50");
    g.form.SetEditText(kGarrisonField, GetParam().garrison);
    g.form.SetSliderPosition(GetParam().slider);
    ScrollBar1Change(g.state, g.form, g.recalculate);
    EXPECT_EQ(g.Split(), GetParam().split);
}

// The position is minus the melee percentage. Melee troops are rounded down and ranged troops get
// the rest: 5 at 70 % is 3.5, so 3 and 2. The last row's 40000000 * 70 is 2800000000, more than a
// signed 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Garrison, SliderSplit,
    testing::Values(SplitRow{"start_position", "320", -70, "70/30 224/96"},
                    SplitRow{"remainder_goes_to_ranged", "5", -70, "70/30 3/2"},
                    SplitRow{"single_soldier_half_and_half", "1", -50, "50/50 0/1"},
                    SplitRow{"all_melee", "320", -100, "100/0 320/0"}, SplitRow{"all_ranged", "320", 0, "0/100 0/320"},
                    SplitRow{"garrison_beyond_32_bit_products", "40000000", -70, "70/30 28000000/12000000"}),
    [](const auto &info) { return std::string(info.param.name); });

struct GarrisonTextRow {
    const char *name;
    const char *typed;
    const char *kept;
};

class GarrisonText : public testing::TestWithParam<GarrisonTextRow> {};

TEST_P(GarrisonText, NeverDropsBelowOne)
{
    Garrison g;
    g.state.splitenabled = 1;
    g.form.SetLabelText(kMeleePercentLabel, "70");
    g.form.SetEditText(kGarrisonField, "320");
    g.form.SetEditText(kGarrisonField, GetParam().typed);
    // Only a value below one is replaced: "007" counts as 7, so its text stays as typed.
    EXPECT_EQ(g.form.EditText(kGarrisonField), GetParam().kept);
    const int troops = std::stoi(g.form.EditText(kGarrisonField));
    EXPECT_EQ(std::stoll(g.form.LabelText(kMeleeTroopsLabel)) + std::stoll(g.form.LabelText(kRangedTroopsLabel)),
              troops);
    // The garrison handler is given no recalculator, so an edit by itself must leave the counter
    // at 0.
    EXPECT_EQ(g.recalculations, 0);
}

INSTANTIATE_TEST_SUITE_P(Garrison, GarrisonText,
                         testing::Values(GarrisonTextRow{"emptied", "", "1"}, GarrisonTextRow{"zero", "0", "1"},
                                         GarrisonTextRow{"negative_from_a_settings_file", "-5", "1"},
                                         GarrisonTextRow{"leading_zeros_kept", "007", "007"},
                                         GarrisonTextRow{"ordinary", "12", "12"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Garrison, TextThatIsNotAnIntegerIsRefusedAndStays)
{
    Garrison g;
    g.state.splitenabled = 1;
    g.form.SetLabelText(kMeleePercentLabel, "70");
    g.form.SetEditText(kGarrisonField, "320");
    EXPECT_THROW(
        {
            try {
                g.form.SetEditText(kGarrisonField, "3a");
            } catch (const CalcError &error) {
                EXPECT_EQ(TextOf(error.Lines().at(0).message.value()), "'3a' is not a valid integer value");
                // The inner catch checks the wording; throwing again lets EXPECT_THROW see the
                // type.
                throw;
            }
        },
        CalcError);
    EXPECT_EQ(g.form.EditText(kGarrisonField), "3a");
    // The ranged percentage was never set, hence the gap after "70/". The troops are still those
    // of 320, as the refused text changed neither label.
    EXPECT_EQ(g.Split(), "70/ 224/96");
}

TEST(Garrison, SplitWaitsUntilEnabled)
{
    Garrison g;
    g.form.SetLabelText(kMeleeTroopsLabel, "Label6");
    g.form.SetEditText(kGarrisonField, "5");
    g.form.SetEditText(kGarrisonField, "");
    // Raising an empty garrison to 1 does not wait for splitenabled; only the troop labels do.
    EXPECT_EQ(g.form.EditText(kGarrisonField), "1");
    EXPECT_EQ(g.form.LabelText(kMeleeTroopsLabel), "Label6");
}

TEST(Garrison, SliderRecalculatesOnlyWhenEnabledAndGarrisonPresent)
{
    Garrison g;
    g.form.SetEditText(kGarrisonField, "320");
    ScrollBar1Change(g.state, g.form, g.recalculate);
    EXPECT_EQ(g.recalculations, 0);
    g.state.recalcenabled = 1;
    ScrollBar1Change(g.state, g.form, g.recalculate);
    EXPECT_EQ(g.recalculations, 1);

    MemoryForm bare;  // a garrison field with no change handler can be empty
    // recalcenabled is still 1 here, so it is the empty garrison that holds the recalculation
    // back; the split counts it as 0.
    ScrollBar1Change(g.state, bare, g.recalculate);
    EXPECT_EQ(bare.LabelText(kMeleeTroopsLabel), "0");
    EXPECT_EQ(bare.LabelText(kRangedTroopsLabel), "0");
    EXPECT_EQ(g.recalculations, 1);
}

TEST(Garrison, FrontShowsAndHidesExactlyTheGateGroup)
{
    Garrison g;
    g.form.SetFrontChecked(true);
    CheckBox1Click(g.state, g.form, g.recalculate, form_design::kGateGroup);
    // The group is shown even while recalculation is off.
    EXPECT_EQ(g.recalculations, 0);
    for (const ControlRef &c : form_design::kGateGroup)
        EXPECT_TRUE(g.form.IsVisible(c));

    g.state.recalcenabled = 1;
    g.form.SetFrontChecked(false);
    CheckBox1Click(g.state, g.form, g.recalculate, form_design::kGateGroup);
    EXPECT_EQ(g.recalculations, 1);
    for (const ControlRef &c : form_design::kGateGroup)
        EXPECT_FALSE(g.form.IsVisible(c));
    // The castle's own gate inputs stay.
    EXPECT_TRUE(g.form.IsVisible({ControlKind::Edit, kBaseGate}));
    EXPECT_TRUE(g.form.IsVisible({ControlKind::Edit, CountField(1, WaveCount::Tool2)}));
    // The last wave's gate tools must be in the group, and just once, so a group that stops a wave
    // short fails here.
    EXPECT_EQ(std::count(form_design::kGateGroup.begin(), form_design::kGateGroup.end(),
                         ControlRef{ControlKind::Edit, CountField(kWaves, WaveCount::GateTools)}),
              1);
}

}  // namespace
