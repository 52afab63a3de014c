// quillon-report new: an analysis made as File > New makes it, from the command line or a CSV
// file, that opens without a correction.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "../common/FileTestSupport.h"
#include "../common/ToolTestSupport.h"
#include "cli/Commands.h"
#include "document/Document.h"
#include "model/Params.h"
#include "support/Ini.h"

using namespace quillon;
using quillon::testing_support::ReadAll;
using quillon::testing_support::RunToolInProcess;
using quillon::testing_support::ToolRun;

namespace {

// Gives each test a temporary folder of its own, removed with the fixture, so files made by one
// test cannot make another refuse to write. The check in SetUp stops a test before its body when
// the folder could not be created.
class NewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

}  // namespace

// Follows one analysis all the way: made by "new", reported by "run", then opened through the
// document code. The last step catches values that the report would accept but an open would
// correct or warn about.
TEST_F(NewTest, TheAnswersGoIntoAnAnalysisThatOpensWithoutAWarning) {
    const QString kvt = Path("A.KVT");
    const ToolRun made =
        RunToolInProcess({"new", kvt, "--company", "Acme Ltd", "--contact", "Jo Bloggs", "--years",
                          "5", "--compare", "other", "--compare-name", "Rival OS", "--set",
                          "NetworkUsrs=250", "--set", "EstAnnUserGrwth=-10"});
    ASSERT_EQ(made.status, ReportExit::Ok) << made.err.toStdString();
    // Standard output holds the path and nothing else, so a script can use it directly.
    EXPECT_EQ(made.out, kvt + "\n");
    EXPECT_TRUE(made.err.isEmpty()) << made.err.toStdString();
    // An analysis is a pair of files: naming the KVT file also makes the HX4 data file beside it.
    EXPECT_TRUE(QFile::exists(Path("A.HX4")));

    const ToolRun json = RunToolInProcess({"run", kvt, "--format", "json"});
    EXPECT_EQ(json.status, ReportExit::Ok);
    EXPECT_TRUE(json.err.isEmpty()) << json.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(root["company"].toString(), "Acme Ltd");
    EXPECT_EQ(root["numYears"].toInt(), 5);
    // The report gives the comparison as a number; "--compare other" appears as 2.
    EXPECT_EQ(root["comparisonNetwork"].toInt(), 2);
    EXPECT_EQ(root["netCompareName"].toString(), "Rival OS");

    // The window's open takes it as saved: no correction, no unusable data file.
    ResetDocState();
    // The tool ran inside this process, so document state and cached settings could still hold its
    // values. Both are dropped to make the open read the files from disk.
    IniClearCache();
    const OpenResult opened = OpenAnalysisFiles(kvt);
    EXPECT_EQ(opened.outcome, OpenOutcome::Loaded);
    EXPECT_TRUE(opened.messages.isEmpty());
    EXPECT_TRUE(opened.warnings.isEmpty());
    EXPECT_EQ(Parms().CommonParms.NetworkUsrs, 250);
    EXPECT_EQ(Parms().CommonParms.EstAnnUserGrwth, -10);
    // The contact, not the company, is kept in Customer.Name.
    EXPECT_EQ(Parms().Customer.Name, "Jo Bloggs");
}

TEST_F(NewTest, AnExistingFileIsReplacedOnlyWithForce) {
    const QString kvt = Path("A.KVT");
    ASSERT_EQ(RunToolInProcess({"new", kvt, "--company", "First"}).status, ReportExit::Ok);
    // The whole content is kept, so the comparison below shows that the refused run changed no
    // byte.
    const QByteArray before = ReadAll(kvt);
    const ToolRun again = RunToolInProcess({"new", kvt, "--company", "Second"});
    EXPECT_EQ(again.status, ReportExit::OutputFailed);
    EXPECT_TRUE(again.err.contains("--force")) << again.err.toStdString();
    EXPECT_EQ(ReadAll(kvt), before);
    // Its data file alone is enough to refuse.
    QFile::remove(kvt);
    EXPECT_EQ(RunToolInProcess({"new", kvt}).status, ReportExit::OutputFailed);
    // The refused run must not put the missing KVT file back beside the data file that stopped it.
    EXPECT_FALSE(QFile::exists(kvt));
    EXPECT_EQ(RunToolInProcess({"new", kvt, "--company", "Second", "--force"}).status,
              ReportExit::Ok);
    EXPECT_TRUE(ReadAll(kvt).contains("Second"));

    // Not even --force writes over a file the program reads: here the defaults file, which
    // would be the data file of DEFAULTS.KVT.
    const QString defaults = QStringLiteral(QUILLON_PROGRAM_DIR "/DEFAULTS.HX4");
    const QByteArray shipped = ReadAll(defaults);
    // Without this check a defaults file that cannot be read could make the later comparison pass,
    // with both sides empty.
    ASSERT_FALSE(shipped.isEmpty());
    const ToolRun refused =
        RunToolInProcess({"new", QStringLiteral(QUILLON_PROGRAM_DIR "/DEFAULTS.KVT"), "--force"});
    EXPECT_EQ(refused.status, ReportExit::OutputFailed);
    EXPECT_TRUE(refused.err.contains("DEFAULTS.HX4")) << refused.err.toStdString();
    EXPECT_EQ(ReadAll(defaults), shipped);
    // The pair is refused as a whole: the KVT file would be new, yet it is not written either.
    EXPECT_FALSE(QFile::exists(QStringLiteral(QUILLON_PROGRAM_DIR "/DEFAULTS.KVT")));
}

