// Summary model: the yearly costs and benefits of the six cost models for Corvane and for the
// comparison network, their running totals, and the figures of merit (NPV, IRR, break-even).

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/ModelSupport.h"
#include "model/Models.h"

namespace quillon {

using namespace modeldetail;

namespace {

// What a year's flow is divided by, raised to the year: 1 + rate / 100, a rate of exactly -100 %
// taken as -100.00000000001 so that no division is by zero.
inline double DiscountBase(double rate) {
    if (rate == -100) rate = -100.00000000001;
    return 1 + rate / 100;
}

// The net present value of CalcNPV for the rate search, without the procedure frame: year 1 is
// not discounted, year i + 1 is divided by (1 + rate/100)^i. The power is built up by repeated
// multiplication, which differs from CalcNPV's only in the last bits and keeps the search cheap.
double NpvAt(std::span<const double> flows, double rate) {
    const double base = DiscountBase(rate);
    double v = flows[0];
    double power = 1;
    for (size_t i = 1; i < flows.size(); ++i) {
        power *= base;
        v = v + flows[i] / power;
    }
    return v;
}

// NpvAt at two rates at once, in the two lanes of a vector: each lane takes the very operations
// of NpvAt, so each figure is NpvAt's bit for bit, while the divisions of the two rates overlap.
void NpvAtPair(std::span<const double> flows, double ra, double rb, double& fa, double& fb) {
    using Pair = double __attribute__((vector_size(16)));
    const Pair base{DiscountBase(ra), DiscountBase(rb)};
    Pair v{flows[0], flows[0]};
    Pair power{1, 1};
    for (size_t i = 1; i < flows.size(); ++i) {
        power *= base;
        v = v + Pair{flows[i], flows[i]} / power;
    }
    fa = v[0];
    fb = v[1];
}

// The rate search works in percentage points; the root is located to within this width.
constexpr double kRateTolerance = 1e-6;
// The lower end of the downward scan: rates are searched above -100 % only.
constexpr double kLowestDistanceFromMinus100 = 1e-4;

int Sign(double v) { return (v > 0) - (v < 0); }

// Refines a root of the NPV inside [a, b] (in either order), where the NPV changes sign, by the
// Illinois variant of false position, falling back to bisection when it converges slowly.
double RefineRoot(std::span<const double> flows, double a, double fa, double b, double fb) {
    int side = 0;
    for (int iter = 0; iter < 200; ++iter) {
        const double lo = a < b ? a : b;
        const double hi = a < b ? b : a;
        if (hi - lo <= kRateTolerance) break;
        double c = iter < 60 ? b - fb * (b - a) / (fb - fa) : (a + b) / 2;
        if (!(c > lo && c < hi)) c = (a + b) / 2;
        if (!(c > lo && c < hi)) break;  // the bracket cannot be split any further
        const double fc = NpvAt(flows, c);
        if (fc == 0) return c;
        if (!std::isfinite(fc)) {
            // Should not happen inside a finite bracket; keep the bracket sound by bisecting.
            break;
        }
        if (Sign(fc) == Sign(fb)) {
            b = c;
            fb = fc;
            if (side == -1) fa /= 2;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == +1) fb /= 2;
            side = +1;
        }
    }
    return (a + b) / 2;
}

// Next grid rate of the upward scan: steps of 5 up to 50, then steps of a tenth of the rate.
double NextUp(double r) {
    const double step = r < 50 ? 5 : r / 10;
    const double n = r + step;
    return n > IrrNoRateHigh ? IrrNoRateHigh : n;
}

// Next grid rate of the downward scan: steps of 5 down to -95, then halving the distance to -100.
double NextDown(double r) { return r > -95 ? r - 5 : -100 + (r + 100) / 2; }

// The scan's grid rates do not depend on the flows, nor do the discount powers NpvAt builds for
// them, so both are worked once: each power by NpvAt's own repeated multiplication, so an NPV at
// a grid rate taken from the table is NpvAt's bit for bit, without the chain of multiplications.
constexpr size_t kGridYears = MaxYears;
constexpr size_t kGridMax = 96;  // more than either scan's number of grid rates

struct ScanGrid {
    bool complete = false;                    // holds the whole scan
    size_t count = 0;                         // grid rates after 0 %
    double rate[kGridMax] = {};               // rate[k]: the k-th rate after 0 %
    double power[kGridMax][kGridYears] = {};  // power[k][i]: what year i + 1 is divided by
};

ScanGrid BuildGrid(bool upward) {
    ScanGrid g;
    double r = 0;
    while (g.count < kGridMax) {
        r = upward ? NextUp(r) : NextDown(r);
        if (!upward && r + 100 < kLowestDistanceFromMinus100) {
            g.complete = true;
            break;
        }
        const double base = DiscountBase(r);
        double power = 1;
        g.power[g.count][0] = 1;
        for (size_t i = 1; i < kGridYears; ++i) {
            power *= base;
            g.power[g.count][i] = power;
        }
        g.rate[g.count++] = r;
        if (upward && r >= IrrNoRateHigh) {
            g.complete = true;
            break;
        }
    }
    return g;
}

const ScanGrid& Grid(bool upward) {
    static const ScanGrid up = BuildGrid(true);
    static const ScanGrid down = BuildGrid(false);
    return upward ? up : down;
}

// NpvAt at the grid rates k .. k + 3 (those past the grid's end are worked at its last rate),
// two vectors of two lanes, each lane NpvAt's operations on the table's powers.
void NpvAtGridPoints(std::span<const double> flows, const ScanGrid& g, const size_t* k,
                     double* out) {
    using Pair = double __attribute__((vector_size(16)));
    const double* p0 = g.power[k[0]];
    const double* p1 = g.power[k[1]];
    const double* p2 = g.power[k[2]];
    const double* p3 = g.power[k[3]];
    Pair a{flows[0], flows[0]};
    Pair b = a;
    for (size_t i = 1; i < flows.size(); ++i) {
        const Pair f{flows[i], flows[i]};
        a = a + f / Pair{p0[i], p1[i]};
        b = b + f / Pair{p2[i], p3[i]};
    }
    out[0] = a[0];
    out[1] = a[1];
    out[2] = b[0];
    out[3] = b[1];
}

void NpvAtGrid(std::span<const double> flows, const ScanGrid& g, size_t k, double* out) {
    const auto at = [&](size_t j) { return j < g.count ? j : g.count - 1; };
    const size_t points[4] = {at(k), at(k + 1), at(k + 2), at(k + 3)};
    NpvAtGridPoints(flows, g, points, out);
}

// Where every flow after the first is 0 or more, each term of the NPV falls as the rate rises,
// and so does the NPV as worked at the grid's rates: the powers grow with the rate, and every
// rounded product, quotient and sum keeps the order of its operands. Then the upward scan, from
// an NPV above 0, meets no dip and stops at the first grid rate whose NPV is not above 0, which
// is found here by searching the grid, four points at a time, instead of walking it. The outcome
// is the scan's own: the same stop, the same two NPVs handed to the refinement. False (nothing
// decided) where an NPV that the walk would meet is not finite: the walk then decides.
bool SearchFallingGrid(std::span<const double> flows, const ScanGrid& g, double npvAtZero,
                       bool& found, double& root) {
    std::array<double, kGridMax> seen;  // the NPVs worked, by grid index
    std::array<bool, kGridMax> have{};
    size_t lo = 0, hi = g.count;  // the stop lies in [lo, hi]; g.count: no stop on the grid
    // The first eight grid rates first, four at a time as the walk takes them: most rates lie
    // among them. Then the rest of the grid is cut into five at every step.
    int round = 0;
    while (lo < hi) {
        const size_t n = hi - lo;
        size_t points[4];
        for (size_t j = 0; j < 4; ++j)
            points[j] = round < 2 ? std::min(lo + j, hi - 1) : lo + n * (j + 1) / 5;
        ++round;
        double f[4];
        NpvAtGridPoints(flows, g, points, f);
        size_t newLo = lo, newHi = hi;
        for (size_t j = 0; j < 4; ++j) {
            if (!std::isfinite(f[j])) return false;
            seen[points[j]] = f[j];
            have[points[j]] = true;
            if (f[j] > 0)
                newLo = std::max(newLo, points[j] + 1);
            else
                newHi = std::min(newHi, points[j]);
        }
        if (newLo > newHi) return false;  // not falling after all: the walk decides
        lo = newLo;
        hi = newHi;
    }
    const size_t stop = lo;
    // The NPVs the walk meets lie between the one at 0 % and the last it works, at `last`: both
    // are finite when that one is.
    const size_t last = stop < g.count ? stop : g.count - 1;
    const size_t before = last > 0 ? last - 1 : 0;
    if (!have[last] || !have[before]) {
        const size_t ends[4] = {last, before, last, last};
        double f[4];
        NpvAtGridPoints(flows, g, ends, f);
        seen[last] = f[0];
        seen[before] = f[1];
    }
    if (!std::isfinite(seen[last]) || !std::isfinite(seen[before])) return false;
    found = stop < g.count;
    if (!found) return true;
    if (seen[stop] == 0)
        root = g.rate[stop];
    else
        root = RefineRoot(flows, stop > 0 ? g.rate[stop - 1] : 0,
                          stop > 0 ? seen[stop - 1] : npvAtZero, g.rate[stop], seen[stop]);
    return true;
}

// Looks for a point of [lo, hi] where the NPV has the sign opposite to s, by a golden-section
// search for the least value of s * NPV. Used where |NPV| dips between two grid points without a
// sign change at either, which is where two close roots hide.
bool FindSignChangeInDip(std::span<const double> flows, double lo, double hi, int s, double& x,
                         double& fx) {
    constexpr double g = 0.6180339887498949;
    double c = hi - g * (hi - lo);
    double d = lo + g * (hi - lo);
    double fc = NpvAt(flows, c);
    double fd = NpvAt(flows, d);
    for (int iter = 0; iter < 100 && hi - lo > kRateTolerance; ++iter) {
        if (!std::isfinite(fc) || !std::isfinite(fd)) return false;
        if (Sign(fc) != s) {
            x = c;
            fx = fc;
            return true;
        }
        if (Sign(fd) != s) {
            x = d;
            fx = fd;
            return true;
        }
        if (s * fc < s * fd) {
            hi = d;
            d = c;
            fd = fc;
            c = hi - g * (hi - lo);
            fc = NpvAt(flows, c);
        } else {
            lo = c;
            c = d;
            fc = fd;
            d = lo + g * (hi - lo);
            fd = NpvAt(flows, d);
        }
    }
    return false;
}

// Scans from 0 % in one direction for the first sign change of the NPV and refines it. Where
// |NPV| falls and rises again between grid points without changing sign, the dip is searched for
// a pair of roots closer together than the grid step.
bool ScanForRoot(std::span<const double> flows, double npvAtZero, bool upward, double& root) {
    double r0 = 0;
    double f0 = npvAtZero;
    double rPrev = 0;
    double fPrev = 0;
    bool havePrev = false;
    // Series that fit the table take their grid NPVs from it four at a time; longer ones work
    // them two points ahead at a time, `ahead` holding the second.
    const ScanGrid& grid = Grid(upward);
    const bool tabled = grid.complete && flows.size() <= kGridYears;
    if (tabled && upward && npvAtZero > 0 &&
        std::all_of(flows.begin() + 1, flows.end(), [](double f) { return f >= 0; })) {
        bool found = false;
        if (SearchFallingGrid(flows, grid, npvAtZero, found, root)) return found;
    }
    size_t k = 0;  // the grid index of r1
    double block[4] = {};
    size_t blockAt = kGridMax;  // the grid index of block[0]
    bool haveAhead = false;
    double rAhead = 0;
    double fAhead = 0;
    for (;; ++k) {
        const double r1 = upward ? NextUp(r0) : NextDown(r0);
        if (!upward && r1 + 100 < kLowestDistanceFromMinus100) return false;
        double f1 = 0;
        if (tabled) {
            if (k < blockAt || k >= blockAt + 4) {
                NpvAtGrid(flows, grid, k, block);
                blockAt = k;
            }
            f1 = block[k - blockAt];
        } else if (haveAhead && rAhead == r1) {
            f1 = fAhead;
            haveAhead = false;
        } else {
            const double r2 = upward ? NextUp(r1) : NextDown(r1);
            haveAhead = upward || !(r2 + 100 < kLowestDistanceFromMinus100);
            rAhead = r2;
            NpvAtPair(flows, r1, haveAhead ? r2 : r1, f1, fAhead);
        }
        if (!std::isfinite(f1)) return false;
        if (f1 == 0) {
            root = r1;
            return true;
        }
        if (Sign(f1) != Sign(f0)) {
            root = RefineRoot(flows, r0, f0, r1, f1);
            return true;
        }
        const bool dip =
            std::fabs(f0) < std::fabs(f1) && (!havePrev || std::fabs(f0) < std::fabs(fPrev));
        if (dip) {
            // The known-sign end of the dip: the grid point before r0, or r0 itself at the start.
            const double ra = havePrev ? rPrev : r0;
            const double fa = havePrev ? fPrev : f0;
            double x = 0;
            double fx = 0;
            if (FindSignChangeInDip(flows, ra < r1 ? ra : r1, ra < r1 ? r1 : ra, Sign(f0), x, fx)) {
                root = RefineRoot(flows, ra, fa, x, fx);
                return true;
            }
        }
        if (upward && r1 >= IrrNoRateHigh) return false;
        rPrev = r0;
        fPrev = f0;
        havePrev = true;
        r0 = r1;
        f0 = f1;
    }
}

// The rate at which the NPV is 0. The search starts at 0 % and moves first in the direction in
// which the NPV falls toward 0 for an investment: upward when the undiscounted sum of the flows is
// 0 or more, downward when it is negative; the first root met on that side is taken, else the
// nearest root on the other side. So with several roots the result is the root nearest 0 % on the
// side the sum points to. Two roots closer together than the scan step (5 points, or a tenth of
// the rate above 50 %) are found through the dip of |NPV| between them. No root within -100 % ..
// 10000 %: 10000 when the sum is 0 or more, -10000 when it is negative.
// How the rate search begins: with a result and no search (flows of one sign only, or an NPV of
// 0 at 0 %), or with the NPV at 0 % to search from. Raises error 6 where that NPV is not finite.
struct IrrStart {
    bool done = false;
    double result = 0;
    double atZero = 0;
};

IrrStart BeginIrr(std::span<const double> flows) {
    bool hasPositive = false;
    bool hasNegative = false;
    for (double f : flows) {
        if (f > 0) hasPositive = true;
        if (f < 0) hasNegative = true;
    }
    if (!hasPositive && !hasNegative) return {true, 0, 0};
    if (!hasNegative) return {true, IrrNoRateHigh, 0};
    if (!hasPositive) return {true, IrrNoRateLow, 0};
    const double atZero = Fin(NpvAt(flows, 0));
    return {atZero == 0, 0, atZero};
}

double IrrBody(std::span<const double> flows) {
    const IrrStart start = BeginIrr(flows);
    if (start.done) return start.result;
    const double atZero = start.atZero;
    const bool upFirst = atZero >= 0;
    double root = 0;
    if (ScanForRoot(flows, atZero, upFirst, root)) return root;
    if (ScanForRoot(flows, atZero, !upFirst, root)) return root;
    return upFirst ? IrrNoRateHigh : IrrNoRateLow;
}

}  // namespace

