// quillon-report: the result tables of an analysis on standard output, or its printed report as a
// PDF file, without a display.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <memory>

#include "features/FeatureReport.h"
#include "report/ReportPdfTool.h"
#include "results/ReportTool.h"
#include "risk/RiskReport.h"
#include "support/NativePath.h"

int main(int argc, char* argv[]) {
    // The PDF report needs fonts, and so a GUI application; without a display the offscreen
    // platform gives one. The tables need neither.
    const bool pdf = argc > 1 && std::strcmp(argv[1], "pdf") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (pdf) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The arguments as given: a file name that is not valid UTF-8 keeps its bytes.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << quillon::PathFromNative(QByteArray(argv[i]));
    quillon::InstallComparisonReport();
    const QString dir = QCoreApplication::applicationDirPath();
    if (quillon::IsRiskReportCommand(args)) return quillon::RunRiskReport(args, dir, out, err);
    return pdf ? quillon::RunPdfReport(args, dir, out, err)
               : quillon::RunReport(args, dir, out, err);
}
