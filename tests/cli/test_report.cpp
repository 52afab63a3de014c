// quillon-report: command line, the example analysis in every format, and refused files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cerrno>
#include <cstring>

#include "../common/FileTestSupport.h"
#include "cli/Commands.h"
#include "model/Params.h"
#include "model/Results.h"
#include "results/ReportTool.h"
#include "results/ViewTable.h"
#include "support/DllLoadString.h"

using namespace quillon;
using quillon::testing_support::ReadAll;
using quillon::testing_support::WriteAll;

namespace {

const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);
const QString kDataDir = QStringLiteral(QUILLON_SOURCE_DIR "/data");

struct ReportRunResult {
    int status = -1;
    QString out, err;
};

// Runs the tool inside the test process against the build's program directory. The model is shared
// global state, so after the call Parms() and Results() hold what this run loaded and calculated,
// and the tests compare the output with them. A run through QProcess leaves nothing there.
ReportRunResult Report(const QStringList& args) {
    ReportRunResult r;
    QTextStream out(&r.out), err(&r.err);
    r.status = RunReportTool(args, kProgramDir, out, err);
    out.flush();
    err.flush();
    return r;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Copies a shipped file into the temporary directory, optionally under another name.
    QString copyShipped(const QString& name, const QString& as = QString()) {
        const QString target = dir_.filePath(as.isEmpty() ? name : as);
        // QFile::copy() refuses an existing target, so an old copy goes first. The test of
        // unusable data files relies on this when it makes U.KVT afresh for each case.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(kDataDir + QLatin1Char('/') + name, target)) << name.toStdString();
        return target;
    }
    // A copy of the tool and the files it reads beside it, for a run as another user: the build
    // tree itself may lie in a folder only its owner can enter.
    QString programForOtherUsers() {
        const QString program = dir_.filePath(QStringLiteral("program"));
        // An empty string stands for failure throughout, because ASSERT_TRUE cannot be used in a
        // function that returns a value; callers test the result.
        if (!QDir().mkpath(program)) return QString();
        const auto take = [&](const QString& from, const QString& name) {
            QFile::remove(program + QLatin1Char('/') + name);
            return QFile::copy(from + QLatin1Char('/') + name, program + QLatin1Char('/') + name);
        };
        if (!take(kProgramDir, QStringLiteral("quillon-report")) ||
            !take(kProgramDir, QStringLiteral("quillon-report-pdf")) ||
            !take(kProgramDir, QStringLiteral("QUILLONX.so")) ||
            !take(kProgramDir, QStringLiteral("QUILLONPDF.so")) ||
            !take(kProgramDir, QStringLiteral("QUILLONXLSX.so")))
            return QString();
        for (const QString& name : QDir(kDataDir).entryList(QDir::Files))
            if (!take(kDataDir, name)) return QString();
        return program + QStringLiteral("/quillon-report");
    }
    QTemporaryDir dir_;
};