namespace {

// (1 + rate / 100)^i for i = 1 .. size - 1: what the flow of year i + 1 is divided by. The
// summary discounts both networks' flows by the same powers.
void DiscountPowers(double rate, std::span<double> powers) {
    const double base = DiscountBase(rate);
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = std::pow(base, double(i));
}

double NpvWithPowers(std::span<const double> flows, std::span<const double> powers) {
    double v = 0;
    GuardedVoid(TraceCat::Model, "MODEL", "CalcNPV", [&] {
        if (flows.empty()) return;
        v = Fin(flows[0]);
        for (size_t i = 1; i < flows.size(); ++i) v = Fin(v + flows[i] / powers[i]);
    });
    return v;
}

}  // namespace

double CalcNPV(std::span<const double> flows, double rate) {
    std::array<double, MaxYears> small{};
    std::vector<double> large;
    std::span<double> powers(small.data(), flows.size());
    if (flows.size() > small.size()) {
        large.resize(flows.size());
        powers = large;
    }
    DiscountPowers(rate, powers);
    return NpvWithPowers(flows, powers);
}

double CalcIRR(std::span<const double> flows) {
    return Guarded(TraceCat::Model, "MODEL", "CalcIRR", 0.0,
                   [&] { return flows.empty() ? 0.0 : IrrBody(flows); });
}

