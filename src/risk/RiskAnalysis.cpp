// The sensitivity and risk analyses: copies of the parameter set with inputs moved, the models
// run on each, the figures of merit collected.

#include "risk/RiskAnalysis.h"

#include <sched.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <thread>

#include "model/ModelRun.h"
#include "model/Models.h"
#include "model/Results.h"
#include "risk/BreakEven.h"
#include "risk/RiskStatistics.h"
#include "support/DllLoadString.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {

// How a run works its figures: by the lightest path where it gives the full run's figures (see
// MeritPathExact), by the full models less the comparison's rate of return, or by the full models
// (for a caller that reads more of the results than the figures).
enum class RunPath { Merit, Models, Full };

// The figures of one run on p into r. Errors neither show a message nor write the log: a failed
// run is counted by the caller.
RunFigures Figures(const ParameterSet& p, ResultSet& r, int16_t displayUnit, RunPath path) {
    RunFigures f;
    QuietFrames quiet;
    MeritFigures m;
    try {
        if (path == RunPath::Merit) {
            if (!RunMeritModels(p, r, displayUnit, m)) return f;
        } else {
            const bool ran = path == RunPath::Full ? RunModels(p, r, displayUnit)
                                                   : RunModelsForMerit(p, r, displayUnit);
            if (!ran) return f;
            const SummaryResultsRec& s = r.SummaryResults[1];
            m = {s.NetPresentValue, s.ReturnRate, static_cast<int16_t>(s.BreakEvenMonth)};
        }
    } catch (const std::exception&) {
        return f;
    }
    if (!std::isfinite(m.npv)) return f;
    f.ok = true;
    f.npv = m.npv;
    if (std::isfinite(m.irr) && m.irr > IrrNoRateLow && m.irr < IrrNoRateHigh) f.irr = m.irr;
    if (m.breakEvenMonth >= 1) f.payback = m.breakEvenMonth;
    return f;
}

// The path for runs that set each input anywhere within its range: the conditions of
// MeritPathExact hold for every figure between two that meet them, and an input's figures move
// between those at the ends of its range, so checking the set as entered and with every input at
// either end covers every run.
RunPath PathFor(const ParameterSet& p,
                const QList<std::pair<const RiskInput*, RiskRangeRec>>& ranges) {
    if (!MeritPathExact(p)) return RunPath::Models;
    auto low = std::make_unique<ParameterSet>(p);
    auto high = std::make_unique<ParameterSet>(p);
    for (const auto& [in, range] : ranges) {
        in->set(*low, p, range.low);
        in->set(*high, p, range.high);
    }
    return MeritPathExact(*low) && MeritPathExact(*high) ? RunPath::Merit : RunPath::Models;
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

}  // namespace

RunFigures RunFiguresOf(const ParameterSet& p) {
    auto r = std::make_unique<ResultSet>();
    return Figures(p, *r, DisplayUnit(), MeritPathExact(p) ? RunPath::Merit : RunPath::Models);
}

RunFigures RunFiguresOf(const ParameterSet& p, ResultSet& r) {
    return Figures(p, r, DisplayUnit(), RunPath::Full);
}

RunFigures RunFiguresOnly(const ParameterSet& p, ResultSet& r, bool light) {
    return Figures(p, r, DisplayUnit(), light ? RunPath::Merit : RunPath::Models);
}

bool LightPathHolds(const RiskInput& in, const ParameterSet& p, double lo, double hi) {
    return PathFor(p, {{&in, RiskRangeRec{in.key, lo, lo, hi}}}) == RunPath::Merit;
}

// ---- Sensitivity ------------------------------------------------------------------------------

SensitivityResult RunSensitivity(const ParameterSet& p) {
    SensitivityResult out;
    if (const QString m = SettingsMessage(p); !m.isEmpty()) {
        out.message = m;
        return out;
    }
    const int16_t unit = DisplayUnit();
    QList<std::pair<const RiskInput*, RiskRangeRec>> ranges;
    for (const RiskInput& in : RiskInputs()) ranges.append({&in, VariedRange(in, p)});
    const RunPath path = PathFor(p, ranges);
    auto r = std::make_unique<ResultSet>();
    auto work = std::make_unique<ParameterSet>(p);
    out.base = Figures(*work, *r, unit, path);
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
        row.atLow = Figures(*work, *r, unit, path);
        in.set(*work, p, range.high);
        row.atHigh = Figures(*work, *r, unit, path);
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
    // Both sides are worked and one is taken by a mask rather than a branch: the draws fall on
    // either side at random, which no branch predictor can follow.
    const uint64_t take = uint64_t{0} - static_cast<uint64_t>(u < split);
    const auto pick = [take](double a, double b) {
        return std::bit_cast<double>((std::bit_cast<uint64_t>(a) & take) |
                                     (std::bit_cast<uint64_t>(b) & ~take));
    };
    const double root =
        std::sqrt(pick(u * width * (likely - low), (1 - u) * width * (high - likely)));
    return pick(low + root, high - root);
}

