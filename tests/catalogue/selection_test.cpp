// The selections: what each writes, in which order, what it reads from the two files, and when
// it asks for a recalculation.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/selection.h"
#include "tests/support/fakes.h"

namespace {

using Prepare = std::function<void(TBattleState &)>;
using Select = std::function<void(const SelectionContext &)>;

// Hands each row's own name to GoogleTest as the last part of the test's name, so a failing row
// can be found and filtered by name. GoogleTest wants these names to be unique within a suite, not
// empty, and made of letters, digits and underscores only; a new row has to keep to that.
template <class Row>
std::string RowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// The wave number is the index itself, without a shift by one: wave 1 is waves[1] and wave 6 is
// waves[6]. There is no range check here, so a caller must pass a number the array holds.
TWaveSetup &Wave(TBattleState &state, int wave)
{
    return state.waves[static_cast<std::size_t>(wave)];
}

// Slots are indexed by their number as well, so slot 2 is slots[2]. In the rows below a slot is
// written as four numbers: the tool's code, then three bonuses. Code 1 gives 50 in the second
// place, code 4 gives 70 in the third and code 7 gives 33 in the fourth.
TWallSlot &Slot(TBattleState &state, int slot)
{
    return state.slots[static_cast<std::size_t>(slot)];
}

// ---------------------------------------------------------------------------------------------
// A successful selection, once before and once after recalculation is enabled.

enum class Recalc { IfEnabled, Always, Never };

// One successful selection. `before` and `written` may be null: a null `before` starts from the
// Harness state as it is, and a null `written` expects the selection to leave the compared state
// untouched. That is how the rows for refused input are expressed.
struct WriteRow {
    const char *name;
    Prepare before;  // what the places held before
    Select select;
    Prepare written;  // what the selection must change, and nothing more
    // The full list of picture loads in their order, each a picture number with its file. An empty
    // list demands that no picture is loaded.
    std::vector<PictureLoad> loads;
    // IfEnabled expects one recalculation in the pass with the flag set and none in the other,
    // Always expects one in both passes, and Never expects none in either.
    Recalc recalc;
    // GoogleTest finds this friend by argument-dependent lookup and prints the row's name in its
    // messages. Without it a row would be shown as a dump of its bytes, since the struct holds
    // function objects.
    friend void PrintTo(const WriteRow &row, std::ostream *out) { *out << row.name; }
};

class SelectionWrites : public testing::TestWithParam<WriteRow> {};

// The expected state is a copy of the starting state with only the row's `written` step applied.
// Comparing the two whole states as text, and not just the fields the row names, also makes a
// write to a wrong wave or slot fail the test.
TEST_P(SelectionWrites, WritesItsEntryShowsItsPictureAndRecalculatesWhenDue)
{
    const WriteRow &row = GetParam();
    // Each row runs twice, with a new Harness in each pass, so the loads and the recalculation
    // count of the first pass cannot leak into the second.
    for (const std::uint16_t enabled : {0, 1}) {
        SCOPED_TRACE(enabled ? "recalculation enabled" : "recalculation not yet enabled");
        Harness h;
        h.state.recalcenabled = enabled;
        if (row.before)
            row.before(h.state);
        // The copy has to be taken after `before` and ahead of the selection. Taken earlier it
        // would lack the starting values; taken later it would already hold whatever the selection
        // wrote, and the comparison would prove nothing.
        TBattleState expected = h.state;
        if (row.written)
            row.written(expected);

        row.select(h.Context());

        EXPECT_EQ(SelectionText(h.state), SelectionText(expected));
        EXPECT_EQ(h.pictures.Loads(), row.loads);
        // For an IfEnabled row this is false in the pass with 0 and true in the pass with 1, so
        // the counts expected are 0 and 1. An Always row expects 1 both times, even while
        // recalculation is not yet enabled. The exact count also catches a selection that
        // recalculates twice.
        const bool due = row.recalc == Recalc::Always || (row.recalc == Recalc::IfEnabled && enabled);
        EXPECT_EQ(h.recalculations, due ? 1 : 0);
    }
}

// The picture numbers in the rows follow the place that is filled. The gate is 2, the moat 3, wall
// slot n is n + 2, and the defenders are 8 and 9. Wave w owns five pictures from 10 + 5 * (w - 1):
// melee, ranged, first tool, second tool, gate tool. The second tool of wave 3 is therefore 10 +
// 10 + 3 = 23, and the gate tool of wave 6 is 10 + 25 + 4 = 39.
INSTANTIATE_TEST_SUITE_P(Catalogue, SelectionWrites,
                         testing::Values(WriteRow{"ArrowSlitReplacesMurderHoleInSlot2",
                                                  [](TBattleState &s) {
                                                      // The slot starts with a bonus of 50 in a place the
                                                      // new tool does not use. The expected slot has 0
                                                      // there, so the selection must replace the whole
                                                      // slot; adding the new 70 beside the old 50 would
                                                      // fail.
                                                      Slot(s, 2) = {1, 50, 0, 0};
                                                  },
                                                  [](const SelectionContext &c) { SelectWallTool(c, 2, 4); },
                                                  [](TBattleState &s) {
                                                      Slot(s, 2) = {4, 0, 70, 0};
                                                  },
                                                  {{4, "img/arrowslit.bmp"}},
                                                  Recalc::IfEnabled},
                                         WriteRow{"LimePowderBombInSlot5GivesMeleeBonus",
                                                  nullptr,
                                                  [](const SelectionContext &c) { SelectWallTool(c, 5, 7); },
                                                  [](TBattleState &s) {
                                                      Slot(s, 5) = {7, 0, 0, 33};
                                                  },
                                                  {{7, "img/bomb.bmp"}},
                                                  Recalc::IfEnabled},
                                         WriteRow{"GateValue70IsCastleGate",
                                                  nullptr,
                                                  [](const SelectionContext &c) { SelectGateEquipment(c, 70); },
                                                  [](TBattleState &s) { s.gatebonus = 70; },
                                                  {{2, "img/gate.bmp"}},
                                                  Recalc::IfEnabled},
                                         WriteRow{"GateValue100IsEmpty",
                                                  [](TBattleState &s) { s.gatebonus = 150; },
                                                  [](const SelectionContext &c) { SelectGateEquipment(c, 100); },
                                                  [](TBattleState &s) { s.gatebonus = 0; },
                                                  {{2, "img/emptygate.bmp"}},
                                                  Recalc::IfEnabled},
                                         WriteRow{"MoatValue35IsSharpenedStakes",
                                                  [](TBattleState &s) { s.moatbonus = 110; },
                                                  [](const SelectionContext &c) { SelectMoatEquipment(c, 35); },
                                                  [](TBattleState &s) { s.moatbonus = 35; },
                                                  {{3, "img/stakes.bmp"}},
                                                  Recalc::IfEnabled},
                                         WriteRow{"FlameBearerWithoutOverrides",
                                                  nullptr,
                                                  [](const SelectionContext &c) { SelectMeleeDefender(c, 3); },
                                                  [](TBattleState &s) {
                                                      // No entry is set in either file by this row, so
                                                      // these are the built-in values. Defenders are the
                                                      // rows marked Always: they recalculate in the pass
                                                      // with the flag at 0 too, unlike the wall, gate,
                                                      // moat and wave selections.
                                                      s.mdefvsmelee = 170;
                                                      s.mdefvsranged = 49;
                                                      s.mdeftype = 3;
                                                  },
                                                  {{8, "img/flame.bmp"}},
                                                  Recalc::Always},
                                         WriteRow{"CustomRangedDefenderWithoutCustomFileIsZero",
                                                  [](TBattleState &s) {
                                                      // The starting values are not zero so that the zeros
                                                      // expected below must have been written. Code 8
                                                      // takes its values from custom.ini, and with no
                                                      // entry there both come out as 0 while the code and
                                                      // the picture are still set.
                                                      s.rdefvsmelee = 64;
                                                      s.rdefvsranged = 139;
                                                  },
                                                  [](const SelectionContext &c) { SelectRangedDefender(c, 8); },
                                                  [](TBattleState &s) {
                                                      s.rdefvsmelee = 0;
                                                      s.rdefvsranged = 0;
                                                      s.rdeftype = 8;
                                                  },
                                                  {{9, "img/custom.bmp"}},
                                                  Recalc::Always},
                                         WriteRow{"RoyalKnightFillsWave3Only",
                                                  [](TBattleState &s) {
                                                      // Every wave starts with the same unit, so a
                                                      // selection that hits a neighbouring wave, or all of
                                                      // them, shows up as a difference. Only wave 3 may
                                                      // move from code 2 with power 146 to code 5 with
                                                      // power 132.
                                                      for (int w = 1; w <= kWaves; ++w) {
                                                          Wave(s, w).mofftype = 2;
                                                          Wave(s, w).moffpower = 146;
                                                      }
                                                  },
                                                  [](const SelectionContext &c) { SelectMeleeAttacker(c, 3, 5); },
                                                  [](TBattleState &s) {
                                                      Wave(s, 3).mofftype = 5;
                                                      Wave(s, 3).moffpower = 132;
                                                  },
                                                  {{20, "img/royalknight.bmp"}},
                                                  Recalc::IfEnabled},
                                         WriteRow{"RenegadeSwashbucklerIsCode4",
                                                  nullptr,
                                                  [](const SelectionContext &c) { SelectMeleeAttacker(c, 1, 4); },
                                                  [](TBattleState &s) {
                                                      // The code is not the position in the menu: this
                                                      // unit has code 4, yet it is the sixth item of the
                                                      // melee menu, as a row of MenuHandlers further down
                                                      // checks.
                                                      Wave(s, 1).mofftype = 4;
                                                      Wave(s, 1).moffpower = 166;
                                                  },
                                                  {{10, "img/swashbuckler.bmp"}},
                                                  Recalc::IfEnabled},
                                         WriteRow{"EmptyRangedAttackerLeavesMeleeOfWave6",
                                                  [](TBattleState &s) {
                                                      // All six fields are filled so that the row can tell
                                                      // them apart. Emptying the ranged unit clears only
                                                      // its code and its power; the melee half stays, and
                                                      // so does the ranged number of 40.
                                                      Wave(s, 6) = {.mofftype = 3,
                                                                    .moffpower = 140,
                                                                    .mnumber = 50,
                                                                    .rofftype = 1,
                                                                    .roffpower = 162,
                                                                    .rnumber = 40};
                                                  },
                                                  [](const SelectionContext &c) { SelectRangedAttacker(c, 6, 0); },
                                                  [](TBattleState &s) {
                                                      Wave(s, 6).rofftype = 0;
                                                      Wave(s, 6).roffpower = 0;
                                                  },
                                                  {{36, "img/emptyunit.bmp"}},
                                                  Recalc::IfEnabled},
                                         WriteRow{"BouldersReplaceSiegeTowerOfWave2",
                                                  [](TBattleState &s) {
                                                      // The old tool lowers the wall by 15 and the new one
                                                      // lowers the moat by 15. The number of tools, 7,
                                                      // belongs to the wave and not to the chosen tool, so
                                                      // it is missing from the expected changes and must
                                                      // survive.
                                                      Wave(s, 2).tooltype = 2;
                                                      Wave(s, 2).toolwall = 15;
                                                      Wave(s, 2).toolnumber = 7;
                                                  },
                                                  [](const SelectionContext &c) { SelectFirstSiegeTool(c, 2, 4); },
                                                  [](TBattleState &s) {
                                                      Wave(s, 2).tooltype = 4;
                                                      // The old wall reduction has to be cleared, since
                                                      // the tool reductions are separate fields. If the
                                                      // selection wrote only the moat field, the wave
                                                      // would keep the effect of both tools.
                                                      Wave(s, 2).toolwall = 0;
                                                      Wave(s, 2).toolmoat = 15;
                                                  },
                                                  {{17, "img/boulders.bmp"}},
                                                  Recalc::IfEnabled},
                                         WriteRow{"ShieldWallReplacesBouldersAsSecondToolOfWave3",
                                                  [](TBattleState &s) {
                                                      // The same rule for the second tool, which has its
                                                      // own set of fields: the moat reduction of code 4
                                                      // must go back to 0 when code 1 brings its ranged
                                                      // reduction.
                                                      Wave(s, 3).tool2type = 4;
                                                      Wave(s, 3).tool2moat = 15;
                                                  },
                                                  [](const SelectionContext &c) { SelectSecondSiegeTool(c, 3, 1); },
                                                  [](TBattleState &s) {
                                                      Wave(s, 3).tool2type = 1;
                                                      Wave(s, 3).tool2ranged = 15;
                                                      Wave(s, 3).tool2moat = 0;
                                                  },
                                                  {{23, "img/shield15.bmp"}},
                                                  Recalc::IfEnabled},
                                         WriteRow{"HeavyRamAsGateToolOfWave6",
                                                  nullptr,
                                                  [](const SelectionContext &c) { SelectGateTool(c, 6, 1); },
                                                  [](TBattleState &s) {
                                                      Wave(s, 6).gatetooltype = 1;
                                                      Wave(s, 6).gatetoolgate = 20;
                                                  },
                                                  {{39, "img/ram20.bmp"}},
                                                  Recalc::IfEnabled},
                                         WriteRow{"AttackerCodeOutsideTableKeepsOnlyTheCode",
                                                  [](TBattleState &s) {
                                                      // Code 14 lies just past the custom unit, code 13.
                                                      // The code is stored all the same, while the power
                                                      // stays at the 140 of the former unit, no picture is
                                                      // loaded and a recalculation still follows. Wave
                                                      // selections and wall or defender selections differ
                                                      // here: the latter two ignore a code outside their
                                                      // table altogether.
                                                      Wave(s, 2).mofftype = 3;
                                                      Wave(s, 2).moffpower = 140;
                                                  },
                                                  [](const SelectionContext &c) { SelectMeleeAttacker(c, 2, 14); },
                                                  [](TBattleState &s) { Wave(s, 2).mofftype = 14; },
                                                  {},
                                                  Recalc::IfEnabled},
                                         WriteRow{"GateToolCodeOutsideTableKeepsOnlyTheCode",
                                                  [](TBattleState &s) {
                                                      // The gate tool behaves like the attackers: code 4
                                                      // is stored, the reduction of 15 stays from the
                                                      // former tool, and the recalculation is still due.
                                                      // The row after this one goes a step further, with a
                                                      // wave number of 7: nothing at all is written, yet
                                                      // the recalculation is requested just the same.
                                                      Wave(s, 4).gatetooltype = 2;
                                                      Wave(s, 4).gatetoolgate = 15;
                                                  },
                                                  [](const SelectionContext &c) { SelectGateTool(c, 4, 4); },
                                                  [](TBattleState &s) { Wave(s, 4).gatetooltype = 4; },
                                                  {},
                                                  Recalc::IfEnabled},
                                         WriteRow{"WaveOutsideOneToSixWritesNothing",
                                                  nullptr,
                                                  [](const SelectionContext &c) { SelectSecondSiegeTool(c, 7, 1); },
                                                  nullptr,
                                                  {},
                                                  Recalc::IfEnabled},
                                         WriteRow{"WallCodeOutsideTableDoesNothing",
                                                  [](TBattleState &s) {
                                                      // The slot is filled beforehand so that clearing it
                                                      // would be noticed. Code 8 is one past code 7, the
                                                      // bomb, and must be turned away before the slot, the
                                                      // picture or the recalculation is touched.
                                                      Slot(s, 1) = {1, 50, 0, 0};
                                                  },
                                                  [](const SelectionContext &c) { SelectWallTool(c, 1, 8); },
                                                  nullptr,
                                                  {},
                                                  Recalc::Never},
                                         WriteRow{"WallSlotOutsideOneToFiveDoesNothing",
                                                  nullptr,
                                                  [](const SelectionContext &c) {
                                                      // The two calls take the numbers on either side of
                                                      // the valid range 1 to 5. Both run in one pass, so a
                                                      // recalculation from either of them would raise the
                                                      // count above the expected 0.
                                                      SelectWallTool(c, 0, 1);
                                                      SelectWallTool(c, 6, 1);
                                                  },
                                                  nullptr,
                                                  {},
                                                  Recalc::Never},
                                         WriteRow{"DefenderCodeOutsideTableDoesNothing",
                                                  nullptr,
                                                  [](const SelectionContext &c) {
                                                      // Codes 0 and 9 enclose the valid range 1 to 8, one
                                                      // tried on each kind of defender. Although a valid
                                                      // defender choice recalculates in every case, a
                                                      // refused one must not do so at all.
                                                      SelectMeleeDefender(c, 0);
                                                      SelectRangedDefender(c, 9);
                                                  },
                                                  nullptr,
                                                  {},
                                                  Recalc::Never}),
                         RowName<WriteRow>);

// ---------------------------------------------------------------------------------------------
// A picture that cannot be opened stops the selection where it is loaded.

struct FailureRow {
    const char *name;
    Prepare before;
    // The path that cannot be opened. It must be the very file the row's selection loads, or no
    // error is thrown and the row fails; the same text is also expected back inside the error.
    std::string missing;
    Select select;
    Prepare written;  // the steps that ran before the picture
    friend void PrintTo(const FailureRow &row, std::ostream *out) { *out << row.name; }
};

class SelectionPictureFailure : public testing::TestWithParam<FailureRow> {};

// The error leaves the selection at the moment the picture is loaded, so the state found
// afterwards shows which writes come before the load. The test fixes that order for each kind of
// selection and also that nothing is rolled back.
TEST_P(SelectionPictureFailure, StopsAtThePictureWithTheFileError)
{
    const FailureRow &row = GetParam();
    Harness h;
    // Recalculation is enabled so that the count of 0 checked at the end can only come from the
    // error cutting the selection short, and not from the flag.
    h.state.recalcenabled = 1;
    // These two values serve the row for the custom ranged defender; the other rows choose entries
    // that do not use them. The key spelling "agains" is the one the selections look up, so
    // changing it here would make the values read as missing.
    h.custom.Set("Customdefunitsranged", "Defence agains melee", "11");
    h.custom.Set("Customdefunitsranged", "Defence agains ranged", "22");
    if (row.before)
        row.before(h.state);
    TBattleState expected = h.state;
    if (row.written)
        row.written(expected);
    h.pictures.MakeMissing(row.missing);

    try {
        row.select(h.Context());
        // Reached only if the selection returned without an error. ADD_FAILURE marks the test as
        // failed but lets it go on, so the checks below still report what state the selection left
        // behind.
        ADD_FAILURE() << "no error for " << row.missing;
    } catch (const CalcError &error) {
        // The error must hold exactly one line, the message that a file cannot be opened with the
        // path as its argument, and must name that same path as its subject.
        EXPECT_EQ(error.Lines(), (MessageLines{{{}, Message{MessageId::CannotOpenFile, {row.missing}}}}));
        EXPECT_EQ(error.Subject(), row.missing);
    }

    EXPECT_EQ(SelectionText(h.state), SelectionText(expected));
    // A load that failed is not counted as a load, so the list stays empty here even though the
    // selection did ask for a picture.
    EXPECT_TRUE(h.pictures.Loads().empty());
    EXPECT_EQ(h.recalculations, 0);
}

// The rows show three orders of work. Wall, gate and moat load the picture first, so an error
// leaves them unchanged. Defenders write their two values, then load the picture, and store the
// code last. Attackers and siege tools write the code and its values before the picture. The
// recalculation comes after the picture in all of them. Moving a load within a selection changes
// what a missing file leaves behind, and the matching row will fail.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, SelectionPictureFailure,
    testing::Values(FailureRow{"WallSlotKeepsItsTool",
                               [](TBattleState &s) {
                                   Slot(s, 3) = {1, 50, 0, 0};
                               },
                               "img/arrowslit.bmp", [](const SelectionContext &c) { SelectWallTool(c, 3, 4); },
                               nullptr},
                    FailureRow{"GateKeepsItsEquipment", [](TBattleState &s) { s.gatebonus = 150; }, "img/gate.bmp",
                               [](const SelectionContext &c) { SelectGateEquipment(c, 70); }, nullptr},
                    FailureRow{"MoatKeepsItsEquipment", [](TBattleState &s) { s.moatbonus = 80; }, "img/emptymoat.bmp",
                               [](const SelectionContext &c) { SelectMoatEquipment(c, 0); }, nullptr},
                    FailureRow{"MeleeDefenderHasValuesButKeepsCode",
                               [](TBattleState &s) {
                                   // The start differs from the new values in both fields. After
                                   // the error the values are the new 170 and 49, but the defender
                                   // code is not among the expected changes, so it still names the
                                   // former defender.
                                   s.mdefvsmelee = 150;
                                   s.mdefvsranged = 59;
                               },
                               "img/flame.bmp", [](const SelectionContext &c) { SelectMeleeDefender(c, 3); },
                               [](TBattleState &s) {
                                   s.mdefvsmelee = 170;
                                   s.mdefvsranged = 49;
                               }},
                    FailureRow{"CustomRangedDefenderHasValuesButKeepsCode", nullptr, "img/custom.bmp",
                               [](const SelectionContext &c) { SelectRangedDefender(c, 8); },
                               [](TBattleState &s) {
                                   // These are the 11 and 22 that the test body puts into
                                   // custom.ini, which proves the file was read before the picture
                                   // was asked for. The code 8 itself is not stored.
                                   s.rdefvsmelee = 11;
                                   s.rdefvsranged = 22;
                               }},
                    FailureRow{"MeleeAttackerKeepsCodeAndPower", nullptr, "img/maceman.bmp",
                               [](const SelectionContext &c) { SelectMeleeAttacker(c, 2, 12); },
                               [](TBattleState &s) {
                                   // The code is already stored here, unlike for a defender: after
                                   // the error the wave holds the new unit complete with its
                                   // power, and only the picture and the recalculation are
                                   // missing.
                                   Wave(s, 2).mofftype = 12;
                                   Wave(s, 2).moffpower = 38;
                               }},
                    FailureRow{"RangedAttackerKeepsCodeAndPower", nullptr, "img/renegadebowman.bmp",
                               [](const SelectionContext &c) { SelectRangedAttacker(c, 5, 6); },
                               [](TBattleState &s) {
                                   Wave(s, 5).rofftype = 6;
                                   Wave(s, 5).roffpower = 86;
                               }},
                    FailureRow{"FirstToolKeepsCodeAndReductions", nullptr, "img/tower20.bmp",
                               [](const SelectionContext &c) { SelectFirstSiegeTool(c, 1, 1); },
                               [](TBattleState &s) {
                                   Wave(s, 1).tooltype = 1;
                                   Wave(s, 1).toolwall = 20;
                               }},
                    FailureRow{"SecondToolKeepsCodeAndReductions",
                               [](TBattleState &s) {
                                   // This row starts with a filled tool to show that clearing
                                   // belongs to the steps before the picture: the ranged reduction
                                   // of 15 is already 0 and the moat reduction of 10 is in place
                                   // when the load fails.
                                   Wave(s, 6).tool2type = 1;
                                   Wave(s, 6).tool2ranged = 15;
                               },
                               "img/bridge.bmp", [](const SelectionContext &c) { SelectSecondSiegeTool(c, 6, 5); },
                               [](TBattleState &s) {
                                   Wave(s, 6).tool2type = 5;
                                   Wave(s, 6).tool2ranged = 0;
                                   Wave(s, 6).tool2moat = 10;
                               }},
                    FailureRow{"GateToolKeepsCodeAndReduction", nullptr, "img/ram10.bmp",
                               [](const SelectionContext &c) { SelectGateTool(c, 4, 3); },
                               [](TBattleState &s) {
                                   Wave(s, 4).gatetooltype = 3;
                                   Wave(s, 4).gatetoolgate = 10;
                               }}),
    RowName<FailureRow>);

