// The business case at a glance read back from the PDF with two extractors: every figure on it is
// the one quillon-report's run, sensitivity and risk commands print; it is one page for the
// example, for another comparison network, for a four-year analysis and for long and non-Latin
// names, on letter and on A4; and the full report with it has it as page 2.

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

#include "../common/ExampleTestSupport.h"
#include "../common/PdfLayoutTestSupport.h"
#include "../common/PdfTestSupport.h"
#include "../common/ReportTestSupport.h"
#include "../common/ToolTestSupport.h"
#include "cli/Commands.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/GlanceFigures.h"
#include "report/Report.h"
#include "report/ReportPdf.h"
#include "results/ReportTool.h"
#include "results/ViewTable.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"

using namespace quillon;
using namespace quillon::testing_support;

namespace {

const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);
constexpr int kStrGlanceTitle = 26300;

// The table of view v in run's JSON output.
QJsonObject ViewJson(const QJsonObject& run, int v) {
    for (const QJsonValue& t : run.value(QLatin1String("views")).toArray())
        if (t.toObject().value(QLatin1String("view")).toInt() == v) return t.toObject();
    return {};
}

QJsonObject RowJson(const QJsonObject& view, int row) {
    for (const QJsonValue& r : view.value(QLatin1String("rows")).toArray())
        if (r.toObject().value(QLatin1String("row")).toInt() == row) return r.toObject();
    return {};
}

// The sum of a row's numbers in the columns of model year 2 on (the period after Today).
double PeriodSum(const QJsonObject& view, int row) {
    const QJsonArray cols = view.value(QLatin1String("columns")).toArray();
    const QJsonArray values = RowJson(view, row).value(QLatin1String("values")).toArray();
    double sum = 0;
    for (qsizetype c = 0; c < values.size(); ++c)
        if (cols[c].toObject().value(QLatin1String("modelYear")).toInt() >= 2 &&
            values[c].isDouble())
            sum += values[c].toDouble();
    return sum;
}

// The cells of the text tables of sensitivity and risk: columns are two or more blanks apart.
QList<QStringList> TextRows(const QString& out) {
    QList<QStringList> rows;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            rows << line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
    return rows;
}

// True when a line of the page begins with the start of caption and holds the figures in order.
bool RowOnPage(const QString& page, const QString& caption, const QStringList& figures) {
    const QString head = caption.left(24);
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        const qsizetype at = line.indexOf(head);
        if (at < 0 || !line.left(at).trimmed().isEmpty()) continue;
        qsizetype pos = at + head.size();
        bool all = true;
        for (const QString& f : figures) {
            pos = line.indexOf(f, pos);
            if (pos < 0) {
                all = false;
                break;
            }
            pos += f.size();
        }
        if (all) return true;
    }
    return false;
}

class GlanceTest : public ReportStartedTest {
protected:
    // The example copied as base.KVT / base.HX4 with edit applied to both texts.
    QString copyExample(const QString& base,
                        const std::function<void(QString& common, QString& data)>& edit) {
        return CopyExample(kProgramDir, dir_.path(), base, edit);
    }

    QString tool(const QStringList& args) {
        const ToolRun r = RunToolInProcess(args);
        EXPECT_EQ(r.status, ReportExit::Ok) << args.join(' ').toStdString() << "\n"
                                            << r.err.toStdString();
        return r.out;
    }

