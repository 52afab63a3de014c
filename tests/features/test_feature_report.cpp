// quillon-report of a feature comparison: the shipped template and a saved comparison.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "../common/ToolTestSupport.h"
#include "cli/Commands.h"
#include "cli/Comparison.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Ini.h"
#include "support/Util.h"

using namespace quillon;
using quillon::testing_support::RunToolInProcess;
using quillon::testing_support::ToolRun;

namespace {

// Must stay above kTemplate, which is built from it: objects at namespace scope in one source file
// are initialised in order of definition. The refusal test also hands it to RunReportTool as the
// program directory.
const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);

const QString kTemplate = kProgramDir + QStringLiteral("/FEATURE.DAT");

TEST(FeatureReport, TemplateInEveryFormat) {
    const ToolRun text = RunToolInProcess({QStringLiteral("run"), kTemplate});
    ASSERT_EQ(text.status, ReportExit::Ok) << text.err.toStdString();
    // Every category expanded, the total row with both scores, the mandatory text.
    EXPECT_TRUE(text.out.contains(QStringLiteral("-   Directory Score:")));
    // A plus sign in this column would mark a category still collapsed, so this check completes
    // the one for the minus sign above.
    EXPECT_FALSE(text.out.contains(QStringLiteral("+   ")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("   Single directory of all network resources")));
    EXPECT_TRUE(text.out.contains(
        QStringLiteral("The Corvane product has met all of the mandatory requirements.")));
    // Takes the text behind the first "Total Score:" up to the end of its line. simplified() then
    // reduces the padding between the columns to one space, so the check does not depend on column
    // widths.
    const QString total =
        text.out.section(QStringLiteral("Total Score:"), 1, 1).section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(total.simplified(), QStringLiteral("87.75 32.00"));

    const ToolRun csv = RunToolInProcess(
        {QStringLiteral("run"), kTemplate, QStringLiteral("--format"), QStringLiteral("csv")});
    ASSERT_EQ(csv.status, ReportExit::Ok);
    // The leading comma is the empty first column, where the text form has its plus or minus sign.
    // Rows end in CR LF and scores keep two decimals.
    EXPECT_TRUE(csv.out.contains(QStringLiteral(",Total Score:,87.75,32.00\r\n")));
    EXPECT_TRUE(csv.out.contains(QStringLiteral("Independent auditing\r\n")));

    const ToolRun json = RunToolInProcess(
        {QStringLiteral("run"), kTemplate, QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.status, ReportExit::Ok);
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray views = root[QStringLiteral("views")].toArray();
    // Six categories and the summary, which comes last. The chart has one point label for each
    // category, hence the 6 below.
    ASSERT_EQ(views.size(), 7);
    const QJsonObject summary = views.last().toObject();
    // An exact comparison of doubles works here because 87.75 and 32 are both exact in binary.
    EXPECT_EQ(summary[QStringLiteral("primaryTotal")].toDouble(), 87.75);
    EXPECT_EQ(summary[QStringLiteral("otherTotal")].toDouble(), 32.0);
    EXPECT_EQ(
        summary[QStringLiteral("chart")].toObject()[QStringLiteral("pointLabels")].toArray().size(),
        6);
    EXPECT_TRUE(root[QStringLiteral("comparativeText")].toString().contains(
        QStringLiteral("Independent auditing")));
}

TEST(FeatureReport, SavedComparisonAndWhatWasLeftOut) {
    QTemporaryDir dir;
    // Two captions make one category and the summary. Feature 1 has importance 4 and the rating -1
    // for Rival, an unmet mandatory requirement. Feature 2 names category 5, which does not exist,
    // so it is left out and must be named on standard error.
    const QString file = dir.filePath(QStringLiteral("C.HXF"));
    ASSERT_TRUE(WriteFileAtomic(
        file,
        ToCp1252(QStringLiteral(
            "[General]\r\nAppName=TIVA\r\n[Views]\r\nTabCaption=&Only|&Sum\r\nOtherName=Rival\r\n"
            "Feature1Name=alpha\r\nFeature1Tab=1\r\nFeature1Importance=4\r\nFeature1Primary=3\r\n"
            "Feature1Other=-1\r\nFeature2Name=stray\r\nFeature2Tab=5\r\n"))));
    const ToolRun r = RunToolInProcess(
        {QStringLiteral("run"), file, QStringLiteral("--view"), QStringLiteral("2")});
    // The report is still printed in full; the status alone tells a calling script that something
    // was left out.
    EXPECT_EQ(r.status, ReportExit::Unavailable);
    EXPECT_TRUE(r.err.contains(QStringLiteral("stray"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("The Rival product has not met")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Importance")));  // only the summary table
}

// What is not a comparison is refused by run and pdf alike, with the program's message and
// exit status 2, and nothing is written.
TEST(FeatureReport, FilesThatAreNoComparisonAreRefused) {
    QTemporaryDir dir;
    QByteArray random(2048, '\0');
    // A fixed formula instead of a random generator gives the same bytes on each run. Values go
    // from 0 to 250, starting with 13 for i = 0.
    for (int i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919 + 13) % 251);
    QFile example(kProgramDir + QStringLiteral("/EXAMPLE.HX4"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    // RENAMED is a real file of another kind under a comparison's extension, so the extension
    // alone must not be enough. NOVIEWS has the right section but no TabCaption, so it defines no
    // views.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"EMPTY.HXF", QByteArray()},
                 {"RANDOM.HXF", random},
                 {"RENAMED.HXF", example.readAll()},
                 {"NOVIEWS.HXF", "[Views]\r\nOtherName=Rival\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(WriteFileAtomic(file, c.bytes));
        const ToolRun r = RunToolInProcess({QStringLiteral("run"), file});
        EXPECT_EQ(r.status, ReportExit::FileRefused);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        // Equality, not contains(): the message is the whole of standard error.
        EXPECT_EQ(r.err.trimmed(), DllLoadString(1013)) << r.err.toStdString();

        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        QString out, err;
        QTextStream o(&out), e(&err);
        // This call goes straight to RunReportTool with its streams over two strings. The cache is
        // emptied first so that the file is read afresh and not taken from the run above.
        IniClearCache();
        const int rc = RunReportTool({QStringLiteral("pdf"), file, QStringLiteral("--out"), pdf},
                                     kProgramDir, o, e);
        EXPECT_EQ(rc, ReportExit::FileRefused);
        EXPECT_TRUE(err.contains(DllLoadString(1013))) << err.toStdString();
        // The output path is the same for each case, so a PDF left behind by one case would also
        // show up in the next.
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// Values off the scales are corrected, listed once on standard error, and the report says so by
// its exit status.
TEST(FeatureReport, CorrectedValuesWarnOnce) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ODD.HXF"));
    // Both ratings of both features lie off the scale from -1 to 3, which gives four corrections.
    // The importances 4 and 2 are valid and must not be listed.
    ASSERT_TRUE(WriteFileAtomic(
        file, ToCp1252(QStringLiteral(
                  "[Views]\r\nTabCaption=A|S\r\nFeature1Name=f\r\nFeature1Tab=1\r\n"
                  "Feature1Importance=4\r\nFeature1Primary=1e308\r\nFeature1Other=nan\r\n"
                  "Feature2Name=g\r\nFeature2Tab=1\r\nFeature2Importance=2\r\n"
                  "Feature2Primary=-2\r\nFeature2Other=5\r\n"))));
    const ToolRun r = RunToolInProcess({QStringLiteral("run"), file});
    EXPECT_EQ(r.status, ReportExit::Unavailable);
    // The heading of the list is counted, because four corrections must share one heading and not
    // bring one each.
    EXPECT_EQ(r.err.count(DllLoadString(23860)), 1) << r.err.toStdString();
    for (const char* line : {"Feature1Primary: 1e308 becomes 3", "Feature1Other: nan becomes 0",
                             "Feature2Primary: -2 becomes -1", "Feature2Other: 5 becomes 3"})
        EXPECT_TRUE(r.err.contains(QLatin1String(line))) << line;
    // 1.0 * 3 + 0.5 * -1 and 1.0 * 0 + 0.5 * 3; no unmet requirement for either.
    const QString total =
        r.out.section(QStringLiteral("Total Score:"), 1, 1).section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(total.simplified(), QStringLiteral("2.50 1.50"));
    // The file has no PrimaryProduct key, so the default product name appears. The corrected -1 of
    // feature g does not count against it, as importance 2 is not mandatory.
    EXPECT_TRUE(r.out.contains(QStringLiteral("The Primary Tool product has met all")));
}

}  // namespace
