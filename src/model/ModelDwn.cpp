// Downtime model: user hours lost while servers are down, and their cost.

#include "model/ModelSupport.h"
#include "model/Models.h"

namespace quillon {

using namespace modeldetail;

namespace {

void DwnSide(const ParameterSet& p, const DwnParmsRec& d, bool cmp, int years,
             YearArray<DwnResultsRec>& results) {
    const double k = 52.0 / 60.0;  // weeks per year over minutes per hour
    // 500 users at 40 percent give 200 affected users; with 30 minutes a week, year 1 loses 30 *
    // 52 / 60 * 200 = 5200 hours.
    double u = Round0(p.CommonParms.NetworkUsrs * d.usersunprod / 100);  // affected users
    double m = d.DTminwksrvr;                                            // minutes per week
    double lost[MaxYears + 1] = {};
    lost[1] = Round0(m * k * u);
    // Each year builds on the one before: the user count is carried on as rounded, while the
    // minutes do not go through Round0. Both growths multiply in the lost hours.
    for (int y = 2; y <= years; ++y) {
        u = Round0(u * (1 + p.CommonParms.EstAnnUserGrwth / 100));
        m = Fin(m * (1 + d.incindwntim / 100));
        lost[y] = Round0(m * k * u);
    }
    // 2080 hours are 52 weeks of 40; year 1 uses this rate as it is and growth starts in year 2.
    double rate = Round0(p.GlobalParms.AvgUserSal / 2080);
    for (int y = 1; y <= years; ++y) {
        if (y > 1) rate = Grow(rate, p.GlobalParms.AnnUserSalGwth);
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

bool RunDownTModel(const ParameterSet& p, YearArray<DwnResultsRec>& results) {
    return Guarded(TraceCat::Model, "MODEL", "RunDownTModel", false, [&] {
        // Clears the entries beyond the computed years too, so no figures of an earlier run stay.
        results.fill(DwnResultsRec{});
        const int c = ComparisonOf(p);
        const int years = ModelYears(p);
        DwnSide(p, p.DwnParms[NosCorvane], false, years, results);
        DwnSide(p, p.DwnParms[c], true, years, results);
        // Needs the costs of both sides.
        for (int y = 1; y <= years; ++y)
            results[y].Savings = Fin(results[y].CmpTotalCost - results[y].TotalCost);
        return true;
    });
}

bool RunDownTModel(YearArray<DwnResultsRec>& results) { return RunDownTModel(Parms(), results); }

}  // namespace quillon
