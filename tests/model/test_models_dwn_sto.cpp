// Downtime and storage models against figures worked out by hand.

#include <gtest/gtest.h>

#include "model/Models.h"
#include "support/Format.h"
#include "support/Prefs.h"

using namespace quillon;

namespace {

// Runs the downtime and storage models on small parameter sets and compares the yearly results
// with hand-computed figures. A test adjusts the fixture's `p`, passes it with a result array to
// the model and reads the years from index 1 up. The storage tests share one example set, so their
// figures can be compared across comparison networks and units. The last test also goes through
// the program-wide parameters, results and preferences, which is why the fixture resets them
// around each test.
class DwnStoModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Parms() = ParameterSet::BuiltInDefaults();
        Results() = ResultSet{};
        p = ParameterSet::BuiltInDefaults();
        p.NumYears = 4;
        p.ComparisonNetwork = NosExisting;
    }
    void TearDown() override {
        Parms() = ParameterSet::BuiltInDefaults();
        Results() = ResultSet{};
        // The last storage test changes this global preference, and `SetUp` does not set it, so
        // without this line the change would reach whatever test runs next in the same process.
        Prefs().DisplayUnits = 2;
    }
    ParameterSet p;
};

// ---- Downtime -------------------------------------------------------------------------------

TEST_F(DwnStoModelTest, DowntimeLostHoursGrowWithUsersAndUnroundedMinutes) {
    p.CommonParms.NetworkUsrs = 100;
    p.CommonParms.EstAnnUserGrwth = 20;
    p.GlobalParms.AvgUserSal = 52000;
    p.GlobalParms.AnnUserSalGwth = 5;
    p.DwnParms[NosCorvane] = {60, 20, 20};  // minutes/week, % unproductive, % increase
    p.DwnParms[NosExisting] = {30, 50, 0};

    YearArray<DwnResultsRec> r{};
    // Year 6 lies beyond the four model years, so a model that wrote just the years it computes
    // would leave this 5 behind and fail the last check.
    r[6].LostHrs = 5;  // the whole array is cleared
    ASSERT_TRUE(RunDownTModel(p, r));
    // Corvane: users 20, 24, 28.8 -> 29, 34.8 -> 35; minutes 60, 72, 86.4, 103.68 (not rounded).
    // 60 x 52/60 x 20 = 1040; 72 x 52/60 x 24 = 1497.6; 86.4 x 52/60 x 29 = 2171.52;
    // 103.68 x 52/60 x 35 = 3144.96.
    const double lost[] = {0, 1040, 1498, 2172, 3145};
    // Growth is applied to the rounded rate of the year before: 52000 / 2080 = 25, 26.25 -> 26, 26
    // x 1.05 = 27.3 -> 27, 28.35 -> 28. Growing the unrounded rate would give 27.56 -> 28 in year
    // 3. Entry 0 is filler so that the index is the year.
    const double rate[] = {0, 25, 26, 27, 28};
    // Existing network: users 50, 60, 72, 86.4 -> 86 at 30 minutes a week.
    const double cmpLost[] = {0, 1300, 1560, 1872, 2236};
    for (int y = 1; y <= 4; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(r[y].LostHrs, lost[y]);
        EXPECT_EQ(r[y].HourlyRate, rate[y]);
        EXPECT_EQ(r[y].TotalCost, lost[y] * rate[y]);
        EXPECT_EQ(r[y].CmpLostHrs, cmpLost[y]);
        EXPECT_EQ(r[y].CmpHourlyRate, rate[y]);
        EXPECT_EQ(r[y].CmpTotalCost, cmpLost[y] * rate[y]);
        EXPECT_EQ(r[y].Savings, cmpLost[y] * rate[y] - lost[y] * rate[y]);
    }
    EXPECT_EQ(r[1].TotalCost, 26000);
    // Savings may go negative: here Corvane loses more hours than the existing network, and the
    // result is -25452, not cut off at 0.
    EXPECT_EQ(r[4].Savings, 62608 - 88060);
    EXPECT_EQ(r[6], DwnResultsRec{});
}

TEST_F(DwnStoModelTest, DowntimeCostIsRoundedToWholeUnits) {
    p.CommonParms.NetworkUsrs = 10;
    p.GlobalParms.AvgUserSal = 2080 * 10.4;  // rate Round(10.4) = 10
    p.DwnParms[NosCorvane] = {3, 10, 0};     // 1 user, 3 x 52/60 = 2.6 -> 3 hours
    YearArray<DwnResultsRec> r{};
    ASSERT_TRUE(RunDownTModel(p, r));
    EXPECT_EQ(r[1].LostHrs, 3);
    EXPECT_EQ(r[1].HourlyRate, 10);
    // Hours and rate are rounded before they are multiplied; the unrounded product 2.6 x 10.4 =
    // 27.04 would give 27.
    EXPECT_EQ(r[1].TotalCost, 30);
}

