// The summing up of risk runs against its plain definition: the values sorted and read off.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "risk/RiskAnalysis.h"
#include "risk/RiskStatistics.h"

using namespace quillon;

namespace {

const double kNone = std::numeric_limits<double>::quiet_NaN();

// The definition: the present values in run order, their running mean, then sorted.
Distribution Reference(const std::vector<double>& column) {
    std::vector<double> v;
    for (double x : column)
        if (!std::isnan(x)) v.push_back(x);
    Distribution d;
    d.count = static_cast<int>(v.size());
    if (v.empty()) return d;
    double k = 0;
    for (double x : v) d.mean += (x - d.mean) / ++k;
    std::sort(v.begin(), v.end());
    d.min = v.front();
    d.max = v.back();
    d.p10 = Percentile(v, 0.10);
    d.p50 = Percentile(v, 0.50);
    d.p90 = Percentile(v, 0.90);
    return d;
}

std::vector<int> ReferenceBins(const std::vector<double>& column, const Distribution& d) {
    std::vector<int> counts(RiskHistogramBins, 0);
    const double width = (d.max - d.min) / RiskHistogramBins;
    for (double x : column) {
        if (std::isnan(x)) continue;
        int bin = width > 0 ? static_cast<int>((x - d.min) / width) : 0;
        ++counts[static_cast<size_t>(std::clamp(bin, 0, RiskHistogramBins - 1))];
    }
    return counts;
}

void ExpectSame(const Distribution& a, const Distribution& b) {
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.mean, b.mean);
    EXPECT_EQ(a.min, b.min);
    EXPECT_EQ(a.max, b.max);
    EXPECT_EQ(a.p10, b.p10);
    EXPECT_EQ(a.p50, b.p50);
    EXPECT_EQ(a.p90, b.p90);
}

struct ColumnCase {
    const char* name;
    size_t size;
    std::function<double(size_t, std::mt19937_64&)> value;  // the figure of run i
};

}  // namespace

// Columns small and large (the large ones take the bracketed selection), with gaps, ties, one
// repeated figure, and figures arranged so that the evenly spaced sample misleads the brackets.
TEST(RiskStatistics, FiguresEqualThoseOfTheSortedValues) {
    std::normal_distribution<double> normal(1e6, 3e5);
    const ColumnCase cases[] = {
        {"empty", 0, [](size_t, std::mt19937_64&) { return 0.0; }},
        {"one", 1, [](size_t, std::mt19937_64&) { return -2.5; }},
        {"two", 2, [](size_t i, std::mt19937_64&) { return i ? 1.0 : 4.0; }},
        {"no figure at all", 50000, [](size_t, std::mt19937_64&) { return kNone; }},
        {"small normal", 999, [&](size_t, std::mt19937_64& g) { return normal(g); }},
        {"large normal", 250000, [&](size_t, std::mt19937_64& g) { return normal(g); }},
        {"large with gaps", 200000,
         [&](size_t, std::mt19937_64& g) { return g() % 3 == 0 ? kNone : normal(g); }},
        {"whole months", 300000, [](size_t, std::mt19937_64& g) { return double(9 + g() % 12); }},
        {"one figure", 100000, [](size_t, std::mt19937_64&) { return 7.0; }},
        {"signed zeros", 100000,
         [](size_t i, std::mt19937_64& g) { return i % 2 ? 0.0 : (g() % 2 ? -0.0 : 1.0); }},
        // Every sampled run (of an evenly spaced sample) holds a huge figure, the rest small ones.
        {"misleading sample", 262144,
         [](size_t i, std::mt19937_64& g) {
             return i % 32 == 0 ? 1e9 + double(i) : double(g() % 100000);
         }},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937_64 g(42);
        std::vector<double> column(c.size);
        for (size_t i = 0; i < c.size; ++i) column[i] = c.value(i, g);
        const Distribution expected = Reference(column);
        for (const int threads : {1, 3, 8}) {
            SCOPED_TRACE(threads);
            Histogram h;
            const std::vector<Distribution> d = DescribeFigures({column, column}, threads, &h);
            ASSERT_EQ(d.size(), 2u);
            ExpectSame(d[0], expected);
            ExpectSame(d[1], expected);
            EXPECT_EQ(h.from, expected.min);
            EXPECT_EQ(h.width, (expected.max - expected.min) / RiskHistogramBins);
            EXPECT_EQ(h.counts, ReferenceBins(column, expected));
        }
    }
}

// The running means folded in while blocks of runs finish out of order on several threads are
// the run-order means bit for bit, for columns of unequal length with gaps; and handed to the
// summing up they give the figures it works itself.
TEST(RiskStatistics, RunningMeansOfBlocksFinishedInAnyOrderAreTheRunOrderMeans) {
    std::mt19937_64 g(11);
    std::normal_distribution<double> value(5e5, 2e5);
    std::vector<double> a(100003), b(99000);
    for (double& x : a) x = g() % 7 == 0 ? kNone : value(g);
    for (double& x : b) x = g() % 3 == 0 ? kNone : value(g) / 1000;
    constexpr size_t kBlockSize = 256;
    const size_t blocks = (a.size() + kBlockSize - 1) / kBlockSize;
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        // Each thread marks every threads-th block, from the end backwards.
        RunningMeans means({a, b}, kBlockSize);
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                for (size_t k = blocks - 1 - static_cast<size_t>(t); k < blocks; k -= threads)
                    means.blockDone(k);
            });
        for (std::thread& t : pool) t.join();
        const std::vector<double> m = means.finish();
        ASSERT_EQ(m.size(), 2u);
        EXPECT_EQ(std::bit_cast<uint64_t>(m[0]), std::bit_cast<uint64_t>(Reference(a).mean));
        EXPECT_EQ(std::bit_cast<uint64_t>(m[1]), std::bit_cast<uint64_t>(Reference(b).mean));
        const std::vector<Distribution> given = DescribeFigures({a, b}, 3, nullptr, 10, &m);
        const std::vector<Distribution> worked = DescribeFigures({a, b}, 3, nullptr, 10);
        for (size_t c = 0; c < 2; ++c) {
            EXPECT_EQ(given[c].count, worked[c].count);
            EXPECT_EQ(given[c].mean, worked[c].mean);
            EXPECT_EQ(given[c].p50, worked[c].p50);
            EXPECT_EQ(given[c].max, worked[c].max);
        }
    }
}
