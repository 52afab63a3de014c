#pragma once
// Where quillon-report writes: the output stream with its write check, messages on the error
// stream, the usage error, and the output-path rule for files named on the command line.

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "support/Msg.h"

namespace quillon {

// A message on the error stream, line by line, so that it keeps its lines while a name in it
// cannot send control characters to the terminal.
void WriteMessageLines(QTextStream& err, const QString& text);

// Messages of the program go to the tool's error stream, line by line and safe for a terminal; a
// question is answered with the harmless button, since nobody can press one. Installed while it
// lives.
class ReportSink : public MessageSink {
public:
    explicit ReportSink(QTextStream& err);
    ~ReportSink() override;
    ReportSink(const ReportSink&) = delete;
    ReportSink& operator=(const ReportSink&) = delete;
    int show(const QString& text, int style, const QString& caption) override;

private:
    QTextStream& err_;
    MessageSink* previous_;
};

// A bad command line: the reason and the usage text on err; the exit status to give.
int ReportUsageError(QTextStream& err, const QString& error);

// The end of a command that wrote to out: out is flushed and its state checked. status when
// everything reached it; OutputFailed with the system's reason on err when it did not (a full
// disk, a closed pipe), whatever status was.
int ReportFinishOutput(QTextStream& out, QTextStream& err, int status);

// Whether a file named on the command line for output may be written (OutputPath.h's rule
// against reads). False, with the reason on err, when it may not.
bool ReportOutputAllowed(const QString& out, const QStringList& reads, QTextStream& err);

}  // namespace quillon
