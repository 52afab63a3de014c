#pragma once
// The result table of every view: geometry (rows, year columns, headers, widths, alignment, the
// fixed caption column), the caption and value of every cell, the number formats and the
// emphasised rows. The window's grid only displays what these functions give; quillon-report
// prints the same texts.
//
// Grid coordinates are numbered from 1: column 1 holds the captions, the other columns are years.
// Row 1 and every row without a caption or value stay empty.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace quillon {

struct ParameterSet;
struct ResultSet;

enum class CellAlign { Left, Right };
// Cell style values of the grid: 0 normal, 2 emphasised (column 1 of the heading rows).
namespace CellStyle {
constexpr int Normal = 0;
constexpr int Emphasised = 2;
}  // namespace CellStyle

enum class ValueFormat { Money, Hours, Storage, Rate, Payback };
// Which year columns of a row show a value: every column, every column but Today ("------"
// there), or only Today ("------" in the later columns).
enum class YearRule { All, FromYear1, TodayOnly };

struct TableGeometry {
    int rows = 0;
    int cols = 0;
    bool fromToday = false;  // column 2 is "Today" (model year 1)
    int firstColumnWidth = 0;
};

constexpr int YearColumnWidth = 12;
constexpr int IndentBlanks = 5;

// The geometry of a view for the comparison and number of years of parms (empty for a view
// outside 1..7).
TableGeometry ViewTableGeometry(int view, const ParameterSet& parms);
// The model year a column shows (0 for column 1 and columns outside the table).
int ColumnModelYear(const TableGeometry& g, int col);
// The column headers: the view's display name, then "Today" / "Year k".
QStringList ViewTableHeaders(int view, const ParameterSet& parms);

// One row of a table: its caption, whether it is emphasised, and its value (none for heading
// rows).
struct TableRowDef {
    int row = 0;
    QString caption;
    bool emphasised = false;
    bool hasValue = false;
    ValueFormat format = ValueFormat::Money;
    YearRule rule = YearRule::All;
    // The value of model year y; raises a run-time error for a year outside the result arrays.
    std::function<double(const ResultSet&, int)> value;
};

// The rows of a view that hold a caption, in row order.
QList<TableRowDef> ViewTableRows(int view, const ParameterSet& parms);

// The formats of the table.
QString FormatTableValue(double value, ValueFormat format, const ParameterSet& parms);
QString TableRateText(double rate);
QString TablePaybackText(double month, int numYears);
QString NotShownText();  // "------"

// The text of one cell (row, col from 1), as the grid's fetch routine gives it. A run-time error
// gives "{unavailable}" and records the calculation error.
QString FetchTableCell(int view, int row, int col, const ParameterSet& parms,
                       const ResultSet& results);
// The cell style the grid asks for (CellStyle).
int TableCellStyle(int view, int row, int col, const ParameterSet& parms);

// A whole table, computed once: what the grid shows and the raw numbers behind it.
struct TableModelData {
    int view = 0;
    int rows = 0;
    int cols = 0;
    int fixedCols = 0;  // 1 when the caption column stays in view (UseFixedColInTGrid)
    bool fromToday = false;
    QStringList headers;       // cols entries
    QList<int> widths;         // cols entries, in the grid's width units
    QList<CellAlign> align;    // cols entries
    QList<int> modelYears;     // cols entries: model year of each column (0 for column 1)
    QList<QStringList> cells;  // rows x cols, cells[r - 1][c - 1]
    QList<QList<std::optional<double>>> values;  // the number behind each shown value
    QList<int> rowStyle;                         // style of column 1 of each row (CellStyle)
    bool hadError = false;                       // some cell shows "{unavailable}"

    const QString& cell(int row, int col) const { return cells[row - 1][col - 1]; }
};

// Builds the table of a view from the parameter and result sets; the fixed column from the
// preferences.
TableModelData BuildViewTable(int view, const ParameterSet& parms, const ResultSet& results);

}  // namespace quillon