// ---------------------------------------------------------------------------------------------
// Unit values: built in, overridden in options.ini, or from custom.ini.

struct OverrideRow {
    const char *name;
    std::vector<std::vector<std::string>> settings;  // section, key, value
    // Entries for custom.ini, in the same order of section, key and value. A row may set the same
    // section and key in both files to show which of the two is read.
    std::vector<std::vector<std::string>> custom;
    Select select;
    // Picks the single value the row is about. The other values of the state are not checked by
    // this table.
    std::function<float(const TBattleState &)> field;
    float expected;
    friend void PrintTo(const OverrideRow &row, std::ostream *out) { *out << row.name; }
};

// This fixture serves the table of rows only. The plain TEST further down uses the same suite name
// without clashing, because the rows are registered under the prefix Catalogue/.
class UnitValues : public testing::TestWithParam<OverrideRow> {};

TEST_P(UnitValues, AreReadFromTheRightFileSectionAndKey)
{
    const OverrideRow &row = GetParam();
    Harness h;
    // Every value starts far from any the files or the tables give.
    h.state.mdefvsmelee = h.state.mdefvsranged = h.state.rdefvsmelee = h.state.rdefvsranged = -777;
    // The starting value of -777 is put into every wave, so a selection that failed to write its
    // power cannot pass by chance, not even in the rows that expect 0.
    for (TWaveSetup &wave : h.state.waves)
        wave.moffpower = wave.roffpower = -777;
    // Each entry must have exactly the three strings; they are taken by index without a check, so
    // a shorter entry would read past its end.
    for (const auto &entry : row.settings)
        h.settings.Set(entry[0], entry[1], entry[2]);
    for (const auto &entry : row.custom)
        h.custom.Set(entry[0], entry[1], entry[2]);

    row.select(h.Context());

    // Exact comparison of floats is right here because every expected value is a number a float
    // holds exactly. The largest, 2147483647 in the file, is not such a number: it becomes
    // 2147483648 when stored, and the row expects that.
    EXPECT_EQ(row.field(h.state), row.expected);
}

