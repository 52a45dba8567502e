#pragma once
// The chart of the defence: per wave the defenders lost and left, and the wall, ranged, moat and
// gate values, as the result labels show them. In flows the battle state after a recalculation;
// out flow the chart's data, its drawing as plain shapes, and that drawing as SVG text. The window
// paints the same shapes with its own painter, so the window's chart and the SVG file show the
// same points, texts and colours.

#include "engine/battle_state.h"
#include "calculator/form_view.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One value of one wave: the number drawn and the text its result label shows.
struct ChartPoint {
    double value = 0;
    std::string text;
};

// The two panels: soldiers (bars) above, castle values (lines) below.
enum class ChartPanel { Defenders, Castle };

struct ChartSeries {
    std::string name;  // "Lost", "Left", "Wall", "Ranged", "Moat", "Gate"
    Rgb colour;
    ChartPanel panel;
    std::array<ChartPoint, kWaves> points;  // waves 1..6 at index 0..5
};

struct DefenceChart {
    // Lost and left, then wall, ranged and moat, then gate only when FRONT is ticked (the window
    // shows no gate results otherwise).
    std::vector<ChartSeries> series;
    std::string separator;  // the labels' decimal separator, for the axis numbers too
    int wallFalls = 0;      // the first wave that leaves no defender on the wall; 0 when none does
};

// The chart of the last recalculation; `separator` is the one the labels are written with.
DefenceChart ChartOfDefence(const TBattleState &state, bool front, std::string_view separator);

// The chart drawn into a width x height area (pixels, y downwards), as shapes any painter draws.
struct ChartDrawing {
    struct Point {
        double x = 0, y = 0;
    };
    // A data point: its bar (width > 0) or its dot of radius kDotRadius on a line (width 0),
    // with the value's text; a legend's box has no series.
    struct Mark {
        std::string series;
        int wave = 0;
        double x = 0, y = 0, width = 0, height = 0;
        Rgb colour;
        std::string text;
    };
    struct Line {
        std::vector<Point> points;
        Rgb colour;
        // Castle lines are drawn each narrower than the one before, so that equal values show
        // as stripes side by side instead of one line hiding another.
        double width = 1;
    };
    enum class Anchor { Start, Middle, End };
    struct Text {
        double x = 0, y = 0;  // the baseline's anchor point
        std::string text;
        Anchor anchor = Anchor::Start;
        Rgb colour;
    };
    double width = 0, height = 0;
    std::vector<Mark> bands;  // behind everything: the slot of the wave where the wall falls
    std::vector<Line> grid;   // axes and grid lines, thin grey
    std::vector<Line> lines;  // a castle value's line through its dots
    // The data points, after the legend's boxes (no series).
    std::vector<Mark> marks;
    std::vector<Text> texts;  // titles, axis numbers, wave numbers, legend
};

inline constexpr double kDotRadius = 3.5;

// A wave's title as a pattern, for a front end that translates it: "Wave %1".
inline constexpr std::string_view kChartWavePattern = "Wave %1";

// The words a drawing shows, in the reader's language: a series' name in the legend (from its
// English name, which stays the series' id in the drawing and the SVG), the panels' titles and
// a wave's title. The defaults are the English ones.
struct ChartWords {
    std::function<std::string(const std::string &series)> series = [](const std::string &name) { return name; };
    std::string defenders = "Defenders";
    std::string castle = "Castle values";
    std::function<std::string(int wave)> wave = [](int wave) { return "Wave " + std::to_string(wave); };
    std::string wallFalls = "Wall falls";
};

ChartDrawing DrawChart(const DefenceChart &chart, double width = 640, double height = 480,
                       const ChartWords &words = {});

// A standalone SVG document of the drawing. Each mark carries its series, wave and label text
// (data-series, data-wave, data-value) and a tooltip with them.
std::string ChartSvg(const ChartDrawing &drawing);
