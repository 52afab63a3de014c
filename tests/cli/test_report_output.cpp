// quillon-report's output formats with hostile texts in the analysis: what reaches a terminal,
// which CSV cells a spreadsheet could run as formulas, and JSON that every reader accepts.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>

#include "../common/ToolTestSupport.h"
#include "cli/Commands.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "results/ReportOutput.h"
#include "results/ReportTool.h"
#include "results/ViewCommon.h"
#include "support/Format.h"

using namespace quillon;
using quillon::testing_support::RunToolInProcess;
using quillon::testing_support::ToolRun;

namespace {

const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);
const QString kDataDir = QStringLiteral(QUILLON_SOURCE_DIR "/data");

class ReportOutputTest : public ::testing::Test {
protected:
    // Runs once, ahead of the first test of the suite. The in-process runs and direct calls of the
    // tests build on this start-up, and its error text becomes the failure message.
    static void SetUpTestSuite() {
        QString text;
        QTextStream err(&text);
        ASSERT_TRUE(ReportStartUp(kProgramDir, err)) << text.toStdString();
    }
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Intl() is shared by the whole process and some tests change it. The copy taken here is
        // what TearDown puts back, so no test sees the currency or separators of another.
        intl_ = Intl();
    }
    void TearDown() override { Intl() = intl_; }

    // The example data file with the comparison set to the named network, its name and the
    // company replaced by raw bytes (Windows-1252 in the file).
    QString hostileDataFile(const QByteArray& networkName, const QByteArray& company) {
        QFile in(kDataDir + QStringLiteral("/EXAMPLE.HX4"));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        // The file is edited as bytes and never decoded, so values such as 0x81 reach the
        // program's own reader exactly as a test passed them.
        QByteArray data = in.readAll();
        // The match includes the line end, so that 1 is the whole value. If the example file stops
        // having this line, the test fails here and not later with a puzzling report.
        EXPECT_TRUE(data.contains("ComparisonNetwork=1\r\n"));
        data.replace("ComparisonNetwork=1\r\n", "ComparisonNetwork=2\r\n");
        data.replace("NetCompareName=Existing NOS", "NetCompareName=" + networkName);
        data.replace("Company=Halberd Marine Supply", "Company=" + company);
        const QString path = dir_.filePath(QStringLiteral("HOSTILE.HX4"));
        // A local file object: its destructor flushes and closes the file on return, before the
        // caller runs the tool on the path. The name is fixed, so a second call in one test would
        // overwrite the first file.
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return path;
    }

    QTemporaryDir dir_;
    IntlSettings intl_;
};

