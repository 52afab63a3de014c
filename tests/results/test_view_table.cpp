// Result tables: geometry, captions, year columns, formats and the fallback of a failed cell.

#include <limits>

#include "../common/ResultsTestSupport.h"
#include "model/Models.h"
#include "results/ViewTable.h"

using namespace quillon;
using quillon::testing_support::ResultsTest;

namespace {

// Fixture for the table tests. parms and results come from the base class, so each test sets the
// few fields it needs and then builds a table or fetches a cell from them.
class ViewTableTest : public ResultsTest {
protected:
    // Row and column count from 1, as in TableModelData::cell. The cell is computed from parms and
    // results as they stand at the call, so values set between two calls are seen.
    QString cell(int view, int row, int col) {
        return FetchTableCell(view, row, col, parms, results);
    }
    // Captions of detail rows start with five spaces, while headings and some total rows have
    // none. The captions are compared exactly, so the indent is part of the expected text.
    QString indented(const char* s) { return QStringLiteral("     ") + QString::fromLatin1(s); }
};

// One view with its settings and the expected shape. firstWidth is the width of the caption
// column; fromToday tells whether the first figure column is Today rather than Year 1.
struct GeometryCase {
    int view, comparison, numYears;
    int rows, cols, firstWidth;
    bool fromToday;
};

TEST_F(ViewTableTest, GeometryOfEveryView) {
    // A table that starts today has NumYears + 1 columns: the caption and one for each model year.
    // The others leave out model year 1 and have NumYears. So view 1 gives 7 columns for 6 years
    // and 6 for 5, while view 2 gives 6 for 6 years and 4 for 4.
    const GeometryCase cases[] = {
        {1, 1, 6, 22, 7, 50, true},  {1, 2, 6, 22, 7, 50, true},  {2, 1, 6, 28, 6, 65, false},
        {3, 2, 6, 34, 6, 55, false}, {4, 1, 6, 12, 6, 60, false}, {4, 2, 6, 24, 6, 60, false},
        {5, 1, 6, 14, 6, 60, false}, {6, 1, 6, 14, 7, 60, true},  {6, 2, 6, 21, 7, 60, true},
        {7, 1, 6, 28, 7, 60, true},  {7, 2, 6, 36, 7, 60, true},  {2, 1, 4, 28, 4, 65, false},
        {1, 1, 5, 22, 6, 50, true},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " comparison " << c.comparison
                                        << " years " << c.numYears);
        parms.ComparisonNetwork = c.comparison;
        parms.NumYears = c.numYears;
        const TableModelData t = BuildViewTable(c.view, parms, results);
        EXPECT_EQ(t.rows, c.rows);
        EXPECT_EQ(t.cols, c.cols);
        EXPECT_EQ(t.fromToday, c.fromToday);
        // Fatal on purpose: the loop below indexes widths up to c.cols, which would run past the
        // end of a shorter list.
        ASSERT_EQ(t.widths.size(), c.cols);
        EXPECT_EQ(t.widths[0], c.firstWidth);
        for (int col = 1; col < c.cols; ++col) EXPECT_EQ(t.widths[col], 12);
        EXPECT_EQ(t.align[0], CellAlign::Left);
        EXPECT_EQ(t.align.last(), CellAlign::Right);
        EXPECT_EQ(t.cells.size(), c.rows);
        for (const QStringList& r : t.cells) EXPECT_EQ(r.size(), c.cols);
    }
    // A view number beyond the seven views gives a table without columns.
    EXPECT_EQ(BuildViewTable(8, parms, results).cols, 0);
}

