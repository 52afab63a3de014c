#pragma once
// File > Print: the print dialog for the active window.

class QWidget;

namespace quillon {

// Opens the print dialog modally: in literature mode when parent is the literature window,
// otherwise for the analysis window (its current view is the current-view report). Nothing
// happens without either.
void PrintReport(QWidget* parent);

// Opens the print dialog modally in feature mode for the comparison window: view is the view it
// shows (1..n, n the summary) and chart tells that the summary shows its chart.
void PrintFeatureReport(QWidget* parent, int view, bool chart);

}  // namespace quillon
