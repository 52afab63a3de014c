// Page breaks that do not strand anything: read back per page, no page but the cover holds fewer
// than three lines, no page ends in a heading or in the lead-in of a list, and no part of a table
// on a page is headings alone. Checked on whole reports and on the layout routines alone.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "../common/PdfLayoutTestSupport.h"
#include "../common/PrintTestSupport.h"
#include "../common/ReportTestSupport.h"
#include "../common/ToolTestSupport.h"
#include "cli/Exit.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/PageLayout.h"
#include "report/Report.h"
#include "results/ReportTool.h"
#include "support/DllLoadString.h"

using namespace quillon;
using namespace quillon::testing_support;

namespace {

const QString kProgramDir = ProgramDir();
const QString kTestData = QStringLiteral(QUILLON_TEST_DATA);

// The lines of a page between its running header and footer (the report's margins are 0.7 inch
// at top and bottom), top to bottom.
// Pieces of one printed line that poppler reads apart (table cells, a chart's legend) are one
// line here.
QList<PdfLine> BodyLines(const PdfPageLayout& page, double margin) {
    QList<PdfLine> pieces;
    for (const PdfLine& l : page.lines)
        if (l.y0 >= margin && l.y0 < page.height - margin) pieces << l;
    std::stable_sort(pieces.begin(), pieces.end(), [](const PdfLine& a, const PdfLine& b) {
        return a.y0 < b.y0 - 1 || (std::abs(a.y0 - b.y0) <= 1 && a.x0 < b.x0);
    });
    QList<PdfLine> body;
    for (const PdfLine& l : pieces) {
        if (!body.isEmpty() && std::abs(body.last().y0 - l.y0) <= 1)
            body.last().words += l.words;
        else
            body << l;
    }
    return body;
}

double LineHeight(const PdfLine& l) {
    double h = 0;
    for (const PdfWord& w : l.words) h = std::max(h, w.y1 - w.y0);
    return h;
}

// The texts that head what follows them without a larger font: the sub-headings of the profile
// summary (the years of the implementation inputs and the groups of inputs) and the rows of the
// view tables without figures, as `run --format json` gives them.
QSet<QString> PlainHeadings(const QString& json) {
    QSet<QString> h;
    for (int id : {8174, 8184, 8194, 8216, 8226, 8236, 8252, 8276, 8302, 8318, 8136, 8150})
        h << DllLoadString(id).simplified();
    for (int id : {8168, 8210}) h << DllLoadString(id).simplified();
    for (int y = 1; y <= 5; ++y)
        for (int id : {8166, 8208}) h << DllLoadString(id) + QLatin1Char(' ') + QString::number(y);
    const QJsonArray views =
        QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String("views")).toArray();
    for (const QJsonValue& v : views)
        for (const QJsonValue& r : v.toObject().value(QLatin1String("rows")).toArray()) {
            const QJsonArray cells = r.toObject().value(QLatin1String("cells")).toArray();
            bool figures = false;
            for (qsizetype c = 1; c < cells.size(); ++c)
                figures = figures || !cells[c].toString().trimmed().isEmpty();
            if (!figures && !cells[0].toString().trimmed().isEmpty())
                h << cells[0].toString().simplified();
        }
    return h;
}

// The word boxes of the reports' 10 point body text are about 11.2 points high, those of the
// 12 point headings about 13.4.
constexpr double kHeadingHeight = 12.3;

// Every page but the cover holds three lines or more, and none ends in a heading: a line in a
// larger font than the body text (12 point and more), a line that introduces a list (ends in ":"),
// or one of the plain headings.
::testing::AssertionResult PagesDoNotStumble(const QList<PdfPageLayout>& pages,
                                             const QSet<QString>& plainHeadings) {
    if (pages.size() < 3) return ::testing::AssertionFailure() << "too few pages";
    const double margin = 72 * 0.7 - 1;
    for (int p = 1; p < pages.size(); ++p) {
        const QList<PdfLine> body = BodyLines(pages[p], margin);
        if (body.size() < 3)
            return ::testing::AssertionFailure()
                   << "page " << p + 1 << " holds " << body.size() << " lines";
        const PdfLine& last = body.last();
        const QString text = last.text().simplified();
        if (LineHeight(last) > kHeadingHeight || text.endsWith(QLatin1Char(':')) ||
            plainHeadings.contains(text))
            return ::testing::AssertionFailure()
                   << "page " << p + 1 << " ends in the heading \"" << text.toStdString() << '"';
    }
    return ::testing::AssertionSuccess();
}

