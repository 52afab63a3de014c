// Grid printing: the printed form of the tables, the width of their columns, and the tables
// printed in column bands that go on over pages under their heading row.

#include "report/GridPrinting.h"

#include <algorithm>
#include <cmath>

#include "report/PageLayout.h"
#include "report/PageLayoutFrame.h"
#include "results/ViewTable.h"

namespace quillon {

using page_layout::Frame;

// ---- The printed form of a table ----------------------------------------------------------------

QString PrintGrid::text(int row, int col) const {
    if (col < 1 || col > columns()) return QString();
    if (row == 0) return headings[col - 1];
    if (row < 1 || row > rows()) return QString();
    const QStringList& r = cells[row - 1];
    return col <= r.size() ? r[col - 1] : QString();
}

PrintGrid PrintGridFromTable(const TableModelData& table) {
    PrintGrid g;
    g.headings = table.headers;
    g.cells = table.cells;
    return g;
}

int16_t TableFontSize(int analysisYears) {
    if (analysisYears > 5) return 8;
    if (analysisYears == 5) return 9;
    return 10;
}

// ---- Column widths and the whole table ----------------------------------------------------------

// The page's width less an inch and a quarter, on any paper.
double PageLayout::UsableTableWidth() const { return s_.width() - std::round(1.25 * TwipsPerInch); }

double PageLayout::GetWidestGridCellInColumn(const PrintGrid& grid, int col) {
    double widest = 0;
    for (int r = 0; r <= grid.rows(); ++r) {
        QString t = grid.text(r, col);
        // Most cells are one line: measured as they are, without splitting.
        if (!t.contains(QLatin1Char('\n'))) {
            widest = std::max(widest, s_.textWidth(t));
            continue;
        }
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString& line : t.split(QLatin1Char('\n')))
            widest = std::max(widest, s_.textWidth(line));
    }
    return widest;
}

bool PageLayout::PrintingTrueGridCausesWrap(const PrintGrid& grid) {
    s_.setFontSize(TableFontSize(analysisYears_));
    s_.setFontStyle(PrintStyle::Normal);
    const double gap = s_.textWidth(QStringLiteral("   "));
    double sum = 0;
    for (int c = 1; c <= grid.columns(); ++c) sum += GetWidestGridCellInColumn(grid, c) + gap;
    return sum > UsableTableWidth();
}

bool PageLayout::PrintFormsGrid(const PrintGrid& grid) {
    return Frame("PrintFormsGrid", [&] { return printGridRange(grid, 0, grid.rows(), false); });
}

bool PageLayout::PrintFormsGridRowXtoRowY(const PrintGrid& grid, int first, int last) {
    return Frame("PrintFormsGridRowXtoRowY", [&] {
        first = std::clamp(first, 0, grid.rows());
        last = std::clamp(last, first, grid.rows());
        return printGridRange(grid, first, last, true);
    });
}

// ---- Printing a range of rows in column bands ---------------------------------------------------

