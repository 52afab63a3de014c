// Named scenarios on the models.

#include "risk/Scenarios.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/EstimatedInputs.h"
#include "model/Results.h"
#include "results/ViewChart.h"
#include "risk/RiskInputs.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Util.h"

namespace quillon {

namespace {

// Runs the models on a copy of the analysis for the base case and for each scenario, then turns
// the outcomes into table rows and chart lines. RunScenarios puts the base case first with an
// empty name, and ScenarioTextRows and BuildScenarioChart take an empty name to mean just that.
// ApplyScenario checks no ranges, so a caller that needs usable figures asks ScenarioProblems
// first. A failed run is passed on with figures.ok false and no savings: the table keeps a row for
// it, the chart leaves it out.
QString Num(double v) { return QString::number(v, 'g', 12); }

}  // namespace

ParameterSet ApplyScenario(const ParameterSet& p, const ScenarioRec& s) {
    ParameterSet out = p;
    // Each figure is worked from p and not from the copy so far, so the values set before it do
    // not shift its base.
    for (const ScenarioValue& v : s.values)
        if (const RiskInput* in = FindRiskInput(v.key)) in->set(out, p, v.value);
    return out;
}

QStringList ScenarioProblems(const ScenarioRec& s) {
    QStringList problems;
    for (const ScenarioValue& v : s.values) {
        const RiskInput* in = FindRiskInput(v.key);
        if (!in) {
            problems << sPrint(DllLoadString(StrId(26470)),
                               {v.key, EstimatedInputKeys().join(QStringLiteral(", "))});
        } else if (!(v.value >= in->range.min && v.value <= in->range.max)) {
            // The test is a negated "inside the range", so NaN, which fails every comparison, ends
            // up here too. Both ends of the range are accepted.
            problems << sPrint(DllLoadString(StrId(26471)),
                               {in->caption, Num(v.value), Num(in->range.min), Num(in->range.max)});
        }
    }
    return problems;
}

ScenarioFigures RunScenario(const ParameterSet& p, const ScenarioRec* s) {
    ScenarioFigures f;
    if (s) f.name = s->name;
    auto work = std::make_unique<ParameterSet>(s ? ApplyScenario(p, *s) : p);
    auto r = std::make_unique<ResultSet>();
    // Keeps the year index below within 1 to MaxYears: a NumYears of 0 reads one year.
    const int years = std::clamp(work->NumYears, 1, MaxYears);
    f.figures = RunFiguresOf(*work, *r);
    if (!f.figures.ok) return f;
    // SummaryResults is read from index 1, so the savings of year 1 land at index 0 of the list.
    for (int y = 1; y <= years; ++y) f.cumulativeSavings << r->SummaryResults[y].CumBenefit;
    return f;
}

QList<ScenarioFigures> RunScenarios(const ParameterSet& p) {
    QList<ScenarioFigures> out{RunScenario(p, nullptr)};
    for (const ScenarioRec& s : p.Scenarios) out << RunScenario(p, &s);
    return out;
}

QList<QStringList> ScenarioTextRows(const QList<ScenarioFigures>& figures, int years) {
    QStringList head{DllLoadString(StrId(26435)), DllLoadString(StrId(23953)),
                     DllLoadString(StrId(23954)), DllLoadString(StrId(23955))};
    for (const QString& label : ChartPointLabels(years, true))
        head << sPrint(DllLoadString(StrId(26436)), {label});
    QList<QStringList> rows{head};
    const QString none = QStringLiteral("-");
    for (const ScenarioFigures& f : figures) {
        QStringList row{f.name.isEmpty() ? DllLoadString(StrId(26434)) : f.name};
        const RunFigures& r = f.figures;
        row << (r.ok ? FmtCurrency(r.npv, RoundWhole) : none)
            << (r.ok && r.irr ? Fmt(*r.irr, 1, true) : none)
            << (r.ok && r.payback ? Fmt(*r.payback, 1, true) : none);
        // A failed run has no savings, so each of its year cells gets the dash and the row stays
        // as wide as the others.
        for (int y = 0; y < years; ++y)
            row << (y < f.cumulativeSavings.size() ? FmtCurrency(f.cumulativeSavings[y], RoundWhole)
                                                   : none);
        rows << row;
    }
    return rows;
}

QStringList ScenarioValueLines(const ScenarioRec& s) {
    QStringList lines;
    // The outer loop over the inputs gives the lines their order; a value whose key matches no
    // input yields no line.
    for (const RiskInput& in : RiskInputs())
        for (const ScenarioValue& v : s.values)
            if (v.key.compare(in.key, Qt::CaseInsensitive) == 0)
                lines << in.caption + QStringLiteral(": ") +
                             Fmt(v.value, static_cast<int16_t>(RiskInputDecimals(in)), true);
    return lines;
}

ScenarioChartData BuildScenarioChart(const QList<ScenarioFigures>& figures, int years) {
    ScenarioChartData c;
    c.years = ChartPointLabels(years, true);
    // Lets the first figure set both ends. Savings of 120 and 300 give min 120 and max 300;
    // starting from 0 would give min 0.
    bool any = false;
    for (const ScenarioFigures& f : figures) {
        // Skips name and line together, so names[i] and lines[i] stay the same case, though i may
        // differ from the index in figures.
        if (!f.figures.ok) continue;
        c.names << (f.name.isEmpty() ? DllLoadString(StrId(26434)) : f.name);
        QList<double> line;
        for (int y = 0; y < years && y < f.cumulativeSavings.size(); ++y) {
            const double v = f.cumulativeSavings[y];
            line << v;
            c.min = any ? std::min(c.min, v) : v;
            c.max = any ? std::max(c.max, v) : v;
            any = true;
        }
        c.lines << line;
    }
    return c;
}

}  // namespace quillon
