#include "model/Params.h"

#include "model/ParamRanges.h"
#include "support/Format.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

ParameterSet& Parms() {
    static ParameterSet set = ParameterSet::BuiltInDefaults();
    return set;
}

ImpParmsRec DefaultImpParms(int network) {
    ImpParmsRec r;
    r.LicDollarsPerUser = network == NosExisting ? 100 : 80;
    r.AddNOSCost = network == NosOther ? 500 : 0;
    return r;
}

double DefaultNumSvrs(int network, const CommonParmsRec& common) {
    if (network == NosCorvane) return 1;
    const double s = common.TotalServers();
    return s < 4 ? s : 4;
}

AdminParmsRec DefaultAdminParms(int network, const CommonParmsRec& common) {
    AdminParmsRec r;
    r.NumSvrs = DefaultNumSvrs(network, common);
    return r;
}

MgmtParmsRec DefaultMgmtParms(int network) {
    MgmtParmsRec r;
    r.AnnIncHrPerYr = network == NosCorvane ? 10 : 20;
    return r;
}

ProdParmsRec DefaultProdParms(int) { return ProdParmsRec(); }

DwnParmsRec DefaultDwnParms(int) { return DwnParmsRec(); }

StoParmsRec DefaultStoParms(int network) {
    StoParmsRec r;
    if (network == NosCorvane) {
        r.SavingsFromSubAlloc = 15;
        r.SavingsFromCompress = 50;
    }
    return r;
}

ParameterSet ParameterSet::BuiltInDefaults() {
    ParameterSet p;
    for (int n = 0; n < NumNetworks; ++n) {
        for (int y = 0; y <= MaxYears; ++y) p.ImpParms[n][y] = DefaultImpParms(n);
        p.AdminParms[n] = DefaultAdminParms(n, p.CommonParms);
        p.MgmtParms[n] = DefaultMgmtParms(n);
        p.ProdParms[n] = DefaultProdParms(n);
        p.DwnParms[n] = DefaultDwnParms(n);
        p.StoParms[n] = DefaultStoParms(n);
    }
    return p;
}

