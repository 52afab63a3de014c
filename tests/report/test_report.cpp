// The printed report rendered to PDF and read back as text: page order, cover sheet, sections,
// table cells, chunks of 41 rows, column bands, cancelling, and quillon-report pdf.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <optional>

#include "../common/PdfTestSupport.h"
#include "../common/PrintTestSupport.h"
#include "../common/ReportTestSupport.h"
#include "../common/ToolTestSupport.h"
#include "cli/Commands.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/PageLayout.h"
#include "report/Report.h"
#include "report/ReportPdf.h"
#include "results/ReportTool.h"
#include "results/ViewCommon.h"
#include "results/ViewTable.h"
#include "results/ViewText.h"
#include "risk/RiskReport.h"
#include "support/DllLoadString.h"
#include "support/Format.h"

using namespace quillon;
using namespace quillon::testing_support;

namespace {

// Renders reports to PDF, reads them back as text and checks that text against the string
// resources and the tables the views build themselves. The report tests share one path: the
// fixture opens the example analysis and runs the models, the parameters and results stay in the
// globals behind Parms() and Results(), and a write prints whatever those hold at that moment. A
// test that alters the parameters therefore has to run the models again before it compares
// figures. The grid tests skip the analysis and draw made-up tables straight through the page
// layout. The last group runs the command line in-process and compares its files, exit codes and
// leftovers with the direct path.
const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);