namespace {

QStringList HeadingLines(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

// Row headings take at most this share of the usable width; a longer heading wraps onto more
// lines and its row grows, so that the figures beside it always keep their room on the page.
constexpr double kRowHeadingShare = 0.4;

// The columns of one band of a printed table: the repeated heading column first on a later
// band, then the new columns from the first one on.
struct GridBand {
    QList<int> cols;
    int end = 0;       // one past the band's last new column
    double width = 0;  // the band's width with the gaps between its columns
};

// The band that starts at column col: as many columns as the usable width holds, each gap
// after its column; a column wider than the usable width goes alone into a band of its own.
GridBand ChooseBand(const PrintGrid& grid, const QList<double>& w, int col, bool firstBand,
                    double gap, double usable) {
    const int ncols = grid.columns();
    const int repeat = grid.featureDocument ? col : 1;
    double x = 0;
    int end = col;
    for (int c = col; c <= ncols; ++c) {
        double nx = x;
        if (c == col && !firstBand) nx += w[repeat] + gap;
        if (nx + w[c] >= usable) break;
        nx += w[c];
        if (nx + gap >= usable) break;
        x = nx + gap;
        end = c + 1;
    }
    if (end == col) {
        x = (firstBand ? 0 : w[repeat] + gap) + w[col] + gap;
        end = col + 1;
    }
    if (end > ncols) x += gap;

    GridBand band;
    band.end = end;
    band.width = x;
    if (!firstBand) band.cols << (grid.featureDocument ? col : 1);
    for (int c = col; c < end; ++c)
        if (firstBand || c != band.cols.value(0)) band.cols << c;
    return band;
}

// The lines of every cell of a band, rows first..last (the first is the heading row), and the
// lines each row takes: the heading row has room above and under its text, a double-height row
// at least three lines.
struct BandRows {
    QList<QList<QStringList>> lines;  // [row - first][band column]
    QList<int> height;
    int headingLines = 1;
};

template <typename CellLines>
BandRows LayOutBandRows(const PrintGrid& grid, const QList<int>& cols, int first, int last,
                        int headingExtra, const CellLines& cellLines) {
    BandRows b;
    for (int r = first; r <= last; ++r) {
        QList<QStringList> row;
        int most = 1;
        for (int c : cols) {
            row << cellLines(r, c);
            most = std::max(most, static_cast<int>(row.last().size()));
        }
        b.lines << row;
        if (r == first) {
            b.headingLines = most;
            b.height << 1 + headingExtra + std::max(0, most - 2);
        } else {
            b.height << (grid.doubleHeight ? std::max(3, most + 1) : most);
        }
    }
    return b;
}

}  // namespace

// Prints rows first..last of the grid in column bands. The first printed row is the heading row
// (row 0 itself, or the row that a previous range already printed in its place). A range that
// repeats the heading (range, first > 0) leaves more room under it. The row-heading columns are
// no wider than their share of the usable width: longer headings wrap and their rows take as
// many lines as the heading needs. A band whose rows reach the bottom margin goes on on the next
// page under its heading row; a row without figures goes there with the rows it introduces, so
// that no page ends in a table's headings.
bool PageLayout::printGridRange(const PrintGrid& grid, int first, int last, bool range) {
    const int ncols = grid.columns();
    if (ncols < 1) return true;
    const auto tableFont = [&] {
        s_.setFontName(QStringLiteral("Arial"));
        s_.setFontSize(TableFontSize(analysisYears_));
        s_.setFontStyle(PrintStyle::Normal);
    };
    tableFont();
    const double h = s_.textHeight();
    const double gap = s_.textWidth(QStringLiteral("   "));
    const double usable = UsableTableWidth();
    const double headingCap = std::floor(usable * kRowHeadingShare);
    const auto wrapsColumn = [&](int c) { return c == 1 || (grid.featureDocument && c == 2); };
    QList<double> w(ncols + 1, 0);
    for (int c = 1; c <= ncols; ++c) {
        w[c] = GetWidestGridCellInColumn(grid, c);
        if (wrapsColumn(c)) w[c] = std::min(w[c], headingCap);
    }
    const int headingExtra = (!range || first == 0) ? 2 : 4;
    // A heading that would take more than a page is cut at the lines a page holds.
    const int maxCellLines =
        std::max(1, static_cast<int>((m_.Bottom - m_.Top) / h) - (3 + headingExtra) - 4);

    // The printed lines of a cell: headings and double-height cells split at CR LF; row
    // headings wrap within their column.
    const auto cellLines = [&](int r, int c) {
        const bool headingRow = r == first;
        const QString t = headingRow ? grid.text(0, c) : grid.text(r, c);
        const QStringList parts =
            (headingRow || grid.doubleHeight) ? HeadingLines(t) : QStringList{t};
        if (!wrapsColumn(c)) return parts;
        QStringList lines;
        for (const QString& part : parts) lines << WrapToLines(part, w[c], maxCellLines);
        return lines.mid(0, maxCellLines);
    };

    int start = static_cast<int>(std::lround(s_.y / h)) + 1;
    double left = 0;
    int col = 1;
    bool firstBand = true;
    int endOfTable = start;
    while (col <= ncols) {
        const GridBand band = ChooseBand(grid, w, col, firstBand, gap, usable);
        const QList<int>& cols = band.cols;
        const int end = band.end;
        const double x = band.width;

        const BandRows rows = LayOutBandRows(grid, cols, first, last, headingExtra, cellLines);
        const QList<QList<QStringList>>& lines = rows.lines;
        const QList<int>& height = rows.height;
        const int headingLines = rows.headingLines;
        int bandLines = 0;
        for (int n : height) bandLines += n;

        const auto fits = [&](int from, int count) { return (from + count) * h <= m_.Bottom; };
        const auto nextPage = [&] {
            if (!NewPageAndStart()) return false;
            tableFont();
            start = static_cast<int>(std::lround(s_.y / h)) + 1;
            return true;
        };
        // Centred on the page; a band wider than the page starts at its left edge.
        if (firstBand) left = std::max(0.0, (s_.width() - x) / 2);
        // A later band that would run past the bottom margin goes to the next page, and so does
        // any band whose heading row would stand there without a row under it.
        // A row without figures (a blank row, or a row heading that introduces the rows under
        // it) keeps with the rows down to the next one with figures: the lines from row i on that
        // go to a page together.
        const auto hasFigures = [&](int i) {
            for (int k = 0; k < cols.size(); ++k) {
                const int c = cols[k];
                if (c == 1 || k == 0 || (grid.featureDocument && c == 2)) continue;
                for (const QString& part : lines[i][k])
                    if (!part.trimmed().isEmpty()) return true;
            }
            return false;
        };
        const auto keptLines = [&](int i) {
            int n = 0;
            for (int j = i; j < height.size(); ++j) {
                n += height[j];
                if (hasFigures(j)) break;
            }
            return n;
        };
        bool freshPage = false;
        if ((!firstBand && !fits(start, bandLines)) || !fits(start, height[0] + keptLines(1))) {
            if (!nextPage()) return false;
            freshPage = true;
        }

        // The rules above and below the heading row, then one row after the other.
        const auto rules = [&](int at) {
            const int below = at + 2 + std::max(0, headingLines - 2);
            return PrintLineAtLineYFromX1toX2(at - 1, left, x) &&
                   PrintLineAtLineYFromX1toX2(below, left, x);
        };
        const auto printRow = [&](int i, int line) {
            const bool headingRow = i == 0;
            double cx = left;
            for (int k = 0; k < cols.size(); ++k) {
                const int c = cols[k];
                // Row headings (column 1, the repeated heading column of a later band and, in a
                // feature comparison, column 2) are left-aligned; figures are right-aligned, and
                // centred under a heading.
                const bool rowHeading = c == 1 || k == 0 || (grid.featureDocument && c == 2);
                const QStringList& parts = lines[i][k];
                for (int j = 0; j < parts.size(); ++j) {
                    const double tw = s_.textWidth(parts[j]);
                    if (rowHeading)
                        s_.x = cx;
                    else if (headingRow || grid.doubleHeight)
                        s_.x = cx + (w[c] - tw) / 2;
                    else
                        s_.x = cx + w[c] - tw;
                    s_.y = (line + j) * h;
                    if (!s_.print(parts[j], tw, false)) return false;
                }
                cx += w[c] + gap;
            }
            return true;
        };
        if (!rules(start) || !printRow(0, start)) return false;
        int line = start + height[0];
        for (int i = 1; i < height.size(); ++i) {
            // A row that does not fit goes on the next page under the heading row repeated; on
            // a fresh page the row is printed in any case.
            if (!fits(line, keptLines(i)) && !freshPage) {
                // Blank rows that end the table are not carried to a page of their own.
                bool blankToTheEnd = true;
                for (int j = i; j < height.size() && blankToTheEnd; ++j)
                    for (const QStringList& cell : lines[j])
                        if (!cell.join(QString()).trimmed().isEmpty()) blankToTheEnd = false;
                if (blankToTheEnd) break;
                if (!nextPage() || !rules(start) || !printRow(0, start)) return false;
                line = start + height[0];
                freshPage = true;
            }
            if (!printRow(i, line)) return false;
            line += height[i];
            freshPage = false;
        }
        endOfTable = line;
        start = line + 3;
        col = end;
        firstBand = false;
    }
    s_.x = 0;
    s_.y = endOfTable * h;
    return endLine() && endLine();
}

}  // namespace quillon
