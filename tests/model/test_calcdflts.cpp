// Built-in defaults and the derived figures of a new analysis.

#include <gtest/gtest.h>

#include <QString>
#include <random>

#include "model/Models.h"
#include "model/ParamRanges.h"
#include "model/Params.h"
#include "model/Results.h"

using namespace quillon;

namespace {

// Year indexes start at 1, so the loop runs from 1 to MaxYears. It uses MaxYears rather than
// p.NumYears because the prices have to be filled in for any year an analysis may later be
// lengthened to. The 500 per server for NosOther is the one default fee that is not 0.
TEST(BuiltInDefaultsTest, NetworkDependentDefaults) {
    const ParameterSet p = ParameterSet::BuiltInDefaults();
    for (int y = 1; y <= MaxYears; ++y) {
        EXPECT_EQ(p.ImpParms[NosCorvane][y].LicDollarsPerUser, 80);
        EXPECT_EQ(p.ImpParms[NosExisting][y].LicDollarsPerUser, 100);
        EXPECT_EQ(p.ImpParms[NosOther][y].LicDollarsPerUser, 80);
        EXPECT_EQ(p.ImpParms[NosCorvane][y].AddNOSCost, 0);
        EXPECT_EQ(p.ImpParms[NosExisting][y].AddNOSCost, 0);
        EXPECT_EQ(p.ImpParms[NosOther][y].AddNOSCost, 500);
    }
    EXPECT_EQ(p.AdminParms[NosCorvane].NumSvrs, 1);
    EXPECT_EQ(p.AdminParms[NosExisting].NumSvrs, 0);  // no servers in the default profile
    EXPECT_EQ(p.MgmtParms[NosCorvane].AnnIncHrPerYr, 10);
    EXPECT_EQ(p.MgmtParms[NosExisting].AnnIncHrPerYr, 20);
    EXPECT_EQ(p.MgmtParms[NosOther].AnnIncHrPerYr, 20);
    EXPECT_EQ(p.StoParms[NosCorvane].SavingsFromSubAlloc, 15);
    EXPECT_EQ(p.StoParms[NosCorvane].SavingsFromCompress, 50);
    // Sub-allocation and compression reduce the disk space of NosCorvane alone. The other two
    // networks must start at 0, or a comparison would credit them with the same savings.
    for (int n : {NosExisting, NosOther}) {
        EXPECT_EQ(p.StoParms[n].SavingsFromSubAlloc, 0);
        EXPECT_EQ(p.StoParms[n].SavingsFromCompress, 0);
        EXPECT_EQ(p.StoParms[n].AvgCostPerHardDiskGB, 200);
    }
    EXPECT_EQ(p.GlobalParms.AvgAdminSal, 60000);
    EXPECT_EQ(p.GlobalParms.AvgUserSal, 52000);
    EXPECT_EQ(p.CommonParms.AnnStorageGrwth, 73);
    EXPECT_EQ(p.DwnParms[NosOther].usersunprod, 20);
    EXPECT_EQ(p.SummaryParms.CostofFunds, 10);
    EXPECT_EQ(p.NumYears, 6);
}

// The default server count is the sum of the profile's server fields, limited to 4, while
// NosCorvane stays at 1 whatever the sum. Here 2 + 1 gives 3, and the 4 added later makes 7, which
// is cut to 4. The sums hold because a fresh CommonParmsRec starts with its server counts at 0.
TEST(BuiltInDefaultsTest, ServerCountDefaultIsCappedAtFour) {
    CommonParmsRec c;
    c.Hx2and3 = 2;
    c.Other = 1;
    EXPECT_EQ(DefaultNumSvrs(NosCorvane, c), 1);
    EXPECT_EQ(DefaultNumSvrs(NosExisting, c), 3);
    EXPECT_EQ(DefaultNumSvrs(NosOther, c), 3);
    c.FerrowLanMan = 4;
    EXPECT_EQ(DefaultNumSvrs(NosExisting, c), 4);
    // DefaultAdminParms has to agree with DefaultNumSvrs for the same profile, including the cap
    // and the fixed single server of NosCorvane.
    EXPECT_EQ(DefaultAdminParms(NosOther, c).NumSvrs, 4);
    EXPECT_EQ(DefaultAdminParms(NosCorvane, c).NumSvrs, 1);
}

// Gives each test a profile of 4 years, 100 users growing by 20 % and 7 servers, in a local set
// that the tests change and pass to CalcDflts. Fields that the derivation must not touch hold
// marker values, so a test can see whether they survived.
class CalcDfltsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program-wide set outlives a single test, so it is put back to the defaults here as
        // well as in TearDown. Results then do not depend on the order in which the tests run.
        Parms() = ParameterSet::BuiltInDefaults();
        p = ParameterSet::BuiltInDefaults();
        p.NumYears = 4;
        p.CommonParms.NetworkUsrs = 100;
        p.CommonParms.EstAnnUserGrwth = 20;
        p.CommonParms.Hx2and3 = 3;
        p.CommonParms.Other = 4;  // 7 servers
        // Fields that the derivation leaves alone.
        for (int n = 0; n < NumNetworks; ++n) {
            for (int y = 1; y <= MaxYears; ++y) {
                // The markers are all different, so a failure shows whether a field was
                // overwritten or received the value of a neighbour.
                p.ImpParms[n][y].HardUpOther = 11;
                p.ImpParms[n][y].SoftUpApps = 12;
                p.ImpParms[n][y].SoftUpOther = 13;
                p.ImpParms[n][y].LicDollarsPerUser = 14;
                p.ImpParms[n][y].MaintAndSupp = 15;
            }
            // Had the derivation run past NumYears = 4, year 5 would hold 35 licences from the
            // user growth, a figure that cannot be confused with 999.
            p.ImpParms[n][5].LicNumUsers = 999;  // beyond the analysis period
            p.AdminParms[n].TskTimeAddUsr = 16;
            p.AdminParms[n].NumTimOther = 17;
            p.MgmtParms[n].Other = 18;
        }
    }
    void TearDown() override { Parms() = ParameterSet::BuiltInDefaults(); }
    ParameterSet p;
};

