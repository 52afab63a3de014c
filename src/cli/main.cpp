// quillon-report: the result tables of an analysis on standard output, without a display. The
// printed report needs the GUI library for its fonts, and loading that library costs more than
// the rest of a run: for the pdf command this program becomes quillon-report-pdf beside it
// (main_pdf.cpp, the same tool linked with the GUI library), so the other commands start
// without it.
#include <unistd.h>

#include <QCoreApplication>
#include <QTextStream>
#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/Commands.h"
#include "cli/Exit.h"
#include "results/ReportOutput.h"
#include "support/NativePath.h"

namespace {
// The command line as the program was given it, kept before the application object sees it (Qt
// takes its own options out of argv).
std::vector<char*> g_args;
}  // namespace

namespace quillon {

// The pdf command of this program: the same command line, run by quillon-report-pdf.
int PdfCommand(const ReportOptions&, const QString& programDir, QTextStream& out,
               QTextStream& err) {
    out.flush();
    err.flush();
    const QString helper = programDir + QStringLiteral("/quillon-report-pdf");
    const QByteArray path = NativePath(helper);
    std::vector<char*> argv{const_cast<char*>(path.constData())};
    argv.insert(argv.end(), g_args.begin() + 1, g_args.end());
    argv.push_back(nullptr);
    ::execv(path.constData(), argv.data());
    const int error = errno;  // only reached when the program could not be started
    err << "quillon-report: the PDF part of the tool, " << TerminalSafeText(helper)
        << ", could not be started: " << QString::fromLocal8Bit(std::strerror(error)) << '\n';
    err.flush();
    return ReportExit::StartUp;
}

}  // namespace quillon

int main(int argc, char* argv[]) {
    g_args.assign(argv, argv + argc);
    // The arguments as given: a file name that is not valid UTF-8 keeps its bytes.
    QStringList args;
    for (int i = 1; i < argc; ++i) args << quillon::PathFromNative(QByteArray(argv[i]));
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return quillon::RunReportTool(args, QCoreApplication::applicationDirPath(), out, err);
}
