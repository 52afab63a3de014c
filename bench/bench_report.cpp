// The full printed report of the example analysis (cover sheet, executive summary, seven views,
// profile-summary appendix) written as a PDF file; the page count is reported as a counter.
// Beside it, the floor: a bare QPdfWriter drawing the same text, line by line at the positions the
// report put it (read back once with poppler's pdftotext, a tool of the benchmarks only).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include "../tests/common/PdfLayoutTestSupport.h"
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

// Every line of the pages as one text at its position, in Liberation Sans of the line's height.
void DrawBareText(const QList<testing_support::PdfPageLayout>& pages, const QString& path) {
    QPdfWriter writer(path);
    writer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(pages[0].width, pages[0].height), QPageSize::Point),
                    QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(QStringLiteral("Liberation Sans"));
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0) writer.newPage();
        for (const testing_support::PdfLine& line : pages[p].lines) {
            if (line.words.isEmpty()) continue;
            const testing_support::PdfWord& w = line.words.first();
            font.setPixelSize(std::max(1, int(w.y1 - w.y0 + 0.5)));
            painter.setFont(font);
            painter.drawText(QPointF(line.x0, w.y1), line.text());
        }
    }
    painter.end();
}

void BM_BarePdfWriterSameText(benchmark::State& state) {
    if (!OpenExample()) {
        state.SkipWithError("the example analysis could not be opened");
        return;
    }
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report.pdf"));
    ReportRequest request;
    request.kind = ReportKind::Full;
    request.profileSummary = true;
    if (WriteReportPdf(report, request, Parms(), Results(), {}, 0).outcome != ReportOutcome::Done) {
        state.SkipWithError("the report was not written");
        return;
    }
    const QList<testing_support::PdfPageLayout> pages = testing_support::PdfLayout(report);
    if (pages.isEmpty()) {
        state.SkipWithError("pdftotext could not read the report back");
        return;
    }
    const QString path = dir.filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) DrawBareText(pages, path);
    state.counters["pages"] = double(pages.size());
}
BENCHMARK(BM_BarePdfWriterSameText)->Unit(benchmark::kMillisecond);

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
