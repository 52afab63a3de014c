#pragma once
// The auditable workbook of an analysis, as plain data: its sheets, their cells and the workbook
// names, before anything is written. The Inputs sheet holds every figure the models read, each
// cell named after the data file's section and key; each view has a sheet with the view table's
// rows, every figure a formula over the inputs and the other cells; steps the tables do not show
// are on the Calculation sheet. The formulas re-express the models step by step in the models'
// own order of operations, and each formula's value is computed as it is built, so the layout
// can be checked against the program's figures (mismatches) before it is written.

#include <QList>
#include <QString>
#include <QStringList>

#include "workbook/Formula.h"

namespace quillon {

struct ParameterSet;
struct ResultSet;

enum class WorkbookFormat {
    Text,
    Title,    // bold heading text
    Heading,  // bold column heading over figures, right-aligned
    Caption,  // row caption
    Money,
    Count,
    Decimal,  // one decimal
    Percent,
    Storage,
    Rate,     // whole percent with the no-rate texts
    Payback,  // months, or "> months of the period"
    Step,     // unformatted intermediate value
    Wrapped,  // a long text, wrapped in its cell
};

struct WorkbookCell {
    int row = 0;  // from 0
    int col = 0;  // from 0
    WorkbookFormat format = WorkbookFormat::Text;
    bool isFormula = false;
    bool isNumber = false;  // a plain number (an input)
    QString text;           // the text, or the formula without "="
    double value = 0;       // the number, or the formula's cached value
};

// The chart of a view as a spreadsheet draws it natively: a column chart or a line chart of rows
// of a sheet (the view's, or the calculation sheet's), over the year columns whose headings in
// that sheet's first row label the points.
struct WorkbookChartSeries {
    QString name;
    int row = 0;  // the row of the values on the chart's data sheet
};
struct WorkbookChart {
    bool columns = true;  // column chart, else line chart
    QString title;
    int dataSheet = 0;              // the sheet of the values and of their labels
    int firstCol = 0, lastCol = 0;  // the value columns; row 0 holds their labels
    QList<WorkbookChartSeries> series;
    int anchorRow = 0, anchorCol = 0;  // where the chart stands on its own sheet
};

struct WorkbookSheet {
    QString name;
    QList<WorkbookCell> cells;
    QList<double> widths;  // column widths in characters, from column A
    int freezeRows = 0, freezeCols = 0;
    bool repeatFirstRow = false, repeatFirstColumn = false;
    QList<WorkbookChart> charts;
};

struct WorkbookName {
    QString name;
    int sheet = 0;
    int row = 0, col = 0;
};

// Where a view table's cell is in the workbook: the view's sheet, the table's row and column
// (both from 1) as sheet row and column (from 0) row - 1 and col - 1.
struct WorkbookLayout {
    QList<WorkbookSheet> sheets;
    QList<WorkbookName> names;
    // Cells whose formula does not give the program's figure: "sheet!cell: formula value,
    // program value". Empty for every analysis the models ran for; the cached values are the
    // program's figures either way.
    QStringList mismatches;
};

// The workbook of the parameter set and its results (the results give the cached values).
WorkbookLayout BuildWorkbookLayout(const ParameterSet& parms, const ResultSet& results);

// The sheet names of the views (1..7) and of the three other sheets.
QString WorkbookViewSheetName(int view);
QString WorkbookInputsSheetName();
QString WorkbookCalcSheetName();
QString WorkbookHowSheetName();

// A workbook name made from a section and a key of the data file: every character a name cannot
// hold becomes "_" ("Common Parameters", "NetworkUsrs" give "Common_Parameters_NetworkUsrs").
QString WorkbookInputName(const QString& section, const QString& key);

// "A1" style address of a cell (row and column from 0), with "$" when absolute.
QString CellAddress(int row, int col, bool absolute = false);

}  // namespace quillon
