#pragma once
// The texts of the sensitivity and risk analysis that the command-line tool's text output, the
// window and the printed appendix share.

#include <QList>
#include <QString>
#include <QStringList>

#include "risk/RiskAnalysis.h"

namespace quillon {

// The sentence that sums a risk analysis up: how often the move pays back within the period and
// where the NPV lies in 80 % of the runs.
QString RiskSummarySentence(const RiskResult& r, int periodYears);

// The texts the text output, the window and the printed appendix share: the tornado table and
// the distribution table (headings first), the runs line and the two probability lines.
QList<QStringList> SensitivityTextRows(const SensitivityResult& s);
QList<QStringList> RiskDistributionTextRows(const RiskResult& r);
QString RiskRunsLine(const RiskResult& r);
QString RiskProbabilityLine(const RiskResult& r, bool payback);

// One row of the distribution table: the caption, the count and the mean, P10, P50 and P90 as
// money, as figures, or (raw) as plain numbers; the figures empty when no run gave one.
QStringList RiskDistributionCells(const QString& caption, const Distribution& d, bool money,
                                  bool raw);

}  // namespace quillon
