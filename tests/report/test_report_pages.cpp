// Printed pages read back with their positions: long row headings and names wrap so that every
// figure is printed on the page, blanks extract as blanks with a second extractor, indented lines
// keep their indent after a page break, and a report whose data file could not be used says so.

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

#include "../common/ExampleTestSupport.h"
#include "../common/PdfLayoutTestSupport.h"
#include "../common/PdfTestSupport.h"
#include "../common/PrintTestSupport.h"
#include "../common/ReportTestSupport.h"
#include "../common/ToolTestSupport.h"
#include "cli/Commands.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/PageLayout.h"
#include "report/PrinterSurface.h"
#include "report/Report.h"
#include "report/ReportPdf.h"
#include "results/ReportTool.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"
#include "support/Util.h"

using namespace quillon;
using namespace quillon::testing_support;

namespace {

const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);
constexpr int kStrDataFileNotice = 23610;

// A name of about n characters made of words, as a file can hold it.
QString LongName(const QString& words, int n) {
    QString t;
    while (t.size() < n) t += words + QLatin1Char(' ');
    return t.left(n).trimmed();
}

// Every word of every page lies on the paper.
::testing::AssertionResult WordsWithinPages(const QList<PdfPageLayout>& pages) {
    if (pages.isEmpty()) return ::testing::AssertionFailure() << "no pages read";
    for (int p = 0; p < pages.size(); ++p)
        for (const PdfLine& l : pages[p].lines)
            for (const PdfWord& w : l.words)
                if (w.x0 < 0 || w.y0 < 0 || w.x1 > pages[p].width || w.y1 > pages[p].height)
                    return ::testing::AssertionFailure()
                           << "page " << p + 1 << ": \"" << w.text.toStdString() << "\" at " << w.x0
                           << ".." << w.x1 << ", " << w.y0 << ".." << w.y1;
    return ::testing::AssertionSuccess();
}

class PrintedPagesTest : public ReportStartedTest {
protected:
    // The example analysis copied as base.KVT and base.HX4 (naming each other); edit changes the
    // text of both files before they are written. withData false leaves the data file out.
    QString copyExample(const QString& base,
                        const std::function<void(QString& common, QString& data)>& edit,
                        bool withData = true) {
        return CopyExample(kProgramDir, dir_.path(), base, edit, withData);
    }

    void checkLongNames(const QString& network);

    static void SetKey(QString& text, const QString& key, const QString& value) {
        SetProfileKey(text, key, value);
    }
};

// The figures of every view as quillon-report run --format json gives them: per view, per row,
// the row heading and the figure cells.
struct ViewFigures {
    QString name;
    QList<QPair<QString, QStringList>> rows;
};

QList<ViewFigures> JsonFigures(const QString& json) {
    QList<ViewFigures> views;
    const QJsonArray array =
        QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String("views")).toArray();
    for (const QJsonValue& v : array) {
        ViewFigures f;
        f.name = v.toObject().value(QLatin1String("name")).toString();
        for (const QJsonValue& r : v.toObject().value(QLatin1String("rows")).toArray()) {
            const QJsonArray cells = r.toObject().value(QLatin1String("cells")).toArray();
            QStringList figures;
            for (qsizetype c = 1; c < cells.size(); ++c)
                if (!cells[c].toString().trimmed().isEmpty())
                    figures << cells[c].toString().trimmed();
            if (!figures.isEmpty()) f.rows.append({cells[0].toString().simplified(), figures});
        }
        views << f;
    }
    return views;
}

