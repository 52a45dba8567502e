/*
 * Turns the results of a battle into a picture in three stages, each a plain function working on
 * the value the one before returned. ChartOfDefence picks numbers and label texts out of the
 * battle state, DrawChart lays them out as positioned shapes, and ChartSvg writes those shapes out
 * as text. Layout decisions are all made in the middle stage, so the last one only formats and
 * orders what it is given. The helpers at the top choose round axis scales and write numbers, and
 * no state is kept between calls.
 */
#include "calculator/defence_chart.h"

#include "calculator/battle_form.h"
#include "calculator/markup.h"
#include "calculator/number_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>

namespace {

constexpr Rgb kLostColour{128, 0, 0};  // the colours of a left-on-the-wall label
constexpr Rgb kLeftColour{0, 128, 0};
constexpr Rgb kWallColour{139, 90, 43};
constexpr Rgb kRangedColour{30, 90, 200};
constexpr Rgb kMoatColour{0, 128, 128};
constexpr Rgb kGateColour{128, 0, 128};
constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kGridColour{200, 200, 200};
constexpr Rgb kFallenColour{255, 222, 222};  // a light tint of the loss colour

// An axis from 0 to `top` in `steps` equal steps of a round size (1, 2, 2.5 or 5 times a power
// of ten) that reaches the largest value.
struct Axis {
    double top = 1;
    int steps = 1;
};

// Aims at about four steps: a quarter of the largest value is rounded up to the next round size.
// For 730 the quarter is 182.5 and the power 100, so the step becomes 200, four steps are needed
// and the axis ends at 800.
Axis RoundAxis(double largest)
{
    // Written as a negation so that NaN is caught along with zero and negatives. The default axis
    // of 0 to 1 keeps log10 away from zero and gives callers a top they can divide by.
    if (!(largest > 0))
        return {};
    const double rough = largest / 4;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Stays at ten times the power when no factor below is large enough: 2800 gives a quarter of
    // 700, more than 5 * 100, so the step is 1000 and the axis ends at 3000.
    double step = 10 * power;
    for (const double factor : {1.0, 2.0, 2.5, 5.0})
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    // The small subtraction stops a rounding error in the quotient from adding an empty step when
    // the largest value is an exact multiple of the step.
    const int steps = std::max(1, static_cast<int>(std::ceil(largest / step - 1e-9)));
    return {step * steps, steps};
}

std::string Number(double value, std::string_view separator)
{
    return FormatGeneral(static_cast<Real>(value), separator);
}

// Coordinates for SVG: to a hundredth of a pixel, '.' before the fraction whatever the locale.
std::string Coordinate(double value)
{
    // Rounding to whole hundredths first leaves only integers to print, which carry no decimal
    // separator. 12.5 becomes 1250 and then "12.5", 0.05 becomes 5 and then "0.05", and 7 stays
    // "7".
    const long long hundredths = std::llround(value * 100);
    const long long whole = std::llabs(hundredths);
    // The sign is written separately because -0.5 has a whole part of 0, which would lose it. It
    // is taken after rounding, so -0.001 gives "0" and not "-0".
    std::string text = (hundredths < 0 ? "-" : "") + std::to_string(whole / 100);
    if (whole % 100 != 0) {
        text += '.' + std::to_string(whole % 100 / 10);
        if (whole % 10 != 0)
            text += std::to_string(whole % 10);
    }
    return text;
}

}  // namespace

