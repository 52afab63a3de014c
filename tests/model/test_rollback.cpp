// The model run with its rollback, and the exchange-rate conversion of the money parameters.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <limits>
#include <memory>

#include "../common/ModelTestSupport.h"
#include "../common/ParamsDiffTestSupport.h"
#include "model/ModelRun.h"
#include "model/Models.h"
#include "support/CoreEvents.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Trace.h"
#include "support/Util.h"

using namespace quillon;
using quillon::testsupport::ParamsDifference;

namespace {

// Builds a fresh, equal set on each call, so tests can call it again for the expected values after
// they have changed Parms().
ParameterSet GoodSet() {
    ParameterSet p = ParameterSet::BuiltInDefaults();
    p.NumYears = 5;
    p.ComparisonNetwork = NosExisting;
    p.CommonParms.NetworkUsrs = 100;
    p.CommonParms.Hx2and3 = 2;
    p.CommonParms.TotalStorage = 80;
    p.ProdParms[NosCorvane].Email = 2;
    // Runs after the inputs above are set, so that it works on their final values.
    CalcDflts(p);
    return p;
}

// Gives the reference results by running the models directly on a fresh ResultSet, without going
// through RunAllModels(). The check is an EXPECT because the ASSERT macros return without a value
// and so can't be used in a function that returns one.
ResultSet ResultsOf(const ParameterSet& p) {
    ResultSet r;
    EXPECT_TRUE(RunModels(p, r, 2));
    return r;
}

// The file is closed, and so flushed, when f goes out of scope, which makes the text readable as
// soon as this returns. A failing ASSERT leaves only this helper, not the calling test. Without
// the Text flag, the \r\n pairs are written unchanged.
void WriteFile(const QString& path, const char* text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Compares the result records of the model years (later years may hold an earlier run's values).
void ExpectSameResults(const ResultSet& a, const ResultSet& b, int years) {
    // Years count from 1, and the last one is included.
    for (int y = 1; y <= years; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(a.ImpResults[y], b.ImpResults[y]);
        EXPECT_EQ(a.AdminResults[y], b.AdminResults[y]);
        EXPECT_EQ(a.MgmtResults[y], b.MgmtResults[y]);
        EXPECT_EQ(a.ProdResults[y], b.ProdResults[y]);
        EXPECT_EQ(a.DwnResults[y], b.DwnResults[y]);
        EXPECT_EQ(a.StoResults[y], b.StoResults[y]);
        EXPECT_EQ(a.SummaryResults[y], b.SummaryResults[y]);
    }
}

// Parms(), Results() and the rollback copy are shared by the whole process, so each test has to
// start from known values and leave none of its own behind.
class RollbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = std::make_unique<testenv::ErrorEnvironment>();
        ASSERT_TRUE(env->ready());
        // Must come before WriteDefaults(), which writes to whatever path App().defaultsFile
        // holds.
        SetDefaultsFile(env->path(QStringLiteral("DEFAULTS.HX4")));
        // 42 users and 4 years differ from the 100 users and 5 years of GoodSet(), so a test can
        // tell which of the two sets is loaded.
        WriteDefaults(
            "[General]\r\nComparisonNetwork=1\r\nSelNumYearsInViewRange=4\r\n"
            "[Common Parameters]\r\nNetworkUsrs=42\r\n");
        Parms() = GoodSet();
        Results() = ResultSet{};
    }
    void TearDown() override {
        env.reset();
        Parms() = ParameterSet::BuiltInDefaults();
        Results() = ResultSet{};
        // Follows the reset of Parms(), so that the next test doesn't inherit this test's set
        // through the rollback copy.
        SaveRollbackParms();
    }
    void WriteDefaults(const char* text) { WriteFile(App().defaultsFile, text); }
    ScriptedResponder& responder() { return env->responder; }

    // Owns the responder, so references from responder() are valid only until TearDown() resets
    // this.
    std::unique_ptr<testenv::ErrorEnvironment> env;
};

TEST_F(RollbackTest, SuccessfulRunRefreshesTheRollbackCopyAndTheView) {
    int refreshes = 0;
    // Context object of the connection. It is declared after the counter and so destroyed first,
    // which ends the connection before the captured reference dangles.
    QObject view;
    QObject::connect(&Events(), &CoreEvents::modelsRan, &view, [&] { ++refreshes; });
    EXPECT_EQ(RunAllModels(), RunOutcome::Ran);
    EXPECT_TRUE(responder().texts.isEmpty());
    EXPECT_EQ(Results(), ResultsOf(GoodSet()));
    EXPECT_EQ(RollbackCopy().CommonParms, GoodSet().CommonParms);
    EXPECT_EQ(RollbackCopy().ImpParms[NosOther][5], GoodSet().ImpParms[NosOther][5]);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(HourglassCount(), 0);
}

// Each open view hears every run; one that has gone hears no more.
TEST_F(RollbackTest, EveryListeningViewHearsEachRunUntilItIsGone) {
    int first = 0;
    int second = 0;
    QObject firstView;
    // Held by pointer so that the view can be destroyed in the middle of the test.
    auto secondView = std::make_unique<QObject>();
    QObject::connect(&Events(), &CoreEvents::modelsRan, &firstView, [&] { ++first; });
    QObject::connect(&Events(), &CoreEvents::modelsRan, secondView.get(), [&] { ++second; });
    ASSERT_EQ(RunAllModels(), RunOutcome::Ran);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Destroying the context object disconnects its lambda, so the second run raises only the
    // first counter.
    secondView.reset();
    ASSERT_EQ(RunAllModels(), RunOutcome::Ran);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(RollbackTest, FailingModelRestoresThePreviousSet) {
    // A successful run first, to fill the rollback copy with GoodSet().
    RunAllModels();
    ASSERT_TRUE(responder().texts.isEmpty());

    // The largest double times 10 users exceeds the range of double. Year 2 lies within the five
    // years of the set, so the models do reach it.
    Parms().ImpParms[NosCorvane][2].LicDollarsPerUser = std::numeric_limits<double>::max();
    Parms().ImpParms[NosCorvane][2].LicNumUsers = 10;
    EXPECT_EQ(RunAllModels(), RunOutcome::RolledBack);

    // The model's own error comes first, then the rollback notice.
    ASSERT_EQ(responder().texts.size(), 2) << responder().texts.join(" | ").toStdString();
    EXPECT_TRUE(responder().texts[0].contains(QStringLiteral("Overflow")));
    EXPECT_EQ(responder().texts[1], DllLoadString(1049));
    EXPECT_TRUE(responder().texts[1].startsWith(QStringLiteral("An unknown error has occured")));
    EXPECT_EQ(responder().styles[1] & MsgStyle::Exclamation, MsgStyle::Exclamation);
    EXPECT_EQ(Parms().ImpParms[NosCorvane][2], GoodSet().ImpParms[NosCorvane][2]);
    // Restoring the parameters isn't enough: the results must match them again too.
    EXPECT_EQ(Results(), ResultsOf(GoodSet()));
    EXPECT_EQ(HourglassCount(), 0);
}

TEST_F(RollbackTest, SecondFailureLoadsTheDefaults) {
    RunAllModels();
    // The salary growth is not part of the rollback copy, so the restored set fails too.
    Parms().GlobalParms.AnnAdminSalGwth = 1e306;
    EXPECT_EQ(RunAllModels(), RunOutcome::FellBackToDefaults);

    // Two pairs: the error of the changed set and notice 1049, then the error of the restored set
    // and the notice about the defaults.
    ASSERT_EQ(responder().texts.size(), 4) << responder().texts.join(" | ").toStdString();
    EXPECT_EQ(responder().texts[1], DllLoadString(1049));
    EXPECT_EQ(responder().texts[3], DllLoadString(1062) + DllLoadString(1063));
    EXPECT_TRUE(responder().texts[3].contains(
        QStringLiteral("The default parameters will be loaded and the model will be calculated")));
    EXPECT_EQ(Parms().CommonParms.NetworkUsrs, 42);
    // The defaults file doesn't set this growth, yet the 1e306 must be gone, or the third
    // calculation would fail as well.
    EXPECT_EQ(Parms().GlobalParms.AnnAdminSalGwth, 3);
    EXPECT_EQ(Parms().NumYears, 4);
    // Only four years are compared, because the first run covered five and may have left its
    // values in year 5.
    ExpectSameResults(Results(), ResultsOf(Parms()), 4);
    EXPECT_EQ(RollbackCopy().CommonParms.NetworkUsrs, 42);
}

TEST_F(RollbackTest, ThirdFailureShowsNothingMoreAndTheNextRunStartsAgain) {
    // 1E300 users at 1E300 each make 1E600, far beyond a double, so the fallback set overflows in
    // year 1.
    WriteDefaults(
        "[General]\r\nComparisonNetwork=1\r\nSelNumYearsInViewRange=4\r\n"
        "[ImpHX4]\r\nLicNumUsers1=1E300\r\nLicDollarsPerUser1=1E300\r\n");
    RunAllModels();
    Parms().GlobalParms.AnnAdminSalGwth = 1e306;
    EXPECT_EQ(RunAllModels(), RunOutcome::Failed);
    ASSERT_EQ(Parms().ImpParms[NosCorvane][1].LicNumUsers, 1e300);  // the defaults fail as well
    // Three model errors, 1049 and 1062/1063; nothing for the third failure.
    ASSERT_EQ(responder().texts.size(), 5) << responder().texts.join(" | ").toStdString();
    EXPECT_EQ(responder().texts[1], DllLoadString(1049));
    EXPECT_EQ(responder().texts[3], DllLoadString(1062) + DllLoadString(1063));
    EXPECT_EQ(HourglassCount(), 0);

    // A later failure starts again with the rollback copy.
    responder().texts.clear();
    // Replaces the whole set, including the salary growth that a rollback would leave at 1e306.
    Parms() = GoodSet();
    RunAllModels();
    EXPECT_TRUE(responder().texts.isEmpty());
    Parms().ImpParms[NosCorvane][3].LicDollarsPerUser = std::numeric_limits<double>::infinity();
    Parms().ImpParms[NosCorvane][3].LicNumUsers = 1;
    // RolledBack, not FellBackToDefaults, shows that the earlier failures no longer count.
    EXPECT_EQ(RunAllModels(), RunOutcome::RolledBack);
    ASSERT_EQ(responder().texts.size(), 2);
    EXPECT_EQ(responder().texts[1], DllLoadString(1049));
    EXPECT_EQ(Results(), ResultsOf(GoodSet()));
}

// ---- Exchange-rate conversion ---------------------------------------------------------------

class ExchangeRateTest : public RollbackTest {};

TEST_F(ExchangeRateTest, RescalesMoneyOnly) {
    ParameterSet p = ParameterSet::BuiltInDefaults();
    p.NumYears = 4;
    p.ImpParms[NosCorvane][1].LicNumUsers = 100;
    p.ImpParms[NosOther][3].MaintAndSupp = 33;
    p.ImpParms[NosCorvane][5].LicDollarsPerUser = 80;  // beyond the analysis period
    ParameterSet before = p;
    // From rate 1 to rate 1.5, so amounts grow by half: 80 becomes 120 and a salary of 52000
    // becomes 78000.
    ChangeParmsToExchangeRate(p, 1, 1.5);

    EXPECT_EQ(p.ImpParms[NosCorvane][1].LicDollarsPerUser, 120);
    EXPECT_EQ(p.ImpParms[NosExisting][2].LicDollarsPerUser, 150);
    EXPECT_EQ(p.ImpParms[NosOther][4].AddNOSCost, 750);
    EXPECT_EQ(p.ImpParms[NosOther][3].MaintAndSupp, 50);  // 49.5 rounds up
    EXPECT_EQ(p.ImpParms[NosCorvane][1].HardUpComputer, 0);
    EXPECT_EQ(p.GlobalParms.AvgUserSal, 78000);
    EXPECT_EQ(p.GlobalParms.AvgAdminSal, 90000);
    EXPECT_EQ(p.StoParms[NosExisting].AvgCostPerHardDiskGB, 300);
    EXPECT_EQ(p.ImpParms[NosCorvane][5].LicDollarsPerUser, 80);

    // Counts and percentages stay.
    EXPECT_EQ(p.ImpParms[NosCorvane][1].LicNumUsers, 100);
    EXPECT_EQ(p.GlobalParms.AnnUserSalGwth, before.GlobalParms.AnnUserSalGwth);
    // Whole records are compared, so a change to any compared member would show.
    EXPECT_EQ(p.CommonParms, before.CommonParms);
    EXPECT_EQ(p.AdminParms, before.AdminParms);
    EXPECT_EQ(p.MgmtParms, before.MgmtParms);
    EXPECT_EQ(p.StoParms[NosCorvane].SavingsFromCompress, 50);
    EXPECT_EQ(p.SummaryParms, before.SummaryParms);
    EXPECT_TRUE(responder().texts.isEmpty());
}

TEST_F(ExchangeRateTest, ChangeRateRoundDrifts) {
    double v = 100;
    // The arguments are the value, changed in place, the old rate, the new rate and the decimals.
    // 100 * 1 / 1.5 = 66.67 rounds to 67, and the way back gives 67 * 1.5 = 100.5, so a round trip
    // need not return the starting amount.
    EXPECT_TRUE(ChangeRateRound(v, 1.5, 1, 0));
    EXPECT_EQ(v, 67);
    EXPECT_TRUE(ChangeRateRound(v, 1, 1.5, 0));
    EXPECT_EQ(v, 101);  // 100.5 rounds up
    double d = 100;
    EXPECT_TRUE(ChangeRateRound(d, 3, 1, 2));
    EXPECT_DOUBLE_EQ(d, 33.33);
    double zero = 0;
    // A zero amount succeeds even with an old rate of 0, where a nonzero one is reported as a
    // division by zero.
    EXPECT_TRUE(ChangeRateRound(zero, 0, 2, 0));
    EXPECT_EQ(zero, 0);
    EXPECT_TRUE(responder().texts.isEmpty());
}

TEST_F(ExchangeRateTest, OldRateZeroIsReportedAndStopsTheConversion) {
    double v = 5;
    EXPECT_FALSE(ChangeRateRound(v, 0, 2, 0));
    EXPECT_EQ(v, 5);
    ASSERT_EQ(responder().texts.size(), 1);
    EXPECT_TRUE(responder().texts[0].contains(QStringLiteral("Division by zero")));

    responder().texts.clear();
    ParameterSet p = ParameterSet::BuiltInDefaults();
    const ParameterSet before = p;
    ChangeParmsToExchangeRate(p, 0, 2);
    EXPECT_EQ(responder().texts.size(), 1);  // one report, then the conversion stops
    EXPECT_EQ(ParamsDifference(p, before), "");
}

TEST_F(ExchangeRateTest, ValuesBeforeAnErrorStayConverted) {
    ParameterSet p = ParameterSet::BuiltInDefaults();
    // 1 * 1e308 still fits in a double, whose limit is about 1.8e308, while 52000 * 1e308 doesn't.
    p.GlobalParms.AvgAdminSal = 1;
    Parms() = p;
    // This overload takes no set and converts Parms() itself.
    ChangeParmsToExchangeRate(1, 1e308);  // the user salary then overflows
    EXPECT_EQ(Parms().GlobalParms.AvgAdminSal, 1e308);
    // The value that overflows keeps its old amount, and the licence price below is still
    // unconverted because the conversion stopped before it.
    EXPECT_EQ(Parms().GlobalParms.AvgUserSal, 52000);
    EXPECT_EQ(Parms().ImpParms[NosCorvane][1].LicDollarsPerUser, 80);
    EXPECT_EQ(responder().texts.size(), 1);
}

}  // namespace
