#pragma once
// What the seven result views share: their numbers and names, the entry names of their text
// templates, and the calculation error that the table, chart and text routines record and the
// view window reports once after its refresh.

#include <QString>

namespace quillon {

namespace ViewNo {
constexpr int Implementation = 1;
constexpr int Administration = 2;
constexpr int Management = 3;
constexpr int Productivity = 4;
constexpr int Downtime = 5;
constexpr int Storage = 6;
constexpr int Summary = 7;
constexpr int First = 1;
constexpr int Last = 7;
}  // namespace ViewNo

inline bool IsValidView(int view) { return view >= ViewNo::First && view <= ViewNo::Last; }

// Display name of a view (strings 12015..12021); empty for a number outside 1..7.
QString sGetViewNameFromType(int view);

// Base name of a view's text templates ("Implementation", "Network Administration Analysis", ...).
QString ViewSectionBaseName(int view);
// Letter of the comparison in a template name: "N" for 0, "E" for 1, "O" for 2.
QString ComparisonLetter(int comparison);
// Entry name of a view's templates for a comparison, e.g. "Downtime AnalysisO".
QString sGetViewSectionNameForPresText(int view, int comparison);

// The recorded calculation error (0 = none): written by every table, chart and text routine
// that fails, reported by the view window after its refresh and then cleared.
struct CalcError {
    int number = 0;
    QString text;
};
CalcError& RecordedCalcError();
void RecordCalcError(int number, const QString& text);
void ClearCalcError();

// "{unavailable}": the text of every figure that could not be computed.
QString UnavailableText();

}  // namespace quillon
