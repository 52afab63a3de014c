#include "model/Params.h"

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

void CalcDfltsBody(ParameterSet& p) {
    const CommonParmsRec& c = p.CommonParms;
    const double S = c.TotalServers();
    const double U = c.NetworkUsrs;
    const int years = p.NumYears < MaxYears ? p.NumYears : MaxYears;

    // Licences and implementation.
    for (int n = 0; n < NumNetworks; ++n) {
        double u = 0;
        for (int y = 1; y <= years; ++y) {
            ImpParmsRec& I = p.ImpParms[n][y];
            if (y == 1) {
                u = U;
                I.LicNumUsers = n == NosExisting ? 0 : u;
            } else {
                const double g = Round(CheckFinite(u * c.EstAnnUserGrwth / 100), 0);
                u = CheckFinite(u + g);
                I.LicNumUsers = g;
            }

            const bool otherFirst = n == NosOther && y == 1;
            I.HardUpComputer = otherFirst ? S * 1500 : 0;
            I.HardUpStorage = otherFirst ? S * 500 : 0;
            I.HardUpMemory = otherFirst ? S * 1000 : 0;
            I.SoftUpUtils = otherFirst ? S * 1000 : 0;
            I.SoftUpBackup = otherFirst ? S * 1000 : 0;

            double k;
            if (n == NosCorvane) k = y == 1 ? 5 : 1;
            else if (n == NosExisting) k = 1;
            else k = 10;
            I.AddTotalPlan = CheckFinite(I.LicNumUsers * k);
            I.AddTotalInst = CheckFinite(I.LicNumUsers * 20);
            I.AddTraining = CheckFinite(I.LicNumUsers * (n == NosOther ? 20 : 10));
        }
    }

    // Administration.
    for (int n = 0; n < NumNetworks; ++n) {
        AdminParmsRec& A = p.AdminParms[n];
        A.NumTimAddUsr = Round(0.25 * U, 1);
        A.NumTimModUsr = Round(U, 1);
        A.NumTimDelUsr = Round(0.25 * U, 1);
        A.NumTimAssRes = Round(U, 1);
        A.NumTimAssSec = Round(U, 1);
        A.NumSvrs = n == NosCorvane ? 1 : (S < 4 ? S : 4);
        A.AnnIncInTsks = c.EstAnnUserGrwth;
    }

    // Management.
    {
        MgmtParmsRec& M = p.MgmtParms[NosCorvane];
        M.Server = Round(S * 0.2, 0);
        const double h = Round(U * 0.1, 0);
        M.Desktop = M.SWLic = M.Security = M.SWDist = M.Virus = h;
        M.PrintQ = S * 5;
        M.Router = S * 5;
        M.AnnIncHrPerYr = 10;
    }
    {
        MgmtParmsRec& M = p.MgmtParms[NosExisting];
        M.Server = Round(S * 0.3, 0);
        const double m = Round(U * 0.15, 0);
        const double h = Max(1.0, m);
        M.Desktop = M.SWLic = M.Security = M.SWDist = M.Virus = h;
        M.PrintQ = S * 10;
        M.Router = S * 10;
        M.AnnIncHrPerYr = 20;
    }
    {
        MgmtParmsRec& M = p.MgmtParms[NosOther];
        M.Server = Round(S * 0.3, 0);
        const double h = Round(U * 0.2, 0);
        M.Desktop = M.SWLic = M.Security = M.SWDist = M.Virus = h;
        M.PrintQ = S * 10;
        M.Router = S * 10;
        M.AnnIncHrPerYr = 20;
    }

    // Productivity and downtime.
    for (int n = 0; n < NumNetworks; ++n) p.ProdParms[n].UserUsingNewApps = U;
    p.DwnParms[NosCorvane].DTminwksrvr = 40;
    p.DwnParms[NosExisting].DTminwksrvr = 60;
    p.DwnParms[NosOther].DTminwksrvr = 10;
}

}  // namespace

void CalcDflts(ParameterSet& p) {
    GuardedVoid(TraceCat::Model, "MODEL", "CalcDflts", [&] { CalcDfltsBody(p); });
}

void CalcDflts() { CalcDflts(Parms()); }

}  // namespace quillon
