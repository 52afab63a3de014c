#pragma once
// Sensitivity (tornado) and risk (Monte Carlo) analyses over the models of an analysis. Both run
// the models on copies of the parameter set; the analysis itself is never changed.

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/Params.h"
#include "model/Results.h"
#include "risk/RiskInputs.h"

namespace quillon {

// The figures of merit of one model run. Payback is the break-even month (counted from the first
// month of year 2), absent when the costs are not recovered within the analysis period; the rate
// of return is absent when no rate was found.
struct RunFigures {
    bool ok = false;  // the models ran
    double npv = 0;
    std::optional<double> irr;
    std::optional<double> payback;
    bool operator==(const RunFigures&) const = default;
};

// The models on p; the display unit of the storage model is the preferences' own.
RunFigures RunFiguresOf(const ParameterSet& p);
// The same, keeping the results of the run in r (for figures beyond those of merit).
RunFigures RunFiguresOf(const ParameterSet& p, ResultSet& r);
// The same figures, r serving as scratch space only, for callers that run the models many times
// and read the figures alone: by the lightest path where `light` (see LightPathHolds), else by
// the full models less the comparison's rate of return.
RunFigures RunFiguresOnly(const ParameterSet& p, ResultSet& r, bool light);
// Whether the lightest path gives the full run's figures on every set that is p with `in` set
// anywhere from lo to hi.
bool LightPathHolds(const RiskInput& in, const ParameterSet& p, double lo, double hi);

// ---- Sensitivity ------------------------------------------------------------------------------

struct SensitivityRow {
    QString key, caption;
    RiskUnit unit = RiskUnit::Value;
    int decimals = 2;  // RiskInputDecimals of the input
    RiskDrawKind kind = RiskDrawKind::Spread;
    double base = 0, low = 0, high = 0;  // the input's figure as entered, and the two tried
    RunFigures atLow, atHigh;
    double swing = 0;  // |NPV at high - NPV at low|; 0 when a run failed
    // Where the NPV turns within the input's field range (FindBreakEven); nothing when it keeps
    // its sign.
    std::optional<double> breakEven;
};

struct SensitivityResult {
    bool ok = false;
    QString message;  // why not, when !ok
    RunFigures base;
    QList<SensitivityRow> rows;  // largest NPV swing first (ties in the inputs' order)
};

// Runs the models with each input at its low and at its high (its own range, else the spread of
// the settings; a fixed input at its figure), the other inputs as entered.
SensitivityResult RunSensitivity(const ParameterSet& p);

// ---- Risk -------------------------------------------------------------------------------------

// The inputs the risk analysis draws, in the inputs' order, with their ranges: every input that
// is not held fixed, at its own range or at the spread.
QList<std::pair<const RiskInput*, RiskRangeRec>> RiskDraws(const ParameterSet& p);

// The number of cores this process may run on (its CPU affinity), at least 1; the machine's
// count where the affinity cannot be read.
int UsableCoreCount();

// A value of the triangular distribution (low, likely, high) at the cumulative probability u in
// [0, 1). A range of no width gives its one value exactly.
double TriangularQuantile(double low, double likely, double high, double u);

// The random stream of one run: splitmix64 over a state derived from the seed and the run index,
// so that a run draws the same numbers whichever thread runs it. A run takes one number for
// every input in the inputs' order, fixed ones included, so that the number an input gets does
// not depend on how the other inputs are varied.
class RunRandom {
public:
    RunRandom(uint64_t seed, uint64_t run);
    uint64_t next();
    double uniform();  // [0, 1), 53 bits

private:
    uint64_t state_;
};

struct Distribution {
    int count = 0;  // runs the figures are taken over
    double mean = 0, p10 = 0, p50 = 0, p90 = 0, min = 0, max = 0;
};

struct Histogram {
    double from = 0, width = 0;  // bin i covers [from + i * width, from + (i + 1) * width)
    std::vector<int> counts;
};

// Control of a run in the background: the caller may ask it to stop and read the progress.
struct RiskControl {
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};  // runs finished so far
    int threads = 0;           // 0: one per core the process may use
    int threadsUsed = 0;       // set by the run
};

struct RiskResult {
    bool ok = false;
    bool cancelled = false;
    QString message;  // why not, when !ok
    int runs = 0;
    uint64_t seed = 0;
    int failed = 0;  // runs in which a model failed (left out of every figure)
    RunFigures base;
    QStringList inputs;  // the keys drawn
    Distribution npv, irr,
        payback;                 // irr over the runs with a rate, payback over those paying back
    double probNpvPositive = 0;  // share of the good runs
    double probPayback = 0;      // share of the good runs paying back within the period
    Histogram npvHistogram;
    // Each run's figures in run order (kept for the tests and for the charts).
    std::vector<double> npvs;
};

constexpr int RiskHistogramBins = 20;

// Runs the risk analysis with the settings of p (runs and seed overridden when given). The
// figures do not depend on the number of threads.
RiskResult RunRisk(const ParameterSet& p, std::optional<int> runs = std::nullopt,
                   std::optional<uint64_t> seed = std::nullopt, RiskControl* control = nullptr);

// Linear interpolation between the order statistics (sorted must be sorted).
double Percentile(const std::vector<double>& sorted, double q);

}  // namespace quillon