    // Every figure the page must show, each made by the tool: run's figures of merit and table
    // cells, the sensitivity table's first five rows, the risk table's P10 and P90 and its lines.
    void checkFigures(const QString& kvt) {
        SCOPED_TRACE(kvt.toStdString());
        const QString pdf = path(QStringLiteral("glance.pdf"));
        tool({QStringLiteral("pdf"), kvt, QStringLiteral("--out"), pdf, QStringLiteral("--report"),
              QStringLiteral("glance")});
        ASSERT_EQ(PdfPageCount(pdf), 1);
        const QString layout = PdfPageText(pdf, 1);
        const QString plain = layout.simplified();
        const QString second = PypdfPages(pdf).value(0).simplified();
        ASSERT_FALSE(second.isEmpty());

        const QJsonObject run =
            QJsonDocument::fromJson(tool({QStringLiteral("run"), kvt, QStringLiteral("--format"),
                                          QStringLiteral("json")})
                                        .toUtf8())
                .object();
        QStringList expected;
        const QJsonObject merits = run.value(QLatin1String("figures")).toObject();
        for (const char* key : {"npv", "irr", "payback"})
            expected << merits.value(QLatin1String(key))
                            .toObject()
                            .value(QLatin1String("text"))
                            .toString();
        const bool existing = run.value(QLatin1String("comparisonNetwork")).toInt() == 1;
        const QJsonObject summary = ViewJson(run, 7);
        // The first-year investment: Corvane's implementation cost of Today.
        expected << RowJson(summary, 3).value(QLatin1String("cells")).toArray()[1].toString();
        // The cumulative savings: the summary's last cumulative figure against the existing
        // network; against another network the running total of productivity and storage
        // savings over the period, which the tables show year by year.
        QString cumulative;
        if (existing) {
            const QJsonArray cells = RowJson(summary, 25).value(QLatin1String("cells")).toArray();
            cumulative = cells.last().toString();
        } else {
            cumulative = FormatTableValue(PeriodSum(summary, 12) + PeriodSum(ViewJson(run, 6), 14),
                                          ValueFormat::Money, Parms());
        }
        expected << cumulative;
        // The savings of the six cost areas over the period.
        const QList<QPair<int, int>> areas = {{1, 22}, {2, 28}, {3, 34}, {4, 12}, {5, 14}, {6, 14}};
        for (const auto& [view, row] : areas)
            expected << FormatTableValue(PeriodSum(ViewJson(run, view), row), ValueFormat::Money,
                                         Parms());

        // The risk run of the page, as risk prints it with the same runs and seed.
        const QList<QStringList> risk = TextRows(tool(
            {QStringLiteral("risk"), kvt, QStringLiteral("--runs"), QString::number(GlanceRiskRuns),
             QStringLiteral("--seed"), QString::number(GlanceRiskSeed)}));
        ASSERT_GT(risk.size(), 6);
        EXPECT_TRUE(plain.contains(risk[0].join(QLatin1Char(' ')))) << "runs line";
        const QStringList npv = risk[3];  // runs line, inputs line, headings, the NPV row
        ASSERT_EQ(npv.size(), 6) << npv.join('|').toStdString();
        expected << npv[3] << npv[5];
        expected << risk[6].join(QLatin1Char(' '));  // the chance of a positive NPV

        for (const QString& e : expected) {
            EXPECT_TRUE(plain.contains(e)) << "pdftotext lacks " << e.toStdString();
            EXPECT_TRUE(second.contains(e)) << "pypdf lacks " << e.toStdString();
        }

        // The five inputs that move the NPV most, each with its NPV at low and high and swing.
        const QList<QStringList> sens = TextRows(tool({QStringLiteral("sensitivity"), kvt}));
        ASSERT_GT(sens.size(), 2 + GlanceInputCount);
        for (int i = 2; i < 2 + GlanceInputCount; ++i) {
            const QStringList& row = sens[i];
            ASSERT_EQ(row.size(), 8) << row.join('|').toStdString();
            EXPECT_TRUE(RowOnPage(layout, row[0], row.mid(4, 3))) << row.join('|').toStdString();
        }
    }
};

