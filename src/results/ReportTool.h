#pragma once
// quillon-report: opens an analysis without any window, runs the models and writes every view's
// table (as the analysis window shows it), then the net present value, the rate of return and
// the payback, as text, CSV or JSON. Everything but main() lives here so that it can be tested.
//
// Exit status (ReportExit, listed in ReportUsage and the README): 0 done; 1 bad command line; 2 a
// file that cannot be opened or is not an analysis of this program (the program's message on
// standard error, nothing on standard output); 3 the program could not start (string library,
// defaults file entry); 4 written, but some figures could not be computed (they read
// "{unavailable}"), a model failed and the run fell back to an earlier parameter set, or the open
// warned (the data file could not be used and the default figures stand in for it, or values
// outside the entry fields' ranges were corrected); 5 the output could not be written (an output
// file or trace file the output rule refuses, a write error on the file or on standard output);
// 6 the analysis opened but the output cannot be made from it. 0 and 4 always mean that the
// whole output was written.

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

#include "support/Msg.h"

namespace quillon {

namespace ReportExit {
constexpr int Ok = 0;
constexpr int Usage = 1;
constexpr int FileRefused = 2;
constexpr int StartUp = 3;
constexpr int Unavailable = 4;     // written, with warnings
constexpr int OutputFailed = 5;    // the output could not be written (path refused, write error)
constexpr int NothingWritten = 6;  // the analysis opened but the output cannot be made from it
}  // namespace ReportExit

enum class ReportFormat { Text, Csv, Json };

struct ReportOptions {
    bool help = false;
    bool defaults = false;  // the defaults file instead of an analysis file
    QString file;
    int view = 0;  // 0 = every view
    ReportFormat format = ReportFormat::Text;
    QString traceFile;  // --trace: the trace log goes here; without it nothing is written
};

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

struct TableModelData;
struct ChartDescription;

// The writers of the formats, for other reports that use them: a table as padded text lines
// (cells made safe for a terminal), a table and a chart as JSON objects.
void WriteTextTable(const TableModelData& t, QTextStream& out);
QJsonObject TableJson(const TableModelData& t);
QJsonObject ChartJson(const ChartDescription& c);

// Files of another kind that the tool reports (the feature comparison, which builds on these
// writers, registers itself here): when handles(path) is true after start-up, run writes the
// report and gives the exit status.
struct OtherFileReport {
    std::function<bool(const QString& path)> handles;
    std::function<int(const ReportOptions& opt, const QString& path, QTextStream& out,
                      QTextStream& err)>
        run;
};
void SetOtherFileReport(OtherFileReport report);

// The value of the option args[i] (the next argument), i moved onto it; false with "OPTION needs
// a value" when none follows. Every command of the tool reads its options' values this way.
bool TakeOptionValue(const QStringList& args, int& i, QString& value, QString& error);

// Parses the arguments after the program name. False with a reason for a bad command line.
bool ParseReportArgs(const QStringList& args, ReportOptions& opt, QString& error);
QString ReportUsage();
// The exit statuses and their meanings as ReportUsage lists them, in order.
QList<QPair<int, QString>> ReportExitStatuses();
// A bad command line: the reason and the usage text on err; the exit status to give.
int ReportUsageError(QTextStream& err, const QString& error);
// The exit status of a run that wrote its output: a calculation error recorded while writing is
// shown first; Ok only when the output is complete and no error was recorded.
int ReportExitAfterRun(bool complete);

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

// Whether a file named on the command line for output may be written (OutputPath.h's rule
// against reads). False, with the reason on err, when it may not.
bool ReportOutputAllowed(const QString& out, const QStringList& reads, QTextStream& err);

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

// The end of a command that wrote to out: out is flushed and its state checked. status when
// everything reached it; OutputFailed with the system's reason on err when it did not (a full
// disk, a closed pipe), whatever status was.
int ReportFinishOutput(QTextStream& out, QTextStream& err, int status);

// Opens the analysis of the options read-only: a common file (with the data file it names), a
// data file of this program, or the defaults. Messages go to err; false when refused. *warned
// (when given) tells whether the open warned (data file not usable, values corrected).
bool ReportOpen(const ReportOptions& opt, QTextStream& err, bool* warned = nullptr);

// Writes the report of the program-wide parameter and result sets. Returns true when every
// figure could be computed.
bool WriteReport(const ReportOptions& opt, QTextStream& out);

// The whole tool: args without the program name. Nothing is written to out unless the analysis
// was opened.
int RunReport(const QStringList& args, const QString& programDir, QTextStream& out,
              QTextStream& err);

}  // namespace quillon