// ---- Storage --------------------------------------------------------------------------------

ParameterSet StorageExample(ParameterSet p) {
    // With 70 % of 100 GB in use, year 1 holds 70 GB of data. Each storage record below gives the
    // price per GB, the percentage saved by suballocation and the percentage saved by compression.
    p.CommonParms.TotalStorage = 100;
    p.CommonParms.AvgUsedStorage = 70;
    p.CommonParms.AnnStorageGrwth = 73;
    p.StoParms[NosCorvane] = {200, 15, 50};
    p.StoParms[NosExisting] = {200, 0, 0};
    p.StoParms[NosOther] = {150, 0, 30};
    return p;
}

TEST_F(DwnStoModelTest, StorageCorvanePassWithCarryOver) {
    p = StorageExample(p);
    YearArray<StoResultsRec> r{};
    ASSERT_TRUE(RunStorageModel(p, Gigabyte, r));

    EXPECT_EQ(r[1].TotalStore, 100);
    EXPECT_EQ(r[1].UsedStore, 70);
    EXPECT_EQ(r[1].AddedStore, 0);
    EXPECT_EQ(r[1].FreeStore, 30);
    // Both savings are taken on the 70 GB in use. Together they free 45.5 GB, which is set against
    // the growth of year 2, since year 1 buys nothing.
    EXPECT_DOUBLE_EQ(r[1].SubAllocSaved, 10.5);
    EXPECT_DOUBLE_EQ(r[1].CompressSaved, 35);
    EXPECT_EQ(r[1].NeedStore, 0);
    EXPECT_EQ(r[1].AddedStoreCost, 0);
    EXPECT_EQ(r[1].StoreSavings, 0);

    // Year 2: 73 added; Round(73 x 0.35 - 10.5 - 35) = -20 -> 0, carry 20.
    EXPECT_EQ(r[2].AddedStore, 73);
    EXPECT_EQ(r[2].TotalStore, 173);
    EXPECT_EQ(r[2].UsedStore, 121);
    EXPECT_EQ(r[2].FreeStore, 52);
    // The percentage applies to the rounded 121 GB, not to 173 x 0.7 = 121.1.
    EXPECT_DOUBLE_EQ(r[2].SubAllocSaved, 121 * 0.15);
    EXPECT_DOUBLE_EQ(r[2].CompressSaved, 60.5);
    EXPECT_EQ(r[2].NeedStore, 0);
    EXPECT_EQ(r[2].AddedStoreCost, 14600);
    EXPECT_EQ(r[2].NeedStoreCost, 0);
    EXPECT_EQ(r[2].StoreSavings, 14600);

    // Year 3: 126 added (126.29); Round(126 x 0.35 - 20) = Round(24.1) = 24; the carry resets.
    EXPECT_EQ(r[3].AddedStore, 126);
    EXPECT_EQ(r[3].TotalStore, 299);
    EXPECT_EQ(r[3].UsedStore, 209);
    // The savings of year 2 are not subtracted again here; just the carry of 20 is, because new
    // data is already reduced by the factor 0.35.
    EXPECT_EQ(r[3].NeedStore, 24);
    EXPECT_EQ(r[3].AddedStoreCost, 25200);
    EXPECT_EQ(r[3].NeedStoreCost, 4800);
    EXPECT_EQ(r[3].StoreSavings, 20400);

    // Year 4: 218 added (218.27); Round(218 x 0.35 - 0) = 76.
    EXPECT_EQ(r[4].AddedStore, 218);
    EXPECT_EQ(r[4].TotalStore, 517);
    EXPECT_EQ(r[4].UsedStore, 362);
    EXPECT_EQ(r[4].FreeStore, 155);
    EXPECT_EQ(r[4].NeedStore, 76);
    EXPECT_EQ(r[4].NeedStoreCost, 15200);
    EXPECT_EQ(r[4].StoreSavings, 43600 - 15200);

    for (int y = 1; y <= 4; ++y) {  // existing network as comparison: no other-network pass
        EXPECT_EQ(r[y].CmpCompressSaved, 0);
        EXPECT_EQ(r[y].CmpNeedStore, 0);
        EXPECT_EQ(r[y].CmpNeedStoreCost, 0);
        EXPECT_EQ(r[y].CmpStoreSavings, 0);
    }
}

