// Sensitivity and risk analyses over the example analysis.

#include <gtest/gtest.h>
#include <sched.h>

#include <QFile>
#include <algorithm>
#include <cmath>

#include "../common/RiskTestSupport.h"
#include "model/ModelRun.h"
#include "model/ProfileFiles.h"
#include "risk/RiskAnalysis.h"
#include "risk/RiskInputs.h"

using namespace quillon;
using quillon::testenv::RiskTest;

namespace {

RiskRangeRec Range(const char* key, double low, double likely, double high) {
    return {QString::fromLatin1(key), low, likely, high};
}

// Every input at its own figure, as a range of no width.
QList<RiskRangeRec> ZeroWidthRanges(const ParameterSet& p) {
    QList<RiskRangeRec> ranges;
    for (const RiskInput& in : RiskInputs()) {
        const double v = in.get(p);
        ranges << RiskRangeRec{in.key, v, v, v};
    }
    return ranges;
}

// The triangular distribution's quantile, written out from its distribution function.
double TriangleQuantile(double a, double c, double b, double q) {
    const double fc = (c - a) / (b - a);
    return q < fc ? a + std::sqrt(q * (b - a) * (c - a))
                  : b - std::sqrt((1 - q) * (b - a) * (b - c));
}

}  // namespace

TEST_F(RiskTest, TheDominantInputLeadsTheTornado) {
    ParameterSet p = example_;
    p.Risk.spreadPercent = 5;
    p.Risk.ranges = {Range("UserSalary", 10000, 52000, 300000)};
    p.GlobalParms.AvgUserSal = 52000;
    const SensitivityResult s = RunSensitivity(p);
    ASSERT_TRUE(s.ok) << s.message.toStdString();
    ASSERT_EQ(s.rows.size(), RiskInputs().size());
    EXPECT_EQ(s.rows[0].key, QStringLiteral("UserSalary"));
    EXPECT_EQ(s.rows[0].low, 10000);
    EXPECT_EQ(s.rows[0].high, 300000);
    EXPECT_GT(s.rows[0].swing, 2 * s.rows[1].swing);
    for (int i = 1; i < s.rows.size(); ++i) EXPECT_GE(s.rows[i - 1].swing, s.rows[i].swing);
    // The swing is that of the models run by hand with the input moved.
    ParameterSet lo = p, hi = p;
    lo.GlobalParms.AvgUserSal = 10000;
    hi.GlobalParms.AvgUserSal = 300000;
    EXPECT_DOUBLE_EQ(s.rows[0].atLow.npv, RunFiguresOf(lo).npv);
    EXPECT_DOUBLE_EQ(s.rows[0].atHigh.npv, RunFiguresOf(hi).npv);
    EXPECT_EQ(s.base, RunFiguresOf(p));
    // The analysis itself is not changed by the runs.
    EXPECT_EQ(p.GlobalParms.AvgUserSal, 52000);
}

TEST_F(RiskTest, DefaultRangesSpreadAroundTheFigureInsideTheField) {
    const RiskInput* users = FindRiskInput(QStringLiteral("users"));
    ASSERT_NE(users, nullptr);
    ParameterSet p = example_;
    p.CommonParms.NetworkUsrs = 1000;
    EXPECT_EQ(DefaultRiskRange(*users, p, 20), Range("Users", 800, 1000, 1200));
    // A growth of 0 has nothing to spread; a negative one keeps low below high.
    const RiskInput* growth = FindRiskInput(QStringLiteral("UserGrowth"));
    p.CommonParms.EstAnnUserGrwth = -10;
    EXPECT_EQ(DefaultRiskRange(*growth, p, 20), Range("UserGrowth", -12, -10, -8));
    // Percentage inputs centre on 100; the field's bounds cut the range.
    const RiskInput* maint = FindRiskInput(QStringLiteral("Corvane.Maintenance"));
    EXPECT_EQ(DefaultRiskRange(*maint, p, 20), Range("Corvane.Maintenance", 80, 100, 120));
    p.DwnParms[NosCorvane].usersunprod = 95;
    const RiskInput* affected = FindRiskInput(QStringLiteral("Corvane.AffectedUsers"));
    EXPECT_EQ(DefaultRiskRange(*affected, p, 20).high, 100);
}