float MeleeVsMelee(const TBattleState &s)
{
    return s.mdefvsmelee;
}
float MeleeVsRanged(const TBattleState &s)
{
    return s.mdefvsranged;
}
float RangedVsMelee(const TBattleState &s)
{
    return s.rdefvsmelee;
}
float RangedVsRanged(const TBattleState &s)
{
    return s.rdefvsranged;
}
// Reads wave 1 because Melee and Ranged below always select for wave 1. The two have to stay on
// the same wave, or the rows would look at the untouched -777.
float Wave1Melee(const TBattleState &s)
{
    return s.waves[1].moffpower;
}
float Wave1Ranged(const TBattleState &s)
{
    return s.waves[1].roffpower;
}

// Builds the selection step of a row from a code. The lambda keeps the code by copy, which it
// must, since the row runs long after this function has returned.
Select Melee(std::uint16_t code)
{
    return [code](const SelectionContext &c) { SelectMeleeAttacker(c, 1, code); };
}
Select Ranged(std::uint16_t code)
{
    return [code](const SelectionContext &c) { SelectRangedAttacker(c, 1, code); };
}
Select MeleeDefender(std::uint16_t code)
{
    return [code](const SelectionContext &c) { SelectMeleeDefender(c, code); };
}
Select RangedDefender(std::uint16_t code)
{
    return [code](const SelectionContext &c) { SelectRangedDefender(c, code); };
}

