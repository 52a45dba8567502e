/*
 * Runs the battle calculation on a form held in memory and compares label texts, label colours and
 * stored results with numbers worked out by hand. A Battle pairs the state with that form: castle
 * texts and counts go into fields, bonuses and powers straight into the state, then Run calculates
 * and the labels are read. Many cases start from WorkedExample and change a few inputs, so
 * altering one of its numbers shifts expectations all through the tests. Tables of rows drive the
 * checks of results, refused texts and extreme inputs. The last tests compare runs on kept field
 * numbers with runs that read every field.
 */
#include "calculator/battle_form.h"
#include "calculator/messages.h"
#include "calculator/memory_form.h"
#include "engine/error.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Result labels of each wave (index 1..6), column by column.
constexpr std::array<int, kWaves + 1> Column(int ResultLabels::*label)
{
    // Place 0 stays 0 and stands for no wave, so a wave number indexes the array directly.
    std::array<int, kWaves + 1> labels{};
    for (int w = 1; w <= kWaves; ++w)
        labels[static_cast<std::size_t>(w)] = kResultLabels[static_cast<std::size_t>(w)].*label;
    return labels;
}
constexpr auto kLoss = Column(&ResultLabels::loss), kLeft = Column(&ResultLabels::left),
               kWall = Column(&ResultLabels::wall), kRanged = Column(&ResultLabels::ranged),
               kMoat = Column(&ResultLabels::moat), kGate = Column(&ResultLabels::gate);
// Lists the labels wave by wave, six to a wave in the order loss, left, wall, ranged, moat, gate.
// Code that picks a result by position relies on this order: kLoss[1] is at 0, kLeft[1] at 1 and
// kLoss[2] at 6.
constexpr std::array<int, 6 * kWaves> AllResultLabels()
{
    std::array<int, 6 * kWaves> labels{};
    std::size_t n = 0;
    for (int w = 1; w <= kWaves; ++w)
        for (const auto *column : {&kLoss, &kLeft, &kWall, &kRanged, &kMoat, &kGate})
            labels[n++] = (*column)[static_cast<std::size_t>(w)];
    return labels;
}
constexpr auto kAllResultLabels = AllResultLabels();

// A castle with every field at "0", a garrison and a melee/ranged split.
struct Battle {
    TBattleState state;
    MemoryForm form;

    // The zeros go in before the garrison, so that the loop cannot overwrite it. The split is
    // handed over as label texts because the run takes it from the form: 320 defenders at 70
    // percent are 224 melee and 96 ranged.
    Battle(const char *garrison, int meleePercent)
    {
        for (int edit = 1; edit <= kLastInputField; ++edit)
            form.SetEditText(edit, "0");
        form.SetEditText(kGarrisonField, garrison);
        form.SetLabelText(kMeleePercentLabel, std::to_string(meleePercent));
        form.SetLabelText(kRangedPercentLabel, std::to_string(100 - meleePercent));
    }
    void Field(int edit, const char *text) { form.SetEditText(edit, text); }
    std::string Label(int label) const { return form.LabelText(label); }
    // Reads every field afresh, and lets a CalcError through to the test.
    void Run() { Recalculate(state, form); }
};

// The castle of the worked example: loses 44 of 320 in wave 1 and 48 of 276 in wave 2.
Battle WorkedExample()
{
    Battle b("320", 70);
    // The wall comes to 80 + 20 + 50 - 30 = 120: base, castellan and slot bonus add up, the
    // commander takes away.
    b.Field(kBaseWall, "80");
    b.Field(kCastellanWall, "20");
    b.Field(kCommanderWall, "30");
    b.state.slots[1].wallbonus = 50;
    // Ranged defence starts from 100 percent, so this bonus and the castellan's 10 make 180. Melee
    // starts from 100 as well and reaches 143 with the 33 below and the castellan's 10.
    b.state.slots[2].rangedbonus = 70;
    b.state.slots[3].meleebonus = 33;
    b.Field(kCastellanRanged, "10");
    // The moat comes to 20 + 10 + 35 - 10 = 55, with the bonus taken from the state.
    b.Field(kBaseMoat, "20");
    b.Field(kCastellanMoat, "10");
    b.Field(kCommanderMoat, "10");
    b.state.moatbonus = 35;
    b.Field(kCastellanMelee, "10");
    b.Field(kCommanderMelee, "20");
    b.Field(kCommanderRanged, "10");
    b.state.mdefvsmelee = 150;
    b.state.mdefvsranged = 59;
    b.state.rdefvsmelee = 64;
    b.state.rdefvsranged = 139;
    // Both waves are alike, so their different losses come from the garrison alone. Two tools of
    // 15 bring the wall from 120 to 90, three of 15 bring ranged from 180 to 135. Waves 3 to 6
    // stay empty, and some rows count on that.
    for (int w = 1; w <= 2; ++w) {
        TWaveSetup &wave = b.state.waves[w];
        wave.moffpower = 185;
        wave.roffpower = 162;
        wave.toolwall = 15;
        wave.tool2ranged = 15;
        b.Field(CountField(w, WaveCount::Melee), "100");
        b.Field(CountField(w, WaveCount::Ranged), "80");
        b.Field(CountField(w, WaveCount::Tool), "2");
        b.Field(CountField(w, WaveCount::Tool2), "3");
    }
    return b;
}

