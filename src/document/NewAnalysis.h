#pragma once
// The window-free steps of a new analysis, after NewDocument: the answer to "compare with", and
// the steps that follow the current-network answers (the defaults computed from them, then the
// exchange rate). The window's File > New runs them around its dialogs; quillon-report new runs
// them with the answers of its command line.

#include <QString>

#include "model/Params.h"

namespace quillon {

// The comparison: the existing network (named by string 11033), or another one named otherName.
void ChooseComparison(ParameterSet& p, bool other, const QString& otherName);

// After the current-network answers: the defaults that follow from them (CalcDflts), then the
// money figures rescaled to the exchange rate of the international settings, when there are any.
void CompleteNewAnalysis();

}  // namespace quillon
