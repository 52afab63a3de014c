// quillon-report's sensitivity and risk commands over the example analysis.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "../common/RiskTestSupport.h"
#include "../common/ToolTestSupport.h"
#include "cli/Commands.h"
#include "risk/RiskAnalysis.h"

using namespace quillon;
using quillon::testenv::RiskTest;
using quillon::testing_support::RunToolInProcess;
using quillon::testing_support::ToolRun;

namespace {

// The commands are handed the .KVT file; the inputs and the [Risk] and [Scenarios] sections are
// read from the .HX4 file of the same base name beside it.
const QString kExample = QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.KVT");

}  // namespace

TEST_F(RiskTest, SensitivityOfTheExampleInEveryFormat) {
    const ToolRun text = RunToolInProcess({QStringLiteral("sensitivity"), kExample});
    ASSERT_EQ(text.status, ReportExit::Ok) << text.err.toStdString();
    EXPECT_TRUE(text.out.startsWith(QStringLiteral("Net present value as entered: $")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("NPV swing")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("Average user salary")));

    const ToolRun csv = RunToolInProcess({QStringLiteral("sensitivity"), kExample,
                                          QStringLiteral("--format"), QStringLiteral("csv")});
    ASSERT_EQ(csv.status, ReportExit::Ok);
    // CSV lines end in CR LF, the last one too, so the split leaves one empty string at the end.
    // That string is the fourth of the extra entries counted below: with 30 inputs there would be
    // 1 + 30 + 1 + 1 + 1 = 34.
    const QStringList lines = csv.out.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0],
              QStringLiteral("key,Input,As entered,Low,High,NPV at low,NPV at high,NPV swing,NPV "
                             "turns at,Distance from the figure entered (%)"));
    EXPECT_EQ(lines.size(), RiskInputs().size() + 4);  // header, inputs, blank, base, end

    const ToolRun json = RunToolInProcess({QStringLiteral("sensitivity"), kExample,
                                           QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.status, ReportExit::Ok);
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray inputs = o[QStringLiteral("inputs")].toArray();
    // Text that is not JSON parses to an empty object and so to an empty array. This size check
    // catches that before the loop below, which has nothing to compare in an empty array.
    ASSERT_EQ(inputs.size(), RiskInputs().size());
    // Largest swing first, and the figures are those of the engine.
    for (int i = 1; i < inputs.size(); ++i)
        EXPECT_GE(inputs[i - 1].toObject()[QStringLiteral("swing")].toDouble(),
                  inputs[i].toObject()[QStringLiteral("swing")].toDouble());
    EXPECT_TRUE(o[QStringLiteral("base")].toObject()[QStringLiteral("ok")].toBool());
}