TEST(TerminalSafeText, ControlCharactersAreShownNotSent) {
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {QStringLiteral("Plain name, 12 & co."), QStringLiteral("Plain name, 12 & co.")},
        {QStringLiteral("\x1b[2J\x1b]0;title\x07X"), QStringLiteral("\\x1B[2J\\x1B]0;title\\x07X")},
        {QStringLiteral("a\tb\rc\nd"), QStringLiteral("a\\x09b\\x0Dc\\x0Ad")},
        {QString(QChar(0)) + QStringLiteral("z"), QStringLiteral("\\x00z")},
        {QStringLiteral("del\x7f"), QStringLiteral("del\\x7F")},
        // C1 controls: the CSI and NEL a terminal acts on, and the bytes Windows-1252 leaves
        // undefined.
        {QString(QChar(0x9B)) + QStringLiteral("31m") + QChar(0x85) + QChar(0x81),
         QStringLiteral("\\x9B31m\\x85\\x81")},
        {QStringLiteral("abc") + QChar(0x202E) + QStringLiteral("cba"),
         QStringLiteral("abc\\u202Ecba")},
        {QStringLiteral("x") + QChar(0x2028) + QStringLiteral("y"), QStringLiteral("x\\u2028y")},
        {QStringLiteral("lone") + QChar(0xD800), QStringLiteral("lone") + QChar(0xFFFD)},
        {QStringLiteral("€ é \\ ") + QString::fromUtf8("\xF0\x9F\x98\x80"),
         QStringLiteral("€ é \\ ") + QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    for (const Case& c : cases) {
        // The expected text labels the case, since the input would put raw control characters into
        // the test log.
        SCOPED_TRACE(c.out.toStdString());
        EXPECT_EQ(TerminalSafeText(c.in), c.out);
    }
}

TEST_F(ReportOutputTest, TextFormatSendsNoControlCharactersFromTheFile) {
    const QString file =
        hostileDataFile("\x1b[2J\x1b]0;pwn\x07Net\x81\x9d\x7f", "\x1b[31mHalberd\x90");
    const ToolRun r = RunToolInProcess({"run", file});
    ASSERT_EQ(r.status, ReportExit::Ok) << r.err.toStdString();
    // The whole output is scanned, not just the two names. A newline is the one control character
    // let through, so a tab or carriage return in the report's own layout would fail as well.
    for (const QChar c : r.out) {
        const char16_t u = c.unicode();
        ASSERT_FALSE((u < 0x20 && u != '\n') || (u >= 0x7F && u <= 0x9F)) << int(u);
    }
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n\\x1B[2J\\x1B]0;pwn\\x07Net\\x81\\x9D\\x7F\n")))
        << r.out.toStdString();
}

TEST_F(ReportOutputTest, CsvGuardsTextCellsAndLeavesFigures) {
    struct Case {
        QString in, out;
    };
    // A leading =, +, - or @ earns an apostrophe even behind blanks, and so does a leading tab or
    // carriage return; the apostrophe goes in front of the blanks. Only the start counts, so a=b
    // stays. A text that reads as one figure is exempt: +7 stays, but +1-2 is guarded. Quoting
    // comes after guarding, so the apostrophe of the HYPERLINK case sits inside the quotes, and
    // -1,234 is quoted for its comma but gets no apostrophe.
    const Case cases[] = {
        // Text a spreadsheet would run.
        {QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
        {QStringLiteral("+1-2"), QStringLiteral("'+1-2")},
        {QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
        {QStringLiteral("@SUM(A1:A9)"), QStringLiteral("'@SUM(A1:A9)")},
        {QStringLiteral("-cmd|' /C calc'!A0"), QStringLiteral("'-cmd|' /C calc'!A0")},
        {QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"),
         QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"")},
        {QStringLiteral("     =1+1"), QStringLiteral("'     =1+1")},
        {QStringLiteral("\tname"), QStringLiteral("'\tname")},
        {QStringLiteral("\rname"), QStringLiteral("\"'\rname\"")},
        {QStringLiteral("     -2+3 COO (/user/yr)"), QStringLiteral("'     -2+3 COO (/user/yr)")},
        // Text that is safe as it stands.
        {QStringLiteral("     Licenses"), QStringLiteral("     Licenses")},
        {QStringLiteral("Year 1"), QStringLiteral("Year 1")},
        {QStringLiteral("a=b"), QStringLiteral("a=b")},
        {QString(), QString()},
        // Figures, as the tables write them.
        {QStringLiteral("-$5"), QStringLiteral("-$5")},
        {QStringLiteral("-1,234"), QStringLiteral("\"-1,234\"")},
        {QStringLiteral("-$79,400"), QStringLiteral("\"-$79,400\"")},
        {QStringLiteral("-12%"), QStringLiteral("-12%")},
        {QStringLiteral("-0.5"), QStringLiteral("-0.5")},
        {QStringLiteral("+7"), QStringLiteral("+7")},
        {QStringLiteral("-1,024 GB"), QStringLiteral("\"-1,024 GB\"")},
        {QStringLiteral("-$1.2M"), QStringLiteral("-$1.2M")},
        {QStringLiteral("------"), QStringLiteral("------")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(CsvField(c.in), c.out);
    }

    // The currency and separators of the settings count as parts of a figure, unless the
    // currency could make a formula itself.
    Intl().sCurrency = QStringLiteral("CHF");
    // With an apostrophe as thousands separator, 1'234 is a single number, and without a comma the
    // cell needs no quotes either.
    Intl().sThousand = QStringLiteral("'");
    EXPECT_EQ(CsvField(QStringLiteral("-CHF 1'234")), QStringLiteral("-CHF 1'234"));
    EXPECT_EQ(CsvField(QStringLiteral("-1'234 CHF")), QStringLiteral("-1'234 CHF"));
    // Letters that are not the set currency do not make a figure, so the leading minus is guarded
    // as in any other text.
    EXPECT_EQ(CsvField(QStringLiteral("-ABC 1")), QStringLiteral("'-ABC 1"));
    // The text checked next is a minus, the set currency and a digit, the same shape as -$5. It
    // must be guarded all the same, because this currency holds more than a plain symbol.
    Intl().sCurrency = QStringLiteral("cmd|'/C calc'!");
    EXPECT_EQ(CsvField(QStringLiteral("-cmd|'/C calc'!1")), QStringLiteral("'-cmd|'/C calc'!1"));
}

TEST_F(ReportOutputTest, CsvReportGuardsNamesFromTheFile) {
    const QString file = hostileDataFile("-2+3", "@x");
    const ToolRun r = RunToolInProcess({"run", file, "--format", "csv"});
    ASSERT_EQ(r.status, ReportExit::Ok) << r.err.toStdString();
    const QStringList lines = r.out.split(QStringLiteral("\r\n"));
    // The name fills the first of seven cells and the other six are empty, hence six commas. The
    // row checked next has seven cells too: a label, the dashes and five figures.
    EXPECT_TRUE(lines.contains(QStringLiteral("'-2+3,,,,,,"))) << r.out.toStdString();
    // Here the same name stands inside a label that begins with a letter, so the cell carries no
    // apostrophe.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Corvane over -2+3,------,\"$157,698\",\"$176,590\","
                                      "\"$216,876\",\"$271,040\",\"$339,697\"")))
        << r.out.toStdString();
    // No row may begin with the bare name, either at the margin or behind the five blanks of an
    // indented label.
    for (const QString& line : lines)
        EXPECT_FALSE(line.startsWith(QStringLiteral("-2+3")) ||
                     line.startsWith(QStringLiteral("     -2+3")))
            << line.toStdString();
}

