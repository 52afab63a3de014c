/*
 * Fills in the figures of a new analysis from the answers already stored in it.
 */
#include "document/NewAnalysis.h"

#include "model/ModelRun.h"
#include "model/ProfileFiles.h"
#include "support/DllLoadString.h"
#include "support/Format.h"

namespace quillon {

void ChooseComparison(ParameterSet& p, bool other, const QString& otherName) {
    p.ComparisonNetwork = other ? 2 : 1;
    p.NetCompareName = other ? otherName : DllLoadString(11033);
}

void CompleteNewAnalysis() {
    CalcDflts();
    if (IntlFileExists()) {
        // The rescaling starts from rate 1, so a current rate of 1 needs no conversion.
        Intl().PrevRate = 1;
        if (Intl().Rate != 1) ChangeParmsToExchangeRate(1, Intl().Rate);
    }
}

}  // namespace quillon
