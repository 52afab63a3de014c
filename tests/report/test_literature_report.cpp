// The printed literature rendered to PDF and read back as text: the current topic, the whole
// book in tree order with its running header and page numbers, the page model it prints with,
// a book that cannot be read, cancelling, and a shipped book.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include "../common/PdfTestSupport.h"
#include "../common/ReportTestSupport.h"
#include "cli/Commands.h"
#include "literature/Browser.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/Report.h"
#include "report/ReportPdf.h"
#include "results/ReportTool.h"
#include "support/DllLoadString.h"
#include "support/Msg.h"

using namespace quillon;
using namespace quillon::testing_support;

namespace {

// Both macros must expand to string literals, because QStringLiteral builds its data at compile
// time. The paths are therefore fixed when the test is built.
const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);
const QString kFixture = QStringLiteral(QUILLON_TEST_DATA "/report");

// Rendering text to PDF needs a QGuiApplication. It keeps references to argc and argv for its
// whole life, hence the statics. An instance that already exists is reused, and one made here
// lives until the process ends.
void EnsureApp() {
    static int argc = 1;
    static char name[] = "test_literature_report";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// Copies recursively and stops at the first failure, leaving what was copied so far. QFile::copy
// does not overwrite, so a file already present in the target makes the whole copy fail. An empty
// source directory just creates the target.
bool CopyDir(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    for (const QFileInfo& fi :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + fi.fileName();
        if (fi.isDir() ? !CopyDir(fi.filePath(), target) : !QFile::copy(fi.filePath(), target))
            return false;
    }
    return true;
}

// The page texts joined, with runs of blanks and line ends made single blanks.
QString Flat(const QStringList& pages) { return pages.join(QLatin1Char(' ')).simplified(); }

// Whether the needles occur in text in the given order.
::testing::AssertionResult InOrder(const QString& text, const QStringList& needles) {
    // The search resumes behind each match, so needles cannot share characters and a repeated
    // needle must occur twice. In "a b a" the needles "a", "a" match at 0 and 4. Other text
    // between matches is ignored, and an empty list succeeds.
    qsizetype at = 0;
    for (const QString& n : needles) {
        const qsizetype p = text.indexOf(n, at);
        if (p < 0)
            return ::testing::AssertionFailure()
                   << '"' << n.toStdString() << "\" missing or out of order";
        at = p + n.size();
    }
    return ::testing::AssertionSuccess();
}

// Every test gets its own fixture object, and with it a fresh scratch directory and book copy, so
// edits to the tree or topic files do not reach other tests.
class LiteratureReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on the
        // directory, the start-up and the copied book.
        ASSERT_TRUE(dir_.isValid());
        QString errText;
        QTextStream err(&errText);
        ASSERT_TRUE(ReportStartUp(kProgramDir, err)) << errText.toStdString();
        // The fixture book in a scratch program directory: printing may create topic files.
        program_ = dir_.filePath(QStringLiteral("prog"));
        ASSERT_TRUE(CopyDir(kFixture, program_));
    }

    // The book as the literature window would show it, with the given topic selected.
    LiteratureSource book(const QString& settings, const QString& programDir,
                          const QString& perspective, int current = 0) {
        // The entries come from the same open and load calls whatever the book. These use EXPECT,
        // since ASSERT cannot return from a function with a result, so a failed load still hands
        // back a source. The caption differs from the perspective name, which lets tests tell the
        // two apart.
        LiteratureSource s;
        s.settingsFile = settings;
        s.programDir = programDir;
        s.perspective = perspective;
        s.caption = perspective + QStringLiteral(" Caption");
        s.current = current;
        BrowserContext ctx;
        EXPECT_TRUE(BrowserOpen(settings, perspective, ctx, programDir));
        EXPECT_TRUE(BrowserLoad(s.entries, ctx));
        return s;
    }
    // Loads the tree at the time of the call, so changes to the fixture's files must be made first
    // to show up in the entries.
    LiteratureSource small(int current = 0) {
        return book(program_ + QStringLiteral("/LITPRINT.INI"), program_,
                    QStringLiteral("Small Book"), current);
    }

    // Takes a bare file name and places it in the scratch directory. Empty parameters and results
    // are enough for the literature reports, and the default callbacks neither watch progress nor
    // cancel.
    PdfReportResult write(const QString& name, ReportKind kind, const LiteratureSource& src,
                          const ReportCallbacks& cb = {}) {
        ReportRequest r;
        r.kind = kind;
        r.literature = src;
        return WriteReportPdf(path(name), r, Parms(), Results(), cb, 0);
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Adds a topic to the fixture's tree with a text of n numbered words.
    void addLongTopic(int words) {
        QFile tree(program_ + QStringLiteral("/book/SMALL.TRE"));
        // ASSERT_TRUE returns from this helper only. The calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(tree.open(QIODevice::Append));
        // The lines are appended behind the fixture's four topics, so the long topic becomes the
        // fifth and its follower the sixth. The file is not opened in text mode, so the line ends
        // are written exactly as given.
        tree.write("\"A Long Topic\",1,13,\"LONG\"\r\n\"After The Long\",1,13,\"PRINT\"\r\n");
        QByteArray text = "\"";
        for (int i = 1; i <= words; ++i) {
            // Padding to four digits keeps one word from matching inside another: "w1" would also
            // be found in "w10", while "w0001" is not found in "w0010". With 1500 words, line ends
            // follow each 40th word, the last after w1480.
            text += QStringLiteral("w%1 ").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
            if (i % 40 == 0) text += "\r\n";
        }
        text += "\"\r\n";
        QFile long_(program_ + QStringLiteral("/book/LONG.d00"));
        // Both files are closed when the function returns, so their contents are on disk before
        // the caller loads the book.
        ASSERT_TRUE(long_.open(QIODevice::WriteOnly));
        long_.write(text);
    }

    QTemporaryDir dir_;
    QString program_;
};