TEST(ReportArgs, CommandLines) {
    struct Case {
        QStringList args;
        bool ok;
        int view;
        ReportFormat format;
    };
    // View 0 means that no --view was given. --defaults takes the place of the file, so run needs
    // exactly one of the two. View 8 is refused because the views go from 1 to 7, and pdf is a
    // command but no value of --format.
    const Case cases[] = {
        {{"run", "a.kvt"}, true, 0, ReportFormat::Text},
        {{"run", "a.kvt", "--view", "3", "--format", "csv"}, true, 3, ReportFormat::Csv},
        {{"--format", "json", "run", "--defaults"}, true, 0, ReportFormat::Json},
        {{"run"}, false, 0, ReportFormat::Text},
        {{"run", "--defaults", "a.kvt"}, false, 0, ReportFormat::Text},
        {{"run", "a.kvt", "b.kvt"}, false, 0, ReportFormat::Text},
        {{"run", "a.kvt", "--view", "8"}, false, 0, ReportFormat::Text},
        {{"run", "a.kvt", "--view"}, false, 0, ReportFormat::Text},
        {{"run", "a.kvt", "--format", "pdf"}, false, 0, ReportFormat::Text},
        {{"print", "a.kvt"}, false, 0, ReportFormat::Text},
        {{"run", "a.kvt", "--colour"}, false, 0, ReportFormat::Text},
        {{}, false, 0, ReportFormat::Text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ReportOptions opt;
        QString error;
        EXPECT_EQ(ParseReportArgs(c.args, opt, error), c.ok) << error.toStdString();
        if (c.ok) {
            EXPECT_EQ(opt.view, c.view);
            EXPECT_EQ(opt.format, c.format);
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
    }
    ReportOptions opt;
    QString error;
    ASSERT_TRUE(ParseReportArgs({"--help"}, opt, error));
    EXPECT_TRUE(opt.help);
}

TEST(ReportRun, HelpAndBadCommandLine) {
    const ReportRunResult help = Report({"--help"});
    EXPECT_EQ(help.status, ReportExit::Ok);
    EXPECT_TRUE(help.out.startsWith("Usage: quillon-report run FILE"));
    const ReportRunResult bad = Report({"run"});
    EXPECT_EQ(bad.status, ReportExit::Usage);
    // Usage text that was asked for goes to standard output; after an error it goes to standard
    // error, so a redirected report stays empty.
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.contains("Usage:"));
}

TEST_F(ReportTest, ExampleAsTextShowsEveryTableAsTheWindowDoes) {
    const QString kvt = copyShipped("EXAMPLE.KVT");
    copyShipped("EXAMPLE.HX4");
    const QByteArray before = ReadAll(kvt);
    const ReportRunResult r = Report({"run", kvt});
    ASSERT_EQ(r.status, ReportExit::Ok) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(ReadAll(kvt), before);  // a report never writes the analysis
    EXPECT_EQ(Parms().Customer.Company, "Halberd Marine Supply");

    const QStringList lines = r.out.split('\n');
    for (int view = 1; view <= 7; ++view) {
        // The expected table is built from the same Parms() and Results() the run left behind. The
        // test thus checks the text layout against the table, not the figures themselves.
        const TableModelData t = BuildViewTable(view, Parms(), Results());
        qsizetype head = -1;
        for (qsizetype i = 0; i < lines.size() && head < 0; ++i)
            if (lines[i].startsWith(t.headers[0] + "  ")) head = i;
        ASSERT_GE(head, 0) << view;
        ASSERT_LT(head + t.rows, lines.size());
        // Rows and columns of cell() count from 1, while headers, widths and values count from 0.
        // Row 1 is the line right after the heading, so row r is lines[head + r].
        for (int row = 1; row <= t.rows; ++row) {
            const QString& line = lines[head + row];
            // Captions keep their indent; every value cell appears in its place, in order.
            EXPECT_TRUE(line.startsWith(t.cell(row, 1))) << line.toStdString();
            // The search starts behind the caption column, so digits in a caption are not taken
            // for a value. After each hit it moves past the text found: a cell "400" found at 30
            // lets the next search start at 33, and two equal cells must appear twice.
            qsizetype at = t.widths[0];
            for (int col = 2; col <= t.cols; ++col) {
                if (t.cell(row, col).isEmpty()) continue;
                const qsizetype found = line.indexOf(t.cell(row, col), at);
                EXPECT_GE(found, at)
                    << view << "/" << row << "/" << col << ": " << line.toStdString();
                at = found + t.cell(row, col).size();
            }
        }
    }
    const QString npv =
        DllLoadString(11590).trimmed() + ": " +
        FormatTableValue(Results().SummaryResults[1].NetPresentValue, ValueFormat::Money, Parms());
    // contains() on the list matches a complete line, not a part of one.
    EXPECT_TRUE(lines.contains(npv)) << npv.toStdString();
    EXPECT_TRUE(r.out.contains("\nPayback (months): "));
}

TEST_F(ReportTest, ExampleAsJsonHoldsTextsAndNumbers) {
    const QString kvt = copyShipped("EXAMPLE.KVT");
    copyShipped("EXAMPLE.HX4");
    const ReportRunResult r = Report({"run", kvt, "--format", "json"});
    ASSERT_EQ(r.status, ReportExit::Ok) << r.err.toStdString();
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &pe);
    ASSERT_EQ(pe.error, QJsonParseError::NoError) << pe.errorString().toStdString();
    const QJsonObject root = doc.object();
    EXPECT_EQ(root["numYears"].toInt(), Parms().NumYears);
    const QJsonArray views = root["views"].toArray();
    // Without --view the document holds all seven views in order, so view 7 is element 6.
    ASSERT_EQ(views.size(), 7);
    const QJsonObject summary = views[6].toObject();
    EXPECT_EQ(summary["view"].toInt(), 7);
    const TableModelData t = BuildViewTable(7, Parms(), Results());
    const QJsonArray rows = summary["rows"].toArray();
    ASSERT_EQ(rows.size(), t.rows);
    for (int row = 1; row <= t.rows; ++row) {
        const QJsonArray cells = rows[row - 1].toObject()["cells"].toArray();
        const QJsonArray values = rows[row - 1].toObject()["values"].toArray();
        ASSERT_EQ(cells.size(), t.cols);
        for (int col = 1; col <= t.cols; ++col) {
            EXPECT_EQ(cells[col - 1].toString(), t.cell(row, col));
            // A cell that holds no number has an empty optional here and must be null in the JSON,
            // so that a reader can tell it from a real 0.
            const auto& v = t.values[row - 1][col - 1];
            EXPECT_EQ(values[col - 1].isNull(), !v.has_value());
            if (v) {
                // The numbers have to be written in full precision: EXPECT_DOUBLE_EQ allows four
                // units in the last place, far less than the rounding of a formatted cell text.
                EXPECT_DOUBLE_EQ(values[col - 1].toDouble(), *v);
            }
        }
    }
    const QJsonObject npv = root["figures"].toObject()["npv"].toObject();
    EXPECT_DOUBLE_EQ(npv["value"].toDouble(), Results().SummaryResults[1].NetPresentValue);
    EXPECT_FALSE(npv["text"].toString().isEmpty());
    for (const QJsonValue& v : views) {
        const QString text = v.toObject()["resultsText"].toString();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains("%s")) << text.toStdString();
        EXPECT_FALSE(v.toObject()["chart"].toObject()["fallback"].toBool());
    }
}

