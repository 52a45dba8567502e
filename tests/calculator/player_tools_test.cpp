// The player's tools shared by the window and the page: answers worded from their patterns, in
// English and through a translation that reorders the placeholders; the steps back and forth, and
// whether the undo key goes to a step or to the field's own undo.
#include "calculator/player_tools.h"

#include "calculator/defence_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>

namespace {

struct WordingCase {
    const char *name;
    Wording wording;
    std::map<std::string_view, std::string> translations;
    std::string said;
};

const WordingCase kWordings[] = {
    {"arguments in order", {"%1 % melee, %2 % ranged", {"70", "30"}}, {}, "70 % melee, 30 % ranged"},
    {"a translation reorders them",
     {"%1 % melee, %2 % ranged", {"70", "30"}},
     {{"%1 % melee, %2 % ranged", "ranged %2 %, melee %1 %"}},
     "ranged 30 %, melee 70 %"},
    {"a list takes the next placeholder, each item translated",
     {"As many with %1 melee.", {}, {{"%1 %", {"70"}}, {"%1 to %2 %", {"80", "84"}}}},
     {{"%1 to %2 %", "%1 bis %2 %"}},
     "As many with 70 %, 80 bis 84 % melee."},
    {"an argument is not read again as a pattern", {"%1 and %2", {"%2", "x"}}, {}, "%2 and x"},
};

class WordedTest : public testing::TestWithParam<WordingCase> {};

TEST_P(WordedTest, Says)
{
    const WordingCase &row = GetParam();
    // Only the tools' context holds the translations: a pattern looked up elsewhere stays English.
    const Translate translate = [&](std::string_view context, std::string_view pattern) {
        const auto found = row.translations.find(pattern);
        return context != kPlayerToolsContext || found == row.translations.end() ? std::string() : found->second;
    };
    EXPECT_EQ(Worded(row.wording, kPlayerToolsContext, translate), row.said);
    EXPECT_EQ(Worded(row.wording, kPlayerToolsContext), Worded(row.wording, "Elsewhere", translate));
}

INSTANTIATE_TEST_SUITE_P(Cases, WordedTest, testing::ValuesIn(kWordings), [](const auto &info) {
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(SetupSteps, BackAndForthThenANewStepForgetsTheWayForth)
{
    SetupSteps steps;
    steps.Took("a", "opening b.ini");
    steps.Took("b", "the best balance");
    EXPECT_EQ(steps.Back("c"), "b");
    EXPECT_EQ(steps.Back("b"), "a");
    EXPECT_EQ(steps.Back("a"), std::nullopt);
    ASSERT_NE(steps.NextForth(), nullptr);
    EXPECT_EQ(steps.NextForth()->what, "opening b.ini");
    EXPECT_EQ(steps.Forth("a"), "b");
    EXPECT_EQ(steps.LastBack()->order, 1u);
    steps.Took("b", "opening d.ini");
    EXPECT_EQ(steps.Forth("d"), std::nullopt);
    EXPECT_EQ(steps.Back("d"), "b");
    EXPECT_EQ(steps.Back("b"), "a");
}

TEST(SetupSteps, KeepsTheLastTwenty)
{
    SetupSteps steps;
    for (int step = 0; step < 25; ++step)
        steps.Took(std::to_string(step), "step");
    std::string oldest;
    for (std::optional<std::string> setup; (setup = steps.Back("now"));)
        oldest = *setup;
    EXPECT_EQ(oldest, "5");
}

// Ctrl+Z (back) and Ctrl+Shift+Z (forth) in a field: the step when there is one and the field's
// typing cannot be undone (redone) or came before the step; else the field's own undo.
struct KeyCase {
    const char *name;
    bool typedFirst;  // the field's typing before the step (else after it)
    bool goneBack;    // the step gone back from, so that there is one forth
    bool back;        // the undo key, else the redo key
    bool fieldCanUndo;
    bool toStep;
};

const KeyCase kKeys[] = {
    {"undo after the step goes to it", true, false, true, true, true},
    {"undo of typing after the step is the field's", false, false, true, true, false},
    {"undo with nothing left in the field goes to the step", false, false, true, false, true},
    {"redo with no step gone back from is the field's", true, false, false, false, false},
    {"redo after going back goes forth", true, true, false, true, true},
    {"undo with only a step forth is the field's", true, true, true, false, false},
};

class UndoKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(UndoKeyTest, GoesToTheStepOrTheField)
{
    const KeyCase &row = GetParam();
    SetupSteps steps;
    std::uint64_t typed = row.typedFirst ? steps.Typed() : 0;
    steps.Took("before", "the best balance");
    if (!row.typedFirst)
        typed = steps.Typed();
    if (row.goneBack)
        steps.Back("after");
    EXPECT_EQ(steps.KeyGoesToStep(row.back, row.fieldCanUndo, typed), row.toStep);
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoKeyTest, testing::ValuesIn(kKeys), [](const auto &info) {
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

}  // namespace

// The mark of the wave where the wall falls is readable at every wave and every chart size: its
// tint lies inside that wave's slot and off the axis, and its words overlap no other text (each
// text's box estimated at 7 pixels a character, from 12 above its baseline to 4 below).
TEST(DefenceChartDrawing, TheFallenWallIsMarkedClearOfTheAxisAndOtherTexts)
{
    DefenceChart chart;
    chart.separator = ".";
    const std::pair<const char *, ChartPanel> series[] = {{"Lost", ChartPanel::Defenders},
                                                          {"Left", ChartPanel::Defenders},
                                                          {"Wall", ChartPanel::Castle},
                                                          {"Ranged", ChartPanel::Castle},
                                                          {"Moat", ChartPanel::Castle}};
    for (const auto &[name, panel] : series) {
        ChartSeries one{name, {}, panel, {}};
        for (ChartPoint &point : one.points)
            point = {320, "320"};
        chart.series.push_back(one);
    }
    struct Box {
        double left, right, top, bottom;
    };
    const auto box = [](const ChartDrawing::Text &text) {
        const double width = 7.0 * static_cast<double>(text.text.size());
        const double left = text.anchor == ChartDrawing::Anchor::Start ? text.x
            : text.anchor == ChartDrawing::Anchor::Middle              ? text.x - width / 2
                                                                       : text.x - width;
        return Box{left, left + width, text.y - 12, text.y + 4};
    };
    for (const auto &[width, height] : {std::pair{640.0, 480.0}, std::pair{480.0, 360.0}, std::pair{900.0, 700.0}}) {
        for (int wave = 1; wave <= kWaves; ++wave) {
            chart.wallFalls = wave;
            const ChartDrawing drawing = DrawChart(chart, width, height);
            const std::string where = std::to_string(width) + " wide, wave " + std::to_string(wave);
            const double axis = 64, slot = (width - 64 - 16) / kWaves;
            ASSERT_EQ(drawing.bands.size(), 1u) << where;
            const ChartDrawing::Mark &band = drawing.bands.front();
            EXPECT_GT(band.x, axis + slot * (wave - 1)) << where;
            EXPECT_LT(band.x + band.width, axis + slot * wave) << where;
            const auto fallen = std::find_if(drawing.texts.begin(), drawing.texts.end(),
                                             [](const ChartDrawing::Text &text) { return text.text == "Wall falls"; });
            ASSERT_NE(fallen, drawing.texts.end()) << where;
            const Box mark = box(*fallen);
            for (const ChartDrawing::Text &other : drawing.texts) {
                if (&other == &*fallen)
                    continue;
                const Box near = box(other);
                const bool apart = near.right <= mark.left || near.left >= mark.right || near.bottom <= mark.top ||
                    near.top >= mark.bottom;
                EXPECT_TRUE(apart) << where << ": \"Wall falls\" over \"" << other.text << "\"";
            }
        }
    }
}
