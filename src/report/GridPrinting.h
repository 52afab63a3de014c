#pragma once
// The tables of the printed reports as the grid printer reads them, and the font size of tables
// by analysis period. PageLayout prints them (PrintFormsGrid).

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quillon {

struct TableModelData;

// A table as the printer reads it: column headings (row 0; CR LF splits a heading into two
// lines) and the cells of the data rows 1..N, columns numbered from 1.
struct PrintGrid {
    QStringList headings;
    QList<QStringList> cells;  // cells[r - 1][c - 1]
    bool doubleHeight = false;
    bool featureDocument = false;  // feature comparison: column 2 is a row heading too

    int columns() const { return static_cast<int>(headings.size()); }
    int rows() const { return static_cast<int>(cells.size()); }
    QString text(int row, int col) const;  // row 0 = heading
};
// The printed form of a result table (the same texts as the analysis window's grid).
PrintGrid PrintGridFromTable(const TableModelData& table);

// Table and body font size by analysis period (years after the implementation year).
int16_t TableFontSize(int analysisYears);

}  // namespace quillon