// Google Test builds a new fixture object for each test, so each has its own temporary directory.
// Short file names such as "s.pdf" can recur between tests without meeting, and a test may list
// the directory and expect exactly its own files.
class ReportPdfTest : public ::testing::Test {
protected:
    // The order counts: Qt needs the GUI application before fonts can be used, start-up comes
    // before the file is opened, and the models need the opened parameters. A failed ASSERT here
    // makes Google Test skip the test body, so no test runs on a half-loaded analysis.
    void SetUp() override {
        EnsureGuiApp();
        ASSERT_TRUE(dir_.isValid());
        QString errText;
        QTextStream err(&errText);
        ASSERT_TRUE(ReportStartUp(kProgramDir, err)) << errText.toStdString();
        ReportOptions o;
        o.file = kProgramDir + QStringLiteral("/EXAMPLE.KVT");
        ASSERT_TRUE(ReportOpen(o, err)) << errText.toStdString();
        RunAllModels();
        ViewTextInit();
        ClearCalcError();
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Takes the global parameters and results as they stand at the call, so a test changes Parms()
    // first and then writes. The result holds the outcome and the page count, which the tests
    // compare with the file itself.
    PdfReportResult write(const QString& name, const ReportRequest& r,
                          const ReportCallbacks& cb = {}) {
        return WriteReportPdf(path(name), r, Parms(), Results(), cb, 0);
    }

    // The flag switches the profile summary appendix alone; the risk appendix is not asked for
    // here. Full(true) is thus the counterpart of the command line's --profile-summary.
    static ReportRequest Full(bool appendix) {
        ReportRequest r;
        r.kind = ReportKind::Full;
        r.profileSummary = appendix;
        return r;
    }

    QTemporaryDir dir_;
};

// The first page (from 0) at or after `from` whose text holds the needle; -1 when none does.
int FindPage(const QStringList& pages, const QString& needle, int from = 0) {
    // A negative start is raised to 0, as a negative index into the list would be out of range. A
    // start beyond the last page skips the loop and gives -1, so callers can pass "last hit + 1"
    // without checking it.
    for (int i = std::max(from, 0); i < pages.size(); ++i)
        if (pages[i].contains(needle)) return i;
    return -1;
}

// Whether the lines of text hold, in order, one line per row with the row's cells in order.
::testing::AssertionResult TableRowsInText(const TableModelData& t, const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Kept across the rows and never set back: the search for a row begins after the line that
    // matched the row before. This is what enforces the order, and two equal rows need two lines
    // of text.
    int at = 0;
    for (int r = 1; r <= t.rows; ++r) {
        QStringList cells;
        for (int c = 1; c <= t.cols; ++c)
            if (!t.cell(r, c).trimmed().isEmpty()) cells << t.cell(r, c).trimmed();
        // A row of blank cells leaves nothing to look for in the text and is passed over, so
        // spacer rows neither fail nor use up a line.
        if (cells.isEmpty()) continue;
        bool found = false;
        for (; at < lines.size() && !found; ++at) {
            // The position moves past each cell found, so the cells must stand from left to right
            // without overlapping. A row with the cells "5" and "5" needs two fives in its line;
            // other text may stand between them.
            qsizetype pos = 0;
            bool all = true;
            for (const QString& c : cells) {
                pos = lines[at].indexOf(c, pos);
                if (pos < 0) {
                    all = false;
                    break;
                }
                pos += c.size();
            }
            found = all;
        }
        // When a row is missing, the search has run to the end of the text and later rows could
        // not be found either, so the first missing row is the one reported.
        if (!found)
            return ::testing::AssertionFailure()
                   << "row " << r << " (" << cells.join(QStringLiteral(" | ")).toStdString()
                   << ") not found in order";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ReportPdfTest, FullReportHasItsSectionsInOrder) {
    for (const bool appendix : {false, true}) {
        SCOPED_TRACE(appendix);
        const QString name = appendix ? QStringLiteral("a.pdf") : QStringLiteral("b.pdf");
        const PdfReportResult r = write(name, Full(appendix));
        ASSERT_EQ(r.outcome, ReportOutcome::Done);
        const QStringList pages = PdfPages(path(name));
        // The page count the writer reports has to agree with the pages really in the file; the
        // loops below then index this list from 0, so page 2 is pages[1].
        ASSERT_EQ(pages.size(), r.pages);
        EXPECT_TRUE(pages[0].contains(DllLoadString(22368)));  // cover sheet
        EXPECT_FALSE(pages[0].contains(DllLoadString(8001) + QStringLiteral(" 1")));
        int at = FindPage(pages, DllLoadString(22373));
        EXPECT_EQ(at, 1);
        for (int v = ViewNo::First; v <= ViewNo::Last; ++v) {
            // Starting one page after the last hit means each view must begin on a later page than
            // the one before. A missing view gives -1, which is not greater than `at`, so the
            // ASSERT stops before the next search starts from a wrong place.
            const int next = FindPage(pages, sGetViewNameFromType(v), at + 1);
            ASSERT_GT(next, at) << "view " << v;
            at = next;
        }
        // Running footer: the page number of every page but the cover.
        for (int i = 1; i < pages.size(); ++i)
            EXPECT_TRUE(
                pages[i].contains(DllLoadString(8001) + QLatin1Char(' ') + QString::number(i + 1)))
                << "page " << i + 1;
        // The two strings are joined without a space, as the heading is printed. The same search
        // serves both runs: -1 is expected without the appendix, a page after the last view with
        // it.
        const int appendixPage = FindPage(pages, DllLoadString(22376) + DllLoadString(22379));
        if (!appendix) {
            EXPECT_EQ(appendixPage, -1);
            continue;
        }
        ASSERT_GT(appendixPage, at);
        EXPECT_TRUE(pages[appendixPage].contains(DllLoadString(22377)));
        // The listing, under the appendix's title: every area in order, then the customer data.
        int listing = appendixPage;
        for (int id : {8094, 8122, 8162, 8024, 8248, 8298, 8132, 8332, 8350, 8010}) {
            // Searched from the current page, not the next one, because several areas can share a
            // page. The check therefore covers the order of pages, not the order of areas within
            // one page.
            const int p = FindPage(pages, DllLoadString(id), listing);
            ASSERT_GE(p, listing) << "section " << id;
            listing = p;
        }
        const QString all = pages.join(QLatin1Char('\n'));
        // Label and value stand in separate columns, so the extracted text can have any run of
        // white space between them. Both are escaped, as characters such as brackets or a dollar
        // sign would otherwise be read as pattern syntax.
        EXPECT_TRUE(all.contains(QRegularExpression(
            QRegularExpression::escape(DllLoadString(8098)) + QStringLiteral(":\\s+") +
            QRegularExpression::escape(Fmt(Parms().CommonParms.NetworkUsrs, 0, true)))));
        EXPECT_TRUE(all.contains(DllLoadString(12002) + DllLoadString(8164)));
        EXPECT_TRUE(all.contains(DllLoadString(12003) + DllLoadString(8206)));
        EXPECT_TRUE(all.contains(DllLoadString(8244)));  // comparison block only
        EXPECT_TRUE(all.contains(DllLoadString(8020) + QLatin1Char(':')));
        EXPECT_TRUE(all.contains(Parms().Customer.Preparer[0]));
    }
}

TEST_F(ReportPdfTest, SectionTablesShowTheViewsCells) {
    const PdfReportResult r = write(QStringLiteral("f.pdf"), Full(false));
    ASSERT_EQ(r.outcome, ReportOutcome::Done);
    const QStringList pages = PdfPages(path(QStringLiteral("f.pdf")));
    // Index 1 is the executive summary, so the first search starts at index 2 and a view's name in
    // the summary's sentences cannot be taken for the view's own page.
    int at = 1;
    for (int v = ViewNo::First; v <= ViewNo::Last; ++v) {
        SCOPED_TRACE(v);
        at = FindPage(pages, sGetViewNameFromType(v), at + 1);
        ASSERT_GE(at, 0);
        const TableModelData t = BuildViewTable(v, Parms(), Results());
        // Compared with the single page where the view's title was found, so the whole table has
        // to be on that page and not run on to the next.
        EXPECT_TRUE(TableRowsInText(t, pages[at]));
        // The headings of the year columns.
        for (int c = 2; c <= t.cols; ++c) EXPECT_TRUE(pages[at].contains(t.headers[c - 1]));
    }
}

TEST_F(ReportPdfTest, CoverSheetWithAndWithoutCustomerNames) {
    const CustomerRec saved = Parms().Customer;
    // An empty string is contained in any text, so with an empty company name the check for its
    // absence from the cover could not hold.
    ASSERT_FALSE(saved.Company.isEmpty());
    struct Case {
        bool contact, company, preparers;
    };
    for (const Case c : {Case{true, true, true}, Case{false, false, false}, Case{true, true, false},
                         Case{false, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.contact << c.company << c.preparers);
        // Each case starts again from the saved record; otherwise a field cleared by one case
        // would still be missing in the next, for example the company of the third case after the
        // second has cleared it.
        Parms().Customer = saved;
        if (!c.contact) Parms().Customer.Name.clear();
        if (!c.company) Parms().Customer.Company.clear();
        if (!c.preparers) Parms().Customer.Preparer = {};
        ReportRequest req = Full(false);
        ASSERT_EQ(write(QStringLiteral("c.pdf"), req).outcome, ReportOutcome::Done);
        // PdfPageText counts pages from 1, unlike the list from PdfPages, where the cover is at
        // index 0.
        const QString cover = PdfPageText(path(QStringLiteral("c.pdf")), 1);
        EXPECT_TRUE(cover.contains(DllLoadString(1079)));
        EXPECT_TRUE(cover.contains(DllLoadString(22372)));  // Prepared on: always
        // The customer block stands for the contact or the company, whichever is given.
        EXPECT_EQ(cover.contains(DllLoadString(22369)), c.contact || c.company);
        EXPECT_EQ(cover.contains(saved.Name), c.contact);
        EXPECT_EQ(cover.contains(saved.Company), c.company);
        EXPECT_EQ(cover.contains(DllLoadString(22371)), c.preparers);
        EXPECT_EQ(cover.contains(saved.Preparer[1]), c.preparers);
        EXPECT_TRUE(cover.contains(QStringLiteral("All rights reserved.")));
    }
    // The customer record is global, so it is put back for whatever runs later in the same
    // process.
    Parms().Customer = saved;
}

// The number a table cell or a summary figure shows ("$1,234", "-$5", "238%", "> 60"), if any.
std::optional<double> ShownNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[<>]? ?(-?)\\$?([0-9][0-9,]*)%?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const double v = m.captured(2).remove(QLatin1Char(',')).toDouble();
    return m.captured(1).isEmpty() ? v : -v;
}

// Whether a figure of a sentence is one the tables show: a cell as it stands, or the total of
// a row's year cells (a reader adds them up to the same figure, give or take the rounding of
// each cell).
bool ShownByTables(const QString& figure, const QList<TableModelData>& tables) {
    // Empty when the figure is not a plain whole number; then only a cell with exactly the same
    // text can match. The figure is compared with trimmed cells, so it must come trimmed too.
    const std::optional<double> wanted = ShownNumber(figure);
    for (const TableModelData& t : tables) {
        for (int r = 1; r <= t.rows; ++r) {
            double total = 0;
            int counted = 0;
            // Column 1 holds the caption and is left out. Cells that show no number are skipped
            // and do not widen the tolerance below.
            for (int c = 2; c <= t.cols; ++c) {
                if (t.cell(r, c).trimmed() == figure) return true;
                if (const std::optional<double> v = ShownNumber(t.cell(r, c))) {
                    total += *v;
                    ++counted;
                }
            }
            // A cell rounded to a whole number is off by at most 0.5, so the sum of n cells may be
            // off by 0.5 * n. Cells 100, 200 and 301 add up to 601 and match a stated 602, since 1
            // is within 1.5; a stated 603 is not. A row with one number gets no tolerance: it must
            // match as it stands.
            if (wanted && counted > 1 && std::fabs(total - *wanted) <= 0.5 * counted) return true;
        }
    }
    return false;
}

// The executive summary states the figures of the tables, for either comparison: the savings
// against another network are those of its "Corvane over" row, not the productivity and
// storage benefit alone; the NPV, rate of return and payback are those of the summary table.
TEST_F(ReportPdfTest, ExecutiveSummaryFiguresAreThoseOfTheTables) {
    for (const int comparison : {NosExisting, NosOther}) {
        SCOPED_TRACE(comparison);
        // Changes the global parameters, so the models must run again before the tables, the
        // sentences and the PDF are made. All three then come from the same results, and a
        // difference between them lies in the presentation.
        Parms().ComparisonNetwork = comparison;
        if (comparison == NosOther) Parms().NetCompareName = QStringLiteral("Ferrow LAN");
        ASSERT_EQ(RunAllModels(), RunOutcome::Ran);
        QList<TableModelData> tables;
        for (int v = ViewNo::First; v <= ViewNo::Last; ++v)
            tables << BuildViewTable(v, Parms(), Results());
        // The summary is the last view, so its table is the last one added. The reference holds as
        // long as nothing more is appended to the list, which could move its elements.
        const TableModelData& summary = tables.last();

        ReportRequest s;
        s.kind = ReportKind::ExecutiveSummary;
        ASSERT_EQ(write(QStringLiteral("s.pdf"), s).outcome, ReportOutcome::Done);
        // simplified() turns line breaks into single spaces, so a figure such as "> 60" is found
        // even if the line wraps inside it. value(0) gives an empty string when there are no
        // pages, so the checks fail instead of indexing past the end.
        const QString page = PdfPages(path(QStringLiteral("s.pdf"))).value(0).simplified();
        const QString text = BuildPresentationText(
            ViewNo::Summary, sGetViewSectionNameForPresText(ViewNo::Summary, comparison), Parms(),
            Results());
        ASSERT_FALSE(text.isEmpty());

        // Every figure of the sentences is on the printed page and in the tables; the hours of
        // downtime saved are the difference of the two networks' downtime rows.
        const TableModelData& downtime = tables[ViewNo::Downtime - 1];
        QList<int> hourRows;
        for (int r = 1; r <= downtime.rows; ++r)
            if (downtime.cell(r, 1).trimmed() == DllLoadString(11122).trimmed()) hourRows << r;
        // The last character of a longer number has to be a digit, so in "saves $1,234, and" the
        // match is "$1,234" without the comma of the sentence. The optional group lets a single
        // digit match as well. The pattern may take a leading space along, which trimmed() removes
        // below.
        static const QRegularExpression figureRx(
            QStringLiteral("[<>]? ?-?\\$?[0-9](?:[0-9,]*[0-9])?%?"));
        int figures = 0;
        for (const QRegularExpressionMatch& m : figureRx.globalMatch(text)) {
            const QString f = m.captured(0).trimmed();
            ++figures;
            EXPECT_TRUE(page.contains(f)) << f.toStdString();
            bool hours = false;
            // The difference needs exactly two rows with this caption, the second minus the first
            // in column 2. With any other number of rows `hours` stays false and the figure has to
            // be found in the tables.
            if (hourRows.size() == 2)
                hours = ShownNumber(f) == ShownNumber(downtime.cell(hourRows[1], 2)).value() -
                                              ShownNumber(downtime.cell(hourRows[0], 2)).value();
            EXPECT_TRUE(hours || ShownByTables(f, {tables})) << f.toStdString();
        }
        // Without a lower bound the loop would pass on a text with hardly any figures, since it
        // checks just those it finds.
        EXPECT_GE(figures, 18);
        // The NPV, rate and payback rows of the summary table, Corvane's (and with another
        // network that network's too) in the Today column.
        const QList<int> meritRows =
            comparison == NosExisting ? QList<int>{26, 27, 28} : QList<int>{29, 30, 31, 34, 35, 36};
        // The loop above goes from the sentences to the tables; this goes the other way, so a
        // merit figure left out of the sentences is noticed too.
        for (int r : meritRows) EXPECT_TRUE(text.contains(summary.cell(r, 2).trimmed())) << r;
    }
}

TEST_F(ReportPdfTest, SummaryAndCurrentViewReports) {
    ReportRequest s;
    s.kind = ReportKind::ExecutiveSummary;
    ASSERT_EQ(write(QStringLiteral("s.pdf"), s).outcome, ReportOutcome::Done);
    const QStringList sp = PdfPages(path(QStringLiteral("s.pdf")));
    // The sentences have to fit on a single page, and with no cover sheet that page is the first.
    ASSERT_EQ(sp.size(), 1);
    EXPECT_TRUE(sp[0].contains(DllLoadString(22373)));
    EXPECT_FALSE(sp[0].contains(DllLoadString(22368)));  // no cover sheet

    ReportRequest v;
    v.kind = ReportKind::CurrentView;
    v.view = ViewNo::Downtime;
    ASSERT_EQ(write(QStringLiteral("v.pdf"), v).outcome, ReportOutcome::Done);
    const QStringList vp = PdfPages(path(QStringLiteral("v.pdf")));
    ASSERT_GE(vp.size(), 1);
    EXPECT_TRUE(vp[0].contains(sGetViewNameFromType(ViewNo::Downtime)));
    // All the pages are searched, so a second view printed after the requested one would be
    // noticed as well.
    EXPECT_FALSE(vp.join(QString()).contains(sGetViewNameFromType(ViewNo::Storage)));
    // The pages are joined first, as this table may take more than one page; the rows must still
    // come in order across the break.
    EXPECT_TRUE(TableRowsInText(BuildViewTable(ViewNo::Downtime, Parms(), Results()),
                                vp.join(QLatin1Char('\n'))));
}

// A job sent to a printer keeps the pages made before the cancel (a PDF writer on a file stands
// in for the printer); a cancelled Save as PDF writes no file at all.
TEST_F(ReportPdfTest, CancelKeepsThePrintedPagesAndWritesNoPdf) {
    // A complete run of the same request, whose page count is the upper bound for the cancelled
    // job below.
    const PdfReportResult full = write(QStringLiteral("full.pdf"), Full(true));
    ASSERT_EQ(full.outcome, ReportOutcome::Done);
    QList<int> progress;
    int checks = 0;
    ReportCallbacks cb;
    cb.progress = [&](int v) { progress << v; };
    // Answers no to the first eight questions and yes from the ninth on, so the job stops at the
    // same point in each run, after some pages and before the end.
    cb.cancelRequested = [&] { return ++checks > 8; };
    int printed = 0;
    {
        // The inner scope matters: the PDF is completed when the painter and writer are destroyed,
        // and the file has to be complete before its pages are counted below.
        QPdfWriter writer(path(QStringLiteral("printed.pdf")));
        writer.setPageLayout(LetterReportPage());
        // With the resolution at twips per inch, one device unit is one twip.
        writer.setResolution(TwipsPerInch);
        PrinterSurface surface(&writer);
        ReportPrinter printer(surface, Parms(), Results(), cb, 0);
        EXPECT_EQ(printer.Run(Full(true)), ReportOutcome::Cancelled);
        // Read while the surface still exists; the count is compared with the finished file after
        // the scope ends.
        printed = surface.pageNumber();
    }
    const int pages = PdfPageCount(path(QStringLiteral("printed.pdf")));
    // The two bounds show that the cancel fell in the middle: more than the first page was made,
    // but not the whole report.
    EXPECT_GE(pages, 2);
    EXPECT_LT(pages, full.pages);
    EXPECT_EQ(pages, printed);
    ASSERT_FALSE(progress.isEmpty());
    for (int v : progress) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 100);
    }
    EXPECT_LT(progress.last(), 100);

