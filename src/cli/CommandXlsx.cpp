// quillon-report xlsx: the auditable workbook of an analysis, every figure a live formula.
#include "cli/Commands.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "results/ReportOutput.h"
#include "results/ViewCommon.h"
#include "support/DllLoadString.h"
#include "support/Util.h"
#include "workbook/Workbook.h"

namespace quillon {

// The standard output stream has no name here because the command writes only to the --out file
// and to err.
int XlsxCommand(const ReportOptions& opt, const QString& programDir, QTextStream&,
                QTextStream& err) {
    ReportSession session(opt, programDir, err, opt.out);
    if (session.failed()) return *session.failed();
    UserFile file;
    // With --defaults there is no file to classify, and file keeps its default value. Otherwise
    // the kind is tested before the open, so a comparison is turned away without being loaded.
    if (!opt.defaults) {
        file = CheckUserFile(opt.file);
        if (file.kind == UserFileKind::Comparison) {
            err << "quillon-report: " << TerminalSafeText(opt.file)
                << ": a feature comparison has no workbook; xlsx takes an analysis\n";
            err.flush();
            return ReportExit::NothingWritten;
        }
    }
    bool warned = false;
    if (!ReportOpen(opt, file, err, &warned)) return ReportExit::FileRefused;
    // The outcome is kept and not returned at once: the workbook is still written when the models
    // did not run as asked, and the status then becomes Unavailable.
    const bool modelsRan = RunAllModels() == RunOutcome::Ran;
    // Errors recorded up to here are dropped, so ReportExitAfterRun counts only those recorded
    // from this point on.
    ClearCalcError();
    const QStringList reads = opt.defaults ? ReportReadFiles(QString()) : ReportReadFiles(file);
    // This has to precede the write, which would otherwise replace a file the command has read.
    if (!ReportOutputAllowed(opt.out, reads, err)) return ReportExit::OutputFailed;
    const QString failed = WriteAnalysisWorkbook(AbsolutePath(opt.out), Parms(), Results());
    if (!failed.isEmpty()) {
        err << "quillon-report: " << TerminalSafeText(opt.out) << ": "
            << TerminalSafeText(DllLoadString(26246) + failed) << '\n';
        err.flush();
        return ReportExit::OutputFailed;
    }
    return ReportExitAfterRun(modelsRan && !warned);
}

}  // namespace quillon