DefenceChart ChartOfDefence(const TBattleState &state, bool front, std::string_view separator)
{
    DefenceChart chart;
    chart.separator = std::string(separator);
    // One row per series: `value` reads the number to plot and `text` selects the matching label
    // text. The two must name the same result, or a point's height and its text disagree.
    struct Kind {
        const char *name;
        Rgb colour;
        ChartPanel panel;
        double (*value)(const TWaveResult &);
        std::string WaveTexts::*text;
    };
    // The row order carries through to the legend, to the bars from left to right and to the order
    // in which the castle lines are drawn.
    const Kind kinds[] = {
        {"Lost", kLostColour, ChartPanel::Defenders, [](const TWaveResult &r) { return double{r.loss}; },
         &WaveTexts::loss},
        {"Left", kLeftColour, ChartPanel::Defenders, [](const TWaveResult &r) { return double(r.left); },
         &WaveTexts::left},
        {"Wall", kWallColour, ChartPanel::Castle, [](const TWaveResult &r) { return double{r.wall}; },
         &WaveTexts::wall},
        {"Ranged", kRangedColour, ChartPanel::Castle, [](const TWaveResult &r) { return double{r.ranged}; },
         &WaveTexts::ranged},
        {"Moat", kMoatColour, ChartPanel::Castle, [](const TWaveResult &r) { return double{r.moat}; },
         &WaveTexts::moat},
        {"Gate", kGateColour, ChartPanel::Castle, [](const TWaveResult &r) { return double{r.gate}; },
         &WaveTexts::gate},
    };
    // One ResultTexts call yields the texts of all the series for a wave, so they are fetched once
    // here. Waves count from 1 in state.results but from 0 in this array and in a series' points.
    std::array<WaveTexts, kWaves> texts;
    for (int w = 1; w <= kWaves; ++w)
        texts[w - 1] = ResultTexts(state.results[w], separator);
    for (const Kind &kind : kinds) {
        // The window shows no gate results while FRONT is not ticked.
        if (kind.text == &WaveTexts::gate && !front)
            continue;
        ChartSeries series{kind.name, kind.colour, kind.panel, {}};
        for (int w = 1; w <= kWaves; ++w)
            series.points[w - 1] = {kind.value(state.results[w]), texts[w - 1].*kind.text};
        chart.series.push_back(std::move(series));
    }
    // The loop ends at the first wave with nobody left, so 120, 40, 0, 0 gives 3 and later zeros
    // do not move it.
    for (int w = 1; w <= kWaves && chart.wallFalls == 0; ++w)
        if (state.results[w].left == 0)
            chart.wallFalls = w;
    return chart;
}

