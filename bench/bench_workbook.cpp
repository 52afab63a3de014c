// The example's workbook (budget: under 100 ms): the layout with every formula, and the whole
// export as File > Export Workbook... does it, written to a file.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "cli/Commands.h"
#include "model/Params.h"
#include "model/Results.h"
#include "support/Msg.h"
#include "workbook/Workbook.h"
#include "workbook/WorkbookLayout.h"

using namespace quillon;

namespace {

// Opens the example into the program-wide sets, through the report tool.
bool OpenExample() {
    QString out, err;
    QTextStream o(&out), e(&err);
    return RunReportTool({QStringLiteral("run"), QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.KVT"),
                          QStringLiteral("--view"), QStringLiteral("1")},
                         QStringLiteral(QUILLON_PROGRAM_DIR), o, e) == 0;
}

void BM_WorkbookLayoutExample(benchmark::State& state) {
    ScriptedResponder quiet;
    if (!OpenExample()) {
        state.SkipWithError("the example did not open");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(BuildWorkbookLayout(Parms(), Results()));
}
BENCHMARK(BM_WorkbookLayoutExample)->Unit(benchmark::kMillisecond);

void BM_WorkbookFileExample(benchmark::State& state) {
    ScriptedResponder quiet;
    QTemporaryDir dir;
    if (!OpenExample() || !dir.isValid()) {
        state.SkipWithError("the example did not open");
        return;
    }
    const QString file = dir.filePath(QStringLiteral("example.xlsx"));
    for (auto _ : state) {
        const QString failed = WriteAnalysisWorkbook(file, Parms(), Results());
        if (!failed.isEmpty()) {
            state.SkipWithError("the workbook was not written");
            break;
        }
    }
}
BENCHMARK(BM_WorkbookFileExample)->Unit(benchmark::kMillisecond);

}  // namespace
