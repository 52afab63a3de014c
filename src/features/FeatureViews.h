#pragma once
// What the comparison's tables and chart show, without windows: the geometry and cell contents
// of a category table and of the summary table (on screen and printed), the summary bar chart as
// a plain description, and whole tables for quillon-report.
//
// Grid coordinates are numbered from 1; row 1 of every table stays empty.

#include <QList>
#include <QString>
#include <functional>

#include "model/Feature.h"
#include "results/ViewChart.h"
#include "results/ViewTable.h"

namespace quillon {

// The small pictures a cell may show; value is the importance or the rating drawn.
enum class FeaturePicture { None, Importance, Rating, Plus, Minus };

struct FeatureCell {
    QString text;
    FeaturePicture picture = FeaturePicture::None;
    int value = 0;
    bool operator==(const FeatureCell&) const = default;
};

struct FeatureColumn {
    QString header;
    int width = 0;  // in the grid's character units
    bool centred = false;
};

struct FeatureTableLayout {
    int rows = 0;
    bool fixed = false;  // columns 1 and 2 stay in view (CreateAndLockTwoColumns)
    int currentRow = 0;  // 0: left as it is
    QList<FeatureColumn> columns;
};

// The importance scale 4..0 and the rating scale 3..-1, in the order of the pick lists.
const QList<int>& ImportanceScale();
const QList<int>& RatingScale();
// The rating scale value of a rating, or nullopt-like false when it is not on the scale.
bool OnRatingScale(double rating);
bool OnImportanceScale(int importance);

// The table of category c: the features and the add row below an empty first row.
FeatureTableLayout FeatureTableSetup(const FeatureData& d, bool fixed, int c);
// Cell (row, col) of the table of category c. A run-time error gives "{unavailable}" and
// records the calculation error.
FeatureCell FeatureTableShow(const FeatureData& d, int row, int col, int c);
// The summary table: its display rows, current row 2.
FeatureTableLayout FeatureSummaryTableSetup(const FeatureData& d, bool fixed);
// Cell (row, col) of the summary table on screen (the plus or minus picture on headings).
FeatureCell FeatureSummaryTableShow(const FeatureData& d, int row, int col);
// The same printed: "+" or "-" on headings.
QString FeatureSummaryTablePrint(const FeatureData& d, int row, int col);
// True when a summary row is emphasised: the headings and the total.
bool FeatureSummaryRowEmphasised(const FeatureData& d, int row);

// The summary bar chart: the primary and the other product's score per category. A run-time
// error gives the fallback chart (one value of 100) and records the calculation error.
ChartDescription FeatureSummaryGraphShow(const FeatureData& d);

// The printed chart's texts within its box: when the title "A vs. B" is wider than titleRoom, the
// product names in it are shortened in the middle ("\u2026") until it fits, a name narrower than
// its half keeping all of it; the legends likewise when the legend row would be wider than
// legendRoom (each legend entry takes legendExtra beside its text). Widths as the given
// functions measure them in the printed fonts.
using TextWidth = std::function<double(const QString&)>;
void FitFeatureChartTexts(ChartDescription& chart, const FeatureData& d,
                          const TextWidth& titleWidth, double titleRoom,
                          const TextWidth& legendWidth, double legendRoom, double legendExtra);

// Pick-list texts: weight and description of an importance (24700...), value and description
// of a rating (24720...); empty off the scale.
QString ImportanceWeightText(int importance);
QString ImportanceDescription(int importance);
QString RatingValueText(int rating);
QString RatingDescription(int rating);
// The legend texts of the window's panel ("100% - Mandatory", "3 - Excellent", ...).
QString ImportanceLegend(int importance);
QString RatingLegend(int rating);

// The table of category c as text: its features (without the grid's empty first row and without
// the add row), importance as its weight, ratings as their values.
TableModelData BuildCategoryTable(const FeatureData& d, int c);

// quillon-report's tables: one per category (its features, without the grid's empty first row
// and without the add row; importance as its weight, ratings as their values), then the
// summary with every category expanded (its rows after the empty first one). Column widths are
// in characters. Expanding changes d's summary display list.
QList<TableModelData> BuildComparisonTables(FeatureData& d);

}  // namespace quillon
