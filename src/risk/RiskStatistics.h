#pragma once
// The figures that sum up the runs of a risk analysis: counts, running means, extremes,
// percentiles and the histogram, worked on several threads. Every figure is the same on any number
// of threads, and the same as sorting the values and reading them off (Percentile).

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "risk/RiskAnalysis.h"

namespace quillon {

// Where the q-th percentile of count ascending values lies: at the value of rank lo plus frac of
// the step to the value of rank lo + 1, or at the last value alone when there is no next one.
struct PercentilePosition {
    size_t lo = 0;
    double frac = 0;
    bool last = false;
};
PercentilePosition PercentileAt(size_t count, double q);
// The figures of a column that are there (not NaN), in their order; reserve: how many there are.
std::vector<double> PresentValues(std::span<const double> values, size_t reserve);
double PercentileValue(const PercentilePosition& at, double atLo, double atNext);

// Describes each column of figures, one entry per run in run order, NaN where the run has no
// figure: the count of figures, their running mean in run order, the least and the greatest (the
// first met of equal ones) and P10, P50 and P90. When histogram is given it receives `bins` equal
// bins from the first column's least to its greatest figure.
// When means is given it holds the columns' running means already (RunningMeans), which are
// then not worked again.
std::vector<Distribution> DescribeFigures(const std::vector<std::span<const double>>& columns,
                                          int threads, Histogram* histogram = nullptr,
                                          int bins = RiskHistogramBins,
                                          const std::vector<double>* means = nullptr);

// The running means in run order of columns of figures (NaN: no figure), as DescribeFigures works
// them, taken in while the runs are still being worked: the runs come in blocks that finish in
// any order, and the thread that finishes a block folds in every finished block that now follows
// the ones already taken, while the other threads go on working runs. So the one part of summing
// up that must go in run order is done beside the runs instead of after them.
class RunningMeans {
public:
    RunningMeans(std::vector<std::span<const double>> columns, size_t blockSize);
    // Marks a block's figures written (from any thread) and folds in what can be.
    void blockDone(size_t block);
    // Folds in the blocks left over; call once every block is done and no thread marks more.
    const std::vector<double>& finish();

private:
    void foldReady();

    std::vector<std::span<const double>> columns_;
    size_t blockSize_;
    size_t blocks_;
    std::unique_ptr<std::atomic<bool>[]> done_;
    std::mutex fold_;
    size_t front_ = 0;  // blocks before it are folded in (under fold_)
    std::vector<double> means_, counts_;
};

}  // namespace quillon