// Every string of a parsed document, keys included.
void CollectStrings(const QJsonValue& v, QStringList& out) {
    // Strings are appended to out, so the caller starts with an empty list. Numbers, booleans and
    // nulls add nothing; arrays and objects are walked by recursion.
    if (v.isString()) out << v.toString();
    if (v.isArray())
        for (const QJsonValue& e : v.toArray()) CollectStrings(e, out);
    if (v.isObject()) {
        // Kept in a variable because begin() and end() must come from the same object, which two
        // separate toObject() calls would not give.
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            out << it.key();
            CollectStrings(it.value(), out);
        }
    }
}

bool HasLoneSurrogate(const QString& s) {
    // A high surrogate followed by a low one is a pair, and both are stepped over. Anything else
    // in the surrogate range is alone: a high one at the end or before a blank, or a low one that
    // comes first.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        else if (s[i].isSurrogate())
            return true;
    }
    return false;
}

TEST_F(ReportOutputTest, JsonStaysValidWithHostileNamesAndFigures) {
    const QByteArray network("Net\"\\\x01\x1b[1m\x81\x8d\x8f\x90\x9d\x7f}");
    const char company[] = "Comp\0any\t\x9d\"]}";
    // The length is passed because the text has a zero byte after "Comp", where a plain C string
    // would end. sizeof counts the closing zero, so one is taken off, leaving 13 bytes.
    const QString file = hostileDataFile(network, QByteArray(company, sizeof company - 1));
    const ToolRun r = RunToolInProcess({"run", file, "--format", "json"});
    ASSERT_EQ(r.status, ReportExit::Ok) << r.err.toStdString();
    QJsonParseError pe;
    QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &pe);
    ASSERT_EQ(pe.error, QJsonParseError::NoError) << pe.errorString().toStdString();
    // The run took place in this process, so Parms() still holds what it loaded. Comparing with
    // that tests the way through JSON and back, whatever the reader made of the odd bytes.
    EXPECT_EQ(doc.object()[QStringLiteral("netCompareName")].toString(), Parms().NetCompareName);
    EXPECT_EQ(doc.object()[QStringLiteral("company")].toString(), Parms().Customer.Company);

    // Texts that no file decodes to but the program's records can hold, and figures that are
    // not numbers: the document must still be one that strict readers take.
    ParameterSet& p = Parms();
    p.NetCompareName = QStringLiteral("half ") + QChar(0xD83D) + QStringLiteral(" pair");
    p.Customer.Company = QString(QChar(0xDC00)) + QStringLiteral("x");
    // JSON has no notation for NaN or infinity, so both figures need a substitute in the output.
    Results().SummaryResults[1].NetPresentValue = std::nan("");
    Results().SummaryResults[1].ReturnRate = HUGE_VAL;
    ReportOptions opt;
    opt.format = ReportFormat::Json;
    opt.defaults = true;
    QString out;
    QTextStream stream(&out);
    // Called directly, so that the report is made from the values set above and not from a file
    // loaded afresh.
    WriteReport(opt, stream);
    ClearCalcError();
    const QByteArray bytes = out.toUtf8();
    EXPECT_FALSE(bytes.contains("\\ud8")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("\\udc")) << bytes.constData();
    doc = QJsonDocument::fromJson(bytes, &pe);
    ASSERT_EQ(pe.error, QJsonParseError::NoError) << pe.errorString().toStdString();
    QStringList strings;
    CollectStrings(doc.object(), strings);
    for (const QString& s : strings) EXPECT_FALSE(HasLoneSurrogate(s)) << s.toStdString();
    EXPECT_EQ(doc.object()[QStringLiteral("netCompareName")].toString(),
              QStringLiteral("half ") + QChar(0xFFFD) + QStringLiteral(" pair"));
    // A missing key would give an undefined value, for which isNull() is false. The figure must
    // therefore be present and written as null.
    EXPECT_TRUE(doc.object()[QStringLiteral("figures")]
                    .toObject()[QStringLiteral("npv")]
                    .toObject()[QStringLiteral("value")]
                    .isNull());
}

