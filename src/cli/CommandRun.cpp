// quillon-report run: the result tables of an analysis, or a feature comparison's tables.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/Commands.h"
#include "cli/Comparison.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "results/ReportOutput.h"
#include "results/ReportTool.h"
#include "results/TableExport.h"
#include "results/ViewChart.h"
#include "results/ViewCommon.h"
#include "results/ViewTable.h"
#include "results/ViewText.h"
#include "support/Globals.h"

namespace quillon {

// A failed table or chart does not stop the writing; it only turns the returned flag false. Charts
// are built for JSON alone, so a chart fallback can make that format incomplete and not the other
// two.
bool WriteReport(const ReportOptions& opt, QTextStream& out) {
    const ParameterSet& p = Parms();
    const ResultSet& r = Results();
    bool complete = true;
    const QList<TableModelData> tables = BuildReportTables(opt.view, p, r);
    for (const TableModelData& t : tables)
        if (t.hadError) complete = false;
    const QList<FigureOfMerit> merits = FiguresOfMerit(p, r);

    switch (opt.format) {
    case ReportFormat::Text:
        for (const TableModelData& t : tables) {
            WriteTextTable(t, out);
            out << '\n';
        }
        for (const FigureOfMerit& m : merits)
            out << TerminalSafeText(m.caption) << ": " << TerminalSafeText(m.text) << '\n';
        break;
    case ReportFormat::Csv: out << ResultsCsv(tables, merits); break;
    case ReportFormat::Json: {
        QJsonObject root;
        root[QStringLiteral("version")] = Names().versionText;
        // With the defaults there is no file to name, and null keeps that case apart from any file
        // name.
        root[QStringLiteral("file")] =
            opt.defaults ? QJsonValue(QJsonValue::Null) : QJsonValue(opt.file);
        root[QStringLiteral("comparisonNetwork")] = p.ComparisonNetwork;
        root[QStringLiteral("netCompareName")] = p.NetCompareName;
        root[QStringLiteral("numYears")] = p.NumYears;
        root[QStringLiteral("company")] = p.Customer.Company;
        QJsonArray views;
        for (const TableModelData& t : tables) {
            QJsonObject o = TableJson(t);
            // The chart and the text are picked by the table's own view number, not by its place
            // in the list, so the three stay matched when the list holds a single view.
            const ChartDescription chart = BuildViewChart(t.view, p, r);
            if (chart.fallback) complete = false;
            o[QStringLiteral("chart")] = ChartJson(chart);
            o[QStringLiteral("resultsText")] = BuildResultsText(
                t.view, sGetViewSectionNameForPresText(t.view, p.ComparisonNetwork), p, r);
            views.append(o);
        }
        root[QStringLiteral("views")] = views;
        QJsonObject figures;
        // The figures become an object keyed by m.key, so the order of merits is not kept and a
        // repeated key would replace the earlier entry.
        for (const FigureOfMerit& m : merits) {
            QJsonObject f;
            f[QStringLiteral("caption")] = m.caption;
            f[QStringLiteral("text")] = m.text;
            f[QStringLiteral("value")] = m.value;
            figures[m.key] = f;
        }
        root[QStringLiteral("figures")] = figures;
        // Done once on the finished tree, so that no string added above can reach the output
        // without passing through it.
        const QJsonObject safe = JsonSafeValue(root).toObject();
        out << QString::fromUtf8(QJsonDocument(safe).toJson(QJsonDocument::Indented));
        break;
    }
    }
    out.flush();
    return complete;
}

namespace {

int RunModelsAndWrite(const ReportOptions& opt, QTextStream& out, QTextStream& err, bool warned) {
    // A model that fails makes the run fall back to an earlier parameter set (and says so): the
    // figures written are then not those of the file.
    const bool modelsRan = RunAllModels() == RunOutcome::Ran;
    // Errors recorded by the models are dropped here and modelsRan carries their failure instead;
    // what ReportExitAfterRun finds later was recorded while writing.
    ClearCalcError();
    // WriteReport has to stay on the left: && skips its right side when the left is false, so with
    // modelsRan first a failed run would write no report at all.
    const bool complete = WriteReport(opt, out) && modelsRan;
    // The status is an argument, so a recorded calculation error is shown before
    // ReportFinishOutput deals with out.
    return ReportFinishOutput(out, err, ReportExitAfterRun(complete && !warned));
}

}  // namespace

int RunCommand(const ReportOptions& opt, const QString& programDir, QTextStream& out,
               QTextStream& err) {
    ReportSession session(opt, programDir, err);
    if (session.failed()) return *session.failed();
    bool warned = false;
    if (opt.defaults) {
        if (!ReportOpenDefaults(err)) return ReportExit::FileRefused;
    } else {
        // The kind is settled before anything is opened, because a comparison has its own loader
        // and needs no model run.
        const UserFile file = CheckUserFile(opt.file);
        if (file.kind == UserFileKind::Comparison)
            return ReportFinishOutput(out, err, RunComparisonReport(opt, file, out, err));
        // A file can open and still set warned; the report is then written and the status ends as
        // Unavailable at best.
        if (!ReportOpenFile(file, err, &warned)) return ReportExit::FileRefused;
    }
    return RunModelsAndWrite(opt, out, err, warned);
}

}  // namespace quillon
