#pragma once
// The cell rules of quillon-report's output formats: what may reach a terminal, which CSV cells
// are figures and which are text (and so are guarded against formula injection), and JSON that
// stays valid whatever an analysis file holds.

#include <QJsonValue>
#include <QString>

namespace quillon {

// A text as it may be written to a terminal: control characters are shown as escapes instead of
// being sent, so a name in an analysis file cannot move the cursor, clear the screen, retitle the
// window or reverse the line. C0 controls (tab and line ends included), DEL and C1 controls become
// \xNN; the invisible bidirectional and line-separator formatting characters become \uNNNN; a
// lone surrogate becomes U+FFFD. Everything else, backslashes included, is left as it is: the text
// format is for reading, CSV and JSON carry the exact texts.
QString TerminalSafeText(const QString& text);

// Whether a cell text is a figure as the tables write them: a number with the separators, an
// optional sign or parentheses, a percent sign, the currency symbol and the unit words (K, M, B,
// GB, ...) of the current settings, or the dash mark of a cell without a figure. Everything else
// is text.
bool IsFigureText(const QString& text);

// A cell text as a spreadsheet may take it: a text cell that it would read as a formula (first
// non-blank character =, +, - or @, or a leading tab or carriage return) gets an apostrophe in
// front; figures and other texts are left as they are.
QString SpreadsheetSafeText(const QString& text);

// One CSV field: a text cell that a spreadsheet would read as a formula (first non-blank
// character =, +, - or @, or a leading tab or carriage return) gets an apostrophe in front;
// figures are left as they are. Fields with commas, quotes or line ends are quoted.
QString CsvField(const QString& text);

// A copy of a JSON value whose strings hold no lone surrogates (replaced by U+FFFD) and whose
// numbers are all finite (anything else becomes null), so that every JSON reader takes it.
QJsonValue JsonSafeValue(const QJsonValue& value);

}  // namespace quillon
