// The player's tools shared by the window and the page: answers worded from their patterns, in
// English and through a translation that reorders the placeholders; the steps back and forth.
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
    const Translate translate = [&](std::string_view pattern) {
        const auto found = row.translations.find(pattern);
        return found == row.translations.end() ? std::string(pattern) : found->second;
    };
    EXPECT_EQ(Worded(row.wording, translate), row.said);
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
    steps.Took("a", "opening b.ini", 1);
    steps.Took("b", "the best balance", 2);
    EXPECT_EQ(steps.Back("c"), "b");
    EXPECT_EQ(steps.Back("b"), "a");
    EXPECT_EQ(steps.Back("a"), std::nullopt);
    ASSERT_NE(steps.NextForth(), nullptr);
    EXPECT_EQ(steps.NextForth()->what, "opening b.ini");
    EXPECT_EQ(steps.Forth("a"), "b");
    EXPECT_EQ(steps.LastBack()->order, 1u);
    steps.Took("b", "opening d.ini", 3);
    EXPECT_EQ(steps.Forth("d"), std::nullopt);
    EXPECT_EQ(steps.Back("d"), "b");
    EXPECT_EQ(steps.Back("b"), "a");
}

TEST(SetupSteps, KeepsTheLastTwenty)
{
    SetupSteps steps;
    for (int step = 0; step < 25; ++step)
        steps.Took(std::to_string(step), "step", static_cast<std::uint64_t>(step));
    std::string oldest;
    for (std::optional<std::string> setup; (setup = steps.Back("now"));)
        oldest = *setup;
    EXPECT_EQ(oldest, "5");
}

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
