#pragma once
// The chart of every result view as a plain description: what the program sets on the chart
// (kind, style, titles, points and their labels, sets with legends and palette colours, the
// scaled values, the value-axis title and maximum). The window's chart pane only draws it.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

struct ParameterSet;
struct ResultSet;

// Chart kind codes of the chart the program fills, and the style codes it uses.
namespace ChartKind {
constexpr int Bar = 4;
constexpr int Line = 6;
}  // namespace ChartKind

// Palette indices of the sets.
namespace ChartColour {
constexpr int Corvane = 12;
constexpr int Comparison = 3;
constexpr int SummaryThird = 11;
constexpr int SummarySecond = 2;
}  // namespace ChartColour

struct ChartSet {
    QString legend;        // empty when the chart has no legend
    QList<double> values;  // one per point, already divided by the scale
};

struct ChartDescription {
    int view = 0;
    int kind = ChartKind::Bar;
    int style = 0;
    QString title;
    QString secondTitle = QStringLiteral(" ");
    QStringList pointLabels;
    QList<ChartSet> sets;
    // Palette colour entries in the order they are set: one per set for a chart with several
    // sets, one per bar for a one-set chart.
    QList<int> colours;
    bool colourPerPoint = false;
    bool showLegend = true;
    QString yAxisTitle;
    double yAxisMax = 1;
    double scale = 1;
    // True when a run-time error replaced the chart by its fallback (one value of 100).
    bool fallback = false;
};

// A rounded-up value-axis maximum for x: 1 for x <= 1; the next even whole number up to 10; above
// 10 the next half step of the power of ten below x. On a run-time error the result is x.
double ComputeYAxisMax(double x);
// 1000000 when x >= 1000000, else 1000 when x >= 1000, else 1.
double ComputeScaleFactor(double x);

// Point labels: "Today", "Year 1", ... (withToday) or "Year 1", ... for numYears points or
// numYears - 1 points.
QStringList ChartPointLabels(int numYears, bool withToday);

// The chart of a view (1..7; the summary chart for 7 whatever the comparison). A run-time error
// gives the fallback chart and records the calculation error.
ChartDescription BuildViewChart(int view, const ParameterSet& parms, const ResultSet& results);

// The value axis from 0 to its maximum: equal steps that divide the maximum, so that the axis ends
// exactly on it, and the tick labels in the program's number formatting (the separators of the
// international settings, never an exponent).
struct ValueAxisTicks {
    double max = 1;
    double step = 1;
    int decimals = 0;      // decimals of every label: those of the step
    QList<double> values;  // 0, step, 2 step, ..., max
    QStringList labels;    // one per value
};

// The tick step for an axis from 0 to max (a maximum that is not a positive number counts as 1)
// with at most maxIntervals intervals. The step always divides max. Preferred, in this order: at
// least three intervals, no more decimals than max itself has, a round step (1, 2, 2.5 or 5 times
// a power of ten), else a step of few significant digits, about five intervals, then more
// intervals.
double ChooseAxisTickStep(double max, int maxIntervals);
// The ticks and labels for that step.
ValueAxisTicks ChooseValueAxisTicks(double max, int maxIntervals);

// The colour of a palette index of the standard 16-colour palette (0 black .. 15 white).
QColor PaletteColour(int index);

// What tells the sets of a chart apart besides their colour, the same on screen and in print:
// lines draw the first set solid and the others dashed, dotted, dash-dotted ...; bars fill the
// first set plain and lay a hatch over the colour of the others.
Qt::PenStyle SeriesPenStyle(int set);
Qt::BrushStyle SeriesHatch(int set);  // Qt::NoBrush for the first set
// The marker at each point of a line set: 0 circle, 1 square, 2 triangle, 3 diamond, again.
int SeriesMarkerShape(int set);

// For the accessibility tree: the chart's name (its title, or "Chart") and a description that
// lists its sets ("Series: A, B.") and its points.
QString ChartAccessibleName(const ChartDescription& d);
QString ChartAccessibleDescription(const ChartDescription& d);

}  // namespace quillon