    // The lambda counts through a reference, so without this reset the second run would be
    // cancelled at its first question instead of the ninth.
    checks = 0;
    const PdfReportResult r = write(QStringLiteral("cancel.pdf"), Full(true), cb);
    EXPECT_EQ(r.outcome, ReportOutcome::Cancelled);
    // Hidden files are listed too, so a temporary file left behind under a dotted name would show.
    // The names come sorted, which is why "full.pdf" stands before "printed.pdf".
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("full.pdf"), QStringLiteral("printed.pdf")}));
}

TEST_F(ReportPdfTest, ProgressEndsAtHundredWithinRange) {
    for (const ReportKind kind :
         {ReportKind::ExecutiveSummary, ReportKind::CurrentView, ReportKind::Full}) {
        QList<int> progress;
        ReportCallbacks cb;
        cb.progress = [&](int v) { progress << v; };
        ReportRequest req;
        req.kind = kind;
        // The appendix belongs to the full report; the command line refuses it for the others.
        req.profileSummary = kind == ReportKind::Full;
        ASSERT_EQ(write(QStringLiteral("p.pdf"), req, cb).outcome, ReportOutcome::Done);
        // Checked before last(), which must not be called on an empty list.
        ASSERT_FALSE(progress.isEmpty());
        EXPECT_EQ(progress.last(), 100);
        for (int i = 0; i < progress.size(); ++i) {
            EXPECT_GE(progress[i], 0);
            EXPECT_LE(progress[i], 100);
            // Progress may repeat a value but not fall back; the first value has nothing before it
            // to compare with.
            if (i > 0) {
                EXPECT_GE(progress[i], progress[i - 1]);
            }
        }
    }
}

