// The full printed report of the example analysis (cover sheet, executive summary, seven views,
// profile-summary appendix) written as a PDF file; the page count is reported as a counter.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include "cli/Commands.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/ReportPdf.h"
#include "results/ReportTool.h"
#include "results/ViewText.h"

using namespace quillon;

namespace {

bool OpenExample() {
    static int argc = 1;
    static char name[] = "quillon_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    QString text;
    QTextStream err(&text);
    if (!ReportStartUp(QStringLiteral(QUILLON_PROGRAM_DIR), err)) return false;
    ReportOptions o;
    o.file = QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.KVT");
    if (!ReportOpen(o, err)) return false;
    RunAllModels();
    ViewTextInit();
    return true;
}

void BM_FullReportPdf(benchmark::State& state) {
    if (!OpenExample()) {
        state.SkipWithError("the example analysis could not be opened");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    ReportRequest request;
    request.kind = ReportKind::Full;
    request.profileSummary = true;
    int pages = 0;
    for (auto _ : state) {
        const PdfReportResult r = WriteReportPdf(path, request, Parms(), Results(), {}, 0);
        if (r.outcome != ReportOutcome::Done) {
            state.SkipWithError("the report was not written");
            return;
        }
        pages = r.pages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_FullReportPdf)->Unit(benchmark::kMillisecond);

// The business case at a glance alone: its sensitivity and risk runs and its one page.
void BM_GlancePagePdf(benchmark::State& state) {
    if (!OpenExample()) {
        state.SkipWithError("the example analysis could not be opened");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("glance.pdf"));
    ReportRequest request;
    request.kind = ReportKind::Glance;
    for (auto _ : state) {
        if (WriteReportPdf(path, request, Parms(), Results(), {}, 0).outcome !=
            ReportOutcome::Done) {
            state.SkipWithError("the page was not written");
            return;
        }
    }
}
BENCHMARK(BM_GlancePagePdf)->Unit(benchmark::kMillisecond);

}  // namespace
