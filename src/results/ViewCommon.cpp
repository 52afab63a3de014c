/*
 * Holds the names of the views and the one calculation error that the table and chart builders
 * share. The name functions map numbers to strings and give an empty string for unknown numbers.
 * The error lives in a single static object, so a recorded error stays until another replaces it
 * or ClearCalcError resets it.
 */
#include "results/ViewCommon.h"

#include "support/DllLoadString.h"

namespace quillon {

QString sGetViewNameFromType(int view) {
    static constexpr int32_t ids[] = {StrId(12015), StrId(12016), StrId(12017), StrId(12018),
                                      StrId(12019), StrId(12020), StrId(12021)};
    // Checked before indexing: views count from 1, array entries from 0.
    if (!IsValidView(view)) return QString();
    return DllLoadString(ids[view - 1]);
}

QString ViewSectionBaseName(int view) {
    // Fixed names: they are keys of the template files, not texts shown to the user.
    static const char* const names[] = {"Implementation",
                                        "Network Administration Analysis",
                                        "Network Management Analysis",
                                        "Productivity Analysis",
                                        "Downtime Analysis",
                                        "Storage Analysis",
                                        "Summary"};
    if (!IsValidView(view)) return QString();
    return QString::fromLatin1(names[view - 1]);
}

QString ComparisonLetter(int comparison) {
    switch (comparison) {
    case 0: return QStringLiteral("N");
    case 1: return QStringLiteral("E");
    case 2: return QStringLiteral("O");
    default: return QString();
    }
}

QString sGetViewSectionNameForPresText(int view, int comparison) {
    return ViewSectionBaseName(view) + ComparisonLetter(comparison);
}

CalcError& RecordedCalcError() {
    // Handed out by reference, so callers read and change the same object.
    static CalcError error;
    return error;
}

void RecordCalcError(int number, const QString& text) {
    // A later error overwrites an earlier one; errors are not collected.
    CalcError& e = RecordedCalcError();
    e.number = number;
    e.text = text;
}

void ClearCalcError() { RecordedCalcError() = CalcError(); }

QString UnavailableText() { return DllLoadString(11752); }

}  // namespace quillon