RunRandom::RunRandom(uint64_t seed, uint64_t run) {
    uint64_t s = seed;
    const uint64_t a = SplitMix(s);
    uint64_t t = run ^ 0xD1B54A32D192ED03ULL;
    state_ = a ^ SplitMix(t);
}

uint64_t RunRandom::next() { return SplitMix(state_); }

double RunRandom::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

PercentilePosition PercentileAt(size_t count, double q) {
    const double h = (static_cast<double>(count) - 1) * q;
    const size_t lo = static_cast<size_t>(std::floor(h));
    return {lo, h - static_cast<double>(lo), lo + 1 >= count};
}

double PercentileValue(const PercentilePosition& at, double atLo, double atNext) {
    return atLo + at.frac * (atNext - atLo);
}

double Percentile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const PercentilePosition at = PercentileAt(sorted.size(), q);
    if (at.last) return sorted.back();
    return PercentileValue(at, sorted[at.lo], sorted[at.lo + 1]);
}

namespace {

// One entry per input in the inputs' order; a fixed input takes its number and leaves its
// figure as entered.
struct Draw {
    void (*set)(ParameterSet&, const ParameterSet&, double);  // nullptr: fixed
    double low, likely, high;
};

// The figures of every run, by run number, NaN where a run has none; the runs whose figures could
// be worked (the good ones) are those with an NPV. The rates and paybacks are written by the
// workers for every run, so their memory is first touched there, on every thread, not here.
struct RunSamples {
    size_t n = 0;
    std::vector<double> npv;
    std::unique_ptr<double[]> irr, payback;
    std::atomic<int> positive{0};         // good runs with an NPV above 0
    std::unique_ptr<RunningMeans> means;  // of the three, folded in as the runs are worked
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
                 RunPath path, size_t begin, size_t end, ParameterSet& work, ResultSet& results,
                 RunSamples& s) {
    const double none = std::nan("");
    int positive = 0;
    for (size_t i = begin; i < end; ++i) {
        RunRandom rng(seed, i);
        for (const Draw& d : plan) {
            const double u = rng.uniform();
            if (d.set) d.set(work, p, TriangularQuantile(d.low, d.likely, d.high, u));
        }
        const RunFigures f = Figures(work, results, unit, path);
        s.irr[i] = f.ok && f.irr ? *f.irr : none;
        s.payback[i] = f.ok && f.payback ? *f.payback : none;
        if (!f.ok) continue;
        s.npv[i] = f.npv;
        if (f.npv > 0) ++positive;
    }
    s.positive.fetch_add(positive, std::memory_order_relaxed);
}

// Works every run on `threads` workers, taking chunks of runs in turn until done or cancelled.
void SampleRuns(const ParameterSet& p, const std::vector<Draw>& plan, uint64_t seed, RunPath path,
                size_t n, int threads, RiskControl& ctl, RunSamples& s) {
    const double none = std::nan("");
    s.n = n;
    s.npv.assign(n, none);
    s.irr = std::make_unique_for_overwrite<double[]>(n);
    s.payback = std::make_unique_for_overwrite<double[]>(n);
    constexpr size_t kChunk = 256;
    s.means = std::make_unique<RunningMeans>(
        std::vector<std::span<const double>>{s.npv, std::span<const double>(s.irr.get(), n),
                                             std::span<const double>(s.payback.get(), n)},
        kChunk);
    const int16_t unit = DisplayUnit();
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
            SampleRange(p, plan, seed, unit, path, begin, end, *work, *results, s);
            s.means->blockDone(begin / kChunk);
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
}

// Sums the runs up into the result's figures; false when no run was good.
bool SummariseRuns(RunSamples& s, int threads, RiskResult& out) {
    const size_t n = s.n;
    const std::vector<Distribution> d =
        DescribeFigures({s.npv, std::span<const double>(s.irr.get(), n),
                         std::span<const double>(s.payback.get(), n)},
                        threads, &out.npvHistogram, RiskHistogramBins, &s.means->finish());
    out.npv = d[0];
    out.irr = d[1];
    out.payback = d[2];
    const int goodRuns = out.npv.count;
    out.failed = static_cast<int>(n) - goodRuns;
    if (goodRuns == 0) return false;
    out.probNpvPositive = static_cast<double>(s.positive.load()) / goodRuns;
    out.probPayback = static_cast<double>(out.payback.count) / goodRuns;
    // The good runs' net present values in run order: every run's when none failed.
    if (out.failed == 0) {
        out.npvs = std::move(s.npv);
    } else {
        out.npvs =
            PresentValues(std::span<const double>(s.npv.data(), n), static_cast<size_t>(goodRuns));
    }
    return true;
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

    RunSamples samples;
    SampleRuns(p, plan, out.seed, PathFor(p, RiskDraws(p)), static_cast<size_t>(out.runs), threads,
               ctl, samples);
    if (ctl.cancel.load()) {
        out.cancelled = true;
        out.message = DllLoadString(StrId(23931));
        return out;
    }
    if (!SummariseRuns(samples, threads, out)) {
        out.message = DllLoadString(StrId(23930));
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace quillon
