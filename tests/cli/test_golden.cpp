// quillon-report's CSV and JSON outputs of three analyses, compared byte for byte with the
// reference outputs in tests/data/golden. They pin every figure from the files on disk to the
// cell texts, so a change anywhere between the profile reader and the tables shows up here.
//
// The program itself runs, from the analysis's own folder with the bare file name, so the
// "file" field of the JSON output holds that name and no path of this machine.
//
// After a deliberate change of the outputs, rewrite the reference files with
//     QUILLON_UPDATE_GOLDEN=1 build/bin/test_cli --gtest_filter='*Golden*'
// and review the difference in git. The tests then report themselves skipped, since nothing was
// compared; without the variable they only compare and never write.
//
// The hand check of the key figures of each analysis is in tests/data/golden/README.md.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QTemporaryDir>

#include "cli/Commands.h"
#include "results/ReportTool.h"

namespace {

const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);
const QString kGoldenDir = QStringLiteral(QUILLON_TEST_DATA "/golden");
const QString kShippedDir = QStringLiteral(QUILLON_SOURCE_DIR "/data");

struct GoldenCase {
    const char* name;    // test name and base name of the reference files
    QString dir;         // folder the analysis is reported from
    const char* file;    // the analysis file, named relative to dir
    const char* format;  // csv or json
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.file << " as " << c.format; }

std::string PrintCase(const testing::TestParamInfo<GoldenCase>& info) {
    return std::string(info.param.name) + "_" + info.param.format;
}

bool UpdateRequested() {
    return qEnvironmentVariable("QUILLON_UPDATE_GOLDEN") == QLatin1String("1");
}

QList<QByteArray> Lines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Shows a line with its line end and any other control character made visible.
std::string Shown(const QByteArray& line) {
    std::string s;
    for (char ch : line) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\r')
            s += "\\r";
        else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            s += buf;
        } else
            s += ch;
    }
    return s;
}

// The first difference of two outputs in the unified form: a hunk header, three lines of context
// before it, the expected line(s) with "-" and the actual line(s) with "+".
std::string FirstDifference(const QByteArray& expected, const QByteArray& actual,
                            const QString& expectedName) {
    const QList<QByteArray> a = Lines(expected);
    const QList<QByteArray> b = Lines(actual);
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const qsizetype from = std::max<qsizetype>(0, i - 3);
    std::string out = "--- " + expectedName.toStdString() + "\n+++ actual output\n";
    const qsizetype shownA = std::min<qsizetype>(a.size(), i + 1) - from;
    const qsizetype shownB = std::min<qsizetype>(b.size(), i + 1) - from;
    out += "@@ -" + std::to_string(from + 1) + "," + std::to_string(shownA) + " +" +
           std::to_string(from + 1) + "," + std::to_string(shownB) + " @@\n";
    for (qsizetype k = from; k < i; ++k) out += " " + Shown(a[k]) + "\n";
    if (i < a.size()) out += "-" + Shown(a[i]) + "\n";
    if (i < b.size()) out += "+" + Shown(b[i]) + "\n";
    if (a.size() == b.size() && i == a.size())
        out += "(the lines agree; the outputs differ in the last line end)\n";
    return out;
}

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, OutputMatchesTheReferenceFile) {
    const GoldenCase& c = GetParam();
    const QString reference = kGoldenDir + QLatin1Char('/') + QLatin1String(c.name) +
                              QLatin1Char('.') + QLatin1String(c.format);

    // The user's own settings stay out of it: an empty configuration folder of its own.
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_STATE_HOME"), config.path());

    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(c.dir);
    p.start(kProgramDir + QStringLiteral("/quillon-report"),
            {QStringLiteral("run"), QLatin1String(c.file), QStringLiteral("--format"),
             QLatin1String(c.format)});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QByteArray err = p.readAllStandardError();
    const QByteArray out = p.readAllStandardOutput();
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(p.exitCode(), quillon::ReportExit::Ok) << err.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    ASSERT_FALSE(out.isEmpty());

    if (UpdateRequested()) {
        QSaveFile f(reference);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << reference.toStdString();
        ASSERT_EQ(f.write(out), out.size());
        ASSERT_TRUE(f.commit()) << reference.toStdString();
        GTEST_SKIP() << "reference rewritten, nothing compared: " << reference.toStdString();
    }

    QFile f(reference);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly))
        << reference.toStdString() << " is missing; write it with QUILLON_UPDATE_GOLDEN=1";
    const QByteArray expected = f.readAll();
    if (expected != out) {
        ADD_FAILURE() << "the output differs from the reference file\n"
                      << FirstDifference(
                             expected, out,
                             QDir(QStringLiteral(QUILLON_SOURCE_DIR)).relativeFilePath(reference));
    }
}

INSTANTIATE_TEST_SUITE_P(Analyses, Golden,
                         testing::Values(GoldenCase{"example", kShippedDir, "EXAMPLE.KVT", "csv"},
                                         GoldenCase{"example", kShippedDir, "EXAMPLE.KVT", "json"},
                                         GoldenCase{"fouryear", kGoldenDir, "FOURYEAR.HX4", "csv"},
                                         GoldenCase{"fouryear", kGoldenDir, "FOURYEAR.HX4", "json"},
                                         GoldenCase{"othernos", kGoldenDir, "OTHERNOS.HX4", "csv"},
                                         GoldenCase{"othernos", kGoldenDir, "OTHERNOS.HX4",
                                                    "json"}),
                         PrintCase);

// The comparison itself: a changed cell is reported at its line, with the line before it.
TEST(GoldenDifference, NamesTheFirstDifferingLine) {
    const std::string d = FirstDifference("a\r\nb\r\nc\r\n", "a\r\nb\r\nX\r\n", "ref.csv");
    EXPECT_EQ(d, "--- ref.csv\n+++ actual output\n@@ -1,3 +1,3 @@\n a\\r\n b\\r\n-c\\r\n+X\\r\n");
    const std::string shorter = FirstDifference("a\nb\n", "a\n", "ref");
    EXPECT_NE(shorter.find("-b\n"), std::string::npos) << shorter;
}

}  // namespace