// ---- Tables through the page layout ----------------------------------------------------------

class GridPdfTest : public StringLibraryTest {
protected:
    // Prints with f on a fresh job and returns the page texts.
    template <typename F>
    QStringList render(F&& f) {
        // Each call writes the same file again, so a test has to keep the returned texts rather
        // than reread the file after a second render.
        const QString file = dir_.filePath(QStringLiteral("g.pdf"));
        PrintOnLetterPdf(file, f);
        return PdfPages(file);
    }
};

// Gives each cell a text that tells its place: NumberedGrid(2, 3, "-w") has the headings Caption,
// Col2, Col3 and the first row Row1, v1x2-w, v1x3-w. The third argument is text added to the cells
// to make them wider, not a measure.
PrintGrid NumberedGrid(int rows, int cols, const QString& cellWidth = QString()) {
    PrintGrid g;
    g.headings << QStringLiteral("Caption");
    for (int c = 2; c <= cols; ++c) g.headings << QStringLiteral("Col%1").arg(c);
    for (int r = 1; r <= rows; ++r) {
        QStringList row{QStringLiteral("Row%1").arg(r)};
        for (int c = 2; c <= cols; ++c)
            row << QStringLiteral("v%1x%2%3").arg(r).arg(c).arg(cellWidth);
        g.cells << row;
    }
    return g;
}