// In section Def a key ending in 1 is the value against melee and one ending in 2 the value
// against ranged, each looked up by itself: with only Archer1 = 60 the defender gets 60 and the
// built-in 55. Numbers may be hexadecimal, so 0x10 is 16; text falls back to the built-in value;
// zero and negative numbers are kept. Keys must match to the blank: the ranged norseman reads
// "Renegade norseman", the melee one "Renegadenorseman", and neither accepts the other's key.
// Codes 8 for defenders and 13 for attackers read custom.ini instead.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, UnitValues,
    testing::Values(
        OverrideRow{"DefOverrideApplies", {{"Def", "Archer1", "60"}}, {}, RangedDefender(6), RangedVsMelee, 60},
        OverrideRow{
            "DefMissingSecondKeyGivesBuiltIn", {{"Def", "Archer1", "60"}}, {}, RangedDefender(6), RangedVsRanged, 55},
        OverrideRow{"DefHexValue", {{"Def", "Spearman2", "0x10"}}, {}, MeleeDefender(7), MeleeVsRanged, 16},
        OverrideRow{"DefTextGivesBuiltIn", {{"Def", "Halberdier1", "strong"}}, {}, MeleeDefender(5), MeleeVsMelee, 135},
        OverrideRow{
            "DefKeyWithBlankIsRead", {{"Def", "Veteran Halberdier1", "200"}}, {}, MeleeDefender(4), MeleeVsMelee, 200},
        OverrideRow{"DefKeyWithoutItsBlankIsNotRead",
                    {{"Def", "VeteranLongbowman2", "200"}},
                    {},
                    RangedDefender(4),
                    RangedVsRanged,
                    134},
        OverrideRow{"DefVeteranBowmanKeyIsNotItsItemName",
                    {{"Def", "man1", "1"}, {"Def", "Veteranbowman1", "70"}},
                    {},
                    RangedDefender(2),
                    RangedVsMelee,
                    70},
        OverrideRow{"DefZeroIsKept", {{"Def", "Royalsentinel1", "0"}}, {}, MeleeDefender(1), MeleeVsMelee, 0},
        OverrideRow{"DefNegativeIsKept", {{"Def", "Royalscout2", "-40"}}, {}, RangedDefender(1), RangedVsRanged, -40},
        OverrideRow{"CustomMeleeDefenderReadsCustomFile",
                    {{"Def", "Defence agains ranged", "5"}, {"Customdefunitsmelee", "Defence agains ranged", "5"}},
                    {{"Customdefunitsmelee", "Defence agains ranged", "77"}},
                    MeleeDefender(8),
                    MeleeVsRanged,
                    77},
        OverrideRow{"CustomRangedDefenderReadsItsOwnSection",
                    {},
                    {{"Customdefunitsmelee", "Defence agains melee", "99"},
                     {"Customdefunitsranged", "Defence agains melee", "12"}},
                    RangedDefender(8),
                    RangedVsMelee,
                    12},
        OverrideRow{"OffOverrideApplies", {{"Off", "Demon horror", "200"}}, {}, Melee(1), Wave1Melee, 200},
        OverrideRow{"OffTextGivesBuiltIn", {{"Off", "Maceman", "many"}}, {}, Melee(12), Wave1Melee, 38},
        OverrideRow{"OffHugeValueIsKeptAsFloat",
                    {{"Off", "Royal knight", "2147483647"}},
                    {},
                    Melee(5),
                    Wave1Melee,
                    2147483648.0f},
        OverrideRow{
            "RangedNorsemanReadsKeyWithBlank", {{"Off", "Renegade norseman", "90"}}, {}, Ranged(6), Wave1Ranged, 90},
        OverrideRow{
            "MeleeNorsemanIgnoresKeyWithBlank", {{"Off", "Renegade norseman", "90"}}, {}, Melee(6), Wave1Melee, 103},
        OverrideRow{
            "MeleeNorsemanReadsKeyWithoutBlank", {{"Off", "Renegadenorseman", "90"}}, {}, Melee(6), Wave1Melee, 90},
        OverrideRow{"RangedNorsemanIgnoresKeyWithoutBlank",
                    {{"Off", "Renegadenorseman", "90"}},
                    {},
                    Ranged(6),
                    Wave1Ranged,
                    86},
        OverrideRow{"CustomMeleeAttackerReadsCustomFile",
                    {{"Off", "Power", "5"}},
                    {{"Customoffmelee", "Power", "250"}, {"Customoffranged", "Power", "1"}},
                    Melee(13),
                    Wave1Melee,
                    250},
        OverrideRow{
            "CustomRangedAttackerHexPower", {}, {{"Customoffranged", "Power", "0x20"}}, Ranged(13), Wave1Ranged, 32},
        OverrideRow{"CustomAttackerWithoutCustomFileIsZero", {}, {}, Ranged(13), Wave1Ranged, 0},
        OverrideRow{"EmptyAttackerIsZero", {{"Off", "Empty", "50"}}, {}, Melee(0), Wave1Melee, 0}),
    RowName<OverrideRow>);

