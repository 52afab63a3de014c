// The lighter model run of the risk and sensitivity analyses against the full one: the same
// results and outcome on drawn parameter sets, whatever the comparison and the period.

#include <gtest/gtest.h>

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

// Runs both on p: the same outcome, and when they ran the same results bit for bit, the
// comparison's rate of return apart.
void ExpectSameRun(const ParameterSet& p) {
    QuietFrames quiet;
    auto full = std::make_unique<ResultSet>();
    auto light = std::make_unique<ResultSet>();
    bool fullOk = false, lightOk = false;
    try {
        fullOk = RunModels(p, *full, 2);
    } catch (const std::exception&) {
    }
    try {
        lightOk = RunModelsForMerit(p, *light, 2);
    } catch (const std::exception&) {
    }
    ASSERT_EQ(fullOk, lightOk);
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
        ParameterSet base = ParameterSet::BuiltInDefaults();
        IniClearCache();
        ASSERT_TRUE(LoadParameters(base, file));
        // Wide draws: every input anywhere in its whole range, percentages up to ten times.
        ParameterSet p = base;
        for (int run = 0; run < 300; ++run) {
            RunRandom rng(99, static_cast<uint64_t>(run));
            for (const RiskInput& in : RiskInputs()) {
                const double u = rng.uniform();
                const double lo = in.range.min, hi = in.unit == RiskUnit::Percent ? 1000 : 3 * in.get(base) + 10;
                in.set(p, base, lo + u * (std::min(hi, in.range.max) - lo));
            }
            ExpectSameRun(p);
        }
    }
    // A set the models refuse fails both ways.
    ParameterSet bad = example_;
    bad.ComparisonNetwork = 5;
    ExpectSameRun(bad);
}