// With the default 640 x 480 the plot is 560 wide, a wave's slot 93.33 and each panel 165 high:
// the soldiers' panel spans y 56 to 221, the castle panel 287 to 452. Both functions in `words`
// must be set, since calling an empty std::function throws.
ChartDrawing DrawChart(const DefenceChart &chart, double width, double height, const ChartWords &words)
{
    ChartDrawing drawing;
    drawing.width = width;
    drawing.height = height;
    // The gap between the panels holds the soldiers' wave titles, "Wall falls" under one of them
    // and the castle panel's title, each on a line of its own.
    constexpr double kLeft = 64, kRight = 16, kTop = 56, kBottom = 28, kGap = 66;
    // The lower limit of one pixel keeps widths and heights positive when the area is smaller than
    // the margins.
    const double plotWidth = std::max(1.0, width - kLeft - kRight);
    const double panelHeight = std::max(1.0, (height - kTop - kBottom - kGap) / 2);
    const double slot = plotWidth / kWaves;
    const auto centre = [&](int wave) { return kLeft + slot * (wave - 0.5); };

    // The legend along the top, in the order of the series.
    double legendX = kLeft;
    for (const ChartSeries &series : chart.series) {
        // The empty series name marks this box as legend, and ChartSvg then leaves out its data
        // attributes and tooltip.
        drawing.marks.push_back({"", 0, legendX, 12, 10, 10, series.colour, ""});
        std::string name = words.series(series.name);
        // Text is not measured here, so the room is estimated at 8 pixels per byte of the name:
        // "Lost" moves the next box 56 pixels on. This has to be worked out before the name is
        // moved away below.
        const double next = legendX + 24 + 8 * static_cast<double>(name.size());
        drawing.texts.push_back({legendX + 14, 21, std::move(name), ChartDrawing::Anchor::Start, kInk});
        legendX = next;
    }

    // The wave where the wall falls: its slot tinted through both panels, clear of the axis at
    // any wave, and the words on a line of their own under its title in the soldiers' panel.
    if (chart.wallFalls > 0) {
        const double x = kLeft + slot * (chart.wallFalls - 1);
        drawing.bands.push_back({"", 0, x + 1, kTop, slot - 2, 2 * panelHeight + kGap, kFallenColour, ""});
        // The offset of 36 falls between the wave titles, 16 below the panel, and the castle
        // panel's title, 60 below it.
        drawing.texts.push_back({centre(chart.wallFalls), kTop + panelHeight + 36, words.wallFalls,
                                 ChartDrawing::Anchor::Middle, kLostColour});
    }

    for (const ChartPanel panel : {ChartPanel::Defenders, ChartPanel::Castle}) {
        const double top = kTop + (panel == ChartPanel::Defenders ? 0 : panelHeight + kGap);
        const double bottom = top + panelHeight;
        std::vector<const ChartSeries *> shown;
        // All series of a panel share one scale, so their heights can be compared. A panel without
        // series or with only zeros gets the 0 to 1 axis.
        double largest = 0;
        for (const ChartSeries &series : chart.series)
            if (series.panel == panel) {
                shown.push_back(&series);
                for (const ChartPoint &point : series.points)
                    largest = std::max(largest, point.value);
            }
        const Axis axis = RoundAxis(largest);
        // Values are subtracted from the bottom because y grows downwards: 600 on an axis to 800
        // lies at 221 - 0.75 * 165 = 97.25 in the default upper panel. The clamp holds shapes
        // within the panel.
        const auto y = [&](double value) { return bottom - std::clamp(value / axis.top, 0.0, 1.0) * panelHeight; };

        drawing.texts.push_back({kLeft, top - 6, panel == ChartPanel::Defenders ? words.defenders : words.castle,
                                 ChartDrawing::Anchor::Start, kInk});
        // Runs up to and including the last step, so both ends get a grid line and a number: an
        // axis to 800 in 4 steps shows 0, 200, 400, 600 and 800.
        for (int step = 0; step <= axis.steps; ++step) {
            const double value = axis.top * step / axis.steps;
            drawing.grid.push_back({{{kLeft, y(value)}, {kLeft + plotWidth, y(value)}}, kGridColour});
            drawing.texts.push_back(
                {kLeft - 6, y(value) + 4, Number(value, chart.separator), ChartDrawing::Anchor::End, kInk});
        }
        drawing.grid.push_back({{{kLeft, top}, {kLeft, bottom}}, kGridColour});
        for (int w = 1; w <= kWaves; ++w)
            drawing.texts.push_back({centre(w), bottom + 16, words.wave(w), ChartDrawing::Anchor::Middle, kInk});

        if (panel == ChartPanel::Defenders) {
            // Bars side by side in each wave's slot.
            const double barWidth = slot * 0.7 / static_cast<double>(std::max<std::size_t>(1, shown.size()));
            for (std::size_t s = 0; s < shown.size(); ++s)
                for (int w = 1; w <= kWaves; ++w) {
                    const ChartPoint &point = shown[s]->points[w - 1];
                    // The bars together fill 70% of the slot, so starting 35% left of its centre
                    // centres the group. At the default width two bars are 32.67 wide each, and
                    // wave 1's start at x 78 and 110.67.
                    const double x = centre(w) - slot * 0.35 + barWidth * static_cast<double>(s);
                    // A value of 0 gives a bar without height, but its width stays positive, so it
                    // is still written as a bar and not as a dot.
                    drawing.marks.push_back({shown[s]->name, w, x, y(point.value), barWidth, bottom - y(point.value),
                                             shown[s]->colour, point.text});
                    drawing.texts.push_back(
                        {x + barWidth / 2, y(point.value) - 4, point.text, ChartDrawing::Anchor::Middle, kInk});
                }
        } else {
            for (std::size_t s = 0; s < shown.size(); ++s) {
                const ChartSeries *series = shown[s];
                // Widths fall by 2 down to 2 for the last series: 8, 6, 4, 2 with the gate and 6,
                // 4, 2 without. The widest must come first, or it would cover the others.
                ChartDrawing::Line line{{}, series->colour, 2.0 + 2.0 * static_cast<double>(shown.size() - 1 - s)};
                for (int w = 1; w <= kWaves; ++w) {
                    const ChartPoint &point = series->points[w - 1];
                    line.points.push_back({centre(w), y(point.value)});
                    // Zero width is what tells ChartSvg to write a dot; x and y are then its
                    // centre, where a bar has its top left corner.
                    drawing.marks.push_back(
                        {series->name, w, centre(w), y(point.value), 0, 0, series->colour, point.text});
                }
                drawing.lines.push_back(std::move(line));
            }
        }
    }
    return drawing;
}

