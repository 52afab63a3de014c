// quillon-report with an analysis written by an editor that saves UTF-8 without a byte-order
// mark: the names come out as they were typed.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "cli/Commands.h"
#include "results/ReportTool.h"

namespace {

TEST(ReportEncoding, Utf8NamesWithoutTheMarkArePrintedAsTyped) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both settings directories of the child process point into the temporary directory, so the
    // run neither picks up nor changes what the user's account keeps there.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("XDG_STATE_HOME"), config.path());

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUILLON_PROGRAM_DIR "/quillon-report"),
            {QStringLiteral("run"), QStringLiteral(QUILLON_TEST_DATA "/support/UTF8.KVT"),
             QStringLiteral("--format"), QStringLiteral("json")});
    // waitForFinished also returns false when the program cannot be started or takes longer than
    // 30 seconds, so the test ends here instead of judging the output of an unfinished run.
    ASSERT_TRUE(p.waitForFinished(30000));
    // Read before the checks below, because their failure messages print it.
    const QByteArray err = p.readAllStandardError();
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), quillon::ReportExit::Ok) << err.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(report.value(QStringLiteral("company")).toString(),
              QString::fromUtf8("\u5317\u4eac\u6d77\u6e2f\u4f9b\u5e94 M\u00fcller & S\u00f8n"));
}

}  // namespace
