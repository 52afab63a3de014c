// quillon-report's outputs: never over a file the command reads or anything but a regular file,
// write errors on standard output, the exit-status table, and file names that are not UTF-8.
// The tool runs as a process from a copy of the program directory, so that a fault cannot harm
// the build's own files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "../common/FileTestSupport.h"
#include "cli/Commands.h"
#include "results/ReportTool.h"

using namespace quillon;
using quillon::testing_support::ReadAll;

namespace {

const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);
const QString kDataDir = QStringLiteral(QUILLON_SOURCE_DIR "/data");

// Opens the file by its raw bytes through POSIX, because a QString file name cannot carry a byte
// such as 0xE9 that is not UTF-8. The descriptor is handed to QFile, which closes it. A file that
// cannot be opened and an empty file give the same empty result.
QByteArray ReadNative(const QByteArray& path) {
    QFile f;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return {};
    return f.readAll();
}

// Writes with one call and takes a short write as a failure. close() stands first in the return
// expression so that it runs even when the write failed; its own error counts too.
bool WriteNative(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && ok;
}

struct ToolResult {
    // -1 is no exit code of a process, so a tool that timed out or could not start matches none of
    // the expected statuses.
    int status = -1;
    QByteArray out;
    QString err;
};

// Each test gets its own temporary folder: the tool with its libraries and data files in program,
// and the analysis kvt_ with its data file hx4_ one level above. Tests may therefore delete or
// overwrite parts of the program without touching another test.
class OutputFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(program_));
        for (const QString& name :
             {QStringLiteral("quillon-report"), QStringLiteral("quillon-report-pdf"),
              QStringLiteral("QUILLONX.so"), QStringLiteral("QUILLONPDF.so"),
              QStringLiteral("QUILLONXLSX.so")})
            ASSERT_TRUE(QFile::copy(kProgramDir + '/' + name, program_ + '/' + name));
        for (const QString& name : QDir(kDataDir).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(kDataDir + '/' + name, program_ + '/' + name));
        // EXAMPLE.KVT names its data file as File=EXAMPLE.HX4 without a folder, so the two are
        // copied side by side.
        kvt_ = copy(QStringLiteral("EXAMPLE.KVT"));
        hx4_ = copy(QStringLiteral("EXAMPLE.HX4"));
    }
    void TearDown() override {
        // QTemporaryDir cannot remove names it cannot spell.
        for (const QByteArray& name : native_) ::unlink(name.constData());
    }
    QString copy(const QString& name) {
        const QString target = dir_.filePath(name);
        EXPECT_TRUE(QFile::copy(kDataDir + '/' + name, target));
        return target;
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // A file name in the folder, as bytes (removed at the end).
    QByteArray native(const QByteArray& name) {
        // The list keeps the order of the calls, and a test refers to its files by index. Nothing
        // is created here; a name that no file ever got is simply not found by unlink() at the
        // end.
        native_ << QFile::encodeName(dir_.path()) + '/' + name;
        return native_.last();
    }
    ToolResult tool(const QStringList& args, const QString& stdoutFile = QString()) const {
        QProcess p;
        if (!stdoutFile.isEmpty()) p.setStandardOutputFile(stdoutFile);
        p.start(program_ + QStringLiteral("/quillon-report"), args);
        ToolResult r;
        if (!p.waitForFinished(60000)) return r;
        // After a crash exitCode() means nothing, so a crash is turned into -1 as well.
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    // The tool started by the shell in the temporary folder, with names given as printf escapes
    // (a name that is not UTF-8 reaches it as the bytes it is).
    ToolResult shell(const QString& commandLine) const {
        QProcess p;
        p.setWorkingDirectory(dir_.path());
        // The argument after the script becomes $0 of the shell. The scripts start with exec "$0",
        // so the tool replaces the shell and the exit code read below is the tool's own.
        p.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), commandLine, program_ + QStringLiteral("/quillon-report")});
        ToolResult r;
        if (!p.waitForFinished(60000)) return r;
        r.status = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    QTemporaryDir dir_;
    QString program_, kvt_, hx4_;
    QList<QByteArray> native_;
};

