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

// One row of the ranges table: the input's key and the three figures shown.
struct RangeRow {
    QString key;
    QString caption;
    FieldRange range;
    RiskRangeRec shown;  // its own range, else the default at the spread
    bool own = false;    // the analysis holds a range of its own for the input
};
QList<RangeRow> RangeRows(const ParameterSet& p);

// The settings after an edit of the ranges table: every row whose figures are its own range or
// differ from the default range becomes a range of its own; the rest stay without one. The
// spread, runs and seed are those of p.
RiskSettingsRec SettingsFromRangeRows(const ParameterSet& p, const QList<RiskRangeRec>& edited);

}  // namespace quillon
