// quillon-report of a feature comparison: the shipped template and a saved comparison.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "features/FeatureReport.h"
#include "support/Cp1252.h"
#include "support/Ini.h"
#include "support/Util.h"

using namespace quillon;

namespace {

const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);

struct ReportRun {
    int rc = -1;
    QString out, err;
};

ReportRun Report(const QStringList& args) {
    InstallComparisonReport();
    IniClearCache();
    ReportRun r;
    QTextStream out(&r.out), err(&r.err);
    r.rc = RunReport(args, kProgramDir, out, err);
    return r;
}

const QString kTemplate = kProgramDir + QStringLiteral("/FEATURE.DAT");

TEST(FeatureReport, TemplateInEveryFormat) {
    const ReportRun text = Report({QStringLiteral("run"), kTemplate});
    ASSERT_EQ(text.rc, ReportExit::Ok) << text.err.toStdString();
    // Every category expanded, the total row with both scores, the mandatory text.
    EXPECT_TRUE(text.out.contains(QStringLiteral("-   Directory Score:")));
    EXPECT_FALSE(text.out.contains(QStringLiteral("+   ")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("   Single directory of all network resources")));
    EXPECT_TRUE(text.out.contains(
        QStringLiteral("The Corvane product has met all of the mandatory requirements.")));
    const QString total =
        text.out.section(QStringLiteral("Total Score:"), 1, 1).section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(total.simplified(), QStringLiteral("87.75 32.00"));

    const ReportRun csv = Report(
        {QStringLiteral("run"), kTemplate, QStringLiteral("--format"), QStringLiteral("csv")});
    ASSERT_EQ(csv.rc, ReportExit::Ok);
    EXPECT_TRUE(csv.out.contains(QStringLiteral(",Total Score:,87.75,32.00\r\n")));
    EXPECT_TRUE(csv.out.contains(QStringLiteral("Independent auditing\r\n")));

    const ReportRun json = Report(
        {QStringLiteral("run"), kTemplate, QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.rc, ReportExit::Ok);
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray views = root[QStringLiteral("views")].toArray();
    ASSERT_EQ(views.size(), 7);
    const QJsonObject summary = views.last().toObject();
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
    const QString file = dir.filePath(QStringLiteral("C.HXF"));
    ASSERT_TRUE(WriteFileAtomic(
        file,
        ToCp1252(QStringLiteral(
            "[General]\r\nAppName=TIVA\r\n[Views]\r\nTabCaption=&Only|&Sum\r\nOtherName=Rival\r\n"
            "Feature1Name=alpha\r\nFeature1Tab=1\r\nFeature1Importance=4\r\nFeature1Primary=3\r\n"
            "Feature1Other=-1\r\nFeature2Name=stray\r\nFeature2Tab=5\r\n"))));
    const ReportRun r =
        Report({QStringLiteral("run"), file, QStringLiteral("--view"), QStringLiteral("2")});
    EXPECT_EQ(r.rc, ReportExit::Unavailable);
    EXPECT_TRUE(r.err.contains(QStringLiteral("stray"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("The Rival product has not met")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("Importance")));  // only the summary table
}

}  // namespace