TEST_F(NewTest, BadAnswersAreRefusedAndNothingIsWritten) {
    // Each case gives the arguments added to a plain "new" and a part of the message expected. A
    // part is enough to show that the right check refused them, since all the cases share the same
    // exit status.
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"--set", "Users=3"}, "unknown key Users"},
        {{"--set", "NetworkUsrs"}, "--set takes KEY=VALUE"},
        {{"--set", "NetworkUsrs=many"}, "NetworkUsrs takes a number"},
        {{"--set", "NetworkUsrs=-5"}, "NetworkUsrs: -5 becomes"},  // outside the entry field
        {{"--years", "7"}, "--years takes 4, 5 or 6"},
        {{"--compare", "both"}, "--compare takes existing or other"},
        {{"--compare", "existing", "--compare-name", "X"}, "not with --compare existing"},
        {{"--company", "A", "--company", "B"}, "--company is given more than once"},
        {{"--defaults"}, "--defaults is an option of the reports"},
    };
    for (const auto& c : cases) {
        // Adds the case's arguments to a failure message, which would otherwise not tell which row
        // of the table failed.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun r = RunToolInProcess(QStringList{"new", Path("B.KVT")} + c.args);
        EXPECT_EQ(r.status, ReportExit::Usage);
        EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // Both files of the pair are checked, because a refusal that came halfway could leave one
        // of them behind. The cases share the name B, so a leftover would also disturb the next
        // ones.
        EXPECT_FALSE(QFile::exists(Path("B.KVT")));
        EXPECT_FALSE(QFile::exists(Path("B.HX4")));
    }
    // The two remaining usage errors depend on the command and the file name: an analysis name
    // must not end in .TXT, and "run" does not take the answers that "new" takes.
    EXPECT_EQ(RunToolInProcess({"new", Path("B.TXT")}).status, ReportExit::Usage);
    EXPECT_EQ(RunToolInProcess({"run", Path("B.KVT"), "--company", "X"}).status, ReportExit::Usage);
}

TEST_F(NewTest, OneAnalysisForEachRowAndABadRowByItsLine) {
    const QString csv = Path("prospects.csv");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "company,NetworkUsrs,years,compare-name\r\n"
        "Acme Ltd,300,4,\r\n"
        "Beta,lots,5,\r\n"
        ",10,4,\r\n"
        "\"Gamma, Inc\",20\r\n"
        "\"Delta/../\"\"D\"\"\",40,6,\"Their, OS\"\r\n"
        "Acme Ltd,50,4,\r\n");
    // Closing writes out the buffered text before the tool opens the same file by name.
    f.close();
    const QString out = Path("out");
    ASSERT_TRUE(QDir().mkdir(out));
    const ToolRun r =
        RunToolInProcess({"new", "--from", csv, "--out-dir", out, "--contact", "Sam"});
    // The status reports the bad rows although three analyses are made: a bad row is skipped and
    // does not stop those after it.
    EXPECT_EQ(r.status, ReportExit::Unavailable);
    EXPECT_TRUE(r.err.contains("prospects.csv, line 3: NetworkUsrs takes a number"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("line 4: No company")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("line 5: The row has 2 cells")) << r.err.toStdString();
    const QStringList made = QDir(out).entryList({"*.KVT"}, QDir::Files, QDir::Name);
    // File names come from the company. In Delta/../"D" the run of characters between the words
    // becomes one underscore and the closing quote goes, giving Delta_D, so the name cannot lead
    // out of the folder. The second Acme Ltd gets -2, which sorts first because "-" comes before
    // ".".
    EXPECT_EQ(made, QStringList({"Acme_Ltd-2.KVT", "Acme_Ltd.KVT", "Delta_D.KVT"}));
    EXPECT_EQ(r.out.count('\n'), 3);

    // Each opens as made, with the row's answers and the command line's.
    const ToolRun delta = RunToolInProcess({"run", out + "/Delta_D.KVT", "--format", "json"});
    EXPECT_EQ(delta.status, ReportExit::Ok) << delta.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(delta.out.toUtf8()).object();
    // Only the file name is simplified; the analysis keeps the company exactly as the cell spells
    // it.
    EXPECT_EQ(root["company"].toString(), "Delta/../\"D\"");
    EXPECT_EQ(root["numYears"].toInt(), 6);
    // The file has no compare column: a name for the compared system is enough to select the
    // comparison 2.
    EXPECT_EQ(root["comparisonNetwork"].toInt(), 2);
    EXPECT_EQ(root["netCompareName"].toString(), "Their, OS");
    EXPECT_EQ(RunToolInProcess({"run", out + "/Acme_Ltd-2.KVT"}).status, ReportExit::Ok);
    ResetDocState();
    IniClearCache();
    ASSERT_TRUE(OpenAnalysisFiles(out + "/Acme_Ltd-2.KVT").warnings.isEmpty());
    EXPECT_EQ(Parms().CommonParms.NetworkUsrs, 50);
    // The contact was given on the command line and has no column, so it applies to the rows as a
    // shared answer.
    EXPECT_EQ(Parms().Customer.Name, "Sam");

    // A second run makes nothing over them without --force.
    const ToolRun again = RunToolInProcess({"new", "--from", csv, "--out-dir", out});
    // The empty output also shows that the numbering does not go on to -3 to avoid the files of
    // the first run; the good rows are refused instead.
    EXPECT_EQ(again.status, ReportExit::Unavailable);
    EXPECT_TRUE(again.out.isEmpty());

    // An unknown column makes nothing.
    QFile g(Path("bad.csv"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("company,colour\nX,red\n");
    g.close();
    // The heading is checked before rows are used: the row for X is complete, but it gets no file.
    EXPECT_EQ(RunToolInProcess({"new", "--from", Path("bad.csv"), "--out-dir", out}).status,
              ReportExit::Usage);
    EXPECT_FALSE(QFile::exists(out + "/X.KVT"));
}
