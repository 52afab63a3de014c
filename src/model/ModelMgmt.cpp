// Management model: administrator hours for ongoing network management and their cost per year.

#include "model/ModelSupport.h"
#include "model/Models.h"

namespace quillon {

using namespace modeldetail;

namespace {

// Turns monthly management hours into yearly hours, totals and costs for Corvane and the
// comparison network, then stores the difference as the saving. A table of member pointers lets
// one function fill either side's fields. The hourly rate is worked out once, in the Corvane pass,
// and the comparison pass copies it from the shared results, so Corvane must come first. A caller
// that has already run the administration model can hand in its results, and the rate is then
// taken from there.
struct MgmtItem {
    double MgmtParmsRec::*monthly;
    double MgmtResultsRec::*hours;
    double MgmtResultsRec::*cmpHours;
};

// The hours series follow this table, while the two sums in MgmtSide spell out their fields; an
// item added here must be added to both sums too.
constexpr MgmtItem kItems[] = {
    {&MgmtParmsRec::Server, &MgmtResultsRec::HrsServer, &MgmtResultsRec::CmpHrsServer},
    {&MgmtParmsRec::Desktop, &MgmtResultsRec::HrsDesktop, &MgmtResultsRec::CmpHrsDesktop},
    {&MgmtParmsRec::SWLic, &MgmtResultsRec::HrsSWLic, &MgmtResultsRec::CmpHrsSWLic},
    {&MgmtParmsRec::Security, &MgmtResultsRec::HrsSecurity, &MgmtResultsRec::CmpHrsSecurity},
    {&MgmtParmsRec::SWDist, &MgmtResultsRec::HrsSWDist, &MgmtResultsRec::CmpHrsSWDist},
    {&MgmtParmsRec::Virus, &MgmtResultsRec::HrsVirus, &MgmtResultsRec::CmpHrsVirus},
    {&MgmtParmsRec::PrintQ, &MgmtResultsRec::HrsPrintQ, &MgmtResultsRec::CmpHrsPrintQ},
    {&MgmtParmsRec::Router, &MgmtResultsRec::HrsRouter, &MgmtResultsRec::CmpHrsRouter},
    {&MgmtParmsRec::Other, &MgmtResultsRec::HrsOther, &MgmtResultsRec::CmpHrsOther},
};

// adminRates, when given, holds the administration model's hourly rates of the same set.
void MgmtSide(const ParameterSet& p, const MgmtParmsRec& m, bool cmp, int years,
              YearArray<MgmtResultsRec>& results, const YearArray<AdminResultsRec>* adminRates) {
    constexpr size_t n = std::size(kItems);
    std::array<double MgmtResultsRec::*, n> fields{};
    std::array<double, n> bases{};
    // The member pointer is applied before the multiplication, so 10 hours a month gives a base of
    // 120 hours a year.
    for (size_t i = 0; i < n; ++i) {
        fields[i] = cmp ? kItems[i].cmpHours : kItems[i].hours;
        bases[i] = Round0(m.*kItems[i].monthly * 12);  // monthly hours to a year
    }
    GrownSeries(results, fields, bases, m.AnnIncHrPerYr, years);
    for (int y = 1; y <= years; ++y) {
        MgmtResultsRec& r = results[y];
        if (cmp)
            r.CmpTotalHrs = Fin(r.CmpHrsServer + r.CmpHrsDesktop + r.CmpHrsSWLic +
                                r.CmpHrsSecurity + r.CmpHrsSWDist + r.CmpHrsVirus + r.CmpHrsPrintQ +
                                r.CmpHrsRouter + r.CmpHrsOther);
        else
            r.TotalHrs = Fin(r.HrsServer + r.HrsDesktop + r.HrsSWLic + r.HrsSecurity + r.HrsSWDist +
                             r.HrsVirus + r.HrsPrintQ + r.HrsRouter + r.HrsOther);
    }
    // Both sides pay the same hourly rate: the comparison's side, worked second, takes Corvane's.
    // It is the administration model's rate, grown from the same salary the same way.
    if (cmp)
        CopySeries(results, &MgmtResultsRec::CmpHourlyRate, results, &MgmtResultsRec::HourlyRate,
                   years);
    else if (adminRates)
        CopySeries(results, &MgmtResultsRec::HourlyRate, *adminRates, &AdminResultsRec::HourlyRate,
                   years);
    else
        GrownSeries(results, &MgmtResultsRec::HourlyRate, AdminHourlyRate(p),
                    p.GlobalParms.AnnAdminSalGwth, years);
    // Runs after the totals and the rate are in place for the same side, since the product reads
    // both.
    for (int y = 1; y <= years; ++y) {
        MgmtResultsRec& r = results[y];
        if (cmp)
            r.CmpTotalCost = Fin(r.CmpTotalHrs * r.CmpHourlyRate);
        else
            r.TotalCost = Fin(r.TotalHrs * r.HourlyRate);
    }
}

}  // namespace

// The optional administration results must already hold hourly rates for years 1 to the model's
// year count, worked from the same parameter set. With a null pointer the rate is grown here from
// the administrator salary instead.
bool modeldetail::ManageModel(const ParameterSet& p, YearArray<MgmtResultsRec>& results,
                              const YearArray<AdminResultsRec>* adminRates) {
    return Guarded(TraceCat::Model, "MODEL", "RunManageModel", false, [&] {
        const int c = ComparisonOf(p);
        const int years = ModelYears(p);
        // The comparison pass ignores adminRates and reads the HourlyRate that this first pass
        // leaves in results.
        MgmtSide(p, p.MgmtParms[NosCorvane], false, years, results, adminRates);
        MgmtSide(p, p.MgmtParms[c], true, years, results, adminRates);
        for (int y = 1; y <= years; ++y)
            results[y].Savings = Fin(results[y].CmpTotalCost - results[y].TotalCost);
        return true;
    });
}

// Passes no administration results, so this model can run alone without depending on an earlier
// administration run.
bool RunManageModel(const ParameterSet& p, YearArray<MgmtResultsRec>& results) {
    return modeldetail::ManageModel(p, results, nullptr);
}

bool RunManageModel(YearArray<MgmtResultsRec>& results) { return RunManageModel(Parms(), results); }

}  // namespace quillon
