// Implementation, administration, management and productivity models against figures worked out
// by hand.

#include <gtest/gtest.h>

#include <limits>

#include "../common/ModelTestSupport.h"
#include "model/ModelSupport.h"
#include "model/Models.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Trace.h"

using namespace quillon;

namespace {

// Fixture for the model tests. A test changes its own set p, runs one model on it with a fresh
// year array and compares the rows with figures worked out by hand. Rows are indexed by year from
// 1. Whatever a test leaves alone keeps its built-in default, and some expectations rest on that,
// such as the hourly rate of 29 where no salary is set.
class CostModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Parms() and Results() are shared by the whole program, so they are reset before and
        // after each test. Otherwise the wrapper test, which writes to both, could change the
        // outcome of tests that run later.
        Parms() = ParameterSet::BuiltInDefaults();
        Results() = ResultSet{};
        p = ParameterSet::BuiltInDefaults();
        // The loops below check years 1 to 4, which leaves row 5 as the first row beyond the
        // analysis, used to see what a model does outside its years.
        p.NumYears = 4;
    }
    void TearDown() override {
        Parms() = ParameterSet::BuiltInDefaults();
        Results() = ResultSet{};
    }
    ParameterSet p;
};

// The models' inline whole-number rounding is the formatting module's Round with 0 decimals.
TEST(ModelRoundingTest, InlineRoundingEqualsRoundToWholeUnits) {
    // The values sit where adding 0.5 and taking the floor goes wrong. 0.49999999999999994 + 0.5
    // rounds to 1.0 in double arithmetic, so the floor would be 1 instead of 0. At
    // 4503599627370497 (2^52 + 1) the sum is a tie that goes to the even neighbour, one too high.
    // The negative halves fix the direction in which ties are rounded.
    const double values[] = {0,
                             0.5,
                             -0.5,
                             1.5,
                             -1.5,
                             2.5,
                             -2.5,
                             0.49999999999999994,
                             -0.49999999999999994,
                             145.2,
                             159.5,
                             -19.95,
                             28.846153846153847,
                             4503599627370495.5,
                             4503599627370497.0,
                             -4503599627370497.0,
                             1e300,
                             -1e300,
                             1e-300,
                             -7.77,
                             123456789.5,
                             -123456789.5,
                             2251799813685247.5,
                             2251799813685248.0,
                             2251799813685249.0,
                             -2251799813685247.5,
                             -2251799813685248.5,
                             -0.0};
    for (double v : values) {
        // EXPECT_EQ on doubles treats 0.0 and -0.0 as equal, so the sign of a zero result is not
        // compared.
        EXPECT_EQ(modeldetail::Round0(v), Round(v, 0)) << v;
        // With the same unit on both sides the conversion factor drops out and only the rounding
        // of CvtStorage remains.
        EXPECT_EQ(modeldetail::Round0(v), CvtStorage(v, Gigabyte, Gigabyte)) << v;
    }
    // From 2^52 upward every double is whole.
    EXPECT_EQ(modeldetail::FloorWhole(4503599627370496.0), 4503599627370496.0);
}

// ---- Implementation -------------------------------------------------------------------------