// Widths are remembered per font for the thread's later jobs: whatever job measured a text
// first and in whatever font, each surface's widths are those of its own current font.
TEST(PrinterSurfaceWidths, EachFontKeepsItsOwnWidthsAcrossJobs) {
    EnsureGuiApp();
    struct Font {
        const char* name;
        double size;
        int16_t style;
    };
    // The second, third and fourth fonts differ from the first in one respect each: style, size
    // and family. The last adds underlining to the second. Widths remembered under a key that left
    // out style, size or family would be given to the wrong font.
    const Font fonts[] = {{"Arial", 10, PrintStyle::Normal},
                          {"Arial", 10, PrintStyle::Bold},
                          {"Arial", 14, PrintStyle::Normal},
                          {"Liberation Serif", 10, PrintStyle::Normal},
                          {"Arial", 10, PrintStyle::Bold | PrintStyle::Underline}};
    const QStringList texts{QStringLiteral("Wave"), QStringLiteral("$1,161,901"),
                            QStringLiteral(" "), QStringLiteral("Kostenübersicht AV")};
    QImage image(850, 1100, QImage::Format_RGB32);
    for (int job = 0; job < 2; ++job) {
        // The second job walks the fonts the other way, so every text is found remembered in
        // a font another one measured last.
        for (int i = 0; i < 5; ++i) {
            const Font& f = fonts[job == 0 ? i : 4 - i];
            PrinterSurface surface(&image, [] { return true; });
            surface.setFontName(QString::fromLatin1(f.name));
            surface.setFontSize(f.size);
            surface.setFontStyle(f.style);
            // Measured from the font directly, without a surface, so nothing remembered by an
            // earlier job enters the expected values.
            const QFontMetricsF fresh(ReportFont(QString::fromLatin1(f.name), f.size, f.style));
            for (const QString& t : texts) {
                SCOPED_TRACE(qPrintable(QStringLiteral("%1 %2 %3 job %4 '%5'")
                                            .arg(QString::fromLatin1(f.name))
                                            .arg(f.size)
                                            .arg(f.style)
                                            .arg(job)
                                            .arg(t)));
                // Compared exactly, not within a tolerance: a remembered width has to be the very
                // number a new measurement gives.
                EXPECT_EQ(surface.textWidth(t), fresh.horizontalAdvance(t));
                EXPECT_EQ(surface.textHeight(), fresh.height());
            }
        }
    }
}

