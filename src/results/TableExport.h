#pragma once
// The result tables outside the program: as CSV (quillon-report's CSV format and the analysis
// window's export write the same bytes) and as the tab-separated text and HTML table that the
// analysis window copies to the clipboard, so that a spreadsheet pastes them as cells.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "model/ProfileFiles.h"
#include "results/ViewTable.h"

namespace quillon {

struct ParameterSet;
struct ResultSet;

// Net present value, rate of return and payback of Corvane, as the summary table shows them.
struct FigureOfMerit {
    QString key;  // "npv", "irr", "payback"
    QString caption, text;
    double value = 0;
};
QList<FigureOfMerit> FiguresOfMerit(const ParameterSet& p, const ResultSet& r);

// The tables of view 1..7, or of every view in order for view 0.
QList<TableModelData> BuildReportTables(int view, const ParameterSet& p, const ResultSet& r);

// One CSV line of cells (CsvField: quoted where needed, text that would read as a formula
// guarded); no line end.
QString CsvLine(const QStringList& cells);

// The CSV report: each table (header line, then its rows) followed by an empty line, then one line
// per figure of merit. Lines end in CR LF.
QString ResultsCsv(const QList<TableModelData>& tables, const QList<FigureOfMerit>& figures);
// The CSV report of view 1..7 or, for 0, of every view.
QString ResultsCsv(int view, const ParameterSet& p, const ResultSet& r);

// Writes a CSV report to path as quillon-report writes it (UTF-8), atomically: the old file stays
// as it was when the write fails. A path the output rule refuses (OutputPath.h: one of the files
// in reads, such as the open analysis's own, or no regular file) is left unwritten. The message
// to show when it failed (string 1015, the path and the reason), nullopt when written.
std::optional<FileMessage> SaveResultsCsv(const QString& path, const QString& csv,
                                          const QStringList& reads = {});

// A cell of a table, counted from 0 (row 0 is the first row below the headers).
struct GridCell {
    int row = 0;
    int col = 0;
};

// What a copy puts on the clipboard.
struct TableClip {
    QString text;  // tab-separated, one line per row, each ending in a line feed
    QString html;  // the same cells as an HTML table
};

// The cells to copy: with no cells given, the whole table with its header row; otherwise the
// rectangle that holds the given cells, in which a cell that was not given stays empty. Text that
// a spreadsheet would read as a formula is guarded as in the CSV; a text cell holding a tab, a
// line end or a double quote is quoted.
TableClip CopyTableCells(const TableModelData& table, const QList<GridCell>& cells);

}  // namespace quillon
