// The printed sensitivity and risk appendix read back with poppler's pdftotext: the tornado names
// every input whole, and a table says how each input is varied.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "cli/Commands.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "report/Report.h"
#include "report/ReportPdf.h"
#include "results/ReportTool.h"
#include "results/ViewText.h"
#include "risk/RiskAnalysis.h"
#include "risk/RiskInputs.h"
#include "risk/RiskView.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Util.h"

using namespace quillon;

namespace {

// Both ReportStartUp and the example analysis use this one directory, so EXAMPLE.KVT has to lie
// there when the tests run.
const QString kProgramDir = QStringLiteral(QUILLON_PROGRAM_DIR);

// Gives a null string on failure, which print then splits into one empty page, so its search for
// the appendix title fails instead of reading stale text.
QString Pdftotext(const QString& file, bool layout) {
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    args << file << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // waitForFinished is also false when the program could not be started, so a machine without
    // pdftotext ends here too.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class RiskAppendixTest : public ::testing::Test {
protected:
    void SetUp() override {
        // QGuiApplication keeps references to argc and argv for its whole life, so they are static
        // rather than locals of SetUp.
        static int argc = 1;
        static char name[] = "test_risk";
        static char* argv[] = {name, nullptr};
        // Made once and left alive, as a process may hold one application object and the next
        // test's SetUp finds it here.
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
        ASSERT_TRUE(dir_.isValid());
        QString errText;
        QTextStream err(&errText);
        ASSERT_TRUE(ReportStartUp(kProgramDir, err)) << errText.toStdString();
        ReportOptions o;
        o.file = kProgramDir + QStringLiteral("/EXAMPLE.KVT");
        ASSERT_TRUE(ReportOpen(o, err)) << errText.toStdString();
        // The models run before print hands Results() to the PDF writer.
        RunAllModels();
        ViewTextInit();
    }

    // The appendix's pages as text, from its title on, and the tornado's page alone.
    void print(QString& appendix, QString& tornadoPage, bool layout) {
        const QString file = dir_.filePath(QStringLiteral("r.pdf"));
        ReportRequest r;
        r.kind = ReportKind::Full;
        r.riskAppendix = true;
        // A failed ASSERT leaves print only. The calling test goes on with empty strings, and its
        // own checks fail after this one.
        ASSERT_EQ(WriteReportPdf(file, r, Parms(), Results(), {}, 0).outcome, ReportOutcome::Done);
        // pdftotext ends each page with a form feed, which makes the list index a page index.
        const QStringList pages = Pdftotext(file, layout).split(QLatin1Char('\f'));
        int first = -1;
        for (int i = 0; i < pages.size() && first < 0; ++i)
            if (pages[i].contains(DllLoadString(23981))) first = i;
        ASSERT_GE(first, 0);
        appendix = pages.mid(first).join(QLatin1Char('\n'));
        tornadoPage = pages[first];
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(RiskAppendixTest, TheTornadoPrintsEveryInputNameWhole) {
    for (const bool layout : {false, true}) {
        SCOPED_TRACE(layout ? "layout" : "reading order");
        QString appendix, tornado;
        print(appendix, tornado, layout);
        // simplified() turns line breaks and runs of spaces into single spaces, so a caption
        // wrapped over two lines still matches.
        const QString text = tornado.simplified();
        // The ellipsis character is the mark of a shortened label.
        EXPECT_FALSE(text.contains(QChar(0x2026)));
        for (const RiskInput& in : RiskInputs())
            EXPECT_TRUE(text.contains(in.caption)) << in.caption.toStdString();
    }
}

TEST_F(RiskAppendixTest, TheAppendixSaysHowEachInputIsVaried) {
    // Parms() is shared by the whole process. The settings are put back right after printing,
    // before the checks, so a failing check can't leave them changed.
    const RiskSettingsRec saved = Parms().Risk;
    Parms().Risk.fixed = {QStringLiteral("Users")};
    Parms().Risk.ranges = {RiskRangeRec{QStringLiteral("UserSalary"), 40000, 46000, 50000}};
    QString appendix, tornado;
    print(appendix, tornado, true);
    Parms().Risk = saved;
    const QString text = appendix.simplified();
    EXPECT_TRUE(text.contains(DllLoadString(24038)));
    // Each input's row: its name, then its figures or "fixed" and how it is varied (a row too
    // wide for the page goes on in a further band, under its name again).
    const QStringList lines = appendix.mid(appendix.indexOf(DllLoadString(24038))).split(u'\n');
    // The two spaces after the caption are the column gap of the -layout text, which keeps out a
    // longer name beginning with the same words. A caption with no row comes back alone and fails
    // the comparison.
    const auto lineOf = [&](const QString& caption) {
        QString found = caption;
        for (const QString& l : lines)
            if (l.trimmed().startsWith(caption + QStringLiteral("  ")))
                found += QLatin1Char(' ') + l.trimmed().mid(caption.size());
        return found.simplified().toStdString();
    };
    EXPECT_EQ(lineOf(QStringLiteral("Number of users")),
              (QStringLiteral("Number of users 400.00 ") + DllLoadString(24033)).toStdString());
    EXPECT_EQ(lineOf(QStringLiteral("Average user salary")),
              (QStringLiteral("Average user salary 40,000.00 46,000.00 50,000.00 ") +
               DllLoadString(24034))
                  .toStdString());
    // This input has neither a fixed mark nor a range, so it gets the 20% spread: 12.00 x 0.8 =
    // 9.60 and 12.00 x 1.2 = 14.40.
    EXPECT_EQ(lineOf(QStringLiteral("Annual user growth (%)")),
              (QStringLiteral("Annual user growth (%) 9.60 12.00 14.40 ") +
               sPrint(DllLoadString(24035), {QStringLiteral("20")}))
                  .toStdString());
}