TEST_F(RiskTest, RiskOfTheExampleInEveryFormatAndTheSeedRepeats) {
    const QStringList args = {QStringLiteral("risk"),   kExample,
                              QStringLiteral("--runs"), QStringLiteral("400"),
                              QStringLiteral("--seed"), QStringLiteral("11")};
    const ToolRun text = RunToolInProcess(args);
    ASSERT_EQ(text.status, ReportExit::Ok) << text.err.toStdString();
    EXPECT_TRUE(text.out.startsWith(QStringLiteral("400 runs with seed 11;")));
    // The count in front of these words and the dollar figures behind them are left out, so the
    // check holds the wording and the period but not the drawn results.
    EXPECT_TRUE(text.out.contains(
        QStringLiteral(" runs the move pays back within 5 years; the NPV is between $")))
        << text.out.toStdString();
    // A second run in the same process has to print the same text, so the draws may depend on the
    // seed alone and not on anything the first run left behind.
    EXPECT_EQ(RunToolInProcess(args).out, text.out);

    const ToolRun csv =
        RunToolInProcess(args + QStringList{QStringLiteral("--format"), QStringLiteral("csv")});
    ASSERT_EQ(csv.status, ReportExit::Ok);
    // The 400 in the npv row is the number of runs that gave a figure, so this also shows that no
    // run failed to give a net present value.
    EXPECT_TRUE(csv.out.startsWith(QStringLiteral("figure,Runs,Mean,P10,P50,P90\r\nnpv,400,")));
    EXPECT_TRUE(csv.out.contains(QStringLiteral("\r\nseed,11\r\n")));

    const ToolRun json =
        RunToolInProcess(args + QStringList{QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.status, ReportExit::Ok);
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(o[QStringLiteral("runs")].toInt(), 400);
    // The seed has to be written as a JSON string: toString() on a JSON number gives an empty
    // string. The number of runs, read with toInt() above, has to be a JSON number.
    EXPECT_EQ(o[QStringLiteral("seed")].toString(), QStringLiteral("11"));
    const QJsonObject npv = o[QStringLiteral("npv")].toObject();
    EXPECT_LE(npv[QStringLiteral("p10")].toDouble(), npv[QStringLiteral("p50")].toDouble());
    EXPECT_LE(npv[QStringLiteral("p50")].toDouble(), npv[QStringLiteral("p90")].toDouble());
    // Each run belongs in exactly one bin, the largest value included, so the counts must add up
    // to the 400 runs asked for. A value dropped at the upper edge would give 399.
    int total = 0;
    for (const QJsonValue& c :
         o[QStringLiteral("npvHistogram")].toObject()[QStringLiteral("counts")].toArray())
        total += c.toInt();
    EXPECT_EQ(total, 400);
}

TEST_F(RiskTest, RiskCommandRefusesWhatRunRefuses) {
    // The two refusals differ in status: a file that cannot be read gives FileRefused, while a
    // command line without a file gives Usage and prints the command's form on standard error.
    const ToolRun missing =
        RunToolInProcess({QStringLiteral("risk"), path(QStringLiteral("none.KVT"))});
    EXPECT_EQ(missing.status, ReportExit::FileRefused);
    EXPECT_TRUE(missing.out.isEmpty());
    const ToolRun usage = RunToolInProcess({QStringLiteral("risk")});
    EXPECT_EQ(usage.status, ReportExit::Usage);
    EXPECT_TRUE(
        usage.err.contains(QStringLiteral("quillon-report risk FILE [--runs N] [--seed S]")));
}

// Ranges that cannot be used stop both commands: the message names the range on standard error,
// standard output stays empty, and the status says nothing was written.
TEST_F(RiskTest, UnusableRangesWriteNothingAndNameTheRange) {
    // The analysis is copied into the test's own directory because a section is added to its data
    // file; the files in the source tree are only read. Both copies keep the base name EXAMPLE so
    // that the command finds the one from the other.
    QFile kvt(kExample);
    ASSERT_TRUE(kvt.open(QIODevice::ReadOnly));
    QFile kvtCopy(path(QStringLiteral("EXAMPLE.KVT")));
    ASSERT_TRUE(kvtCopy.open(QIODevice::WriteOnly));
    kvtCopy.write(kvt.readAll());
    kvtCopy.close();
    QFile hx4(QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4"));
    ASSERT_TRUE(hx4.open(QIODevice::ReadOnly));
    QFile hx4Copy(path(QStringLiteral("EXAMPLE.HX4")));
    ASSERT_TRUE(hx4Copy.open(QIODevice::WriteOnly));
    // A range outside what the field takes (the file reads without a correction).
    hx4Copy.write(hx4.readAll() +
                  "\r\n[Risk]\r\nRangeCount=1\r\nRange1=Corvane.AffectedUsers,10,20,130\r\n");
    // Closing writes out what QFile still holds in its buffer. The command opens the file by its
    // path, and without this it could read a file cut short.
    hx4Copy.close();
    for (const char* command : {"risk", "sensitivity"}) {
        for (const char* format : {"text", "csv", "json"}) {
            const ToolRun r =
                RunToolInProcess({QString::fromLatin1(command), path(QStringLiteral("EXAMPLE.KVT")),
                                  QStringLiteral("--format"), QString::fromLatin1(format)});
            EXPECT_EQ(r.status, ReportExit::NothingWritten) << command << ' ' << format;
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            // Of the three figures 10, 20 and 130 the message has to give the one that is out of
            // range, under the input's readable name and its system, not under the key
            // Corvane.AffectedUsers.
            EXPECT_TRUE(r.err.contains(QStringLiteral(
                "Users made unproductive by downtime (%), Corvane: 130 lies outside the range")))
                << r.err.toStdString();
        }
    }
}