TEST_F(ViewTableTest, YearColumnsFromTodayAndFromYearOne) {
    // With a Today column, table column c shows model year c - 1. Without one, column c shows
    // model year c, because model year 1 is skipped.
    const QStringList impl = ViewTableHeaders(1, parms);
    EXPECT_EQ(impl, (QStringList{"Implementation", "Today", "Year 1", "Year 2", "Year 3", "Year 4",
                                 "Year 5"}));
    const QStringList admin = ViewTableHeaders(2, parms);
    EXPECT_EQ(admin, (QStringList{"Network Administration Analysis", "Year 1", "Year 2", "Year 3",
                                  "Year 4", "Year 5"}));
    // The Today column shows model year 1; Year 1 of the administration table shows model year 2.
    for (int y = 1; y <= MaxYears; ++y) {
        // Each year gets a different amount, so a column that reads the wrong year shows a wrong
        // figure.
        results.ImpResults[y].LicCost = 1000 * y;
        results.AdminResults[y].HrsAddUsr = 1000 * y;
    }
    // Column 2 is Today and reads ImpResults[1]; column 3 is Year 1 and reads ImpResults[2].
    EXPECT_EQ(cell(1, 3, 2), "$1,000");
    EXPECT_EQ(cell(1, 3, 3), "$2,000");
    // The same column 2 in view 2 is already Year 1, so it reads AdminResults[2]. The last column,
    // 6, reads AdminResults[6].
    EXPECT_EQ(cell(2, 4, 2), "2,000");
    EXPECT_EQ(cell(2, 4, 6), "6,000");
    const TableModelData t = BuildViewTable(2, parms, results);
    // One entry for each column: 0 marks the caption column, which belongs to no year, and the
    // rest are the indexes into the result arrays.
    EXPECT_EQ(t.modelYears, (QList<int>{0, 2, 3, 4, 5, 6}));
    // values counts from 0, so [3][1] is the cell at row 4, column 2, here as the number behind
    // the text "2,000". Cells without a figure hold no value rather than 0.
    EXPECT_EQ(t.values[3][1], std::optional<double>(2000));
    EXPECT_FALSE(t.values[0][1].has_value());
}

TEST_F(ViewTableTest, ImplementationCaptionsAndHeadings) {
    results.ImpResults[1].CmpMaintCost = 9000;
    // The fraction is rounded away and the sign goes in front of the currency symbol: -42900.4
    // shows as "-$42,900".
    results.ImpResults[2].Savings = -42900.4;
    for (int comparison : {1, 2}) {
        parms.ComparisonNetwork = comparison;
        SCOPED_TRACE(comparison);
        const TableModelData t = BuildViewTable(1, parms, results);
        // Rows 1 and 11 are empty spacers, one above each network's heading in rows 2 and 12.
        EXPECT_EQ(t.cell(1, 1), "");
        EXPECT_EQ(t.cell(2, 1), "Corvane");
        EXPECT_EQ(t.cell(2, 2), "");
        EXPECT_EQ(t.cell(3, 1), indented("Licenses"));
        EXPECT_EQ(t.cell(10, 1), indented("Total implementation costs"));
        EXPECT_EQ(t.cell(11, 1), "");
        // Only the name in this heading depends on the comparison; the positions of the rows are
        // the same in both cases.
        EXPECT_EQ(t.cell(12, 1), comparison == 1 ? "Existing NOS" : "Brindle OS");
        EXPECT_EQ(t.cell(19, 1), indented("Maintenance/other costs"));
        EXPECT_EQ(t.cell(19, 2), "$9,000");
        EXPECT_EQ(t.cell(22, 1), indented("Corvane savings"));
        EXPECT_EQ(t.cell(22, 3), "-$42,900");
        // cell() counts rows from 1 but rowStyle from 0, hence the r - 1. Just the two network
        // headings are emphasised.
        for (int r = 1; r <= t.rows; ++r)
            EXPECT_EQ(t.rowStyle[r - 1], (r == 2 || r == 12) ? CellStyle::Emphasised : 0) << r;
    }
}