TEST_F(LiteratureReportTest, CurrentTopicPrintsItsTitleAndTextUnderTheCaption) {
    ScriptedResponder responder;
    // The selection counts from 0, so 2 is the third topic, Replication.
    const PdfReportResult r =
        write(QStringLiteral("topic.pdf"), ReportKind::LiteratureTopic, small(2));
    ASSERT_EQ(r.outcome, ReportOutcome::Done);
    const QStringList pages = PdfPages(path(QStringLiteral("topic.pdf")));
    // Fatal, because pages[0] is read below.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(
        InOrder(Flat(pages), {QStringLiteral("Small Book Caption"), QStringLiteral("Replication"),
                              QStringLiteral("Charlie text about replicas."),
                              DllLoadString(8001) + QStringLiteral(" 1")}));
    // Text from each of the other three topics must be absent, which shows that the selection
    // limits what is printed.
    for (const char* other : {"Getting Started", "Alpha text", "Bravo text", "Delta text"})
        EXPECT_FALSE(pages[0].contains(QLatin1String(other))) << other;
    EXPECT_TRUE(responder.texts.isEmpty());
}

TEST_F(LiteratureReportTest, WholeBookPrintsEveryTopicInTreeOrder) {
    ScriptedResponder responder;
    // The selection does not matter for the whole book.
    const PdfReportResult r =
        write(QStringLiteral("book.pdf"), ReportKind::LiteratureBook, small(3));
    ASSERT_EQ(r.outcome, ReportOutcome::Done);
    const QStringList pages = PdfPages(path(QStringLiteral("book.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(
        Flat(pages),
        {QStringLiteral("Small Book Caption"), QStringLiteral("Getting Started"),
         QStringLiteral("Alpha text of the first topic."), QStringLiteral("Its second line."),
         QStringLiteral("Directory Services"), QStringLiteral("Bravo text"),
         QStringLiteral("Replication"), QStringLiteral("Charlie text"), QStringLiteral("Printing"),
         QStringLiteral("Delta text")}));
    // The text's line end starts a new printed line.
    EXPECT_TRUE(pages[0].contains(
        QRegularExpression(QStringLiteral("first topic\\.\\s*\\n\\s*Its second line"))));
    EXPECT_TRUE(responder.texts.isEmpty());
    // A bookmark for each topic, titled after the book.
    const QList<std::pair<QString, int>> outline = PdfOutline(path(QStringLiteral("book.pdf")));
    // Joining title and page number lets one list comparison catch a missing, extra, reordered or
    // misplaced bookmark.
    QStringList titles;
    for (const auto& [title, page] : outline)
        titles << title + QLatin1Char('@') + QString::number(page);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Getting Started@1"),
                                   QStringLiteral("Directory Services@1"),
                                   QStringLiteral("Replication@1"), QStringLiteral("Printing@1")}));
    // The document title is the caption, not the perspective name.
    EXPECT_EQ(PdfInfo(path(QStringLiteral("book.pdf"))).value(QStringLiteral("Title")),
              QStringLiteral("Small Book Caption"));
}

