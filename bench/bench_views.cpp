// Building what the analysis window shows for one view: its table, its chart and its texts.
#include <benchmark/benchmark.h>

#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "results/ViewChart.h"
#include "results/ViewTable.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"

using namespace quillon;

namespace {

struct Analysis {
    ParameterSet parms = ParameterSet::BuiltInDefaults();
    ResultSet results;
    Analysis() {
        // Done in the constructor so that loading the library and running the models happen once
        // and stay out of the timings.
        StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so"));
        parms.CommonParms.NetworkUsrs = 400;
        parms.CommonParms.TotalStorage = 300;
        // Networks count from 0 but years from 1 up to and including MaxYears, so year index 0
        // keeps its default.
        for (int n = 0; n < NumNetworks; ++n)
            for (int y = 1; y <= MaxYears; ++y) parms.ImpParms[n][y].LicNumUsers = 40;
        RunModels(parms, results, 2);
    }
};

Analysis& TheAnalysis() {
    // Built on the first call and then shared by the benchmarks below. The reference is not const,
    // so a change made through it would carry over to the others.
    static Analysis a;
    return a;
}

void BM_BuildViewTable(benchmark::State& state) {
    Analysis& a = TheAnalysis();
    const int view = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(BuildViewTable(view, a.parms, a.results));
}
// Registers one benchmark per view number, 1 to 7, which the function reads back through
// state.range(0).
BENCHMARK(BM_BuildViewTable)->DenseRange(1, 7);

void BM_BuildViewChart(benchmark::State& state) {
    Analysis& a = TheAnalysis();
    // One iteration builds all seven charts, so divide its time by seven before comparing it with
    // a single table above.
    for (auto _ : state)
        for (int view = 1; view <= 7; ++view)
            benchmark::DoNotOptimize(BuildViewChart(view, a.parms, a.results));
}
BENCHMARK(BM_BuildViewChart);

void BM_PresentationValues(benchmark::State& state) {
    Analysis& a = TheAnalysis();
    for (auto _ : state) benchmark::DoNotOptimize(PresentationTextValues(7, a.parms, a.results));
}
BENCHMARK(BM_PresentationValues);

}  // namespace
