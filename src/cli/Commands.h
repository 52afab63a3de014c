#pragma once
// quillon-report's commands. run: opens an analysis without any window, runs the models and
// writes every view's table (as the analysis window shows it), then the net present value, the
// rate of return and the payback, as text, CSV or JSON. pdf: the printed report as a PDF file.
// sensitivity and risk: the tornado table or the distribution of the figures. A feature
// comparison takes the comparison branch of run and pdf (cli/Comparison.h). new: a new analysis
// as File > New makes it. scenarios: the named scenarios beside the base case, and changes to
// them saved in the data file.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "cli/Exit.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "report/Report.h"

namespace quillon {

struct SensitivityResult;
struct RiskResult;
struct ScenarioFigures;
struct ParameterSet;

// The whole tool: args without the program name; the exit status (ReportExit). Nothing is
// written to out unless the file was opened.
int RunReportTool(const QStringList& args, const QString& programDir, QTextStream& out,
                  QTextStream& err);

// Whether the command line asks for the printed report, which needs a QGuiApplication (fonts).
bool ReportToolNeedsFonts(const QStringList& args);

// The commands, on a parsed command line.
int RunCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
               QTextStream& err);
int PdfCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
               QTextStream& err);
int SensitivityCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
                       QTextStream& err);
int RiskCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
                QTextStream& err);
int NewCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
               QTextStream& err);
int ScenariosCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
                     QTextStream& err);
// xlsx: the workbook of an analysis into the --out file.
int XlsxCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
                QTextStream& err);

// run's output: the report of the program-wide parameter and result sets. True when every
// figure could be computed.
bool WriteReport(const ReportOptions& opt, QTextStream& out);

// pdf's output: the report into the --out file, unless the output rule refuses it for the files
// read. An output file that cannot be written gives a message and OutputFailed, and leaves
// nothing behind.
int WritePdfFile(const ReportOptions& opt, const ReportRequest& request, const QStringList& reads,
                 QTextStream& err);

// The outputs of sensitivity and risk.
void WriteSensitivity(const SensitivityResult& s, ReportFormat format, QTextStream& out);
void WriteRisk(const RiskResult& r, int periodYears, ReportFormat format, QTextStream& out);
// The output of scenarios: the base case and every scenario of p (figures in that order).
void WriteScenarios(const ParameterSet& p, const QList<ScenarioFigures>& figures,
                    ReportFormat format, QTextStream& out);

}  // namespace quillon