// Pairs are row ranges from 0 with the end not included, and an empty list means the table is
// printed whole. So 42 rows give 0 to 41 and 41 to 42, the second holding one row, while 82 rows
// fill two chunks exactly without an empty third.
TEST(TableChunks, ChunksOf41Rows) {
    using Chunks = QList<QPair<int, int>>;
    EXPECT_EQ(TableChunks(36), Chunks{});
    EXPECT_EQ(TableChunks(41), Chunks{});
    EXPECT_EQ(TableChunks(42), (Chunks{{0, 41}, {41, 42}}));
    EXPECT_EQ(TableChunks(82), (Chunks{{0, 41}, {41, 82}}));
    EXPECT_EQ(TableChunks(83), (Chunks{{0, 41}, {41, 82}, {82, 83}}));
}

TEST_F(GridPdfTest, FortyTwoRowsPrintAsTwoChunksWithTheHeadingRepeated) {
    // 41 is the largest table that stays whole and 42 the smallest that is split, so the pair
    // brackets the limit.
    for (const int rows : {41, 42}) {
        SCOPED_TRACE(rows);
        const PrintGrid g = NumberedGrid(rows, 3);
        const QStringList pages = render([&](PrinterSurface& s, PageLayout& pl) {
            ParameterSet p;
            // The grid is handed over ready-made, so empty parameters and results are enough. The
            // printer is used through its own layout, which is initialised, set up and given a
            // page before the table is printed; the layout passed to the lambda is not needed.
            ResultSet res;
            ReportPrinter rp(s, p, res, {}, 0);
            rp.layout().InitializePrinter();
            rp.SetupStandardPage();
            rp.layout().StartNewPage();
            EXPECT_TRUE(rp.PrintReportPageTableAndGraphs(1, &g, nullptr, QString()));
            (void)pl;
        });
        const QString first = pages.value(0);
        // The space after the number matters: "Row1" alone would also be found in Row10 to Row19.
        EXPECT_TRUE(first.contains(QStringLiteral("Row1 ")));
        EXPECT_TRUE(first.contains(QStringLiteral("Row41 ")));
        EXPECT_FALSE(first.contains(QStringLiteral("Row42")));
        if (rows == 41) {
            EXPECT_EQ(pages.size(), 1);
            continue;
        }
        ASSERT_EQ(pages.size(), 2);
        const QString second = pages[1];
        // Row 41 is printed once, and its place on the next page holds the headings.
        EXPECT_FALSE(second.contains(QStringLiteral("Row41")));
        EXPECT_TRUE(second.contains(QStringLiteral("Row42")));
        EXPECT_TRUE(second.contains(QStringLiteral("Col2")));
        // Places in the page's text follow the print order, so this shows the headings above the
        // row and not merely somewhere on the page.
        EXPECT_LT(second.indexOf(QStringLiteral("Col2")), second.indexOf(QStringLiteral("Row42")));
    }
}

TEST_F(GridPdfTest, WideTablePrintsInBandsWithTheCaptionColumnRepeated) {
    const PrintGrid g = NumberedGrid(3, 12, QStringLiteral("-wide-figure-cell"));
    bool wraps = false;
    const QStringList pages = render([&](PrinterSurface&, PageLayout& pl) {
        // Asked before printing, to make sure that the grid is too wide for one band; if it
        // fitted, the checks on repeated captions would test nothing.
        wraps = pl.PrintingTrueGridCausesWrap(g);
        EXPECT_TRUE(pl.PrintFormsGrid(g));
    });
    EXPECT_TRUE(wraps);
    const QString all = pages.join(QLatin1Char('\n'));
    // Every cell once; the row captions once per band.
    for (int c = 2; c <= 12; ++c) EXPECT_EQ(all.count(QStringLiteral("v1x%1-").arg(c)), 1) << c;
    // The row captions are repeated in each band, so counting one of them counts the bands; the
    // heading of the caption column must occur equally often.
    const qsizetype bands = all.count(QStringLiteral("Row2"));
    EXPECT_GE(bands, 2);
    EXPECT_EQ(all.count(QStringLiteral("Caption")), bands);
    // The first band holds column 2, the last the last column, each beside the captions.
    const QStringList lines = all.split(QLatin1Char('\n'));
    bool lastBeside = false;
    // The cell of the last column is printed once, so one line decides the result. If no line
    // holds it, the flag stays false and the test fails.
    for (const QString& l : lines)
        if (l.contains(QStringLiteral("v1x12-"))) lastBeside = l.contains(QStringLiteral("Row1"));
    EXPECT_TRUE(lastBeside);
}

TEST_F(GridPdfTest, ColumnWiderThanThePagePrintsAloneAndEnds) {
    PrintGrid g = NumberedGrid(2, 3);
    // Row 1, column 2, as both indices count from 0. The columns on either side keep their normal
    // width.
    g.cells[0][1] = QString(300, QLatin1Char('W'));  // far wider than the usable width
    const QStringList pages =
        render([&](PrinterSurface&, PageLayout& pl) { EXPECT_TRUE(pl.PrintFormsGrid(g)); });
    const QString all = pages.join(QLatin1Char('\n'));
    // The last cell of the grid comes after the wide column, so finding it shows that printing
    // went on past that column to the end.
    EXPECT_TRUE(all.contains(QStringLiteral("v2x3")));
    EXPECT_TRUE(all.contains(QStringLiteral("WWWWWWWWWW")));
}

