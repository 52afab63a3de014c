// Chart descriptions of the views and the scaling of their value axis.

#include <cmath>
#include <limits>

#include "../common/ResultsTestSupport.h"
#include "results/ViewChart.h"

using namespace quillon;
using quillon::testing_support::ResultsTest;

namespace {

// Feeds figures to the axis functions and to BuildViewChart and compares the limits, ticks, labels
// and titles that come back. The axis tests need no fixture, while the chart tests edit the
// fixture's parms and results, and some also the global Intl() settings. A chart description
// reflects these inputs as they were when it was built, so a test that changes them builds a new
// one.
class ViewChartTest : public ResultsTest {};

TEST(ChartScaling, AxisMaximum) {
    // The maximum never falls below 1 in these cases, even for -7. Powers of ten stay as they are,
    // but 15 moves on to 20. The rounding depends on the size: 3 goes to 4, yet 2500000 goes to
    // 3000000.
    const std::pair<double, double> cases[] = {
        {0.4, 1},     {-7, 1},         {1, 1},           {3, 4},
        {4.2, 6},     {10, 10},        {11, 15},         {15, 20},
        {17, 20},     {100, 100},      {123.456, 150},   {1234, 1500},
        {1780, 2000}, {95000, 100000}, {123456, 150000}, {2500000, 3000000},
    };
    for (const auto& [x, expected] : cases) EXPECT_DOUBLE_EQ(ComputeYAxisMax(x), expected) << x;
    // A value that is no number gives itself back instead of looping.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ComputeYAxisMax(inf), inf);
}

TEST(ChartScaling, ScaleFactor) {
    // The factor changes exactly at 1000 and 1000000, so 999999 is still shown in thousands.
    const std::pair<double, double> cases[] = {
        {0, 1}, {999, 1}, {1000, 1000}, {999999, 1000}, {1000000, 1000000}, {2500000, 1000000},
    };
    for (const auto& [x, expected] : cases) EXPECT_EQ(ComputeScaleFactor(x), expected) << x;
}

// The tick step of the value axis always divides the axis maximum, so the axis ends on it.
TEST(ChartValueAxis, TickStepDividesTheMaximum) {
    struct Case {
        double max;
        int maxIntervals;
        double step;
    };
    // The room is an upper limit, not a target. For 90 in at most 10 intervals a step of 10 gives
    // 9, but in at most 4 the step becomes 30 and gives 3. For 65 the step 5 would need 13
    // intervals, so with room for 10 it is 13, which gives 5.
    const Case cases[] = {
        {90, 10, 10},   {90, 4, 30},   {65, 10, 13}, {65, 20, 5},   {25, 10, 5},
        {15, 10, 5},    {100, 10, 20}, {75, 10, 25}, {55, 10, 11},  {8, 10, 2},
        {2, 10, 0.5},   {1, 10, 0.2},  {1, 1, 1},    {150, 10, 25}, {2000000, 10, 500000},
        {1500, 5, 500}, {4, 2, 2},     {95, 10, 19}, {90, 5, 30},   {90, 8, 30},
    };
    for (const Case& c : cases) {
        const double step = ChooseAxisTickStep(c.max, c.maxIntervals);
        EXPECT_DOUBLE_EQ(step, c.step) << c.max << " in at most " << c.maxIntervals;
        // Steps such as 0.2 have no exact binary form, so the count is checked with a tolerance
        // and rounded before it is held against the limit.
        const double n = c.max / step;
        EXPECT_NEAR(n, std::round(n), 1e-9) << c.max;
        EXPECT_LE(std::round(n), c.maxIntervals) << c.max;
    }
    // Every maximum ComputeYAxisMax gives, in any room, is divided exactly.
    for (double x = 0.5; x < 2e7; x *= 1.37)
        for (int room = 1; room <= 20; ++room) {
            // The maximum is computed a second time from the scaled figure, because scaling
            // changes the rounding: 2500000 gives 3000000 and the scale 1000000, but 2.5 then
            // gives 4 and not 3.
            const double max = ComputeYAxisMax(x / ComputeScaleFactor(ComputeYAxisMax(x)));
            const double n = max / ChooseAxisTickStep(max, room);
            ASSERT_NEAR(n, std::round(n), 1e-9) << max << " " << room;
            // A count of zero would pass the whole-number check above, so this asks for at least
            // one interval.
            ASSERT_GE(n, 0.5);
            ASSERT_LE(std::round(n), room);
        }
}

TEST(ChartValueAxis, MaximumThatIsNoPositiveNumberCountsAsOne) {
    for (double bad : {0.0, -5.0, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        // Zero, a negative number, infinity and NaN are all replaced by 1 before the ticks are
        // chosen, so the axis keeps a usable height.
        const ValueAxisTicks t = ChooseValueAxisTicks(bad, 10);
        EXPECT_EQ(t.max, 1) << bad;
        EXPECT_EQ(t.values.last(), 1) << bad;
    }
}

TEST_F(ViewChartTest, TickLabelsUseTheInternationalSeparators) {
    // Both ends carry a tick, so four steps of 500000 give five labels.
    ValueAxisTicks t = ChooseValueAxisTicks(2000000, 10);
    EXPECT_EQ(t.values, (QList<double>{0, 500000, 1000000, 1500000, 2000000}));
    EXPECT_EQ(t.labels, (QStringList{"0", "500,000", "1,000,000", "1,500,000", "2,000,000"}));

    // The separators are exchanged to show that labels follow the settings in force at the time of
    // the call.
    Intl().sThousand = QStringLiteral(".");
    Intl().sDecimal = QStringLiteral(",");
    t = ChooseValueAxisTicks(2, 10);
    // The step is 0.5, so one decimal is used throughout and whole values read "1,0".
    EXPECT_EQ(t.decimals, 1);
    EXPECT_EQ(t.labels, (QStringList{"0,0", "0,5", "1,0", "1,5", "2,0"}));
    t = ChooseValueAxisTicks(1500000000, 10);
    EXPECT_EQ(t.labels.last(), "1.500.000.000");
    // A figure of this size could come out in exponent form, which a reader of the chart should
    // not see.
    for (const QString& l : t.labels) EXPECT_FALSE(l.contains(QLatin1Char('e'))) << l.toStdString();
    // A step of a quarter keeps both decimals on every label.
    t = ChooseValueAxisTicks(0.75, 10);
    EXPECT_EQ(t.labels, (QStringList{"0,00", "0,25", "0,50", "0,75"}));
}

TEST_F(ViewChartTest, ImplementationChartIsScaledToThousands) {
    // The results count from 1 and the chart's values from 0, so entry 1 becomes values[0], the
    // point labelled "Today".
    results.ImpResults[1].TotalCost = 123456;
    results.ImpResults[2].TotalCost = 500;
    results.ImpResults[1].CmpTotalCost = 9000;
    const ChartDescription c = BuildViewChart(1, parms, results);
    EXPECT_EQ(c.kind, ChartKind::Bar);
    EXPECT_EQ(c.style, 0);
    EXPECT_EQ(c.title, "Implementation Costs");
    EXPECT_EQ(c.secondTitle, " ");
    EXPECT_EQ(c.pointLabels,
              (QStringList{"Today", "Year 1", "Year 2", "Year 3", "Year 4", "Year 5"}));
    ASSERT_EQ(c.sets.size(), 2);
    EXPECT_EQ(c.sets[0].legend, "Corvane");
    EXPECT_EQ(c.sets[1].legend, "Existing NOS");
    EXPECT_EQ(c.colours, (QList<int>{12, 3}));
    EXPECT_TRUE(c.showLegend);
    // 123456 rounds up to 150000, which calls for thousands. Both sets share that scale, so the
    // small 500 becomes 0.5.
    EXPECT_EQ(c.scale, 1000);
    EXPECT_DOUBLE_EQ(c.yAxisMax, 150);
    EXPECT_EQ(c.yAxisTitle, "K$");
    EXPECT_DOUBLE_EQ(c.sets[0].values[0], 123.456);
    EXPECT_DOUBLE_EQ(c.sets[0].values[1], 0.5);
    EXPECT_DOUBLE_EQ(c.sets[1].values[0], 9.0);
    EXPECT_FALSE(c.fallback);
}

TEST_F(ViewChartTest, AxisTitleFollowsTheScaleAndTheSettings) {
    // No cost has been set yet, and the axis still gets a maximum of 1 and the plain currency
    // sign.
    const ChartDescription zero = BuildViewChart(2, parms, results);
    EXPECT_EQ(zero.scale, 1);
    EXPECT_EQ(zero.yAxisMax, 1);
    EXPECT_EQ(zero.yAxisTitle, "$");

    Intl().sCurrency = QStringLiteral("DM");
    Intl().Mil = QStringLiteral("Mio");
    // The large figure is in the comparison set alone, so this set must count towards the scale
    // too. Entry 3 lands in values[1], as this chart begins at entry 2.
    results.AdminResults[3].CmpTotalCost = 2500000;
    const ChartDescription big = BuildViewChart(2, parms, results);
    EXPECT_EQ(big.scale, 1000000);
    EXPECT_EQ(big.yAxisTitle, "MioDM");
    EXPECT_DOUBLE_EQ(big.yAxisMax, 4);  // 2.5 rounds up to the next even whole number
    EXPECT_DOUBLE_EQ(big.sets[1].values[1], 2.5);
}

TEST_F(ViewChartTest, PointsFollowTheNumberOfYears) {
    // The number of years includes "Today": 5 gives the implementation chart five points and the
    // administration chart, which leaves "Today" out, four.
    parms.NumYears = 5;
    const ChartDescription admin = BuildViewChart(2, parms, results);
    EXPECT_EQ(admin.pointLabels, (QStringList{"Year 1", "Year 2", "Year 3", "Year 4"}));
    EXPECT_EQ(admin.sets[0].values.size(), 4);
    EXPECT_EQ(BuildViewChart(1, parms, results).pointLabels.size(), 5);
    // The administration chart starts at model year 2.
    results.AdminResults[2].TotalCost = 7;
    // This figure would come first if the chart began one entry too early.
    results.AdminResults[1].TotalCost = 999;
    EXPECT_DOUBLE_EQ(BuildViewChart(2, parms, results).sets[0].values[0], 7);
}

TEST_F(ViewChartTest, OneSetChartsWithTheExistingNetwork) {
    const ChartDescription prod = BuildViewChart(4, parms, results);
    EXPECT_EQ(prod.title, "Productivity Savings");
    ASSERT_EQ(prod.sets.size(), 1);
    EXPECT_FALSE(prod.showLegend);
    EXPECT_TRUE(prod.colourPerPoint);
    // A chart with one set lists a colour for each point, here 12 five times. With two sets the
    // list holds one colour per set instead.
    EXPECT_EQ(prod.colours, QList<int>(5, 12));
    const ChartDescription sto = BuildViewChart(6, parms, results);
    EXPECT_EQ(sto.title, "Cost savings");
    ASSERT_EQ(sto.sets.size(), 1);
    EXPECT_EQ(sto.colours, QList<int>(6, 12));
    EXPECT_EQ(sto.pointLabels.first(), "Today");

    // The comparison now is with another product, which gives this view a second set.
    compareWithOther();
    const ChartDescription sto2 = BuildViewChart(6, parms, results);
    ASSERT_EQ(sto2.sets.size(), 2);
    EXPECT_EQ(sto2.sets[0].legend, "Corvane");
    EXPECT_EQ(sto2.sets[1].legend, "Brindle OS");
    EXPECT_EQ(sto2.colours, (QList<int>{12, 3}));
    EXPECT_FALSE(sto2.colourPerPoint);
}

TEST_F(ViewChartTest, EveryBarChartTitle) {
    const std::pair<int, const char*> titles[] = {
        {1, "Implementation Costs"}, {2, "Administration Costs"}, {3, "Management Costs"},
        {4, "Productivity Savings"}, {5, "Downtime Costs"},       {6, "Cost savings"},
    };
    for (const auto& [view, title] : titles) {
        const ChartDescription c = BuildViewChart(view, parms, results);
        EXPECT_EQ(c.title, QString::fromLatin1(title)) << view;
        EXPECT_EQ(c.kind, ChartKind::Bar) << view;
    }
}

TEST_F(ViewChartTest, SummaryChartClampsNegativeValues) {
    // Entry 2 is the first plotted point, and its negative cost has to appear as 0 and not below
    // the axis.
    results.SummaryResults[2].CumCost = -500;
    results.SummaryResults[3].CumCost = 1780;
    results.SummaryResults[3].CmpCumCost = 1000;
    results.SummaryResults[1].CumCost = 1e9;  // Today is not plotted
    const ChartDescription c = BuildViewChart(7, parms, results);
    EXPECT_EQ(c.kind, ChartKind::Line);
    EXPECT_EQ(c.style, 5);
    EXPECT_EQ(c.title, "Summary");
    EXPECT_EQ(c.colours, (QList<int>{12, 2, 11}));
    EXPECT_EQ(c.pointLabels.size(), 5);
    EXPECT_EQ(c.sets[0].legend, "Corvane");
    EXPECT_EQ(c.sets[1].legend, "Existing NOS");
    // 1780 rounds up to 2000, hence thousands. Had the 1e9 of entry 1 counted, the scale would be
    // 1000000, so "Today" is left out of the scaling as well.
    EXPECT_EQ(c.scale, 1000);
    EXPECT_DOUBLE_EQ(c.yAxisMax, 2);
    EXPECT_EQ(c.sets[0].values[0], 0);
    EXPECT_DOUBLE_EQ(c.sets[0].values[1], 1.78);

    compareWithOther();
    EXPECT_EQ(BuildViewChart(7, parms, results).title,
              "Corvane COO vs. Brindle OS COO (cumulative)");
}

TEST_F(ViewChartTest, ValueThatCannotBeComputedGivesTheFallbackChart) {
    // One figure that is not a number replaces the whole chart by a single set with the value 100,
    // and the error is recorded globally.
    results.DwnResults[3].TotalCost = std::numeric_limits<double>::quiet_NaN();
    const ChartDescription c = BuildViewChart(5, parms, results);
    EXPECT_TRUE(c.fallback);
    ASSERT_EQ(c.sets.size(), 1);
    EXPECT_EQ(c.sets[0].values, QList<double>{100.0});
    EXPECT_EQ(RecordedCalcError().number, 6);

    // Cleared so that the next check cannot be met by the error recorded above.
    ClearCalcError();
    // One year more than the limit also leads to the fallback, but with a different error number.
    parms.NumYears = MaxYears + 1;
    EXPECT_TRUE(BuildViewChart(2, parms, results).fallback);
    EXPECT_EQ(RecordedCalcError().number, 9);
}

TEST(ChartPalette, StandardSixteenColours) {
    // The chart tests use 12 and 3 for their two sets, which are the red and the teal checked
    // below.
    EXPECT_EQ(PaletteColour(0), QColor(0, 0, 0));
    EXPECT_EQ(PaletteColour(12), QColor(255, 0, 0));
    EXPECT_EQ(PaletteColour(3), QColor(0, 128, 128));
    EXPECT_EQ(PaletteColour(15), QColor(255, 255, 255));
    // A number beyond the sixteen entries gives the same black as 0.
    EXPECT_EQ(PaletteColour(99), QColor(0, 0, 0));
}

}  // namespace