TEST_F(LiteratureReportTest, LongTextRunsOverPagesEachWithHeaderAndPageNumber) {
    ScriptedResponder responder;
    // Must come before small(), which reads the tree.
    addLongTopic(1500);
    const PdfReportResult r =
        write(QStringLiteral("long.pdf"), ReportKind::LiteratureBook, small());
    ASSERT_EQ(r.outcome, ReportOutcome::Done);
    const QStringList pages = PdfPages(path(QStringLiteral("long.pdf")));
    // Three pages guarantee at least one in the middle, so the header and number are also checked
    // on a page that neither starts nor ends the book.
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(r.pages, pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Small Book Caption"))) << "page " << i + 1;
        EXPECT_TRUE(
            pages[i].contains(DllLoadString(8001) + QLatin1Char(' ') + QString::number(i + 1)))
            << "page " << i + 1;
    }
    // Every word of the long text, in order, across the page breaks; the next topic after it.
    QStringList words{QStringLiteral("A Long Topic")};
    // The format has to match the one in addLongTopic. Headers and page numbers that fall between
    // two words at a page break do no harm, since InOrder skips what lies between matches.
    for (int i = 1; i <= 1500; ++i) words << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
    words << QStringLiteral("After The Long");
    EXPECT_TRUE(InOrder(Flat(pages), words));
    EXPECT_TRUE(responder.texts.isEmpty());
}

TEST_F(LiteratureReportTest, PrintsWithTheLiteratureMarginsAndABoldUnderlinedTitle) {
    for (const ReportKind kind : {ReportKind::LiteratureTopic, ReportKind::LiteratureBook}) {
        QPdfWriter writer(path(QStringLiteral("m.pdf")));
        // With no margins on the writer, the margins read below are the report's own, measured
        // from the paper's edge.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        // One device unit is then one twip, 1440 to the inch: 0.6 inch is 864, and a letter page
        // is 12240 by 15840.
        writer.setResolution(TwipsPerInch);
        PrinterSurface surface(&writer);
        QList<int> progress;
        ReportCallbacks cb;
        cb.progress = [&](int v) { progress << v; };
        ReportPrinter printer(surface, Parms(), Results(), cb, 0);
        ReportRequest req;
        req.kind = kind;
        req.literature = small(1);
        ASSERT_EQ(printer.Run(req), ReportOutcome::Done);
        // One inch left and right, 0.6 inch top and bottom, on a letter page.
        const PrintMargins& m = printer.layout().margins();
        EXPECT_EQ(m.Left, 1440);
        EXPECT_EQ(m.Top, 864);
        // Right and Bottom are positions from the left and top edges, not widths: 10800 and 14976.
        EXPECT_EQ(m.Right, 12240 - 1440);
        EXPECT_EQ(m.Bottom, 15840 - 864);
        // Equality allows just these two flags; a further style bit would fail.
        EXPECT_EQ(printer.layout().titleLayout().Style, PrintStyle::Bold | PrintStyle::Underline);
        // Guards last(), which needs a list that is not empty.
        ASSERT_FALSE(progress.isEmpty());
        EXPECT_EQ(progress.last(), 100);
        for (int v : progress) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 100);
        }
    }
}

TEST_F(LiteratureReportTest, BookThatCannotBeReadEndsTheReportAndWritesNothing) {
    ScriptedResponder responder;
    LiteratureSource src = small();
    // Changed after loading, so the source still carries valid entries. The failure shows that the
    // report looks the book up again by its perspective and does not rely on the entries alone.
    src.perspective = QStringLiteral("Missing Book");
    for (const ReportKind kind : {ReportKind::LiteratureTopic, ReportKind::LiteratureBook}) {
        // Cleared so that each kind of report is held to exactly one message of its own.
        responder.texts.clear();
        const PdfReportResult r = write(QStringLiteral("none.pdf"), kind, src);
        EXPECT_EQ(r.outcome, ReportOutcome::Failed);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.pdf"))));
        ASSERT_EQ(responder.texts.size(), 1);
        EXPECT_TRUE(responder.texts[0].contains(QStringLiteral("NONE.TRE")));
    }
}

