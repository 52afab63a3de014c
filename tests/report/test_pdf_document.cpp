// The PDF report as a document: its information and outline read back with pdfinfo and qpdf,
// the paper (A4 or letter, by the command line or the country), and margins measured on the
// real page.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>

#include "../common/PdfLayoutTestSupport.h"
#include "../common/PdfTestSupport.h"
#include "../common/ReportTestSupport.h"
#include "../common/ToolTestSupport.h"
#include "cli/Exit.h"
#include "report/PdfDocument.h"
#include "report/ReportPdf.h"
#include "results/ReportTool.h"
#include "results/ViewCommon.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"

using namespace quillon;
using namespace quillon::testing_support;

namespace {

const QString kProgramDir = ProgramDir();

class PdfDocumentTest : public ReportStartedTest {
protected:
    QString pdf(const QStringList& extra, const QString& file = QStringLiteral("EXAMPLE.KVT")) {
        const QString out = path(QStringLiteral("r.pdf"));
        const ToolRun run = RunToolInProcess(QStringList{QStringLiteral("pdf"),
                                                         kProgramDir + QLatin1Char('/') + file,
                                                         QStringLiteral("--out"), out} +
                                             extra);
        EXPECT_EQ(run.status, ReportExit::Ok) << run.err.toStdString();
        return out;
    }
};

// The example's full report with both appendices: title "<report type> – <company>", the first
// preparer as author, subject, creator with the version, language; one bookmark for the cover,
// the summary, each view and each appendix, each leading to the page that shows its title.
TEST_F(PdfDocumentTest, FullReportCarriesItsInformationAndOutline) {
    const QString file =
        pdf({QStringLiteral("--profile-summary"), QStringLiteral("--risk-appendix")});
    const QMap<QString, QString> info = PdfInfo(file);
    EXPECT_EQ(info.value(QStringLiteral("Title")),
              DllLoadString(22368) + QStringLiteral(" \u2013 Halberd Marine Supply"));
    EXPECT_EQ(info.value(QStringLiteral("Author")), QStringLiteral("Orvenco, Inc."));
    EXPECT_EQ(info.value(QStringLiteral("Subject")), DllLoadString(26351));
    EXPECT_EQ(info.value(QStringLiteral("Creator")),
              QStringLiteral("Corvane Kestrova ") + Names().versionText);
    const QString catalog =
        RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=1"), file});
    EXPECT_TRUE(catalog.contains(QStringLiteral("/Lang (en)"))) << catalog.toStdString();
    EXPECT_TRUE(catalog.contains(QStringLiteral("/PageMode /UseOutlines")));

    QStringList titles{DllLoadString(26352), DllLoadString(22373)};
    for (int v = ViewNo::First; v <= ViewNo::Last; ++v) titles << sGetViewNameFromType(v);
    titles << (DllLoadString(22376) + DllLoadString(22379)).trimmed() + QStringLiteral(": ") +
                  DllLoadString(22377)
           << DllLoadString(23981);
    const QList<std::pair<QString, int>> outline = PdfOutline(file);
    ASSERT_EQ(outline.size(), titles.size());
    const QStringList pages = PdfPages(file);
    int previous = 0;
    for (qsizetype i = 0; i < outline.size(); ++i) {
        SCOPED_TRACE(titles[i].toStdString());
        EXPECT_EQ(outline[i].first, titles[i]);
        const int page = outline[i].second;
        EXPECT_GT(page, previous);
        previous = page;
        ASSERT_GE(page, 1);
        ASSERT_LE(page, pages.size());
        // The page shows what the bookmark names (the cover its product title, the appendix
        // its letter and its name).
        const QString shown = pages[page - 1].simplified();
        const QString expected = i == 0   ? DllLoadString(22368)
                                 : i == 9 ? DllLoadString(22377)
                                          : titles[i];
        EXPECT_TRUE(shown.contains(expected)) << shown.left(200).toStdString();
    }
    EXPECT_EQ(outline.first().second, 1);
}

// The report of one view is titled after the view and has the one bookmark.
TEST_F(PdfDocumentTest, CurrentViewIsTitledAfterTheView) {
    const QString file =
        pdf({QStringLiteral("--report"), QStringLiteral("view"), QStringLiteral("5")});
    EXPECT_EQ(PdfInfo(file).value(QStringLiteral("Title")),
              sGetViewNameFromType(5) + QStringLiteral(" \u2013 Halberd Marine Supply"));
    const QList<std::pair<QString, int>> outline = PdfOutline(file);
    ASSERT_EQ(outline.size(), 1);
    EXPECT_EQ(outline[0].first, sGetViewNameFromType(5));
    EXPECT_EQ(outline[0].second, 1);
}

// A feature comparison's report is titled after its kind, without customer, author or subject,
// and has a bookmark for each category and the summary.
TEST_F(PdfDocumentTest, FeatureComparisonIsTitledAfterItsKind) {
    const QString file = pdf({}, QStringLiteral("FEATURE.DAT"));
    const QMap<QString, QString> info = PdfInfo(file);
    EXPECT_EQ(info.value(QStringLiteral("Title")), DllLoadString(22378));
    EXPECT_FALSE(info.contains(QStringLiteral("Author")));
    EXPECT_FALSE(info.contains(QStringLiteral("Subject")));
    const QList<std::pair<QString, int>> outline = PdfOutline(file);
    ASSERT_GE(outline.size(), 2);
    EXPECT_EQ(outline.last().first, DllLoadString(22378));
    EXPECT_EQ(outline.first().second, 1);
}

// --paper a4 prints on A4: the page size, nothing off the page, and the margins measured in
// inches of that page (one inch left of the body text, 0.7 inch above the header's rule).
TEST_F(PdfDocumentTest, A4PagesKeepTheirMarginsAndEverythingOnThePage) {
    for (const auto& [paper, width, height] :
         {std::tuple{"a4", 595, 842}, std::tuple{"letter", 612, 792}}) {
        SCOPED_TRACE(paper);
        const QString file = pdf({QStringLiteral("--profile-summary"), QStringLiteral("--paper"),
                                  QString::fromLatin1(paper)});
        EXPECT_TRUE(PdfInfo(file)
                        .value(QStringLiteral("Page size"))
                        .startsWith(QStringLiteral("%1 x %2 pts").arg(width).arg(height)));
        const QList<PdfPageLayout> pages = PdfLayout(file);
        ASSERT_GT(pages.size(), 10);
        double leftmost = 1e9;
        for (int p = 0; p < pages.size(); ++p) {
            EXPECT_NEAR(pages[p].width, width, 1);
            for (const PdfLine& l : pages[p].lines)
                for (const PdfWord& w : l.words) {
                    EXPECT_GE(w.x0, 0) << p + 1 << ' ' << w.text.toStdString();
                    EXPECT_GE(w.y0, 0) << p + 1 << ' ' << w.text.toStdString();
                    EXPECT_LE(w.x1, pages[p].width) << p + 1 << ' ' << w.text.toStdString();
                    EXPECT_LE(w.y1, pages[p].height) << p + 1 << ' ' << w.text.toStdString();
                }
        }
        // The executive summary's text starts at the left margin, an inch from the edge.
        for (const PdfLine& l : pages[1].lines)
            if (l.y0 > 72 * 0.7 + 30 && l.y0 < height - 72) leftmost = std::min(leftmost, l.x0);
        EXPECT_NEAR(leftmost, 72, 0.8);
    }
}

// Without a paper named, the country of the international settings decides: letter in the
// United States (1) and Canada (2), A4 elsewhere.
TEST_F(PdfDocumentTest, DefaultPaperFollowsTheCountry) {
    const IntlSettings saved = Intl();
    for (const auto& [country, paper] :
         {std::pair{1, QPageSize::Letter}, std::pair{2, QPageSize::Letter},
          std::pair{44, QPageSize::A4}, std::pair{49, QPageSize::A4},
          std::pair{81, QPageSize::A4}}) {
        Intl().iCountry = static_cast<int16_t>(country);
        EXPECT_EQ(DefaultReportPaper(), paper) << country;
    }
    Intl() = saved;
}

// A file qpdf cannot read is refused with the reason and left as it was.
TEST(PdfDocumentParts, AFileThatIsNoPdfIsRefusedAndLeftAsItWas) {
    QByteArray bytes("not a PDF at all");
    const QByteArray before = bytes;
    QString error;
    EXPECT_FALSE(AddPdfDocumentParts(bytes, {}, {{QStringLiteral("x"), 1}}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytes, before);
}

// A small file as Qt's PDF writer makes it: three pages with a line of text each.
QByteArray QtPdf() {
    EnsureGuiApp();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("draft"));
        QPainter painter(&writer);
        for (int page = 1; page <= 3; ++page) {
            if (page > 1) writer.newPage();
            painter.drawText(QPointF(100, 100), QStringLiteral("Page %1").arg(page));
        }
    }
    return buffer.data();
}

