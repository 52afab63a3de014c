#pragma once
// Tooltips and status-line hints of every window. A control's tip text is kept in its "tipText"
// property; the tooltip shows the part after the first ":" with "|" as line breaks, and entering
// the control puts that part on the status line (unless it holds "|"). "TipHelp" switches the
// tooltips off; "TipDelay" is the wait in seconds.

#include <QString>

class QWidget;

namespace quillon {

// Installs the application-wide tooltip handling (once).
void InstallTipControl();
// Applies "TipHelp" and "TipDelay" (the frame's load, the preferences dialog).
void ApplyTipPreferences();
// Whether tooltips show, and after how many milliseconds.
bool TipsEnabled();
int TipDelayMs();
// Sets the control's tip text.
void SetTipText(QWidget* control, const QString& tipText);

}  // namespace quillon