TEST_F(ViewTableTest, AdministrationAndManagementRows) {
    // Index 2 is used because the first figure column of this view is model year 2.
    results.AdminResults[2].HourlyRate = 29;
    results.AdminResults[2].CmpTotalCost = 38726;
    results.AdminResults[2].Savings = 34816;
    const TableModelData a = BuildViewTable(2, parms, results);
    EXPECT_EQ(a.cell(3, 1), "Admin. tasks (annual hrs)");
    // A row that only introduces a group of tasks has an empty figure cell, not "0".
    EXPECT_EQ(a.cell(3, 2), "");
    EXPECT_EQ(a.cell(12, 1), "Cost/administrator hour");
    EXPECT_EQ(a.cell(12, 2), "$29");
    EXPECT_EQ(a.cell(15, 1), "Existing NOS");
    EXPECT_EQ(a.cell(26, 2), "$38,726");
    EXPECT_EQ(a.cell(28, 1), "Corvane Admin cost savings");
    EXPECT_EQ(a.cell(28, 2), "$34,816");
    // Index 14 is row 15, the network heading. Index 2 is row 3, a group heading, which keeps the
    // normal style.
    EXPECT_EQ(a.rowStyle[14], CellStyle::Emphasised);
    EXPECT_EQ(a.rowStyle[2], CellStyle::Normal);

    // From here on the comparison is with the other network, so the heading in row 18 below
    // carries that network's name.
    compareWithOther();
    // Model year 6 is the last column, 6, of this view, and 1990.4 rounds down to "1,990".
    results.MgmtResults[6].CmpHrsRouter = 1990.4;
    const TableModelData m = BuildViewTable(3, parms, results);
    EXPECT_EQ(m.cell(18, 1), "Brindle OS");
    EXPECT_EQ(m.cell(27, 1), indented("Router mgmt."));
    EXPECT_EQ(m.cell(27, 6), "1,990");
    EXPECT_EQ(m.cell(34, 1), "Corvane mgmt cost savings");
    EXPECT_EQ(m.rowStyle[17], CellStyle::Emphasised);
}

TEST_F(ViewTableTest, ProductivityHasComparisonRowsOnlyForAnotherNetwork) {
    // The two totals differ, so a table that took one network's figure for the other's would show
    // it.
    results.ProdResults[2].TotalValue = 247296;
    results.ProdResults[2].CmpTotalValue = 1234;
    TableModelData t = BuildViewTable(4, parms, results);
    ASSERT_EQ(t.rows, 12);
    EXPECT_EQ(t.cell(12, 1), indented("Total productivity savings"));
    EXPECT_EQ(t.cell(12, 2), "$247,296");

    // The comparison adds 12 rows below the first 12. The other network's total stands in row 24,
    // twelve rows under Corvane's in row 12.
    compareWithOther();
    t = BuildViewTable(4, parms, results);
    ASSERT_EQ(t.rows, 24);
    EXPECT_EQ(t.cell(14, 1), "Brindle OS");
    EXPECT_EQ(t.rowStyle[13], CellStyle::Emphasised);
    EXPECT_EQ(t.cell(15, 1), "Productivity savings (hrs/yr)");
    EXPECT_EQ(t.cell(24, 2), "$1,234");
}

TEST_F(ViewTableTest, DowntimeAndStorageLayouts) {
    // The downtime table has no Today column, so index 2 fills column 2.
    results.DwnResults[2].LostHrs = 1040;
    results.DwnResults[2].Savings = 64791;
    const TableModelData d = BuildViewTable(5, parms, results);
    EXPECT_EQ(d.cell(4, 2), "1,040");
    EXPECT_EQ(d.cell(8, 1), "Existing NOS");
    EXPECT_EQ(d.cell(14, 1), "Corvane Downtime cost savings");
    EXPECT_EQ(d.cell(14, 2), "$64,791");

    // The storage table starts today, so indexes 1, 2 and 3 fill columns 2, 3 and 4.
    results.StoResults[1].TotalStore = 300;
    results.StoResults[2].AddedStoreCost = 24300;
    results.StoResults[3].CmpStoreSavings = 555;
    TableModelData s = BuildViewTable(6, parms, results);
    EXPECT_EQ(s.cell(3, 2), "300 GB");
    EXPECT_EQ(s.cell(4, 1), indented("Required new storage"));
    EXPECT_EQ(s.cell(6, 3), "$24,300");
    EXPECT_EQ(s.cell(14, 1), "Corvane storage cost savings");

    // The table is a snapshot and must be built again after the switch. The captions of rows 4 and
    // 14 change with the comparison, and rows for the other network follow from row 16.
    compareWithOther();
    s = BuildViewTable(6, parms, results);
    EXPECT_EQ(s.cell(4, 1), indented("New storage"));
    EXPECT_EQ(s.cell(14, 1), "Cost savings");
    EXPECT_EQ(s.cell(16, 1), "Brindle OS");
    EXPECT_EQ(s.cell(21, 4), "$555");
    for (int r : {2, 8, 16}) EXPECT_EQ(s.rowStyle[r - 1], CellStyle::Emphasised) << r;
}

