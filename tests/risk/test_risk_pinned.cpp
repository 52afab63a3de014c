// The risk figures of three analyses for a fixed seed, pinned to reference outputs: the JSON of
// quillon-report risk byte for byte, and a digest of every run's net present value. Whatever the
// engine does to be fast, the figures stay these, on one core, on two and on all of them.
//
// After a deliberate change of the figures, rewrite the reference files with
//     QUILLON_UPDATE_GOLDEN=1 build/bin/test_risk --gtest_filter='*Pinned*'
// and review the difference in git.

#include <gtest/gtest.h>
#include <sched.h>

#include <QTextStream>
#include <cstring>

#include "../common/FileTestSupport.h"
#include "../common/RiskTestSupport.h"
#include "../common/ToolTestSupport.h"
#include "cli/Commands.h"
#include "model/ProfileFiles.h"
#include "risk/RiskAnalysis.h"

using namespace quillon;
using quillon::testenv::RiskTest;
using quillon::testing_support::ReadAll;
using quillon::testing_support::RunToolInProcess;
using quillon::testing_support::ToolRun;
using quillon::testing_support::WriteAll;

namespace {

const QString kGoldenDir = QStringLiteral(QUILLON_TEST_DATA "/golden");

struct PinnedCase {
    const char* name;  // base name of the reference files
    QString file;      // the analysis
};

const PinnedCase kCases[] = {
    {"example", QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.KVT")},
    {"fouryear", QStringLiteral(QUILLON_TEST_DATA "/golden/FOURYEAR.HX4")},
    {"othernos", QStringLiteral(QUILLON_TEST_DATA "/golden/OTHERNOS.HX4")},
};

constexpr int kRuns = 20000;
constexpr const char* kSeed = "7";

bool UpdateRequested() {
    return qEnvironmentVariable("QUILLON_UPDATE_GOLDEN") == QLatin1String("1");
}

// FNV-1a over the bits of every value, in run order.
QByteArray Digest(const std::vector<double>& values) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (double v : values) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            h ^= (bits >> (8 * i)) & 0xff;
            h *= 0x100000001b3ULL;
        }
    }
    return QByteArray::number(static_cast<qulonglong>(h), 16) + " " +
           QByteArray::number(static_cast<qulonglong>(values.size())) + "\n";
}

// Compares bytes with a reference file, or writes the file when an update was asked for.
void CompareOrUpdate(const QString& name, const QByteArray& actual) {
    const QString path = kGoldenDir + QLatin1Char('/') + name;
    if (UpdateRequested()) {
        ASSERT_TRUE(WriteAll(path, actual)) << path.toStdString();
        return;
    }
    const QByteArray expected = ReadAll(path);
    ASSERT_FALSE(expected.isEmpty()) << "no reference file " << path.toStdString();
    EXPECT_EQ(actual.toStdString(), expected.toStdString()) << name.toStdString();
}

// The process's affinity cut to its first `count` cores while one lives.
class CoreLimit {
public:
    explicit CoreLimit(int count) {
        sched_getaffinity(0, sizeof(saved_), &saved_);
        cpu_set_t cut;
        CPU_ZERO(&cut);
        int taken = 0;
        for (int c = 0; c < CPU_SETSIZE && taken < count; ++c)
            if (CPU_ISSET(c, &saved_)) {
                CPU_SET(c, &cut);
                ++taken;
            }
        sched_setaffinity(0, sizeof(cut), &cut);
    }
    ~CoreLimit() { sched_setaffinity(0, sizeof(saved_), &saved_); }
    CoreLimit(const CoreLimit&) = delete;
    CoreLimit& operator=(const CoreLimit&) = delete;

private:
    cpu_set_t saved_;
};

QString RiskJson(const RiskResult& r, int periodYears) {
    QString s;
    QTextStream out(&s);
    WriteRisk(r, periodYears, ReportFormat::Json, out);
    return s;
}

}  // namespace

// The tool's JSON on one core, on two and on every core the process may use.
TEST_F(RiskTest, PinnedRiskJsonOfTheToolOnAnyNumberOfCores) {
    const int all = UsableCoreCount();
    for (const PinnedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QStringList args = {QStringLiteral("risk"),     c.file,
                                  QStringLiteral("--runs"),   QString::number(kRuns),
                                  QStringLiteral("--seed"),   QString::fromLatin1(kSeed),
                                  QStringLiteral("--format"), QStringLiteral("json")};
        for (const int cores : {1, 2, all}) {
            SCOPED_TRACE(cores);
            ToolRun run;
            {
                CoreLimit limit(cores);
                ASSERT_EQ(UsableCoreCount(), std::min(cores, all));
                run = RunToolInProcess(args);
            }
            ASSERT_EQ(run.status, ReportExit::Ok) << run.err.toStdString();
            CompareOrUpdate(QString::fromLatin1(c.name) + QStringLiteral("-risk.json"),
                            run.out.toUtf8());
            if (UpdateRequested()) break;
        }
    }
    if (UpdateRequested()) GTEST_SKIP() << "reference files written";
}

// Every run's NPV, bit for bit, and the whole JSON, for thread counts that split the runs into
// uneven shares.
TEST_F(RiskTest, PinnedRunFiguresOnAnyNumberOfThreads) {
    for (const PinnedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ParameterSet p = ParameterSet::BuiltInDefaults();
        IniClearCache();
        ASSERT_TRUE(LoadParameters(
            p, QString(c.file).replace(QStringLiteral(".KVT"), QStringLiteral(".HX4"))));
        const int period = std::max(1, p.NumYears - 1);
        QString firstJson;
        for (const int threads : {1, 2, 3, 7, UsableCoreCount()}) {
            SCOPED_TRACE(threads);
            RiskControl control;
            control.threads = threads;
            const RiskResult r = RunRisk(p, kRuns, 7, &control);
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            EXPECT_EQ(control.done.load(), kRuns);
            const QString json = RiskJson(r, period);
            CompareOrUpdate(QString::fromLatin1(c.name) + QStringLiteral("-risk-npvs.txt"),
                            Digest(r.npvs));
            if (firstJson.isEmpty())
                firstJson = json;
            else
                EXPECT_EQ(json, firstJson);
            if (UpdateRequested()) break;
        }
    }
    if (UpdateRequested()) GTEST_SKIP() << "reference files written";
}