TEST_F(RiskTest, RangesOfNoWidthGiveTheDeterministicFiguresExactly) {
    ParameterSet p = example_;
    p.Risk.ranges = ZeroWidthRanges(p);
    const RunFigures base = RunFiguresOf(p);
    ASSERT_TRUE(base.ok);
    const RiskResult r = RunRisk(p, 500, 7);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(r.inputs.size(), RiskInputs().size());
    for (double v : r.npvs) ASSERT_EQ(v, base.npv);
    EXPECT_EQ(r.npv.mean, base.npv);
    EXPECT_EQ(r.npv.p10, base.npv);
    EXPECT_EQ(r.npv.p90, base.npv);
    EXPECT_EQ(r.probNpvPositive, base.npv > 0 ? 1.0 : 0.0);
    EXPECT_EQ(r.probPayback, base.payback ? 1.0 : 0.0);
    if (base.payback) {
        EXPECT_EQ(r.payback.p50, *base.payback);
    }
    if (base.irr) {
        EXPECT_EQ(r.irr.mean, *base.irr);
    }
    // Every input moves the figures somewhere: a sensitivity with no width moves nothing.
    p.Risk.spreadPercent = 0;
    p.Risk.ranges.clear();
    const SensitivityResult s = RunSensitivity(p);
    ASSERT_TRUE(s.ok);
    for (const SensitivityRow& row : s.rows) {
        EXPECT_EQ(row.atLow, base) << row.key.toStdString();
        EXPECT_EQ(row.swing, 0) << row.key.toStdString();
    }
}

TEST_F(RiskTest, TheSameSeedGivesTheSameFiguresOnAnyNumberOfThreads) {
    ParameterSet p = example_;
    RiskControl one, many;
    one.threads = 1;
    many.threads = 7;
    const RiskResult a = RunRisk(p, 3000, 42, &one);
    const RiskResult b = RunRisk(p, 3000, 42, &many);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(one.done.load(), 3000);
    EXPECT_EQ(a.npvs, b.npvs);
    EXPECT_EQ(a.npv.mean, b.npv.mean);
    EXPECT_EQ(a.npv.p10, b.npv.p10);
    EXPECT_EQ(a.irr.p50, b.irr.p50);
    EXPECT_EQ(a.payback.p90, b.payback.p90);
    EXPECT_EQ(a.probPayback, b.probPayback);
    EXPECT_EQ(a.npvHistogram.counts, b.npvHistogram.counts);
    // Another seed draws other figures; the spread is there at all.
    const RiskResult c = RunRisk(p, 3000, 43, &many);
    EXPECT_NE(a.npvs, c.npvs);
    EXPECT_LT(a.npv.p10, a.npv.p90);
    // The histogram holds every good run.
    int total = 0;
    for (int n : a.npvHistogram.counts) total += n;
    EXPECT_EQ(total, 3000 - a.failed);
}

TEST_F(RiskTest, OneTriangularInputIntoALinearNpvGivesTheAnalyticFigures) {
    // The Corvane licence price enters the costs of the first year only, so the NPV is a
    // straight line in it.
    ParameterSet p = example_;
    const RiskInput* lic = FindRiskInput(QStringLiteral("Corvane.LicencePrice"));
    ASSERT_NE(lic, nullptr);
    const auto npvAt = [&](double v) {
        ParameterSet q = p;
        lic->set(q, p, v);
        return RunFiguresOf(q).npv;
    };
    const double n0 = npvAt(0), n100 = npvAt(100), n200 = npvAt(200);
    const double slope = (n100 - n0) / 100;
    ASSERT_NE(slope, 0);
    ASSERT_NEAR(n200 - n100, n100 - n0, 1e-6 * std::fabs(n100));

    const double a = 50, c = 80, b = 200;
    p.Risk.ranges = {Range("Corvane.LicencePrice", a, c, b)};
    // Every other input held fixed: only the licence price is drawn.
    for (const RiskInput& in : RiskInputs())
        if (in.key != lic->key) p.Risk.fixed << in.key;
    const RiskResult r = RunRisk(p, 20000, 2024);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.inputs, QStringList{QStringLiteral("Corvane.LicencePrice")});
    const auto line = [&](double v) { return n0 + slope * v; };
    const double sd = std::sqrt((a * a + b * b + c * c - a * b - a * c - b * c) / 18);
    const double tol = 4 * sd / std::sqrt(20000.0) * std::fabs(slope);
    EXPECT_NEAR(r.npv.mean, line((a + b + c) / 3), tol);
    // A falling line: the low NPVs come from the high prices.
    const bool falls = slope < 0;
    EXPECT_NEAR(r.npv.p50, line(TriangleQuantile(a, c, b, 0.5)), 2 * tol);
    EXPECT_NEAR(r.npv.p10, line(TriangleQuantile(a, c, b, falls ? 0.9 : 0.1)), 2 * tol);
    EXPECT_NEAR(r.npv.p90, line(TriangleQuantile(a, c, b, falls ? 0.1 : 0.9)), 2 * tol);
    EXPECT_NEAR(r.npv.min, line(falls ? b : a), 0.05 * std::fabs(slope) * (b - a));
}