TEST_F(CostModelTest, ImplementationItemsAndPerServerFeeOfTheComparison) {
    p.ComparisonNetwork = NosOther;
    // The three server counts add up to 6, the number that multiplies the per-server fee of the
    // comparison network.
    p.CommonParms.Hx2and3 = 3;
    p.CommonParms.FerrowLanServer = 2;
    p.CommonParms.Other = 1;
    for (int y = 1; y <= 4; ++y) {
        ImpParmsRec& I = p.ImpParms[NosCorvane][y];
        I.LicNumUsers = y == 1 ? 100 : 20;
        I.LicDollarsPerUser = 80;
        // The items differ from one another, so leaving out any one of them gives a wrong sum: 1 +
        // 2 + 3 + 4 = 10 for hardware, and 10 + 20 + 30 + 40 = 100 for software.
        I.HardUpComputer = 1, I.HardUpStorage = 2, I.HardUpMemory = 3, I.HardUpOther = 4;
        I.SoftUpApps = 10, I.SoftUpUtils = 20, I.SoftUpBackup = 30, I.SoftUpOther = 40;
        I.AddTotalPlan = 500, I.AddTotalInst = 2000, I.AddTraining = 1000, I.MaintAndSupp = 7;
        I.AddNOSCost = 999;  // Corvane's licence carries no per-server fee
        ImpParmsRec& J = p.ImpParms[NosOther][y];
        // Clearing the record first makes the items not set below count as zero, so the 9000 for
        // the computer is the whole hardware cost.
        J = ImpParmsRec{};
        J.LicNumUsers = y == 1 ? 100 : 20;
        J.LicDollarsPerUser = 80;
        J.AddNOSCost = 500;
        J.HardUpComputer = 9000;
        J.SoftUpBackup = 100;
        J.AddTotalPlan = 1, J.AddTotalInst = 2, J.AddTraining = 3, J.MaintAndSupp = 4;
        // Network 1 must not be read when the other network is the comparison.
        p.ImpParms[NosExisting][y].LicNumUsers = 1e6;
    }
    YearArray<ImpResultsRec> r{};
    // ASSERT stops the test here on failure, because the figures below mean nothing unless the
    // model has run through.
    ASSERT_TRUE(RunImplementModel(p, r));

    EXPECT_EQ(r[1].LicCost, 8000);
    EXPECT_EQ(r[1].HardCost, 10);
    EXPECT_EQ(r[1].SoftCost, 100);
    EXPECT_EQ(r[1].PlanCost, 500);
    EXPECT_EQ(r[1].InstCost, 2000);
    EXPECT_EQ(r[1].TrainCost, 1000);
    EXPECT_EQ(r[1].MaintCost, 7);
    EXPECT_EQ(r[1].TotalCost, 11617);
    // 100 x 80 + 500 x 6 servers.
    EXPECT_EQ(r[1].CmpLicCost, 11000);
    EXPECT_EQ(r[1].CmpHardCost, 9000);
    EXPECT_EQ(r[1].CmpSoftCost, 100);
    EXPECT_EQ(r[1].CmpPlanCost, 1);
    EXPECT_EQ(r[1].CmpInstCost, 2);
    EXPECT_EQ(r[1].CmpTrainCost, 3);
    EXPECT_EQ(r[1].CmpMaintCost, 4);
    EXPECT_EQ(r[1].CmpTotalCost, 20110);
    EXPECT_EQ(r[1].Savings, 20110 - 11617);
    for (int y = 2; y <= 4; ++y) {
        EXPECT_EQ(r[y].LicCost, 1600) << y;
        EXPECT_EQ(r[y].CmpLicCost, 1600 + 3000) << y;  // the fee is paid every year
        EXPECT_EQ(r[y].TotalCost, 1600 + 10 + 100 + 500 + 2000 + 1000 + 7) << y;
    }
}

TEST_F(CostModelTest, ImplementationReadsTheExistingNetworkWhenItIsTheComparison) {
    p.ComparisonNetwork = NosExisting;
    p.ImpParms[NosExisting][1].LicNumUsers = 10;
    p.ImpParms[NosExisting][1].LicDollarsPerUser = 100;
    p.ImpParms[NosOther][1].LicNumUsers = 1000;
    YearArray<ImpResultsRec> r{};
    r[5].TotalCost = 123;  // beyond NumYears: left alone
    ASSERT_TRUE(RunImplementModel(p, r));
    EXPECT_EQ(r[1].CmpLicCost, 1000);
    // The saving equals the whole licence cost of 10 x 100 only as long as the default items add
    // no cost difference between the two networks in year 1.
    EXPECT_EQ(r[1].Savings, 1000);
    EXPECT_EQ(r[5].TotalCost, 123);
}

