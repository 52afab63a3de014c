#pragma once
// Named scenarios on the models: a scenario's figures put into a copy of the analysis, the models
// run on it, and the figures of merit and cumulative savings of the base case and every scenario.

#include <QList>
#include <QString>
#include <QStringList>

#include "model/Params.h"
#include "model/Scenarios.h"
#include "risk/RiskAnalysis.h"

namespace quillon {

// p with the scenario's figures set, each as its input sets it (a percentage input scales the
// figures of p); the inputs it names no figure for keep p's. Keys that are no input are passed
// by (ScenarioProblems names them).
ParameterSet ApplyScenario(const ParameterSet& p, const ScenarioRec& s);

// What cannot be used in a scenario, one line each: a key that is no input, a figure outside its
// input's field range. Empty when the scenario can be used.
QStringList ScenarioProblems(const ScenarioRec& s);

struct ScenarioFigures {
    QString name;  // empty for the base case
    RunFigures figures;
    QList<double> cumulativeSavings;  // cumulative savings of model years 1 .. NumYears
};

// The figures of the analysis as entered (s nullptr) or under a scenario.
ScenarioFigures RunScenario(const ParameterSet& p, const ScenarioRec* s);
// The base case first, then every scenario of p in its order.
QList<ScenarioFigures> RunScenarios(const ParameterSet& p);

// The table of the window, the text output and the report (headings first): the name, NPV, rate
// of return, payback month and the cumulative savings of each year. A failed run shows "-".
QList<QStringList> ScenarioTextRows(const QList<ScenarioFigures>& figures, int years);
// The figures a scenario sets, as "caption: figure" lines in the inputs' order.
QStringList ScenarioValueLines(const ScenarioRec& s);

// The chart of cumulative savings: one line per case over the model years.
struct ScenarioChartData {
    QStringList names;
    QStringList years;           // "Today", "Year 1", ...
    QList<QList<double>> lines;  // per case, per year
    double min = 0, max = 0;
};
ScenarioChartData BuildScenarioChart(const QList<ScenarioFigures>& figures, int years);

}  // namespace quillon