// Licences follow the growth in users: 100 x 0.2 = 20, 120 x 0.2 = 24, 144 x 0.2 = 28.8 -> 29.
// NosExisting differs in year 1 alone, where it buys none for the 100 users it starts with; from
// year 2 it buys for the same growth as the others.
TEST_F(CalcDfltsTest, LicencesAndImplementation) {
    CalcDflts(p);
    const double lic0[] = {0, 100, 20, 24, 29};
    const double lic1[] = {0, 0, 20, 24, 29};
    for (int y = 1; y <= 4; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(p.ImpParms[NosCorvane][y].LicNumUsers, lic0[y]);
        EXPECT_EQ(p.ImpParms[NosExisting][y].LicNumUsers, lic1[y]);
        EXPECT_EQ(p.ImpParms[NosOther][y].LicNumUsers, lic0[y]);

        // Planning, installation and training are amounts per licence bought in that year. For
        // NosCorvane planning is 5 per licence in year 1 and 1 afterwards, so 100 licences give
        // 500 and the 20 of year 2 give 20. NosOther stays at 10, which gives 1000 and then 200.
        EXPECT_EQ(p.ImpParms[NosCorvane][y].AddTotalPlan, lic0[y] * (y == 1 ? 5 : 1));
        EXPECT_EQ(p.ImpParms[NosExisting][y].AddTotalPlan, lic1[y]);
        EXPECT_EQ(p.ImpParms[NosOther][y].AddTotalPlan, lic0[y] * 10);
        EXPECT_EQ(p.ImpParms[NosCorvane][y].AddTotalInst, lic0[y] * 20);
        EXPECT_EQ(p.ImpParms[NosExisting][y].AddTotalInst, lic1[y] * 20);
        EXPECT_EQ(p.ImpParms[NosCorvane][y].AddTraining, lic0[y] * 10);
        EXPECT_EQ(p.ImpParms[NosExisting][y].AddTraining, lic1[y] * 10);
        EXPECT_EQ(p.ImpParms[NosOther][y].AddTraining, lic0[y] * 20);

        for (int n : {NosCorvane, NosExisting}) {
            EXPECT_EQ(p.ImpParms[n][y].HardUpComputer, 0);
            EXPECT_EQ(p.ImpParms[n][y].SoftUpUtils, 0);
        }
        const ImpParmsRec& o = p.ImpParms[NosOther][y];
        // The upgrades of NosOther fall in year 1 and are charged per server: 7 x 1500 = 10500 for
        // computers, 7 x 500 = 3500 for storage and 7 x 1000 = 7000 for the rest. They use the
        // full count of 7; the limit of 4 that applies to NumSvrs would give 6000 for computers.
        EXPECT_EQ(o.HardUpComputer, y == 1 ? 10500 : 0);
        EXPECT_EQ(o.HardUpStorage, y == 1 ? 3500 : 0);
        EXPECT_EQ(o.HardUpMemory, y == 1 ? 7000 : 0);
        EXPECT_EQ(o.SoftUpUtils, y == 1 ? 7000 : 0);
        EXPECT_EQ(o.SoftUpBackup, y == 1 ? 7000 : 0);
        for (int n = 0; n < NumNetworks; ++n) {
            EXPECT_EQ(p.ImpParms[n][y].HardUpOther, 11);
            EXPECT_EQ(p.ImpParms[n][y].SoftUpApps, 12);
            EXPECT_EQ(p.ImpParms[n][y].SoftUpOther, 13);
            EXPECT_EQ(p.ImpParms[n][y].LicDollarsPerUser, 14);
            EXPECT_EQ(p.ImpParms[n][y].MaintAndSupp, 15);
        }
    }
    EXPECT_EQ(p.ImpParms[NosCorvane][5].LicNumUsers, 999);
}

