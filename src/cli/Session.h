#pragma once
// What every quillon-report command does before its output: the start-up without windows, the
// trace log of --trace, the program's messages on the error stream, and opening the file named.

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

#include "cli/Options.h"
#include "cli/Output.h"
#include "document/UserFile.h"

namespace quillon {

// The program's start-up without windows (the one the program runs, see StartUp): program
// directory, string library, international settings, preferences, the defaults file entry, the
// results texts. False (with the reason on err) when the program could not start: the string
// library cannot be loaded, or the settings name no defaults file in the program directory.
// Nothing is written: the settings are only read (the user's own when the
// program directory is read-only and they have some), and the trace log, with tracing on, goes
// to traceFile only.
bool ReportStartUp(const QString& programDir, QTextStream& err,
                   const QString& traceFile = QString());

// The files a command that reports path reads: the program's own (ProgramFiles), the file itself
// and, for a common file, the data file it names (also when that cannot be used). No output may
// replace one of them. An empty path: the program's own only (--defaults).
QStringList ReportReadFiles(const QString& path);
QStringList ReportReadFiles(const UserFile& file);

// The trace log of --trace. Start-up holds its records in memory (TraceInitReadOnly): the
// settings and defaults files are known only once it ran. release() then writes them to the
// trace file and the rest of the run after them, unless the output rule refuses that file for
// the files of input: the log is then dropped, the reason is on err, and release() is false (the
// command writes nothing and gives OutputFailed). A command that ends before it released the log
// (start-up failed) has it released when this object ends.
class ReportTrace {
public:
    // also: further files the trace must not go into (the command's output file)
    ReportTrace(const QString& traceFile, const QString& input, QTextStream& err,
                const QStringList& also = {});
    ~ReportTrace();
    ReportTrace(const ReportTrace&) = delete;
    ReportTrace& operator=(const ReportTrace&) = delete;
    bool release();

private:
    QString file_, input_;
    QTextStream& err_;
    QStringList also_;
    bool released_ = false;
    bool ok_ = true;
};

// A command's start: the trace log, the start-up, the message sink, then the trace released.
// failed() gives the exit status when the command must stop (StartUp, OutputFailed).
class ReportSession {
public:
    // output: the command's output file, which the trace must not go into
    ReportSession(const ReportOptions& opt, const QString& programDir, QTextStream& err,
                  const QString& output = QString());
    ReportSession(const ReportSession&) = delete;
    ReportSession& operator=(const ReportSession&) = delete;
    std::optional<int> failed() const { return failed_; }

private:
    ReportTrace trace_;
    std::optional<ReportSink> sink_;
    std::optional<int> failed_;
};

// Opens an analysis read-only: a common file (with the data file it names) or a data file of
// this program, checked beforehand; or the defaults. Messages go to err; false when refused.
// *warned (when given) tells whether the open warned (data file not usable, values corrected).
bool ReportOpenFile(const UserFile& file, QTextStream& err, bool* warned = nullptr);
bool ReportOpenDefaults(QTextStream& err);
// The same for the file (or --defaults) of the options; file is that file as CheckUserFile found
// it, for a command that looked at it first.
bool ReportOpen(const ReportOptions& opt, QTextStream& err, bool* warned = nullptr);
bool ReportOpen(const ReportOptions& opt, const UserFile& file, QTextStream& err,
                bool* warned = nullptr);

}  // namespace quillon
