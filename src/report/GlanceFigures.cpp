// The figures of the business case at a glance, from the result tables, the figures of merit and
// the sensitivity and risk analyses, in the texts quillon-report prints.

#include "report/GlanceFigures.h"

#include <QDate>
#include <QLocale>
#include <algorithm>

#include "model/Params.h"
#include "model/Results.h"
#include "results/TableExport.h"
#include "results/ViewChart.h"
#include "results/ViewCommon.h"
#include "results/ViewTable.h"
#include "risk/RiskAnalysis.h"
#include "risk/RiskReport.h"
#include "risk/RiskView.h"
#include "support/DllLoadString.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr int kStrNpv = 26301;
constexpr int kStrIrr = 26302;
constexpr int kStrPayback = 26303;
constexpr int kStrCumulative = 26304;
constexpr int kStrInvestment = 26305;
constexpr int kStrAreaTotal = 26314;
constexpr int kStrCorvaneAgainst = 26320;
// Short names of the six cost areas, in view order.
constexpr int kStrAreaFirst = 26308;

// The savings row of each cost area's table (rows counted from 1, as the tables number them):
// Corvane's savings against the comparison, or for productivity Corvane's productivity savings.
struct AreaRow {
    int view;
    int row;
};
constexpr AreaRow kAreaRows[] = {{ViewNo::Implementation, 22}, {ViewNo::Administration, 28},
                                 {ViewNo::Management, 34},     {ViewNo::Productivity, 12},
                                 {ViewNo::Downtime, 14},       {ViewNo::Storage, 14}};

QString Money(double v, const ParameterSet& p) {
    return FormatTableValue(v, ValueFormat::Money, p);
}

// A row's savings over the analysis period: the sum of its figures in the year columns. The
// Today column of the tables that have one is the implementation year, whose cost the page shows
// as the first-year investment. Against the existing network the cumulative savings are then the
// sum of the areas' savings less that investment; against another network they are Corvane's
// productivity and storage savings alone, as the summary model counts them.
double PeriodTotal(const TableModelData& t, int row) {
    double sum = 0;
    if (row < 1 || row > t.rows) return sum;
    for (int c = 0; c < t.cols; ++c)
        if (t.modelYears.value(c) >= 2 && t.values[row - 1][c]) sum += *t.values[row - 1][c];
    return sum;
}

QString FigureText(const QList<FigureOfMerit>& merits, const char* key) {
    for (const FigureOfMerit& m : merits)
        if (m.key == QLatin1String(key)) return m.text;
    return QString();
}

}  // namespace

GlanceFigures BuildGlanceFigures(const ParameterSet& p, const ResultSet& r) {
    GlanceFigures g;
    const CustomerRec& c = p.Customer;
    g.company = c.Company.isEmpty() ? c.Name : c.Company;
    QStringList preparers;
    for (const QString& line : c.Preparer)
        if (!line.trimmed().isEmpty()) preparers << line.trimmed();
    g.preparer = preparers.join(QStringLiteral(", "));
    g.date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);

    const int years = std::clamp(p.NumYears, 2, MaxYears);
    const SummaryResultsRec& last = r.SummaryResults[years];
    const SummaryResultsRec& first = r.SummaryResults[1];
    const QList<FigureOfMerit> merits = FiguresOfMerit(p, r);
    g.headline = {{DllLoadString(kStrNpv), FigureText(merits, "npv")},
                  {DllLoadString(kStrIrr), FigureText(merits, "irr")},
                  {DllLoadString(kStrPayback), FigureText(merits, "payback")},
                  {DllLoadString(kStrCumulative), Money(last.CumBenefit, p)},
                  {DllLoadString(kStrInvestment), Money(first.ImpCost, p)}};

    // Cumulative savings from Year 1 (the running total starts after the implementation year).
    // Against the existing network the savings are Corvane's over it, and the existing network
    // is the line of no savings: one line. Against another network both networks' savings over
    // the existing one are drawn, as the summary table gives both their figures.
    g.yearLabels = ChartPointLabels(years, false);
    const bool existing = p.ComparisonNetwork == NosExisting;
    GlanceSeries corvane{existing
                             ? sPrint(DllLoadString(kStrCorvaneAgainst), {DllLoadString(12003)})
                             : DllLoadString(12002),
                         {}};
    GlanceSeries comparison{p.NetCompareName, {}};
    for (int y = 2; y <= years; ++y) {
        corvane.values << r.SummaryResults[y].CumBenefit;
        comparison.values << r.SummaryResults[y].CmpCumBenefit;
    }
    g.cumulative = {corvane};
    if (!existing) g.cumulative << comparison;

    for (int i = 0; i < static_cast<int>(std::size(kAreaRows)); ++i) {
        const TableModelData t = BuildViewTable(kAreaRows[i].view, p, r);
        const double v = PeriodTotal(t, kAreaRows[i].row);
        g.areas << GlanceBar{DllLoadString(kStrAreaFirst + i), v, Money(v, p)};
    }
    // The last bar: the cumulative savings, named as what they are against that comparison.
    g.areas << GlanceBar{DllLoadString(existing ? kStrAreaTotal : kStrCumulative), last.CumBenefit,
                         Money(last.CumBenefit, p)};

    const SensitivityResult sens = RunSensitivity(p);
    g.sensitivityOk = sens.ok;
    g.sensitivityMessage = sens.message.simplified();  // one paragraph on the page
    if (sens.ok) {
        // Input, NPV at low, NPV at high and NPV swing of the sensitivity table.
        const QList<QStringList> rows = SensitivityTextRows(sens);
        const auto pick = [](const QStringList& row) {
            return QStringList{row.value(0), row.value(4), row.value(5), row.value(6)};
        };
        g.inputHeadings = pick(rows.value(0));
        const TornadoChartData tornado = BuildTornado(sens);
        for (int i = 1; i < rows.size() && i <= GlanceInputCount; ++i) {
            g.inputs << pick(rows[i]);
            g.lowDeltas << tornado.lowDeltas.value(i - 1);
            g.highDeltas << tornado.highDeltas.value(i - 1);
        }
    }

    const RiskResult risk = RunRisk(p, GlanceRiskRuns, GlanceRiskSeed);
    g.riskOk = risk.ok && risk.npv.count > 0;
    g.riskMessage = risk.message.simplified();
    if (g.riskOk) {
        // Caption, runs, mean, P10, P50, P90 of the NPV row of the risk table.
        const QStringList npv = RiskDistributionTextRows(risk).value(1);
        g.p10 = npv.value(3);
        g.p90 = npv.value(5);
        g.probabilityLine = RiskProbabilityLine(risk, false);
        g.runsLine = RiskRunsLine(risk);
    }
    return g;
}

}  // namespace quillon
