// The printed feature comparison read back from PDF: the full report's sections in order, the
// summary's total row and mandatory-requirements text, the current view of a category and of the
// summary, the summary chunked at 41 rows with its feature column left-aligned, and
// quillon-report pdf for a comparison file.

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include "../common/PdfTestSupport.h"
#include "../common/ReportTestSupport.h"
#include "../common/ToolTestSupport.h"
#include "cli/Commands.h"
#include "cli/Comparison.h"
#include "model/Feature.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/PageLayout.h"
#include "report/Report.h"
#include "report/ReportPdf.h"
#include "results/ReportTool.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Ini.h"

using namespace quillon;
using namespace quillon::testing_support;

namespace {

const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);
const QString kTemplate = kProgramDir + QStringLiteral("/FEATURE.DAT");

QString Score(double v) { return Fmt(v, 2, false); }

// The line of text that holds needle (empty when none does).
QString LineWith(const QString& text, const QString& needle) {
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(needle)) return line;
    return QString();
}

class FeaturePrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        ASSERT_TRUE(dir_.isValid());
        QString errText;
        QTextStream err(&errText);
        ASSERT_TRUE(ReportStartUp(kProgramDir, err)) << errText.toStdString();
        IniClearCache();
        data_ = load(kTemplate);
    }

    static FeatureData load(const QString& file) {
        FeatureData d;
        LoadFeatures(d, file);
        BuildSummaryViewContent(d);
        return d;
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    QStringList print(const QString& name, ReportKind kind, const FeatureData& d, int view,
                      bool chart = false) {
        ReportRequest r;
        r.kind = kind;
        r.feature.data = d;
        r.feature.view = view;
        r.feature.chart = chart;
        const PdfReportResult res = WriteReportPdf(path(name), r, Parms(), Results(), {}, 0);
        EXPECT_EQ(res.outcome, ReportOutcome::Done);
        return PdfPages(path(name));
    }

    // A comparison of two categories: "Big" with 30 features whose names grow in length and
    // "Small" with 10; both expanded, the summary table has 49 grid rows.
    QString writeLargeComparison() {
        QString t = QStringLiteral(
            "[Views]\r\nOtherName=Rival\r\nPrimaryProduct=Corvane\r\n"
            "TabCaption=&Big|&Small|S&ummary\r\n");
        int k = 1;
        const auto add = [&](const QString& name, int tab, int importance, int primary, int other) {
            t += QStringLiteral(
                     "Feature%1Name=%2\r\nFeature%1Tab=%3\r\nFeature%1Importance=%4\r\n"
                     "Feature%1Primary=%5\r\nFeature%1Other=%6\r\n")
                     .arg(k++)
                     .arg(name)
                     .arg(tab)
                     .arg(importance)
                     .arg(primary)
                     .arg(other);
        };
        for (int i = 1; i <= 30; ++i)
            add(QStringLiteral("B%1 %2")
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .arg(QString(i, QLatin1Char('x'))),
                1, 2, 3, 1);
        for (int i = 1; i <= 10; ++i)
            add(QStringLiteral("S%1 item").arg(i, 2, 10, QLatin1Char('0')), 2, 4, 2,
                i == 3 ? -1 : 2);
        const QString file = path(QStringLiteral("LARGE.HXF"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(t.toLatin1());
        f.close();
        IniClearCache();
        return file;
    }

    QTemporaryDir dir_;
    FeatureData data_;
};

TEST_F(FeaturePrintTest, FullReportPrintsEveryCategoryThenTheSummary) {
    const FeatureData& d = data_;
    ASSERT_EQ(d.ViewCount, 7);
    const QStringList pages = print(QStringLiteral("full.pdf"), ReportKind::FeatureFull, d, 1);
    ASSERT_GE(pages.size(), d.ViewCount);
    // One page per category in order, under its caption, with its own features only.
    for (int c = 1; c < d.ViewCount; ++c) {
        SCOPED_TRACE(c);
        const QString& page = pages[c - 1];
        const QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 3);
        EXPECT_TRUE(lines[0].contains(DllLoadString(1079)));  // the header
        EXPECT_EQ(lines[1].trimmed(), d.views[c].Caption);    // the title
        EXPECT_TRUE(page.contains(d.row(c, 1)->Name));
        if (c + 1 < d.ViewCount) {
            EXPECT_FALSE(page.contains(d.row(c + 1, 1)->Name));
        }
        EXPECT_FALSE(page.contains(DllLoadString(25004)));
    }
    // Then the summary: its title, every category expanded, the total row with both scores, the
    // chart and the mandatory-requirements text.
    const QString summary = pages.mid(d.ViewCount - 1).join(QLatin1Char('\n'));
    EXPECT_TRUE(summary.contains(DllLoadString(22378)));
    EXPECT_TRUE(summary.contains(QStringLiteral("-   ") + d.views[1].Caption));
    EXPECT_FALSE(summary.contains(QStringLiteral("+   ")));
    EXPECT_TRUE(summary.contains(d.row(3, 1)->Name));
    const SummaryRow& total = d.SummaryRows.last();
    EXPECT_EQ(LineWith(summary, DllLoadString(25004)).simplified(),
              DllLoadString(25004) + QLatin1Char(' ') + Score(total.Primary) + QLatin1Char(' ') +
                  Score(total.Other));
    EXPECT_TRUE(summary.contains(d.PrimaryProductName + QLatin1Char(' ') + DllLoadString(25005) +
                                 QLatin1Char(' ') + d.OtherProductName));
    const QString flat = summary.simplified();
    for (const QString& line :
         AssembleComparativeText(d).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        EXPECT_TRUE(flat.contains(line.simplified())) << line.toStdString();
    // The window's summary stays collapsed: the report expanded its own copy.
    EXPECT_FALSE(d.SummaryDisplayRows.value(2).Expanded);
}

TEST_F(FeaturePrintTest, CurrentViewOfACategoryAndOfTheSummary) {
    const FeatureData& d = data_;
    const int c = 2;
    const QStringList category =
        print(QStringLiteral("cat.pdf"), ReportKind::FeatureCurrentView, d, c);
    ASSERT_EQ(category.size(), 1);
    const QString page = category[0];
    EXPECT_EQ(page.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(1).trimmed(),
              d.views[c].Caption);
    // Its features with importance as the weight and the ratings as their values; nothing of the
    // other categories' tables, nor the add row.
    const Feature& f = *d.row(c, 1);
    EXPECT_EQ(LineWith(page, f.Name).simplified(),
              QStringList({f.Name, DllLoadString(24700 + 4 * (4 - f.Importance)),
                           QString::number(int(f.Primary)), QString::number(int(f.Other))})
                  .join(QLatin1Char(' ')));
    EXPECT_FALSE(page.contains(d.row(1, 3)->Name));
    EXPECT_FALSE(page.contains(AddRowText()));
    EXPECT_FALSE(page.contains(DllLoadString(25004)));
    EXPECT_TRUE(page.simplified().contains(
        AssembleComparativeText(d).section(QStringLiteral("\r\n"), 0, 0).simplified()));

    // The summary table as the window shows it (collapsed), and its chart.
    const QString table =
        print(QStringLiteral("sum.pdf"), ReportKind::FeatureCurrentView, d, d.ViewCount)
            .join(QString());
    EXPECT_TRUE(table.contains(DllLoadString(22378)));
    EXPECT_TRUE(table.contains(QStringLiteral("+   ") + d.views[1].Caption));
    EXPECT_FALSE(table.contains(d.row(1, 3)->Name));
    EXPECT_TRUE(table.contains(DllLoadString(25004)));
    const QString chart =
        print(QStringLiteral("chart.pdf"), ReportKind::FeatureCurrentView, d, d.ViewCount, true)
            .join(QString());
    EXPECT_TRUE(chart.contains(DllLoadString(22378)));
    EXPECT_TRUE(chart.contains(DllLoadString(25007)));  // the value axis
    EXPECT_FALSE(chart.contains(DllLoadString(25004)));
    EXPECT_TRUE(chart.simplified().contains(
        AssembleComparativeText(d).section(QStringLiteral("\r\n"), 0, 0).simplified()));
}

// Long product names (as long as a file may give them) keep the chart's title and legends
// inside the chart's box: shortened in the middle, both names' ends still there.
TEST_F(FeaturePrintTest, ChartTitleWithLongProductNamesFitsTheChart) {
    FeatureData d = data_;
    d.PrimaryProductName =
        QStringLiteral("Alpha") + QString(MaxProductNameLength - 5, QLatin1Char('W'));
    d.OtherProductName =
        QString(MaxProductNameLength - 5, QLatin1Char('M')) + QStringLiteral("Omega");
    BuildSummaryViewContent(d);
    print(QStringLiteral("long.pdf"), ReportKind::FeatureCurrentView, d, d.ViewCount, true);
    const QString html =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), path(QStringLiteral("long.pdf")), QStringLiteral("-")});
    const QRegularExpression pageRe(QStringLiteral("<page width=\"([0-9.]+)\""));
    const double pageWidth = pageRe.match(html).captured(1).toDouble();
    ASSERT_GT(pageWidth, 0);
    // The chart's box: 44 capitals of the 16-point page font wide, centred on the page.
    const double box = 44 *
                       QFontMetricsF(ReportFont(QStringLiteral("Arial"), 16, 0))
                           .horizontalAdvance(QLatin1Char('H')) /
                       (TwipsPerInch / 72.0);
    const double left = (pageWidth - box) / 2, right = (pageWidth + box) / 2;
    // The words on the title's line (the one holding "vs.") and on the legend's.
    const QRegularExpression wordRe(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"[0-9.]+\">([^<]*)</word>"));
    struct Word {
        double x0, y, x1;
        QString text;
    };
    QList<Word> words;
    for (auto it = wordRe.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4)});
    }
    // The first line below y holding needle.
    const auto lineOf = [&](const QString& needle, double below) {
        QList<Word> line;
        double y = -1;
        for (const Word& w : words)
            if (w.text.contains(needle) && w.y > below && (y < 0 || w.y < y)) y = w.y;
        for (const Word& w : words)
            if (std::abs(w.y - y) < 1) line << w;
        return line;
    };
    const QList<Word> title = lineOf(DllLoadString(25005), 0);
    ASSERT_FALSE(title.isEmpty());
    const QList<Word> legend = lineOf(QStringLiteral("Omega"), title.first().y + 1);
    for (const QList<Word>& line : {title, legend}) {
        ASSERT_FALSE(line.isEmpty());
        QString text;
        for (const Word& w : line) {
            EXPECT_GE(w.x0, left - 0.5) << w.text.toStdString();
            EXPECT_LE(w.x1, right + 0.5) << w.text.toStdString();
            text += w.text + QLatin1Char(' ');
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Alpha"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Omega"))) << text.toStdString();
    }
    // The title was shortened to fit.
    EXPECT_TRUE(std::any_of(title.begin(), title.end(),
                            [](const Word& w) { return w.text.contains(QChar(0x2026)); }));
}