// How many figures of the view stand on the page text beside their rows: each row's figures in
// order on one line that begins with the first word of its heading, rows in table order.
int FiguresBesideTheirRows(const ViewFigures& view, const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    int printed = 0;
    qsizetype at = 0;
    for (const auto& [heading, figures] : view.rows) {
        // A heading's first word may be broken itself: its beginning stands first on the line.
        const QString head = heading.section(QLatin1Char(' '), 0, 0).left(12);
        for (qsizetype l = at; l < lines.size(); ++l) {
            qsizetype pos = lines[l].indexOf(head);
            if (pos < 0 || !lines[l].left(pos).trimmed().isEmpty()) continue;
            pos += head.size();
            bool all = true;
            for (const QString& f : figures) {
                const QRegularExpression cell(QStringLiteral("(?<!\\S)") +
                                              QRegularExpression::escape(f) +
                                              QStringLiteral("(?!\\S)"));
                const QRegularExpressionMatch m = cell.match(lines[l], pos);
                if (!m.hasMatch()) {
                    all = false;
                    break;
                }
                pos = m.capturedEnd();
            }
            if (all) {
                printed += static_cast<int>(figures.size());
                at = l + 1;
                break;
            }
        }
    }
    return printed;
}

// A comparison network with a name of 140 characters (the dialog stops at 20; a file holds any
// length), in words or in one word, and long customer names on the cover: every figure of every
// view is printed beside its row, and nothing runs off the paper.
TEST_F(PrintedPagesTest, LongNamesWrapAndEveryFigureIsPrintedOnThePage) {
    for (const QString& network :
         {LongName(QStringLiteral("Northwind Enterprise Directory Platform"), 140),
          QString(140, QLatin1Char('N'))}) {
        SCOPED_TRACE(network.toStdString());
        checkLongNames(network);
    }
}

