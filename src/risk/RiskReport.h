#pragma once
// quillon-report's "sensitivity" and "risk" commands: open an analysis as "run" does, then write
// the tornado table or the distribution of the figures as text, CSV or JSON. Exit statuses as
// for "run"; NothingWritten, with nothing on standard output, when the analysis cannot be done
// (its ranges cannot be used, the models fail).

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdint>
#include <optional>

#include "results/ReportTool.h"
#include "risk/RiskAnalysis.h"

namespace quillon {

enum class RiskCommand { Sensitivity, Risk };

struct RiskReportOptions {
    RiskCommand command = RiskCommand::Sensitivity;
    ReportOptions open;  // file, --defaults, --format, --trace, --help
    std::optional<int> runs;
    std::optional<uint64_t> seed;
};

// Whether the arguments ask for one of these commands (the first word that is no option).
bool IsRiskReportCommand(const QStringList& args);
bool ParseRiskReportArgs(const QStringList& args, RiskReportOptions& opt, QString& error);

// The sentence that sums a risk analysis up: how often the move pays back within the period and
// where the NPV lies in 80 % of the runs.
QString RiskSummarySentence(const RiskResult& r, int periodYears);

// The texts the text output, the window and the printed appendix share: the tornado table and
// the distribution table (headings first), the runs line and the two probability lines.
QList<QStringList> SensitivityTextRows(const SensitivityResult& s);
QList<QStringList> RiskDistributionTextRows(const RiskResult& r);
QString RiskRunsLine(const RiskResult& r);
QString RiskProbabilityLine(const RiskResult& r, bool payback);

void WriteSensitivity(const SensitivityResult& s, ReportFormat format, QTextStream& out);
void WriteRisk(const RiskResult& r, int periodYears, ReportFormat format, QTextStream& out);

int RunRiskReport(const QStringList& args, const QString& programDir, QTextStream& out,
                  QTextStream& err);

}  // namespace quillon