TEST_F(FeaturePrintTest, SummaryOfMoreThan41RowsPrintsInChunksWithFeatureColumnLeftAligned) {
    FeatureData d = load(writeLargeComparison());
    ASSERT_EQ(d.ViewCount, 3);
    ToggleSummaryCategory(d, d.views[1].Caption + QLatin1Char(' ') + DllLoadString(24739));
    ToggleSummaryCategory(d, d.views[2].Caption + QLatin1Char(' ') + DllLoadString(24739));
    ASSERT_EQ(FeatureSummaryPrintGrid(d).rows(), 49);
    const QStringList pages =
        print(QStringLiteral("large.pdf"), ReportKind::FeatureCurrentView, d, 3);
    ASSERT_EQ(pages.size(), 2);
    // Grid rows 1 to 41 on the first page (row 41 is S06), the rest on the second under the
    // title and the column headings again.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("B01 ")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("S06 ")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("S07 ")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("S06 ")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("S07 ")));
    EXPECT_TRUE(pages[1].contains(DllLoadString(22378)));
    const qsizetype heading = pages[1].indexOf(DllLoadString(24741));
    EXPECT_GE(heading, 0);
    EXPECT_LT(heading, pages[1].indexOf(QStringLiteral("S07 ")));
    EXPECT_TRUE(pages[1].contains(DllLoadString(25004)));
    EXPECT_TRUE(pages[1].simplified().contains(QStringLiteral("S03 item")));  // unmet by Rival
    // Column 2 is a row heading: names of every length start at the same place, on both pages.
    const auto start = [](const QString& page, const QString& name) {
        return LineWith(page, name).indexOf(name);
    };
    const qsizetype left = start(pages[0], QStringLiteral("B01 "));
    ASSERT_GT(left, 0);
    for (const QString& name :
         {QStringLiteral("B15 "), QStringLiteral("B30 "), QStringLiteral("S06 ")})
        EXPECT_NEAR(start(pages[0], name), left, 1) << name.toStdString();
    EXPECT_NEAR(start(pages[1], QStringLiteral("S07 ")), start(pages[1], QStringLiteral("S10 ")),
                1);
}

