// Storage model: growth of the disk storage and the disk each network has to buy. The existing
// network's purchase of the growth is the baseline against which Corvane (and the other network,
// when it is the comparison) is credited with the space that suballocation and compression save.

#include "model/ModelSupport.h"
#include "model/Models.h"
#include "support/Prefs.h"

namespace quillon {

using namespace modeldetail;

namespace {

struct StorageContext {
    int16_t unit;  // storage display unit of the amounts
    double P0, P1, P2;

    // The price of an amount held in the display unit: converted to GB (CvtStorage, which
    // rounds to whole units; from GB to GB that is the rounding alone), times the GB price.
    double Price(double amount, double perGB) const {
        const double gb = unit == Gigabyte ? Round0(amount) : CvtStorage(amount, unit, Gigabyte);
        return Fin(gb * perGB);
    }
};

// Steps shared by both passes: growth of the capacity, the space in use and the free space.
double GrowStore(const ParameterSet& p, YearArray<StoResultsRec>& res, int y) {
    const CommonParmsRec& cp = p.CommonParms;
    StoResultsRec& r = res[y];
    const double g = Round0(res[y - 1].TotalStore * (cp.AnnStorageGrwth / 100));
    r.AddedStore = g;
    r.TotalStore = Fin(res[y - 1].TotalStore + g);
    r.UsedStore = Round0(r.TotalStore * (cp.AvgUsedStorage / 100));
    r.FreeStore = Fin(r.TotalStore - r.UsedStore);
    return g;
}

// The disk a year has to buy: never below zero; space saved beyond the growth is carried into the
// next year.
double NeedAfterCarry(double need, double& carry) {
    if (need < 0) {
        carry = -need;
        return 0;
    }
    carry = 0;
    return need;
}

void FirstYearStore(const ParameterSet& p, const StorageContext& ctx, StoResultsRec& r) {
    const CommonParmsRec& cp = p.CommonParms;
    r.TotalStore = Fin(CvtStorage(cp.TotalStorage, Gigabyte, ctx.unit));
    r.UsedStore = Round0(r.TotalStore * (cp.AvgUsedStorage / 100));
    r.AddedStore = 0;
    r.FreeStore = Fin(r.TotalStore - r.UsedStore);
}

}  // namespace

bool modeldetail::StorageModel(const ParameterSet& p, int16_t displayUnit,
                               YearArray<StoResultsRec>& results, bool otherPass) {
    return Guarded(TraceCat::Model, "MODEL", "RunStorageModel", false, [&] {
        results.fill(StoResultsRec{});
        const int c = ComparisonOf(p);
        const int years = ModelYears(p);
        const StorageContext ctx{displayUnit, p.StoParms[NosCorvane].AvgCostPerHardDiskGB,
                                 p.StoParms[NosExisting].AvgCostPerHardDiskGB,
                                 p.StoParms[NosOther].AvgCostPerHardDiskGB};
        const double a = p.StoParms[NosCorvane].SavingsFromSubAlloc / 100;
        const double b = p.StoParms[NosCorvane].SavingsFromCompress / 100;
        const double b2 = p.StoParms[NosOther].SavingsFromCompress / 100;

        // Corvane pass.
        {
            StoResultsRec& r = results[1];
            FirstYearStore(p, ctx, r);
            r.SubAllocSaved = Fin(r.UsedStore * a);
            r.CompressSaved = Fin(r.UsedStore * b);
            r.NeedStore = 0;
            r.AddedStoreCost = ctx.Price(r.AddedStore, ctx.P1);
            r.StoreSavings = Fin(r.AddedStoreCost - ctx.Price(r.NeedStore, ctx.P0));
            r.NeedStoreCost = ctx.Price(r.NeedStore, ctx.P0);
        }
        double carry = 0;  // surplus saved space carried into the next year
        for (int y = 2; y <= years; ++y) {
            StoResultsRec& r = results[y];
            const double g = GrowStore(p, results, y);
            r.SubAllocSaved = Fin(r.UsedStore * a);
            r.CompressSaved = Fin(r.UsedStore * b);
            const double need =
                y == 2
                    ? Round0(g * (1 - a - b) - results[1].SubAllocSaved - results[1].CompressSaved)
                    : Round0(g * (1 - a - b) - carry);
            r.NeedStore = NeedAfterCarry(need, carry);
            r.AddedStoreCost = ctx.Price(r.AddedStore, ctx.P1);
            r.NeedStoreCost = ctx.Price(r.NeedStore, ctx.P0);
            r.StoreSavings = Fin(r.AddedStoreCost - r.NeedStoreCost);
        }

        // Other-network pass, only when it is the comparison.
        if (otherPass && c == NosOther) {
            {
                StoResultsRec& r = results[1];
                FirstYearStore(p, ctx, r);
                r.CmpCompressSaved = Fin(r.UsedStore * b2);
                r.CmpNeedStore = 0;
                r.AddedStoreCost = ctx.Price(r.AddedStore, ctx.P1);
                r.CmpStoreSavings = Fin(r.AddedStoreCost - ctx.Price(r.CmpNeedStore, ctx.P2));
            }
            for (int y = 2; y <= years; ++y) {
                StoResultsRec& r = results[y];
                const double g = GrowStore(p, results, y);
                r.CmpCompressSaved = Fin(r.UsedStore * b2);
                const double need = y == 2 ? Round0(g * (1 - b2) - results[1].CmpCompressSaved)
                                           : Round0(g * (1 - b2) - carry);
                r.CmpNeedStore = NeedAfterCarry(need, carry);
                r.AddedStoreCost = ctx.Price(r.AddedStore, ctx.P1);
                r.CmpNeedStoreCost = ctx.Price(r.CmpNeedStore, ctx.P2);
                r.CmpStoreSavings = Fin(r.AddedStoreCost - r.CmpNeedStoreCost);
            }
        }
        return true;
    });
}

bool RunStorageModel(const ParameterSet& p, int16_t displayUnit,
                     YearArray<StoResultsRec>& results) {
    return modeldetail::StorageModel(p, displayUnit, results, true);
}

bool RunStorageModel(YearArray<StoResultsRec>& results) {
    return RunStorageModel(Parms(), static_cast<int16_t>(Prefs().DisplayUnits), results);
}

}  // namespace quillon
