// The clipboard form of a result table: tab-separated text and an HTML table of the whole table
// or of a selection, with the same formula guard as the CSV.

#include "../common/ResultsTestSupport.h"
#include "results/TableExport.h"

using namespace quillon;
using quillon::testing_support::ResultsTest;

namespace {

class TableExportTest : public ResultsTest {
protected:
    // A small table: a heading row, an indented row, and a row whose texts need care.
    static TableModelData Sample() {
        TableModelData t;
        t.view = 2;
        t.rows = 3;
        t.cols = 3;
        t.headers = {"Costs <A&B>", "Year 1", "Year 2"};
        t.widths = {20, 12, 12};
        t.align = {CellAlign::Left, CellAlign::Right, CellAlign::Right};
        t.modelYears = {0, 2, 3};
        t.cells = {{"Heading", "", ""},
                   {"     Staff", "-1,234", "(5.0%)"},
                   {"=HYPERLINK(\"x\")", "tab\there", "two\nlines"}};
        t.rowStyle = {CellStyle::Emphasised, CellStyle::Normal, CellStyle::Normal};
        return t;
    }
};

TEST_F(TableExportTest, WholeTableWithHeaders) {
    const TableClip clip = CopyTableCells(Sample(), {});
    EXPECT_EQ(clip.text,
              "Costs <A&B>\tYear 1\tYear 2\n"
              "Heading\t\t\n"
              "     Staff\t-1,234\t(5.0%)\n"
              // A text that a spreadsheet would take for a formula is guarded; figures are not.
              "\"'=HYPERLINK(\"\"x\"\")\"\t\"tab\there\"\t\"two\nlines\"\n");
    EXPECT_TRUE(
        clip.html.contains("<tr><th>Costs &lt;A&amp;B&gt;</th><th align=\"right\">Year 1</th>"))
        << clip.html.toStdString();
    EXPECT_TRUE(clip.html.contains("<tr><td><b>Heading</b></td><td align=\"right\"></td>"));
    // The caption's indent survives HTML's blank folding.
    EXPECT_TRUE(
        clip.html.contains("<td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Staff</td>"
                           "<td align=\"right\">-1,234</td>"));
    EXPECT_TRUE(clip.html.contains("<td>'=HYPERLINK(&quot;x&quot;)</td>"));
    EXPECT_TRUE(clip.html.contains(">two<br>lines</td>"));
    EXPECT_EQ(clip.html.count("<tr>"), 4);
}

TEST_F(TableExportTest, SelectionIsItsRectangleWithGapsEmpty) {
    // Given out of order, and with one cell outside the table.
    const TableClip clip = CopyTableCells(Sample(), {{1, 2}, {0, 1}, {1, 1}, {7, 9}});
    EXPECT_EQ(clip.text, "\t\n-1,234\t(5.0%)\n");
    EXPECT_EQ(clip.html.count("<tr>"), 2);
    EXPECT_FALSE(clip.html.contains("<th"));
    EXPECT_FALSE(clip.html.contains("Heading"));

    const TableClip one = CopyTableCells(Sample(), {{1, 0}});
    EXPECT_EQ(one.text, "     Staff\n");

    const TableClip none = CopyTableCells(Sample(), {{5, 5}});
    EXPECT_TRUE(none.text.isEmpty());
}

}  // namespace
