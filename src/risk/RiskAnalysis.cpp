// The sensitivity and risk analyses: copies of the parameter set with inputs moved, the models
// run on each, the figures of merit collected.

#include "risk/RiskAnalysis.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

#include "model/ModelRun.h"
#include "model/Models.h"
#include "model/Results.h"
#include "risk/BreakEven.h"
#include "support/DllLoadString.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {

// The figures of one run on p into r. Errors neither show a message nor write the log: a failed
// run is counted by the caller.
RunFigures Figures(const ParameterSet& p, ResultSet& r, int16_t displayUnit) {
    RunFigures f;
    QuietFrames quiet;
    try {
        if (!RunModels(p, r, displayUnit)) return f;
    } catch (const std::exception&) {
        return f;
    }
    const SummaryResultsRec& s = r.SummaryResults[1];
    if (!std::isfinite(s.NetPresentValue)) return f;
    f.ok = true;
    f.npv = s.NetPresentValue;
    if (std::isfinite(s.ReturnRate) && s.ReturnRate > IrrNoRateLow && s.ReturnRate < IrrNoRateHigh)
        f.irr = s.ReturnRate;
    if (s.BreakEvenMonth >= 1) f.payback = s.BreakEvenMonth;
    return f;
}

int16_t DisplayUnit() { return static_cast<int16_t>(Prefs().DisplayUnits); }

QString SettingsMessage(const ParameterSet& p) {
    const QStringList problems = RiskSettingsProblems(p.Risk);
    if (problems.isEmpty()) return QString();
    return DllLoadString(StrId(23929)) + QLatin1Char('\n') + problems.join(QLatin1Char('\n'));
}

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

Distribution Describe(std::vector<double>& values) {
    Distribution d;
    d.count = static_cast<int>(values.size());
    if (values.empty()) return d;
    // A running mean, in run order: the same figure on any thread count, and runs that all give
    // one figure give exactly that figure.
    double mean = 0;
    double k = 0;
    for (double v : values) mean += (v - mean) / ++k;
    d.mean = mean;
    std::sort(values.begin(), values.end());
    d.min = values.front();
    d.max = values.back();
    d.p10 = Percentile(values, 0.10);
    d.p50 = Percentile(values, 0.50);
    d.p90 = Percentile(values, 0.90);
    return d;
}

}  // namespace

RunFigures RunFiguresOf(const ParameterSet& p) {
    auto r = std::make_unique<ResultSet>();
    return Figures(p, *r, DisplayUnit());
}

RunFigures RunFiguresOf(const ParameterSet& p, ResultSet& r) {
    return Figures(p, r, DisplayUnit());
}

// ---- Sensitivity ------------------------------------------------------------------------------

SensitivityResult RunSensitivity(const ParameterSet& p) {
    SensitivityResult out;
    if (const QString m = SettingsMessage(p); !m.isEmpty()) {
        out.message = m;
        return out;
    }
    const int16_t unit = DisplayUnit();
    auto r = std::make_unique<ResultSet>();
    auto work = std::make_unique<ParameterSet>(p);
    out.base = Figures(*work, *r, unit);
    if (!out.base.ok) {
        out.message = DllLoadString(StrId(23930));
        return out;
    }
    for (const RiskInput& in : RiskInputs()) {
        const RiskRangeRec range = VariedRange(in, p);
        SensitivityRow row;
        row.key = in.key;
        row.caption = in.caption;
        row.unit = in.unit;
        row.decimals = RiskInputDecimals(in);
        row.kind = DrawKindOf(in, p);
        row.base = in.get(p);
        row.low = range.low;
        row.high = range.high;
        in.set(*work, p, range.low);
        row.atLow = Figures(*work, *r, unit);
        in.set(*work, p, range.high);
        row.atHigh = Figures(*work, *r, unit);
        in.set(*work, p, in.unit == RiskUnit::Percent ? 100 : row.base);
        if (row.atLow.ok && row.atHigh.ok) row.swing = std::fabs(row.atHigh.npv - row.atLow.npv);
        row.breakEven = FindBreakEven(in, p, out.base);
        out.rows.append(row);
    }
    std::stable_sort(
        out.rows.begin(), out.rows.end(),
        [](const SensitivityRow& a, const SensitivityRow& b) { return a.swing > b.swing; });
    out.ok = true;
    return out;
}

