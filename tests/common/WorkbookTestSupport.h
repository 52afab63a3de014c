#pragma once
// Analyses for the workbook tests: the shipped example and the golden fixtures opened through
// quillon-report in the test's process, and random analyses made from the defaults with every
// figure the models read drawn from a seed.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <ostream>

#include "ToolTestSupport.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "support/Prefs.h"

// Readable analysis names in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace quillon::testing_support {

// The analyses the workbook is checked on, by name: a file (opened with quillon-report run, so
// that Parms() and Results() hold it) or "random:SEED".
inline QStringList WorkbookAnalyses() {
    return {QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.KVT"),
            QStringLiteral(QUILLON_TEST_DATA "/golden/FOURYEAR.HX4"),
            QStringLiteral(QUILLON_TEST_DATA "/golden/OTHERNOS.HX4"),
            // Payback in month 7: six months of 2000 / 12 add up to a few units in the last place
            // below the 1000 paid, which a spreadsheet's comparison alone takes for equal.
            QStringLiteral(QUILLON_TEST_DATA "/workbook/PAYBACKTIE.HX4"),
            // A negative rate of return for Corvane, no rate (below -10000 %) and no payback
            // within the period for the other network.
            QStringLiteral(QUILLON_TEST_DATA "/workbook/NEGRATE.HX4"), QStringLiteral("random:1"),
            QStringLiteral("random:2"), QStringLiteral("random:3"), QStringLiteral("random:4"),
            // Figures that read back from the spreadsheet's file exactly on a half.
            QStringLiteral("random:26"), QStringLiteral("random:51")};
}

// A test name for one of them: the file's name or "random_SEED", letters and digits only.
inline std::string WorkbookAnalysisTestName(const ::testing::TestParamInfo<QString>& info) {
    QString n = info.param.section(QLatin1Char('/'), -1);
    for (QChar& ch : n)
        if (!ch.isLetterOrNumber()) ch = QLatin1Char('_');
    return n.toStdString();
}

// Fills the figures the models read with random values of the kinds the entry windows take:
// whole counts, whole percentages, money, task times with one decimal.
inline void RandomiseAnalysis(ParameterSet& p, quint32 seed) {
    QRandomGenerator g(seed);
    const auto whole = [&](int lo, int hi) { return double(g.bounded(lo, hi + 1)); };
    const auto tenth = [&](int hi) { return double(g.bounded(0, hi * 10 + 1)) / 10; };
    p.ComparisonNetwork = seed % 2 ? NosExisting : NosOther;
    p.NumYears = 4 + int(seed % 3);
    CommonParmsRec& c = p.CommonParms;
    c.NetworkUsrs = whole(1, 3000);
    c.EstAnnUserGrwth = whole(-10, 60);
    c.Hx2and3 = whole(0, 5);
    c.FerrowLanServer = whole(0, 5);
    c.FerrowLanMan = whole(0, 5);
    c.OstrandServer = whole(0, 5);
    c.Other = whole(0, 5);
    c.TotalStorage = whole(0, 5000);
    c.AvgUsedStorage = whole(0, 100);
    c.AnnStorageGrwth = whole(0, 150);
    p.GlobalParms = {whole(20000, 150000), whole(0, 15), whole(20000, 150000), whole(0, 15)};
    for (int n = 0; n < NumNetworks; ++n) {
        for (int y = 1; y <= MaxYears; ++y) {
            ImpParmsRec& i = p.ImpParms[n][y];
            i.LicNumUsers = whole(0, 500);
            i.LicDollarsPerUser = whole(0, 300);
            for (double* v :
                 {&i.HardUpComputer, &i.HardUpStorage, &i.HardUpMemory, &i.HardUpOther,
                  &i.SoftUpApps, &i.SoftUpUtils, &i.SoftUpBackup, &i.SoftUpOther, &i.AddTotalPlan,
                  &i.AddTotalInst, &i.AddTraining, &i.AddNOSCost, &i.MaintAndSupp})
                *v = whole(0, 20000);
        }
        AdminParmsRec& a = p.AdminParms[n];
        for (double* v : {&a.TskTimeAddUsr, &a.TskTimeModUsr, &a.TskTimeDelUsr, &a.TskTimeAssRes,
                          &a.TskTimeAssSec, &a.TskTimeOther})
            *v = tenth(30);
        for (double* v : {&a.NumTimAddUsr, &a.NumTimModUsr, &a.NumTimDelUsr, &a.NumTimAssRes,
                          &a.NumTimAssSec, &a.NumTimOther})
            *v = whole(0, 2000);
        a.NumSvrs = whole(1, 4);
        a.AnnIncInTsks = whole(0, 40);
        MgmtParmsRec& m = p.MgmtParms[n];
        for (double* v : {&m.Server, &m.Desktop, &m.SWLic, &m.Security, &m.SWDist, &m.Virus,
                          &m.PrintQ, &m.Router, &m.Other})
            *v = whole(0, 200);
        m.AnnIncHrPerYr = whole(0, 40);
        ProdParmsRec& q = p.ProdParms[n];
        for (double* v : {&q.Email, &q.Sched, &q.Collab, &q.DocMan, &q.OnlineFrm}) *v = tenth(10);
        q.UserUsingNewApps = whole(0, 3000);
        p.DwnParms[n] = {whole(0, 300), whole(0, 100), whole(0, 50)};
        p.StoParms[n] = {whole(1, 500), whole(0, 40), whole(0, 60)};
    }
    p.SummaryParms.CostofFunds = whole(0, 25);
}

// Opens one of WorkbookAnalyses() into the program-wide sets; false when it could not.
inline bool OpenWorkbookAnalysis(const QString& name) {
    if (name.startsWith(QStringLiteral("random:"))) {
        // The defaults are loaded by a run of the tool first, which also starts the program.
        if (RunToolInProcess({QStringLiteral("run"), QStringLiteral("--defaults"),
                              QStringLiteral("--view"), QStringLiteral("1")})
                .status != 0)
            return false;
        RandomiseAnalysis(Parms(), name.mid(7).toUInt());
        return RunModels(Parms(), Results(), static_cast<int16_t>(Prefs().DisplayUnits));
    }
    return RunToolInProcess(
               {QStringLiteral("run"), name, QStringLiteral("--view"), QStringLiteral("1")})
               .status == 0;
}

}  // namespace quillon::testing_support