TEST_F(OutputFilesTest, WithoutItsPdfPartThePdfCommandSaysSoAndTheTablesStillRun) {
    ASSERT_TRUE(QFile::remove(program_ + QStringLiteral("/quillon-report-pdf")));
    const QString out = dir_.filePath(QStringLiteral("report.pdf"));
    const ToolResult pdf = tool({QStringLiteral("pdf"), kvt_, QStringLiteral("--out"), out});
    EXPECT_EQ(pdf.status, ReportExit::StartUp);
    EXPECT_TRUE(pdf.err.contains(QStringLiteral("quillon-report-pdf"))) << pdf.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(tool({QStringLiteral("run"), kvt_}).status, ReportExit::Ok);
}

// The PDF's outline and the workbook writer are libraries loaded when first needed: without
// them the output fails with the library's name and an old file stays as it was.
TEST_F(OutputFilesTest, WithoutItsLibraryAnOutputFailsAndTheOldFileStays) {
    const struct {
        const char* command;
        const char* out;
        const char* library;
        const char* magic;
    } cases[] = {{"pdf", "report.pdf", "QUILLONPDF.so", "%PDF-"},
                 {"xlsx", "book.xlsx", "QUILLONXLSX.so", "PK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const QString out = dir_.filePath(QString::fromLatin1(c.out));
        const QStringList args{QString::fromLatin1(c.command), kvt_, QStringLiteral("--out"), out};
        // The first run shows that the command works with the library present, and it leaves the
        // old file that the second run must not damage.
        const ToolResult made = tool(args);
        ASSERT_EQ(made.status, ReportExit::Ok) << made.err.toStdString();
        const QByteArray before = ReadAll(out);
        ASSERT_TRUE(before.startsWith(c.magic));
        // The library stays away for the rest of the loop. The workbook case therefore also shows
        // that xlsx works without QUILLONPDF.so, removed by the case before it.
        ASSERT_TRUE(QFile::remove(program_ + QLatin1Char('/') + QString::fromLatin1(c.library)));
        const ToolResult failed = tool(args);
        EXPECT_EQ(failed.status, ReportExit::OutputFailed);
        EXPECT_TRUE(failed.err.contains(QString::fromLatin1(c.library)))
            << failed.err.toStdString();
        EXPECT_EQ(ReadAll(out), before);
    }
}

TEST_F(OutputFilesTest, NoOutputReplacesAFileTheCommandReads) {
    const QString hxf = path(QStringLiteral("CMP.HXF"));
    ASSERT_TRUE(QFile::copy(kDataDir + QStringLiteral("/FEATURE.DAT"), hxf));
    ASSERT_TRUE(QFile::link(kvt_, path(QStringLiteral("link.pdf"))));
    // A hard link has a name of its own and no target to resolve, so comparing paths cannot tell
    // that hard.pdf is EXAMPLE.HX4; the tool has to compare the files themselves.
    ASSERT_EQ(::link(QFile::encodeName(hx4_).constData(),
                     QFile::encodeName(path(QStringLiteral("hard.pdf"))).constData()),
              0);
    struct Case {
        QStringList args;
        QString kept;  // the file read, which must stay as it was
    };
    const QString settings = program_ + QStringLiteral("/QUILLON.INI");
    const QString out = path(QStringLiteral("r.pdf"));
    // Naming kvt_ as input makes hx4_ an input too, through the File= entry, which is why writing
    // to hx4_ is refused. The settings, DEFAULTS.HX4, FEATURE.DAT and INTL.INI beside the tool
    // count as read as well. In the last case neither name is an input: the report and the trace
    // would share one new file, and there is no old content to compare.
    const Case cases[] = {
        {{"pdf", kvt_, "--out", kvt_}, kvt_},
        {{"pdf", kvt_, "--out", hx4_}, hx4_},
        {{"pdf", kvt_, "--out", path("link.pdf")}, kvt_},
        {{"pdf", kvt_, "--out", path("hard.pdf")}, hx4_},
        {{"pdf", hxf, "--out", hxf}, hxf},
        {{"pdf", kvt_, "--out", settings}, settings},
        {{"pdf", kvt_, "--out", program_ + "/DEFAULTS.HX4"}, program_ + "/DEFAULTS.HX4"},
        {{"pdf", kvt_, "--out", program_ + "/FEATURE.DAT"}, program_ + "/FEATURE.DAT"},
        {{"pdf", kvt_, "--out", program_ + "/INTL.INI"}, program_ + "/INTL.INI"},
        {{"run", kvt_, "--trace", kvt_}, kvt_},
        {{"run", kvt_, "--trace", path("hard.pdf")}, hx4_},
        {{"risk", kvt_, "--runs", "1000", "--trace", settings}, settings},
        {{"run", hxf, "--trace", hxf}, hxf},
        {{"pdf", kvt_, "--out", out, "--trace", out}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QByteArray before = c.kept.isEmpty() ? QByteArray() : ReadAll(c.kept);
        const ToolResult r = tool(c.args);
        EXPECT_EQ(r.status, ReportExit::OutputFailed) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("a file the program reads, and is not written")))
            << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        if (!c.kept.isEmpty()) {
            EXPECT_EQ(ReadAll(c.kept), before);
        }
        // r.pdf is not created before the loop, so finding it here would mean that a refused
        // command had still written something.
        EXPECT_FALSE(QFile::exists(out));
    }
    // The same commands with files of their own are written.
    const ToolResult ok = tool({"pdf", kvt_, "--out", out, "--trace", path("t.trc")});
    EXPECT_EQ(ok.status, ReportExit::Ok) << ok.err.toStdString();
    EXPECT_TRUE(ReadAll(out).startsWith("%PDF"));
    EXPECT_TRUE(ReadAll(path("t.trc")).contains("---Trace Opened "));
}

