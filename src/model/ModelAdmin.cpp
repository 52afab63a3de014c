// Administration model: administrator hours for the routine tasks and their cost per year.

#include "model/ModelSupport.h"
#include "model/Models.h"

namespace quillon {

using namespace modeldetail;

namespace {

// Works out the hours administrators spend on routine tasks for Corvane and for the comparison
// network, prices them at an hourly rate and stores the yearly saving. A table of member pointers
// ties the minutes and yearly count of a task to its two result fields, so one function serves
// both sides. The two passes share the results array and their order matters: the Corvane pass
// writes the hourly rate that the comparison pass copies.
struct AdminTask {
    double AdminParmsRec::*time;
    double AdminParmsRec::*count;
    double AdminResultsRec::*hours;
    double AdminResultsRec::*cmpHours;
};

// A row here is enough for the hours series, but the totals in AdminSide name their fields one by
// one, so a new task also needs a term in both sums.
constexpr AdminTask kTasks[] = {
    {&AdminParmsRec::TskTimeAddUsr, &AdminParmsRec::NumTimAddUsr, &AdminResultsRec::HrsAddUsr,
     &AdminResultsRec::CmpHrsAddUsr},
    {&AdminParmsRec::TskTimeModUsr, &AdminParmsRec::NumTimModUsr, &AdminResultsRec::HrsModUsr,
     &AdminResultsRec::CmpHrsModUsr},
    {&AdminParmsRec::TskTimeDelUsr, &AdminParmsRec::NumTimDelUsr, &AdminResultsRec::HrsDelUsr,
     &AdminResultsRec::CmpHrsDelUsr},
    {&AdminParmsRec::TskTimeAssRes, &AdminParmsRec::NumTimAssRes, &AdminResultsRec::HrsAssRes,
     &AdminResultsRec::CmpHrsAssRes},
    {&AdminParmsRec::TskTimeAssSec, &AdminParmsRec::NumTimAssSec, &AdminResultsRec::HrsAssSec,
     &AdminResultsRec::CmpHrsAssSec},
    {&AdminParmsRec::TskTimeOther, &AdminParmsRec::NumTimOther, &AdminResultsRec::HrsOther,
     &AdminResultsRec::CmpHrsOther},
};

// One side: hours per task (grown by the task increase), total hours, hourly rate, cost.
void AdminSide(const ParameterSet& p, const AdminParmsRec& a, bool cmp, int years,
               YearArray<AdminResultsRec>& results) {
    constexpr size_t n = std::size(kTasks);
    std::array<double AdminResultsRec::*, n> fields{};
    std::array<double, n> bases{};
    // Example: 15 minutes, 40 times a year on 2 servers, is 1200 minutes, which gives a base of 20
    // hours.
    for (size_t i = 0; i < n; ++i) {
        const AdminTask& t = kTasks[i];
        fields[i] = cmp ? t.cmpHours : t.hours;
        // Task minutes per year across the servers, in hours.
        bases[i] = Round0(a.*t.time * (a.*t.count) * a.NumSvrs / 60);
    }
    GrownSeries(results, fields, bases, a.AnnIncInTsks, years);
    for (int y = 1; y <= years; ++y) {
        AdminResultsRec& r = results[y];
        if (cmp)
            r.CmpTotalHrs = Fin(r.CmpHrsAddUsr + r.CmpHrsModUsr + r.CmpHrsDelUsr + r.CmpHrsAssRes +
                                r.CmpHrsAssSec + r.CmpHrsOther);
        else
            r.TotalHrs = Fin(r.HrsAddUsr + r.HrsModUsr + r.HrsDelUsr + r.HrsAssRes + r.HrsAssSec +
                             r.HrsOther);
    }
    // Both sides pay the same hourly rate: the comparison's side, worked second, takes Corvane's.
    if (cmp)
        CopySeries(results, &AdminResultsRec::CmpHourlyRate, results, &AdminResultsRec::HourlyRate,
                   years);
    else
        GrownSeries(results, &AdminResultsRec::HourlyRate, AdminHourlyRate(p),
                    p.GlobalParms.AnnAdminSalGwth, years);
    // Cost comes last because it multiplies the total hours and the rate that the steps above fill
    // in.
    for (int y = 1; y <= years; ++y) {
        AdminResultsRec& r = results[y];
        if (cmp)
            r.CmpTotalCost = Fin(r.CmpHourlyRate * r.CmpTotalHrs);
        else
            r.TotalCost = Fin(r.HourlyRate * r.TotalHrs);
    }
}

}  // namespace

bool RunAdminModel(const ParameterSet& p, YearArray<AdminResultsRec>& results) {
    return Guarded(TraceCat::Model, "MODEL", "RunAdminModel", false, [&] {
        const int c = ComparisonOf(p);
        const int years = ModelYears(p);
        AdminSide(p, p.AdminParms[NosCorvane], false, years, results);
        AdminSide(p, p.AdminParms[c], true, years, results);
        // Needs both passes done. The saving is positive when the comparison costs more: 12000
        // against Corvane's 9000 gives 3000, and the reverse gives -3000.
        for (int y = 1; y <= years; ++y)
            results[y].Savings = Fin(results[y].CmpTotalCost - results[y].TotalCost);
        return true;
    });
}

bool RunAdminModel(YearArray<AdminResultsRec>& results) { return RunAdminModel(Parms(), results); }

}  // namespace quillon
