// The model run of a 6-year analysis: the seven models on a local set, and RunAllModels on the
// program-wide sets (with the rollback copy and the cursor bookkeeping, no view open).

#include <benchmark/benchmark.h>

#include "model/ModelRun.h"
#include "model/Models.h"
#include "support/Globals.h"
#include "support/Trace.h"

using namespace quillon;

namespace {

ParameterSet SixYearAnalysis() {
    ParameterSet p = ParameterSet::BuiltInDefaults();
    p.NumYears = 6;
    p.ComparisonNetwork = NosExisting;
    p.CommonParms.NetworkUsrs = 250;
    p.CommonParms.Hx2and3 = 3;
    p.CommonParms.FerrowLanServer = 2;
    p.CommonParms.TotalStorage = 120;
    p.ProdParms[NosCorvane].Email = 2;
    p.ProdParms[NosCorvane].Sched = 1;
    p.ProdParms[NosExisting].Email = 0.5;
    // Comes after the assignments above because it works on the set as it stands; a field changed
    // later in this function would not reach it.
    CalcDflts(p);
    return p;
}

void BM_SevenModels(benchmark::State& state) {
    // Inputs and result set are built once outside the timed loop, so an iteration measures the
    // model run and not their construction.
    const ParameterSet p = SixYearAnalysis();
    ResultSet r;
    SetTracing(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunModels(p, r, 2));
        // DoNotOptimize keeps just the returned value alive; this makes the compiler treat the
        // writes into r as needed too.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SevenModels);

void BM_SevenModelsOtherNetwork(benchmark::State& state) {
    ParameterSet p = SixYearAnalysis();
    p.ComparisonNetwork = NosOther;
    ResultSet r;
    SetTracing(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunModels(p, r, 2));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SevenModelsOtherNetwork);

void BM_RunAllModels(benchmark::State& state) {
    // RunAllModels takes no arguments, so its inputs go into the program-wide set. They stay there
    // after this benchmark ends.
    Parms() = SixYearAnalysis();
    SetTracing(false);
    for (auto _ : state) {
        RunAllModels();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RunAllModels);

void BM_CalcIRR(benchmark::State& state) {
    // One outflow, then inflows totalling 440,000, so a single rate brings the present value to
    // zero. Discounted at 20 %, the inflows are worth about 250,070, which puts that rate just
    // above 20 %.
    const double flows[] = {-250000, 60000, 80000, 90000, 100000, 110000};
    for (auto _ : state) benchmark::DoNotOptimize(CalcIRR(flows));
}
BENCHMARK(BM_CalcIRR);

}  // namespace
