#pragma once
// The analysis window's copy and export commands: Edit > Copy puts the result table's selected
// cells (or the whole table) on the clipboard; File > Export View and Export All Views write the
// tables as CSV, byte for byte as quillon-report's CSV format.

namespace quillon {

// Copies the selection of the analysis window's result grid; nothing without an analysis window.
void CopyResultTable();

// Asks for a file name and writes the current view's table (allViews false) or every view's.
// A failed write says why and leaves an old file as it was.
void ExportResults(bool allViews);

// Asks for a file name and writes the analysis as a workbook whose every figure is a formula
// (quillon-report xlsx writes the same). A failed write says why and leaves an old file as it was.
void ExportWorkbook();

}  // namespace quillon
