// quillon-report pdf: the printed report of an analysis as a PDF file, without a display; a
// feature comparison takes the comparison branch.
#include "cli/Commands.h"
#include "cli/Comparison.h"
#include "document/DocState.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/ReportPdf.h"
#include "results/ReportOutput.h"
#include "results/ViewCommon.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Prefs.h"
#include "support/Util.h"

namespace quillon {

int WritePdfFile(const ReportOptions& opt, const ReportRequest& request, const QStringList& reads,
                 QTextStream& err) {
    if (!ReportOutputAllowed(opt.out, reads, err)) return ReportExit::OutputFailed;
    const QString target = AbsolutePath(opt.out);
    const PdfReportResult r = WriteReportPdf(target, request, Parms(), Results(), {},
                                             PrefsGraphPrintForPrinting(App().settingsFile),
                                             ReportPage(opt.paper.value_or(DefaultReportPaper())));
    if (r.outcome == ReportOutcome::Done) return ReportExit::Ok;
    err << "quillon-report: " << TerminalSafeText(opt.out) << ": "
        << TerminalSafeText(r.error.isEmpty() ? DllLoadString(23103) : r.error) << '\n';
    err.flush();
    return ReportExit::OutputFailed;
}

int PdfCommand(const ReportOptions& opt, const QString& programDir, QTextStream&,
               QTextStream& err) {
    ReportSession session(opt, programDir, err, opt.out);
    if (session.failed()) return *session.failed();
    UserFile file;
    if (!opt.defaults) {
        file = CheckUserFile(opt.file);
        if (file.kind == UserFileKind::Comparison) return RunComparisonPdf(opt, file, err);
    }
    if (opt.request.kind == ReportKind::CurrentView && !IsValidView(opt.request.view))
        return ReportUsageError(
            err, QStringLiteral("--report view takes a view number from 1 to 7, not ") +
                     QString::number(opt.request.view));
    bool warned = false;
    if (opt.defaults ? !ReportOpenDefaults(err) : !ReportOpenFile(file, err, &warned))
        return ReportExit::FileRefused;
    const bool modelsRan = RunAllModels() == RunOutcome::Ran;
    ViewTextInit();
    ClearCalcError();

    ReportRequest request = opt.request;
    request.unusableDataFile = Doc().unusableDataFile;
    const int written = WritePdfFile(
        opt, request, opt.defaults ? ReportReadFiles(QString()) : ReportReadFiles(file), err);
    if (written != ReportExit::Ok) {
        ClearCalcError();
        return written;
    }
    return ReportExitAfterRun(modelsRan && !warned);
}

}  // namespace quillon
