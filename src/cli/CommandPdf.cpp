// quillon-report pdf: the printed report of an analysis as a PDF file, without a display; a
// feature comparison takes the comparison branch.
#include "cli/Commands.h"
#include "cli/Comparison.h"
#include "document/DocState.h"
#include "features/FeatureViews.h"
#include "model/Feature.h"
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

// Last step of both kinds of PDF run. It prints from the shared Parms() and Results(), so the
// caller must have opened the analysis, or loaded the comparison, first. The result is only ever
// Ok or OutputFailed; what else went wrong in the run is for the caller to add.
int WritePdfFile(const ReportOptions& opt, const ReportRequest& request, const QStringList& reads,
                 QTextStream& err) {
    // Asked before anything is rendered; reads lists the run's own input files, which the check
    // needs to judge the target.
    if (!ReportOutputAllowed(opt.out, reads, err)) return ReportExit::OutputFailed;
    const QString target = AbsolutePath(opt.out);
    const PdfReportResult r = WriteReportPdf(target, request, Parms(), Results(), {},
                                             PrefsGraphPrintForPrinting(App().settingsFile),
                                             ReportPage(opt.paper.value_or(DefaultReportPaper())));
    if (r.outcome == ReportOutcome::Done) return ReportExit::Ok;
    // The message shows the path as it was typed, not the absolute one, and string 23103 stands in
    // when the writer gave no reason.
    err << "quillon-report: " << TerminalSafeText(opt.out) << ": "
        << TerminalSafeText(r.error.isEmpty() ? DllLoadString(23103) : r.error) << '\n';
    err.flush();
    return ReportExit::OutputFailed;
}

// The printed feature comparison: the full report (every category, then the summary), or one
// view (a category's table, or the summary's table).
int RunComparisonPdf(const ReportOptions& opt, const UserFile& file, QTextStream& err) {
    // The refusals that depend on the command line alone come first, so a wrong option is reported
    // without loading the file.
    if (opt.request.kind == ReportKind::ExecutiveSummary)
        return ReportUsageError(err,
                                QStringLiteral("a feature comparison has no executive summary"));
    if (opt.request.profileSummary || opt.request.riskAppendix)
        return ReportUsageError(err, QStringLiteral("a feature comparison has no appendix"));
    if (opt.request.kind == ReportKind::Glance || opt.request.glance)
        return ReportUsageError(
            err, QStringLiteral("a feature comparison has no business case at a glance"));
    FeatureData& d = Features();
    bool leftOut = false;
    if (!LoadComparisonFile(d, file, err, &leftOut)) return ReportExit::FileRefused;
    // This has to wait for the load, because the number of views comes from the file: with 5
    // views, view 5 passes and view 6 is a usage error.
    if (opt.request.kind == ReportKind::CurrentView && opt.request.view > d.ViewCount)
        return ReportUsageError(err, QStringLiteral("the comparison has %1 views, not %2")
                                         .arg(d.ViewCount)
                                         .arg(opt.request.view));
    ReportRequest request;
    // Executive summary and glance were refused above, so whatever is not a single view prints in
    // full.
    request.kind = opt.request.kind == ReportKind::CurrentView ? ReportKind::FeatureCurrentView
                                                               : ReportKind::FeatureFull;
    request.feature = CurrentFeatureSource(opt.request.view, false);
    // Cleared first so that only an error recorded while this PDF is written counts; it is read
    // before the second clear wipes it.
    ClearCalcError();
    const int written = WritePdfFile(opt, request, ReportReadFiles(file), err);
    const bool calcError = RecordedCalcError().number != 0;
    ClearCalcError();
    if (written != ReportExit::Ok) return written;
    // The PDF exists at this point, but a calculation error or left-out content still shows in the
    // exit status.
    return calcError || leftOut ? ReportExit::Unavailable : ReportExit::Ok;
}

int PdfCommand(const ReportOptions& opt, const QString& programDir, QTextStream&,
               QTextStream& err) {
    ReportSession session(opt, programDir, err, opt.out);
    if (session.failed()) return *session.failed();
    UserFile file;
    // With defaults there is no user file: file stays empty and the comparison branch cannot be
    // taken.
    if (!opt.defaults) {
        file = CheckUserFile(opt.file);
        if (file.kind == UserFileKind::Comparison) return RunComparisonPdf(opt, file, err);
    }
    // Checked only after the comparison branch, since a comparison has its own number of views.
    if (opt.request.kind == ReportKind::CurrentView && !IsValidView(opt.request.view))
        return ReportUsageError(
            err, QStringLiteral("--report view takes a view number from 1 to 7, not ") +
                     QString::number(opt.request.view));
    bool warned = false;
    if (!ReportOpen(opt, file, err, &warned)) return ReportExit::FileRefused;
    // A run that fails does not stop the command: the PDF is still written, and the exit status at
    // the end tells of it.
    const bool modelsRan = RunAllModels() == RunOutcome::Ran;
    ViewTextInit();
    ClearCalcError();

    ReportRequest request = opt.request;
    // Known only once the analysis is open, hence the copy of the request.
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