TEST_F(RiskTest, TriangularQuantileAndPercentileEdges) {
    EXPECT_EQ(TriangularQuantile(5, 5, 5, 0.7), 5);
    EXPECT_EQ(TriangularQuantile(0, 0, 10, 0), 0);
    EXPECT_DOUBLE_EQ(TriangularQuantile(0, 10, 10, 0.25), 5);  // sqrt(0.25 * 100)
    EXPECT_DOUBLE_EQ(TriangularQuantile(0, 5, 10, 0.5), 5);
    EXPECT_EQ(Percentile({}, 0.5), 0);
    EXPECT_EQ(Percentile({3}, 0.9), 3);
    EXPECT_DOUBLE_EQ(Percentile({0, 10}, 0.1), 1);
    EXPECT_DOUBLE_EQ(Percentile({1, 2, 3, 4, 5}, 0.5), 3);
    // Streams of neighbouring runs and seeds differ.
    EXPECT_NE(RunRandom(1, 0).next(), RunRandom(1, 1).next());
    EXPECT_NE(RunRandom(1, 0).next(), RunRandom(2, 0).next());
    RunRandom g(9, 9);
    for (int i = 0; i < 1000; ++i) {
        const double u = g.uniform();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
    }
}

TEST_F(RiskTest, BadRangesGetAClearMessageAndChangeNothing) {
    struct Case {
        const char* what;
        RiskSettingsRec settings;
        const char* expected;
    };
    RiskSettingsRec good;
    good.ranges = {Range("UserSalary", 40000, 52000, 70000)};
    const auto with = [&](RiskRangeRec r) {
        RiskSettingsRec s = good;
        s.ranges << r;
        return s;
    };
    RiskSettingsRec runs = good;
    runs.runs = 0;
    RiskSettingsRec spread = good;
    spread.spreadPercent = 150;
    const Case cases[] = {
        {"low above high", with(Range("AdminSalary", 70000, 60000, 50000)),
         "the low figure 70000 is above the likely figure 60000"},
        {"likely above high", with(Range("AdminSalary", 50000, 80000, 70000)),
         "the likely figure 80000 is above the high figure 70000"},
        {"outside the field", with(Range("Corvane.AffectedUsers", 10, 20, 130)),
         "130 lies outside the range 0 to 100"},
        {"percentage below nothing", with(Range("Corvane.Maintenance", -5, 100, 120)),
         "-5 lies outside the range 0 to 1000"},
        {"unknown input", with(Range("Nonsense", 1, 2, 3)), "\"Nonsense\" is not an input"},
        {"twice", with(Range("usersalary", 1, 2, 3)), "has more than one range"},
        {"not a number", with(Range("AdminSalary", std::nan(""), 1, 2)), "must be numbers"},
        {"runs", runs, "The number of runs must be between 1 and 10000000, not 0"},
        {"spread", spread, "The spread must be between 0 and 100 per cent, not 150"},
    };
    for (const Case& c : cases) {
        ParameterSet p = example_;
        const ParameterSet before = p;
        QString message;
        EXPECT_FALSE(ApplyRiskSettings(p, c.settings, &message)) << c.what;
        EXPECT_TRUE(message.startsWith(QStringLiteral("These sensitivity and risk settings")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.expected))) << message.toStdString();
        EXPECT_EQ(p, before) << c.what;
    }
    ParameterSet p = example_;
    QString message;
    EXPECT_TRUE(ApplyRiskSettings(p, good, &message));
    EXPECT_EQ(p.Risk, good);
    // Settings that cannot be used (a hand-edited file) stop both analyses with the message.
    p.Risk.ranges << Range("AdminSalary", 9, 8, 7);
    EXPECT_FALSE(RunSensitivity(p).ok);
    const RiskResult r = RunRisk(p);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("above the likely figure")))
        << r.message.toStdString();
}