// SVG paints later elements over earlier ones, so the order of the loops is the stacking: tint,
// grid, castle lines, bars and dots, then texts. Moving the bands later would hide what lies in
// the tinted slot.
std::string ChartSvg(const ChartDrawing &drawing)
{
    const auto points = [](const std::vector<ChartDrawing::Point> &line) {
        std::string text;
        for (const ChartDrawing::Point &point : line)
            text += (text.empty() ? "" : " ") + Coordinate(point.x) + "," + Coordinate(point.y);
        return text;
    };
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        Coordinate(drawing.width) + "\" height=\"" + Coordinate(drawing.height) + "\" viewBox=\"0 0 " +
        Coordinate(drawing.width) + " " + Coordinate(drawing.height) +
        "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    for (const ChartDrawing::Mark &band : drawing.bands)
        svg += "<rect x=\"" + Coordinate(band.x) + "\" y=\"" + Coordinate(band.y) + "\" width=\"" +
            Coordinate(band.width) + "\" height=\"" + Coordinate(band.height) + "\" fill=\"" +
            MarkupColour(band.colour) + "\"/>\n";
    for (const ChartDrawing::Line &line : drawing.grid)
        svg += "<polyline points=\"" + points(line.points) + "\" fill=\"none\" stroke=\"" + MarkupColour(line.colour) +
            "\" stroke-width=\"1\"/>\n";
    for (const ChartDrawing::Line &line : drawing.lines)
        svg += "<polyline points=\"" + points(line.points) + "\" fill=\"none\" stroke=\"" + MarkupColour(line.colour) +
            "\" stroke-width=\"" + Coordinate(line.width) + "\"/>\n";
    for (const ChartDrawing::Mark &mark : drawing.marks) {
        // The series name here is the untranslated one from the chart, so the attributes stay the
        // same whatever language the legend uses.
        const std::string data = mark.series.empty() ? std::string()
                                                     : " data-series=\"" + MarkupEscaped(mark.series) +
                "\" data-wave=\"" + std::to_string(mark.wave) + "\" data-value=\"" + MarkupEscaped(mark.text) + "\"";
        const std::string tip = mark.series.empty() ? std::string()
                                                    : "<title>" + MarkupEscaped(mark.series) + ", wave " +
                std::to_string(mark.wave) + ": " + MarkupEscaped(mark.text) + "</title>";
        if (mark.width > 0)
            svg += "<rect x=\"" + Coordinate(mark.x) + "\" y=\"" + Coordinate(mark.y) + "\" width=\"" +
                Coordinate(mark.width) + "\" height=\"" + Coordinate(mark.height) + "\" fill=\"" +
                MarkupColour(mark.colour) + "\"" + data + ">" + tip + "</rect>\n";
        else
            svg += "<circle cx=\"" + Coordinate(mark.x) + "\" cy=\"" + Coordinate(mark.y) + "\" r=\"" +
                Coordinate(kDotRadius) + "\" fill=\"" + MarkupColour(mark.colour) + "\"" + data + ">" + tip +
                "</circle>\n";
    }
    // Text positions need no conversion, since SVG also places text by its baseline, with
    // text-anchor saying which end of the text x refers to.
    for (const ChartDrawing::Text &text : drawing.texts) {
        const char *anchor = text.anchor == ChartDrawing::Anchor::Start ? "start"
            : text.anchor == ChartDrawing::Anchor::Middle               ? "middle"
                                                                        : "end";
        svg += "<text x=\"" + Coordinate(text.x) + "\" y=\"" + Coordinate(text.y) + "\" text-anchor=\"" + anchor +
            "\" fill=\"" + MarkupColour(text.colour) + "\">" + MarkupEscaped(text.text) + "</text>\n";
    }
    return svg + "</svg>\n";
}