// Checks when the files are read, which the table above cannot show because each of its rows makes
// one selection on a new Harness. Here a single Harness goes through several selections while its
// files change in between.
TEST(UnitValues, EmptyReadsNoFileAndEveryOtherSelectionReadsAfresh)
{
    Harness h;
    SelectMeleeAttacker(h.Context(), 1, 0);
    SelectRangedAttacker(h.Context(), 1, 0);
    // This has to come before any other selection, because the read counts add up over the life of
    // the Harness. Code 0 gives its zeros without asking either file.
    EXPECT_EQ(h.settings.Reads() + h.custom.Reads(), 0);

    // With no entry in the file yet, this stores the built-in power of 38. The entry of 45 is set
    // only afterwards and takes effect when the unit is selected again, not when the file changes
    // or when another selection reads the file.
    SelectMeleeAttacker(h.Context(), 1, 12);
    h.settings.Set("Off", "Maceman", "45");
    h.settings.Set("Def", "Archer2", "80");
    SelectRangedDefender(h.Context(), 6);
    EXPECT_EQ(h.state.waves[1].moffpower, 38);  // a changed file does not touch what was selected
    SelectMeleeAttacker(h.Context(), 1, 12);
    EXPECT_EQ(h.state.waves[1].moffpower, 45);
    // The key was already read once as 80 by the earlier defender selection. Getting 90 now shows
    // that no value is remembered between two selections of the same unit.
    h.settings.Set("Def", "Archer2", "90");
    SelectRangedDefender(h.Context(), 6);
    EXPECT_EQ(h.state.rdefvsranged, 90);
}

