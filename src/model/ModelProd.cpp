// Productivity model: user hours that the network applications give back, and their value.

#include "model/ModelSupport.h"
#include "model/Models.h"

namespace quillon {

using namespace modeldetail;

namespace {

// Values the user hours that network applications give back, for Corvane and, on request, for the
// comparison network. Monthly hours per user become yearly hours for all users of the
// applications, grow with the user count, and are summed and multiplied by the users' hourly rate.
// Both sides write to one results array, and the comparison pass copies the rate left there by the
// Corvane pass, which therefore has to run first.
struct ProdItem {
    double ProdParmsRec::*perUser;
    double ProdResultsRec::*hours;
    double ProdResultsRec::*cmpHours;
};

constexpr ProdItem kItems[] = {
    {&ProdParmsRec::Email, &ProdResultsRec::HrsEmail, &ProdResultsRec::CmpHrsEmail},
    {&ProdParmsRec::Sched, &ProdResultsRec::HrsSched, &ProdResultsRec::CmpHrsSched},
    {&ProdParmsRec::Collab, &ProdResultsRec::HrsCollab, &ProdResultsRec::CmpHrsCollab},
    {&ProdParmsRec::DocMan, &ProdResultsRec::HrsDocMan, &ProdResultsRec::CmpHrsDocMan},
    {&ProdParmsRec::OnlineFrm, &ProdResultsRec::HrsOnlineFrm, &ProdResultsRec::CmpHrsOnlineFrm},
};

void ProdSide(const ParameterSet& p, const ProdParmsRec& q, bool cmp, int years,
              YearArray<ProdResultsRec>& results) {
    // The number of users grows; the hours per user do not.
    constexpr size_t n = std::size(kItems);
    std::array<double ProdResultsRec::*, n> fields{};
    std::array<double, n> bases{};
    // Example: half an hour a month for each of 100 users is 0.5 * 100 * 12, a base of 600 hours a
    // year.
    for (size_t i = 0; i < n; ++i) {
        fields[i] = cmp ? kItems[i].cmpHours : kItems[i].hours;
        bases[i] = Round0(q.*kItems[i].perUser * q.UserUsingNewApps * 12);
    }
    GrownSeries(results, fields, bases, p.CommonParms.EstAnnUserGrwth, years);
    for (int y = 1; y <= years; ++y) {
        ProdResultsRec& r = results[y];
        if (cmp)
            r.CmpTotalHrs = Fin(r.CmpHrsEmail + r.CmpHrsSched + r.CmpHrsCollab + r.CmpHrsDocMan +
                                r.CmpHrsOnlineFrm);
        else
            r.TotalHrs = Fin(r.HrsEmail + r.HrsSched + r.HrsCollab + r.HrsDocMan + r.HrsOnlineFrm);
    }
    // Both sides pay the same hourly rate: the comparison's side, worked second, takes Corvane's.
    if (cmp)
        CopySeries(results, &ProdResultsRec::CmpHourlyRate, results, &ProdResultsRec::HourlyRate,
                   years);
    else
        GrownSeries(results, &ProdResultsRec::HourlyRate, UserHourlyRate(p),
                    p.GlobalParms.AnnUserSalGwth, years);
    // Reads the totals and the rate set above for this side, so it has to stay the last step.
    for (int y = 1; y <= years; ++y) {
        ProdResultsRec& r = results[y];
        if (cmp)
            r.CmpTotalValue = Fin(r.CmpTotalHrs * r.CmpHourlyRate);
        else
            r.TotalValue = Fin(r.TotalHrs * r.HourlyRate);
    }
}

}  // namespace

// Without comparisonSide the Cmp fields keep the reset state given by the fill, and Corvane's
// hours, rate and value come out the same, because its pass reads nothing from the comparison's.
bool modeldetail::ProductModel(const ParameterSet& p, YearArray<ProdResultsRec>& results,
                               bool comparisonSide) {
    return Guarded(TraceCat::Model, "MODEL", "RunProductModel", false, [&] {
        // Clears figures of an earlier run, including years beyond the present year count and a
        // comparison side that is now skipped.
        results.fill(ProdResultsRec{});
        const int c = ComparisonOf(p);
        const int years = ModelYears(p);
        ProdSide(p, p.ProdParms[NosCorvane], false, years, results);
        if (comparisonSide) ProdSide(p, p.ProdParms[c], true, years, results);
        return true;
    });
}

bool RunProductModel(const ParameterSet& p, YearArray<ProdResultsRec>& results) {
    return modeldetail::ProductModel(p, results, true);
}

bool RunProductModel(YearArray<ProdResultsRec>& results) {
    return RunProductModel(Parms(), results);
}

}  // namespace quillon