TEST_F(ReportTest, OneViewAsCsv) {
    const QString kvt = copyShipped("EXAMPLE.KVT");
    copyShipped("EXAMPLE.HX4");
    const ReportRunResult r = Report({"run", kvt, "--view", "2", "--format", "csv"});
    ASSERT_EQ(r.status, ReportExit::Ok) << r.err.toStdString();
    // CSV lines end in CR LF. Splitting there puts the heading at index 0 and table row n at index
    // n, which is why lines[13] is compared with cell(13, 2).
    const QStringList lines = r.out.split("\r\n");
    const TableModelData t = BuildViewTable(2, Parms(), Results());
    EXPECT_EQ(lines[0], "Network Administration Analysis,Year 1,Year 2,Year 3,Year 4,Year 5");
    // Row 1 of this view is blank: six empty fields, one for the heading column and five for the
    // years, give five commas.
    EXPECT_EQ(lines[1], ",,,,,");
    // View 1 starts with this word; finding it would mean that --view 2 let another view through.
    EXPECT_FALSE(r.out.contains("Implementation"));
    // Money with a thousands separator is quoted.
    const QString totalRow = lines[13];
    EXPECT_TRUE(totalRow.startsWith("Total administration cost,\"" + t.cell(13, 2) + "\""))
        << totalRow.toStdString();
}

TEST_F(ReportTest, Defaults) {
    const ReportRunResult r = Report({"run", "--defaults", "--view", "1"});
    ASSERT_EQ(r.status, ReportExit::Ok) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Implementation"));
}

