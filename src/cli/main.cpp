// quillon-report: the result tables of an analysis on standard output, without a display.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "features/FeatureReport.h"
#include "results/ReportTool.h"
#include "support/NativePath.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The arguments as given: a file name that is not valid UTF-8 keeps its bytes.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << quillon::PathFromNative(QByteArray(argv[i]));
    quillon::InstallComparisonReport();
    return quillon::RunReport(args, QCoreApplication::applicationDirPath(), out, err);
}