TEST(ReportArgs, TraceNeedsAFile) {
    ReportOptions opt;
    QString error;
    ASSERT_TRUE(ParseReportArgs({"run", "a.kvt", "--trace", "r.trc"}, opt, error));
    EXPECT_EQ(opt.traceFile, QStringLiteral("r.trc"));
    EXPECT_FALSE(ParseReportArgs({"run", "a.kvt", "--trace"}, opt, error));
    EXPECT_FALSE(ParseReportArgs({"run", "a.kvt", "--trace", ""}, opt, error));
    // opt is the same object throughout, so a trace name left over from the first call would show
    // up here.
    ASSERT_TRUE(ParseReportArgs({"run", "a.kvt"}, opt, error));
    EXPECT_TRUE(opt.traceFile.isEmpty());
}

// Every file under a directory with a digest of its contents.
QMap<QString, QString> Snapshot(const QString& dir) {
    // The map is sorted by path, so two snapshots compare equal whatever order the directory is
    // read in.
    QMap<QString, QString> files;
    // Hidden files are included so that a dot file left by a run is noticed too.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        files.insert(
            f.fileName(),
            f.open(QIODevice::ReadOnly)
                ? QString::fromLatin1(
                      QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex())
                : QStringLiteral("unreadable"));
    }
    return files;
}

TEST_F(ReportOutputTest, AWarnedRunWritesNothingUnlessATraceIsAskedFor) {
    // A program directory of its own: the string library and the shipped files.
    const QString program = dir_.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QFile::copy(kProgramDir + QStringLiteral("/QUILLONX.so"),
                            program + QStringLiteral("/QUILLONX.so")));
    for (const QString& name : QDir(kDataDir).entryList(QDir::Files))
        ASSERT_TRUE(
            QFile::copy(kDataDir + QLatin1Char('/') + name, program + QLatin1Char('/') + name));
    QFile in(kDataDir + QStringLiteral("/EXAMPLE.HX4"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray data = in.readAll();
    // 1e308 still fits a double, whose limit is about 1.8e308, but the product of the two values
    // does not and overflows to infinity.
    data.replace("LicDollarsPerUser1=85", "LicDollarsPerUser1=1e308");
    data.replace("LicNumUsers1=400", "LicNumUsers1=1e308");
    const QString hx4 = dir_.filePath(QStringLiteral("OVER.HX4"));
    QFile out(hx4);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(data);
    // The object lives until the end of the test, so the file is closed by hand. Its bytes must be
    // on disk before the snapshot and the run read it.
    out.close();

    const QMap<QString, QString> before = Snapshot(dir_.path());
    ToolRun r;
    {
        QTextStream o(&r.out), e(&r.err);
        // The tool gets the copied program directory, which lies under dir_, so anything it wrote
        // beside its own files would show in the second snapshot.
        r.status = RunReportTool({"run", hx4, "--view", "1"}, program, o, e);
    }
    EXPECT_EQ(r.status, ReportExit::Unavailable);
    EXPECT_EQ(Snapshot(dir_.path()), before) << r.err.toStdString();

    // Asked for: the log is written, the settings stay as shipped.
    const QString log = dir_.filePath(QStringLiteral("report.trc"));
    {
        QTextStream o(&r.out), e(&r.err);
        r.status = RunReportTool({"run", hx4, "--view", "1", "--trace", log}, program, o, e);
    }
    EXPECT_EQ(r.status, ReportExit::Unavailable);
    QFile trace(log);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(trace.readAll().contains("---Trace Opened ")) << r.err.toStdString();
    QMap<QString, QString> after = Snapshot(dir_.path());
    // The log is the one permitted difference. With it taken out, a file added, changed or deleted
    // by the run still makes the maps differ.
    after.remove(log);
    EXPECT_EQ(after, before);
}

}  // namespace
