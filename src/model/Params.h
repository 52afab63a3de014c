#pragma once
// The parameter set of one analysis: settings, the scalar records, one record per network and cost
// area, and the implementation figures per network and year. Field names are the profile keys.

#include <QString>
#include <array>

#include "model/RiskSettings.h"
#include "model/Scenarios.h"

namespace quillon {

constexpr int NosCorvane = 0;
constexpr int NosExisting = 1;
constexpr int NosOther = 2;
constexpr int NumNetworks = 3;

// Per-year arrays are indexed 1..MaxYears; index 0 is never used.
constexpr int MaxYears = 6;
template <typename T>
using YearArray = std::array<T, MaxYears + 1>;
template <typename T>
using NetArray = std::array<T, NumNetworks>;

struct GlobalParmsRec {
    double AvgAdminSal = 60000;
    double AnnAdminSalGwth = 3;
    double AvgUserSal = 52000;
    double AnnUserSalGwth = 5;

    bool operator==(const GlobalParmsRec&) const = default;
};

struct CommonParmsRec {
    double NetworkUsrs = 0;
    double EstAnnUserGrwth = 20;
    double Hx2and3 = 0;
    double FerrowLanServer = 0;
    double FerrowLanMan = 0;
    double OstrandServer = 0;
    double Other = 0;
    double TotalStorage = 0;
    double AvgUsedStorage = 70;
    double AnnStorageGrwth = 73;

    // Total server count, added in this order.
    double TotalServers() const {
        return Other + OstrandServer + FerrowLanMan + FerrowLanServer + Hx2and3;
    }

    bool operator==(const CommonParmsRec&) const = default;
};

struct ImpParmsRec {
    double LicNumUsers = 0;
    double LicDollarsPerUser = 80;
    double HardUpComputer = 0;
    double HardUpStorage = 0;
    double HardUpMemory = 0;
    double HardUpOther = 0;
    double SoftUpApps = 0;
    double SoftUpUtils = 0;
    double SoftUpBackup = 0;
    double SoftUpOther = 0;
    double AddTotalPlan = 0;
    double AddTotalInst = 0;
    double AddTraining = 0;
    double AddNOSCost = 0;
    double MaintAndSupp = 0;

    bool operator==(const ImpParmsRec&) const = default;
};

struct AdminParmsRec {
    double TskTimeAddUsr = 5;
    double TskTimeModUsr = 5;
    double TskTimeDelUsr = 3;
    double TskTimeAssRes = 5;
    double TskTimeAssSec = 5;
    double TskTimeOther = 0;
    double NumTimAddUsr = 0;
    double NumTimModUsr = 0;
    double NumTimDelUsr = 0;
    double NumTimAssRes = 0;
    double NumTimAssSec = 0;
    double NumTimOther = 0;
    double NumSvrs = 1;
    double AnnIncInTsks = 0;

    bool operator==(const AdminParmsRec&) const = default;
};

struct MgmtParmsRec {
    double Server = 0;
    double Desktop = 0;
    double SWLic = 0;
    double Security = 0;
    double SWDist = 0;
    double Virus = 0;
    double PrintQ = 0;
    double Router = 0;
    double Other = 0;
    double AnnIncHrPerYr = 10;

    bool operator==(const MgmtParmsRec&) const = default;
};

struct ProdParmsRec {
    double Email = 0;
    double Sched = 0;
    double Collab = 0;
    double DocMan = 0;
    double OnlineFrm = 0;
    double UserUsingNewApps = 0;

    bool operator==(const ProdParmsRec&) const = default;
};

struct DwnParmsRec {
    double DTminwksrvr = 0;
    double usersunprod = 20;
    double incindwntim = 20;

    bool operator==(const DwnParmsRec&) const = default;
};

struct StoParmsRec {
    double AvgCostPerHardDiskGB = 200;
    double SavingsFromSubAlloc = 0;
    double SavingsFromCompress = 0;

    bool operator==(const StoParmsRec&) const = default;
};

struct SummaryParmsRec {
    double CostofFunds = 10;

    bool operator==(const SummaryParmsRec&) const = default;
};

// The customer record: edited by the customer dialog, stored with the common file, printed on the
// report's cover.
struct CustomerRec {
    QString Name;
    QString Company;
    std::array<QString, 3> Adr;  // keys "Adr0".."Adr2"
    QString Phone;
    QString Fax;
    QString Industry;
    std::array<QString, 4> Preparer;  // keys "Preparer0".."Preparer3"

    bool operator==(const CustomerRec&) const = default;
};

struct ParameterSet {
    int ComparisonNetwork = 1;  // 1 existing network, 2 other network
    int NumYears = 6;           // 4, 5 or 6 (key "SelNumYearsInViewRange")
    QString NetCompareName;     // "Other NOS" (string 8355) when empty

    GlobalParmsRec GlobalParms;
    CommonParmsRec CommonParms;
    NetArray<YearArray<ImpParmsRec>> ImpParms;  // [network][year], year 1..MaxYears
    NetArray<AdminParmsRec> AdminParms;
    NetArray<MgmtParmsRec> MgmtParms;
    NetArray<ProdParmsRec> ProdParms;
    NetArray<DwnParmsRec> DwnParms;
    NetArray<StoParmsRec> StoParms;
    SummaryParmsRec SummaryParms;
    CustomerRec Customer;
    RiskSettingsRec Risk;          // sensitivity and risk ranges ("Risk" section of the data file)
    QList<ScenarioRec> Scenarios;  // named scenarios ("Scenarios" section of the data file)

    // A set holding the built-in default of every field, network-dependent ones included.
    static ParameterSet BuiltInDefaults();

    bool operator==(const ParameterSet&) const = default;
};

// The program-wide parameter set of the open analysis.
ParameterSet& Parms();

// Built-in defaults of the records whose defaults depend on the network (the profile loader uses
// them for missing keys). The administration default NumSvrs depends on the server counts of the
// current-network profile: 1 for Corvane, otherwise the total server count, at most 4.
ImpParmsRec DefaultImpParms(int network);
AdminParmsRec DefaultAdminParms(int network, const CommonParmsRec& common);
double DefaultNumSvrs(int network, const CommonParmsRec& common);
MgmtParmsRec DefaultMgmtParms(int network);
ProdParmsRec DefaultProdParms(int network);
DwnParmsRec DefaultDwnParms(int network);
StoParmsRec DefaultStoParms(int network);

// Derives a new analysis's figures (licences, implementation, administration, management,
// productivity, downtime) from the current-network profile and the number of years.
void CalcDflts(ParameterSet& p);
void CalcDflts();  // on Parms()

}  // namespace quillon