// Growth is taken from the running total of rounded licences, not from an exact user count. Year 6
// tells the two apart: the exact 207.36 users would give 41.47 -> 41 instead of 42.
TEST_F(CalcDfltsTest, SixYearsContinueTheUserGrowth) {
    p.NumYears = 6;
    CalcDflts(p);
    // 173 users after year 4: 34.6 -> 35, then 208 x 0.2 = 41.6 -> 42.
    EXPECT_EQ(p.ImpParms[NosCorvane][5].LicNumUsers, 35);
    EXPECT_EQ(p.ImpParms[NosExisting][6].LicNumUsers, 42);
}

TEST_F(CalcDfltsTest, AdministrationManagementProductivityDowntime) {
    CalcDflts(p);
    for (int n = 0; n < NumNetworks; ++n) {
        SCOPED_TRACE(n);
        const AdminParmsRec& a = p.AdminParms[n];
        EXPECT_EQ(a.NumTimAddUsr, 25);
        EXPECT_EQ(a.NumTimModUsr, 100);
        EXPECT_EQ(a.NumTimDelUsr, 25);
        EXPECT_EQ(a.NumTimAssRes, 100);
        EXPECT_EQ(a.NumTimAssSec, 100);
        EXPECT_EQ(a.NumSvrs, n == NosCorvane ? 1 : 4);  // 7 servers, at most 4
        // The yearly increase in tasks is copied from the profile's user growth with its sign, so
        // shrinking users give a negative increase.
        EXPECT_EQ(a.AnnIncInTsks, 20);
        EXPECT_EQ(a.TskTimeAddUsr, 16);
        EXPECT_EQ(a.NumTimOther, 17);
        EXPECT_EQ(p.MgmtParms[n].Other, 18);
        EXPECT_EQ(p.ProdParms[n].UserUsingNewApps, 100);
    }
    const MgmtParmsRec& m0 = p.MgmtParms[NosCorvane];
    // Management hours are stored as whole numbers. The trailing figures here and for NosExisting
    // are the values before rounding.
    EXPECT_EQ(m0.Server, 1);  // 1.4
    EXPECT_EQ(m0.Desktop, 10);
    EXPECT_EQ(m0.Virus, 10);
    EXPECT_EQ(m0.PrintQ, 35);
    EXPECT_EQ(m0.Router, 35);
    EXPECT_EQ(m0.AnnIncHrPerYr, 10);
    const MgmtParmsRec& m1 = p.MgmtParms[NosExisting];
    EXPECT_EQ(m1.Server, 2);  // 2.1
    EXPECT_EQ(m1.SWLic, 15);
    EXPECT_EQ(m1.PrintQ, 70);
    EXPECT_EQ(m1.AnnIncHrPerYr, 20);
    const MgmtParmsRec& m2 = p.MgmtParms[NosOther];
    EXPECT_EQ(m2.Server, 2);
    EXPECT_EQ(m2.Security, 20);
    EXPECT_EQ(m2.SWDist, 20);
    EXPECT_EQ(m2.Router, 70);
    EXPECT_EQ(p.DwnParms[NosCorvane].DTminwksrvr, 40);
    EXPECT_EQ(p.DwnParms[NosExisting].DTminwksrvr, 60);
    EXPECT_EQ(p.DwnParms[NosOther].DTminwksrvr, 10);
}