// Defenders whose strength is exactly their number (defence 1, nothing else), facing an attack
// of a quarter of that strength: each side loses (1/4)^1.5 = 1/8 of its defenders.
Battle QuarterAttack(const char *garrison, const char *attackers, bool melee)
{
    // A split of 100 or 0 leaves one kind of defender only. With the castle at 0 nothing
    // multiplies their strength: 100 defenders count 100, and 25 attackers of power 1 are the
    // quarter.
    Battle b(garrison, melee ? 100 : 0);
    b.state.mdefvsmelee = b.state.mdefvsranged = 1;
    b.state.rdefvsmelee = b.state.rdefvsranged = 1;
    if (melee)
        b.state.waves[1].moffpower = 1;
    else
        b.state.waves[1].roffpower = 1;
    b.Field(CountField(1, melee ? WaveCount::Melee : WaveCount::Ranged), attackers);
    return b;
}

// A row holds a function rather than a finished Battle, so each test builds its own and no row
// sees what another has changed. Only the labels a row lists are checked.
struct ScenarioRow {
    const char *name;
    std::function<Battle()> make;
    std::vector<std::pair<int, std::string>> labels;
};

class Waves : public testing::TestWithParam<ScenarioRow> {};

TEST_P(Waves, ShowTheExpectedResults)
{
    Battle b = GetParam().make();
    b.Run();
    // The label number goes into the failure text, since a row may check several labels with
    // similar values.
    for (const auto &[label, text] : GetParam().labels)
        EXPECT_EQ(b.Label(label), text) << "Label" << label;
}

