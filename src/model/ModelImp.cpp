// Implementation model: licences, hardware, software, planning, installation, training and
// maintenance per year, for Corvane and for the comparison network.

#include "model/ModelSupport.h"
#include "model/Models.h"

namespace quillon {

using namespace modeldetail;

// Prices each of two networks year by year: Corvane from its own parameter records, the comparison
// from the network that ComparisonOf picks. Each year is worked out by itself from ImpParms, so
// nothing carries over from one year to the next. Within a year the parts come first, then the
// totals, then the saving, since each step reads what the one before stored. The short overload
// runs the same calculation on the program-wide parameters.
bool RunImplementModel(const ParameterSet& p, YearArray<ImpResultsRec>& results) {
    return Guarded(TraceCat::Model, "MODEL", "RunImplementModel", false, [&] {
        const int c = ComparisonOf(p);
        const int years = ModelYears(p);
        const CommonParmsRec& cp = p.CommonParms;
        // Only the comparison network pays a fee per server.
        const double servers =
            Fin(cp.Hx2and3 + cp.FerrowLanServer + cp.FerrowLanMan + cp.OstrandServer + cp.Other);
        for (int y = 1; y <= years; ++y) {
            const ImpParmsRec& I = p.ImpParms[NosCorvane][y];
            const ImpParmsRec& J = p.ImpParms[c][y];
            ImpResultsRec& r = results[y];

            r.LicCost = Fin(I.LicNumUsers * I.LicDollarsPerUser);
            r.HardCost = Fin(I.HardUpComputer + I.HardUpStorage + I.HardUpMemory + I.HardUpOther);
            r.SoftCost = Fin(I.SoftUpApps + I.SoftUpUtils + I.SoftUpBackup + I.SoftUpOther);
            r.PlanCost = Fin(I.AddTotalPlan);
            r.InstCost = Fin(I.AddTotalInst);
            r.TrainCost = Fin(I.AddTraining);
            r.MaintCost = Fin(I.MaintAndSupp);
            r.TotalCost = Fin(r.LicCost + r.HardCost + r.SoftCost + r.PlanCost + r.InstCost +
                              r.TrainCost + r.MaintCost);

            // The server fee is added on top of the user licences: 10 users at 50, with a fee of
            // 200 on 3 servers, come to 500 + 600 = 1100.
            r.CmpLicCost = Fin(J.LicNumUsers * J.LicDollarsPerUser + J.AddNOSCost * servers);
            r.CmpHardCost =
                Fin(J.HardUpComputer + J.HardUpStorage + J.HardUpMemory + J.HardUpOther);
            r.CmpSoftCost = Fin(J.SoftUpApps + J.SoftUpUtils + J.SoftUpBackup + J.SoftUpOther);
            r.CmpPlanCost = Fin(J.AddTotalPlan);
            r.CmpInstCost = Fin(J.AddTotalInst);
            r.CmpTrainCost = Fin(J.AddTraining);
            r.CmpMaintCost = Fin(J.MaintAndSupp);
            r.CmpTotalCost = Fin(r.CmpLicCost + r.CmpHardCost + r.CmpSoftCost + r.CmpPlanCost +
                                 r.CmpInstCost + r.CmpTrainCost + r.CmpMaintCost);

            // Negative in a year when Corvane costs more than the comparison network.
            r.Savings = Fin(r.CmpTotalCost - r.TotalCost);
        }
        return true;
    });
}

bool RunImplementModel(YearArray<ImpResultsRec>& results) {
    return RunImplementModel(Parms(), results);
}

}  // namespace quillon
