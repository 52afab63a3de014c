// The summing up of the risk runs. A million runs are too many to sort on one thread after the
// parallel part, so the percentiles are found by selection: a sample of each column brackets the
// ranks a percentile needs, one pass over the blocks of runs (on every thread) counts the values
// below each bracket and gathers those inside it, and the few gathered values are searched with
// std::nth_element. A bracket that misses its rank (a sample that happened to be unrepresentative)
// falls back to a selection over the whole column, so the figures are always exact.

#include "risk/RiskStatistics.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

namespace quillon {

std::vector<double> PresentValues(std::span<const double> values, size_t reserve) {
    std::vector<double> out;
    out.reserve(reserve);
    for (double v : values)
        if (!std::isnan(v)) out.push_back(v);
    return out;
}

namespace {

constexpr size_t kBlock = 16384;      // runs per block of a pass
constexpr size_t kSampleSize = 8192;  // values per column that place the brackets
constexpr double kPercentiles[] = {0.10, 0.50, 0.90};
constexpr size_t kNumPercentiles = std::size(kPercentiles);

// Runs task(0) .. task(count - 1) on up to `threads` threads, this one included.
template <typename F>
void RunTasks(int threads, size_t count, const F& task) {
    std::atomic<size_t> next{0};
    const auto worker = [&] {
        for (size_t t = next.fetch_add(1); t < count; t = next.fetch_add(1)) task(t);
    };
    const size_t n = std::min(static_cast<size_t>(std::max(1, threads)), count);
    std::vector<std::thread> pool;
    if (n > 1) pool.reserve(n - 1);
    for (size_t i = 1; i < n; ++i) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

// The count and the extremes of one column over a range of runs.
struct Extremes {
    size_t count = 0;
    double min = 0, max = 0;

    void add(double v) {
        if (count++ == 0) {
            min = max = v;
            return;
        }
        if (v < min) min = v;
        if (v > max) max = v;
    }
    // Takes in the extremes of the runs that follow; the first met of equal values stays.
    void add(const Extremes& e) {
        if (e.count == 0) return;
        if (count == 0) {
            *this = e;
            return;
        }
        count += e.count;
        if (e.min < min) min = e.min;
        if (e.max > max) max = e.max;
    }
};

// The values between two sample values: ranks below the bracket are counted, values equal to an
// end are counted, those strictly between the ends are gathered.
struct Bracket {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
};

struct BracketTally {
    size_t below = 0, atLow = 0, atHigh = 0;
    std::vector<double> inside;
};

struct ColumnWork {
    std::span<const double> values;
    Extremes extremes;
    double mean = 0;
    std::array<PercentilePosition, kNumPercentiles> at{};
    std::array<Bracket, kNumPercentiles> brackets{};
    bool bracketed = false;  // false: few values, selected over the whole column directly
    std::vector<std::array<BracketTally, kNumPercentiles>> tallies;  // per block
};

// The values of the given ranks of the column's values in ascending order (ranks ascending).
std::vector<double> RanksByFullSelection(const ColumnWork& c, const std::vector<size_t>& ranks) {
    std::vector<double> v = PresentValues(c.values, c.extremes.count);
    std::vector<double> out;
    auto from = v.begin();
    for (size_t r : ranks) {
        const auto it = v.begin() + static_cast<std::ptrdiff_t>(r);
        std::nth_element(from, it, v.end());
        out.push_back(*it);
        from = it;
    }
    return out;
}

// Places a bracket around the ranks lo and lo + 1 from the sorted sample: four standard
// deviations of the sample rank either side, and a few values more.
Bracket PlaceBracket(const std::vector<double>& sample, size_t count, size_t lo) {
    const double s = static_cast<double>(sample.size());
    const double pos = (static_cast<double>(lo) + 0.5) / static_cast<double>(count) * s;
    const double share = std::clamp(pos / s, 0.0, 1.0);
    const double margin = 4 * std::sqrt(s * share * (1 - share)) + 16;
    Bracket b;
    const double first = std::floor(pos - margin);
    const double last = std::ceil(pos + margin);
    if (first >= 0) b.low = sample[static_cast<size_t>(first)];
    if (last < s) b.high = sample[static_cast<size_t>(last)];
    return b;
}

void TallyBlock(ColumnWork& c, size_t block) {
    const size_t begin = block * kBlock;
    const size_t end = std::min(c.values.size(), begin + kBlock);
    std::array<BracketTally, kNumPercentiles>& t = c.tallies[block];
    for (size_t i = begin; i < end; ++i) {
        const double v = c.values[i];
        if (std::isnan(v)) continue;
        for (size_t k = 0; k < kNumPercentiles; ++k) {
            const Bracket& b = c.brackets[k];
            BracketTally& bt = t[k];
            if (v < b.low)
                ++bt.below;
            else if (v == b.low)
                ++bt.atLow;
            else if (v < b.high)
                bt.inside.push_back(v);
            else if (v == b.high)
                ++bt.atHigh;
        }
    }
}

// The value of rank r (and of r + 1) from the tallies of a bracket; nothing when the bracket
// does not hold both.
std::optional<std::pair<double, double>> FromBracket(const Bracket& b, BracketTally& t, size_t r) {
    const auto valueAt = [&](size_t rank) -> std::optional<double> {
        if (rank < t.below) return std::nullopt;
        rank -= t.below;
        if (rank < t.atLow) return b.low;
        rank -= t.atLow;
        if (rank < t.inside.size()) {
            const auto it = t.inside.begin() + static_cast<std::ptrdiff_t>(rank);
            std::nth_element(t.inside.begin(), it, t.inside.end());
            return *it;
        }
        rank -= t.inside.size();
        if (rank < t.atHigh) return b.high;
        return std::nullopt;
    };
    const std::optional<double> a = valueAt(r);
    const std::optional<double> next = valueAt(r + 1);
    if (!a || !next) return std::nullopt;
    return std::pair{*a, *next};
}

BracketTally MergedTally(const ColumnWork& c, size_t k) {
    BracketTally all;
    size_t inside = 0;
    for (const auto& t : c.tallies) inside += t[k].inside.size();
    all.inside.reserve(inside);
    for (const auto& t : c.tallies) {
        all.below += t[k].below;
        all.atLow += t[k].atLow;
        all.atHigh += t[k].atHigh;
        all.inside.insert(all.inside.end(), t[k].inside.begin(), t[k].inside.end());
    }
    return all;
}

// One step of the running mean in run order: the same figure on any thread count, and runs that
// all give one figure give exactly that figure.
inline void AddToMean(double v, double& mean, double& k) {
    if (!std::isnan(v)) mean += (v - mean) / ++k;
}

double RunningMean(std::span<const double> values) {
    double mean = 0;
    double k = 0;
    for (double v : values) AddToMean(v, mean, k);
    return mean;
}

Distribution Finish(ColumnWork& c) {
    Distribution d;
    const size_t m = c.extremes.count;
    d.count = static_cast<int>(m);
    if (m == 0) return d;
    d.mean = c.mean;
    d.min = c.extremes.min;
    d.max = c.extremes.max;
    double* out[] = {&d.p10, &d.p50, &d.p90};
    if (m == 1) {
        for (double* p : out) *p = d.min;
        return d;
    }
    std::array<std::optional<std::pair<double, double>>, kNumPercentiles> pairs;
    if (c.bracketed)
        for (size_t k = 0; k < kNumPercentiles; ++k) {
            BracketTally t = MergedTally(c, k);
            pairs[k] = FromBracket(c.brackets[k], t, c.at[k].lo);
        }
    std::vector<size_t> missing;
    for (size_t k = 0; k < kNumPercentiles; ++k)
        if (!pairs[k]) missing.insert(missing.end(), {c.at[k].lo, c.at[k].lo + 1});
    if (!missing.empty()) {
        std::sort(missing.begin(), missing.end());
        const std::vector<double> values = RanksByFullSelection(c, missing);
        const auto valueOf = [&](size_t rank) {
            return values[static_cast<size_t>(
                std::lower_bound(missing.begin(), missing.end(), rank) - missing.begin())];
        };
        for (size_t k = 0; k < kNumPercentiles; ++k)
            if (!pairs[k]) pairs[k] = std::pair{valueOf(c.at[k].lo), valueOf(c.at[k].lo + 1)};
    }
    for (size_t k = 0; k < kNumPercentiles; ++k)
        *out[k] = PercentileValue(c.at[k], pairs[k]->first, pairs[k]->second);
    return d;
}

// Places the brackets of a column from an evenly spaced sample of its runs.
void PlaceBrackets(ColumnWork& c) {
    const size_t m = c.extremes.count;
    for (size_t k = 0; k < kNumPercentiles; ++k) c.at[k] = PercentileAt(m, kPercentiles[k]);
    if (m < 4 * kSampleSize) return;
    const size_t n = c.values.size();
    std::vector<double> sample;
    sample.reserve(kSampleSize);
    for (size_t j = 0; j < kSampleSize; ++j) {
        const double v = c.values[j * n / kSampleSize];
        if (!std::isnan(v)) sample.push_back(v);
    }
    if (sample.size() < kSampleSize / 2) return;  // too few figures in the sample's runs
    std::sort(sample.begin(), sample.end());
    for (size_t k = 0; k < kNumPercentiles; ++k)
        c.brackets[k] = PlaceBracket(sample, m, c.at[k].lo);
    c.bracketed = true;
}

}  // namespace

RunningMeans::RunningMeans(std::vector<std::span<const double>> columns, size_t blockSize)
    : columns_(std::move(columns)),
      blockSize_(std::max<size_t>(1, blockSize)),
      blocks_(0),
      means_(columns_.size(), 0),
      counts_(columns_.size(), 0) {
    for (const std::span<const double>& c : columns_)
        blocks_ = std::max(blocks_, (c.size() + blockSize_ - 1) / blockSize_);
    done_ = std::make_unique<std::atomic<bool>[]>(blocks_);
}

void RunningMeans::foldReady() {
    while (front_ < blocks_ && done_[front_].load(std::memory_order_acquire)) {
        // Run by run across the columns: the columns' means do not wait on each other.
        const size_t begin = front_ * blockSize_;
        for (size_t i = begin; i < begin + blockSize_; ++i)
            for (size_t c = 0; c < columns_.size(); ++c)
                if (i < columns_[c].size()) AddToMean(columns_[c][i], means_[c], counts_[c]);
        ++front_;
    }
}

void RunningMeans::blockDone(size_t block) {
    done_[block].store(true, std::memory_order_release);
    // Whoever holds the lock folds; a block it does not see yet is folded later, at the latest
    // by finish().
    std::unique_lock<std::mutex> lock(fold_, std::try_to_lock);
    if (lock.owns_lock()) foldReady();
}

const std::vector<double>& RunningMeans::finish() {
    const std::lock_guard<std::mutex> lock(fold_);
    foldReady();
    return means_;
}

std::vector<Distribution> DescribeFigures(const std::vector<std::span<const double>>& columns,
                                          int threads, Histogram* histogram, int bins,
                                          const std::vector<double>* means) {
    std::vector<ColumnWork> work(columns.size());
    size_t blocks = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        work[c].values = columns[c];
        blocks = std::max(blocks, (columns[c].size() + kBlock - 1) / kBlock);
    }
    const size_t nc = columns.size();

