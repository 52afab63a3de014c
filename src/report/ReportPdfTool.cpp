/*
 * Turns the arguments of the pdf subcommand into a PDF file and an exit code. ParsePdfArgs fills a
 * PdfToolOptions, and RunPdfReport starts the program up and then splits by the kind of file:
 * RunComparisonPdf takes a feature comparison, while an analysis is opened and calculated in
 * place. Both paths end in WritePdf, which prints from the program-wide parameters and results, so
 * loading and calculating have to come before it. The calculation error record is shared in the
 * same way and is cleared shortly before the printing.
 */
#include "report/ReportPdfTool.h"

#include "document/DocState.h"
#include "features/FeatureReport.h"
#include "model/Feature.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/ReportPdf.h"
#include "results/ReportOutput.h"
#include "results/ReportTool.h"
#include "results/ViewCommon.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/NativePath.h"
#include "support/Prefs.h"
#include "support/Util.h"

namespace quillon {

// Options may come in any order, so the loop only collects them, and the rules about combinations
// wait until it has ended. opt is reset first, so nothing from an earlier parse carries over. When
// an option is repeated, the later value replaces the earlier one.
bool ParsePdfArgs(const QStringList& args, PdfToolOptions& opt, QString& error) {
    opt = PdfToolOptions();
    opt.request.kind = ReportKind::Full;
    if (args.value(0) != QLatin1String("pdf")) {
        error = QStringLiteral("no command given");
        return false;
    }
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Holds i by reference, because taking a value has to move the loop past it: "--report
        // view 3" takes two values in a row, first "view" and then "3".
        const auto value = [&](QString& v) { return TakeOptionValue(args, i, v, error); };
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            // Returns before the checks below, so "pdf --help" needs neither a file nor --out. A
            // bad argument standing before --help is still reported first.
            opt.help = true;
            return true;
        } else if (a == QLatin1String("--defaults")) {
            opt.defaults = true;
        } else if (a == QLatin1String("--out")) {
            if (!value(opt.out)) return false;
            if (opt.out.isEmpty()) {
                error = QStringLiteral("--out needs a file name");
                return false;
            }
        } else if (a == QLatin1String("--report")) {
            QString v;
            if (!value(v)) return false;
            if (v == QLatin1String("summary")) {
                opt.request.kind = ReportKind::ExecutiveSummary;
            } else if (v == QLatin1String("full")) {
                opt.request.kind = ReportKind::Full;
            } else if (v == QLatin1String("view")) {
                QString n;
                if (!value(n)) return false;
                bool ok = false;
                opt.request.view = n.toInt(&ok);
                // A comparison has up to ten views; an analysis is checked for 1 to 7 once the
                // file's kind is known.
                if (!ok || opt.request.view < 1 || opt.request.view > MaxFeatureViews) {
                    error = QStringLiteral("--report view takes a view number, not ") + n;
                    return false;
                }
                opt.request.kind = ReportKind::CurrentView;
            } else {
                error = QStringLiteral("unknown report: ") + v;
                return false;
            }
        } else if (a == QLatin1String("--profile-summary")) {
            opt.request.profileSummary = true;
        } else if (a == QLatin1String("--risk-appendix")) {
            opt.request.riskAppendix = true;
        } else if (a == QLatin1String("--trace")) {
            if (!value(opt.traceFile)) return false;
            if (opt.traceFile.isEmpty()) {
                error = QStringLiteral("--trace needs a file name");
                return false;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            // Only a double dash marks an unknown option; an argument such as "-x" falls through
            // and is taken as the file name.
            error = QStringLiteral("unknown option: ") + a;
            return false;
        } else if (opt.file.isEmpty()) {
            opt.file = a;
        } else {
            error = QStringLiteral("only one file can be reported: ") + a;
            return false;
        }
    }
    // Exactly one of --defaults and a file must be given, so the two flags being equal is the
    // error. With both, opt.defaults is true and the first message applies; with neither, the
    // second does. An empty argument counts as no file.
    if (opt.defaults == !opt.file.isEmpty()) {
        error = opt.defaults ? QStringLiteral("--defaults takes no file")
                             : QStringLiteral("no file given");
        return false;
    }
    if (opt.out.isEmpty()) {
        error = QStringLiteral("no output file given (--out OUT.pdf)");
        return false;
    }
    // Tested after the loop because --report may follow --profile-summary. The kind starts as
    // Full, so --profile-summary without any --report passes.
    if (opt.request.profileSummary && opt.request.kind != ReportKind::Full) {
        error = QStringLiteral("--profile-summary belongs to the full report");
        return false;
    }
    if (opt.request.riskAppendix && opt.request.kind != ReportKind::Full) {
        error = QStringLiteral("--risk-appendix belongs to the full report");
        return false;
    }
    return true;
}