// The settings name the defaults file relative to the program directory, as the program reads
// them: a sub-folder below it is used, a name above it stops the start.
TEST_F(ReportTest, DefaultsFileOfTheSettingsIsConfinedAsTheProgramDoesIt) {
    const QDir prog(dir_.filePath("prog"));
    ASSERT_TRUE(prog.mkpath("sub"));
    // DEFAULTS.HX4 is not copied to prog itself but goes to sub alone, so a successful start must
    // have read it there.
    ASSERT_TRUE(QFile::copy(kProgramDir + "/QUILLONX.so", prog.filePath("QUILLONX.so")));
    for (const char* name : {"RESULTS.TXT", "INTL.INI"})
        ASSERT_TRUE(QFile::copy(kDataDir + "/" + name, prog.filePath(name)));
    QByteArray defaults = ReadAll(kDataDir + "/DEFAULTS.HX4");
    ASSERT_TRUE(defaults.contains("SelNumYearsInViewRange=6"));
    defaults.replace("SelNumYearsInViewRange=6", "SelNumYearsInViewRange=4");
    ASSERT_TRUE(WriteAll(prog.filePath("sub/DEFAULTS.HX4"), defaults));
    // Report() cannot serve here, as it passes the build's program directory; this runs the tool
    // on prog with the given DefaultsFile entry. The settings are rewritten from the shipped file
    // at each call, so one entry does not carry over to the next.
    const auto run = [&](const QByteArray& entry) {
        const QByteArray ini = ReadAll(kDataDir + "/QUILLON.INI")
                                   .replace("DefaultsFile=DEFAULTS.HX4", "DefaultsFile=" + entry);
        EXPECT_TRUE(ini.contains("DefaultsFile=" + entry));
        EXPECT_TRUE(WriteAll(prog.filePath("QUILLON.INI"), ini));
        ReportRunResult r;
        QTextStream out(&r.out), err(&r.err);
        r.status = RunReportTool({"run", "--defaults", "--view", "7"}, prog.path(), out, err);
        out.flush();
        err.flush();
        return r;
    };
    // The entry is written with a backslash, the separator of Windows paths, and has to reach
    // sub/DEFAULTS.HX4 here too.
    ReportRunResult r = run("sub\\DEFAULTS.HX4");
    ASSERT_EQ(r.status, ReportExit::Ok) << r.err.toStdString();
    EXPECT_EQ(Parms().NumYears, 4);
    EXPECT_TRUE(r.out.startsWith("Summary"));

    // No such file exists above prog. The message must nevertheless speak of the place and not of
    // a missing file, so the name is judged before the file is looked for.
    r = run("../DEFAULTS.HX4");
    EXPECT_EQ(r.status, ReportExit::StartUp);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, "Fatal Error \nThe defaults file \"../DEFAULTS.HX4\" named in " +
                         prog.filePath("QUILLON.INI") + " lies outside the program directory.\n");
}

TEST_F(ReportTest, ForeignAndMissingFilesAreRefused) {
    const QString foreign = dir_.filePath("notes.kvt");
    // The form is right, a [General] section with AppName, but the name belongs to another
    // program; the check has to read the value and not just the layout.
    ASSERT_TRUE(WriteAll(foreign, "[General]\r\nAppName=Spreadsheet\r\n"));
    ReportRunResult r = Report({"run", foreign});
    EXPECT_EQ(r.status, ReportExit::FileRefused);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, "This file is not a data file for this application.\n");

    const QString missing = dir_.filePath("gone.kvt");
    r = Report({"run", missing});
    EXPECT_EQ(r.status, ReportExit::FileRefused);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, "Could not load file: " + missing + "\n");

    // A common file whose data file belongs to another program: refused, and left as it was.
    const QString kvt = copyShipped("EXAMPLE.KVT");
    // This data file can be read but is foreign, and the whole run is refused. That differs from a
    // data file that is missing or unreadable, where the defaults step in and a report is written.
    ASSERT_TRUE(WriteAll(dir_.filePath("EXAMPLE.HX4"), "[General]\r\nAppName=PELNA\r\n"));
    const QByteArray before = ReadAll(kvt);
    r = Report({"run", kvt, "--format", "json"});
    EXPECT_EQ(r.status, ReportExit::FileRefused);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, "This file is not a data file for this application.\n");
    EXPECT_EQ(ReadAll(kvt), before);
}

TEST_F(ReportTest, FilesThatCannotBeReadAreRefusedWithTheirReason) {
    const QString program = kProgramDir + "/quillon-report";
    const QString big = dir_.filePath("BIG.KVT");
    ASSERT_TRUE(WriteAll(big, "[General]\r\nAppName=Orvenco Common File\r\n"));
    // 16 * 1024 * 1024 + 1 is 16777217 bytes, one more than the limit. The file still begins with
    // the header written above, so the size is what has to cause the refusal.
    ASSERT_TRUE(QFile::resize(big, 16 * 1024 * 1024 + 1));
    QProcess p;
    p.start(program, {"run", big});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), ReportExit::FileRefused);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              "The file is larger than 16 MB and cannot be an analysis file: " + big + "\n");

    // A file the user may not read: run as nobody, with the system's reason on its own line.
    const QString kvt = copyShipped("EXAMPLE.KVT");
    copyShipped("EXAMPLE.HX4");
    // QTemporaryDir makes a folder that its owner alone can enter. Others get read and execute
    // here so that user 65534 can reach the file; what stops the run must be the file's own mode
    // and not the folder's.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(kvt, QFile::ReadOwner | QFile::WriteOwner));
    const QString copy = programForOtherUsers();
    ASSERT_FALSE(copy.isEmpty());
    // setpriv changes to user and group 65534 and drops the extra groups, through which the file
    // might still be readable, then replaces itself with the tool, so exitCode() is the tool's.
    // Changing the user needs root, and root itself would not be stopped by the file mode.
    p.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", copy, "run", kvt});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), ReportExit::FileRefused);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              "The file cannot be read: " + kvt + "\n" +
                  QString::fromLocal8Bit(std::strerror(EACCES)) + "\n");
}

