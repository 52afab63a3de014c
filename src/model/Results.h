#pragma once
// The result set: one record per model year (index 1..MaxYears, index 0 unused) for each of the
// seven models. Field names are those the views, tables, texts and the report refer to.

#include "model/Params.h"

namespace quillon {

// Implementation model: Corvane's items, the yearly saving, then the comparison network's items.
struct ImpResultsRec {
    double LicCost = 0;
    double HardCost = 0;
    double SoftCost = 0;
    double PlanCost = 0;
    double InstCost = 0;
    double TrainCost = 0;
    double MaintCost = 0;
    double TotalCost = 0;
    double Savings = 0;  // CmpTotalCost - TotalCost
    double CmpLicCost = 0;
    double CmpHardCost = 0;
    double CmpSoftCost = 0;
    double CmpPlanCost = 0;
    double CmpInstCost = 0;
    double CmpTrainCost = 0;
    double CmpMaintCost = 0;
    double CmpTotalCost = 0;

    bool operator==(const ImpResultsRec&) const = default;
};

// Administration model: administrator hours per task and year.
struct AdminResultsRec {
    double HrsAddUsr = 0;
    double HrsModUsr = 0;
    double HrsDelUsr = 0;
    double HrsAssRes = 0;
    double HrsAssSec = 0;
    double HrsOther = 0;
    double TotalHrs = 0;
    double HourlyRate = 0;
    double TotalCost = 0;
    double Savings = 0;  // CmpTotalCost - TotalCost
    double CmpHrsAddUsr = 0;
    double CmpHrsModUsr = 0;
    double CmpHrsDelUsr = 0;
    double CmpHrsAssRes = 0;
    double CmpHrsAssSec = 0;
    double CmpHrsOther = 0;
    double CmpTotalHrs = 0;
    double CmpHourlyRate = 0;
    double CmpTotalCost = 0;

    bool operator==(const AdminResultsRec&) const = default;
};

// Management model: management hours per item and year.
struct MgmtResultsRec {
    double HrsServer = 0;
    double HrsDesktop = 0;
    double HrsSWLic = 0;
    double HrsSecurity = 0;
    double HrsSWDist = 0;
    double HrsVirus = 0;
    double HrsPrintQ = 0;
    double HrsRouter = 0;
    double HrsOther = 0;
    double TotalHrs = 0;
    double HourlyRate = 0;
    double TotalCost = 0;
    double Savings = 0;  // CmpTotalCost - TotalCost
    double CmpHrsServer = 0;
    double CmpHrsDesktop = 0;
    double CmpHrsSWLic = 0;
    double CmpHrsSecurity = 0;
    double CmpHrsSWDist = 0;
    double CmpHrsVirus = 0;
    double CmpHrsPrintQ = 0;
    double CmpHrsRouter = 0;
    double CmpHrsOther = 0;
    double CmpTotalHrs = 0;
    double CmpHourlyRate = 0;
    double CmpTotalCost = 0;

    bool operator==(const MgmtResultsRec&) const = default;
};

// Productivity model: user hours gained per application kind and their value. No saving field.
struct ProdResultsRec {
    double HrsEmail = 0;
    double HrsSched = 0;
    double HrsCollab = 0;
    double HrsDocMan = 0;
    double HrsOnlineFrm = 0;
    double TotalHrs = 0;
    double HourlyRate = 0;
    double TotalValue = 0;
    double CmpHrsEmail = 0;
    double CmpHrsSched = 0;
    double CmpHrsCollab = 0;
    double CmpHrsDocMan = 0;
    double CmpHrsOnlineFrm = 0;
    double CmpTotalHrs = 0;
    double CmpHourlyRate = 0;
    double CmpTotalValue = 0;

    bool operator==(const ProdResultsRec&) const = default;
};

// Downtime model: user hours lost to downtime and their cost.
struct DwnResultsRec {
    double LostHrs = 0;
    double HourlyRate = 0;
    double TotalCost = 0;
    double CmpLostHrs = 0;
    double CmpHourlyRate = 0;
    double CmpTotalCost = 0;
    double Savings = 0;  // CmpTotalCost - TotalCost

    bool operator==(const DwnResultsRec&) const = default;
};

// Storage model; amounts in the storage display unit of the preferences. The four Cmp fields are
// computed only when the comparison network is the other network (2), otherwise they are 0.
struct StoResultsRec {
    double TotalStore = 0;
    double UsedStore = 0;
    double AddedStore = 0;
    double FreeStore = 0;
    double AddedStoreCost = 0;
    double SubAllocSaved = 0;
    double CompressSaved = 0;
    double NeedStore = 0;
    double NeedStoreCost = 0;
    double StoreSavings = 0;
    double CmpCompressSaved = 0;
    double CmpNeedStore = 0;
    double CmpNeedStoreCost = 0;
    double CmpStoreSavings = 0;

    bool operator==(const StoResultsRec&) const = default;
};

// Summary model: Corvane's fields first, then the comparison network's. NetPresentValue,
// ReturnRate and BreakEvenMonth (and their Cmp counterparts) are held in the year-1 record only.
// ReturnRate is a percentage; 10000 / -10000 mean that no rate was found. BreakEvenMonth is a
// month counted from the first month of year 2, or -1 when the costs are not recovered.
// Corvane's figures come from the yearly flows Benefit - ImpCost (costs ImpCost, benefits
// Benefit); the Cmp figures from the comparison network's own flows CmpBenefit - CmpImpCost.
struct SummaryResultsRec {
    double ImpCost = 0;
    double AdminCost = 0;
    double MgmtCost = 0;
    double DwnCost = 0;
    double StoCost = 0;
    double YearCost = 0;
    double GraphCumCost = 0;  // cost series of the cumulative summary graph (= CumCost)
    double CountedCost = 0;
    double CumCost = 0;
    double CostPerUser = 0;
    double CumUsers = 0;
    double ProdValue = 0;
    double StoSavings = 0;
    double CostSavings = 0;
    double Benefit = 0;
    double CumBenefit = 0;
    double NetPresentValue = 0;
    double ReturnRate = 0;
    double BreakEvenMonth = 0;

    double CmpImpCost = 0;
    double CmpAdminCost = 0;
    double CmpMgmtCost = 0;
    double CmpDwnCost = 0;
    double CmpStoCost = 0;
    double CmpYearCost = 0;
    double CmpCountedCost = 0;
    double CmpCumCost = 0;
    double CmpCostPerUser = 0;
    double CmpCumUsers = 0;
    double CmpProdValue = 0;
    double CmpStoSavings = 0;
    double CmpBenefit = 0;
    double CmpCumBenefit = 0;
    double CostDiff = 0;
    double CmpNetPresentValue = 0;
    double CmpReturnRate = 0;
    double CmpBreakEvenMonth = 0;

    bool operator==(const SummaryResultsRec&) const = default;
};

struct ResultSet {
    YearArray<ImpResultsRec> ImpResults{};
    YearArray<AdminResultsRec> AdminResults{};
    YearArray<MgmtResultsRec> MgmtResults{};
    YearArray<ProdResultsRec> ProdResults{};
    YearArray<DwnResultsRec> DwnResults{};
    YearArray<StoResultsRec> StoResults{};
    YearArray<SummaryResultsRec> SummaryResults{};

    bool operator==(const ResultSet&) const = default;
};

// The program-wide result set of the open analysis.
ResultSet& Results();

}  // namespace quillon