namespace {

// The report into the --out file, unless the output rule refuses it for the files read.
int WritePdf(const PdfToolOptions& opt, const ReportRequest& request, const QStringList& reads,
             QTextStream& err) {
    // Asked before anything is printed, so a refused output file is never opened for writing.
    if (!ReportOutputAllowed(opt.out, reads, err)) return ReportExit::OutputFailed;
    const QString target = AbsolutePath(opt.out);
    const PdfReportResult r = WriteReportPdf(target, request, Parms(), Results(), {},
                                             PrefsGraphPrintForPrinting(App().settingsFile));
    if (r.outcome == ReportOutcome::Done) return ReportExit::Ok;
    // r.error is filled only when the finished PDF could not be written to its file. A report that
    // failed while printing leaves it empty, and the general text from the string table is shown
    // instead.
    err << "quillon-report: " << TerminalSafeText(opt.out) << ": "
        << TerminalSafeText(r.error.isEmpty() ? DllLoadString(23103) : r.error) << '\n';
    err.flush();
    return ReportExit::OutputFailed;
}

// The printed feature comparison: the full report (every category, then the summary), or one
// view (a category's table, or the summary's table).
int RunComparisonPdf(const PdfToolOptions& opt, const QString& path, QTextStream& err) {
    // The checks that need only the arguments come before the load. The view number has to wait,
    // since ViewCount is known only from the loaded comparison.
    if (opt.request.kind == ReportKind::ExecutiveSummary)
        return ReportUsageError(err,
                                QStringLiteral("a feature comparison has no executive summary"));
    if (opt.request.profileSummary || opt.request.riskAppendix)
        return ReportUsageError(err, QStringLiteral("a feature comparison has no appendix"));
    FeatureData& d = Features();
    bool leftOut = false;
    if (!LoadComparisonFile(d, path, err, &leftOut)) return ReportExit::FileRefused;
    if (opt.request.kind == ReportKind::CurrentView && opt.request.view > d.ViewCount)
        return ReportUsageError(err, QStringLiteral("the comparison has %1 views, not %2")
                                         .arg(d.ViewCount)
                                         .arg(opt.request.view));
    ReportRequest request;
    // The parser knows only the kinds of an analysis, so they are mapped here: CurrentView becomes
    // FeatureCurrentView and Full becomes FeatureFull. The new request leaves the fields that
    // belong to an analysis at their defaults.
    request.kind = opt.request.kind == ReportKind::CurrentView ? ReportKind::FeatureCurrentView
                                                               : ReportKind::FeatureFull;
    request.feature = CurrentFeatureSource(opt.request.view, false);
    ClearCalcError();
    const int written = WritePdf(opt, request, ReportReadFiles(path), err);
    // Must be read before the clear on the next line, which would lose it. A failed write takes
    // precedence over it in the exit code; otherwise a calculation error or left-out content gives
    // Unavailable although the PDF has been written.
    const bool calcError = RecordedCalcError().number != 0;
    ClearCalcError();
    if (written != ReportExit::Ok) return written;
    return calcError || leftOut ? ReportExit::Unavailable : ReportExit::Ok;
}

}  // namespace

int RunPdfReport(const QStringList& args, const QString& programDir, QTextStream& out,
                 QTextStream& err) {
    PdfToolOptions opt;
    QString error;
    if (!ParsePdfArgs(args, opt, error)) return ReportUsageError(err, error);
    if (opt.help) {
        out << ReportUsage();
        return ReportFinishOutput(out, err, ReportExit::Ok);
    }
    ReportTrace trace(opt.traceFile, opt.file, err, {opt.out});
    if (!ReportStartUp(programDir, err, opt.traceFile)) return ReportExit::StartUp;
    ReportSink sink(err);
    if (!trace.release()) return ReportExit::OutputFailed;
    if (!opt.defaults) {
        const QString path = AbsolutePath(opt.file);
        if (IsComparisonFile(path)) return RunComparisonPdf(opt, path, err);
    }
    // The parser lets through numbers that only a comparison can have. "--report view 9" gets this
    // far with an analysis or with --defaults, and is refused before the file is opened.
    if (opt.request.kind == ReportKind::CurrentView && !IsValidView(opt.request.view))
        return ReportUsageError(
            err, QStringLiteral("--report view takes a view number from 1 to 7, not ") +
                     QString::number(opt.request.view));
    ReportOptions ro;
    ro.defaults = opt.defaults;
    ro.file = opt.file;
    bool warned = false;
    if (!ReportOpen(ro, err, &warned)) return ReportExit::FileRefused;
    // Runs after the open and before the write, because WritePdf prints from Results(). A run that
    // does not end as Ran does not stop the report; it only affects the exit code.
    const bool modelsRan = RunAllModels() == RunOutcome::Ran;
    ViewTextInit();
    ClearCalcError();

    ReportRequest request = opt.request;
    request.unusableDataFile = Doc().unusableDataFile;
    const int written = WritePdf(opt, request, ReportReadFiles(opt.file), err);
    // A failed write decides the exit code alone; modelsRan and warned count only once the PDF is
    // there.
    if (written != ReportExit::Ok) {
        ClearCalcError();
        return written;
    }
    return ReportExitAfterRun(modelsRan && !warned);
}

}  // namespace quillon