TEST_F(CostModelTest, ImplementationOverflowFailsTheModel) {
    p.ComparisonNetwork = NosExisting;
    p.ImpParms[NosCorvane][2].LicNumUsers = 10;
    // Ten times the largest double is infinite, which the model has to report as an overflow. It
    // is placed in year 2 so that year 1 is completed first.
    p.ImpParms[NosCorvane][2].LicDollarsPerUser = std::numeric_limits<double>::max();
    YearArray<ImpResultsRec> r{};
    // Set up before the model runs, so that the message it raises is collected in responder.texts
    // and can be counted.
    testenv::ErrorEnvironment quiet;
    ASSERT_TRUE(quiet.ready());
    EXPECT_FALSE(RunImplementModel(p, r));
    ASSERT_EQ(quiet.responder.texts.size(), 1) << quiet.responder.texts.join(" | ").toStdString();
    EXPECT_TRUE(quiet.responder.texts[0].contains(QStringLiteral("Overflow")))
        << quiet.responder.texts[0].toStdString();
    EXPECT_EQ(r[1].TotalCost, 0);  // year 1 was written before the failure
    EXPECT_EQ(r[2].TotalCost, 0);  // the failing value is not stored
}

// ---- Administration -------------------------------------------------------------------------

TEST_F(CostModelTest, AdministrationHoursRoundingCompoundsAndRateGrows) {
    p.ComparisonNetwork = NosExisting;
    AdminParmsRec& A = p.AdminParms[NosCorvane];
    A = AdminParmsRec{};
    // Minutes times count times servers, divided by 60, gives the hours of year 1. Each later year
    // grows from the rounded hours of the year before, so 2 x 1.2 = 2.4 falls back to 2 every
    // time. Growth from the unrounded 2.08 would reach 3.6 in year 4 and give 4.
    A.TskTimeAddUsr = 5, A.NumTimAddUsr = 25;   // 125 / 60 = 2.08 -> 2, then 2.4 -> 2 ...
    A.TskTimeModUsr = 5, A.NumTimModUsr = 100;  // 8.33 -> 8, 9.6 -> 10, 12, 14.4 -> 14
    A.NumSvrs = 1;
    A.AnnIncInTsks = 20;
    AdminParmsRec& B = p.AdminParms[NosExisting];
    B = AdminParmsRec{};
    // Year 4 tells the two ways of rounding apart here as well: 24 x 1.1 = 26.4 gives 26, while 20
    // x 1.1 x 1.1 x 1.1 = 26.62 would give 27.
    B.TskTimeAddUsr = 10, B.NumTimAddUsr = 30, B.NumSvrs = 4;  // 20, 22, 24.2 -> 24, 26.4 -> 26
    B.AnnIncInTsks = 10;
    p.GlobalParms.AvgAdminSal = 60000;  // 28.85 -> 29, 29.87 -> 30, 30.9 -> 31, 31.93 -> 32
    p.GlobalParms.AnnAdminSalGwth = 3;

    YearArray<AdminResultsRec> r{};
    ASSERT_TRUE(RunAdminModel(p, r));
    const double add[] = {0, 2, 2, 2, 2};
    const double mod[] = {0, 8, 10, 12, 14};
    const double cmpAdd[] = {0, 20, 22, 24, 26};
    const double rate[] = {0, 29, 30, 31, 32};
    for (int y = 1; y <= 4; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(r[y].HrsAddUsr, add[y]);
        EXPECT_EQ(r[y].HrsModUsr, mod[y]);
        EXPECT_EQ(r[y].HrsDelUsr, 0);
        EXPECT_EQ(r[y].TotalHrs, add[y] + mod[y]);
        EXPECT_EQ(r[y].HourlyRate, rate[y]);
        // Hours and rate are both whole numbers, so their product is exact and can be compared
        // without a tolerance.
        EXPECT_EQ(r[y].TotalCost, rate[y] * (add[y] + mod[y]));
        EXPECT_EQ(r[y].CmpHrsAddUsr, cmpAdd[y]);
        EXPECT_EQ(r[y].CmpTotalHrs, cmpAdd[y]);
        EXPECT_EQ(r[y].CmpHourlyRate, rate[y]);
        EXPECT_EQ(r[y].CmpTotalCost, rate[y] * cmpAdd[y]);
        EXPECT_EQ(r[y].Savings, rate[y] * cmpAdd[y] - rate[y] * (add[y] + mod[y]));
    }
    EXPECT_EQ(r[4].TotalCost, 512);
    EXPECT_EQ(r[4].CmpTotalCost, 832);
}