void PrintedPagesTest::checkLongNames(const QString& network) {
    const QString contact = LongName(QStringLiteral("Alexandra Konstantinopoulou-Whitcombe"), 120);
    const QString company = LongName(QStringLiteral("Halberd Marine Supply and Logistics"), 150);
    const QString kvt =
        copyExample(QStringLiteral("LONGNAME"), [&](QString& common, QString& data) {
            SetKey(data, QStringLiteral("ComparisonNetwork"), QStringLiteral("2"));
            SetKey(data, QStringLiteral("NetCompareName"), network);
            for (QString* t : {&common, &data}) {
                SetKey(*t, QStringLiteral("Name"), contact);
                SetKey(*t, QStringLiteral("Company"), company);
            }
        });
    const ToolRun json = RunToolInProcess(
        {QStringLiteral("run"), kvt, QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.status, ReportExit::Ok) << json.err.toStdString();
    const QList<ViewFigures> views = JsonFigures(json.out);
    ASSERT_EQ(views.size(), 7);

    const QString pdf = path(QStringLiteral("long.pdf"));
    const ToolRun run =
        RunToolInProcess({QStringLiteral("pdf"), kvt, QStringLiteral("--out"), pdf});
    ASSERT_EQ(run.status, ReportExit::Ok) << run.err.toStdString();
    const QStringList pages = PdfPages(pdf);
    ASSERT_GT(pages.size(), 8);

    int figures = 0, printed = 0;
    int at = 1;  // the executive summary
    for (const ViewFigures& v : views) {
        SCOPED_TRACE(v.name.toStdString());
        int page = -1;
        for (int i = at + 1; i < pages.size() && page < 0; ++i)
            if (pages[i].contains(v.name)) page = i;
        ASSERT_GT(page, at);
        at = page;
        int inView = 0;
        for (const auto& row : v.rows) inView += static_cast<int>(row.second.size());
        const int found = FiguresBesideTheirRows(v, pages[page]);
        EXPECT_EQ(found, inView);
        figures += inView;
        printed += found;
    }
    EXPECT_GT(figures, 600);
    EXPECT_EQ(printed, figures);

    const QString cover = pages[0].simplified();
    EXPECT_TRUE(cover.contains(contact)) << cover.toStdString();
    EXPECT_TRUE(cover.contains(company)) << cover.toStdString();
    EXPECT_TRUE(cover.contains(DllLoadString(22372)));  // the block still ends with the date
    EXPECT_TRUE(WordsWithinPages(PdfLayout(pdf)));
}

// ---- The page layout on its own ---------------------------------------------------------------

class WrappedGridTest : public StringLibraryTest {
protected:
    // Prints the grid on a fresh letter page (margins of an inch) and returns the file.
    QString render(const PrintGrid& g) {
        const QString file = dir_.filePath(QStringLiteral("grid.pdf"));
        PrintOnLetterPdf(
            file, [&](PrinterSurface&, PageLayout& pl) { EXPECT_TRUE(pl.PrintFormsGrid(g)); });
        return file;
    }
};

// Row headings far wider than the page: long phrases, and one word without a blank. Each row's
// figures stand beside the first line of its heading; rows that reach the bottom margin go on on
// the next page under the column headings; nothing leaves the paper or passes the margin.
TEST_F(WrappedGridTest, LongRowHeadingsWrapAndTheTableGoesOnOverPages) {
    struct Case {
        const char* what;
        int rows;
        std::function<QString(int)> heading;
    };
    const QList<Case> cases = {
        {"phrases", 41,
         [](int r) {
             return QStringLiteral("   Row%1 ").arg(r) +
                    LongName(QStringLiteral("very long row heading text"), 420);
         }},
        {"one word", 6,
         [](int r) { return QStringLiteral("Row%1").arg(r) + QString(300, QLatin1Char('W')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintGrid g;
        g.headings << QStringLiteral("Caption");
        for (int col = 2; col <= 7; ++col) g.headings << QStringLiteral("Col%1").arg(col);
        for (int r = 1; r <= c.rows; ++r) {
            QStringList row{c.heading(r)};
            for (int col = 2; col <= 7; ++col) row << QStringLiteral("fig%1x%2").arg(r).arg(col);
            g.cells << row;
        }
        const QString file = render(g);
        const QList<PdfPageLayout> layout = PdfLayout(file);
        ASSERT_FALSE(layout.isEmpty());
        EXPECT_TRUE(WordsWithinPages(layout));
        const double bottom = 72 * 10;  // the bottom margin, an inch above the edge
        const QRegularExpression rowWord(QStringLiteral("^Row(\\d+)"));
        QMap<QString, int> seen;
        for (const PdfPageLayout& page : layout) {
            bool heading = false;
            QMap<QString, double> rowY;  // the top of each row heading's first line
            QList<PdfWord> figures;
            for (const PdfLine& line : page.lines) {
                for (const PdfWord& w : line.words) {
                    EXPECT_LE(w.y1, bottom + 1) << w.text.toStdString();
                    if (w.text == QLatin1String("Col2")) heading = true;
                    const QRegularExpressionMatch m = rowWord.match(w.text);
                    if (m.hasMatch() && !rowY.contains(m.captured(1))) rowY[m.captured(1)] = w.y0;
                    if (w.text.startsWith(QLatin1String("fig"))) figures << w;
                }
            }
            EXPECT_TRUE(heading);  // every page of the table starts under its headings
            for (const PdfWord& w : figures) {
                ++seen[w.text];
                // Level with the first line of its row's heading.
                const QString row = w.text.section(QLatin1Char('x'), 0, 0).mid(3);
                ASSERT_TRUE(rowY.contains(row)) << w.text.toStdString();
                EXPECT_NEAR(w.y0, rowY[row], 1) << w.text.toStdString();
            }
        }
        EXPECT_EQ(seen.size(), c.rows * 6);
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << it.key().toStdString();
        if (c.rows == 41) {
            EXPECT_GE(layout.size(), 3);
        }
        // The heading column takes no more than its share: the figures sit in the right part.
        for (const PdfLine& line : layout[0].lines)
            for (const PdfWord& w : line.words)
                if (w.text == QLatin1String("fig1x2")) {
                    EXPECT_LT(w.x0, 612 * 0.75);
                    EXPECT_GT(w.x0, 612 * 0.3);
                }
    }
}

TEST(WrapText, BreaksAtBlanksKeepsTheIndentAndSplitsOnlyOverlongWords) {
    const auto measure = [](const QString& t) { return double(t.size()); };  // 1 per character
    EXPECT_EQ(WrapTextToWidth(QStringLiteral("short"), 10, measure),
              QStringList{QStringLiteral("short")});
    EXPECT_EQ(WrapTextToWidth(QStringLiteral("  alpha beta gamma"), 12, measure),
              (QStringList{QStringLiteral("  alpha beta"), QStringLiteral("  gamma")}));
    EXPECT_EQ(WrapTextToWidth(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 10, measure),
              (QStringList{QStringLiteral("abcdefghij"), QStringLiteral("klmnopqrst"),
                           QStringLiteral("uvwxyz")}));
    EXPECT_EQ(WrapTextToWidth(QStringLiteral("ab cdefghijklmn"), 5, measure),
              (QStringList{QStringLiteral("ab"), QStringLiteral("cdefg"), QStringLiteral("hijkl"),
                           QStringLiteral("mn")}));
    EXPECT_EQ(WrapTextToLines(QStringLiteral("one two three four"), 9, 2, measure),
              (QStringList{QStringLiteral("one two"), QStringLiteral("three") + QChar(0x2026)}));
}

TEST(PrinterSurfaceMeasure, WidthsAndHeightsFollowTheCurrentFont) {
    EnsureGuiApp();
    QImage page(850, 1100, QImage::Format_ARGB32);
    PrinterSurface s(&page, [] { return true; });
    const QString word = QStringLiteral("Measured");
    const struct {
        const char* name;
        double size;
        int16_t style;
    } fonts[] = {{"Arial", 10, PrintStyle::Normal}, {"Arial", 20, PrintStyle::Normal},
                 {"Arial", 10, PrintStyle::Bold},   {"Courier New", 10, PrintStyle::Normal},
                 {"Arial", 10, PrintStyle::Normal}, {"Arial", 20, PrintStyle::Bold}};
    // Each font measures as a fresh measurement of it would, also when it comes back after
    // another font (the widths are kept per font).
    for (int round = 0; round < 2; ++round)
        for (const auto& f : fonts) {
            s.setFontName(QString::fromLatin1(f.name));
            s.setFontSize(f.size);
            s.setFontStyle(f.style);
            const QFontMetricsF fresh(ReportFont(QString::fromLatin1(f.name), f.size, f.style));
            EXPECT_DOUBLE_EQ(s.textWidth(word), fresh.horizontalAdvance(word)) << f.name << f.size;
            EXPECT_DOUBLE_EQ(s.textWidth(QStringLiteral(" ")), fresh.horizontalAdvance(u' '));
            EXPECT_DOUBLE_EQ(s.textHeight(), fresh.height());
        }
    s.setFontSize(10);
    const double small = s.textWidth(word);
    s.setFontSize(30);
    EXPECT_GT(s.textWidth(word), 2.5 * small);
}

// ---- Blanks in the PDF text ------------------------------------------------------------------

TEST(PdfBlankGlyphs, TheBlanksGlyphIsNamedU0020InTheTextMapsOnly) {
    QByteArray pdf(
        "BT <0009> Tj ET\n"
        "stream\n/CIDInit /ProcSet findresource begin\nbegincmap\n"
        "2 beginbfchar\n<0009> <0041>\n<0003> <0009>\nendbfchar\n"
        "3 beginbfrange\n<0000> <0000> <0000>\n<0001> <0004> [<0043> <0009> <006F> <0009>]\n"
        "<0009> <0009> <0009>\n<0010> <0012> <0009>\nendbfrange\nendcmap\nendstream\n"
        "<0009>\n");
    const QByteArray expected(
        "BT <0009> Tj ET\n"
        "stream\n/CIDInit /ProcSet findresource begin\nbegincmap\n"
        "2 beginbfchar\n<0009> <0041>\n<0003> <0020>\nendbfchar\n"
        "3 beginbfrange\n<0000> <0000> <0000>\n<0001> <0004> [<0043> <0020> <006F> <0020>]\n"
        "<0009> <0009> <0020>\n<0010> <0012> <0009>\nendbfrange\nendcmap\nendstream\n"
        "<0009>\n");
    EXPECT_EQ(RepairPdfBlankGlyphs(pdf), 4);
    EXPECT_EQ(pdf, expected);
}

TEST_F(PrintedPagesTest, BlanksExtractAsBlanksWithBothExtractors) {
    const QString pdf = path(QStringLiteral("example.pdf"));
    const ToolRun run =
        RunToolInProcess({QStringLiteral("pdf"), kProgramDir + QStringLiteral("/EXAMPLE.KVT"),
                          QStringLiteral("--out"), pdf, QStringLiteral("--profile-summary")});
    ASSERT_EQ(run.status, ReportExit::Ok) << run.err.toStdString();
    const QString title = DllLoadString(22373);  // "Executive Summary"
    ASSERT_TRUE(title.contains(QLatin1Char(' ')));
    const QStringList poppler = PdfPages(pdf);
    const QStringList pypdf = PypdfPages(pdf);
    ASSERT_EQ(pypdf.size(), poppler.size());
    EXPECT_TRUE(poppler[1].contains(title));
    EXPECT_TRUE(pypdf[1].contains(title)) << pypdf[1].left(200).toStdString();
    for (int i = 0; i < pypdf.size(); ++i)
        EXPECT_FALSE(pypdf[i].contains(QLatin1Char('\t'))) << "page " << i + 1;
    // A label and its value as one phrase.
    EXPECT_TRUE(pypdf.join(QLatin1Char('\n')).contains(DllLoadString(8098) + QLatin1Char(':')));
}

// ---- Page breaks inside indented text ----------------------------------------------------------

// The profile summary lists each input as an indented line; a page break that falls before such
// a line keeps its indent: every value line of every listing page starts at the same x.
TEST_F(PrintedPagesTest, IndentedLinesKeepTheirIndentAfterAPageBreak) {
    const QString pdf = path(QStringLiteral("appendix.pdf"));
    const ToolRun run =
        RunToolInProcess({QStringLiteral("pdf"), kProgramDir + QStringLiteral("/EXAMPLE.KVT"),
                          QStringLiteral("--out"), pdf, QStringLiteral("--profile-summary")});
    ASSERT_EQ(run.status, ReportExit::Ok) << run.err.toStdString();
    const QList<PdfPageLayout> layout = PdfLayout(pdf);
    const QString appendix = DllLoadString(22376) + DllLoadString(22379);
    int first = -1;
    for (int p = 0; p < layout.size() && first < 0; ++p)
        for (const PdfLine& l : layout[p].lines)
            if (l.text() == appendix.simplified()) first = p;
    ASSERT_GT(first, 0);
    // A value line: a label ending in ":" and a value after it. Poppler places a word by its
    // first glyph, so lines of one indent differ by a fraction of a point.
    const QRegularExpression valueLine(QStringLiteral("^\\S.*:\\s+\\S"));
    double indent = -1;
    int pagesStartingWithValue = 0;
    for (int p = first + 1; p < layout.size(); ++p) {
        bool firstBodyLine = true;
        for (const PdfLine& l : layout[p].lines) {
            if (l.y0 < 72 * 0.7 || l.text().startsWith(DllLoadString(8001))) continue;
            const bool value = valueLine.match(l.text()).hasMatch();
            if (firstBodyLine && value && p > first + 1) ++pagesStartingWithValue;
            firstBodyLine = false;
            if (!value) continue;
            if (indent < 0) indent = l.x0;
            EXPECT_NEAR(l.x0, indent, 2) << "page " << p + 1 << ": " << l.text().toStdString();
        }
    }
    EXPECT_GT(indent, 72 + 10);  // indented from the left margin
    EXPECT_GE(pagesStartingWithValue, 3);
}

// Names in other scripts, stored as UTF-8 without a byte-order mark as today's editors write them,
// stand on the cover as typed: a font with the glyphs is embedded, so the text extracts whole.
TEST_F(PrintedPagesTest, NamesInOtherScriptsArePrintedAsTyped) {
    const QString person = QStringLiteral("\u5f20\u4f1f \u0391\u03bb\u03ad\u03be\u03b7\u03c2");
    const QString company = QStringLiteral(
        "\u5317\u4eac\u6d77\u6e2f\u4f9b\u5e94 \u041e\u041e\u041e \u00abM\u00fcller & "
        "S\u00f8n\u00bb");
    const QString kvt = copyExample(QStringLiteral("SCRIPTS"), [&](QString& common, QString& data) {
        for (QString* text : {&common, &data}) {
            SetKey(*text, QStringLiteral("Name"), person);
            SetKey(*text, QStringLiteral("Company"), company);
        }
    });
    const QString pdf = path(QStringLiteral("scripts.pdf"));
    const ToolRun run =
        RunToolInProcess({QStringLiteral("pdf"), kvt, QStringLiteral("--out"), pdf});
    ASSERT_EQ(run.status, ReportExit::Ok) << run.err.toStdString();
    const QStringList pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(person)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(company)) << pages[0].toStdString();
}

// ---- A data file that could not be used ---------------------------------------------------------

// The common file names a data file that is not there: the report is made from the default
// figures, exit 4, and the cover and the executive summary name the file.
TEST_F(PrintedPagesTest, ReportWithoutItsDataFileSaysSoOnCoverAndSummary) {
    const QString kvt = copyExample(QStringLiteral("GONE"), {}, false);
    const QString notice =
        sPrint(DllLoadString(kStrDataFileNotice), {path(QStringLiteral("GONE.HX4"))}).simplified();
    ASSERT_TRUE(notice.contains(path(QStringLiteral("GONE.HX4"))));
    const QString pdf = path(QStringLiteral("gone.pdf"));
    for (const QString& kind : {QStringLiteral("full"), QStringLiteral("summary")}) {
        SCOPED_TRACE(kind.toStdString());
        const ToolRun run = RunToolInProcess({QStringLiteral("pdf"), kvt, QStringLiteral("--out"),
                                              pdf, QStringLiteral("--report"), kind});
        EXPECT_EQ(run.status, ReportExit::Unavailable) << run.err.toStdString();
        const QStringList pages = PdfPages(pdf);
        ASSERT_GE(pages.size(), 1);
        const int summary = kind == QLatin1String("full") ? 1 : 0;
        if (summary == 1) {
            EXPECT_TRUE(pages[0].simplified().contains(notice)) << pages[0].toStdString();
        }
        ASSERT_TRUE(pages[summary].contains(DllLoadString(22373)));
        EXPECT_TRUE(pages[summary].simplified().contains(notice)) << pages[summary].toStdString();
        EXPECT_TRUE(WordsWithinPages(PdfLayout(pdf)));
    }

    // With its data file the same analysis prints no notice.
    const QString whole = copyExample(QStringLiteral("WHOLE"), {});
    const ToolRun run =
        RunToolInProcess({QStringLiteral("pdf"), whole, QStringLiteral("--out"), pdf});
    EXPECT_EQ(run.status, ReportExit::Ok) << run.err.toStdString();
    const QString head = DllLoadString(kStrDataFileNotice).section(QLatin1Char(','), 0, 0);
    EXPECT_FALSE(PdfPages(pdf).join(QString()).contains(head));
}

}  // namespace