namespace {

// The starting figures that depend on the network, per network (Corvane, existing, other).
struct NetworkDefaults {
    bool firstYearLicences;     // every user is licensed in year 1 (the existing network is paid)
    bool firstYearServerCosts;  // hardware and software bought per server in year 1
    double planFirstYear;       // planning per licence in year 1, and in later years
    double planLater;
    double trainingPerLicence;
    double mgmtServerPerServer;  // management hours: servers, per-user tasks, print queues, routers
    double mgmtTaskPerUser;
    bool mgmtTaskAtLeastOneHour;
    double mgmtPrintQPerServer;
    double mgmtRouterPerServer;
    double mgmtAnnInc;
    double downtimeMinutes;  // server downtime, minutes a week
};

constexpr NetworkDefaults kNetworkDefaults[NumNetworks] = {
    {true, false, 5, 1, 10, 0.2, 0.1, false, 5, 5, 10, 40},
    {false, false, 1, 1, 10, 0.3, 0.15, true, 10, 10, 20, 60},
    {true, true, 10, 10, 20, 0.3, 0.2, false, 10, 10, 20, 10},
};

// Installation per licence, the same for every network.
constexpr double kInstallPerLicence = 20;

struct PerUnit {
    double ImpParmsRec::*parm;
    double perServer;
};
// What a network that buys per server pays in year 1.
constexpr PerUnit kFirstYearServerCosts[] = {
    {&ImpParmsRec::HardUpComputer, 1500}, {&ImpParmsRec::HardUpStorage, 500},
    {&ImpParmsRec::HardUpMemory, 1000},   {&ImpParmsRec::SoftUpUtils, 1000},
    {&ImpParmsRec::SoftUpBackup, 1000},
};

struct AdminTask {
    double AdminParmsRec::*parm;
    double perUser;
};
// Administration tasks a year, per user; the same for every network.
constexpr AdminTask kAdminTasks[] = {
    {&AdminParmsRec::NumTimAddUsr, 0.25}, {&AdminParmsRec::NumTimModUsr, 1},
    {&AdminParmsRec::NumTimDelUsr, 0.25}, {&AdminParmsRec::NumTimAssRes, 1},
    {&AdminParmsRec::NumTimAssSec, 1},
};

// The management tasks whose hours follow the number of users.
constexpr double MgmtParmsRec::*kMgmtPerUserTasks[] = {&MgmtParmsRec::Desktop, &MgmtParmsRec::SWLic,
                                                       &MgmtParmsRec::Security,
                                                       &MgmtParmsRec::SWDist, &MgmtParmsRec::Virus};

// A derived figure brought into the range of the entry field that edits it: the figures a new
// analysis starts with are ones the user could have typed, so that the analysis, once saved,
// opens again with the same figures (opening brings stored values into these ranges).
template <typename R>
void Fit(R& rec, double R::*m) {
    ClampToRange(rec.*m, RangeOfTag(TagOf(m)), 0);
}

void CalcDfltsBody(ParameterSet& p) {
    const CommonParmsRec& c = p.CommonParms;
    const double S = c.TotalServers();
    const double U = c.NetworkUsrs;
    const int years = p.NumYears < MaxYears ? p.NumYears : MaxYears;

    // Licences and implementation.
    for (int n = 0; n < NumNetworks; ++n) {
        const NetworkDefaults& d = kNetworkDefaults[n];
        double u = 0;
        for (int y = 1; y <= years; ++y) {
            ImpParmsRec& I = p.ImpParms[n][y];
            if (y == 1) {
                u = U;
                I.LicNumUsers = d.firstYearLicences ? u : 0;
            } else {
                // The users change by g; licences are bought only for new users, so a shrinking
                // network buys none (its count still goes down).
                const double g = Round(CheckFinite(u * c.EstAnnUserGrwth / 100), 0);
                u = CheckFinite(u + g);
                I.LicNumUsers = Max(g, 0.0);
            }
            Fit(I, &ImpParmsRec::LicNumUsers);
            const bool buys = d.firstYearServerCosts && y == 1;
            for (const PerUnit& k : kFirstYearServerCosts) I.*k.parm = buys ? S * k.perServer : 0;
            const double plan = y == 1 ? d.planFirstYear : d.planLater;
            I.AddTotalPlan = CheckFinite(I.LicNumUsers * plan);
            I.AddTotalInst = CheckFinite(I.LicNumUsers * kInstallPerLicence);
            I.AddTraining = CheckFinite(I.LicNumUsers * d.trainingPerLicence);
            for (double ImpParmsRec::*m : {&ImpParmsRec::AddTotalPlan, &ImpParmsRec::AddTotalInst,
                                           &ImpParmsRec::AddTraining, &ImpParmsRec::HardUpComputer,
                                           &ImpParmsRec::HardUpStorage, &ImpParmsRec::HardUpMemory,
                                           &ImpParmsRec::SoftUpUtils, &ImpParmsRec::SoftUpBackup})
                Fit(I, m);
        }
    }

    // Administration.
    for (int n = 0; n < NumNetworks; ++n) {
        AdminParmsRec& A = p.AdminParms[n];
        for (const AdminTask& t : kAdminTasks) A.*t.parm = Round(t.perUser * U, 1);
        A.NumSvrs = DefaultNumSvrs(n, c);
        A.AnnIncInTsks = c.EstAnnUserGrwth;
        for (const AdminTask& t : kAdminTasks) Fit(A, t.parm);
        Fit(A, &AdminParmsRec::NumSvrs);
        Fit(A, &AdminParmsRec::AnnIncInTsks);
    }

    // Management.
    for (int n = 0; n < NumNetworks; ++n) {
        const NetworkDefaults& d = kNetworkDefaults[n];
        MgmtParmsRec& M = p.MgmtParms[n];
        M.Server = Round(S * d.mgmtServerPerServer, 0);
        double h = Round(U * d.mgmtTaskPerUser, 0);
        if (d.mgmtTaskAtLeastOneHour) h = Max(1.0, h);
        for (double MgmtParmsRec::*t : kMgmtPerUserTasks) M.*t = h;
        M.PrintQ = S * d.mgmtPrintQPerServer;
        M.Router = S * d.mgmtRouterPerServer;
        M.AnnIncHrPerYr = d.mgmtAnnInc;
        for (double MgmtParmsRec::*m : kMgmtPerUserTasks) Fit(M, m);
        Fit(M, &MgmtParmsRec::Server);
        Fit(M, &MgmtParmsRec::PrintQ);
        Fit(M, &MgmtParmsRec::Router);
    }

    // Productivity and downtime.
    for (int n = 0; n < NumNetworks; ++n) {
        p.ProdParms[n].UserUsingNewApps = U;
        Fit(p.ProdParms[n], &ProdParmsRec::UserUsingNewApps);
        p.DwnParms[n].DTminwksrvr = kNetworkDefaults[n].downtimeMinutes;
    }
}

}  // namespace

void CalcDflts(ParameterSet& p) {
    GuardedVoid(TraceCat::Model, "MODEL", "CalcDflts", [&] { CalcDfltsBody(p); });
}

void CalcDflts() { CalcDflts(Parms()); }

}  // namespace quillon