// ---------------------------------------------------------------------------------------------
// The window's handlers: the target wave, menu choices and double-click resets.

struct HandlerRow {
    const char *name;
    Prepare before;
    // May call several handlers in a row. They share the state behind one context, so a target
    // wave set by the first call is what the next one works on.
    Select act;
    Prepare written;
    std::vector<PictureLoad> loads;
    // The total over all the calls in `act`, with recalculation enabled, so a row that makes two
    // effective choices expects 2.
    int recalculations;
    friend void PrintTo(const HandlerRow &row, std::ostream *out) { *out << row.name; }
};

class MenuHandlers : public testing::TestWithParam<HandlerRow> {};

// Follows the same pattern as SelectionWrites, but enters through the window's handlers. These
// must first work out the place from a picture number or a menu, so the rows check that the
// translation ends at the right wave, slot or tool.
TEST_P(MenuHandlers, ApplyToTheRightPlace)
{
    const HandlerRow &row = GetParam();
    Harness h;
    h.state.recalcenabled = 1;
    if (row.before)
        row.before(h.state);
    TBattleState expected = h.state;
    if (row.written)
        row.written(expected);

    row.act(h.Context());

    EXPECT_EQ(SelectionText(h.state), SelectionText(expected));
    EXPECT_EQ(h.pictures.Loads(), row.loads);
    EXPECT_EQ(h.recalculations, row.recalculations);
}

