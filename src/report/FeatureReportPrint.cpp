// The printed feature comparison: the view the comparison window shows (a category table, the
// summary table or the summary chart) with the mandatory-requirements text, or the whole
// comparison, every category's table and then the summary. Tables print with column 2 as a row
// heading and in chunks of 41 rows like the analysis views.

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "features/FeatureViews.h"
#include "model/Feature.h"
#include "report/PrintFrame.h"
#include "report/Report.h"
#include "support/DllLoadString.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

// Progress of one step of the current-view section (at most five steps).
constexpr double kCurrentViewStep = 15;

bool IsCategory(const FeatureData& d, int view) { return view >= 1 && view < d.ViewCount; }

// Printer units per point (twips).
constexpr double kUnitsPerPoint = TwipsPerInch / 72.0;

QFont FontOf(QFont f, double points) {
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kUnitsPerPoint))));
    return f;
}

// The summary chart as printed: its title and legends shortened to the chart's box (44 capital
// widths of the 16-point page font, the box the page layout draws the chart in; the title in
// 10-point bold, the legends in 7-point Arial), so that long product names are never cut off at
// the box's edges.
ChartDescription PrintedFeatureChart(const FeatureData& d, const QFont& pageFont) {
    ChartDescription chart = FeatureSummaryGraphShow(d);
    const double box = 44 * QFontMetricsF(FontOf(pageFont, 16)).horizontalAdvance(QLatin1Char('H'));
    const QFontMetricsF title(ReportFont(QStringLiteral("Arial"), 10, PrintStyle::Bold));
    const QFontMetricsF label(ReportFont(QStringLiteral("Arial"), 7, PrintStyle::Normal));
    // A margin of one title line on either side of the title, of a label line beside the legend.
    FitFeatureChartTexts(
        chart, d, [&](const QString& t) { return title.horizontalAdvance(t); },
        box - 2 * title.height(), [&](const QString& t) { return label.horizontalAdvance(t); },
        box - 2 * label.height(), 3 * label.height());
    return chart;
}

}  // namespace

FeatureSource CurrentFeatureSource(int view, bool chart) {
    FeatureSource s;
    s.data = Features();
    s.view = view;
    s.chart = chart;
    return s;
}

PrintGrid FeatureSummaryPrintGrid(const FeatureData& d) {
    // The hidden grid of the printed summary: set up like the window's and filled cell by cell.
    const FeatureTableLayout layout = FeatureSummaryTableSetup(d, false);
    PrintGrid g;
    g.featureDocument = true;
    for (const FeatureColumn& c : layout.columns) g.headings << c.header;
    for (int row = 1; row <= layout.rows; ++row) {
        QStringList cells;
        for (int col = 1; col <= g.columns(); ++col) cells << FeatureSummaryTablePrint(d, row, col);
        g.cells << cells;
    }
    return g;
}

PrintGrid FeatureCategoryPrintGrid(const FeatureData& d, int c) {
    PrintGrid g = PrintGridFromTable(BuildCategoryTable(d, c));
    g.featureDocument = true;
    return g;
}

bool ReportPrinter::PrintFeatureViewCurrent(const FeatureSource& source) {
    return PrintFrame("PrintFeatureViewCurrent", [&] {
        const FeatureData& d = source.data;
        if (!pl_.InitializePrinter() || !SetupStandardPage()) return false;
        pl_.SetTitleFontSize(16);
        pl_.CenterJustifyTitle();
        status(DllLoadString(22365));
        if (!newSectionPage()) return false;
        const QString text = AssembleComparativeText(d);
        bool ok = false;
        if (IsCategory(d, source.view)) {
            // A category prints its own table under its caption.
            title_ = d.views.value(source.view).Caption;
            const PrintGrid grid = FeatureCategoryPrintGrid(d, source.view);
            ok = PrintReportPageTableAndGraphs(kCurrentViewStep, &grid, nullptr, text);
        } else if (source.chart) {
            title_ = DllLoadString(22378);
            const ChartDescription chart = PrintedFeatureChart(d, s_.font());
            ok = PrintReportPageTableAndGraphs(kCurrentViewStep, nullptr, &chart, text);
        } else {
            title_ = DllLoadString(22378);
            const PrintGrid grid = FeatureSummaryPrintGrid(d);
            ok = PrintReportPageTableAndGraphs(kCurrentViewStep, &grid, nullptr, text);
        }
        if (!ok) return false;
        s_.newPage();
        setProgress(std::max(progressValue_, 97.0));
        s_.endJob();
        setProgress(100);
        return true;
    });
}

bool ReportPrinter::PrintFeatureReport(const FeatureSource& source) {
    return PrintFrame("PrintFeatureReport", [&] {
        // The report's own copy: the summary prints with every category expanded.
        FeatureData d = source.data;
        ExpandAllSummaryCategories(d);
        const double step = 85.0 / std::max(d.ViewCount, 1);
        if (!pl_.InitializePrinter() || !SetupStandardPage()) return false;
        pl_.SetTitleFontSize(16);
        pl_.CenterJustifyTitle();
        setProgress(5);
        for (int c = 1; c < d.ViewCount; ++c) {
            if (!newSectionPage()) return false;
            title_ = d.views.value(c).Caption;
            status(DllLoadString(22365));
            const PrintGrid grid = FeatureCategoryPrintGrid(d, c);
            if (!PrintReportPageTableAndGraphs(step / 5, &grid, nullptr, QString())) return false;
            s_.newPage();
            if (!checkCancel()) return false;
        }
        if (!newSectionPage()) return false;
        title_ = DllLoadString(22378);
        status(DllLoadString(22365));
        const PrintGrid grid = FeatureSummaryPrintGrid(d);
        const ChartDescription chart = PrintedFeatureChart(d, s_.font());
        if (!PrintReportPageTableAndGraphs(step / 5, &grid, &chart, AssembleComparativeText(d)))
            return false;
        s_.newPage();
        setProgress(std::max(progressValue_, 90.0));
        if (!checkCancel()) return false;
        s_.endJob();
        setProgress(100);
        return true;
    });
}

}  // namespace quillon