// ---- Risk -------------------------------------------------------------------------------------

QList<std::pair<const RiskInput*, RiskRangeRec>> RiskDraws(const ParameterSet& p) {
    QList<std::pair<const RiskInput*, RiskRangeRec>> draws;
    for (const RiskInput& in : RiskInputs())
        if (!IsFixedInput(p.Risk, in.key)) draws.append({&in, RangeOfInput(in, p)});
    return draws;
}

int UsableCoreCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

double TriangularQuantile(double low, double likely, double high, double u) {
    const double width = high - low;
    if (!(width > 0)) return low;
    const double split = (likely - low) / width;
    if (u < split) return low + std::sqrt(u * width * (likely - low));
    return high - std::sqrt((1 - u) * width * (high - likely));
}

RunRandom::RunRandom(uint64_t seed, uint64_t run) {
    uint64_t s = seed;
    const uint64_t a = SplitMix(s);
    uint64_t t = run ^ 0xD1B54A32D192ED03ULL;
    state_ = a ^ SplitMix(t);
}

uint64_t RunRandom::next() { return SplitMix(state_); }

double RunRandom::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double Percentile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const double h = (static_cast<double>(sorted.size()) - 1) * q;
    const size_t lo = static_cast<size_t>(std::floor(h));
    if (lo + 1 >= sorted.size()) return sorted.back();
    return sorted[lo] + (h - static_cast<double>(lo)) * (sorted[lo + 1] - sorted[lo]);
}

namespace {

// One entry per input in the inputs' order; a fixed input takes its number and leaves its
// figure as entered.
struct Draw {
    void (*set)(ParameterSet&, const ParameterSet&, double);  // nullptr: fixed
    double low, likely, high;
};

// The figures of every run, by run number; `good` marks the runs whose figures could be worked.
struct RunSamples {
    std::vector<double> npv, irr, payback;
    std::vector<char> good;
};

// Checks the settings, the number of runs and the base figures; says what is wrong, or nothing.
QString RiskRunProblem(const ParameterSet& p, RiskResult& out) {
    if (const QString m = SettingsMessage(p); !m.isEmpty()) return m;
    if (out.runs < RiskMinRuns || out.runs > RiskMaxRuns)
        return sPrint(DllLoadString(StrId(23926)),
                      {QString::number(RiskMinRuns), QString::number(RiskMaxRuns),
                       QString::number(out.runs)});
    out.base = RunFiguresOf(p);
    if (!out.base.ok) return DllLoadString(StrId(23930));
    return {};
}

// Makes the draw plan of the inputs and lists the varied inputs' keys in `out`.
std::vector<Draw> DrawPlan(const ParameterSet& p, RiskResult& out) {
    std::vector<Draw> plan;
    plan.reserve(static_cast<size_t>(RiskInputs().size()));
    for (const RiskInput& in : RiskInputs()) {
        if (IsFixedInput(p.Risk, in.key)) {
            plan.push_back({nullptr, 0, 0, 0});
            continue;
        }
        const RiskRangeRec range = RangeOfInput(in, p);
        out.inputs << in.key;
        plan.push_back({in.set, range.low, range.likely, range.high});
    }
    return plan;
}

// Works the figures of runs [begin, end): each run draws from its own numbers, so the figures
// do not depend on which worker takes it.
void SampleRange(const ParameterSet& p, const std::vector<Draw>& plan, uint64_t seed, int16_t unit,
                 size_t begin, size_t end, ParameterSet& work, ResultSet& results, RunSamples& s) {
    for (size_t i = begin; i < end; ++i) {
        RunRandom rng(seed, i);
        for (const Draw& d : plan) {
            const double u = rng.uniform();
            if (d.set) d.set(work, p, TriangularQuantile(d.low, d.likely, d.high, u));
        }
        const RunFigures f = Figures(work, results, unit);
        if (!f.ok) continue;
        s.good[i] = 1;
        s.npv[i] = f.npv;
        if (f.irr) s.irr[i] = *f.irr;
        if (f.payback) s.payback[i] = *f.payback;
    }
}

// Works every run on `threads` workers, taking chunks of runs in turn until done or cancelled.
RunSamples SampleRuns(const ParameterSet& p, const std::vector<Draw>& plan, uint64_t seed, size_t n,
                      int threads, RiskControl& ctl) {
    const double none = std::nan("");
    RunSamples s{std::vector<double>(n, none), std::vector<double>(n, none),
                 std::vector<double>(n, none), std::vector<char>(n, 0)};
    const int16_t unit = DisplayUnit();
    constexpr size_t kChunk = 256;
    std::atomic<size_t> nextRun{0};
    const auto worker = [&] {
        // One copy of the set and one result set per worker, reused for every run.
        auto work = std::make_unique<ParameterSet>(p);
        auto results = std::make_unique<ResultSet>();
        for (;;) {
            if (ctl.cancel.load(std::memory_order_relaxed)) return;
            const size_t begin = nextRun.fetch_add(kChunk);
            if (begin >= n) return;
            const size_t end = std::min(n, begin + kChunk);
            SampleRange(p, plan, seed, unit, begin, end, *work, *results, s);
            ctl.done.fetch_add(static_cast<int>(end - begin), std::memory_order_relaxed);
        }
    };
    if (threads == 1) {
        worker();
    } else {
        std::vector<std::thread> pool;
        pool.reserve(static_cast<size_t>(threads));
        for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
        for (std::thread& t : pool) t.join();
    }
    return s;
}

// Combines the good runs in run order into the result's figures; false when no run was good.
bool SummariseRuns(const RunSamples& s, RiskResult& out) {
    const size_t n = s.good.size();
    std::vector<double> goodNpv, goodIrr, goodPayback;
    goodNpv.reserve(n);
    int positive = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!s.good[i]) {
            ++out.failed;
            continue;
        }
        goodNpv.push_back(s.npv[i]);
        if (s.npv[i] > 0) ++positive;
        if (!std::isnan(s.irr[i])) goodIrr.push_back(s.irr[i]);
        if (!std::isnan(s.payback[i])) goodPayback.push_back(s.payback[i]);
    }
    const int goodRuns = static_cast<int>(goodNpv.size());
    if (goodRuns == 0) return false;
    out.npvs = goodNpv;
    out.probNpvPositive = static_cast<double>(positive) / goodRuns;
    out.probPayback = static_cast<double>(goodPayback.size()) / goodRuns;
    out.npv = Describe(goodNpv);
    out.irr = Describe(goodIrr);
    out.payback = Describe(goodPayback);
    return true;
}

