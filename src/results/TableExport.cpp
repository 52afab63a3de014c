/*
 * Turns finished result tables into text for use elsewhere: a CSV report, its file on disk and a
 * clipboard copy. BuildViewTable supplies cell texts that are already formatted, so the exports
 * carry the figures as displayed, not the raw numbers. For CSV, control runs from
 * BuildReportTables and FiguresOfMerit through ResultsCsv to SaveResultsCsv, which takes the
 * joined string and handles just the path and the write. CopyTableCells works on one table and
 * fills the plain text and the HTML in the same pass, so both hold the same rows and columns.
 */
#include "results/TableExport.h"

#include <algorithm>
#include <limits>

#include "model/Params.h"
#include "model/Results.h"
#include "results/ReportOutput.h"
#include "results/ViewCommon.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/OutputPath.h"

namespace quillon {

// The three figures are read from the year-1 summary record, as the summary table does through
// YearOneField. The captions come from fixed string ids, so they do not change with the compared
// network.
QList<FigureOfMerit> FiguresOfMerit(const ParameterSet& p, const ResultSet& r) {
    const SummaryResultsRec& s = r.SummaryResults[1];
    const auto caption = [](int32_t id) { return DllLoadString(id).trimmed(); };
    return {
        {QStringLiteral("npv"), caption(StrId(11590)),
         FormatTableValue(s.NetPresentValue, ValueFormat::Money, p), s.NetPresentValue},
        {QStringLiteral("irr"), caption(StrId(11594)), TableRateText(s.ReturnRate), s.ReturnRate},
        {QStringLiteral("payback"), caption(StrId(11612)),
         TablePaybackText(s.BreakEvenMonth, p.NumYears), s.BreakEvenMonth},
    };
}

QList<TableModelData> BuildReportTables(int view, const ParameterSet& p, const ResultSet& r) {
    QList<TableModelData> tables;
    // View 0 matches every pass of the loop. A number outside 0..7 matches none and gives an empty
    // list.
    for (int v = ViewNo::First; v <= ViewNo::Last; ++v)
        if (view == 0 || v == view) tables << BuildViewTable(v, p, r);
    return tables;
}

// ---- CSV -------------------------------------------------------------------------------------

QString CsvLine(const QStringList& cells) {
    QStringList f;
    for (const QString& c : cells) f << CsvField(c);
    return f.join(QLatin1Char(','));
}

QString ResultsCsv(const QList<TableModelData>& tables, const QList<FigureOfMerit>& figures) {
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    for (const TableModelData& t : tables) {
        out += CsvLine(t.headers) + crlf;
        for (const QStringList& row : t.cells) out += CsvLine(row) + crlf;
        // The empty line is added after the last table too, so it also separates the tables from
        // the figures of merit.
        out += crlf;
    }
    for (const FigureOfMerit& m : figures) out += CsvLine({m.caption, m.text}) + crlf;
    return out;
}

QString ResultsCsv(int view, const ParameterSet& p, const ResultSet& r) {
    return ResultsCsv(BuildReportTables(view, p, r), FiguresOfMerit(p, r));
}

namespace {

constexpr int32_t kCouldNotSave = StrId(1015);

}  // namespace

std::optional<FileMessage> SaveResultsCsv(const QString& path, const QString& csv,
                                          const QStringList& reads) {
    // The path is checked before any write is tried, so a refused path leaves the disk untouched.
    const QString refused = OutputPathProblem(path, reads);
    if (!refused.isEmpty()) return FileMessage{kCouldNotSave, path, refused};
    QString why;
    if (!WriteFileAtomic(path, csv.toUtf8(), &why)) return FileMessage{kCouldNotSave, path, why};
    return std::nullopt;
}

// ---- Clipboard -------------------------------------------------------------------------------

namespace {

QString TsvField(const QString& cell) {
    // The formula guard runs before the quoting, because it has to judge the cell's own text and
    // not a quote added here. For example, 5" disk becomes "5"" disk".
    QString s = SpreadsheetSafeText(cell);
    if (s.contains(QLatin1Char('\t')) || s.contains(QLatin1Char('\n')) ||
        s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('"'))) {
        s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QLatin1Char('"') + s + QLatin1Char('"');
    }
    return s;
}

// An HTML cell text: escaped, the leading blanks that indent a caption kept (HTML would drop
// them), line ends as line breaks.
QString HtmlCellText(const QString& cell) {
    const QString s = SpreadsheetSafeText(cell);
    qsizetype lead = 0;
    while (lead < s.size() && s[lead] == QLatin1Char(' ')) ++lead;
    // Escaping must come before the line ends are replaced, or the inserted br tags would be
    // escaped themselves. CR LF goes first, because replacing its two characters separately would
    // give two breaks.
    QString body = s.mid(lead).toHtmlEscaped();
    body.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    body.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return QStringLiteral("&nbsp;").repeated(lead) + body;
}

QString HtmlCell(const QString& tag, const QString& text, bool right, bool bold) {
    QString inner = HtmlCellText(text);
    if (bold && !inner.isEmpty()) inner = QStringLiteral("<b>") + inner + QStringLiteral("</b>");
    return QLatin1Char('<') + tag + (right ? QStringLiteral(" align=\"right\"") : QString()) +
           QLatin1Char('>') + inner + QStringLiteral("</") + tag + QLatin1Char('>');
}

}  // namespace

