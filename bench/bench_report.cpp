// The full printed report of the example analysis (cover sheet, executive summary, seven views,
// profile-summary appendix) written as a PDF file; the page count is reported as a counter.
// Beside it, the floor: a bare QPdfWriter drawing the same text runs at the same positions in the
// same fonts, recorded once from the real report job; and the old, lower floor of one face per
// line (read back with poppler's pdftotext, a tool of the benchmarks only).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTransform>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "../tests/common/PdfLayoutTestSupport.h"
#include "cli/Commands.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/PrinterSurface.h"
#include "report/Report.h"
#include "report/ReportPdf.h"
#include "results/ReportTool.h"
#include "results/ViewText.h"

using namespace quillon;

namespace {

// The example analysis opened and run; false, with the benchmark's error set, when it cannot be.
bool OpenExample(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "quillon_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    QString text;
    QTextStream err(&text);
    ReportOptions o;
    o.file = QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.KVT");
    if (!ReportStartUp(QStringLiteral(QUILLON_PROGRAM_DIR), err) || !ReportOpen(o, err)) {
        state.SkipWithError("the example analysis could not be opened");
        return false;
    }
    RunAllModels();
    ViewTextInit();
    return true;
}

// The full report with the profile-summary appendix: the report the PDF budget is about.
ReportRequest FullReportWithSummary() {
    ReportRequest request;
    request.kind = ReportKind::Full;
    request.profileSummary = true;
    return request;
}

void BM_FullReportPdf(benchmark::State& state) {
    if (!OpenExample(state)) return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    const ReportRequest request = FullReportWithSummary();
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

// The old floor, kept for comparison: every line of the pages as one text at its position, in
// Liberation Sans of the line's height, regular only (read back once with pdftotext). It draws
// fewer runs in one face where the report embeds two, so it is lower than the report's text.
void DrawBareLines(const QList<testing_support::PdfPageLayout>& pages, const QString& path) {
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

void BM_BarePdfWriterLinesOneFace(benchmark::State& state) {
    if (!OpenExample(state)) return;
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report.pdf"));
    const ReportRequest request = FullReportWithSummary();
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
    for (auto _ : state) DrawBareLines(pages, path);
    state.counters["pages"] = double(pages.size());
}
BENCHMARK(BM_BarePdfWriterLinesOneFace)->Unit(benchmark::kMillisecond);

// One text run the report drew: its page, the painter's whole transformation, the baseline
// point, the text and its font.
struct TextRun {
    int page = 0;
    QTransform transform;
    QPointF at;
    QString text;
    QFont font;
};

// A paint engine that keeps the text runs drawn on it and nothing else (rules, charts and
// pictures are the report's own cost, not the floor's).
class TextRunEngine : public QPaintEngine {
public:
    TextRunEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        runs.push_back({page, painter()->combinedTransform(), p, item.text(), item.font()});
    }
    Type type() const override { return QPaintEngine::User; }

    int page = 0;
    std::vector<TextRun> runs;
};

// A device with the measures of the report's PDF writer (the same page, 1440 units per inch),
// so that fonts resolve and text is laid out as on the PDF, drawing into a TextRunEngine.
class TextRunDevice : public QPaintDevice {
public:
    TextRunDevice() : reference_(&sink_) {
        reference_.setPageLayout(LetterReportPage());
        reference_.setResolution(TwipsPerInch);
    }
    QPaintEngine* paintEngine() const override { return &engine_; }
    TextRunEngine& engine() { return engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return reference_.width();
        case PdmHeight: return reference_.height();
        case PdmWidthMM: return reference_.widthMM();
        case PdmHeightMM: return reference_.heightMM();
        case PdmNumColors: return reference_.colorCount();
        case PdmDepth: return reference_.depth();
        case PdmDpiX: return reference_.logicalDpiX();
        case PdmDpiY: return reference_.logicalDpiY();
        case PdmPhysicalDpiX: return reference_.physicalDpiX();
        case PdmPhysicalDpiY: return reference_.physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    QBuffer sink_;
    QPdfWriter reference_;
    mutable TextRunEngine engine_;
};

// The text runs of the full report, recorded by running the real report job on a TextRunDevice.
std::vector<TextRun> RecordReportTextRuns(const ReportRequest& request, int* pages) {
    TextRunDevice device;
    TextRunEngine& engine = device.engine();
    {
        PrinterSurface surface(&device, [&engine] {
            ++engine.page;
            return true;
        });
        ReportPrinter printer(surface, Parms(), Results(), {}, 0);
        if (printer.Run(request) != ReportOutcome::Done) return {};
        *pages = surface.pageNumber();
    }
    return std::move(engine.runs);
}

// The report's text runs replayed on a bare QPdfWriter of the same page and resolution: the
// same texts at the same positions in the same fonts (regular and bold, every size), the font
// and transformation set only when they change.
[[gnu::noinline]] void DrawBareRuns(const std::vector<TextRun>& runs, int pages,
                                    const QString& path) {
    QPdfWriter writer(path);
    writer.setPageLayout(LetterReportPage());
    writer.setResolution(TwipsPerInch);
    QPainter painter(&writer);
    painter.setViewTransformEnabled(false);
    painter.setPen(Qt::black);
    int page = 0;
    const QFont* font = nullptr;
    const QTransform* transform = nullptr;
    for (const TextRun& run : runs) {
        for (; page < run.page; ++page) writer.newPage();
        if (!font || !(*font == run.font)) {
            painter.setFont(run.font);
            font = &run.font;
        }
        if (!transform || *transform != run.transform) {
            painter.setWorldTransform(run.transform);
            transform = &run.transform;
        }
        painter.drawText(run.at, run.text);
    }
    for (; page + 1 < pages; ++page) writer.newPage();
    painter.end();
}

// The example opened and the full report's text runs recorded for the floor; false, with the
// benchmark's error set, when that fails.
bool PrepareFloor(benchmark::State& state, std::vector<TextRun>& runs, int& pages) {
    if (!OpenExample(state)) return false;
    runs = RecordReportTextRuns(FullReportWithSummary(), &pages);
    if (runs.empty()) {
        state.SkipWithError("the report's text could not be recorded");
        return false;
    }
    return true;
}

void BM_BarePdfWriterSameText(benchmark::State& state) {
    std::vector<TextRun> runs;
    int pages = 0;
    if (!PrepareFloor(state, runs, pages)) return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) DrawBareRuns(runs, pages, path);
    state.counters["pages"] = pages;
    state.counters["runs"] = double(runs.size());
}
BENCHMARK(BM_BarePdfWriterSameText)->Unit(benchmark::kMillisecond);

// The report and its floor timed in turns, so that a busy machine slows both alike; the
// counters are the medians of the report's and the floor's times and of their ratio per turn.
// Argument 0: later jobs of the thread, as above. Argument 1: each job the first of a fresh
// thread, whose fonts and widths (the report's, and Qt's font engines) are made anew: what a
// process that writes one report pays, such as quillon-report pdf.
void BM_FullReportAgainstFloor(benchmark::State& state) {
    std::vector<TextRun> runs;
    int pages = 0;
    if (!PrepareFloor(state, runs, pages)) return;
    const ReportRequest request = FullReportWithSummary();
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report.pdf"));
    const QString bare = dir.filePath(QStringLiteral("bare.pdf"));
    const bool fresh = state.range(0) != 0;
    const auto timed = [fresh](const auto& job) {
        const auto start = std::chrono::steady_clock::now();
        if (fresh)
            std::thread(job).join();
        else
            job();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    std::vector<double> reportMs, floorMs, ratios;
    bool written = true;
    for (auto _ : state) {
        const double r = timed([&] {
            written = WriteReportPdf(report, request, Parms(), Results(), {}, 0).outcome ==
                      ReportOutcome::Done;
        });
        const double f = timed([&] { DrawBareRuns(runs, pages, bare); });
        if (!written) {
            state.SkipWithError("the report was not written");
            return;
        }
        reportMs.push_back(r);
        floorMs.push_back(f);
        ratios.push_back(r / f);
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    state.counters["report_ms"] = median(reportMs);
    state.counters["floor_ms"] = median(floorMs);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_FullReportAgainstFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The business case at a glance alone: its sensitivity and risk runs and its one page.
void BM_GlancePagePdf(benchmark::State& state) {
    if (!OpenExample(state)) return;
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
