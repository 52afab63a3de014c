// The risk analysis of the example with every input drawn: 100,000 and 1,000,000 runs on one
// thread and on one per core. Reports the runs per second and the runs per second per core.
// BM_RiskParallelEfficiency gives time(one thread) / (cores x time(all cores)) for 1,000,000
// runs (run it on all cores); the one-core budget is BM_RiskExample/1/1000000 under taskset -c 2.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "model/ProfileFiles.h"
#include "risk/RiskAnalysis.h"
#include "risk/RiskStatistics.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Trace.h"

using namespace quillon;

namespace {

const ParameterSet& Example() {
    static const ParameterSet p = [] {
        SetTracing(false);
        StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so"));
        ParameterSet e = ParameterSet::BuiltInDefaults();
        LoadParameters(e, QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4"));
        return e;
    }();
    return p;
}

// Arguments: the threads (0: one per core the process may use) and the runs.
void BM_RiskExample(benchmark::State& state) {
    const ParameterSet& p = Example();
    const int threads = static_cast<int>(state.range(0));
    const int runs = static_cast<int>(state.range(1));
    const int cores = threads > 0 ? threads : UsableCoreCount();
    for (auto _ : state) {
        RiskControl control;
        control.threads = threads;
        const RiskResult r = RunRisk(p, runs, 1, &control);
        if (!r.ok) state.SkipWithError("the risk analysis failed");
        benchmark::DoNotOptimize(r.npv.p50);
    }
    state.counters["cores"] = cores;
    state.counters["runs_per_s"] =
        benchmark::Counter(runs, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["runs_per_s_per_core"] = benchmark::Counter(
        static_cast<double>(runs) / cores, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RiskExample)
    ->Args({0, 100000})
    ->Args({1, 100000})
    ->Args({1, 1000000})
    ->Args({0, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The parallel efficiency of 1,000,000 runs: time(one thread) / (cores x time(one per core)),
// both timed in the same iteration on the cores the process may use.
void BM_RiskParallelEfficiency(benchmark::State& state) {
    const ParameterSet& p = Example();
    const int cores = UsableCoreCount();
    constexpr int kRuns = 1000000;
    double one = 0, all = 0;
    const auto timed = [&](int threads) {
        RiskControl control;
        control.threads = threads;
        const auto start = std::chrono::steady_clock::now();
        const RiskResult r = RunRisk(p, kRuns, 1, &control);
        if (!r.ok) state.SkipWithError("the risk analysis failed");
        benchmark::DoNotOptimize(r.npv.p50);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        one += timed(1);
        all += timed(cores);
    }
    state.counters["cores"] = cores;
    state.counters["one_thread_s"] = one / static_cast<double>(state.iterations());
    state.counters["all_cores_s"] = all / static_cast<double>(state.iterations());
    state.counters["efficiency"] = one / (cores * all);
}
BENCHMARK(BM_RiskParallelEfficiency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The summing up of 1,000,000 runs alone (NPV, IRR with a tenth of the runs without one, whole
// payback months), against sorting each column: Arg(1) on one thread, Arg(0) on every core.
std::vector<std::vector<double>> MillionColumns() {
    std::mt19937_64 g(5);
    std::normal_distribution<double> npv(1e6, 3e5), irr(240, 40);
    std::vector<std::vector<double>> c(3, std::vector<double>(1000000));
    for (size_t i = 0; i < c[0].size(); ++i) {
        c[0][i] = npv(g);
        c[1][i] = g() % 10 == 0 ? std::nan("") : irr(g);
        c[2][i] = static_cast<double>(4 + g() % 12);
    }
    return c;
}

void BM_DescribeMillion(benchmark::State& state) {
    static const std::vector<std::vector<double>> columns = MillionColumns();
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Histogram h;
        const std::vector<Distribution> d = DescribeFigures(
            {columns[0], columns[1], columns[2]}, threads > 0 ? threads : UsableCoreCount(), &h);
        benchmark::DoNotOptimize(d[0].p50);
    }
}
BENCHMARK(BM_DescribeMillion)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SortMillion(benchmark::State& state) {
    static const std::vector<std::vector<double>> columns = MillionColumns();
    for (auto _ : state) {
        for (const std::vector<double>& c : columns) {
            std::vector<double> v;
            for (double x : c)
                if (!std::isnan(x)) v.push_back(x);
            std::sort(v.begin(), v.end());
            benchmark::DoNotOptimize(Percentile(v, 0.5));
        }
    }
}
BENCHMARK(BM_SortMillion)->Unit(benchmark::kMillisecond);

void BM_Sensitivity(benchmark::State& state) {
    const ParameterSet& p = Example();
    for (auto _ : state) benchmark::DoNotOptimize(RunSensitivity(p).rows.size());
}
BENCHMARK(BM_Sensitivity)->Unit(benchmark::kMicrosecond);

}  // namespace
