// Summary model, net present value, internal rate of return and break-even month.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/ModelRun.h"
#include "model/Models.h"

using namespace quillon;

namespace {

// ---- Net present value ----------------------------------------------------------------------

TEST(CalcNPVTest, DiscountsEveryYearButTheFirst) {
    const std::vector<double> flows{-1000, 600, 600};
    EXPECT_NEAR(CalcNPV(flows, 10), -1000 + 600 / 1.1 + 600 / 1.21, 1e-9);
    EXPECT_NEAR(CalcNPV(flows, 10), 41.32, 0.005);
    EXPECT_EQ(CalcNPV(flows, 0), 200);
    EXPECT_EQ(CalcNPV(std::vector<double>{}, 10), 0);
}

TEST(CalcNPVTest, MinusHundredPercentDoesNotDivideByZero) {
    const std::vector<double> flows{-1000, 600};
    const double v = CalcNPV(flows, -100);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(v, -1000 + 600 / (1 + -100.00000000001 / 100), 1e-3 * std::fabs(v));
    EXPECT_LT(v, -1e14);
}

// ---- Internal rate of return ----------------------------------------------------------------

struct IrrCase {
    const char* name;
    std::vector<double> flows;
    double expected;
};

// The root of -1000 + 600x + 600x^2 with x = 1 / (1 + r).
double RootOfMinus1000_600_600() {
    const double x = (-1 + std::sqrt(1 + 4.0 * 1000 / 600)) / 2;
    return 100 * (1 / x - 1);
}

class CalcIRRTest : public ::testing::TestWithParam<IrrCase> {};

TEST_P(CalcIRRTest, FindsTheRateOfZeroNetPresentValue) {
    const IrrCase& c = GetParam();
    const double r = CalcIRR(c.flows);
    EXPECT_NEAR(r, c.expected, 0.001) << c.name;
    if (std::fabs(r) < IrrNoRateHigh) {
        EXPECT_NEAR(CalcNPV(c.flows, r), 0, 0.01) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flows, CalcIRRTest,
    ::testing::Values(
        // The root, not the end of a coarse search (which would give 15.1).
        IrrCase{"investment", {-1000, 600, 600}, RootOfMinus1000_600_600()},
        IrrCase{"one year", {-100, 110}, 10},
        IrrCase{"long wait", {-100, 0, 0, 0, 0, 200}, 100 * (std::pow(2.0, 0.2) - 1)},
        IrrCase{"negative rate", {-1000, 100, 100}, 100 * (2 / (-1 + std::sqrt(41.0)) - 1)},
        IrrCase{"large rate", {-100, 1000}, 900}, IrrCase{"zero rate", {-100, 100}, 0},
        IrrCase{"rate beyond the bound", {-1, 1000}, IrrNoRateHigh},
        // Roots 12 % and 27 %: the first one met from 0 %.
        IrrCase{"two roots, sum negative", {-100, 239, -142.24}, 12},
        IrrCase{"two roots, sum positive", {100, -239, 142.24}, 12},
        // Roots -10 % and 20 %: the sum is positive, so the search moves up first.
        IrrCase{"roots on both sides", {-100, 210, -108}, 20},
        // Roots 11 % and 12.5 %, inside one step of the scan grid.
        IrrCase{"close roots", {-800800.8, 1789789.79, -1000000, 0}, 11},
        IrrCase{"close roots near zero", {-1000000, 2030000, -1030200}, 1},
        IrrCase{"only positive", {100, 50}, IrrNoRateHigh},
        IrrCase{"positive with zeros", {0, 100, 0}, IrrNoRateHigh},
        IrrCase{"only negative", {-100, -50}, IrrNoRateLow}, IrrCase{"all zero", {0, 0, 0}, 0},
        // Mixed signs but the NPV never reaches 0.
        IrrCase{"always negative", {-100, 300, -300}, IrrNoRateLow},
        IrrCase{"always positive", {100, -300, 300}, IrrNoRateHigh}),
    [](const ::testing::TestParamInfo<IrrCase>& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The rates of many flow series, bit for bit, against a pinned digest: any change to the rate
// search that moves a single result by one bit shows here. The series have 1 to 9 years (longer
// than an analysis, too), an investment and returns of either sign, so their rates lie all over
// the search: near -100 %, negative, small, large, beyond the bound, with close pairs of roots.
TEST(CalcIRRTest2, RatesOfManyFlowSeriesArePinnedBitForBit) {
    uint64_t state = 12345;
    const auto next = [&state] {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
    const auto uniform = [&] { return static_cast<double>(next() >> 11) * 0x1.0p-53; };
    uint64_t h = 0xcbf29ce484222325ULL;
    int beyond = 0, negative = 0, large = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<double> flows(1 + next() % 9);
        const double scale = std::pow(10.0, 2 + 4 * uniform());
        const double lean = uniform() * 3 - 1;  // from mostly losing to richly paying
        for (double& f : flows) f = std::round(scale * (uniform() * 1.5 - 0.5 + lean) * 100) / 100;
        flows[0] = -std::fabs(flows[0]) - 1;
        const double r = CalcIRR(flows);
        uint64_t bits = 0;
        std::memcpy(&bits, &r, sizeof bits);
        for (int b = 0; b < 8; ++b) {
            h ^= (bits >> (8 * b)) & 0xff;
            h *= 0x100000001b3ULL;
        }
        beyond += std::fabs(r) == IrrNoRateHigh;
        negative += r < 0 && r > IrrNoRateLow;
        large += r > 50 && r < IrrNoRateHigh;
    }
    // The series reach every part of the search.
    EXPECT_GT(beyond, 100);
    EXPECT_GT(negative, 1000);
    EXPECT_GT(large, 1000);
    EXPECT_EQ(h, 0x7fc308bfc2f6002eULL);
}

TEST(CalcIRRTest2, InvestmentRootIsNotTheCoarseSearchResult) {
    const double r = CalcIRR(std::vector<double>{-1000, 600, 600});
    EXPECT_NEAR(r, 13.07, 0.005);
    EXPECT_GT(std::fabs(r - 15.1), 1);
}

// ---- Break-even month -----------------------------------------------------------------------

struct BreakEvenCase {
    const char* name;
    std::vector<double> costs;
    std::vector<double> benefits;
    int expected;
};

class BreakEvenTest : public ::testing::TestWithParam<BreakEvenCase> {};

TEST_P(BreakEvenTest, Month) {
    const BreakEvenCase& c = GetParam();
    EXPECT_EQ(CalcBreakEvenMonth(c.costs, c.benefits), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakEvenTest,
    ::testing::Values(
        // 600 + 50 m >= 1000 first at m = 8 of year 3.
        BreakEvenCase{"third year", {1000, 0, 0}, {0, 600, 600}, 20},
        BreakEvenCase{"never", {1000, 0, 0}, {0, 300, 300}, -1},
        BreakEvenCase{"last month of year 2", {1200, 0}, {0, 1200}, 12},
        // paid 600 + 10 m against 100 m: m = 7.
        BreakEvenCase{"costs in the year", {600, 120}, {0, 1200}, 7},
        // Year 1's benefit counts toward the cumulative benefit: 400 + 50 m >= 1000 at m = 12.
        BreakEvenCase{"first-year benefit", {1000, 0}, {400, 600}, 12},
        // A break-even within year 1 is never reported; the first test is year 2.
        BreakEvenCase{"covered in year 1", {100, 0, 0}, {500, 0, 0}, 1},
        BreakEvenCase{"one year only", {100}, {500}, -1}));

// ---- Summary model --------------------------------------------------------------------------

class SummaryModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Parms() = ParameterSet::BuiltInDefaults();
        Results() = ResultSet{};
        p = ParameterSet::BuiltInDefaults();
        p.NumYears = 4;
        p.ComparisonNetwork = NosExisting;
        p.SummaryParms.CostofFunds = 10;
        p.CommonParms.NetworkUsrs = 50;
        const double lic0[] = {0, 100, 20, 24, 29};
        const double lic1[] = {0, 0, 20, 24, 29};
        const double lic2[] = {0, 7, 1, 1, 1};
        for (int y = 1; y <= 4; ++y) {
            p.ImpParms[NosCorvane][y].LicNumUsers = lic0[y];
            p.ImpParms[NosExisting][y].LicNumUsers = lic1[y];
            p.ImpParms[NosOther][y].LicNumUsers = lic2[y];
            ImpResultsRec& imp = in.ImpResults[y];
            imp.TotalCost = y == 1 ? 1000 : 100;
            imp.CmpTotalCost = y == 1 ? 300 : 200;
            in.AdminResults[y].TotalCost = 50;
            in.AdminResults[y].CmpTotalCost = 80;
            in.MgmtResults[y].TotalCost = 40;
            in.MgmtResults[y].CmpTotalCost = 100;
            in.DwnResults[y].TotalCost = 10;
            in.DwnResults[y].CmpTotalCost = 30;
            StoResultsRec& sto = in.StoResults[y];
            sto.NeedStoreCost = y == 1 ? 0 : 5;
            sto.AddedStoreCost = y == 1 ? 0 : 20;
            sto.StoreSavings = y == 1 ? 0 : 15;
            sto.CmpNeedStoreCost = y == 1 ? 0 : 7;
            sto.CmpStoreSavings = y == 1 ? 0 : 9;
            in.ProdResults[y].TotalValue = y == 1 ? 0 : 200;
            in.ProdResults[y].CmpTotalValue = y == 1 ? 0 : 50;
        }
    }
    void TearDown() override {
        Parms() = ParameterSet::BuiltInDefaults();
        Results() = ResultSet{};
    }
    ParameterSet p;
    ResultSet in;
};

TEST_F(SummaryModelTest, AgainstTheExistingNetwork) {
    YearArray<SummaryResultsRec> r{};
    r[6].Benefit = 3;  // the whole array is cleared
    ASSERT_TRUE(RunSummaryModel(p, in, r));

    const double yearCost[] = {0, 1100, 205, 205, 205};
    const double cmpYearCost[] = {0, 510, 430, 430, 430};
    // Year 2: 30 + 60 + 20 + (200 - 100 - 1000); later years without the year-1 term.
    const double costSavings[] = {0, 0, -790, 210, 210};
    const double benefit[] = {0, 0, -575, 425, 425};
    const double cumBenefit[] = {0, 0, -575, -150, 275};
    const double counted[] = {0, 0, 1205, 205, 205};
    const double cmpCounted[] = {0, 0, 730, 430, 430};
    const double cumCost[] = {0, 0, 1205, 1410, 1615};
    const double cmpCumCost[] = {0, 0, 730, 1160, 1590};
    const double cumUsers[] = {0, 100, 120, 144, 173};
    const double cmpCumUsers[] = {0, 50, 70, 94, 123};
    for (int y = 1; y <= 4; ++y) {
        SCOPED_TRACE(y);
        const SummaryResultsRec& s = r[y];
        EXPECT_EQ(s.ImpCost, y == 1 ? 1000 : 100);
        EXPECT_EQ(s.CmpImpCost, y == 1 ? 300 : 200);
        EXPECT_EQ(s.StoCost, y == 1 ? 0 : 5);
        EXPECT_EQ(s.CmpStoCost, y == 1 ? 0 : 20);  // the existing network buys the growth
        EXPECT_EQ(s.YearCost, yearCost[y]);
        EXPECT_EQ(s.CmpYearCost, cmpYearCost[y]);
        EXPECT_EQ(s.CostSavings, costSavings[y]);
        EXPECT_EQ(s.Benefit, benefit[y]);
        EXPECT_EQ(s.CmpBenefit, y == 1 ? 0 : 59);
        EXPECT_EQ(s.CumBenefit, cumBenefit[y]);
        EXPECT_EQ(s.CmpCumBenefit, 59.0 * (y - 1));
        EXPECT_EQ(s.CountedCost, counted[y]);
        EXPECT_EQ(s.CmpCountedCost, cmpCounted[y]);
        EXPECT_EQ(s.CostDiff, cmpCounted[y] - counted[y]);
        EXPECT_EQ(s.CumCost, cumCost[y]);
        EXPECT_EQ(s.CmpCumCost, cmpCumCost[y]);
        EXPECT_EQ(s.GraphCumCost, cumCost[y]);
        EXPECT_EQ(s.CumUsers, cumUsers[y]);
        EXPECT_EQ(s.CmpCumUsers, cmpCumUsers[y]);
        EXPECT_DOUBLE_EQ(s.CostPerUser, counted[y] / cumUsers[y]);
        EXPECT_DOUBLE_EQ(s.CmpCostPerUser, cmpCounted[y] / cmpCumUsers[y]);
    }
    EXPECT_EQ(r[6], SummaryResultsRec{});

    // Each cost enters the flows once: Today -1000 (Corvane's implementation), then every year
    // 200 + 15 + 30 + 60 + 20 + (200 - 100) = 425 -- the implementation difference of the year
    // and no second charge of Today's cost.
    EXPECT_NEAR(r[1].NetPresentValue, -1000 + 425 / 1.1 + 425 / 1.21 + 425 / 1.331, 1e-9);
    EXPECT_NEAR(CalcNPV(std::vector<double>{-1000, 425, 425, 425}, r[1].ReturnRate), 0, 0.01);
    EXPECT_GT(r[1].ReturnRate, 0);
    // 850 after two years; in the third 850 + 425/12 m >= 1000 first at m = 5: month 24 + 5.
    EXPECT_EQ(r[1].BreakEvenMonth, 29);
    // The comparison's own flows -300, -141, -141, -141: only negative.
    EXPECT_NEAR(r[1].CmpNetPresentValue, -300 - 141 / 1.1 - 141 / 1.21 - 141 / 1.331, 1e-9);
    EXPECT_EQ(r[1].CmpReturnRate, IrrNoRateLow);
    EXPECT_EQ(r[1].CmpBreakEvenMonth, -1);
    for (int y = 2; y <= 4; ++y) {
        EXPECT_EQ(r[y].NetPresentValue, 0);
        EXPECT_EQ(r[y].ReturnRate, 0);
    }
}

TEST_F(SummaryModelTest, AgainstTheOtherNetwork) {
    p.ComparisonNetwork = NosOther;
    for (int y = 1; y <= 4; ++y) in.ProdResults[y].CmpTotalValue = y == 1 ? 0 : 400;
    YearArray<SummaryResultsRec> r{};
    ASSERT_TRUE(RunSummaryModel(p, in, r));
    for (int y = 1; y <= 4; ++y) {
        SCOPED_TRACE(y);
        const SummaryResultsRec& s = r[y];
        EXPECT_EQ(s.CostSavings, 0);
        EXPECT_EQ(s.Benefit, y == 1 ? 0 : 215);  // productivity + storage savings only
        EXPECT_EQ(s.CmpStoCost, y == 1 ? 0 : 7);
        EXPECT_EQ(s.CmpBenefit, y == 1 ? 0 : 409);
        const double cmpYear = y == 1 ? 510 : 417;
        const double counted[] = {0, 0, 1205, 205, 205};
        const double cmpCounted[] = {0, 0, 300 + cmpYear, cmpYear, cmpYear};
        EXPECT_EQ(s.CmpYearCost, cmpYear);
        EXPECT_EQ(s.CostDiff, (cmpCounted[y] - s.CmpProdValue) - (counted[y] - s.ProdValue));
    }
    EXPECT_EQ(r[1].CmpCumUsers, 7);  // the other network's year-1 licences, no existing users
    EXPECT_EQ(r[4].CmpCumUsers, 10);
    // Corvane: flows -1000, 115, 115, 115; comparison -300, 209, 209, 209.
    EXPECT_NEAR(CalcNPV(std::vector<double>{-300, 209, 209, 209}, r[1].CmpReturnRate), 0, 0.01);
    EXPECT_GT(r[1].CmpReturnRate, 0);
    // The comparison: costs 300, 200, 200, 200 against benefits 0, 409, 409, 409; year 3 covers
    // 700: 409 + 409/12 m >= 500 + 200/12 m first at m = 6.
    EXPECT_EQ(r[1].CmpBreakEvenMonth, 18);
    EXPECT_NEAR(CalcNPV(std::vector<double>{-1000, 115, 115, 115}, r[1].ReturnRate), 0, 0.01);
    EXPECT_LT(r[1].ReturnRate, 0);
    EXPECT_EQ(r[1].BreakEvenMonth, -1);
}

TEST_F(SummaryModelTest, WholeRunOfANewAnalysis) {
    p = ParameterSet::BuiltInDefaults();
    p.NumYears = 6;
    p.ComparisonNetwork = NosExisting;
    p.CommonParms.NetworkUsrs = 200;
    p.CommonParms.Hx2and3 = 3;
    p.CommonParms.TotalStorage = 50;
    p.ProdParms[NosCorvane].Email = 1;
    CalcDflts(p);
    ResultSet r;
    ASSERT_TRUE(RunModels(p, r, 2));
    const SummaryResultsRec& first = r.SummaryResults[1];
    // Against the existing network the flows are Today's implementation cost, then each year's
    // benefit (which already holds that year's implementation difference), Year 1's with
    // Today's cost given back because the cost savings deduct it once more.
    std::vector<double> net;
    for (int y = 1; y <= 6; ++y) {
        const SummaryResultsRec& s = r.SummaryResults[y];
        net.push_back(y == 1 ? -s.ImpCost : s.Benefit + (y == 2 ? r.SummaryResults[1].ImpCost : 0));
    }
    EXPECT_DOUBLE_EQ(first.NetPresentValue, CalcNPV(net, 10));
    if (std::fabs(first.ReturnRate) < IrrNoRateHigh) {
        EXPECT_NEAR(CalcNPV(net, first.ReturnRate), 0, 0.01);
    }
    EXPECT_EQ(r.SummaryResults[6].ImpCost, r.ImpResults[6].TotalCost);
    EXPECT_EQ(r.SummaryResults[6].StoCost, r.StoResults[6].NeedStoreCost);
}

// A move against the existing network whose only effect is Corvane's Today cost X, followed by a
// yearly saving S (here from administration): the flows are -X, S, S, ... and the payback month
// is the first month whose share of the savings covers X.
struct TodayCostCase {
    double todayCost;
    double yearlySaving;
    int numYears;
    int paybackMonth;
};

void PrintTo(const TodayCostCase& c, std::ostream* os) {
    *os << "Today " << c.todayCost << ", yearly " << c.yearlySaving << ", " << c.numYears
        << " model years";
}

class SummaryFlowsTest : public ::testing::TestWithParam<TodayCostCase> {};

TEST_P(SummaryFlowsTest, TodayCostEntersOnce) {
    const TodayCostCase& c = GetParam();
    ParameterSet p = ParameterSet::BuiltInDefaults();
    p.NumYears = c.numYears;
    p.ComparisonNetwork = NosExisting;
    p.SummaryParms.CostofFunds = 10;
    ResultSet in;
    in.ImpResults[1].TotalCost = c.todayCost;
    for (int y = 2; y <= c.numYears; ++y) in.AdminResults[y].CmpTotalCost = c.yearlySaving;
    YearArray<SummaryResultsRec> r{};
    ASSERT_TRUE(RunSummaryModel(p, in, r));
    double npv = -c.todayCost;
    for (int t = 1; t < c.numYears; ++t) npv += c.yearlySaving / std::pow(1.1, t);
    EXPECT_NEAR(r[1].NetPresentValue, npv, 1e-6);
    EXPECT_EQ(r[1].BreakEvenMonth, c.paybackMonth);
    if (c.yearlySaving == 0) {
        EXPECT_EQ(r[1].ReturnRate, IrrNoRateLow);  // only a cost: no rate
    } else {
        std::vector<double> flows(static_cast<size_t>(c.numYears), c.yearlySaving);
        flows[0] = -c.todayCost;
        EXPECT_NEAR(CalcNPV(flows, r[1].ReturnRate), 0, 0.01);
    }
    // The table rows keep their figures: the cost savings still deduct Today's cost in Year 1.
    EXPECT_EQ(r[2].CostSavings, c.yearlySaving - c.todayCost);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryFlowsTest,
    ::testing::Values(
        // The Today cost alone: NPV -1,000 (not -1,909) and no payback.
        TodayCostCase{1000, 0, 4, -1},
        // 1200 / 12 = 100 a month: the Today cost is covered in month 10.
        TodayCostCase{1000, 1200, 4, 10},
        // Never covered in three years: 3 x 300 < 1000.
        TodayCostCase{1000, 300, 4, -1},
        // Covered in the fourth year: 900 + 25 m >= 1000 first at m = 4 -> 36 + 4.
        TodayCostCase{1000, 300, 5, 40},
        // 1800 + 150 m >= 2500 first at m = 5 of the second year -> 12 + 5.
        TodayCostCase{2500, 1800, 4, 17}, TodayCostCase{5000, 1000, 5, -1},
        // A five-year analysis covers it in the fifth year: 4000 + 1000/12 m >= 5000 at m = 12.
        TodayCostCase{5000, 1000, 6, 60}));

}  // namespace