TEST_F(GridPdfTest, TextWrapsAndBreaksPages) {
    QString text;
    for (int i = 0; i < 900; ++i) text += QStringLiteral("word%1 ").arg(i);
    const QStringList pages = render([&](PrinterSurface& s, PageLayout& pl) {
        EXPECT_TRUE(pl.PrintText(text));
        // Once the text is printed, the current position must not lie beyond the right margin.
        EXPECT_LE(s.x, pl.GetRightMargin());
    });
    ASSERT_GE(pages.size(), 2);
    const QString all = pages.join(QLatin1Char(' '));
    // Every word once, in order, none split.
    qsizetype at = 0;
    // Samples 25 of the 900 words, from word0 to word888 in steps of 37. The word boundary keeps
    // word37 from matching word370, and as each search starts at the last hit, a word out of order
    // gives -1 and fails.
    for (int i = 0; i < 900; i += 37) {
        const qsizetype p = all.indexOf(QRegularExpression(QStringLiteral("word%1\\b").arg(i)), at);
        ASSERT_GE(p, at) << i;
        at = p;
    }
}

// ---- quillon-report pdf ----------------------------------------------------------------------

TEST_F(ReportPdfTest, ToolWritesTheSamePages) {
    const QString out = path(QStringLiteral("tool.pdf"));
    const ToolRun t =
        RunToolInProcess({QStringLiteral("pdf"), kProgramDir + QStringLiteral("/EXAMPLE.KVT"),
                          QStringLiteral("--out"), out, QStringLiteral("--profile-summary")});
    EXPECT_EQ(t.status, ReportExit::Ok) << t.err.toStdString();
    const PdfReportResult r = write(QStringLiteral("direct.pdf"), Full(true));
    EXPECT_EQ(PdfPageCount(out), r.pages);
    // The cover, which states when the report was prepared, is left out; all the other pages must
    // have the same text by both ways.
    EXPECT_EQ(PdfPages(out).mid(1), PdfPages(path(QStringLiteral("direct.pdf"))).mid(1));

    // --defaults stands in place of an input file, and the output replaces the report written
    // above. A view's report has no cover sheet, so the title is expected on page 1.
    const ToolRun v = RunToolInProcess({QStringLiteral("pdf"), QStringLiteral("--defaults"),
                                        QStringLiteral("--report"), QStringLiteral("view"),
                                        QStringLiteral("7"), QStringLiteral("--out"), out});
    EXPECT_EQ(v.status, ReportExit::Ok) << v.err.toStdString();
    EXPECT_TRUE(PdfPageText(out, 1).contains(sGetViewNameFromType(ViewNo::Summary)));
}

// The appendix prints the figures the risk and sensitivity commands write for the same analysis
// and seed (the analysis's own).
TEST_F(ReportPdfTest, ToolRiskAppendixHasTheCommandsFigures) {
    const QString kvt = kProgramDir + QStringLiteral("/EXAMPLE.KVT");
    const QString out = path(QStringLiteral("risk.pdf"));
    const ToolRun t = RunToolInProcess({QStringLiteral("pdf"), kvt, QStringLiteral("--out"), out,
                                        QStringLiteral("--risk-appendix")});
    ASSERT_EQ(t.status, ReportExit::Ok) << t.err.toStdString();
    const QStringList pages = PdfPages(out);
    const QString title = DllLoadString(23981);
    // The first page with the title marks the start of the appendix; everything before it is cut
    // off, so a figure that stands elsewhere in the report cannot satisfy the checks.
    int first = -1;
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains(title)) {
            first = i;
            break;
        }
    ASSERT_GE(first, 0);
    // Wrapped lines and column gaps become single spaces. The command's lines are brought to the
    // same form below, so the two layouts can be compared as plain text.
    const QString appendix = pages.mid(first).join(QLatin1Char(' ')).simplified();

    // Runs a command on the same file and returns what it prints; its errors are kept apart and
    // shown only if the status is not Ok.
    const auto command = [&](const QString& which) {
        QString text, errors;
        QTextStream o(&text), e(&errors);
        EXPECT_EQ(RunReportTool({which, kvt}, kProgramDir, o, e), ReportExit::Ok)
            << errors.toStdString();
        return text;
    };
    const QStringList risk = command(QStringLiteral("risk")).split(QLatin1Char('\n'));
    const QStringList sens = command(QStringLiteral("sensitivity")).split(QLatin1Char('\n'));
    // Ensures that the lines taken by position below, the first and the fifth to seventh, exist.
    ASSERT_GT(risk.size(), 10);
    QStringList expected;
    expected << sens[0];  // the NPV as entered
    // The three inputs of the largest swings: the figures of a row in order beside its caption,
    // which may wrap (its first line before the figures, the rest under it).
    for (const QString& row : sens.mid(3, 3)) {
        // Columns are at least two spaces apart, while the words of a caption have one between
        // them, so the caption stays whole. A row has eight cells: the caption, six figures and
        // the last column, which is not compared here.
        const QStringList cells = row.split(QRegularExpression(QStringLiteral("\\s{2,}")));
        // The command's last column, where the NPV turns, is the appendix's sentences.
        ASSERT_EQ(cells.size(), 8) << row.toStdString();
        const QStringList words = cells[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString figures = QStringList(cells.mid(1, 6)).join(QLatin1Char(' '));
        bool found = false;
        // Tries each place where the caption may wrap. With the caption "a b c" and figures F it
        // looks for "a b c F", then "a b F c", then "a F b c"; at least one word must stand before
        // the figures.
        for (qsizetype k = words.size(); k >= 1 && !found; --k)
            found = appendix.contains(
                (QStringList(words.mid(0, k)) << figures << words.mid(k)).join(QLatin1Char(' ')));
        EXPECT_TRUE(found) << row.toStdString();
    }
    expected << risk[0];         // runs and seed
    expected << risk.mid(4, 3);  // NPV, rate of return and payback: count, mean, P10, P50, P90
    // These lines are recognised by how they begin, not by position: the first ten characters of
    // two resource strings, or "In ".
    for (const QString& line : risk)
        if (line.startsWith(DllLoadString(23958).left(10)) ||
            line.startsWith(DllLoadString(23959).left(10)) || line.startsWith(QLatin1String("In ")))
            expected << line;
    // Five lines are always added, one from the sensitivity output and four from the risk output,
    // so eight means that the loop above found at least three more.
    ASSERT_GE(expected.size(), 8);
    for (const QString& line : expected) {
        const QString want = line.simplified();
        // An empty string would be found in any appendix, so a blank line picked by position must
        // fail here rather than pass unnoticed.
        ASSERT_FALSE(want.isEmpty());
        EXPECT_TRUE(appendix.contains(want)) << want.toStdString();
    }
    EXPECT_TRUE(appendix.contains(QStringLiteral("P10")));

    // Without the option the report has no such appendix.
    const ToolRun plain =
        RunToolInProcess({QStringLiteral("pdf"), kvt, QStringLiteral("--out"), out});
    ASSERT_EQ(plain.status, ReportExit::Ok);
    // The same output file is written again without the option, so the title must be gone from all
    // of its pages.
    EXPECT_FALSE(PdfPages(out).join(QString()).contains(title));
}