// An empty profile must yield usable zeros. NosCorvane still gets its one server, while the other
// networks follow the count down to 0, and with it go the per-server upgrades of NosOther.
TEST_F(CalcDfltsTest, NoServersAndNoUsers) {
    p.CommonParms.Hx2and3 = 0;
    p.CommonParms.Other = 0;
    p.CommonParms.NetworkUsrs = 0;
    CalcDflts(p);
    EXPECT_EQ(p.AdminParms[NosExisting].NumSvrs, 0);
    EXPECT_EQ(p.AdminParms[NosOther].NumSvrs, 0);
    EXPECT_EQ(p.AdminParms[NosCorvane].NumSvrs, 1);
    EXPECT_EQ(p.ImpParms[NosOther][1].HardUpComputer, 0);
    EXPECT_EQ(p.ImpParms[NosOther][1].SoftUpBackup, 0);
    // The existing network keeps at least one hour a month per management item.
    const MgmtParmsRec& m1 = p.MgmtParms[NosExisting];
    for (double v : {m1.Desktop, m1.SWLic, m1.Security, m1.SWDist, m1.Virus}) EXPECT_EQ(v, 1);
    EXPECT_EQ(p.MgmtParms[NosCorvane].Desktop, 0);
    EXPECT_EQ(p.MgmtParms[NosOther].Desktop, 0);
}

// CalcDflts without an argument reads and writes the program-wide set, so the profile is copied
// there first. With 3 servers the cap of 4 does not apply, and the computer upgrade is 3 x 1500 =
// 4500.
TEST_F(CalcDfltsTest, FewServersAndTheProgramWideSet) {
    p.CommonParms.Other = 0;  // 3 servers
    Parms() = p;
    CalcDflts();
    EXPECT_EQ(Parms().AdminParms[NosExisting].NumSvrs, 3);
    EXPECT_EQ(Parms().ImpParms[NosOther][1].HardUpComputer, 4500);
}

