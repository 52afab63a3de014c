#pragma once
// quillon-report pdf: the printed report of an analysis as a PDF file, without a display.
// Needs a QGuiApplication (fonts); the offscreen platform serves.

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "report/Report.h"

namespace quillon {

struct PdfToolOptions {
    bool help = false;
    bool defaults = false;
    QString file;
    QString out;
    ReportRequest request;
    QString traceFile;
};

// Parses the arguments after the program name, starting with "pdf".
bool ParsePdfArgs(const QStringList& args, PdfToolOptions& opt, QString& error);

// The whole subcommand; the exit codes of quillon-report (ReportExit). An output file that the
// output rule refuses (a file the command reads, or no regular file) or that cannot be written
// gives a message and OutputFailed, and leaves nothing behind.
int RunPdfReport(const QStringList& args, const QString& programDir, QTextStream& out,
                 QTextStream& err);

}  // namespace quillon