TEST_F(ViewTableTest, SummaryColumnsRulesWithTheExistingNetwork) {
    // A reference, so the assignments below go straight into the results of model year 1, which is
    // the Today column of this view.
    SummaryResultsRec& y1 = results.SummaryResults[1];
    y1.ImpCost = 51900;
    // The administration costs of model year 1 are not zero, so the dashes expected in rows 4 and
    // 14 come from the column rule and not from an empty figure.
    y1.AdminCost = 111;
    y1.CmpImpCost = 300;
    y1.CmpAdminCost = 222;
    y1.NetPresentValue = 2944891;
    y1.ReturnRate = 15.1;
    y1.BreakEvenMonth = 20;
    results.SummaryResults[2].ImpCost = 11568;
    results.SummaryResults[2].AdminCost = 3910;
    const TableModelData t = BuildViewTable(7, parms, results);
    ASSERT_EQ(t.rows, 28);
    EXPECT_EQ(t.cell(3, 2), "$51,900");  // implementation cost: every column
    EXPECT_EQ(t.cell(3, 3), "$11,568");
    EXPECT_EQ(t.cell(4, 2), "------");  // from Year 1
    EXPECT_EQ(t.cell(4, 3), "$3,910");
    EXPECT_EQ(t.cell(12, 1), "Existing NOS");
    EXPECT_EQ(t.cell(13, 2), "$300");  // the existing network's Today cost is shown too
    EXPECT_EQ(t.cell(14, 2), "------");
    EXPECT_EQ(t.cell(26, 1), indented("NPV cost/savings"));
    EXPECT_EQ(t.cell(26, 2), "$2,944,891");  // Today only
    EXPECT_EQ(t.cell(26, 3), "------");
    EXPECT_EQ(t.cell(27, 2), "15%");
    EXPECT_EQ(t.cell(28, 2), "20");
    EXPECT_EQ(t.cell(28, 7), "------");
    // Unlike the other tables, the summary emphasises no row, not even its network headings.
    for (int style : t.rowStyle) EXPECT_EQ(style, CellStyle::Normal);
}

