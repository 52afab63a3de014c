#pragma once
// The numeric entry fields of the profile windows and the parameters they edit. Each window has
// one table: per page, runs of fields (tnm<name><number>, spin spn<name><number>) bound in turn to
// parameters of one network's record, with each field's descriptor and length. The same table
// makes the fields, loads them and writes them back.

#include <span>
#include <variant>

#include "model/ParamRanges.h"
#include "model/Params.h"
#include "support/Txtnum.h"

namespace quillon {

// A figure of one record of the parameter set.
using ParmMember =
    std::variant<double GlobalParmsRec::*, double CommonParmsRec::*, double ImpParmsRec::*,
                 double AdminParmsRec::*, double MgmtParmsRec::*, double ProdParmsRec::*,
                 double DwnParmsRec::*, double StoParmsRec::*, double SummaryParmsRec::*>;

// One field: the figure it edits, its descriptor and the most characters it takes.
struct FieldBinding {
    ParmMember parm;
    const char* tag;
    int maxLength;
};

// The network of a run whose network the window chooses as it loads (the compared network).
inline constexpr int ComparedNetwork = -1;

// A run of fields on one page: fields <first>, <first> + 1, ... bound to fields[0], fields[1], ...
// of the given network's records (records without networks ignore it).
struct BindingGroup {
    int page;  // the page (pnl<page>) the fields are on
    // Between the prefix and the number: "" for tnm<k>, "NosLic" for tnmNosLic<k>.
    const char* name;
    int first;
    int network;  // NosCorvane, NosExisting, NosOther or ComparedNetwork
    std::span<const FieldBinding> fields;
};

// The table of one window.
struct WindowBindings {
    const char* window;
    std::span<const BindingGroup> groups;
};

// Where bound figures are read and written.
struct BindingTarget {
    ParameterSet* parms = nullptr;
    int comparedNetwork = NosExisting;  // the network of runs bound to ComparedNetwork
    ImpParmsRec* imp = nullptr;         // the implementation record edited (one year of a copy)
};

// The network a run edits.
int NetworkOf(const BindingGroup& g, int comparedNetwork);
// The figure a binding edits; nullptr for an implementation figure when the target has no
// implementation record.
double* BoundParm(const BindingTarget& t, const BindingGroup& g, const FieldBinding& b);
// The descriptor that opening an analysis applies to the figure (ParamRanges' TagOf).
const char* RangeTagOf(const ParmMember& m, int network);

// A field made from a binding.
struct BoundField {
    TnmField* field = nullptr;
    const BindingGroup* group = nullptr;
    const FieldBinding* binding = nullptr;
};

inline constexpr int AllPages = -1;
// tnmSetValue of every bound field (on the given page) from its figure.
void LoadBoundFields(std::span<const BoundField> fields, const BindingTarget& t,
                     int page = AllPages);
// Writes every bound field (on the given page) back with tnmGetValueToStore, so a field the user
// left as it was keeps its figure exactly.
void SaveBoundFields(std::span<const BoundField> fields, const BindingTarget& t,
                     int page = AllPages);

// ---- The windows' tables ----------------------------------------------------------------------

namespace bindings {

inline constexpr FieldBinding kUserSalary[] = {
    {&GlobalParmsRec::AvgUserSal, FieldTag::Salary, 12},
    {&GlobalParmsRec::AnnUserSalGwth, FieldTag::Percent, 4},
};

// Implementation: per network the licence row and the thirteen costs of the year shown, and the
// current network profile.
inline constexpr FieldBinding kImpLicence[] = {
    {&ImpParmsRec::LicNumUsers, FieldTag::Licences, 8},
    {&ImpParmsRec::LicDollarsPerUser, FieldTag::Money, 12},
};
inline constexpr FieldBinding kImpCosts[] = {
    {&ImpParmsRec::HardUpComputer, FieldTag::Money, 12},
    {&ImpParmsRec::HardUpStorage, FieldTag::Money, 12},
    {&ImpParmsRec::HardUpMemory, FieldTag::Money, 12},
    {&ImpParmsRec::HardUpOther, FieldTag::Money, 12},
    {&ImpParmsRec::SoftUpApps, FieldTag::Money, 12},
    {&ImpParmsRec::SoftUpUtils, FieldTag::Money, 12},
    {&ImpParmsRec::SoftUpBackup, FieldTag::Money, 12},
    {&ImpParmsRec::SoftUpOther, FieldTag::Money, 12},
    {&ImpParmsRec::AddTotalPlan, FieldTag::Money, 12},
    {&ImpParmsRec::AddTotalInst, FieldTag::Money, 12},
    {&ImpParmsRec::AddTraining, FieldTag::Money, 12},
    {&ImpParmsRec::AddNOSCost, FieldTag::Money, 12},
    {&ImpParmsRec::MaintAndSupp, FieldTag::Money, 12},
};
// The users and storage descriptors are set again by the window's mode.
inline constexpr FieldBinding kImpCommon[] = {
    {&CommonParmsRec::NetworkUsrs, FieldTag::UsersWhileTyping, 6},
    {&CommonParmsRec::EstAnnUserGrwth, FieldTag::Percent, 4},
    {&CommonParmsRec::Hx2and3, FieldTag::Count, 6},
    {&CommonParmsRec::FerrowLanServer, FieldTag::Count, 6},
    {&CommonParmsRec::FerrowLanMan, FieldTag::Count, 6},
    {&CommonParmsRec::OstrandServer, FieldTag::Count, 6},
    {&CommonParmsRec::Other, FieldTag::Count, 6},
    {&CommonParmsRec::TotalStorage, FieldTag::StorageWhileTyping, 8},
    {&CommonParmsRec::AvgUsedStorage, FieldTag::Percent, 4},
    {&CommonParmsRec::AnnStorageGrwth, FieldTag::Percent, 4},
};
inline constexpr int ImpCurrentPage = 4;
inline constexpr BindingGroup kImp[] = {
    {0, "NosLic", 0, NosCorvane, kImpLicence},        {0, "", 0, NosCorvane, kImpCosts},
    {1, "NosLic", 2, NosExisting, kImpLicence},       {1, "", 13, NosExisting, kImpCosts},
    {2, "NosLic", 4, NosOther, kImpLicence},          {2, "", 26, NosOther, kImpCosts},
    {ImpCurrentPage, "", 52, NosCorvane, kImpCommon},
};

// Administration: per task time and count, then the servers and the yearly increase; page 1
// edits the network the window names.
inline constexpr FieldBinding kAdminTasks[] = {
    {&AdminParmsRec::TskTimeAddUsr, FieldTag::MinutesPerTask, 6},
    {&AdminParmsRec::NumTimAddUsr, FieldTag::TaskCount, 5},
    {&AdminParmsRec::TskTimeModUsr, FieldTag::MinutesPerTask, 6},
    {&AdminParmsRec::NumTimModUsr, FieldTag::TaskCount, 5},
    {&AdminParmsRec::TskTimeDelUsr, FieldTag::MinutesPerTask, 6},
    {&AdminParmsRec::NumTimDelUsr, FieldTag::TaskCount, 5},
    {&AdminParmsRec::TskTimeAssRes, FieldTag::MinutesPerTask, 6},
    {&AdminParmsRec::NumTimAssRes, FieldTag::TaskCount, 5},
    {&AdminParmsRec::TskTimeAssSec, FieldTag::MinutesPerTask, 6},
    {&AdminParmsRec::NumTimAssSec, FieldTag::TaskCount, 5},
    {&AdminParmsRec::TskTimeOther, FieldTag::MinutesPerTask, 6},
    {&AdminParmsRec::NumTimOther, FieldTag::TaskCount, 5},
    {&AdminParmsRec::NumSvrs, FieldTag::Count, 6},
    {&AdminParmsRec::AnnIncInTsks, FieldTag::Percent, 4},
};
inline constexpr FieldBinding kAdminSalary[] = {
    {&GlobalParmsRec::AvgAdminSal, FieldTag::Salary, 12},
    {&GlobalParmsRec::AnnAdminSalGwth, FieldTag::Percent, 4},
};
inline constexpr BindingGroup kAdm[] = {
    {0, "", 0, NosCorvane, kAdminTasks},
    {1, "", 14, ComparedNetwork, kAdminTasks},
    {2, "", 28, NosCorvane, kAdminSalary},
};

// Management: nine tasks and the yearly increase, per network.
inline constexpr FieldBinding kMgmtRows[] = {
    {&MgmtParmsRec::Server, FieldTag::PersonHours, 5},
    {&MgmtParmsRec::Desktop, FieldTag::PersonHours, 5},
    {&MgmtParmsRec::SWLic, FieldTag::PersonHours, 5},
    {&MgmtParmsRec::Security, FieldTag::PersonHours, 5},
    {&MgmtParmsRec::SWDist, FieldTag::PersonHours, 5},
    {&MgmtParmsRec::Virus, FieldTag::PersonHours, 5},
    {&MgmtParmsRec::PrintQ, FieldTag::PersonHours, 5},
    {&MgmtParmsRec::Router, FieldTag::PersonHours, 5},
    {&MgmtParmsRec::Other, FieldTag::PersonHours, 5},
    {&MgmtParmsRec::AnnIncHrPerYr, FieldTag::Percent, 4},
};
inline constexpr BindingGroup kMan[] = {
    {0, "", 0, NosCorvane, kMgmtRows},
    {1, "", 10, NosExisting, kMgmtRows},
    {2, "", 20, NosOther, kMgmtRows},
};

// Productivity: five time savings and the users of the new applications, per network.
inline constexpr FieldBinding kProdRows[] = {
    {&ProdParmsRec::Email, FieldTag::HoursPerMonth, 5},
    {&ProdParmsRec::Sched, FieldTag::HoursPerMonth, 5},
    {&ProdParmsRec::Collab, FieldTag::HoursPerMonth, 5},
    {&ProdParmsRec::DocMan, FieldTag::HoursPerMonth, 5},
    {&ProdParmsRec::OnlineFrm, FieldTag::HoursPerMonth, 5},
    {&ProdParmsRec::UserUsingNewApps, FieldTag::AppUsers, 6},
};
inline constexpr BindingGroup kPro[] = {
    {0, "", 0, NosCorvane, kProdRows},
    {1, "", 6, NosExisting, kProdRows},
    {2, "", 12, NosOther, kProdRows},
    {3, "", 18, NosCorvane, kUserSalary},
};

// Downtime: three figures per network.
inline constexpr FieldBinding kDwnRows[] = {
    {&DwnParmsRec::DTminwksrvr, FieldTag::MinutesPerWeek, 5},
    {&DwnParmsRec::usersunprod, FieldTag::Share, 3},
    {&DwnParmsRec::incindwntim, FieldTag::Percent, 4},
};
inline constexpr BindingGroup kDwn[] = {
    {0, "", 0, NosCorvane, kDwnRows},
    {1, "", 3, NosExisting, kDwnRows},
    {2, "", 6, NosOther, kDwnRows},
    {3, "", 9, NosCorvane, kUserSalary},
};

// Storage: the disk price of every network, the savings of Corvane and the other network.
inline constexpr FieldBinding kStoCorvane[] = {
    {&StoParmsRec::AvgCostPerHardDiskGB, FieldTag::DiskPrice, 6},
    {&StoParmsRec::SavingsFromSubAlloc, FieldTag::Percent, 4},
    {&StoParmsRec::SavingsFromCompress, FieldTag::Percent, 4},
};
inline constexpr FieldBinding kStoExisting[] = {
    {&StoParmsRec::AvgCostPerHardDiskGB, FieldTag::DiskPrice, 6},
};
inline constexpr FieldBinding kStoOther[] = {
    {&StoParmsRec::AvgCostPerHardDiskGB, FieldTag::DiskPrice, 6},
    {&StoParmsRec::SavingsFromCompress, FieldTag::Percent, 4},
};
inline constexpr BindingGroup kSto[] = {
    {0, "", 0, NosCorvane, kStoCorvane},
    {1, "", 3, NosExisting, kStoExisting},
    {2, "", 4, NosOther, kStoOther},
};

// Summary: the cost of funds.
inline constexpr FieldBinding kSumRows[] = {
    {&SummaryParmsRec::CostofFunds, FieldTag::CostOfFunds, 5},
};
inline constexpr BindingGroup kSum[] = {
    {0, "", 0, NosCorvane, kSumRows},
};

inline constexpr WindowBindings kWindows[] = {
    {"frmPrmImp", kImp}, {"frmPrmAdm", kAdm}, {"frmPrmMan", kMan}, {"frmPrmPro", kPro},
    {"frmPrmDwn", kDwn}, {"frmPrmSto", kSto}, {"frmPrmSum", kSum},
};

}  // namespace bindings

}  // namespace quillon
