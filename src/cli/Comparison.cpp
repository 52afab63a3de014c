/*
 * Loads a feature comparison into the program-wide FeatureData and writes it as text, CSV or JSON,
 * or hands it to the PDF writer. Both commands go through LoadComparisonFile, which also builds
 * the summary, and only then test the requested view, because ViewCount depends on the loaded
 * file. The recorded calculation error is shared state: each command clears it before writing,
 * reads it afterwards and clears it again. Anything left out by the load or not computed lowers
 * the exit status but does not hold the output back.
 */
#include "cli/Comparison.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Commands.h"
#include "features/FeatureViews.h"
#include "model/Feature.h"
#include "report/ReportPdf.h"
#include "results/ReportOutput.h"
#include "results/ReportTool.h"
#include "results/TableExport.h"
#include "results/ViewCommon.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"

namespace quillon {

namespace {

// Text with "\r\n" and text with "\n" give the same lines: "a\r\nb\n" becomes "a", "b" and an
// empty last line. Empty text gives one empty line, not none, so a caller that wants no output for
// it must test for that first.
QStringList TextLines(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

}  // namespace

bool WriteComparisonReport(FeatureData& d, const ReportOptions& opt, QTextStream& out) {
    QList<TableModelData> tables = BuildComparisonTables(d);
    if (opt.view > 0) {
        // Views count from 1 and the list from 0, so view 3 is tables[2]. A number past the end
        // would give an empty table, which is why RunComparisonReport checks the range before it
        // calls this.
        const TableModelData one = tables.value(opt.view - 1);
        tables = {one};
    }
    // Only the tables about to be written count, so an error in another view does not spoil a
    // report of a single view.
    bool complete = true;
    for (const TableModelData& t : tables)
        if (t.hadError) complete = false;
    const QString text = AssembleComparativeText(d);
    // The text goes with the summary, whose view number equals ViewCount. With five views it
    // appears for view 0 (all) and view 5, and is left out for views 1 to 4.
    const bool withText = opt.view == 0 || opt.view == d.ViewCount;

    switch (opt.format) {
    case ReportFormat::Text:
        for (const TableModelData& t : tables) {
            // d.views is indexed by the view number itself, unlike the tables list, which is one
            // lower.
            out << TerminalSafeText(d.views.value(t.view).Caption) << '\n';
            WriteTextTable(t, out);
            out << '\n';
        }
        if (withText)
            for (const QString& line : TextLines(text)) out << TerminalSafeText(line) << '\n';
        break;
    case ReportFormat::Csv: {
        QString csv;
        for (const TableModelData& t : tables)
            csv += CsvLine({d.views.value(t.view).Caption}) + QStringLiteral("\r\n") +
                   ResultsCsv({t}, {});
        // An empty line of the text becomes a bare line end and does not pass through CsvLine.
        if (withText)
            for (const QString& line : TextLines(text))
                csv += (line.isEmpty() ? QString() : CsvLine({line})) + QStringLiteral("\r\n");
        out << csv;
        break;
    }
    case ReportFormat::Json: {
        QJsonObject root;
        root[QStringLiteral("version")] = Names().versionText;
        root[QStringLiteral("file")] = opt.file;
        root[QStringLiteral("primaryProduct")] = d.PrimaryProductName;
        root[QStringLiteral("otherProduct")] = d.OtherProductName;
        QJsonArray views;
        for (const TableModelData& t : tables) {
            QJsonObject o = TableJson(t);
            o[QStringLiteral("name")] = d.views.value(t.view).Caption;
            // The summary has no totals of its own in d.views; they are read from the last of
            // SummaryRows, so the summary must have been built, with at least one row, before this
            // runs.
            if (t.view == d.ViewCount) {
                const ChartDescription chart = FeatureSummaryGraphShow(d);
                // Only JSON carries the chart, so a chart that fell back makes the report
                // incomplete in this format alone.
                if (chart.fallback) complete = false;
                o[QStringLiteral("chart")] = ChartJson(chart);
                o[QStringLiteral("primaryTotal")] = d.SummaryRows.last().Primary;
                o[QStringLiteral("otherTotal")] = d.SummaryRows.last().Other;
            } else {
                o[QStringLiteral("primaryTotal")] = d.views.value(t.view).PrimaryTotal;
                o[QStringLiteral("otherTotal")] = d.views.value(t.view).OtherTotal;
            }
            views.append(o);
        }
        root[QStringLiteral("views")] = views;
        if (withText) root[QStringLiteral("comparativeText")] = text;
        // This runs over the finished tree, so values added to root after it would miss the
        // conversion.
        const QJsonObject safe = JsonSafeValue(root).toObject();
        out << QString::fromUtf8(QJsonDocument(safe).toJson(QJsonDocument::Indented));
        break;
    }
    }
    out.flush();
    return complete;
}

bool LoadComparisonFile(FeatureData& d, const UserFile& file, QTextStream& err, bool* leftOut) {
    // Set first, so a refused file leaves it false. The pointer may be null when the caller does
    // not need the answer.
    if (leftOut) *leftOut = false;
    // The window's open refuses by the same rule.
    if (const std::optional<FileMessage> problem = ComparisonProblem(file)) {
        err << TerminalSafeText(FileMessageText(*problem)) << '\n';
        err.flush();
        return false;
    }
    const FeatureLoadReport loaded = LoadFeatures(d, file.path);
    // The summary is built from the loaded features, so this has to follow LoadFeatures.
    BuildSummaryViewContent(d);
    const QString message = FeatureLoadMessage(loaded);
    if (!message.isEmpty())
        for (const QString& line : TextLines(message)) err << TerminalSafeText(line) << '\n';
    err.flush();
    if (leftOut) *leftOut = !message.isEmpty();
    return true;
}

int RunComparisonReport(const ReportOptions& opt, const UserFile& file, QTextStream& out,
                        QTextStream& err) {
    FeatureData& d = Features();
    bool leftOut = false;
    if (!LoadComparisonFile(d, file, err, &leftOut)) return ReportExit::FileRefused;
    // The command line accepts views 1 to 7 without knowing the file. A comparison with five views
    // passes --view 7 there and refuses it here, before anything goes to out.
    if (opt.view > d.ViewCount) {
        err << "quillon-report: the comparison has " << d.ViewCount << " views, not " << opt.view
            << '\n';
        err.flush();
        return ReportExit::Usage;
    }
    ClearCalcError();
    const bool complete = WriteComparisonReport(d, opt, out);
    // Read before the second clear, which would lose it; that clear keeps the error from reaching
    // later work in the same process.
    const bool calcError = RecordedCalcError().number != 0;
    ClearCalcError();
    return complete && !calcError && !leftOut ? ReportExit::Ok : ReportExit::Unavailable;
}

// The printed feature comparison: the full report (every category, then the summary), or one
// view (a category's table, or the summary's table).
int RunComparisonPdf(const ReportOptions& opt, const UserFile& file, QTextStream& err) {
    // These refusals depend on the command line alone, so they come before the load and the file
    // is not read for them.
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
    if (opt.request.kind == ReportKind::CurrentView && opt.request.view > d.ViewCount)
        return ReportUsageError(err, QStringLiteral("the comparison has %1 views, not %2")
                                         .arg(d.ViewCount)
                                         .arg(opt.request.view));
    ReportRequest request;
    // ExecutiveSummary and Glance have already returned, so whatever is not a single view is
    // printed as the full comparison.
    request.kind = opt.request.kind == ReportKind::CurrentView ? ReportKind::FeatureCurrentView
                                                               : ReportKind::FeatureFull;
    request.feature = CurrentFeatureSource(opt.request.view, false);
    ClearCalcError();
    const int written = WritePdfFile(opt, request, ReportReadFiles(file), err);
    const bool calcError = RecordedCalcError().number != 0;
    ClearCalcError();
    // A failed write outranks the warnings: its own status is returned even when a calculation
    // error was recorded or the load left something out.
    if (written != ReportExit::Ok) return written;
    return calcError || leftOut ? ReportExit::Unavailable : ReportExit::Ok;
}

}  // namespace quillon