class PageBreakTest : public ReportStartedTest {
protected:
    // The example with names far longer than the dialogs take, against another network.
    QString longNamesAnalysis() {
        const auto read = [](const QString& file) {
            QFile f(kProgramDir + QLatin1Char('/') + file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            return QString::fromLatin1(f.readAll());
        };
        QString common = read(QStringLiteral("EXAMPLE.KVT"));
        QString data = read(QStringLiteral("EXAMPLE.HX4"));
        const QString network =
            QStringLiteral("Northwind Enterprise Directory Platform ").repeated(4).trimmed();
        const QString company = QStringLiteral("Halberd Marine Supply and Logistics ").repeated(4);
        const auto set = [](QString& t, const QString& key, const QString& value) {
            t.replace(QRegularExpression(QStringLiteral("^") + key + QStringLiteral("=[^\\r\\n]*"),
                                         QRegularExpression::MultilineOption),
                      key + QLatin1Char('=') + value);
        };
        set(common, QStringLiteral("File"), QStringLiteral("LONG.HX4"));
        set(data, QStringLiteral("ComparisonNetwork"), QStringLiteral("2"));
        set(data, QStringLiteral("NetCompareName"), network);
        for (QString* t : {&common, &data}) set(*t, QStringLiteral("Company"), company.trimmed());
        for (const auto& [name, text] : {std::pair{QStringLiteral("LONG.KVT"), common},
                                         std::pair{QStringLiteral("LONG.HX4"), data}}) {
            QFile f(path(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text.toLatin1());
        }
        return path(QStringLiteral("LONG.KVT"));
    }
};

// The example, a three-year analysis (four model years) and a long-names analysis, each as the
// full report with the profile summary.
TEST_F(PageBreakTest, FullReportsHaveNoThinPagesAndNoStrandedHeadings) {
    const QList<std::pair<const char*, QString>> analyses = {
        {"example", kProgramDir + QStringLiteral("/EXAMPLE.KVT")},
        {"three years", kTestData + QStringLiteral("/golden/FOURYEAR.HX4")},
        {"four years, other network", kTestData + QStringLiteral("/golden/OTHERNOS.HX4")},
        {"long names", longNamesAnalysis()},
    };
    for (const auto& [what, file] : analyses) {
        SCOPED_TRACE(what);
        const ToolRun json = RunToolInProcess(
            {QStringLiteral("run"), file, QStringLiteral("--format"), QStringLiteral("json")});
        ASSERT_EQ(json.status, ReportExit::Ok) << json.err.toStdString();
        const QString pdf = path(QStringLiteral("full.pdf"));
        const ToolRun run = RunToolInProcess({QStringLiteral("pdf"), file, QStringLiteral("--out"),
                                              pdf, QStringLiteral("--profile-summary")});
        ASSERT_EQ(run.status, ReportExit::Ok) << run.err.toStdString();
        EXPECT_TRUE(PagesDoNotStumble(PdfLayout(pdf), PlainHeadings(json.out)));
    }
}

// ---- The layout routines alone ------------------------------------------------------------------

using LayoutBreakTest = StringLibraryTest;

// A text of two paragraphs and a list after its lead-in, printed under more and more lines, so
// that the page break falls on each of its lines in turn: the page the text ends on holds three
// of its lines or more, no page ends in the lead-in, and every line is printed once.
TEST_F(LayoutBreakTest, BodyTextKeepsItsLastLinesAndItsLeadInWithWhatFollows) {
    const QString paragraph = QStringLiteral("word ").repeated(70).trimmed();
    const QString text = paragraph + QStringLiteral("\r\n\r\nThe figures that follow:\r\n") +
                         QStringLiteral("\tItem one\r\n\tItem two\r\n\tItem three");
    const QString file = path(QStringLiteral("text.pdf"));
    int crossed = 0;
    for (int filler = 40; filler <= 60; ++filler) {
        SCOPED_TRACE(filler);
        PrintOnLetterPdf(file, [&](PrinterSurface&, PageLayout& pl) {
            for (int i = 0; i < filler; ++i)
                EXPECT_TRUE(pl.PrintText(QStringLiteral("Filler %1").arg(i)));
            EXPECT_TRUE(pl.PrintText(text));
        });
        const QList<PdfPageLayout> pages = PdfLayout(file);
        ASSERT_FALSE(pages.isEmpty());
        if (pages.size() == 1) continue;
        ++crossed;
        // The text's lines on the last page (the filler lines are one word and a number each).
        int last = 0;
        for (const PdfLine& l : pages.last().lines)
            if (!l.text().startsWith(QLatin1String("Filler"))) ++last;
        EXPECT_GE(last, 3);
        int items = 0, words = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QList<PdfLine> body = BodyLines(pages[p], 0);
            ASSERT_FALSE(body.isEmpty());
            if (p + 1 < pages.size()) {
                EXPECT_FALSE(body.last().text().endsWith(QLatin1Char(':')));
            }
            for (const PdfLine& l : body) {
                items += l.text().startsWith(QLatin1String("Item")) ? 1 : 0;
                for (const PdfWord& w : l.words) words += w.text == QLatin1String("word") ? 1 : 0;
            }
        }
        EXPECT_EQ(items, 3);
        EXPECT_EQ(words, 70);
    }
    EXPECT_GE(crossed, 8);  // the break fell inside the text that often
}

// A table whose rows come in groups: two rows without figures (a heading and a sub-heading) and
// one with them, long enough to go on over a page. Wherever the page break falls, a page's part
// of the table ends in a row with figures, and each part has figures.
TEST_F(LayoutBreakTest, TableRowsWithoutFiguresGoToTheNextPageWithTheirRows) {
    const QString file = path(QStringLiteral("grid.pdf"));
    for (int offset = 0; offset < 3; ++offset) {
        SCOPED_TRACE(offset);
        PrintGrid g;
        g.headings << QStringLiteral("Caption") << QStringLiteral("Col2") << QStringLiteral("Col3");
        for (int r = 0; r < 66; ++r) {
            const int k = (r + offset) % 3;
            if (k < 2)
                g.cells << QStringList{QStringLiteral("Heading%1").arg(r), QString(), QString()};
            else
                g.cells << QStringList{QStringLiteral("Row%1").arg(r),
                                       QStringLiteral("fig%1").arg(r),
                                       QStringLiteral("fig%1").arg(r)};
        }
        g.cells << QStringList{QStringLiteral("RowEnd"), QStringLiteral("figEnd"),
                               QStringLiteral("figEnd")};
        PrintOnLetterPdf(
            file, [&](PrinterSurface&, PageLayout& pl) { EXPECT_TRUE(pl.PrintFormsGrid(g)); });
        const QList<PdfPageLayout> pages = PdfLayout(file);
        ASSERT_GE(pages.size(), 2);
        int headings = 0;
        for (int p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            QList<PdfLine> rows;
            for (const PdfLine& l : BodyLines(pages[p], 0))
                if (l.text().startsWith(QLatin1String("Row")) ||
                    l.text().startsWith(QLatin1String("Heading")))
                    rows << l;
            ASSERT_FALSE(rows.isEmpty());
            EXPECT_TRUE(rows.last().text().contains(QLatin1String("fig")))
                << rows.last().text().toStdString();
            for (const PdfLine& l : rows) headings += l.text().startsWith(QLatin1String("Heading"));
        }
        EXPECT_EQ(headings, 44);  // every heading printed, none twice
    }
}

// A table printed in chunks of 41 rows whose row 41 has no figures: the first chunk ends in the
// row before it, and the row heads the second chunk under the column headings.
TEST_F(LayoutBreakTest, ATableChunkDoesNotEndInARowWithoutFigures) {
    PrintGrid g;
    g.headings << QStringLiteral("Caption") << QStringLiteral("Col2");
    for (int r = 1; r <= 60; ++r)
        g.cells << (r == 41 ? QStringList{QStringLiteral("Heading41"), QString()}
                            : QStringList{QStringLiteral("Row%1").arg(r),
                                          QStringLiteral("fig%1").arg(r)});
    const QString file = path(QStringLiteral("chunks.pdf"));
    PrintOnLetterPdf(file, [&](PrinterSurface& surface, PageLayout&) {
        ReportPrinter printer(surface, Parms(), Results(), {}, 0);
        ASSERT_TRUE(printer.layout().InitializePrinter());
        ASSERT_TRUE(printer.SetupStandardPage());
        ASSERT_TRUE(printer.layout().StartNewPage());
        EXPECT_TRUE(printer.PrintReportPageTableAndGraphs(0, &g, nullptr, QString()));
    });
    const QList<PdfPageLayout> pages = PdfLayout(file);
    ASSERT_GE(pages.size(), 2);
    QList<PdfLine> first, second;
    for (const PdfLine& l : BodyLines(pages[0], 0))
        if (l.text().startsWith(QLatin1String("Row")) || l.text().startsWith(QLatin1String("Head")))
            first << l;
    for (const PdfLine& l : BodyLines(pages[1], 0))
        if (l.text().startsWith(QLatin1String("Row")) || l.text().startsWith(QLatin1String("Head")))
            second << l;
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(first.last().text().simplified(), QStringLiteral("Row40 fig40"));
    EXPECT_EQ(second.first().text().simplified(), QStringLiteral("Heading41"));
}

}  // namespace