TEST_F(CostModelTest, AdministrationWithNoTasksCostsNothing) {
    p.ComparisonNetwork = NosOther;
    p.AdminParms[NosCorvane] = AdminParmsRec{};  // all counts 0
    AdminParmsRec& B = p.AdminParms[NosOther];
    // This record is not cleared, so the 20 hours expected in year 1 also need the default tasks
    // of this network to add none.
    B.TskTimeOther = 60, B.NumTimOther = 10, B.NumSvrs = 2;  // 20 hours
    YearArray<AdminResultsRec> r{};
    ASSERT_TRUE(RunAdminModel(p, r));
    for (int y = 1; y <= 4; ++y) {
        EXPECT_EQ(r[y].TotalCost, 0);
        EXPECT_EQ(r[y].Savings, r[y].CmpTotalCost);
    }
    EXPECT_EQ(r[1].CmpHrsOther, 20);
    EXPECT_EQ(r[1].CmpTotalCost, 20 * 29);
}

// ---- Management -----------------------------------------------------------------------------

TEST_F(CostModelTest, ManagementHoursAndNegativeSaving) {
    p.ComparisonNetwork = NosOther;
    MgmtParmsRec& M = p.MgmtParms[NosCorvane];
    M = MgmtParmsRec{};
    // The parameter is hours per month: 10 x 12 = 120 in year 1. As in administration, growth
    // starts from the rounded hours, and 159.5 shows a half going up to 160.
    M.Server = 10;    // 120, 132, 145.2 -> 145, 159.5 -> 160
    M.Desktop = 2.5;  // 30, 33, 36.3 -> 36, 39.6 -> 40
    M.AnnIncHrPerYr = 10;
    MgmtParmsRec& N = p.MgmtParms[NosOther];
    N = MgmtParmsRec{};
    // Year 4 depends on the rounding of year 3: 86 x 1.2 = 103.2 gives 103, whereas the unrounded
    // 86.4 would lead to 103.68 and so 104.
    N.Router = 5;  // 60, 72, 86.4 -> 86, 103.2 -> 103
    N.AnnIncHrPerYr = 20;

    YearArray<MgmtResultsRec> r{};
    ASSERT_TRUE(RunManageModel(p, r));
    const double server[] = {0, 120, 132, 145, 160};
    const double desktop[] = {0, 30, 33, 36, 40};
    const double router[] = {0, 60, 72, 86, 103};
    const double rate[] = {0, 29, 30, 31, 32};
    for (int y = 1; y <= 4; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(r[y].HrsServer, server[y]);
        EXPECT_EQ(r[y].HrsDesktop, desktop[y]);
        EXPECT_EQ(r[y].HrsRouter, 0);
        EXPECT_EQ(r[y].TotalHrs, server[y] + desktop[y]);
        EXPECT_EQ(r[y].HourlyRate, rate[y]);
        EXPECT_EQ(r[y].TotalCost, (server[y] + desktop[y]) * rate[y]);
        EXPECT_EQ(r[y].CmpHrsRouter, router[y]);
        EXPECT_EQ(r[y].CmpTotalHrs, router[y]);
        EXPECT_EQ(r[y].CmpTotalCost, router[y] * rate[y]);
    }
    // 60 hours against 150 at a rate of 29. A dearer Corvane gives a negative saving, which is not
    // cut off at zero.
    EXPECT_EQ(r[1].Savings, 1740 - 4350);
    EXPECT_EQ(r[4].Savings, 3296 - 6400);
}

TEST_F(CostModelTest, ManagementComparisonWithoutHoursSavesMinusCorvanesCost) {
    p.ComparisonNetwork = NosExisting;
    p.MgmtParms[NosCorvane] = MgmtParmsRec{};
    p.MgmtParms[NosCorvane].PrintQ = 1;
    p.MgmtParms[NosExisting] = MgmtParmsRec{};
    YearArray<MgmtResultsRec> r{};
    r[5].TotalCost = 77;  // management overwrites only the model years
    ASSERT_TRUE(RunManageModel(p, r));
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(r[y].Savings, -r[y].TotalCost);
    EXPECT_EQ(r[1].TotalCost, 12 * 29);
    EXPECT_EQ(r[5].TotalCost, 77);
}