TEST_F(DwnStoModelTest, StorageSurplusCarriesIntoTheNextYear) {
    p = StorageExample(p);
    p.StoParms[NosCorvane].SavingsFromCompress = 80;  // 1 - a - b = 0.05
    YearArray<StoResultsRec> r{};
    ASSERT_TRUE(RunStorageModel(p, Gigabyte, r));
    // Round(3.65 - 10.5 - 56) = -63, Round(6.3 - 63) = -57, Round(10.9 - 57) = -46: all bought
    // by the saved space.
    for (int y = 2; y <= 4; ++y) {
        // A surplus shows up as a need of 0, never as a negative amount; the carry itself has no
        // result field checked here.
        EXPECT_EQ(r[y].NeedStore, 0) << y;
        EXPECT_EQ(r[y].StoreSavings, r[y].AddedStoreCost) << y;
    }

    // Faster growth uses up the carry within the run. The added amounts also pin rounding of
    // halves upwards: 2025 x 3.5 = 7087.5 -> 7088 and 9113 x 3.5 = 31895.5 -> 31896.
    p.CommonParms.AnnStorageGrwth = 350;
    p.NumYears = 5;
    ASSERT_TRUE(RunStorageModel(p, Gigabyte, r));
    // Growth 350, 1575, 7088, 31896. Year 2: Round(17.5 - 66.5) = -49, carry 49; year 3:
    // Round(78.75 - 49) = 30, carry back to 0; year 4: Round(354.4) = 354; year 5: Round(1594.8).
    EXPECT_EQ(r[2].AddedStore, 350);
    EXPECT_EQ(r[3].AddedStore, 1575);
    EXPECT_EQ(r[4].AddedStore, 7088);
    EXPECT_EQ(r[5].AddedStore, 31896);
    EXPECT_EQ(r[2].NeedStore, 0);
    EXPECT_EQ(r[3].NeedStore, 30);
    EXPECT_EQ(r[4].NeedStore, 354);
    EXPECT_EQ(r[5].NeedStore, 1595);
    EXPECT_EQ(r[5].NeedStoreCost, 1595 * 200);
}

TEST_F(DwnStoModelTest, StorageOtherNetworkPass) {
    p = StorageExample(p);
    p.ComparisonNetwork = NosOther;
    YearArray<StoResultsRec> r{};
    ASSERT_TRUE(RunStorageModel(p, Gigabyte, r));
    EXPECT_DOUBLE_EQ(r[1].CmpCompressSaved, 21);
    EXPECT_EQ(r[1].CmpNeedStore, 0);
    EXPECT_EQ(r[1].CmpStoreSavings, 0);
    // Year 2: Round(73 x 0.7 - 21) = Round(30.1) = 30 at 150 per GB.
    EXPECT_DOUBLE_EQ(r[2].CmpCompressSaved, 36.3);
    EXPECT_EQ(r[2].CmpNeedStore, 30);
    EXPECT_EQ(r[2].CmpNeedStoreCost, 4500);
    // The comparison's savings start from the same full purchase of 73 GB at 200, although its own
    // need is priced at 150.
    EXPECT_EQ(r[2].CmpStoreSavings, 14600 - 4500);
    // Year 2 ended with a need, not a surplus, so nothing is carried: 126 x 0.7 = 88.2.
    EXPECT_EQ(r[3].CmpNeedStore, 88);  // 88.2
    EXPECT_EQ(r[3].CmpStoreSavings, 25200 - 13200);
    EXPECT_EQ(r[4].CmpNeedStore, 153);  // 152.6
    EXPECT_EQ(r[4].CmpNeedStoreCost, 22950);
    EXPECT_EQ(r[4].CmpStoreSavings, 43600 - 22950);
    // Corvane's side is the same as with the existing network as comparison.
    EXPECT_EQ(r[3].NeedStore, 24);
    EXPECT_EQ(r[4].StoreSavings, 28400);
}

TEST_F(DwnStoModelTest, StorageAmountsInTheDisplayUnitPricesPerGigabyte) {
    p = StorageExample(p);
    YearArray<StoResultsRec> r{};
    ASSERT_TRUE(RunStorageModel(p, Megabyte, r));
    EXPECT_EQ(r[1].TotalStore, 102400);
    EXPECT_EQ(r[2].AddedStore, 74752);  // 102400 x 0.73, exactly 73 GB
    // The price stays per gigabyte, so the amount is converted back first: 74752 / 1024 = 73,
    // times 200.
    EXPECT_EQ(r[2].AddedStoreCost, 14600);

    // The program-wide wrapper follows the preferences.
    Parms() = p;
    // This overload takes neither a parameter set nor a unit, so both globals must be set before
    // the call.
    Prefs().DisplayUnits = Megabyte;
    ASSERT_TRUE(RunStorageModel(Results().StoResults));
    EXPECT_EQ(Results().StoResults[1].TotalStore, 102400);
}

}  // namespace
