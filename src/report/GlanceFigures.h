#pragma once
// The figures of the one-page business case at a glance, computed without printing: the five
// headline figures, the cumulative savings of Corvane and of the comparison by year, the savings
// by cost area, the five inputs that move the NPV most and the spread of the NPV. Every text is
// made by the routine that makes it for quillon-report's run, sensitivity and risk commands, so
// the page and the tool never disagree.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quillon {

struct ParameterSet;
struct ResultSet;

// The risk run of the page: the analysis's own ranges, spread and fixed inputs, with a fixed run
// count and seed so that the page prints the same figures every time. 10,000 runs put the P10,
// P90 and the chance of a positive NPV within a few tenths of a percent of their limits and take
// about 10 ms on one core, quick enough to print; seed 1 and 10,000 runs are also what a new
// analysis starts with, so for an analysis with the usual settings the page and the risk
// appendix show the same run.
constexpr int GlanceRiskRuns = 10000;
constexpr uint64_t GlanceRiskSeed = 1;
// The inputs the page lists, by NPV swing.
constexpr int GlanceInputCount = 5;

struct GlanceFigure {
    QString caption;
    QString text;
};

struct GlanceBar {
    QString label;
    double value = 0;
    QString text;
};

struct GlanceSeries {
    QString legend;
    QList<double> values;  // one per year label
};

struct GlanceFigures {
    // For whom, by whom, when.
    QString company;
    QString preparer;  // the non-empty preparer lines, joined
    QString date;
    // Net present value, rate of return, payback, cumulative savings, first-year investment.
    QList<GlanceFigure> headline;
    // Cumulative savings at the end of each year of the period: Corvane, then the other network
    // when the comparison is not the existing one.
    QStringList yearLabels;
    QList<GlanceSeries> cumulative;
    // The savings of each cost area over the period, then the cumulative savings (against the
    // existing network the areas' total less the first-year investment).
    QList<GlanceBar> areas;
    // The inputs that move the NPV most: headings (input, NPV at low, NPV at high, NPV swing)
    // and up to GlanceInputCount rows of those texts.
    bool sensitivityOk = false;
    QString sensitivityMessage;
    QStringList inputHeadings;
    QList<QStringList> inputs;
    // The change of the NPV from its figure as entered with each listed input at its low and at
    // its high (0 where that run failed), as the tornado draws them.
    QList<double> lowDeltas, highDeltas;
    // The spread of the NPV.
    bool riskOk = false;
    QString riskMessage;
    QString p10, p90;         // as the risk table prints them
    QString probabilityLine;  // the chance that the NPV is above 0
    QString runsLine;         // runs, seed and failed runs
};

GlanceFigures BuildGlanceFigures(const ParameterSet& p, const ResultSet& r);

}  // namespace quillon