TableClip CopyTableCells(const TableModelData& table, const QList<GridCell>& cells) {
    const int rows = static_cast<int>(table.cells.size());
    // These bounds cover the whole table. With no rows, bottom is -1 and the row loop below does
    // not run.
    int top = 0, left = 0, bottom = rows - 1, right = table.cols - 1;
    QList<QList<bool>> chosen;
    const bool whole = cells.isEmpty();
    if (!whole) {
        // The bounds start inverted so that the first cell inside the table sets all four. Cells
        // outside the table are skipped, and if none is left bottom is still -1 and the clip stays
        // empty.
        top = left = std::numeric_limits<int>::max();
        bottom = right = -1;
        for (const GridCell& c : cells) {
            if (c.row < 0 || c.row >= rows || c.col < 0 || c.col >= table.cols) continue;
            top = std::min(top, c.row);
            bottom = std::max(bottom, c.row);
            left = std::min(left, c.col);
            right = std::max(right, c.col);
        }
        if (bottom < 0) return {};
        // One flag per cell of the rectangle, indexed from its top left corner. Cells (2,1) and
        // (4,3) give a 3 by 3 grid with two flags set; a cell given twice sets the same flag
        // again.
        chosen.fill(QList<bool>(right - left + 1, false), bottom - top + 1);
        for (const GridCell& c : cells)
            if (c.row >= top && c.row <= bottom && c.col >= left && c.col <= right)
                chosen[c.row - top][c.col - left] = true;
    }
    const auto alignedRight = [&](int c) {
        // A column without an alignment entry counts as left-aligned.
        return c < table.align.size() && table.align[c] == CellAlign::Right;
    };

    TableClip clip;
    clip.html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>\n");
    if (whole && table.cols > 0) {
        QStringList fields;
        clip.html += QStringLiteral("<tr>");
        for (int c = 0; c < table.cols; ++c) {
            const QString h = table.headers.value(c);
            fields << TsvField(h);
            clip.html += HtmlCell(QStringLiteral("th"), h, alignedRight(c), false);
        }
        clip.text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
        clip.html += QStringLiteral("</tr>\n");
    }
    for (int r = top; r <= bottom; ++r) {
        const QStringList& row = table.cells[r];
        const bool emphasised =
            r < table.rowStyle.size() && table.rowStyle[r] == CellStyle::Emphasised;
        QStringList fields;
        clip.html += QStringLiteral("<tr>");
        for (int c = left; c <= right; ++c) {
            // The test of whole must come first: chosen is empty for a whole-table copy and must
            // not be indexed then.
            const bool take = whole || chosen[r - top][c - left];
            const QString cell = take ? row.value(c) : QString();
            fields << TsvField(cell);
            // The grid shows the captions of heading rows in bold.
            clip.html +=
                HtmlCell(QStringLiteral("td"), cell, alignedRight(c), emphasised && c == 0);
        }
        clip.text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
        clip.html += QStringLiteral("</tr>\n");
    }
    clip.html += QStringLiteral("</table></body></html>\n");
    return clip;
}

}  // namespace quillon