TEST_F(OutputFilesTest, NoOutputReplacesWhatIsNotARegularFile) {
    // Opening a FIFO for writing waits until somebody reads it, and nobody does here. A tool that
    // simply opened its output before looking at the type would hang until tool() gives up and
    // returns -1.
    const QString pipe = path(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, path(QStringLiteral("to-pipe.pdf"))));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.pdf")));
    for (const QString& name : {QStringLiteral("pipe.pdf"), QStringLiteral("to-pipe.pdf"),
                                QStringLiteral("folder.pdf")}) {
        for (const char* option : {"--out", "--trace"}) {
            SCOPED_TRACE(name.toStdString() + ' ' + option);
            const QStringList args = QString::fromLatin1(option) == QLatin1String("--out")
                                         ? QStringList{"pdf", kvt_, "--out", path(name)}
                                         : QStringList{"run", kvt_, "--trace", path(name)};
            const ToolResult r = tool(args);
            EXPECT_EQ(r.status, ReportExit::OutputFailed) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("It is not a regular file")))
                << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty());
        }
    }
    // lstat() looks at the name itself. stat() would follow to-pipe.pdf, and a FIFO put in the
    // link's place would look the same.
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::lstat(QFile::encodeName(path("to-pipe.pdf")).constData(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(QDir(path(QStringLiteral("folder.pdf"))).entryList(QDir::NoDotAndDotDot).size(), 0);
}

TEST_F(OutputFilesTest, AWriteErrorOnStandardOutputIsAnError) {
    const QString feature = program_ + QStringLiteral("/FEATURE.DAT");
    const QStringList commands[] = {
        {"run", kvt_},
        {"run", kvt_, "--format", "csv"},
        {"run", kvt_, "--format", "json"},
        {"risk", kvt_, "--runs", "1000"},
        {"sensitivity", kvt_, "--format", "csv"},
        {"run", feature},
        {"--help"},
    };
    // ENOSPC is the error /dev/full gives for a write. The text comes from strerror(), so the test
    // follows the system's wording instead of a fixed string.
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        // /dev/full can be opened normally and fails on writing. Output as short as the help may
        // wait in a buffer until the last flush, so the tool has to check that flush before it
        // chooses its exit status.
        const ToolResult r = tool(args, QStringLiteral("/dev/full"));
        EXPECT_EQ(r.status, ReportExit::OutputFailed) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("The output could not be written: ") + reason))
            << r.err.toStdString();
    }
}