// Looks up the value a menu item carries from its zero-based position. The two need not be equal:
// item 5 of the melee menu carries code 4, and item 1 of the gate menu carries the bonus 150. A
// position past the end of the menu throws from at() and fails the row.
std::int32_t ChoiceAt(PopupMenu menu, std::size_t index)
{
    return MenuItems(menu).at(index).choice;
}

// Wave pictures run from 10 to 39, five to a wave, so the wave is (picture - 10) / 5 + 1 in whole
// numbers. Picture 26 gives 16 / 5 + 1 = 4 and picture 39 gives 29 / 5 + 1 = 6. Pictures outside
// that range have no wave and leave the target as it was.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, MenuHandlers,
    testing::Values(
        HandlerRow{"ChoiceFillsTheWaveRightClickedLast",
                   nullptr,
                   [](const SelectionContext &c) {
                       // Picture 15 makes wave 2 the target and picture 26 then makes it wave 4.
                       // The choice must go to wave 4 alone, with nothing left in wave 2.
                       PictureContextPopup(c.state, 15);
                       PictureContextPopup(c.state, 26);
                       ChooseMenuItem(c, PopupMenu::OffRanged, ChoiceAt(PopupMenu::OffRanged, 3));
                   },
                   [](TBattleState &s) {
                       s.currentwave = 4;
                       Wave(s, 4).rofftype = 3;
                       Wave(s, 4).roffpower = 129;
                   },
                   {{26, "img/elitebowman.bmp"}},
                   1},
        HandlerRow{"ToolPictureMakesItsWaveTheTarget",
                   nullptr,
                   [](const SelectionContext &c) {
                       // Picture 22 belongs to the first tool of wave 3, but the choice comes from
                       // the menu for second tools. The picture decides only the wave and the menu
                       // decides the place, so the second tool is filled and picture 23 changes.
                       PictureContextPopup(c.state, 22);
                       ChooseMenuItem(c, PopupMenu::Tools2, ChoiceAt(PopupMenu::Tools2, 1));
                   },
                   [](TBattleState &s) {
                       s.currentwave = 3;
                       Wave(s, 3).tool2type = 1;
                       Wave(s, 3).tool2ranged = 15;
                   },
                   {{23, "img/shield15.bmp"}},
                   1},
        HandlerRow{
            "SixthMeleeItemIsRenegadeSwashbuckler",
            [](TBattleState &s) { s.currentwave = 2; },
            [](const SelectionContext &c) { ChooseMenuItem(c, PopupMenu::OffMelee, ChoiceAt(PopupMenu::OffMelee, 5)); },
            [](TBattleState &s) {
                Wave(s, 2).mofftype = 4;
                Wave(s, 2).moffpower = 166;
            },
            {{15, "img/swashbuckler.bmp"}},
            1},
        HandlerRow{"ChoiceWithoutTargetWaveOnlyRecalculates",
                   nullptr,
                   [](const SelectionContext &c) {
                       // No wave has been made the target, so neither choice has a place to go: no
                       // field is written and no picture loaded. Each call still asks for a
                       // recalculation, which makes 2, in line with the row for wave 7 in the
                       // first table.
                       ChooseMenuItem(c, PopupMenu::OffMelee, 1);
                       ChooseMenuItem(c, PopupMenu::ToolsGate, 1);
                   },
                   nullptr,
                   {},
                   2},
        HandlerRow{"OtherPicturesKeepTheTargetWave",
                   [](TBattleState &s) { s.currentwave = 2; },
                   [](const SelectionContext &c) {
                       // A defender, a wall slot and a number just past the last wave picture:
                       // none of them may move the target away from wave 2. The wall menu that
                       // follows names its slot itself and does not use the target wave.
                       PictureContextPopup(c.state, 8);
                       PictureContextPopup(c.state, 4);
                       PictureContextPopup(c.state, 40);
                       ChooseMenuItem(c, PopupMenu::Wall2, ChoiceAt(PopupMenu::Wall2, 2));
                   },
                   [](TBattleState &s) {
                       Slot(s, 2) = {2, 40, 0, 0};
                   },
                   {{4, "img/kettle.bmp"}},
                   1},
        HandlerRow{"GateMenuPassesTheBonus",
                   nullptr,
                   [](const SelectionContext &c) { ChooseMenuItem(c, PopupMenu::Gate, ChoiceAt(PopupMenu::Gate, 1)); },
                   [](TBattleState &s) { s.gatebonus = 150; },
                   {{2, "img/portcullis.bmp"}},
                   1},
        HandlerRow{"CodeMenuRefusesChoiceBeyondSixteenBits",
                   [](TBattleState &s) { s.currentwave = 1; },
                   [](const SelectionContext &c) {
                       // The codes have 16 bits, while a menu choice has 32. Cut down to 16 bits,
                       // 65536 + 5 would turn into 5, a real unit, and -1 into 65535. Both are
                       // refused before the conversion, so not even a recalculation follows,
                       // although wave 1 is a valid target.
                       ChooseMenuItem(c, PopupMenu::OffMelee, 65536 + 5);
                       ChooseMenuItem(c, PopupMenu::Tools1, -1);
                   },
                   nullptr,
                   {},
                   0},
        HandlerRow{"DoubleClickEmptiesRangedOfWave5Only",
                   [](TBattleState &s) {
                       // The target starts at wave 1 to show that a double-click takes the wave
                       // from its own picture: 31 gives 21 / 5 + 1 = 5. Target and emptied wave
                       // must both be 5.
                       s.currentwave = 1;
                       // The melee unit and the ranged number of 30 are there to be kept; the
                       // double-click acts like choosing the empty ranged unit, which resets code
                       // and power only.
                       Wave(s, 5) = {.mofftype = 1, .moffpower = 185, .rofftype = 2, .roffpower = 135, .rnumber = 30};
                   },
                   [](const SelectionContext &c) { PictureDoubleClick(c, 31); },
                   [](TBattleState &s) {
                       s.currentwave = 5;
                       Wave(s, 5).rofftype = 0;
                       Wave(s, 5).roffpower = 0;
                   },
                   {{31, "img/emptyunit.bmp"}},
                   1},
        HandlerRow{"DoubleClickEmptiesSecondToolOfWave3",
                   [](TBattleState &s) {
                       Wave(s, 3).tool2type = 1;
                       Wave(s, 3).tool2ranged = 15;
                       // The number of tools is set so that the row can show it is kept: emptying
                       // the tool resets its code and its reductions, and the 4 stays for
                       // whichever tool is chosen next.
                       Wave(s, 3).tool2number = 4;
                   },
                   [](const SelectionContext &c) { PictureDoubleClick(c, 23); },
                   [](TBattleState &s) {
                       s.currentwave = 3;
                       Wave(s, 3).tool2type = 0;
                       Wave(s, 3).tool2ranged = 0;
                   },
                   {{23, "img/emptytool.bmp"}},
                   1},
        HandlerRow{"DoubleClickEmptiesGateToolOfWave6",
                   [](TBattleState &s) {
                       Wave(s, 6).gatetooltype = 2;
                       Wave(s, 6).gatetoolgate = 15;
                   },
                   [](const SelectionContext &c) { PictureDoubleClick(c, 39); },
                   [](TBattleState &s) {
                       s.currentwave = 6;
                       Wave(s, 6).gatetooltype = 0;
                       Wave(s, 6).gatetoolgate = 0;
                   },
                   {{39, "img/emptytool.bmp"}},
                   1},
        HandlerRow{"DoubleClickEmptiesWallSlot2AndKeepsTarget",
                   [](TBattleState &s) {
                       // Picture 4 is wall slot 2 and belongs to no wave, so the target must still
                       // be wave 3 afterwards. That is why the expected step below changes the
                       // slot and leaves the target out.
                       s.currentwave = 3;
                       Slot(s, 2) = {5, 0, 50, 0};
                   },
                   [](const SelectionContext &c) { PictureDoubleClick(c, 4); },
                   [](TBattleState &s) {
                       Slot(s, 2) = {0, 0, 0, 0};
                   },
                   {{4, "img/empty.bmp"}},
                   1},
        HandlerRow{"DoubleClickEmptiesGateAndMoat",
                   [](TBattleState &s) {
                       // Two double-clicks in one row: each place is emptied by its own picture,
                       // the loads come in the order of the clicks, and each click brings a
                       // recalculation of its own.
                       s.gatebonus = 120;
                       s.moatbonus = 110;
                   },
                   [](const SelectionContext &c) {
                       PictureDoubleClick(c, 2);
                       PictureDoubleClick(c, 3);
                   },
                   [](TBattleState &s) {
                       s.gatebonus = 0;
                       s.moatbonus = 0;
                   },
                   {{2, "img/emptygate.bmp"}, {3, "img/emptymoat.bmp"}},
                   2},
        HandlerRow{"DoubleClickOnDefenderOrResultPictureDoesNothing",
                   nullptr,
                   [](const SelectionContext &c) {
                       // Defenders have no empty entry to fall back to, as code 0 lies outside
                       // their table, so a double-click on 8 or 9 changes nothing. Picture 41 is
                       // past the wave pictures and is ignored as well.
                       PictureDoubleClick(c, 8);
                       PictureDoubleClick(c, 9);
                       PictureDoubleClick(c, 41);
                   },
                   nullptr,
                   {},
                   0}),
    RowName<HandlerRow>);