// Shrinking users buy no licences: the licences of a year are never below 0, while the number
// of users, which the productivity and downtime figures follow, still goes down.
TEST_F(CalcDfltsTest, ShrinkingUsersBuyNoLicences) {
    p.NumYears = 6;
    // Year 2 would come to 100 x -0.2 = -20 licences, which is held at 0. Planning, installation
    // and training are multiples of the licences and so become 0 too.
    p.CommonParms.EstAnnUserGrwth = -20;
    CalcDflts(p);
    for (int n = 0; n < NumNetworks; ++n) {
        SCOPED_TRACE(n);
        // Year 1 does not depend on the growth rate: it licenses the starting users, or none for
        // NosExisting.
        EXPECT_EQ(p.ImpParms[n][1].LicNumUsers, n == NosExisting ? 0 : 100);
        for (int y = 2; y <= 6; ++y) {
            SCOPED_TRACE(y);
            const ImpParmsRec& I = p.ImpParms[n][y];
            EXPECT_EQ(I.LicNumUsers, 0);
            EXPECT_EQ(I.AddTotalPlan, 0);
            EXPECT_EQ(I.AddTotalInst, 0);
            EXPECT_EQ(I.AddTraining, 0);
        }
        EXPECT_EQ(p.AdminParms[n].AnnIncInTsks, -20);
    }

    // The derived figures are fed to the models against both possible comparison networks, because
    // a negative licence count would show up there as a negative cost.
    for (int c : {NosExisting, NosOther}) {
        SCOPED_TRACE(c);
        p.ComparisonNetwork = c;
        YearArray<ImpResultsRec> imp{};
        ASSERT_TRUE(RunImplementModel(p, imp));
        for (int y = 1; y <= 6; ++y) {
            EXPECT_GE(imp[y].LicCost, 0);
            EXPECT_GE(imp[y].TotalCost, 0);
            EXPECT_GE(imp[y].CmpTotalCost, 0);
        }
        // A known number of hours per user makes the result predictable: 2400 in year 1, then 2400
        // x 0.8 = 1920 and 1920 x 0.8 = 1536. The strict fall shows that holding licences at 0
        // does not freeze the number of users.
        for (int n = 0; n < NumNetworks; ++n) p.ProdParms[n].Email = 2;
        YearArray<ProdResultsRec> prod{};
        ASSERT_TRUE(RunProductModel(p, prod));
        EXPECT_EQ(prod[1].HrsEmail, 2400);  // 100 users x 2 hours x 12 months
        for (int y = 2; y <= 6; ++y) EXPECT_LT(prod[y].HrsEmail, prod[y - 1].HrsEmail) << y;
    }
}

