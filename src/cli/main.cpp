// quillon-report: the result tables of an analysis on standard output, without a display.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "results/ReportTool.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return quillon::RunReport(args, QCoreApplication::applicationDirPath(), out, err);
}