TEST_F(LiteratureReportTest, MissingTopicTextIsCreatedAndPrintedAsThePlaceholder) {
    ScriptedResponder responder;
    // Only the scratch copy loses the file. It has to go before small() and the report run, both
    // of which happen while the responder collects messages, so the single message covers loading
    // and printing together.
    ASSERT_TRUE(QFile::remove(program_ + QStringLiteral("/book/DIRECT.d00")));
    const PdfReportResult r =
        write(QStringLiteral("missing.pdf"), ReportKind::LiteratureBook, small());
    ASSERT_EQ(r.outcome, ReportOutcome::Done);
    ASSERT_EQ(responder.texts.size(), 1);
    EXPECT_TRUE(responder.texts[0].contains(QStringLiteral("DIRECT.d00")));
    EXPECT_TRUE(QFile::exists(program_ + QStringLiteral("/book/DIRECT.d00")));
    // The placeholder must stand between its own topic's title and the next one, so the rest of
    // the book continues after it.
    EXPECT_TRUE(InOrder(Flat(PdfPages(path(QStringLiteral("missing.pdf")))),
                        {QStringLiteral("Directory Services"), DllLoadString(23759),
                         QStringLiteral("Replication")}));
}

// The job sent to the printer keeps the topics printed before the cancel (a PDF writer on a file
// stands in for the printer); a cancelled Save as PDF writes no file.
TEST_F(LiteratureReportTest, CancelDuringTheBookKeepsTheTopicsPrintedSoFar) {
    addLongTopic(1500);
    int checks = 0;
    ReportCallbacks cb;
    // The counter gives 1 and 2, which let the report go on, then 3, which cancels it. Later calls
    // would keep answering true.
    cb.cancelRequested = [&] { return ++checks > 2; };  // after the second topic
    ReportRequest request;
    request.kind = ReportKind::LiteratureBook;
    request.literature = small();
    {
        // The inner block matters: the PDF is complete only once the writer is destroyed, so the
        // file is read after the block. The locals go in reverse order, so the surface is gone
        // before the writer it points to.
        QPdfWriter writer(path(QStringLiteral("printed.pdf")));
        writer.setPageLayout(LetterReportPage());
        writer.setResolution(TwipsPerInch);
        PrinterSurface surface(&writer);
        ReportPrinter printer(surface, Parms(), Results(), cb, 0);
        EXPECT_EQ(printer.Run(request), ReportOutcome::Cancelled);
    }
    const QString text = Flat(PdfPages(path(QStringLiteral("printed.pdf"))));
    EXPECT_TRUE(
        InOrder(text, {QStringLiteral("Getting Started"), QStringLiteral("Directory Services"),
                       QStringLiteral("Replication")}));
    EXPECT_FALSE(text.contains(QStringLiteral("A Long Topic")));

    // The callback shares this counter. Without the reset the second run would be cancelled at its
    // first check.
    checks = 0;
    const PdfReportResult r =
        write(QStringLiteral("cancel.pdf"), ReportKind::LiteratureBook, small(), cb);
    EXPECT_EQ(r.outcome, ReportOutcome::Cancelled);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("cancel.pdf"))));
}

TEST_F(LiteratureReportTest, ShippedProductLiteraturePrintsWhole) {
    ScriptedResponder responder;
    // Read from the program directory itself, not from a scratch copy.
    const LiteratureSource src = book(kProgramDir + QStringLiteral("/QUILLON.INI"), kProgramDir,
                                      ProductLiteraturePerspective());
    // Tied to the shipped tree: adding or removing a topic there means changing this number.
    ASSERT_EQ(src.entries.size(), 20);
    const PdfReportResult r = write(QStringLiteral("lit.pdf"), ReportKind::LiteratureBook, src);
    ASSERT_EQ(r.outcome, ReportOutcome::Done);
    const QStringList pages = PdfPages(path(QStringLiteral("lit.pdf")));
    // More than two pages give the loop below at least two page ends to examine. The last page is
    // left out, as nothing follows it.
    ASSERT_GT(pages.size(), 2);
    QStringList titles;
    // Simplified like the text from Flat, so that differing blanks do not break the match.
    for (const BrowserEntry& e : src.entries) titles << e.Title.simplified();
    EXPECT_TRUE(InOrder(Flat(pages), titles));
    // A title is kept with its text: no page ends with a topic title.
    for (int i = 0; i + 1 < pages.size(); ++i) {
        QStringList lines = pages[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Drops blank lines and the page number line from the end, leaving the last line of the
        // page's own text. The empty check comes first because last() needs an element.
        while (!lines.isEmpty() &&
               (lines.last().trimmed().isEmpty() || lines.last().contains(DllLoadString(8001))))
            lines.removeLast();
        ASSERT_FALSE(lines.isEmpty());
        // Compares the whole line, so a line of text that merely mentions a title is accepted.
        EXPECT_FALSE(titles.contains(lines.last().trimmed())) << "page " << i + 1;
    }
    EXPECT_TRUE(responder.texts.isEmpty());
}

}  // namespace
