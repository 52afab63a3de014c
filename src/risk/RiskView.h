#pragma once
// What the sensitivity and risk window and the report's appendix show, without widgets: the
// tornado's bars, the histogram's bins and marks, and the settings an edited ranges table gives.

#include <QList>
#include <QString>
#include <QStringList>

#include "model/Params.h"
#include "risk/RiskAnalysis.h"

namespace quillon {

// The tornado: one bar per input, largest NPV swing first. Each bar runs from the base NPV to the
// NPV with the input at its low and at its high; the deltas are taken from the base.
struct TornadoChartData {
    double base = 0;
    QStringList categories;    // the inputs' captions
    QList<double> lowDeltas;   // NPV at low - base (0 when the run failed)
    QList<double> highDeltas;  // NPV at high - base
    double extent = 0;         // the largest |delta|, for a symmetric axis
};
TornadoChartData BuildTornado(const SensitivityResult& s);

// The histogram's bins and where the percentiles fall on them.
struct HistogramChartData {
    QStringList binLabels;  // the lower edge of each bin, as money
    QList<int> counts;
    int maxCount = 0;
    // Positions on the bins' axis (bin i is centred on i), for P10, P50 and P90.
    double p10 = 0, p50 = 0, p90 = 0;
};
HistogramChartData BuildHistogramChart(const RiskResult& r);
// The position of value on the axis where bin i of h is centred on i.
double HistogramPosition(const Histogram& h, double value);

// The ticks of a chart axis: its ends, the tick values inside them and their labels, in the
// program's number formatting.
struct AxisTickMarks {
    double min = 0, max = 1;
    QList<double> values;
    QStringList labels;
};
// The tornado's axis of NPV changes: symmetric about 0, out to a round figure at or beyond
// extent, five ticks labelled as money.
AxisTickMarks TornadoAxisTicks(double extent);
// A counts axis from 0 to a round figure at or above maxCount.
AxisTickMarks CountAxisTicks(int maxCount);
// The round money figures between lo and hi (both ends kept as the axis's ends), labelled as
// money.
AxisTickMarks MoneyAxisTicks(double lo, double hi);

// One row of the ranges table: the input's key, the three figures shown and how the analyses
// vary the input.
struct RangeRow {
    QString key;
    QString caption;
    FieldRange range;
    int decimals = 2;    // RiskInputDecimals
    RiskRangeRec shown;  // its own range (the default where its figures are no numbers), else
                         // the default at the spread
    bool own = false;    // the analysis holds a range of its own for the input
    RiskDrawKind kind = RiskDrawKind::Spread;
};
QList<RangeRow> RangeRows(const ParameterSet& p);
// How a row's input is varied, as the ranges table and the report say it: its own range, the
// default spread, or fixed.
QString DrawKindText(const RangeRow& row, const ParameterSet& p);
// The table of the report that says how each input is varied: input, low, likely, high and how
// (headings first); a fixed input shows its figure as the likely one and nothing as low and
// high.
QList<QStringList> DrawTableRows(const ParameterSet& p);

// One edited row of the ranges table.
struct RangeEdit {
    RiskRangeRec range;
    bool fixed = false;
};
// The settings after an edit of the ranges table: every row whose figures are its own range or
// differ from the default range becomes a range of its own; the rest stay without one. Rows
// marked fixed are held fixed (and keep a range of their own, if they have one, for later).
// Editing one row never changes how another is varied. The spread, runs and seed are those of
// p.
RiskSettingsRec SettingsFromRangeRows(const ParameterSet& p, const QList<RangeEdit>& edited);

}  // namespace quillon