// The README's table and --help list the same statuses with the same meanings.
TEST(ReportExitStatus, TheReadmeTableIsTheUsageText) {
    const QString readme =
        QString::fromUtf8(ReadAll(QStringLiteral(QUILLON_SOURCE_DIR "/README.md")));
    const QString usage = ReportUsage();
    // MultilineOption lets ^ and $ match at each line. The table's heading and separator rows do
    // not match because the first cell must be digits; a row "| 0 | Done |" would give the pair 0
    // and "Done".
    static const QRegularExpression row(QStringLiteral("^\\| (\\d+) \\| (.+) \\|$"),
                                        QRegularExpression::MultilineOption);
    QList<QPair<int, QString>> table;
    for (auto it = row.globalMatch(readme); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        table.append({m.captured(1).toInt(), m.captured(2)});
    }
    const QList<QPair<int, QString>> statuses = ReportExitStatuses();
    EXPECT_EQ(table, statuses);
    // In the usage text each meaning follows its number, wrapped over lines.
    QString flat = usage;
    // Line breaks and indents shrink to one space, so a meaning that is wrapped in the usage text
    // can be found as one string.
    flat.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    // The space before the number keeps a status such as 4 from matching the end of 14.
    for (const auto& [status, meaning] : statuses)
        EXPECT_TRUE(flat.contains(QStringLiteral(" ") + QString::number(status) +
                                  QStringLiteral(" ") + meaning))
            << meaning.toStdString();
    EXPECT_EQ(statuses.last().first, ReportExit::NothingWritten);
}

TEST_F(OutputFilesTest, FileNamesThatAreNotUtf8KeepTheirBytes) {
    // A common file named in Latin-1 whose data file is named in Latin-1 as well (the name it
    // stores is those bytes).
    QByteArray common = ReadAll(kvt_);
    // replace() does nothing when the text is not found, and the test would then run on the plain
    // name without showing it.
    ASSERT_TRUE(common.contains("File=EXAMPLE.HX4"));
    common.replace("File=EXAMPLE.HX4", "File=caf\xe9.HX4");
    // The calls of native() fix the indexes used below: 0 is the common file, 1 its data file, 2
    // the PDF, 3 the trace and 4 the name that must not appear.
    ASSERT_TRUE(WriteNative(native("caf\xe9.KVT"), common));
    ASSERT_TRUE(WriteNative(native("caf\xe9.HX4"), ReadAll(hx4_)));
    // These three names are registered for removal; the tool is to create the first two. The third
    // holds the bytes EF BF BD, the UTF-8 form of U+FFFD, which a name decoded to QString and
    // encoded again would end up with.
    native("r\xe9.pdf");
    native("t\xe9.trc");
    native("r\xef\xbf\xbd.pdf");

    // Named relative to the current folder, the way a user types it.
    const ToolResult run =
        shell(QStringLiteral("exec \"$0\" run \"$(printf 'caf\\351.KVT')\" --view 7"));
    EXPECT_EQ(run.status, ReportExit::Ok) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Summary"));
    const ToolResult data =
        shell(QStringLiteral("exec \"$0\" run \"$(printf 'caf\\351.HX4')\" --view 7"));
    EXPECT_EQ(data.status, ReportExit::Ok) << data.err.toStdString();
    EXPECT_EQ(data.out, run.out);

    // printf takes octal escapes: 351 is 3*64 + 5*8 + 1 = 233, the byte 0xE9. The input, the
    // report and the trace all have such a name here.
    const ToolResult pdf = shell(QStringLiteral(
        "exec \"$0\" pdf \"$(printf 'caf\\351.KVT')\" --out \"$(printf 'r\\351.pdf')\" "
        "--trace \"$(printf 't\\351.trc')\""));
    EXPECT_EQ(pdf.status, ReportExit::Ok) << pdf.err.toStdString();
    EXPECT_TRUE(ReadNative(native_[2]).startsWith("%PDF"));
    EXPECT_TRUE(ReadNative(native_[3]).contains("---Trace Opened "));
    EXPECT_NE(::access(native_[4].constData(), F_OK), 0);  // no name with U+FFFD in its place

    // Such a name is still a file the command reads.
    const QByteArray before = ReadNative(native_[1]);
    // The output is the file that the common file refers to through its stored bytes, so the tool
    // has to recognise an input whose name is not valid text.
    const ToolResult over = shell(QStringLiteral(
        "exec \"$0\" pdf \"$(printf 'caf\\351.KVT')\" --out \"$(printf 'caf\\351.HX4')\""));
    EXPECT_EQ(over.status, ReportExit::OutputFailed) << over.err.toStdString();
    EXPECT_EQ(ReadNative(native_[1]), before);
}

}  // namespace
