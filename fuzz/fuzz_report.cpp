// Fuzz target over the whole report of one analysis, as `quillon-report run FILE --format json`
// makes it. The input holds the common file and, after the first form-feed byte (0x0C), the data
// file; the common file is written as ANALYSIS.KVT and the data file beside it as DATA.HX4 (so
// a common file reaches it with "[TIVA] File=DATA.HX4"). Without a form feed there is no data
// file, and the common file opens as a new analysis.
//
// Checked: a refused file writes nothing to standard output; an opened one writes a JSON object
// that QJsonDocument parses; the exit status is one the tool documents for a usable command line.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "cli/Commands.h"
#include "results/ReportTool.h"
#include "support/Ini.h"

using namespace quillon;

namespace {

QString g_programDir;
QString g_common;
QString g_data;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const QString dir = fuzz::SetUp(argc, argv);
    // The string library, the settings and the templates lie beside the fuzzer, as beside the
    // report tool.
    g_programDir = QCoreApplication::applicationDirPath();
    g_common = dir + QStringLiteral("/ANALYSIS.KVT");
    g_data = dir + QStringLiteral("/DATA.HX4");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype ff = input.indexOf('\f');
    fuzz::WriteInput(g_common, ff < 0 ? input : input.left(ff));
    if (ff < 0)
        QFile::remove(g_data);
    else
        fuzz::WriteInput(g_data, input.mid(ff + 1));
    // The files were just replaced, perhaps within the same second: read them afresh.
    IniClearCache();

    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    const QStringList args{QStringLiteral("run"), g_common, QStringLiteral("--format"),
                           QStringLiteral("json")};
    const int rc = RunReportTool(args, g_programDir, out, err);
    out.flush();
    err.flush();

    switch (rc) {
    case ReportExit::FileRefused:
        if (!outText.isEmpty()) fuzz::Fail("a refused file wrote a report", outText.left(2000));
        return 0;
    case ReportExit::Ok:
    case ReportExit::Unavailable: {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(outText.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            fuzz::Fail("the report is not a JSON object",
                       error.errorString() + QStringLiteral(" at ") +
                           QString::number(error.offset) + QLatin1Char('\n') + outText.left(4000));
        return 0;
    }
    default:
        fuzz::Fail("unexpected exit status", QString::number(rc) + QLatin1Char('\n') + errText);
    }
}