// ---- Productivity ---------------------------------------------------------------------------

TEST_F(CostModelTest, ProductivityHoursGrowWithTheUsers) {
    p.ComparisonNetwork = NosExisting;
    p.CommonParms.EstAnnUserGrwth = 20;
    // 52000 giving exactly 25 means 2080 paid hours a year. The rate also grows from its rounded
    // value: 27 x 1.05 = 28.35 gives 28, where unrounded growth would reach 28.94 and give 29.
    p.GlobalParms.AvgUserSal = 52000;  // 25, 26.25 -> 26, 27.3 -> 27, 28.35 -> 28
    p.GlobalParms.AnnUserSalGwth = 5;
    ProdParmsRec& P = p.ProdParms[NosCorvane];
    P = ProdParmsRec{};
    // Hours per user and month times users times 12: 2 x 10 x 12 = 240 for email and 0.5 x 10 x 12
    // = 60 for scheduling. The yearly growth is the user growth of 20 % from the common
    // parameters.
    P.Email = 2, P.Sched = 0.5, P.UserUsingNewApps = 10;
    ProdParmsRec& Q = p.ProdParms[NosExisting];
    Q = ProdParmsRec{};
    Q.Email = 5, Q.UserUsingNewApps = 0;  // no users: nothing gained

    YearArray<ProdResultsRec> r{};
    r[5].TotalValue = 99;  // cleared: productivity clears its whole array
    r[0].HrsEmail = 1;
    ASSERT_TRUE(RunProductModel(p, r));
    const double email[] = {0, 240, 288, 346, 415};
    const double sched[] = {0, 60, 72, 86, 103};
    const double rate[] = {0, 25, 26, 27, 28};
    for (int y = 1; y <= 4; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(r[y].HrsEmail, email[y]);
        EXPECT_EQ(r[y].HrsSched, sched[y]);
        EXPECT_EQ(r[y].TotalHrs, email[y] + sched[y]);
        EXPECT_EQ(r[y].HourlyRate, rate[y]);
        EXPECT_EQ(r[y].TotalValue, (email[y] + sched[y]) * rate[y]);
        EXPECT_EQ(r[y].CmpTotalHrs, 0);
        EXPECT_EQ(r[y].CmpTotalValue, 0);
        // The rate is filled in even though the comparison has no hours, since it comes from the
        // salary alone.
        EXPECT_EQ(r[y].CmpHourlyRate, rate[y]);
    }
    EXPECT_EQ(r[1].TotalValue, 7500);
    EXPECT_EQ(r[4].TotalValue, 14504);
    EXPECT_EQ(r[5], ProdResultsRec{});
    EXPECT_EQ(r[0], ProdResultsRec{});
}

TEST_F(CostModelTest, ProgramWideWrappersUseTheProgramWideSet) {
    // Parms() receives a copy, so the changes below reach only the program-wide set and p keeps
    // its values.
    Parms() = p;
    Parms().ComparisonNetwork = NosExisting;
    Parms().ImpParms[NosCorvane][1].LicNumUsers = 3;
    Parms().ImpParms[NosCorvane][1].LicDollarsPerUser = 7;
    // The overload without a parameter set reads Parms(). The licence cost of 3 x 7 = 21 can only
    // come from there, as p was not given those figures.
    ASSERT_TRUE(RunImplementModel(Results().ImpResults));
    EXPECT_EQ(Results().ImpResults[1].LicCost, 21);
}

TEST_F(CostModelTest, InvalidComparisonNetworkFailsInsteadOfReadingOutOfRange) {
    // The value matches none of the three networks. The model has to return false with exactly one
    // message.
    p.ComparisonNetwork = 3;
    YearArray<AdminResultsRec> r{};
    testenv::ErrorEnvironment quiet;
    ASSERT_TRUE(quiet.ready());
    EXPECT_FALSE(RunAdminModel(p, r));
    EXPECT_EQ(quiet.responder.texts.size(), 1);
}

}  // namespace
