// Downtime model: user hours lost while servers are down, and their cost.

#include "model/ModelSupport.h"
#include "model/Models.h"

namespace quillon {

using namespace modeldetail;

namespace {

// One side; rates[1..years] are the users' hourly rates, the same for both sides.
void DwnSide(const ParameterSet& p, const DwnParmsRec& d, bool cmp, int years, const double* rates,
             YearArray<DwnResultsRec>& results) {
    const double k = 52.0 / 60.0;  // weeks per year over minutes per hour
    double u = Round0(p.CommonParms.NetworkUsrs * d.usersunprod / 100);  // affected users
    double m = d.DTminwksrvr;                                            // minutes per week
    double lost[MaxYears + 1] = {};
    lost[1] = Round0(m * k * u);
    for (int y = 2; y <= years; ++y) {
        u = Round0(u * (1 + p.CommonParms.EstAnnUserGrwth / 100));
        m = Fin(m * (1 + d.incindwntim / 100));
        lost[y] = Round0(m * k * u);
    }
    for (int y = 1; y <= years; ++y) {
        const double rate = rates[y];
        DwnResultsRec& r = results[y];
        const double cost = Round0(lost[y] * rate);
        if (cmp) {
            r.CmpLostHrs = lost[y];
            r.CmpHourlyRate = rate;
            r.CmpTotalCost = cost;
        } else {
            r.LostHrs = lost[y];
            r.HourlyRate = rate;
            r.TotalCost = cost;
        }
    }
}

}  // namespace

bool modeldetail::DownTModel(const ParameterSet& p, YearArray<DwnResultsRec>& results,
                             const YearArray<ProdResultsRec>* prodRates) {
    return Guarded(TraceCat::Model, "MODEL", "RunDownTModel", false, [&] {
        results.fill(DwnResultsRec{});
        const int c = ComparisonOf(p);
        const int years = ModelYears(p);
        // The users' hourly rate of 2080 working hours a year, grown year by year: the
        // productivity model's own where it ran on the same set.
        double rates[MaxYears + 1] = {};
        if (prodRates) {
            for (int y = 1; y <= years; ++y) rates[y] = (*prodRates)[y].HourlyRate;
        } else {
            rates[1] = UserHourlyRate(p);
            for (int y = 2; y <= years; ++y)
                rates[y] = Grow(rates[y - 1], p.GlobalParms.AnnUserSalGwth);
        }
        DwnSide(p, p.DwnParms[NosCorvane], false, years, rates, results);
        DwnSide(p, p.DwnParms[c], true, years, rates, results);
        for (int y = 1; y <= years; ++y)
            results[y].Savings = Fin(results[y].CmpTotalCost - results[y].TotalCost);
        return true;
    });
}

bool RunDownTModel(const ParameterSet& p, YearArray<DwnResultsRec>& results) {
    return modeldetail::DownTModel(p, results, nullptr);
}

bool RunDownTModel(YearArray<DwnResultsRec>& results) { return RunDownTModel(Parms(), results); }

}  // namespace quillon
