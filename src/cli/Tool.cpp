// quillon-report: parses the command line once and runs the command it names.
#include "cli/Commands.h"

namespace quillon {

// True just for a valid pdf command line without help. The parse error is dropped here because
// RunReportTool parses the arguments itself and reports it.
bool ReportToolNeedsFonts(const QStringList& args) {
    ReportOptions opt;
    QString error;
    return ParseReportArgs(args, opt, error) && !opt.help && opt.command == ReportCommand::Pdf;
}

int RunReportTool(const QStringList& args, const QString& programDir, QTextStream& out,
                  QTextStream& err) {
    ReportOptions opt;
    QString error;
    if (!ParseReportArgs(args, opt, error)) return ReportUsageError(err, error);
    // Tested before the command, so help needs no command and starts no session.
    if (opt.help) {
        out << ReportUsage();
        // Ok turns into OutputFailed when the usage text could not be written, for example to a
        // closed pipe.
        return ReportFinishOutput(out, err, ReportExit::Ok);
    }
    switch (opt.command) {
    case ReportCommand::Run: return RunCommand(opt, programDir, out, err);
    case ReportCommand::Pdf: return PdfCommand(opt, programDir, out, err);
    case ReportCommand::Sensitivity: return SensitivityCommand(opt, programDir, out, err);
    case ReportCommand::Risk: return RiskCommand(opt, programDir, out, err);
    case ReportCommand::New: return NewCommand(opt, programDir, out, err);
    case ReportCommand::Scenarios: return ScenariosCommand(opt, programDir, out, err);
    case ReportCommand::Xlsx: return XlsxCommand(opt, programDir, out, err);
    // Arguments can parse without naming a command; that case leaves the switch and ends as a
    // usage error.
    case ReportCommand::None: break;
    }
    return ReportUsageError(err, QStringLiteral("no command given"));
}

}  // namespace quillon