// ---- quillon-report pdf for a comparison -----------------------------------------------------

TEST_F(FeaturePrintTest, ToolPrintsAComparisonFile) {
    const QString out = path(QStringLiteral("tool.pdf"));
    const ToolRun full =
        RunToolInProcess({QStringLiteral("pdf"), kTemplate, QStringLiteral("--out"), out});
    ASSERT_EQ(full.status, ReportExit::Ok) << full.err.toStdString();
    const QStringList direct =
        print(QStringLiteral("direct.pdf"), ReportKind::FeatureFull, data_, 1);
    EXPECT_EQ(PdfPages(out), direct);

    const ToolRun view = RunToolInProcess({QStringLiteral("pdf"), kTemplate,
                                           QStringLiteral("--report"), QStringLiteral("view"),
                                           QStringLiteral("4"), QStringLiteral("--out"), out});
    ASSERT_EQ(view.status, ReportExit::Ok) << view.err.toStdString();
    const QStringList pages = PdfPages(out);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(data_.row(4, 1)->Name));
    EXPECT_FALSE(pages[0].contains(data_.row(3, 1)->Name));

    QFile::remove(out);
    const QList<QStringList> bad = {
        {QStringLiteral("--report"), QStringLiteral("summary")},
        {QStringLiteral("--report"), QStringLiteral("view"), QStringLiteral("8")},
        {QStringLiteral("--profile-summary")},
        {QStringLiteral("--risk-appendix")},
    };
    for (const QStringList& extra : bad) {
        const ToolRun t = RunToolInProcess(
            QStringList{QStringLiteral("pdf"), kTemplate, QStringLiteral("--out"), out} + extra);
        EXPECT_EQ(t.status, ReportExit::Usage) << extra.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    const ToolRun missing = RunToolInProcess(
        {QStringLiteral("pdf"), path(QStringLiteral("none.HXF")), QStringLiteral("--out"), out});
    EXPECT_EQ(missing.status, ReportExit::FileRefused);
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
