#pragma once
// File > Print: the print dialog for the active window.

class QWidget;

namespace quillon {

// Opens the print dialog modally: in literature mode when parent is the literature window,
// otherwise for the analysis window (its current view is the current-view report). Nothing
// happens without either.
void PrintReport(QWidget* parent);

}  // namespace quillon