TEST_F(ReportTest, AnAnalysisWhoseNameIsNotUtf8Opens) {
    // A folder and a file named in Latin-1 bytes, as an older system would have named them.
    const QByteArray dir = QFile::encodeName(dir_.path()) + "/caf\xe9";
    ASSERT_EQ(::mkdir(dir.constData(), 0700), 0);
    for (const char* name : {"EXAMPLE.KVT", "EXAMPLE.HX4"}) {
        const QByteArray bytes = ReadAll(kDataDir + "/" + name);
        // The common file alone gets a Latin-1 name, the bytes E9 74 E9 and then .KVT. The data
        // file keeps its name because the common file refers to it as EXAMPLE.HX4 in its own
        // folder.
        const QByteArray target =
            dir + "/" + (QByteArray(name) == "EXAMPLE.KVT" ? "\xe9t\xe9.KVT" : name);
        const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }
    // The name reaches the program as the bytes it is: through the shell's printf.
    QProcess p;
    // After the script come $0, the tool, and $1, the temporary folder. The folder goes through
    // %s, so characters in it are not read as printf escapes, while the octal 351 in the format
    // becomes the byte 0xE9.
    p.start("sh",
            {"-c", "exec \"$0\" run \"$(printf '%s/caf\\351/\\351t\\351.KVT' \"$1\")\" --view 7",
             kProgramDir + "/quillon-report", dir_.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), ReportExit::Ok) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().startsWith("Summary"));
}

TEST_F(ReportTest, CommonFileWithoutDataFileStartsFromTheDefaults) {
    const QString kvt = copyShipped("EXAMPLE.KVT", "ALONE.KVT");
    QByteArray bytes = ReadAll(kvt);
    bytes.replace("[TIVA]", "[NOTOURS]");  // names no data file of ours
    ASSERT_TRUE(WriteAll(kvt, bytes));
    const ReportRunResult r = Report({"run", kvt, "--view", "7"});
    // The status is Ok and not the one for an unusable data file: no data file is named, so
    // nothing is missing.
    ASSERT_EQ(r.status, ReportExit::Ok) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Summary"));
    EXPECT_EQ(Parms().GlobalParms.AvgAdminSal, 68000);  // LANMgrSalary of the common file
    EXPECT_EQ(ReadAll(kvt), bytes);
}

// A data file that is named but cannot be used: the defaults stand in for it, the report is
// written, and the tool says so (exit 4, the file named on standard error).
TEST_F(ReportTest, UnusableDataFileIsReportedWithExitFour) {
    // The steps run as nobody, who must reach the files and the tool.
    ASSERT_TRUE(QFile::setPermissions(
        dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                         QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString program = programForOtherUsers();
    ASSERT_FALSE(program.isEmpty());
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Dir.HX4"));
    // Opening a FIFO for reading waits for a writer, and there is none. A tool that simply opened
    // the data file would hang until the wait of 30 seconds below runs out.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir_.filePath("Pipe.HX4")).constData(), 0644), 0);
    const QString locked = copyShipped("EXAMPLE.HX4", "Locked.HX4");
    // No permission at all, not even for the owner. Root could still read the file, one reason why
    // the steps run as another user.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    struct Case {
        const char* name;
        QString shown;
    };
    // shown is the name the message must contain. The four names inside the folder appear with
    // their full path; ../EXAMPLE.HX4 leads out of it and appears as it is stored.
    const Case cases[] = {
        {"../EXAMPLE.HX4", QStringLiteral("../EXAMPLE.HX4")},
        {"Gone.HX4", dir_.filePath("Gone.HX4")},
        {"Locked.HX4", locked},
        {"Dir.HX4", dir_.filePath("Dir.HX4")},
        {"Pipe.HX4", dir_.filePath("Pipe.HX4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kvt = copyShipped("EXAMPLE.KVT", "U.KVT");
        QByteArray bytes = ReadAll(kvt);
        ASSERT_TRUE(bytes.contains("File=EXAMPLE.HX4"));
        bytes.replace("File=EXAMPLE.HX4", QByteArray("File=") + c.name);
        ASSERT_TRUE(WriteAll(kvt, bytes));
        // The other user has to be able to read the common file; the data file is to be the one
        // obstacle.
        QFile::setPermissions(
            kvt, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        QProcess p;
        p.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", program, "run", kvt,
                            "--view", "7"});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // A non-zero status does not mean that nothing came out: the summary is still printed on
        // standard output, and the common file keeps its bytes.
        EXPECT_EQ(p.exitCode(), ReportExit::Unavailable) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("The default figures are used")) &&
                    err.contains(c.shown))
            << err.toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().startsWith("Summary"));
        EXPECT_EQ(ReadAll(kvt), bytes);
    }
}

