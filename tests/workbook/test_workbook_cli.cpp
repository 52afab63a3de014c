// quillon-report xlsx: the command line it takes, the files it refuses to write, and a failed
// write that leaves an old file as it was.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "../common/FileTestSupport.h"
#include "../common/ToolTestSupport.h"
#include "cli/Exit.h"
#include "document/ProgramState.h"

namespace quillon {
namespace {

using namespace testing_support;

// Runs the report tool through RunToolInProcess with argument lists and judges each run by its
// exit status, its output text and the files it leaves on disk. The inputs come from the program
// directory and the test data, while outputs go to a temporary directory that belongs to one test.
// A refused run has to leave the disk as it was, so the tests compare file contents as well as the
// status. Two tests also need outside programs: chattr to lock a directory and python3 to unpack
// the finished workbook.
const QString kExample = QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.KVT");

// The program state is reset on both sides of each test, so an analysis opened by one run can't
// colour the next test.
class WorkbookCommand : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs without a directory to
    // write in.
    void SetUp() override {
        ResetProgramState();
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override { ResetProgramState(); }
    // Only joins the names; the file need not exist, which the missing.KVT case relies on.
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(WorkbookCommand, TakesAnAnalysisAndAnOutputFile) {
    struct Case {
        QStringList args;
        int status;
        const char* says;
    };
    // The refused runs and the good one share this path, so the good run must come last: it
    // creates the file that the loop expects to be absent.
    const QString out = path(QStringLiteral("w.xlsx"));
    const Case cases[] = {
        {{QStringLiteral("xlsx"), kExample}, ReportExit::Usage, "no output file given"},
        {{QStringLiteral("run"), kExample, QStringLiteral("--out"), out},
         ReportExit::Usage,
         "--out is an option of pdf and xlsx only"},
        {{QStringLiteral("xlsx"), kExample, QStringLiteral("--out"), out, QStringLiteral("--view"),
          QStringLiteral("2")},
         ReportExit::Usage,
         "--view is an option of run only"},
        {{QStringLiteral("xlsx"), QStringLiteral(QUILLON_PROGRAM_DIR "/FEATURE.DAT"),
          QStringLiteral("--out"), out},
         ReportExit::NothingWritten,
         "feature comparison"},
        {{QStringLiteral("xlsx"), path(QStringLiteral("missing.KVT")), QStringLiteral("--out"),
          out},
         ReportExit::FileRefused,
         "missing.KVT"},
    };
    for (const Case& c : cases) {
        const ToolRun r = RunToolInProcess(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    const ToolRun ok =
        RunToolInProcess({QStringLiteral("xlsx"), kExample, QStringLiteral("--out"), out});
    EXPECT_EQ(ok.status, ReportExit::Ok) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.isEmpty());
    // An xlsx file is a zip archive, and those begin with the bytes PK.
    EXPECT_TRUE(ReadAll(out).startsWith("PK"));
    const ToolRun usage = RunToolInProcess({QStringLiteral("--help")});
    EXPECT_TRUE(usage.out.contains(QStringLiteral("quillon-report xlsx FILE --out OUT.xlsx")));
}

TEST_F(WorkbookCommand, NeverReplacesAFileItReads) {
    // A copy of the example, whose data file is then named as the output.
    ASSERT_TRUE(QFile::copy(kExample, path(QStringLiteral("EXAMPLE.KVT"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.HX4"),
                            path(QStringLiteral("EXAMPLE.HX4"))));
    const QString data = path(QStringLiteral("EXAMPLE.HX4"));
    // Read before the run, because the status alone would not show a file that was emptied first
    // and refused afterwards.
    const QByteArray before = ReadAll(data);
    const ToolRun r = RunToolInProcess({QStringLiteral("xlsx"), path(QStringLiteral("EXAMPLE.KVT")),
                                        QStringLiteral("--out"), data});
    EXPECT_EQ(r.status, ReportExit::OutputFailed);
    EXPECT_EQ(ReadAll(data), before);
}

TEST_F(WorkbookCommand, AFailedWriteLeavesTheOldFile) {
    const QString locked = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString old = locked + QStringLiteral("/old.xlsx");
    ASSERT_TRUE(WriteAll(old, "old workbook"));
    // The immutable flag stops entries being added, removed or renamed in the directory, so
    // old.xlsx has to be there already. It does not stop writing into that existing file: a tool
    // that overwrote it in place would succeed and fail the test. Setting the flag takes
    // privileges and a file system that supports it.
    ASSERT_EQ(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), locked}), 0);
    // Two ways to fail: a parent directory that doesn't exist, and a locked one that holds an
    // older workbook. The checks inside are EXPECTs, since leaving the test here would skip the
    // unlocking below and the temporary directory could not be removed.
    for (const QString& out : {path(QStringLiteral("no/such/dir/w.xlsx")), old}) {
        const ToolRun t =
            RunToolInProcess({QStringLiteral("xlsx"), kExample, QStringLiteral("--out"), out});
        EXPECT_EQ(t.status, ReportExit::OutputFailed) << out.toStdString();
        EXPECT_TRUE(t.err.contains(QStringLiteral("The workbook could not be written")))
            << t.err.toStdString();
    }
    // Hidden files are listed too, so a leftover temporary file with a dot name would show up.
    const QStringList left = QDir(locked).entryList(QDir::Files | QDir::Hidden);
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), locked});
    EXPECT_EQ(left, QStringList{QStringLiteral("old.xlsx")});
    EXPECT_EQ(ReadAll(old), QByteArray("old workbook"));
}

// The other network's name is the user's text: in the charts' legends and titles it is a name,
// never a reference to cells, even where it reads as one.
TEST_F(WorkbookCommand, ANetworkNameLikeAReferenceStaysText) {
    QByteArray data = ReadAll(QStringLiteral(QUILLON_TEST_DATA "/golden/OTHERNOS.HX4"));
    const qsizetype at = data.indexOf("NetCompareName=");
    ASSERT_GE(at, 0);
    // Replaces the line up to, but not including, its newline: with the key at 100 and the newline
    // at 118, 18 bytes go. The second equals sign belongs to the name, which becomes =Inputs!$A$2.
    data.replace(at, data.indexOf('\n', at) - at, "NetCompareName==Inputs!$A$2");
    const QString file = path(QStringLiteral("NAMED.HX4"));
    ASSERT_TRUE(WriteAll(file, data));
    const QString out = path(QStringLiteral("named.xlsx"));
    const ToolRun r =
        RunToolInProcess({QStringLiteral("xlsx"), file, QStringLiteral("--out"), out});
    ASSERT_EQ(r.status, ReportExit::Ok) << r.err.toStdString();
    // The charts' parts of the workbook (a zip archive), one after the other.
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile\n"
                            "z = zipfile.ZipFile(sys.argv[1])\n"
                            "for n in sorted(z.namelist()):\n"
                            "    if n.startswith('xl/charts/'):\n"
                            "        sys.stdout.write(z.read(n).decode())\n"),
             out});
    // The exit code is looked at only once the process has finished; a python3 that can't start or
    // takes over a minute fails here too.
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().data();
    const QByteArray charts = p.readAllStandardOutput();
    // In chart XML c:v holds a stored value and c:f a formula. The name is expected as a value
    // with a space before its equals sign. This check also proves that the name reached the
    // charts, without which the next one would pass on charts that lack it.
    EXPECT_TRUE(charts.contains("<c:v> =Inputs!$A$2</c:v>")) << charts.left(2000).data();
    EXPECT_FALSE(charts.contains("<c:f>Inputs!$A$2</c:f>"));
}

}  // namespace
}  // namespace quillon
