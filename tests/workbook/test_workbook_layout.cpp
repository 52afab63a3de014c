// The workbook's formulas, evaluated as they are built, against the program's own figures: every
// view cell and the figures of merit, for the example, the golden fixtures and random analyses.

#include <gtest/gtest.h>

#include "../common/WorkbookTestSupport.h"
#include "document/ProgramState.h"
#include "model/Params.h"
#include "model/Results.h"
#include "results/ViewCommon.h"
#include "workbook/Formula.h"
#include "workbook/WorkbookLayout.h"

namespace quillon {
namespace {

using namespace testing_support;

// Checks the workbook at two levels: whole layouts built from opened analyses, and the small
// formula and naming helpers on their own. The parameterised test opens one analysis per run,
// builds the layout from the parameters and results, and expects its list of mismatches to be
// empty. The plain tests need no analysis: they compare the text a Formula would put in a cell
// with the value it carries alongside. The fixture resets the program state around each analysis,
// so none starts from the figures of another.
class WorkbookLayoutTest : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
};

TEST_P(WorkbookLayoutTest, EveryFormulaGivesTheProgramsFigure) {
    ASSERT_TRUE(OpenWorkbookAnalysis(GetParam()));
    const WorkbookLayout layout = BuildWorkbookLayout(Parms(), Results());
    EXPECT_TRUE(layout.mismatches.isEmpty())
        << layout.mismatches.join(QLatin1Char('\n')).toStdString();
    // Every value cell of every view is a formula.
    int formulas = 0;
    // Sheets are indexed by view number, with the last one included.
    for (int v = ViewNo::First; v <= ViewNo::Last; ++v)
        for (const WorkbookCell& c : layout.sheets[v].cells) {
            EXPECT_FALSE(c.isNumber) << v << ' ' << c.row << ' ' << c.col;
            if (c.isFormula) ++formulas;
        }
    // Keeps the test from passing on empty sheets, where the loop would have nothing to check.
    EXPECT_GT(formulas, 100);
}

INSTANTIATE_TEST_SUITE_P(Analyses, WorkbookLayoutTest, ::testing::ValuesIn(WorkbookAnalyses()),
                         WorkbookAnalysisTestName);

TEST(WorkbookFormula, WritesTheProgramsRoundingAndKeepsTheOrderOfOperations) {
    const Formula a = Ref(QStringLiteral("A1"), 0.1);
    const Formula b = Ref(QStringLiteral("B1"), 0.2);
    const Formula c = Ref(QStringLiteral("C1"), 0.3);
    EXPECT_EQ((a + b + c).text, QStringLiteral("A1+B1+C1"));
    EXPECT_EQ((a + (b + c)).text, QStringLiteral("A1+(B1+C1)"));
    // The brackets matter in floating point: 0.1+(0.2+0.3) is 0.6, but adding from the left gives
    // 0.6000000000000001.
    EXPECT_EQ((a + (b + c)).value, 0.1 + (0.2 + 0.3));
    EXPECT_EQ((a - (b - c)).text, QStringLiteral("A1-(B1-C1)"));
    EXPECT_EQ((a / b / c).text, QStringLiteral("A1/B1/C1"));
    EXPECT_EQ((a * (b + c)).text, QStringLiteral("A1*(B1+C1)"));
    EXPECT_EQ(Power(Num(1) + a, Num(2)).text, QStringLiteral("(1+A1)^2"));
    // Adds half a unit, scales, takes INT and scales back. The two odd constants add up to 1, so
    // the IF takes one off only when INT came out above its argument. For 2.5 the argument is 3
    // and the difference 0, so the result stays 3.
    EXPECT_EQ(Rounded(a, 0).text,
              QStringLiteral("(INT((A1+0.5/10^0)*10^0)-IF((A1+0.5/10^0)*10^0-(INT((A1+0.5/10^0)*"
                             "10^0)-1)-0.984375-0.015625<0,1,0))/10^0"));
    EXPECT_EQ(Num(-2).text, QStringLiteral("(-2)"));
    // Both sides are shifted by INT(A1)-1 before they are compared. With 0.1 and 0.2 the shift is
    // -1, giving 1.1-1.2, which is below zero, hence 0.
    EXPECT_EQ(AtLeast(a, b).text, QStringLiteral("A1-(INT(A1)-1)-(B1-(INT(A1)-1))>=0"));
    EXPECT_EQ(AtLeast(a, b).value, 0);
    EXPECT_EQ(AtLeast(b, a).value, 1);
    // For -1.25 to one digit: (-1.25+0.05)*10 is -12, so the result is -1.2.
    struct Case {
        double x;
        int d;
        double want;
    };
    // Halves round up, also below zero (a spreadsheet's ROUND gives -3 for -2.5).
    for (const Case& k : {Case{2.5, 0, 3}, Case{-2.5, 0, -2}, Case{-2.51, 0, -3},
                          Case{1.25, 1, 1.3}, Case{-1.25, 1, -1.2}})
        EXPECT_EQ(Rounded(Num(k.x), k.d).value, k.want) << k.x;
    // Unlike Num, NumberText puts no brackets round a negative number.
    EXPECT_EQ(NumberText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(NumberText(1e20), QStringLiteral("1E+20"));
    EXPECT_EQ(NumberText(-100.00000000001), QStringLiteral("-100.00000000001"));
}

TEST(WorkbookNames, ReplaceWhatANameCannotHold) {
    EXPECT_EQ(WorkbookInputName(QStringLiteral("Common Parameters"), QStringLiteral("NetworkUsrs")),
              QStringLiteral("Common_Parameters_NetworkUsrs"));
    EXPECT_EQ(WorkbookInputName(QStringLiteral("Summary"), QStringLiteral("CostofFunds")),
              QStringLiteral("Summary_CostofFunds"));
    EXPECT_EQ(WorkbookInputName(QStringLiteral("DwnOther"), QStringLiteral("usersunprod")),
              QStringLiteral("DwnOther_usersunprod"));
    // Rows and columns count from zero: row 9 is written 10, and column 27 is AB because 25 is Z
    // and 26 is AA. The third argument adds the dollar signs.
    EXPECT_EQ(CellAddress(0, 0), QStringLiteral("A1"));
    EXPECT_EQ(CellAddress(9, 27, true), QStringLiteral("$AB$10"));
}

}  // namespace
}  // namespace quillon