// Every Total COO of the summary is the sum of figures that the table shows: Year 1's total
// holds Today's implementation cost and the five costs of Year 1, for Corvane and for the
// existing network alike.
TEST_F(ViewTableTest, SummaryTotalsHoldOnlyShownFigures) {
    // Inputs of the summary model, kept apart from results: the model reads this set and writes
    // only the summary years that the table then shows.
    ResultSet in;
    for (int y = 1; y <= parms.NumYears; ++y) {
        // The first year's cost differs from the later ones, 1000 against 100 and 300 against 200,
        // so a total that drops Today's cost or counts it twice cannot match.
        in.ImpResults[y].TotalCost = y == 1 ? 1000 : 100;
        in.ImpResults[y].CmpTotalCost = y == 1 ? 300 : 200;
        in.AdminResults[y].TotalCost = 50;
        in.AdminResults[y].CmpTotalCost = 80;
        in.MgmtResults[y].TotalCost = 40;
        in.MgmtResults[y].CmpTotalCost = 100;
        in.DwnResults[y].TotalCost = 10;
        in.DwnResults[y].CmpTotalCost = 30;
        in.StoResults[y].NeedStoreCost = 5;
        in.StoResults[y].AddedStoreCost = 20;
    }
    ASSERT_TRUE(RunSummaryModel(parms, in, results.SummaryResults));
    const TableModelData t = BuildViewTable(7, parms, results);
    // Takes row and column from 1 and reads the unrounded number. A cell without a figure is
    // reported and then counts as 0, so the remaining checks still run.
    auto shown = [&](int row, int col) {
        const std::optional<double> v = t.values[row - 1][col - 1];
        EXPECT_TRUE(v.has_value()) << "row " << row << " column " << col;
        return v.value_or(0);
    };
    // The first cost row of each network: five costs stand in rows 3 to 7 and in rows 13 to 17,
    // with the totals in rows 9 and 19.
    for (int first : {3, 13}) {
        SCOPED_TRACE(first);
        const int totalRow = first == 3 ? 9 : 19;
        double sum = shown(first, 2);  // Today's implementation cost
        for (int r = first; r < first + 5; ++r) sum += shown(r, 3);
        // The inputs are small whole numbers, which doubles add without rounding, so an exact
        // comparison works.
        EXPECT_EQ(shown(totalRow, 3), sum);
        // Later years hold their own five costs only.
        double later = 0;
        for (int r = first; r < first + 5; ++r) later += shown(r, 4);
        EXPECT_EQ(shown(totalRow, 4), later);
    }
}

TEST_F(ViewTableTest, SummaryWithAnotherNetworkEndsWithItsFiguresOfMerit) {
    compareWithOther();
    // Five years give 6 columns and a longest payback of (5 - 1) * 12 = 48 months, the bound
    // expected in row 36.
    parms.NumYears = 5;
    SummaryResultsRec& y1 = results.SummaryResults[1];
    y1.CmpImpCost = 7000;
    y1.CmpNetPresentValue = -1500;
    // Values beyond the display range: a rate under the lower bound shows as the bound, and a
    // break-even month of -1 shows as later than the last month covered.
    y1.CmpReturnRate = -20000;
    y1.CmpBreakEvenMonth = -1;
    results.SummaryResults[3].CostDiff = 4242;
    const TableModelData t = BuildViewTable(7, parms, results);
    ASSERT_EQ(t.rows, 36);
    ASSERT_EQ(t.cols, 6);
    EXPECT_EQ(t.cell(14, 1), "Brindle OS");
    EXPECT_EQ(t.cell(15, 2), "$7,000");
    EXPECT_EQ(t.cell(22, 1), indented("Brindle OS COO (/user/yr)"));
    EXPECT_EQ(t.cell(27, 1), "Corvane over Brindle OS");
    EXPECT_EQ(t.cell(27, 4), "$4,242");
    EXPECT_EQ(t.cell(33, 1), "Brindle OS");
    EXPECT_EQ(t.cell(34, 2), "-$1,500");
    EXPECT_EQ(t.cell(35, 2), "< -10,000%");
    EXPECT_EQ(t.cell(36, 1), indented("Payback (months)"));
    EXPECT_EQ(t.cell(36, 2), "> 48");
    // The figures of merit fill the Today column only, for the other network as well.
    EXPECT_EQ(t.cell(36, 3), "------");
}

TEST_F(ViewTableTest, RateAndPaybackFormats) {
    // Both bounds belong to the capped range: exactly 10000 already reads "> 10,000%". Between
    // them the rate is rounded to a whole percentage, so -3.6 gives "-4%".
    EXPECT_EQ(TableRateText(12345), "> 10,000%");
    EXPECT_EQ(TableRateText(10000), "> 10,000%");
    EXPECT_EQ(TableRateText(-10000), "< -10,000%");
    EXPECT_EQ(TableRateText(-20000), "< -10,000%");
    EXPECT_EQ(TableRateText(9999.4), "9,999%");
    EXPECT_EQ(TableRateText(-3.6), "-4%");
    // The second argument is the number of years. Month -1 gives the months after the first year,
    // 48 for 5 years and 60 for 6; month 0 is a real result and shows as "0".
    EXPECT_EQ(TablePaybackText(-1, 5), "> 48");
    EXPECT_EQ(TablePaybackText(-1, 6), "> 60");
    EXPECT_EQ(TablePaybackText(0, 6), "0");
    EXPECT_EQ(TablePaybackText(1234, 6), "1,234");
    // The bound is formatted like other numbers, so its thousands separator follows these
    // settings. Both separators are changed together so that they stay different.
    Intl().sThousand = QStringLiteral(".");
    Intl().sDecimal = QStringLiteral(",");
    EXPECT_EQ(TableRateText(12345), "> 10.000%");
}

