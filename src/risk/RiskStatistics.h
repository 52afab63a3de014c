#pragma once
// The figures that sum up the runs of a risk analysis: counts, running means, extremes,
// percentiles and the histogram, worked on several threads. Every figure is the same on any number
// of threads, and the same as sorting the values and reading them off (Percentile).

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
double PercentileValue(const PercentilePosition& at, double atLo, double atNext);

// Describes each column of figures, one entry per run in run order, NaN where the run has no
// figure: the count of figures, their running mean in run order, the least and the greatest (the
// first met of equal ones) and P10, P50 and P90. When histogram is given it receives `bins` equal
// bins from the first column's least to its greatest figure.
std::vector<Distribution> DescribeFigures(const std::vector<std::span<const double>>& columns,
                                          int threads, Histogram* histogram = nullptr,
                                          int bins = RiskHistogramBins);

}  // namespace quillon