// A tool row may carry only the reductions its kind has a wave field for: any other would be
// dropped without a word. Selecting each row must put every one of its reductions into the wave.
TEST(SiegeTools, EveryRowPutsAllItsReductionsIntoTheWave)
{
    // A generic lambda, so that one body serves the three tables with their own types and
    // selection functions. The name of the kind and the item go into the trace, since a failing
    // number alone would not tell which row of which table it came from.
    const auto check = [](const auto &table, auto select, const char *kind) {
        for (const SiegeToolEntry &tool : table) {
            SCOPED_TRACE(std::string(kind) + " " + std::string(tool.item));
            // Made anew for each row, so that the sum below holds only what this one tool wrote
            // and nothing left over from the row before.
            Harness h;
            select(h.Context(), 1, tool.code);
            const TWaveSetup &wave = Wave(h.state, 1);
            // The wave has only these five fields for reductions, so a tool row with a value that
            // its kind has no field for makes the left sum smaller. A first tool lowering the moat
            // by 15 gives 15 on both sides; if it also had a ranged reduction of 5, the right side
            // would be 20 and the test would fail. The sum shows that nothing is lost, not which
            // field received it.
            EXPECT_EQ(wave.toolwall + wave.toolmoat + wave.tool2ranged + wave.tool2moat + wave.gatetoolgate,
                      tool.lowers.wall + tool.lowers.ranged + tool.lowers.moat + tool.lowers.gate);
        }
    };
    // Each table has to go with its own selection function, because the codes start afresh in
    // each: code 1 is a tower among the first tools, a shield wall among the second tools and a
    // ram among the gate tools. A new table of tools needs a line of its own here to be covered.
    check(kFirstSiegeTools, SelectFirstSiegeTool, "first tool");
    check(kSecondSiegeTools, SelectSecondSiegeTool, "second tool");
    check(kGateTools, SelectGateTool, "gate tool");
}

}  // namespace