// Every word of the page lies on the paper, and every word but the page number above the
// footer's rule: nothing ran into the footer or off the page.
::testing::AssertionResult OnePageWithinItsMargins(const QString& pdf) {
    const QList<PdfPageLayout> pages = PdfLayout(pdf);
    if (pages.size() != 1) return ::testing::AssertionFailure() << pages.size() << " pages";
    const PdfPageLayout& page = pages[0];
    const PdfLine* pageNumber = nullptr;
    for (const PdfLine& l : page.lines)
        if (l.text().startsWith(DllLoadString(8001)) && (!pageNumber || l.y0 > pageNumber->y0))
            pageNumber = &l;
    if (!pageNumber) return ::testing::AssertionFailure() << "no page number";
    const double footer = pageNumber->y0;
    for (const PdfLine& l : page.lines)
        for (const PdfWord& w : l.words) {
            if (w.x0 < 0 || w.x1 > page.width || w.y0 < 0)
                return ::testing::AssertionFailure() << w.text.toStdString() << " off the page";
            if (&l != pageNumber && w.y1 > footer - 10)
                return ::testing::AssertionFailure()
                       << w.text.toStdString() << " reaches the footer (" << w.y1 << " of "
                       << footer << ")";
        }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(GlanceTest, EveryFigureIsTheOneTheToolPrints) {
    checkFigures(kProgramDir + QStringLiteral("/EXAMPLE.KVT"));
    checkFigures(copyExample(QStringLiteral("OTHER"), [](QString&, QString& data) {
        SetProfileKey(data, QStringLiteral("ComparisonNetwork"), QStringLiteral("2"));
        SetProfileKey(data, QStringLiteral("NetCompareName"), QStringLiteral("Ferrow LAN"));
    }));
    // A four-year analysis: the common file's period and the data file's years.
    const QString fourYears =
        copyExample(QStringLiteral("FOURYEAR"), [](QString& common, QString& data) {
            SetProfileKey(common, QStringLiteral("AnalysisPeriod"), QStringLiteral("5"));
            SetProfileKey(data, QStringLiteral("SelNumYearsInViewRange"), QStringLiteral("5"));
        });
    checkFigures(fourYears);
    EXPECT_TRUE(
        PdfPageText(path(QStringLiteral("glance.pdf")), 1).contains(QStringLiteral("Year 4")));
    EXPECT_FALSE(
        PdfPageText(path(QStringLiteral("glance.pdf")), 1).contains(QStringLiteral("Year 5")));
}

// The savings of the areas over the period less the first-year investment are the cumulative
// savings, so the bars and the headline figures tell one story.
TEST_F(GlanceTest, AreaSavingsLessTheInvestmentAreTheCumulativeSavings) {
    QString errText;
    QTextStream err(&errText);
    ReportOptions o;
    o.file = kProgramDir + QStringLiteral("/EXAMPLE.KVT");
    ASSERT_TRUE(ReportOpen(o, err)) << errText.toStdString();
    RunAllModels();
    const GlanceFigures g = BuildGlanceFigures(Parms(), Results());
    ASSERT_EQ(g.areas.size(), 7);
    double sum = 0;
    for (int i = 0; i < 6; ++i) sum += g.areas[i].value;
    const int years = Parms().NumYears;
    EXPECT_NEAR(sum - Results().SummaryResults[1].ImpCost, g.areas[6].value, 0.5);
    EXPECT_EQ(g.areas[6].value, Results().SummaryResults[years].CumBenefit);
    ASSERT_EQ(g.cumulative.size(), 1);  // against the existing network: Corvane's line alone
    EXPECT_EQ(g.cumulative[0].values.size(), years - 1);
    EXPECT_EQ(g.cumulative[0].values.last(), g.areas[6].value);
    EXPECT_EQ(g.inputs.size(), GlanceInputCount);
    EXPECT_TRUE(g.riskOk);
}

// A company of 140 characters, long preparer lines and names in other scripts: one page on
// letter and on A4, nothing in the footer or off the paper, the names' beginnings printed.
TEST_F(GlanceTest, LongAndNonLatinNamesKeepItOnePageOnLetterAndA4) {
    QString company;
    while (company.size() < 140) company += QStringLiteral("Halberd Marine Supply Logistics ");
    company = company.left(140).trimmed();
    const QString foreign = QStringLiteral(
        "\u5317\u4eac\u6d77\u6e2f\u4f9b\u5e94 \u041e\u041e\u041e \u00abM\u00fcller & "
        "S\u00f8n\u00bb");
    const QString preparer = QString(90, QLatin1Char('P'));
    for (const QString& name : {company, foreign}) {
        SCOPED_TRACE(name.toStdString());
        const QString kvt =
            copyExample(QStringLiteral("LONG"), [&](QString& common, QString& data) {
                for (QString* t : {&common, &data}) {
                    SetProfileKey(*t, QStringLiteral("Company"), name);
                    SetProfileKey(*t, QStringLiteral("Name"), name);
                    for (int i = 0; i < 4; ++i)
                        SetProfileKey(*t, QStringLiteral("Preparer%1").arg(i), preparer);
                }
            });
        const QString letter = path(QStringLiteral("letter.pdf"));
        tool({QStringLiteral("pdf"), kvt, QStringLiteral("--out"), letter,
              QStringLiteral("--report"), QStringLiteral("glance")});
        EXPECT_TRUE(OnePageWithinItsMargins(letter));
        EXPECT_TRUE(PdfPageText(letter, 1).contains(name.left(20)));

        QString errText;
        QTextStream err(&errText);
        ReportOptions o;
        o.file = kvt;
        ASSERT_TRUE(ReportOpen(o, err)) << errText.toStdString();
        RunAllModels();
        ViewTextInit();
        const QString a4 = path(QStringLiteral("a4.pdf"));
        ReportRequest r;
        r.kind = ReportKind::Glance;
        ASSERT_EQ(WriteReportPdf(
                      a4, r, Parms(), Results(), {}, 0,
                      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()))
                      .outcome,
                  ReportOutcome::Done);
        EXPECT_TRUE(OnePageWithinItsMargins(a4));
        const QList<PdfPageLayout> pages = PdfLayout(a4);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_NEAR(pages[0].width, 595.3, 1);
        EXPECT_NEAR(pages[0].height, 841.9, 1);
    }
}