TEST_F(RiskTest, SettingsRoundTripThroughTheDataFileAndOldFilesGetTheDefaults) {
    const QString file = path(QStringLiteral("A.HX4"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4"), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    ParameterSet p = example_;
    EXPECT_EQ(p.Risk, RiskSettingsRec());  // the example has no section
    p.Risk.spreadPercent = 12.5;
    p.Risk.runs = 2500;
    p.Risk.seed = 18446744073709551615ULL;
    p.Risk.ranges = {Range("UserSalary", 40000, 52000, 70000.25),
                     Range("Comparison.Maintenance", 0, 100, 350)};
    ASSERT_TRUE(SaveUserParameters(p, file));
    IniClearCache();
    ParameterSet q = ParameterSet::BuiltInDefaults();
    ASSERT_TRUE(LoadParameters(q, file));
    EXPECT_EQ(q.Risk, p.Risk);
    EXPECT_EQ(q, p);
    // Fewer ranges saved later leave none of the old behind; defaults write no section.
    p.Risk.ranges.removeLast();
    ASSERT_TRUE(SaveUserParameters(p, file));
    IniClearCache();
    ASSERT_TRUE(LoadParameters(q, file));
    EXPECT_EQ(q.Risk.ranges.size(), 1);
    p.Risk = RiskSettingsRec();
    ASSERT_TRUE(SaveUserParameters(p, file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("[Risk]"));
}

// A range that cannot be used is kept as the file has it, so that the analyses refuse to run and
// name it instead of varying its input some other way; only entries that name no input are left
// out, with a note.
TEST_F(RiskTest, UnusableEntriesOfTheSectionAreKeptAndNamed) {
    const QString file = path(QStringLiteral("B.HX4"));
    QFile src(QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4"));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    QByteArray bytes = src.readAll();
    bytes +=
        "\r\n[Risk]\r\nRuns=abc\r\nSeed=5\r\nRangeCount=6\r\n"
        "Range1=UserSalary,40000,52000,70000\r\nRange2=AdminSalary,9,8,7\r\n"
        "Range3=Users,x,1,2\r\nRange4=usersalary,1,2,3\r\nRange5=garbage\r\n"
        "FixedCount=2\r\nFixed1=Nonsense\r\nFixed2=CostOfFunds\r\n";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    ParameterSet p = ParameterSet::BuiltInDefaults();
    LoadCorrections notes;
    ASSERT_TRUE(LoadParameters(p, file));
    EXPECT_EQ(p.Risk.runs, RiskSettingsRec().runs);
    EXPECT_EQ(p.Risk.seed, 5u);
    ASSERT_EQ(p.Risk.ranges.size(), 5);
    EXPECT_EQ(p.Risk.ranges[0], Range("UserSalary", 40000, 52000, 70000));
    EXPECT_EQ(p.Risk.ranges[1], Range("AdminSalary", 9, 8, 7));
    EXPECT_TRUE(std::isnan(p.Risk.ranges[2].low));
    EXPECT_EQ(p.Risk.ranges[4].key, QStringLiteral("garbage"));
    EXPECT_EQ(p.Risk.fixed,
              QStringList({QStringLiteral("Nonsense"), QStringLiteral("CostOfFunds")}));
    // The runs that cannot be read and the range that is not in the file.
    ASSERT_EQ(notes.lines().size(), 2) << notes.lines().join(u'\n').toStdString();
    EXPECT_EQ(notes.lines()[0],
              QStringLiteral("[Risk] Runs: \"abc\" cannot be used and is left out"));
    EXPECT_TRUE(notes.lines()[1].startsWith(QStringLiteral("[Risk] Range6: ")));

    const SensitivityResult s = RunSensitivity(p);
    const RiskResult r = RunRisk(p, 100, 1);
    ASSERT_FALSE(s.ok);
    ASSERT_FALSE(r.ok);
    for (const char* named :
         {"Average administrator salary: the low figure 9 is above the likely figure 8",
          "Number of users: the figures must be numbers", "Average user salary has more than one",
          "\"garbage\" is not an input", "\"Nonsense\" is not an input"}) {
        EXPECT_TRUE(r.message.contains(QString::fromLatin1(named))) << r.message.toStdString();
        EXPECT_TRUE(s.message.contains(QString::fromLatin1(named))) << s.message.toStdString();
    }
    // Saved and read again, the settings are the same (figures that are no numbers included).
    ASSERT_TRUE(SaveUserParameters(p, file));
    IniClearCache();
    ParameterSet q = ParameterSet::BuiltInDefaults();
    ASSERT_TRUE(LoadParameters(q, file));
    EXPECT_EQ(q.Risk, p.Risk);
}

TEST_F(RiskTest, AFailingModelIsCountedWithoutAMessage) {
    ParameterSet p = example_;
    // A comparison choice the models refuse makes every run fail, the first one included.
    p.ComparisonNetwork = 5;
    const RiskResult r = RunRisk(p, 100, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, DllLoadString(23930));
    EXPECT_TRUE(responder_.texts.isEmpty()) << responder_.texts.join(u'\n').toStdString();
}

// Every input is drawn, each at its own range or at the spread: a range of its own given to one
// input changes the draws of that input alone.
TEST_F(RiskTest, ARangeOfItsOwnChangesTheDrawsOfThatInputAlone) {
    ParameterSet p = example_;
    const RiskResult all = RunRisk(p, 2000, 5);
    ASSERT_TRUE(all.ok);
    ASSERT_EQ(all.inputs.size(), RiskInputs().size());

    // The default range written out as the input's own: the very same runs.
    const RiskInput* salary = FindRiskInput(QStringLiteral("UserSalary"));
    ASSERT_NE(salary, nullptr);
    ParameterSet own = p;
    own.Risk.ranges = {DefaultRiskRange(*salary, p, p.Risk.spreadPercent)};
    const RiskResult same = RunRisk(own, 2000, 5);
    ASSERT_TRUE(same.ok);
    EXPECT_EQ(same.inputs, all.inputs);
    EXPECT_EQ(same.npvs, all.npvs);

    // A narrower range for it narrows the spread a little, not to that of one input.
    own.Risk.ranges = {Range("UserSalary", 45000, 46000, 47000)};
    const RiskResult narrower = RunRisk(own, 2000, 5);
    ASSERT_TRUE(narrower.ok);
    EXPECT_NE(narrower.npvs, all.npvs);
    const double spreadAll = all.npv.p90 - all.npv.p10;
    const double spreadNarrower = narrower.npv.p90 - narrower.npv.p10;
    EXPECT_LT(spreadNarrower, spreadAll);
    EXPECT_GT(spreadNarrower, 0.8 * spreadAll);
}

// A fixed input is not drawn, and the others are drawn as before: the runs equal those with the
// input at a range of no width at its figure.
TEST_F(RiskTest, AFixedInputIsNotDrawnAndTheOthersAreDrawnAsBefore) {
    ParameterSet fixed = example_;
    fixed.Risk.fixed = {QStringLiteral("corvane.maintenance")};
    // It keeps a range of its own for later, unused while it is fixed.
    fixed.Risk.ranges = {Range("Corvane.Maintenance", 10, 100, 900)};
    const RiskInput* maint = FindRiskInput(QStringLiteral("Corvane.Maintenance"));
    ASSERT_NE(maint, nullptr);
    EXPECT_EQ(DrawKindOf(*maint, fixed), RiskDrawKind::Fixed);
    ParameterSet point = example_;
    point.Risk.ranges = {Range("Corvane.Maintenance", 100, 100, 100)};

    const RiskResult a = RunRisk(fixed, 1500, 9);
    const RiskResult b = RunRisk(point, 1500, 9);
    ASSERT_TRUE(a.ok && b.ok) << a.message.toStdString();
    EXPECT_EQ(a.npvs, b.npvs);
    EXPECT_EQ(a.inputs.size(), RiskInputs().size() - 1);
    EXPECT_FALSE(a.inputs.contains(maint->key));
    for (const auto& d : RiskDraws(fixed)) EXPECT_NE(d.first, maint);

    // The sensitivity leaves it at its figure.
    const SensitivityResult s = RunSensitivity(fixed);
    ASSERT_TRUE(s.ok);
    for (const SensitivityRow& row : s.rows)
        if (row.key == maint->key) {
            EXPECT_EQ(row.kind, RiskDrawKind::Fixed);
            EXPECT_EQ(row.low, 100);
            EXPECT_EQ(row.high, 100);
            EXPECT_EQ(row.swing, 0);
        }

    // Fixed twice or an unknown input: named, nothing run.
    ParameterSet twice = fixed;
    twice.Risk.fixed << QStringLiteral("Corvane.Maintenance") << QStringLiteral("Nonsense");
    const QStringList problems = RiskSettingsProblems(twice.Risk);
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("held fixed more than once")));
    EXPECT_TRUE(problems[1].contains(QStringLiteral("\"Nonsense\" is not an input")));
    EXPECT_FALSE(RunRisk(twice, 10, 1).ok);
}

// A file saved before inputs could be fixed: its ranges keep their figures, the other inputs are
// drawn at the spread; fixed inputs survive a save.
TEST_F(RiskTest, OldRangesKeepTheirFiguresAndTheOtherInputsAreDrawnAtTheSpread) {
    const QString file = path(QStringLiteral("C.HX4"));
    QFile src(QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4"));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(src.readAll() +
              "\r\n[Risk]\r\nSpreadPercent=20\r\nRuns=10000\r\nSeed=1\r\nRangeCount=1\r\n"
              "Range1=UserSalary,40000,46000,50000\r\n");
    out.close();
    ParameterSet p = ParameterSet::BuiltInDefaults();
    LoadCorrections notes;
    ASSERT_TRUE(LoadParameters(p, file));
    EXPECT_TRUE(notes.lines().isEmpty());
    EXPECT_TRUE(p.Risk.fixed.isEmpty());
    const auto draws = RiskDraws(p);
    ASSERT_EQ(draws.size(), RiskInputs().size());
    for (const auto& [in, range] : draws)
        if (in->key == QStringLiteral("UserSalary"))
            EXPECT_EQ(range, Range("UserSalary", 40000, 46000, 50000));
        else
            EXPECT_EQ(range, DefaultRiskRange(*in, p, 20));

    p.Risk.fixed = {QStringLiteral("Users"), QStringLiteral("CostOfFunds")};
    ASSERT_TRUE(SaveUserParameters(p, file));
    IniClearCache();
    ParameterSet q = ParameterSet::BuiltInDefaults();
    ASSERT_TRUE(LoadParameters(q, file));
    EXPECT_EQ(q.Risk, p.Risk);
}

// The workers are as many as the cores the process may run on.
TEST(RiskCores, TheWorkerCountFollowsTheAffinity) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
    const int all = CPU_COUNT(&saved);
    EXPECT_EQ(UsableCoreCount(), all);
    int first = 0;
    while (!CPU_ISSET(first, &saved)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(UsableCoreCount(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
}

TEST_F(RiskTest, TheRunUsesTheCoresItMayRunOnAndItsFiguresDoNotDependOnThem) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
    RiskControl all;
    const RiskResult a = RunRisk(example_, 4000, 3, &all);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(all.threadsUsed, std::min(UsableCoreCount(), 4000 / 64 + 1));
    int first = 0;
    while (!CPU_ISSET(first, &saved)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    RiskControl pinned;
    const RiskResult b = RunRisk(example_, 4000, 3, &pinned);
    ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(pinned.threadsUsed, 1);
    EXPECT_EQ(a.npvs, b.npvs);
}

// The input figures of the sensitivity table have the decimals of the ranges table's fields.
TEST_F(RiskTest, SensitivityFiguresHaveTheInputsDecimals) {
    ParameterSet p = example_;
    const SensitivityResult s = RunSensitivity(p);
    ASSERT_TRUE(s.ok);
    for (const SensitivityRow& row : s.rows) {
        const RiskInput* in = FindRiskInput(row.key);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(row.decimals, RiskInputDecimals(*in));
        EXPECT_GE(row.decimals, in->range.decimals);
    }
    const RiskInput* growth = FindRiskInput(QStringLiteral("UserGrowth"));
    EXPECT_EQ(RiskInputDecimals(*growth), 2);  // a whole-percent field: 12 % gives 9.60 to 14.40
}
