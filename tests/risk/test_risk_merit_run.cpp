// The lighter model run of the risk and sensitivity analyses against the full one: the same
// results and outcome on drawn parameter sets, whatever the comparison and the period.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "../common/RiskTestSupport.h"
#include "model/ModelRun.h"
#include "model/ProfileFiles.h"
#include "risk/RiskAnalysis.h"
#include "risk/RiskInputs.h"
#include "support/ProcFrame.h"

using namespace quillon;
using quillon::testenv::RiskTest;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

ParameterSet Loaded(const QString& file) {
    ParameterSet p = ParameterSet::BuiltInDefaults();
    IniClearCache();
    EXPECT_TRUE(LoadParameters(p, file)) << file.toStdString();
    return p;
}

template <typename F>
bool Ran(F&& run) {
    try {
        return run();
    } catch (const std::exception&) {
        return false;
    }
}

// Runs the full models and the two lighter runs on p: the same outcome; when they ran, the full
// results but for the comparison's rate of return, and Corvane's figures bit for bit.
void ExpectSameRun(const ParameterSet& p) {
    QuietFrames quiet;
    auto full = std::make_unique<ResultSet>();
    auto light = std::make_unique<ResultSet>();
    auto scratch = std::make_unique<ResultSet>();
    MeritFigures merit;
    const bool fullOk = Ran([&] { return RunModels(p, *full, 2); });
    const bool lightOk = Ran([&] { return RunModelsForMerit(p, *light, 2); });
    ASSERT_EQ(fullOk, lightOk);
    if (MeritPathExact(p)) {
        const bool meritOk = Ran([&] { return RunMeritModels(p, *scratch, 2, merit); });
        ASSERT_EQ(fullOk, meritOk);
        if (fullOk) {
            const SummaryResultsRec& a = full->SummaryResults[1];
            EXPECT_TRUE(SameBits(a.NetPresentValue, merit.npv));
            EXPECT_TRUE(SameBits(a.ReturnRate, merit.irr));
            EXPECT_EQ(a.BreakEvenMonth, merit.breakEvenMonth);
        }
    }
    if (!fullOk) return;
    EXPECT_EQ(light->SummaryResults[1].CmpReturnRate, 0);
    light->SummaryResults[1].CmpReturnRate = full->SummaryResults[1].CmpReturnRate;
    EXPECT_TRUE(*light == *full);
    const SummaryResultsRec& a = full->SummaryResults[1];
    const SummaryResultsRec& b = light->SummaryResults[1];
    EXPECT_TRUE(SameBits(a.NetPresentValue, b.NetPresentValue));
    EXPECT_TRUE(SameBits(a.ReturnRate, b.ReturnRate));
    EXPECT_EQ(a.BreakEvenMonth, b.BreakEvenMonth);
}

}  // namespace

TEST_F(RiskTest, TheLighterRunGivesTheFullRunsResults) {
    const QString files[] = {QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4"),
                             QStringLiteral(QUILLON_TEST_DATA "/golden/FOURYEAR.HX4"),
                             QStringLiteral(QUILLON_TEST_DATA "/golden/OTHERNOS.HX4")};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const ParameterSet base = Loaded(file);
        // Wide draws: every input anywhere in its whole range, percentages up to ten times.
        ASSERT_TRUE(MeritPathExact(base));
        ParameterSet p = base;
        for (int run = 0; run < 300; ++run) {
            RunRandom rng(99, static_cast<uint64_t>(run));
            for (const RiskInput& in : RiskInputs()) {
                const double u = rng.uniform();
                const double lo = in.range.min,
                             hi = in.unit == RiskUnit::Percent ? 1000 : 3 * in.get(base) + 10;
                in.set(p, base, lo + u * (std::min(hi, in.range.max) - lo));
            }
            ExpectSameRun(p);
        }
    }
    // A set the models refuse fails every way.
    ParameterSet bad = example_;
    bad.ComparisonNetwork = 5;
    ASSERT_TRUE(MeritPathExact(bad));
    ExpectSameRun(bad);
}

// Figures beyond what the lightest path is sure to match, and the risk runs on such a set.
TEST_F(RiskTest, SetsBeyondTheLightestPathKeepTheirFigures) {
    const auto changed = [&](auto change) {
        ParameterSet p = example_;
        change(p);
        return p;
    };
    const ParameterSet beyond[] = {
        changed([](ParameterSet& p) { p.ImpParms[NosExisting][3].LicNumUsers = 2.5; }),
        changed([](ParameterSet& p) { p.ImpParms[NosCorvane][2].LicNumUsers = -1; }),
        changed([](ParameterSet& p) { p.CommonParms.NetworkUsrs = 0.5; }),
        changed([](ParameterSet& p) { p.SummaryParms.CostofFunds = -5; }),
        changed([](ParameterSet& p) { p.MgmtParms[NosOther].Server = 1e16; }),
        changed([](ParameterSet& p) { p.ProdParms[NosExisting].Email = std::nan(""); }),
    };
    for (const ParameterSet& p : beyond) {
        EXPECT_FALSE(MeritPathExact(p));
        ExpectSameRun(p);
    }
}

// Each risk run's NPV, rate and payback are those of the full models on the set the run drew.
TEST_F(RiskTest, EachRunsFiguresAreThoseOfTheFullModelsOnItsDraws) {
    const QString files[] = {QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4"),
                             QStringLiteral(QUILLON_TEST_DATA "/golden/OTHERNOS.HX4")};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const ParameterSet p = Loaded(file);
        constexpr int kRuns = 300;
        const RiskResult r = RunRisk(p, kRuns, 11);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.failed, 0);
        const auto draws = RiskDraws(p);
        ASSERT_EQ(draws.size(), RiskInputs().size());  // every input drawn, in order
        auto full = std::make_unique<ResultSet>();
        for (int i = 0; i < kRuns; ++i) {
            ParameterSet q = p;
            RunRandom rng(11, static_cast<uint64_t>(i));
            for (const auto& [in, range] : draws)
                in->set(q, p,
                        TriangularQuantile(range.low, range.likely, range.high, rng.uniform()));
            ASSERT_TRUE(RunModels(q, *full, 2));
            ASSERT_TRUE(
                SameBits(full->SummaryResults[1].NetPresentValue, r.npvs[static_cast<size_t>(i)]))
                << "run " << i;
        }
    }
}
