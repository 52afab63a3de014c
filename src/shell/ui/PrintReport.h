#pragma once
// File > Print: the print dialog for the active window.

class QWidget;

namespace quillon {

// Opens the print dialog modally for the analysis window (its current view is the current-view
// report). Nothing happens without an analysis window.
void PrintReport(QWidget* parent);

}  // namespace quillon