// Every figure the derivation writes lies within what its entry field accepts, for any profile
// the entry fields accept: an analysis saved straight after it opens with the same figures and
// no corrections.
TEST_F(CalcDfltsTest, DerivedFiguresStayWithinTheirFields) {
    // Collects the name and value of each figure that its entry field would correct. An empty
    // string means that nothing was out of range, and a failing comparison prints the whole list
    // at once.
    const auto outside = [](const ParameterSet& q) {
        QString found;
        const auto check = [&](double v, const char* tag, const QString& what) {
            // A field without a tag has no range to be checked against, so it is skipped.
            if (!tag) return;
            // The clamp works on a copy, so the message can still show the derived value. The 17
            // digits keep a value just past a limit distinguishable from the limit itself.
            double w = v;
            if (ClampToRange(w, RangeOfTag(tag), 0))
                found += what + QStringLiteral("=%1 ").arg(v, 0, 'g', 17);
        };
        for (int n = 0; n < NumNetworks; ++n) {
            const QString net = QString::number(n);
            for (int y = 1; y <= q.NumYears; ++y) {
                const ImpParmsRec& I = q.ImpParms[n][y];
                const QString at = net + QLatin1Char('/') + QString::number(y);
                check(I.LicNumUsers, TagOf(&ImpParmsRec::LicNumUsers), QStringLiteral("Lic") + at);
                check(I.AddTotalPlan, TagOf(&ImpParmsRec::AddTotalPlan),
                      QStringLiteral("Plan") + at);
                check(I.AddTotalInst, TagOf(&ImpParmsRec::AddTotalInst),
                      QStringLiteral("Inst") + at);
                check(I.AddTraining, TagOf(&ImpParmsRec::AddTraining),
                      QStringLiteral("Train") + at);
                check(I.HardUpComputer, TagOf(&ImpParmsRec::HardUpComputer),
                      QStringLiteral("Comp") + at);
                check(I.SoftUpBackup, TagOf(&ImpParmsRec::SoftUpBackup),
                      QStringLiteral("Backup") + at);
            }
            const AdminParmsRec& A = q.AdminParms[n];
            // One member pointer supplies both the value and the tag, so a figure cannot be
            // checked against the range of another field.
            for (double AdminParmsRec::*m :
                 {&AdminParmsRec::NumTimAddUsr, &AdminParmsRec::NumTimModUsr,
                  &AdminParmsRec::NumTimDelUsr, &AdminParmsRec::NumTimAssRes,
                  &AdminParmsRec::NumTimAssSec, &AdminParmsRec::NumSvrs,
                  &AdminParmsRec::AnnIncInTsks})
                check(A.*m, TagOf(m), QStringLiteral("Admin") + net);
            const MgmtParmsRec& M = q.MgmtParms[n];
            for (double MgmtParmsRec::*m :
                 {&MgmtParmsRec::Server, &MgmtParmsRec::Desktop, &MgmtParmsRec::SWLic,
                  &MgmtParmsRec::Security, &MgmtParmsRec::SWDist, &MgmtParmsRec::Virus,
                  &MgmtParmsRec::PrintQ, &MgmtParmsRec::Router, &MgmtParmsRec::AnnIncHrPerYr})
                check(M.*m, TagOf(m), QStringLiteral("Mgmt") + net);
            check(q.ProdParms[n].UserUsingNewApps, TagOf(&ProdParmsRec::UserUsingNewApps),
                  QStringLiteral("AppUsers") + net);
            check(q.DwnParms[n].DTminwksrvr, TagOf(&DwnParmsRec::DTminwksrvr),
                  QStringLiteral("Downtime") + net);
        }
        return found;
    };

    // The fixed seed repeats the same profiles from run to run, so the round number in the trace
    // is enough to find a failing one again.
    std::mt19937 rng(19);
    const auto pick = [&](double CommonParmsRec::*m) {
        const FieldRange r = RangeOfTag(TagOf(m));
        // A quarter of the draws take the lower limit and a quarter the upper one, since products
        // of users, growth and servers are most likely to leave their ranges there. The other half
        // are whole numbers in between.
        switch (rng() % 4) {
        case 0: return r.min;
        case 1: return r.max;
        default: return std::round(std::uniform_real_distribution<double>(r.min, r.max)(rng));
        }
    };
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        ParameterSet q = ParameterSet::BuiltInDefaults();
        // Cycles through three lengths: round 0 gives MinNumYears, round 2 gives MinNumYears + 2
        // and round 3 starts again. Longer periods matter because growth compounds over the years.
        q.NumYears = MinNumYears + round % 3;
        for (double CommonParmsRec::*m :
             {&CommonParmsRec::NetworkUsrs, &CommonParmsRec::EstAnnUserGrwth,
              &CommonParmsRec::Hx2and3, &CommonParmsRec::FerrowLanServer,
              &CommonParmsRec::FerrowLanMan, &CommonParmsRec::OstrandServer,
              &CommonParmsRec::Other})
            q.CommonParms.*m = pick(m);
        CalcDflts(q);
        // The profile is printed with the offending figures, so the failing case can be rebuilt
        // without running the earlier rounds.
        EXPECT_EQ(outside(q), QString())
            << "users " << q.CommonParms.NetworkUsrs << ", growth " << q.CommonParms.EstAnnUserGrwth
            << ", servers " << q.CommonParms.TotalServers();
    }
}

}  // namespace
