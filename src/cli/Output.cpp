/*
 * Carries the tool's messages to the error stream and guards what it writes. While a ReportSink
 * lives, program messages pass through its show to WriteMessageLines, which the output checks
 * below use too. A command asks ReportOutputAllowed before writing and ends with
 * ReportFinishOutput, whose result is the exit status.
 */
#include "cli/Output.h"

#include <QIODevice>
#include <cerrno>
#include <cstring>

#include "cli/Exit.h"
#include "cli/Options.h"
#include "results/ReportOutput.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/OutputPath.h"
#include "support/Util.h"

namespace quillon {

// CRLF becomes LF first, so no carriage return from a line end reaches TerminalSafeText. Empty
// text still writes one empty line.
void WriteMessageLines(QTextStream& err, const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = t.split(QLatin1Char('\n'));
    for (QString& line : lines) line = TerminalSafeText(line);
    err << lines.join(QLatin1Char('\n')) << '\n';
    err.flush();
}

// The former sink is read before this one is installed. Nested sinks must end in reverse order,
// and err must outlive the object.
ReportSink::ReportSink(QTextStream& err) : err_(err), previous_(CurrentMessageSink()) {
    SetMessageSink(this);
}

ReportSink::~ReportSink() { SetMessageSink(previous_); }

int ReportSink::show(const QString& text, int style, const QString&) {
    WriteMessageLines(err_, text);
    // The low three bits select the buttons; other style bits do not alter the answer.
    switch (style & 7) {
    case MsgStyle::YesNo: return MsgResult::No;
    case MsgStyle::OkCancel:
    case MsgStyle::YesNoCancel: return MsgResult::Cancel;
    default: return MsgResult::Ok;
    }
}

int ReportUsageError(QTextStream& err, const QString& error) {
    err << "quillon-report: " << error << "\n\n" << ReportUsage();
    err.flush();
    return ReportExit::Usage;
}

int ReportFinishOutput(QTextStream& out, QTextStream& err, int status) {
    // QTextStream buffers, so a write error may show only after the flush.
    out.flush();
    if (out.status() == QTextStream::Ok) return status;
    QString reason = out.device() ? out.device()->errorString() : QString();
    if (reason.isEmpty()) reason = QString::fromLocal8Bit(std::strerror(EIO));
    // --help writes before the string library is bound.
    const QString text = StringLibraryLoaded()
                             ? DllLoadString(23102)
                             : QStringLiteral("The output could not be written: %s");
    WriteMessageLines(err, sPrint(text, {reason}));
    return ReportExit::OutputFailed;
}

bool ReportOutputAllowed(const QString& out, const QStringList& reads, QTextStream& err) {
    const QString problem = OutputPathProblem(AbsolutePath(out), reads);
    if (problem.isEmpty()) return true;
    WriteMessageLines(err,
                      QStringLiteral("quillon-report: ") + out + QStringLiteral(": ") + problem);
    return false;
}

}  // namespace quillon