TEST_F(ViewTableTest, CellThatCannotBeComputedShowsUnavailableAndRecordsTheError) {
    // Infinity cannot be turned into a cell text. Only that cell falls back, and the next year's,
    // with 5, still shows its amount.
    results.ImpResults[2].LicCost = std::numeric_limits<double>::infinity();
    results.ImpResults[3].LicCost = 5;
    const TableModelData t = BuildViewTable(1, parms, results);
    EXPECT_TRUE(t.hadError);
    EXPECT_EQ(t.cell(3, 3), "{unavailable}");
    EXPECT_EQ(t.cell(3, 4), "$5");
    EXPECT_EQ(RecordedCalcError().number, 6);
    EXPECT_EQ(RecordedCalcError().text, "Overflow");

    // A number of years beyond the result arrays: the extra column cannot be computed.
    ClearCalcError();
    // View 2 has no Today column, so its last column reads model year NumYears, here one past
    // MaxYears.
    parms.NumYears = MaxYears + 1;
    const TableModelData wide = BuildViewTable(2, parms, results);
    EXPECT_EQ(wide.cell(4, wide.cols), "{unavailable}");
    // Row 3 is a heading and needs no figure, so it stays empty even in the column that has no
    // results.
    EXPECT_EQ(wide.cell(3, wide.cols), "");
    EXPECT_EQ(RecordedCalcError().number, 9);
}

TEST_F(ViewTableTest, FixedCaptionColumnFollowsThePreference) {
    // The preference is read when the table is built; a change takes effect with the next build.
    Prefs().UseFixedColInTGrid = true;
    EXPECT_EQ(BuildViewTable(3, parms, results).fixedCols, 1);
    Prefs().UseFixedColInTGrid = false;
    EXPECT_EQ(BuildViewTable(3, parms, results).fixedCols, 0);
}

TEST_F(ViewTableTest, CellFetchAgreesWithTheWholeTableAndEveryRowHasACaption) {
    // Amounts that grow with the year make a difference in column order between the two ways of
    // reading visible.
    for (int y = 1; y <= MaxYears; ++y) {
        results.SummaryResults[y].CumBenefit = 100.0 * y;
        results.StoResults[y].FreeStore = 10.0 * y;
        results.MgmtResults[y].TotalCost = 7.0 * y;
    }
    for (int comparison : {1, 2}) {
        parms.ComparisonNetwork = comparison;
        for (int view = 1; view <= 7; ++view) {
            SCOPED_TRACE(testing::Message() << "view " << view << " comparison " << comparison);
            const TableModelData t = BuildViewTable(view, parms, results);
            EXPECT_FALSE(t.hadError);
            for (int r = 1; r <= t.rows; ++r) {
                for (int c = 1; c <= t.cols; ++c)
                    EXPECT_EQ(FetchTableCell(view, r, c, parms, results), t.cell(r, c));
                // rowStyle describes the caption column alone: figures keep the normal style even
                // in an emphasised row.
                EXPECT_EQ(TableCellStyle(view, r, 1, parms), t.rowStyle[r - 1]);
                EXPECT_EQ(TableCellStyle(view, r, 2, parms), CellStyle::Normal);
            }
            // The caption is trimmed first, since one that holds nothing but the five-space indent
            // would otherwise pass as text.
            for (const TableRowDef& d : ViewTableRows(view, parms))
                EXPECT_FALSE(d.caption.trimmed().isEmpty()) << "row " << d.row;
        }
    }
}

}  // namespace