// The parts are added to the file as Qt wrote it by an update after its bytes, so the pages
// stay exactly as written; a file that is not plainly Qt's (its cross-reference offset wrong,
// or already updated once) is rewritten whole instead. Either way qpdf finds the file sound,
// with its information, language and outline, and a bookmark to a missing page left out.
TEST(PdfDocumentParts, AreAddedToQtsFileAndToAFileThatNeedsRewriting) {
    const QByteArray original = QtPdf();
    ASSERT_TRUE(original.startsWith("%PDF"));
    PdfDocumentInfo info;
    info.title = QStringLiteral("Network Analysis \u2013 Acme");
    info.author = QStringLiteral("A. Preparer");
    info.language = QStringLiteral("en");
    const QList<PdfBookmark> bookmarks{{QStringLiteral("Cover"), 1},
                                       {QStringLiteral("Summary \u00e9t\u00e9"), 3},
                                       {QStringLiteral("Missing"), 9}};
    QByteArray damaged = original;
    const qsizetype at = damaged.lastIndexOf("startxref") + 10;
    damaged.replace(at, 1, damaged.mid(at, 1) == "1" ? "2" : "1");
    QByteArray updated = original;
    QString why;
    ASSERT_TRUE(AddPdfDocumentParts(updated, info, {{QStringLiteral("Old"), 2}}, &why))
        << why.toStdString();

    const struct {
        const char* name;
        QByteArray bytes;
        bool keepsOriginal;
    } cases[] = {{"as written", original, true},
                 {"cross-reference offset wrong", damaged, false},
                 {"updated before", updated, false}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.bytes;
        ASSERT_TRUE(AddPdfDocumentParts(bytes, info, bookmarks, &why)) << why.toStdString();
        EXPECT_EQ(bytes.startsWith(original), c.keepsOriginal);
        const QString file = dir.filePath(QStringLiteral("parts.pdf"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_TRUE(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file})
                        .contains(QLatin1String("No syntax or stream encoding errors")));
        const QMap<QString, QString> read = PdfInfo(file);
        EXPECT_EQ(read.value(QStringLiteral("Title")), info.title);
        EXPECT_EQ(read.value(QStringLiteral("Author")), info.author);
        EXPECT_EQ(read.value(QStringLiteral("Pages")), QStringLiteral("3"));
        EXPECT_EQ(PdfOutline(file),
                  (QList<std::pair<QString, int>>{{QStringLiteral("Cover"), 1},
                                                  {QStringLiteral("Summary \u00e9t\u00e9"), 3}}));
        const QString catalog =
            RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=trailer"), file});
        EXPECT_TRUE(catalog.contains(QLatin1String("/ID"))) << catalog.toStdString();
        const QString json =
            RunTool(QStringLiteral("qpdf"),
                    {QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf"), file});
        EXPECT_TRUE(json.contains(QLatin1String("\"/Lang\": \"u:en\"")))
            << json.left(400).toStdString();
        EXPECT_TRUE(json.contains(QLatin1String("\"/PageMode\": \"/UseOutlines\"")));
    }
}

}  // namespace