int16_t CalcBreakEvenMonth(std::span<const double> costs, std::span<const double> benefits) {
    int16_t result = -1;
    GuardedVoid(TraceCat::Model, "MODEL", "CalcBreakEvenMonth", [&] {
        const size_t n = costs.size() < benefits.size() ? costs.size() : benefits.size();
        if (n == 0) return;
        double cumPrev = Fin(benefits[0]);
        double paid = Fin(costs[0]);
        for (size_t i = 1; i < n; ++i) {
            const double cum = Fin(cumPrev + benefits[i]);
            if (cum >= paid + costs[i]) {
                // Spread the year evenly over its months.
                const double mc = costs[i] / 12;
                const double mb = benefits[i] / 12;
                double acc = cumPrev;
                int m = 1;
                for (; m <= 12; ++m) {
                    paid = paid + mc;
                    acc = acc + mb;
                    if (acc >= paid) break;
                }
                if (m > 12) m = 12;
                result = static_cast<int16_t>((i - 1) * 12 + m);
                return;
            }
            paid = Fin(paid + costs[i]);
            cumPrev = cum;
        }
    });
    return result;
}

namespace {

// The yearly flows the NPV, the IRR and the break-even month are computed from, for Corvane and
// for the comparison network.
struct SummaryFlows {
    double benefits[MaxYears] = {};
    double costs[MaxYears] = {};
    double net[MaxYears] = {};
    double cmpBenefits[MaxYears] = {};
    double cmpCosts[MaxYears] = {};
    double cmpNet[MaxYears] = {};
};

// The year's costs and values of both networks as the six models left them, and their totals.
void TakeYearCosts(SummaryResultsRec& s, const ResultSet& in, int y, int c) {
    const ImpResultsRec& imp = in.ImpResults[y];
    const StoResultsRec& sto = in.StoResults[y];
    s.ImpCost = imp.TotalCost;
    s.CmpImpCost = imp.CmpTotalCost;
    s.AdminCost = in.AdminResults[y].TotalCost;
    s.CmpAdminCost = in.AdminResults[y].CmpTotalCost;
    s.MgmtCost = in.MgmtResults[y].TotalCost;
    s.CmpMgmtCost = in.MgmtResults[y].CmpTotalCost;
    s.DwnCost = in.DwnResults[y].TotalCost;
    s.CmpDwnCost = in.DwnResults[y].CmpTotalCost;
    s.StoCost = sto.NeedStoreCost;
    s.CmpStoCost = c == NosExisting ? sto.AddedStoreCost : sto.CmpNeedStoreCost;

    s.YearCost = Fin(s.ImpCost + s.AdminCost + s.MgmtCost + s.DwnCost + s.StoCost);
    s.CmpYearCost =
        Fin(s.CmpImpCost + s.CmpAdminCost + s.CmpMgmtCost + s.CmpDwnCost + s.CmpStoCost);

    s.ProdValue = in.ProdResults[y].TotalValue;
    s.CmpProdValue = in.ProdResults[y].CmpTotalValue;
    s.StoSavings = sto.StoreSavings;
    s.CmpStoSavings = sto.CmpStoreSavings;
}

// The year's cost savings and benefits, and the cumulative benefits up to it.
void TakeYearBenefits(SummaryResultsRec& s, const YearArray<SummaryResultsRec>& results,
                      const ResultSet& in, int y, int c) {
    // Cost savings against the existing network; year 1's implementation cost is counted in
    // year 2.
    if (c == NosOther || y == 1) {
        s.CostSavings = 0;
    } else {
        const ImpResultsRec& imp = in.ImpResults[y];
        double impPart = imp.CmpTotalCost - imp.TotalCost;
        if (y == 2) impPart = impPart - in.ImpResults[1].TotalCost;
        s.CostSavings = Fin((in.AdminResults[y].CmpTotalCost - in.AdminResults[y].TotalCost) +
                            (in.MgmtResults[y].CmpTotalCost - in.MgmtResults[y].TotalCost) +
                            (in.DwnResults[y].CmpTotalCost - in.DwnResults[y].TotalCost) + impPart);
    }

    s.Benefit = c == NosExisting ? Fin(s.ProdValue + s.StoSavings + s.CostSavings)
                                 : Fin(s.ProdValue + s.StoSavings);
    s.CmpBenefit = Fin(s.CmpProdValue + s.CmpStoSavings);

    if (y == 1) {
        s.CumBenefit = 0;
        s.CmpCumBenefit = 0;
    } else {
        s.CumBenefit = Fin(results[y - 1].CumBenefit + s.Benefit);
        s.CmpCumBenefit = Fin(results[y - 1].CmpCumBenefit + s.CmpBenefit);
    }
}

// The costs the table counts for the year (year 1's implementation cost in year 2), their
// difference and their cumulative sums.
void TakeCountedCosts(SummaryResultsRec& s, const YearArray<SummaryResultsRec>& results, int y,
                      int c) {
    if (y == 1) {
        s.CountedCost = 0;
        s.CmpCountedCost = 0;
    } else if (y == 2) {
        s.CountedCost = Fin(results[1].ImpCost + s.YearCost);
        s.CmpCountedCost = Fin(results[1].CmpImpCost + s.CmpYearCost);
    } else {
        s.CountedCost = s.YearCost;
        s.CmpCountedCost = s.CmpYearCost;
    }

    s.CostDiff = c == NosExisting
                     ? Fin(s.CmpCountedCost - s.CountedCost)
                     : Fin((s.CmpCountedCost - s.CmpProdValue) - (s.CountedCost - s.ProdValue));

    if (y == 1) {
        s.CumCost = s.CountedCost;
        s.CmpCumCost = s.CmpCountedCost;
    } else {
        s.CumCost = Fin(results[y - 1].CumCost + s.CountedCost);
        s.CmpCumCost = Fin(results[y - 1].CmpCumCost + s.CmpCountedCost);
    }
    // The cumulative summary graph plots the cumulative counted cost.
    s.GraphCumCost = s.CumCost;
}

// The users licensed up to the year and the counted cost per user.
void TakeUsers(SummaryResultsRec& s, const YearArray<SummaryResultsRec>& results,
               const ParameterSet& p, int y, int c) {
    const double lic0 = p.ImpParms[NosCorvane][y].LicNumUsers;
    const double licC = p.ImpParms[c][y].LicNumUsers;
    if (y == 1) {
        s.CumUsers = lic0;
        s.CmpCumUsers = c == NosExisting ? Fin(p.CommonParms.NetworkUsrs + licC) : licC;
    } else {
        s.CumUsers = Fin(results[y - 1].CumUsers + lic0);
        s.CmpCumUsers = Fin(results[y - 1].CmpCumUsers + licC);
    }

    s.CostPerUser = s.CumUsers == 0 ? 0 : Fin(s.CountedCost / s.CumUsers);
    s.CmpCostPerUser = s.CmpCumUsers == 0 ? 0 : Fin(s.CmpCountedCost / s.CmpCumUsers);
}

// Corvane's cost and benefit of a year in its flows, from the cost models' results.
void CorvaneYearFlow(const ResultSet& in, int y, int c, double& cost, double& benefit) {
    const ImpResultsRec& imp = in.ImpResults[y];
    const double prodValue = in.ProdResults[y].TotalValue;
    const double stoSavings = in.StoResults[y].StoreSavings;
    if (c == NosExisting) {
        // Against the existing network the yearly savings already hold the difference of the
        // implementation costs, so each cost enters the flows once: Today is Corvane's
        // implementation cost alone, every later year the savings of the year with that year's
        // implementation-cost difference.
        cost = y == 1 ? imp.TotalCost : 0;
        benefit = y == 1 ? 0
                         : Fin(prodValue + stoSavings +
                               (in.AdminResults[y].CmpTotalCost - in.AdminResults[y].TotalCost) +
                               (in.MgmtResults[y].CmpTotalCost - in.MgmtResults[y].TotalCost) +
                               (in.DwnResults[y].CmpTotalCost - in.DwnResults[y].TotalCost) +
                               (imp.CmpTotalCost - imp.TotalCost));
    } else {
        // The year's benefit as the summary has it (productivity value and storage savings).
        benefit = Fin(prodValue + stoSavings);
        cost = imp.TotalCost;
    }
}

// The year's entries of the flows.
void AddYearFlows(SummaryFlows& f, const SummaryResultsRec& s, const ResultSet& in, int y, int c) {
    const int i = y - 1;
    CorvaneYearFlow(in, y, c, f.costs[i], f.benefits[i]);
    f.net[i] = Fin(f.benefits[i] - f.costs[i]);
    f.cmpBenefits[i] = s.CmpBenefit;
    f.cmpCosts[i] = s.CmpImpCost;
    f.cmpNet[i] = Fin(f.cmpBenefits[i] - f.cmpCosts[i]);
}

// Corvane's NPV by the discount powers, its IRR and its break-even month, in that order.
MeritFigures CorvaneMerit(std::span<const double> net, std::span<const double> costs,
                          std::span<const double> benefits, std::span<const double> powers) {
    MeritFigures m;
    m.npv = NpvWithPowers(net, powers);
    m.irr = CalcIRR(net);
    m.breakEvenMonth = CalcBreakEvenMonth(costs, benefits);
    return m;
}

// The NPV, the IRR and the break-even month of both networks, into year 1. Without the
// comparison's rate its search is left out but not the check that can fail it, so that the run
// succeeds or fails as the full one does.
void TakeFlowFigures(SummaryResultsRec& first, const SummaryFlows& f, size_t n, double costOfFunds,
                     bool comparisonRate) {
    const auto span = [n](const double* v) { return std::span<const double>(v, n); };
    std::array<double, MaxYears> powers{};
    DiscountPowers(costOfFunds, std::span<double>(powers.data(), n));
    const MeritFigures corvane =
        CorvaneMerit(span(f.net), span(f.costs), span(f.benefits), span(powers.data()));
    first.NetPresentValue = corvane.npv;
    first.ReturnRate = corvane.irr;
    first.BreakEvenMonth = corvane.breakEvenMonth;
    // The comparison network's own figures, from its benefit and implementation cost.
    first.CmpNetPresentValue = NpvWithPowers(span(f.cmpNet), span(powers.data()));
    if (comparisonRate) {
        first.CmpReturnRate = CalcIRR(span(f.cmpNet));
    } else {
        first.CmpReturnRate = 0;
        GuardedVoid(TraceCat::Model, "MODEL", "CalcIRR", [&] { BeginIrr(span(f.cmpNet)); });
    }
    first.CmpBreakEvenMonth = CalcBreakEvenMonth(span(f.cmpCosts), span(f.cmpBenefits));
}

bool SummaryModel(const ParameterSet& p, const ResultSet& in, YearArray<SummaryResultsRec>& results,
                  bool comparisonRate) {
    return Guarded(TraceCat::Model, "MODEL", "RunSummaryModel", false, [&] {
        SummaryFlows flows;
        results.fill(SummaryResultsRec{});
        const int c = ComparisonOf(p);
        const int years = ModelYears(p);
        for (int y = 1; y <= years; ++y) {
            SummaryResultsRec& s = results[y];
            TakeYearCosts(s, in, y, c);
            TakeYearBenefits(s, results, in, y, c);
            TakeCountedCosts(s, results, y, c);
            TakeUsers(s, results, p, y, c);
            AddYearFlows(flows, s, in, y, c);
        }
        TakeFlowFigures(results[1], flows, static_cast<size_t>(years), p.SummaryParms.CostofFunds,
                        comparisonRate);
        return true;
    });
}

}  // namespace

