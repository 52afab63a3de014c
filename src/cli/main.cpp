// quillon-report: the result tables of an analysis on standard output, or its printed report as a
// PDF file, without a display.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

#include "cli/Commands.h"
#include "support/NativePath.h"

int main(int argc, char* argv[]) {
    // The arguments as given: a file name that is not valid UTF-8 keeps its bytes.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << quillon::PathFromNative(QByteArray(argv[i]));
    // The PDF report needs fonts, and so a GUI application; without a display the offscreen
    // platform gives one. The tables need neither.
    std::unique_ptr<QCoreApplication> app;
    if (quillon::ReportToolNeedsFonts(args)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return quillon::RunReportTool(args, QCoreApplication::applicationDirPath(), out, err);
}