// Counts the good runs' net present values into the histogram's equal bins.
void FillNpvHistogram(RiskResult& out) {
    Histogram& h = out.npvHistogram;
    h.counts.assign(RiskHistogramBins, 0);
    h.from = out.npv.min;
    h.width = (out.npv.max - out.npv.min) / RiskHistogramBins;
    for (double v : out.npvs) {
        int bin = h.width > 0 ? static_cast<int>((v - h.from) / h.width) : 0;
        bin = std::clamp(bin, 0, RiskHistogramBins - 1);
        ++h.counts[static_cast<size_t>(bin)];
    }
}

}  // namespace

RiskResult RunRisk(const ParameterSet& p, std::optional<int> runs, std::optional<uint64_t> seed,
                   RiskControl* control) {
    RiskResult out;
    out.runs = runs.value_or(p.Risk.runs);
    out.seed = seed.value_or(p.Risk.seed);
    if (const QString m = RiskRunProblem(p, out); !m.isEmpty()) {
        out.message = m;
        return out;
    }
    const std::vector<Draw> plan = DrawPlan(p, out);

    RiskControl localControl;
    RiskControl& ctl = control ? *control : localControl;
    ctl.done = 0;
    int threads = ctl.threads > 0 ? ctl.threads : UsableCoreCount();
    threads = std::max(1, std::min(threads, out.runs / 64 + 1));
    ctl.threadsUsed = threads;

    const RunSamples samples =
        SampleRuns(p, plan, out.seed, static_cast<size_t>(out.runs), threads, ctl);
    if (ctl.cancel.load()) {
        out.cancelled = true;
        out.message = DllLoadString(StrId(23931));
        return out;
    }
    if (!SummariseRuns(samples, out)) {
        out.message = DllLoadString(StrId(23930));
        return out;
    }
    FillNpvHistogram(out);
    out.ok = true;
    return out;
}

}  // namespace quillon