    // Count and extremes per block, then combined in block order.
    std::vector<Extremes> blockExtremes(nc * blocks);
    RunTasks(threads, nc * blocks, [&](size_t t) {
        const ColumnWork& c = work[t / blocks];
        const size_t begin = (t % blocks) * kBlock;
        const size_t end = std::min(c.values.size(), begin + kBlock);
        Extremes& e = blockExtremes[t];
        for (size_t i = begin; i < end; ++i)
            if (!std::isnan(c.values[i])) e.add(c.values[i]);
    });
    for (size_t c = 0; c < nc; ++c)
        for (size_t b = 0; b < blocks; ++b) work[c].extremes.add(blockExtremes[c * blocks + b]);

    RunTasks(threads, nc, [&](size_t c) { PlaceBrackets(work[c]); });
    for (ColumnWork& c : work)
        if (c.bracketed) c.tallies.resize(blocks);

    // The histogram's bins, counted per block.
    std::vector<std::vector<int>> binCounts;
    double from = 0, width = 0;
    if (histogram && nc > 0) {
        from = work[0].extremes.min;
        width = (work[0].extremes.max - work[0].extremes.min) / bins;
        binCounts.assign(blocks, std::vector<int>(static_cast<size_t>(bins), 0));
    }

    // One pass: the running means (one task per column, in run order) beside the tallies of the
    // brackets and the bins (one task per block).
    const size_t meanTasks = means ? 0 : nc;
    if (means)
        for (size_t c = 0; c < nc; ++c) work[c].mean = (*means)[c];
    RunTasks(threads, meanTasks + blocks, [&](size_t t) {
        if (t < meanTasks) {
            work[t].mean = RunningMean(work[t].values);
            return;
        }
        const size_t block = t - meanTasks;
        for (ColumnWork& c : work)
            if (c.bracketed && block * kBlock < c.values.size()) TallyBlock(c, block);
        if (!binCounts.empty()) {
            const std::span<const double> v = work[0].values;
            const size_t end = std::min(v.size(), (block + 1) * kBlock);
            std::vector<int>& counts = binCounts[block];
            for (size_t i = block * kBlock; i < end; ++i) {
                if (std::isnan(v[i])) continue;
                int bin = width > 0 ? static_cast<int>((v[i] - from) / width) : 0;
                bin = std::clamp(bin, 0, bins - 1);
                ++counts[static_cast<size_t>(bin)];
            }
        }
    });

    std::vector<Distribution> out(nc);
    RunTasks(threads, nc, [&](size_t c) { out[c] = Finish(work[c]); });
    if (histogram && nc > 0) {
        histogram->from = from;
        histogram->width = width;
        histogram->counts.assign(static_cast<size_t>(bins), 0);
        for (const std::vector<int>& counts : binCounts)
            for (size_t i = 0; i < counts.size(); ++i) histogram->counts[i] += counts[i];
    }
    return out;
}

}  // namespace quillon
