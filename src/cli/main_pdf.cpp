// quillon-report-pdf: quillon-report with the GUI library, which the printed report needs for its
// fonts. quillon-report becomes this program for the pdf command (main.cpp); it runs every
// command the same way.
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