// The two rounding rows need each other: 100 / 8 = 12.5 must give 12 and 108 / 8 = 13.5 must give
// 14, which neither rounding halves up nor cutting them off would satisfy. The row of empty waves
// expects the full 120 and 180, as no tools are sent there. Row names become test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Engine, Waves,
    testing::Values(ScenarioRow{"worked_example_wave_1",
                                WorkedExample,
                                {{kLoss[1], "44"},
                                 {kLeft[1], "276"},
                                 {kWall[1], "90"},
                                 {kRanged[1], "135"},
                                 {kMoat[1], "55"},
                                 {kGate[1], "0"}}},
                    ScenarioRow{"worked_example_wave_2_starts_with_what_wave_1_left",
                                WorkedExample,
                                {{kLoss[2], "48"}, {kLeft[2], "228"}, {kWall[2], "90"}, {kRanged[2], "135"}}},
                    ScenarioRow{"empty_waves_keep_the_garrison",
                                WorkedExample,
                                {{kLoss[3], "0"},
                                 {kLeft[3], "228"},
                                 {kLeft[6], "228"},
                                 {kWall[6], "120"},
                                 {kRanged[6], "180"},
                                 {kMoat[6], "55"}}},
                    ScenarioRow{"melee_only_loss_12_5_rounds_to_even_12",
                                [] { return QuarterAttack("100", "25", true); },
                                {{kLoss[1], "12"}, {kLeft[1], "88"}, {kRanged[1], "100"}}},
                    ScenarioRow{"melee_only_loss_13_5_rounds_to_even_14",
                                [] { return QuarterAttack("108", "27", true); },
                                {{kLoss[1], "14"}, {kLeft[1], "94"}}},
                    ScenarioRow{"ranged_only_mirror",
                                [] { return QuarterAttack("100", "25", false); },
                                {{kLoss[1], "12"}, {kLeft[1], "88"}}},
                    ScenarioRow{"siege_tools_beyond_the_wall_show_0",
                                [] {
                                    Battle b = WorkedExample();
                                    // 9 * 15 = 135 is more than the wall's 120, so the wall stops
                                    // at 0 instead of showing -15. Wave 2 keeps its own two tools
                                    // and its 90.
                                    b.Field(CountField(1, WaveCount::Tool), "9");
                                    return b;
                                },
                                {{kWall[1], "0"}, {kWall[2], "90"}}},
                    ScenarioRow{"second_tools_beyond_ranged_show_0",
                                [] {
                                    Battle b = WorkedExample();
                                    // 13 * 15 = 195 against a ranged total of 180 must stop at 0
                                    // too.
                                    b.Field(CountField(1, WaveCount::Tool2), "13");
                                    return b;
                                },
                                {{kRanged[1], "0"}, {kRanged[2], "135"}}},
                    ScenarioRow{"front_off_never_reads_the_gate",
                                [] {
                                    Battle b = WorkedExample();
                                    // This text would be refused if it were read, so a run that
                                    // goes through proves the gate field was left alone while
                                    // FRONT is unticked. The bonus of 150 must not show either.
                                    b.Field(kBaseGate, "abc");
                                    b.state.gatebonus = 150;
                                    return b;
                                },
                                {{kGate[1], "0"}, {kLoss[1], "44"}}},
                    ScenarioRow{"front_on_gate_less_its_rams",
                                [] {
                                    Battle b = WorkedExample();
                                    // With the box ticked the gate is 60 + 70 = 130. Two rams of
                                    // 20 leave 90 in wave 1; wave 2 sends none and still shows
                                    // 130.
                                    b.form.SetFrontChecked(true);
                                    b.Field(kBaseGate, "60");
                                    b.state.gatebonus = 70;
                                    b.state.waves[1].gatetoolgate = 20;
                                    b.Field(CountField(1, WaveCount::GateTools), "2");
                                    return b;
                                },
                                {{kGate[1], "90"}, {kGate[2], "130"}}},
                    ScenarioRow{"wall_of_87_75_shows_87_7",
                                [] {
                                    Battle b = WorkedExample();
                                    // The commander, slot and tool shares are cleared so that 80 +
                                    // 7.75 = 87.75 reaches the label alone. The expected text ends
                                    // in .7, not in a rounded-up .8.
                                    b.Field(kCastellanWall, "7.75");
                                    b.Field(kCommanderWall, "0");
                                    b.state.slots[1].wallbonus = 0;
                                    b.Field(CountField(1, WaveCount::Tool), "0");
                                    return b;
                                },
                                {{kWall[1], "87.7"}}},
                    ScenarioRow{"decimal_comma_of_the_user",
                                [] {
                                    Battle b = WorkedExample();
                                    // The separator has to hold in both directions: "7,75" is read
                                    // as 7.75 and the result is written as "87,7".
                                    b.form.SetDecimalSeparator(",");
                                    b.Field(kCastellanWall, "7,75");
                                    b.Field(kCommanderWall, "0");
                                    b.state.slots[1].wallbonus = 0;
                                    b.Field(CountField(1, WaveCount::Tool), "0");
                                    return b;
                                },
                                {{kWall[1], "87,7"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Engine, WorkedExampleIntermediatesMatchTheHandCalculation)
{
    Battle b = WorkedExample();
    b.Run();
    const TWaveResult &r = b.state.results[1];
    EXPECT_FLOAT_EQ(b.state.walltotal, 120);
    EXPECT_FLOAT_EQ(b.state.rangedtotal, 180);
    EXPECT_FLOAT_EQ(b.state.moattotal, 55);
    // Wall and moat multiply, taken after the tools: (1 + 0.90) * (1 + 0.55) = 2.945.
    EXPECT_FLOAT_EQ(r.protection, 2.945f);
    // Number * defence * protection * bonus: 224 * 150 * 2.945 * 1.43 for melee defenders against
    // melee. The ranged ones use 96 defenders and the 135 percent left after the tools: 96 * 64 *
    // 2.945 * 1.35. The tolerance covers the digits cut off here.
    EXPECT_NEAR(r.mstrengthvsmelee, 141501.4, 0.1);
    EXPECT_NEAR(r.mstrengthvsranged, 55657.2, 0.1);
    EXPECT_NEAR(r.rstrengthvsmelee, 24427.0, 0.1);
    EXPECT_NEAR(r.rstrengthvsranged, 53052.4, 0.1);
    // The commander's percentages raise the attack: 100 * 185 * 1.2 = 22200 and 80 * 162 * 1.1 =
    // 14256. The melee share is 22200 / 36456.
    EXPECT_FLOAT_EQ(r.mattack, 22200);
    EXPECT_FLOAT_EQ(r.rattack, 14256);
    EXPECT_NEAR(r.meleeshare, 0.60895, 0.00001);
    EXPECT_EQ(r.left, 276);
    EXPECT_EQ(b.form.LabelColour(kLeft[1]), kGreen);
    EXPECT_EQ(b.state.results[2].left, 228);
}

TEST(Engine, WipedOutGarrisonEndsTheLaterWaves)
{
    Battle b = WorkedExample();
    // Ten defenders cannot stand against a wave that costs a garrison of 320 as many as 44. The
    // loss is capped at the number present, so it shows 10 and leaves 0.
    b.Field(kGarrisonField, "10");
    b.Run();
    EXPECT_EQ(b.Label(kLoss[1]), "10");
    EXPECT_EQ(b.Label(kLeft[1]), "0");
    EXPECT_EQ(b.form.LabelColour(kLeft[1]), kMaroon);
    EXPECT_EQ(b.state.wallfallen, 1);
    // Wave 2 has attackers but is not fought; its castle values are still shown.
    EXPECT_EQ(b.Label(kLoss[2]), "0");
    EXPECT_EQ(b.Label(kLeft[2]), "0");
    EXPECT_EQ(b.form.LabelColour(kLeft[2]), kMaroon);
    EXPECT_EQ(b.Label(kWall[2]), "90");

    // The next run starts afresh: a larger garrison holds again.
    b.Field(kGarrisonField, "320");
    b.Run();
    // The fall is kept in the state, which both runs share. Were it not cleared at the start of a
    // run, the larger garrison would still be given no second wave.
    EXPECT_EQ(b.state.wallfallen, 0);
    EXPECT_EQ(b.Label(kLeft[2]), "228");
}

TEST(Engine, RangedBroughtToZeroLeavesTheRangedStrengthsAtOne)
{
    Battle b = WorkedExample();
    // 20 * 15 = 300 exceeds the ranged total of 180, so the ranged value is 0. Multiplying by it
    // would make both strengths 0; the calculation keeps them at 1 instead.
    b.Field(CountField(1, WaveCount::Tool2), "20");
    b.Run();
    EXPECT_EQ(b.state.results[1].ranged, 0);
    EXPECT_EQ(b.state.results[1].rstrengthvsmelee, 1.0f);
    EXPECT_EQ(b.state.results[1].rstrengthvsranged, 1.0f);
}

TEST(Engine, CountsAreFoughtWhole)
{
    // A 16-bit count would fight 70000 soldiers as 4464.
    Battle b = WorkedExample();
    b.Field(CountField(1, WaveCount::Melee), "70000");
    // A fraction is cut off, not rounded: 2.9 tools are 2.
    b.Field(CountField(1, WaveCount::Tool), "2.9");
    b.Run();
    EXPECT_EQ(b.state.waves[1].mnumber, 70000);
    EXPECT_EQ(b.state.waves[1].toolnumber, 2);
    EXPECT_FLOAT_EQ(b.state.results[1].mattack, 1.2f * 70000 * 185);
}

struct RefusedRow {
    const char *name;
    std::vector<std::pair<int, const char *>> fields;  // edit, text
    const char *message;
};

class RefusedText : public testing::TestWithParam<RefusedRow> {};

// A refused run must change nothing on the form. That holds only while every field is read and
// every wave calculated before the first label is written: the oversized count sits in wave 2, yet
// wave 1's labels must stay as they were.
TEST_P(RefusedText, StopsTheRunAndLeavesEveryLabel)
{
    Battle b = WorkedExample();
    // A marker no calculation can produce, so even a label rewritten with its usual value is
    // noticed.
    for (int label : kAllResultLabels)
        b.form.SetLabelText(label, "before");
    for (const auto &[edit, text] : GetParam().fields)
        b.Field(edit, text);
    try {
        b.Run();
        ADD_FAILURE() << "the run went through";
    } catch (const CalcError &error) {
        // at() and value() throw when the error has no line or no message, so such an error fails
        // the test as well.
        EXPECT_EQ(TextOf(error.Lines().at(0).message.value()), GetParam().message);
    }
    for (int label : kAllResultLabels)
        EXPECT_EQ(b.Label(label), "before") << "Label" << label;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, RefusedText,
    testing::Values(
        RefusedRow{"base_wall_integer", {{kBaseWall, "8a"}}, "'8a' is not a valid integer value"},
        RefusedRow{"castellan_wall_decimal", {{kCastellanWall, "x"}}, "'x' is not a valid floating point value"},
        RefusedRow{
            "melee_count", {{CountField(1, WaveCount::Melee), "1x"}}, "'1x' is not a valid floating point value"},
        RefusedRow{"count_too_large_to_hold",
                   {{CountField(2, WaveCount::Melee), "70000000000"}},
                   "'70000000000' is not a valid count (0 to 2147483647)"},
        RefusedRow{"field_read_in_the_wave_step", {{kCastellanMelee, "?"}}, "'?' is not a valid floating point value"},
        RefusedRow{"negative_garrison", {{kGarrisonField, "-3"}}, "'-3' is not a valid count (0 to 2147483647)"},
        RefusedRow{
            "castle_beyond_float_range", {{kCastellanWall, "1e40"}}, "The castle values are too large to calculate"},
        RefusedRow{
            "wave_beyond_float_range", {{kCommanderMelee, "1e40"}}, "The values of wave 1 are too large to calculate"},
        // Each strength still fits a float, their sum weighted by the melee share does not.
        RefusedRow{"weighted_melee_strength_beyond_float_range",
                   {{kCastellanMelee, "290000000000000000000000000000000000"},
                    {kCastellanRanged, "800000000000000000000000000000000000"},
                    {kCommanderMelee, "100000000000000000000000000000000000"}},
                   "The values of wave 1 are too large to calculate"}),
    [](const auto &info) { return std::string(info.param.name); });

// Inputs only a settings or custom unit file can hold. Whatever they are, the labels show
// whole numbers and the garrison neither grows nor goes negative.
struct OutsideRow {
    const char *name;
    std::function<void(Battle &)> change;
    const char *loss1;
    const char *left1;
};

class OutsideInput : public testing::TestWithParam<OutsideRow> {};

TEST_P(OutsideInput, GivesASoundResult)
{
    Battle b = WorkedExample();
    GetParam().change(b);
    b.Run();
    EXPECT_EQ(b.Label(kLoss[1]), GetParam().loss1);
    EXPECT_EQ(b.Label(kLeft[1]), GetParam().left1);
    // Every wave is searched, not just the first. The letters are those of "inf" and "nan" in
    // either case, which a label would show if an infinity or an undefined quotient got through.
    for (int label : kAllResultLabels) {
        const std::string text = b.Label(label);
        EXPECT_EQ(text.find_first_of("INFAinfa"), std::string::npos) << "Label" << label << " " << text;
        EXPECT_NE(text.front(), '-') << "Label" << label;
    }
}

// The last row cuts a garrison of 0.5 down to 0, so a wave meets no defenders at all and must
// still give plain zeros.
INSTANTIATE_TEST_SUITE_P(Engine, OutsideInput,
                         testing::Values(OutsideRow{"castellan_melee_minus_200_cannot_hold",
                                                    [](Battle &b) {
                                                        // The melee bonus becomes 100 + 33 - 200 = -67
                                                        // percent, so the strength turns negative. That has
                                                        // to count as a garrison that cannot hold, not as a
                                                        // negative loss that would make it grow.
                                                        b.Field(kCastellanMelee, "-200");
                                                        b.state.rdefvsmelee = 0;
                                                    },
                                                    "320", "0"},
                                         OutsideRow{"commander_minus_150_brings_no_attack",
                                                    [](Battle &b) {
                                                        // 100 - 150 = -50 percent for both kinds of
                                                        // attacker: a negative attack counts as none and
                                                        // costs nobody.
                                                        b.Field(kCommanderMelee, "-150");
                                                        b.Field(kCommanderRanged, "-150");
                                                    },
                                                    "0", "320"},
                                         OutsideRow{"negative_melee_power_counts_as_no_melee_attack",
                                                    [](Battle &b) {
                                                        b.state.waves[1].moffpower = -50;
                                                        b.state.waves[1].roffpower = 0;
                                                    },
                                                    "0", "320"},
                                         OutsideRow{"defenders_with_no_defence_fall",
                                                    [](Battle &b) {
                                                        b.state.mdefvsmelee = b.state.mdefvsranged = 0;
                                                        b.state.rdefvsmelee = b.state.rdefvsranged = 0;
                                                    },
                                                    "320", "0"},
                                         OutsideRow{"garrison_of_one_against_huge_waves_is_not_wrapped",
                                                    [](Battle &b) {
                                                        // The count is just within the accepted range, and
                                                        // 2e9 soldiers of power 2e9 give an attack far
                                                        // beyond 32 bits. The loss must be capped at the
                                                        // single defender before it becomes a whole number.
                                                        b.Field(kGarrisonField, "1");
                                                        b.state.waves[1].moffpower = 2e9f;
                                                        b.state.waves[2].moffpower = 2e9f;
                                                        b.Field(CountField(1, WaveCount::Melee), "2000000000");
                                                    },
                                                    "1", "0"},
                                         OutsideRow{"garrison_of_zero_from_a_fraction",
                                                    [](Battle &b) { b.Field(kGarrisonField, "0.5"); }, "0", "0"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The kept numbers of the fields give what reading every field gives, as long as every change of
// a field's text is told.
struct Kept {
    Battle battle = WorkedExample();
    FieldInputs inputs;
    Kept()
    {
        // The handler holds the address of this object, so a Kept must stay where it was built and
        // not be copied or moved. WorkedExample filled its fields before the handler was set, so
        // those changes are never told and the first reading has to convert every field by itself.
        battle.form.OnEditChanged([this](int edit) { inputs.Changed(edit); });
    }
    // The labels of a run with the kept numbers and of one reading every field.
    std::pair<std::vector<std::string>, std::vector<std::string>> Runs()
    {
        std::pair<std::vector<std::string>, std::vector<std::string>> labels;
        // The kept numbers go first. Both runs write the same labels, so in the other order a kept
        // run that failed to write one would pass on the correct text left by the full reading.
        inputs.Recalculate(battle.state, battle.form);
        for (int label : kAllResultLabels)
            labels.first.push_back(battle.Label(label));
        battle.Run();
        for (int label : kAllResultLabels)
            labels.second.push_back(battle.Label(label));
        return labels;
    }
};

TEST(KeptInputs, FollowEveryToldChange)
{
    Kept k;
    auto [kept, read] = k.Runs();
    EXPECT_EQ(kept, read);
    k.battle.Field(kGarrisonField, "100");
    k.battle.Field(CountField(2, WaveCount::Ranged), "300");
    std::tie(kept, read) = k.Runs();
    EXPECT_EQ(kept, read);
    EXPECT_EQ(k.battle.Label(kLeft[1]), read[1]);
    // The tick is no field text and is not told as an edit, yet the next kept run has to bring in
    // the gate.
    k.battle.form.SetFrontChecked(true);
    k.battle.Field(kBaseGate, "60");
    std::tie(kept, read) = k.Runs();
    EXPECT_EQ(kept, read);
}

TEST(KeptInputs, RefuseTheFirstBadFieldUntilItIsMended)
{
    Kept k;
    // A good run comes first, so there are earlier numbers that a bad field could wrongly fall
    // back on.
    k.inputs.Recalculate(k.battle.state, k.battle.form);
    k.battle.Field(kCastellanWall, "x");
    k.battle.Field(CountField(1, WaveCount::Melee), "1y");
    // The second attempt checks that a refusal does not use up the told change: the field stays
    // due and is refused again. "x" comes before "1y" because castle fields are read before the
    // wave counts.
    for (int run = 0; run < 2; ++run) {
        try {
            k.inputs.Read(k.battle.form);
            ADD_FAILURE() << "a bad field was taken";
        } catch (const CalcError &refused) {
            EXPECT_EQ(refused.Subject(), "x");
        }
    }
    k.battle.Field(kCastellanWall, "20");
    try {
        k.inputs.Read(k.battle.form);
        ADD_FAILURE() << "a bad count was taken";
    } catch (const CalcError &refused) {
        EXPECT_EQ(refused.Subject(), "1y");
    }
    k.battle.Field(CountField(1, WaveCount::Melee), "100");
    EXPECT_EQ(k.inputs.Read(k.battle.form).counts[1].mnumber, 100);
}

TEST(KeptInputs, AnotherDecimalSeparatorConvertsEveryFieldAnew)
{
    Kept k;
    k.battle.Field(kCastellanWall, "7,75");
    k.battle.form.SetDecimalSeparator(",");
    EXPECT_EQ(k.inputs.Read(k.battle.form).castellanwall, ReadInputs(k.battle.form).castellanwall);
    // No field changes between the two readings, so nothing is told. The separator alone must
    // discard the kept 7.75, after which "7,75" is no number and is refused.
    k.battle.form.SetDecimalSeparator(".");
    EXPECT_THROW(k.inputs.Read(k.battle.form), CalcError);
}

}  // namespace