bool RunSummaryModel(const ParameterSet& p, const ResultSet& in,
                     YearArray<SummaryResultsRec>& results) {
    return SummaryModel(p, in, results, true);
}

bool RunSummaryModelWithoutComparisonRate(const ParameterSet& p, const ResultSet& in,
                                          YearArray<SummaryResultsRec>& results) {
    return SummaryModel(p, in, results, false);
}

bool RunMeritSummary(const ParameterSet& p, const ResultSet& in, MeritFigures& out) {
    return Guarded(TraceCat::Model, "MODEL", "RunMeritSummary", false, [&] {
        const int c = ComparisonOf(p);
        const int years = ModelYears(p);
        double costs[MaxYears] = {};
        double benefits[MaxYears] = {};
        double net[MaxYears] = {};
        for (int y = 1; y <= years; ++y) {
            CorvaneYearFlow(in, y, c, costs[y - 1], benefits[y - 1]);
            net[y - 1] = Fin(benefits[y - 1] - costs[y - 1]);
        }
        const size_t n = static_cast<size_t>(years);
        const auto span = [n](const double* v) { return std::span<const double>(v, n); };
        std::array<double, MaxYears> powers{};
        DiscountPowers(p.SummaryParms.CostofFunds, std::span<double>(powers.data(), n));
        out = CorvaneMerit(span(net), span(costs), span(benefits), span(powers.data()));
        return true;
    });
}

bool RunSummaryModel(YearArray<SummaryResultsRec>& results) {
    return RunSummaryModel(Parms(), Results(), results);
}

}  // namespace quillon