TEST_F(ReportTest, DataFileOnItsOwn) {
    const QString hx4 = copyShipped("EXAMPLE.HX4");
    const ReportRunResult r = Report({"run", hx4, "--view", "5"});
    ASSERT_EQ(r.status, ReportExit::Ok) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Downtime Analysis"));
}

// Figures no entry field accepts (here large enough to overflow the model) are brought into
// the fields' ranges and listed in one warning; the report is then that of the corrected values.
TEST_F(ReportTest, ValuesOutsideTheFieldsAreCorrectedInOneWarning) {
    QByteArray data = ReadAll(kDataDir + "/EXAMPLE.HX4");
    ASSERT_TRUE(data.contains("LicDollarsPerUser1=85"));
    // 1e308 is a valid double, but the largest one is about 1.8e308, so multiplying the price by
    // as few as two users would give infinity.
    data.replace("LicDollarsPerUser1=85", "LicDollarsPerUser1=1e308");
    data.replace("LicNumUsers1=400", "LicNumUsers1=-1");
    const QString hx4 = dir_.filePath("OVER.HX4");
    ASSERT_TRUE(WriteAll(hx4, data));
    const ReportRunResult r = Report({"run", hx4, "--view", "1"});
    EXPECT_EQ(r.status, ReportExit::Unavailable);
    // String 23055 belongs to the warning, and a count of 1 means that the two corrected values
    // share it.
    EXPECT_EQ(r.err.count(DllLoadString(23055)), 1) << r.err.toStdString();
    // Each value moves to the nearer end of its field's range: 1e308 to the upper limit
    // 999999999999, -1 to the lower limit 0. The warning names the section, the key and both
    // numbers.
    EXPECT_TRUE(r.err.contains("[ImpHX4] LicDollarsPerUser1: 1e+308 becomes 999999999999"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("[ImpHX4] LicNumUsers1: -1 becomes 0")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(DllLoadString(1049)));
    EXPECT_FALSE(r.out.isEmpty());
}

TEST_F(ReportTest, ProgramExitStatusAndStreams) {
    const QString program = kProgramDir + "/quillon-report";
    const QString foreign = dir_.filePath("foreign.kvt");
    ASSERT_TRUE(WriteAll(foreign, "just some text\r\n"));
    QProcess p;
    p.start(program, {"run", foreign});
    ASSERT_TRUE(p.waitForFinished(30000));
    // exitCode() has a meaning only after a normal exit, so a crash is ruled out first.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), ReportExit::FileRefused);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_EQ(p.readAllStandardError(), "This file is not a data file for this application.\n");

    // This uses the example beside the tool in the build's program directory, not a copy, so its
    // data file has to be there as well.
    p.start(program, {"run", kProgramDir + "/EXAMPLE.KVT", "--format", "json"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), ReportExit::Ok) << p.readAllStandardError().toStdString();
    QJsonParseError pe;
    // Standard output must hold the JSON document and nothing else; a stray message in it would be
    // a parse error.
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &pe);
    EXPECT_EQ(pe.error, QJsonParseError::NoError);
    EXPECT_EQ(doc.object()["views"].toArray().size(), 7);
}

}  // namespace