// --glance puts the page after the cover; the rest of the full report follows unchanged.
TEST_F(GlanceTest, FullReportWithGlanceHasItAsPageTwo) {
    const QString kvt = kProgramDir + QStringLiteral("/EXAMPLE.KVT");
    const QString plainPdf = path(QStringLiteral("full.pdf"));
    const QString withPdf = path(QStringLiteral("fullglance.pdf"));
    tool({QStringLiteral("pdf"), kvt, QStringLiteral("--out"), plainPdf});
    tool(
        {QStringLiteral("pdf"), kvt, QStringLiteral("--out"), withPdf, QStringLiteral("--glance")});
    const QStringList without = PdfPages(plainPdf);
    const QStringList with = PdfPages(withPdf);
    ASSERT_EQ(with.size(), without.size() + 1);
    EXPECT_TRUE(with[0].contains(DllLoadString(22368)));
    EXPECT_TRUE(with[1].contains(DllLoadString(kStrGlanceTitle)));
    EXPECT_FALSE(without.join(QString()).contains(DllLoadString(kStrGlanceTitle)));
    EXPECT_TRUE(with[2].contains(DllLoadString(22373)));
    for (int i = 2; i < with.size(); ++i)
        EXPECT_EQ(with[i].simplified().section(QLatin1Char(' '), 0, 20),
                  without[i - 1].simplified().section(QLatin1Char(' '), 0, 20))
            << "page " << i + 1;

    // A comparison has no such page.
    const ToolRun feature =
        RunToolInProcess({QStringLiteral("pdf"), kProgramDir + QStringLiteral("/FEATURE.DAT"),
                          QStringLiteral("--out"), path(QStringLiteral("f.pdf")),
                          QStringLiteral("--report"), QStringLiteral("glance")});
    EXPECT_EQ(feature.status, ReportExit::Usage);
    EXPECT_TRUE(feature.err.contains(QStringLiteral("business case at a glance")));
}

// The page's risk run keeps its runs and seed whatever the analysis saves, so it prints the same
// figures every time; ranges the analyses cannot use leave the sensitivity and risk parts with
// the reason, and the page is still one page with the model's own figures.
TEST_F(GlanceTest, FixedRunAndUnusableRangesOnThePage) {
    const QString own = copyExample(QStringLiteral("OWNRUN"), [](QString&, QString& data) {
        data += QStringLiteral("\r\n[Risk]\r\nSpreadPercent=20\r\nRuns=500\r\nSeed=7\r\n");
    });
    checkFigures(own);
    const QString ownPdf = path(QStringLiteral("glance.pdf"));
    EXPECT_FALSE(PdfPageText(ownPdf, 1).simplified().contains(QStringLiteral("seed 7")));

    const QString bad = copyExample(QStringLiteral("BADRANGE"), [](QString&, QString& data) {
        data += QStringLiteral("\r\n[Risk]\r\nRangeCount=1\r\nRange1=AdminSalary,9,8,7\r\n");
    });
    const QString pdf = path(QStringLiteral("bad.pdf"));
    const ToolRun run = RunToolInProcess({QStringLiteral("pdf"), bad, QStringLiteral("--out"), pdf,
                                          QStringLiteral("--report"), QStringLiteral("glance")});
    ASSERT_EQ(run.status, ReportExit::Ok) << run.err.toStdString();
    EXPECT_TRUE(OnePageWithinItsMargins(pdf));
    const QString page = PdfPageText(pdf, 1).simplified();
    const QString npv =
        QJsonDocument::fromJson(
            tool({QStringLiteral("run"), bad, QStringLiteral("--format"), QStringLiteral("json")})
                .toUtf8())
            .object()
            .value(QLatin1String("figures"))
            .toObject()
            .value(QLatin1String("npv"))
            .toObject()
            .value(QLatin1String("text"))
            .toString();
    EXPECT_TRUE(page.contains(npv)) << npv.toStdString();
    // Once under the inputs, once under the spread of the NPV.
    EXPECT_EQ(page.count(QStringLiteral("the low figure 9 is above the likely figure 8")), 2)
        << page.toStdString();
}