TEST_F(ReportPdfTest, ToolCommandLines) {
    const QString kvt = kProgramDir + QStringLiteral("/EXAMPLE.KVT");
    const QString out = path(QStringLiteral("x.pdf"));
    // In order: no output, no input, a view number past the last, an appendix with the summary
    // report, an unknown report kind, and the risk appendix with a single view.
    const QList<QStringList> bad = {
        {QStringLiteral("pdf"), kvt},
        {QStringLiteral("pdf"), QStringLiteral("--out"), out},
        {QStringLiteral("pdf"), kvt, QStringLiteral("--out"), out, QStringLiteral("--report"),
         QStringLiteral("view"), QStringLiteral("8")},
        {QStringLiteral("pdf"), kvt, QStringLiteral("--out"), out, QStringLiteral("--report"),
         QStringLiteral("summary"), QStringLiteral("--profile-summary")},
        {QStringLiteral("pdf"), kvt, QStringLiteral("--out"), out, QStringLiteral("--report"),
         QStringLiteral("everything")},
        {QStringLiteral("pdf"), kvt, QStringLiteral("--out"), out, QStringLiteral("--report"),
         QStringLiteral("view"), QStringLiteral("3"), QStringLiteral("--risk-appendix")},
    };
    for (const QStringList& args : bad) {
        const ToolRun t = RunToolInProcess(args);
        EXPECT_EQ(t.status, ReportExit::Usage) << args.join(QLatin1Char(' ')).toStdString();
        // The cases share one output path, so this also makes sure that each starts without a file
        // left by the one before.
        EXPECT_FALSE(QFile::exists(out));
    }
    // The command line itself is correct here, so a missing input has its own status, different
    // from that of a usage error.
    const ToolRun missing = RunToolInProcess(
        {QStringLiteral("pdf"), path(QStringLiteral("none.KVT")), QStringLiteral("--out"), out});
    EXPECT_EQ(missing.status, ReportExit::FileRefused);
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(ReportPdfTest, ToolOutputThatCannotBeWrittenLeavesNothing) {
    const QString kvt = kProgramDir + QStringLiteral("/EXAMPLE.KVT");
    // A directory that does not exist, and one that even root cannot write to.
    const QString locked = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    QFile old(locked + QStringLiteral("/old.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old report");
    old.close();
    // The flag is set on the directory, not on old.pdf: no entry can be added, renamed or removed
    // there, even by root, but the old file's contents could still be overwritten in place. That
    // makes the old.pdf case a test of whether an existing report survives a failed write. Setting
    // the flag needs the privilege and a file system that supports it.
    ASSERT_EQ(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), locked}), 0);
    for (const QString& out :
         {path(QStringLiteral("no/such/dir/r.pdf")), locked + QStringLiteral("/r.pdf"),
          locked + QStringLiteral("/old.pdf")}) {
        const ToolRun t =
            RunToolInProcess({QStringLiteral("pdf"), kvt, QStringLiteral("--out"), out});
        EXPECT_EQ(t.status, ReportExit::OutputFailed) << out.toStdString();
        // The message has to name the path that was asked for, so the user can tell which file
        // failed.
        EXPECT_TRUE(t.err.contains(out)) << t.err.toStdString();
    }
    // Listed with hidden files, so a temporary file left by a failed write would show.
    const QStringList left = QDir(locked).entryList(QDir::Files | QDir::Hidden);
    // Taken off before the remaining checks, because an ASSERT that ended the test earlier would
    // leave a directory that the fixture's temporary directory could not delete.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), locked});
    EXPECT_EQ(left, QStringList{QStringLiteral("old.pdf")});
    QFile check(locked + QStringLiteral("/old.pdf"));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("old report"));
    // A missing output directory is an error and is not created on the way, not even its first
    // level.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("no"))));
}

}  // namespace
