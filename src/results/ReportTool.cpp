/*
 * Runs one report command from its argument list to an exit status. RunReport parses the
 * arguments, starts the program state without permission to write, opens the file, runs the models
 * and writes tables and figures of merit, with charts and results texts added in JSON. Output goes
 * to one stream and messages to another. The steps share program-wide state (parameters, results,
 * the recorded calculation error, the message sink), so their order matters: start-up, then
 * opening, then models, then writing. Warnings and figures that could not be computed do not stop
 * the output; they change the exit status.
 */
#include "results/ReportTool.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstring>

#include "document/Document.h"
#include "model/FileProblems.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "model/Results.h"
#include "results/ReportOutput.h"
#include "results/StartUp.h"
#include "results/TableExport.h"
#include "results/ViewChart.h"
#include "results/ViewCommon.h"
#include "results/ViewTable.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/NativePath.h"
#include "support/OutputPath.h"
#include "support/Trace.h"
#include "support/Util.h"

namespace quillon {

// A message on the error stream, line by line, so that it keeps its lines while a name in it
// cannot send control characters to the terminal.
void WriteMessageLines(QTextStream& err, const QString& text) {
    // The split comes before the escaping: TerminalSafeText applied to the whole text would turn
    // each line end into \x0A and run the message into one line. CR LF pairs are reduced first,
    // since a carriage return left at the end of a line would show as \x0D.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = t.split(QLatin1Char('\n'));
    for (QString& line : lines) line = TerminalSafeText(line);
    err << lines.join(QLatin1Char('\n')) << '\n';
    err.flush();
}

namespace {

void Message(QTextStream& err, const FileMessage& m) { WriteMessageLines(err, FileMessageText(m)); }

constexpr int32_t kNotDataFile = StrId(1013);
constexpr int32_t kCouldNotLoad = StrId(1014);
constexpr int32_t kNoDefaults = StrId(1017);

// The messages of an open on err; false when the analysis was not opened as a whole. Warnings
// (the default figures standing in for a data file, corrected values) set *warned.
bool ReportOpenResult(const OpenResult& r, QTextStream& err, bool* warned) {
    // Messages and warnings are all written, but they count differently: one message is enough to
    // return false even when the outcome is not Refused, while warnings leave the result alone.
    // *warned is set to true here and not cleared, so the caller clears it beforehand.
    for (const FileMessage& m : r.messages) Message(err, m);
    for (const FileMessage& m : r.warnings) Message(err, m);
    if (warned && !r.warnings.isEmpty()) *warned = true;
    return r.outcome != OpenOutcome::Refused && r.messages.isEmpty();
}

// ---- Text ------------------------------------------------------------------------------------

// Cells are made safe for a terminal before they are padded, so the columns stay in line.
QString Padded(const QString& cell, int width, CellAlign align) {
    // The width is measured on the escaped text, because one character can grow: a tab becomes
    // \x09, which is four columns. A text wider than its column is written whole rather than cut,
    // which pushes the rest of that line to the right.
    const QString text = TerminalSafeText(cell);
    if (text.size() >= width) return text;
    return align == CellAlign::Left ? text.leftJustified(width) : text.rightJustified(width);
}

// Each cell takes the width and alignment at its own index, so t.widths and t.align must hold at
// least as many entries as cells. With widths 5 and 6, "Total" left and "12" right give "Total",
// the separating space, then "12" after four blanks. Padding at the line's end is cut, so a
// left-aligned last column leaves no trailing blanks.
QString TextLine(const QStringList& cells, const TableModelData& t) {
    QString line;
    for (int c = 0; c < cells.size(); ++c) {
        if (c > 0) line += QLatin1Char(' ');
        line += Padded(cells[c], t.widths[c], t.align[c]);
    }
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    return line;
}

}  // namespace

// The header line goes through the same TextLine as the rows, so headers take the width and
// alignment of the figures below them.
void WriteTextTable(const TableModelData& t, QTextStream& out) {
    out << TextLine(t.headers, t) << '\n';
    for (const QStringList& row : t.cells) out << TextLine(row, t) << '\n';
}

// ---- JSON ------------------------------------------------------------------------------------

QJsonObject TableJson(const TableModelData& t) {
    // Cell texts and numbers are put in raw, without terminal escapes; WriteReport passes the
    // finished tree through JsonSafeValue. The loops run to t.rows and t.cols, not to the list
    // sizes, so the headers, widths, alignments and model years must cover every column, and the
    // cells, values and row styles every row.
    QJsonObject o;
    o[QStringLiteral("view")] = t.view;
    o[QStringLiteral("name")] = sGetViewNameFromType(t.view);
    o[QStringLiteral("rowCount")] = t.rows;
    o[QStringLiteral("columnCount")] = t.cols;
    o[QStringLiteral("fixedColumns")] = t.fixedCols;
    QJsonArray cols;
    for (int c = 0; c < t.cols; ++c) {
        QJsonObject col;
        col[QStringLiteral("header")] = t.headers[c];
        col[QStringLiteral("width")] = t.widths[c];
        col[QStringLiteral("align")] =
            t.align[c] == CellAlign::Left ? QStringLiteral("left") : QStringLiteral("right");
        col[QStringLiteral("modelYear")] = t.modelYears[c];
        cols.append(col);
    }
    o[QStringLiteral("columns")] = cols;
    QJsonArray rows;
    for (int r = 0; r < t.rows; ++r) {
        QJsonObject row;
        // Rows are numbered from 1 in the output, while r counts from 0.
        row[QStringLiteral("row")] = r + 1;
        row[QStringLiteral("emphasised")] = t.rowStyle[r] == CellStyle::Emphasised;
        QJsonArray cells, values;
        for (int c = 0; c < t.cols; ++c) {
            cells.append(t.cells[r][c]);
            // A cell without a figure adds a null instead of being left out, so values[i] belongs
            // to cells[i] for every column.
            const std::optional<double>& v = t.values[r][c];
            values.append(v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null));
        }
        row[QStringLiteral("cells")] = cells;
        row[QStringLiteral("values")] = values;
        rows.append(row);
    }
    o[QStringLiteral("rows")] = rows;
    return o;
}

// Like TableJson, this leaves lone surrogates and non-finite numbers in place; a caller that
// writes the object must run JsonSafeValue over it, as WriteReport does.
QJsonObject ChartJson(const ChartDescription& c) {
    QJsonObject o;
    o[QStringLiteral("kind")] = c.kind;
    o[QStringLiteral("style")] = c.style;
    o[QStringLiteral("title")] = c.title;
    o[QStringLiteral("pointLabels")] = QJsonArray::fromStringList(c.pointLabels);
    QJsonArray sets;
    for (int i = 0; i < c.sets.size(); ++i) {
        QJsonObject s;
        s[QStringLiteral("legend")] = c.sets[i].legend;
        QJsonArray values;
        for (double v : c.sets[i].values) values.append(v);
        s[QStringLiteral("values")] = values;
        sets.append(s);
    }
    o[QStringLiteral("sets")] = sets;
    QJsonArray colours;
    for (int col : c.colours) colours.append(col);
    o[QStringLiteral("colours")] = colours;
    o[QStringLiteral("colourPerPoint")] = c.colourPerPoint;
    o[QStringLiteral("showLegend")] = c.showLegend;
    o[QStringLiteral("yAxisTitle")] = c.yAxisTitle;
    o[QStringLiteral("yAxisMax")] = c.yAxisMax;
    o[QStringLiteral("scale")] = c.scale;
    o[QStringLiteral("fallback")] = c.fallback;
    return o;
}

namespace {

OtherFileReport& OtherReport() {
    // The static inside the function is created on first use, so SetOtherFileReport may be called
    // at any point of program start, even from another static's constructor.
    static OtherFileReport report;
    return report;
}

}  // namespace

// The sink in force is saved before this object replaces it, and the destructor puts it back.
// Nested sinks must therefore end in the reverse order of their creation, and err must outlive the
// object.
ReportSink::ReportSink(QTextStream& err) : err_(err), previous_(CurrentMessageSink()) {
    SetMessageSink(this);
}

ReportSink::~ReportSink() { SetMessageSink(previous_); }

// Nobody can answer a message box here, so after the text is written the declining answer is
// returned: No for Yes/No, Cancel wherever Cancel is offered, Ok otherwise. The mask keeps the
// three low bits, which hold the button set, so icon bits in the style do not affect the choice.
int ReportSink::show(const QString& text, int style, const QString&) {
    WriteMessageLines(err_, text);
    switch (style & 7) {
    case MsgStyle::YesNo: return MsgResult::No;
    case MsgStyle::OkCancel:
    case MsgStyle::YesNoCancel: return MsgResult::Cancel;
    default: return MsgResult::Ok;
    }
}

// Replaces the handler set before. RunReport looks at it after start-up and before opening the
// file, so it has to be set before RunReport is called.
void SetOtherFileReport(OtherFileReport report) { OtherReport() = std::move(report); }

namespace {

// The exit statuses as the usage text lists them: the number, then its meaning wrapped at 80
// columns under itself.
QString ExitStatusLines() {
    // The indent is two blanks plus the number padded to three columns, so the meaning starts in
    // the sixth column and wrapped lines begin there too.
    constexpr int kIndent = 5;
    constexpr int kWidth = 80;
    QString text;
    for (const auto& [status, meaning] : ReportExitStatuses()) {
        QString line = QStringLiteral("  ") + QString::number(status).leftJustified(kIndent - 2);
        int used = kIndent;
        bool first = true;
        for (const QString& word : meaning.split(QLatin1Char(' '))) {
            // The 1 is the blank before the word. With 74 columns used, a word of five letters
            // ends exactly at column 80 and stays; one of six goes to the next line. The test on
            // first keeps a word too long for any line from producing an empty line before it.
            if (!first && used + 1 + word.size() > kWidth) {
                line += QLatin1Char('\n') + QString(kIndent, QLatin1Char(' '));
                // The column count restarts with the new line; line.size() could not serve, since
                // line holds all the wrapped lines of this status. Setting first again suppresses
                // the blank in front of the word.
                used = kIndent;
                first = true;
            }
            if (!first) {
                line += QLatin1Char(' ');
                ++used;
            }
            line += word;
            used += int(word.size());
            first = false;
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

QString ReportUsage() {
    const QString text = QStringLiteral(
        "Usage: quillon-report run FILE [--view N] [--format text|csv|json]\n"
        "       quillon-report run --defaults [--view N] [--format text|csv|json]\n"
        "       quillon-report pdf FILE --out OUT.pdf [--report summary|view N|full]\n"
        "                          [--profile-summary] [--risk-appendix]\n"
        "       quillon-report sensitivity FILE [--format text|csv|json]\n"
        "       quillon-report risk FILE [--runs N] [--seed S] [--format text|csv|json]\n"
        "       quillon-report --help\n"
        "\n"
        "Opens an analysis (a common file .KVT with the data file it names, or a data file\n"
        ".HX4), runs the models and writes the result table of every view as the analysis\n"
        "window shows it, then the net present value, the rate of return and the payback.\n"
        "sensitivity runs the models with each estimated input at its low and its high and\n"
        "lists the inputs by the swing of the net present value; risk draws every input\n"
        "from its range N times (10,000 unless the analysis says otherwise) and gives the\n"
        "spread of the figures. Both take the ranges saved with the analysis.\n"
        "A feature comparison (.HXF, or FEATURE.DAT) gives its category tables, the summary\n"
        "with every category expanded and the mandatory-requirements text instead.\n"
        "\n"
        "  --defaults      use the defaults file instead of FILE\n"
        "  --view N        only view N (1 Implementation ... 7 Summary)\n"
        "  --format F      text (default), csv, or json (cell texts, raw numbers, charts and\n"
        "                  results texts)\n"
        "  --runs N        risk: the number of runs\n"
        "  --seed S        risk: the seed of the random draws (the same seed, the same figures)\n"
        "  --trace FILE    trace into FILE (appended); without it nothing is written\n"
        "\n"
        "pdf writes the printed report into OUT.pdf: the full report (cover sheet, executive\n"
        "summary, the seven views) unless --report asks for the executive summary or one\n"
        "view; --profile-summary adds the appendix that lists every input to a full report,\n"
        "--risk-appendix the sensitivity and risk appendix (its tornado, NPV histogram and\n"
        "risk figures, with the runs and seed saved with the analysis). For a feature\n"
        "comparison it prints every category's table and then the summary (table, chart\n"
        "and mandatory-requirements text), or with --report view N that one view.\n"
        "  --help          this text\n"
        "\n"
        "No output replaces a file the command reads (the analysis, its data file, the\n"
        "settings, defaults, FEATURE.DAT) or anything that is not a regular file.\n"
        "\n"
        "Exit status (the messages are on standard error):\n");
    // The list comes from ReportExitStatuses, so a status added there appears in the usage text
    // with no edit here.
    return text + ExitStatusLines();
}

QList<QPair<int, QString>> ReportExitStatuses() {
    return {
        {ReportExit::Ok, QStringLiteral("done: the whole output was written")},
        {ReportExit::Usage, QStringLiteral("bad command line (the reason, then the usage text)")},
        {ReportExit::FileRefused,
         QStringLiteral("the file was not opened: missing, unreadable, or not an analysis or "
                        "comparison of this program")},
        {ReportExit::StartUp, QStringLiteral("the program could not start (string library, "
                                             "settings, defaults file entry)")},
        {ReportExit::Unavailable,
         QStringLiteral("written, with warnings: some figures could not be computed, a model "
                        "failed and an earlier parameter set was used, the data file could not "
                        "be used (the default figures stand in for it), or values outside what "
                        "the entry windows accept were corrected")},
        {ReportExit::OutputFailed,
         QStringLiteral("the output could not be written: the output or trace file is a file "
                        "the command reads or not a regular file, or writing it or standard "
                        "output failed")},
        {ReportExit::NothingWritten,
         QStringLiteral("nothing written: the analysis opened, but the output cannot be made "
                        "from it (such as stored ranges that cannot be used)")},
    };
}

// On success i is left on the value, and the caller's loop then steps past it. The next argument
// is taken whatever it looks like: "--format --view" reads --view as the format, which is then
// refused as unknown. At the end of the list i and value stay unchanged.
bool TakeOptionValue(const QStringList& args, int& i, QString& value, QString& error) {
    if (i + 1 >= args.size()) {
        error = args[i] + QStringLiteral(" needs a value");
        return false;
    }
    value = args[++i];
    return true;
}

// Uses built-in texts throughout, so it works before start-up has loaded the string library.
int ReportUsageError(QTextStream& err, const QString& error) {
    err << "quillon-report: " << error << "\n\n" << ReportUsage();
    err.flush();
    return ReportExit::Usage;
}

int ReportExitAfterRun(bool complete) {
    // The error is held as a copy, so its number can still be tested after ClearCalcError below.
    // Showing it goes through the program's message call, which is why RunReport keeps its
    // ReportSink alive until this has returned.
    const CalcError e = RecordedCalcError();
    if (e.number != 0) {
        DisplayViewCalcErrorMsg(e.number, e.text);
        ClearCalcError();
    }
    // A recorded error lowers the status even when the caller reports the output as complete.
    return complete && e.number == 0 ? ReportExit::Ok : ReportExit::Unavailable;
}

bool ParseReportArgs(const QStringList& args, ReportOptions& opt, QString& error) {
    // Starting from fresh options means nothing of an earlier parse remains. After a false return
    // opt may be half filled and error holds the reason.
    opt = ReportOptions();
    bool run = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Captures i by reference, so taking a value also moves the loop past it.
        const auto value = [&](QString& v) { return TakeOptionValue(args, i, v, error); };
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            // Help ends the parse at once: later arguments are not looked at and no command or
            // file is required, but a bad argument before it is still an error.
            opt.help = true;
            return true;
        } else if (a == QLatin1String("--defaults")) {
            opt.defaults = true;
        } else if (a == QLatin1String("--view")) {
            QString v;
            if (!value(v)) return false;
            bool ok = false;
            opt.view = v.toInt(&ok);
            // ok is false for text that is not a number and for one too large for an int; a number
            // that parses must still name a view.
            if (!ok || !IsValidView(opt.view)) {
                error = QStringLiteral("--view takes a view number from 1 to 7, not ") + v;
                return false;
            }
        } else if (a == QLatin1String("--format")) {
            QString v;
            if (!value(v)) return false;
            if (v == QLatin1String("text"))
                opt.format = ReportFormat::Text;
            else if (v == QLatin1String("csv"))
                opt.format = ReportFormat::Csv;
            else if (v == QLatin1String("json"))
                opt.format = ReportFormat::Json;
            else {
                error = QStringLiteral("unknown format: ") + v;
                return false;
            }
        } else if (a == QLatin1String("--trace")) {
            if (!value(opt.traceFile)) return false;
            // An empty name has to be refused, because ReportStartUp takes an empty trace file to
            // mean that tracing is off.
            if (opt.traceFile.isEmpty()) {
                error = QStringLiteral("--trace needs a file name");
                return false;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option: ") + a;
            return false;
        } else if (!run) {
            // The first argument that is not an option must be the command. Options may stand
            // anywhere, so "--view 3 run FILE" parses the same as "run FILE --view 3".
            if (a != QLatin1String("run")) {
                error = QStringLiteral("unknown command: ") + a;
                return false;
            }
            run = true;
        } else if (opt.file.isEmpty()) {
            opt.file = a;
        } else {
            error = QStringLiteral("only one file can be reported: ") + a;
            return false;
        }
    }
    if (!run) {
        error = QStringLiteral("no command given");
        return false;
    }
    // The two sides are equal in exactly the two wrong cases: --defaults with a file (true and
    // true) and neither of them (false and false). An empty file argument counts as no file.
    if (opt.defaults == !opt.file.isEmpty()) {
        error = opt.defaults ? QStringLiteral("--defaults takes no file")
                             : QStringLiteral("no file given");
        return false;
    }
    return true;
}

bool ReportStartUp(const QString& programDir, QTextStream& err, const QString& traceFile) {
    StartUpOptions options;
    options.programDir = programDir;
    options.libraryPath = StringLibraryPath(programDir);
    // With this false, StartUp asks the file system whether the program directory is writable
    // instead of testing with a scratch file, and sets up the trace through TraceInitReadOnly.
    options.mayWrite = false;
    options.traceLog = AbsolutePath(traceFile);
    // StartUp calls this after the trace set-up and before the trace opens, so the command line
    // decides whether tracing is on, in both directions. Capturing traceFile by reference works
    // because the call happens before StartUp returns.
    options.readSwitches = [&traceFile] { SetTracing(!traceFile.isEmpty()); };
    options.presentationTexts = false;  // the tool writes the results texts only
    const StartUpOutcome started = StartUp(options);
    if (!started.started()) {
        WriteMessageLines(err, started.message);
        return false;
    }
    return true;
}

QStringList ReportReadFiles(const QString& path) {
    // With --defaults the path is empty and the program's own files are the whole list.
    QStringList files = ProgramFiles();
    if (path.isEmpty()) return files;
    const QString file = AbsolutePath(path);
    // Added before any check, so the input stays protected from being overwritten even if it turns
    // out to be missing or of another kind.
    files << file;
    // Only a regular file is read for the name (a pipe would wait for a writer).
    if (FileReadProblem(file) || !IsRegularFile(file) || !ValidUserFile(file, CommonFileAppName()))
        return files;
    // A common file names its data file in this entry; without the entry the name is empty.
    const QString named =
        IniGetString(QStringLiteral("TIVA"), QStringLiteral("File"), QString(), file);
    const DataFileLookup data =
        LocateDataFile(file.left(file.lastIndexOf(QLatin1Char('/'))), named);
    // The data file is listed in every state except Unnamed and Refused, so the list does not
    // depend on whether it could be used.
    if (data.state != DataFileState::Unnamed && data.state != DataFileState::Refused)
        files << data.path;
    return files;
}

bool ReportOutputAllowed(const QString& out, const QStringList& reads, QTextStream& err) {
    // The check uses the absolute path, while the message shows the name as the user typed it.
    const QString problem = OutputPathProblem(AbsolutePath(out), reads);
    if (problem.isEmpty()) return true;
    WriteMessageLines(err,
                      QStringLiteral("quillon-report: ") + out + QStringLiteral(": ") + problem);
    return false;
}

ReportTrace::ReportTrace(const QString& traceFile, const QString& input, QTextStream& err,
                         const QStringList& also)
    : file_(traceFile), input_(input), err_(err), also_(also) {}

// Covers the early returns: if start-up fails, RunReport leaves before its own call to release,
// and the held trace is settled here.
ReportTrace::~ReportTrace() { release(); }

bool ReportTrace::release() {
    if (released_) return ok_;
    // Marked before the work, so a later call, the destructor's included, returns the stored
    // answer without checking or writing a message again.
    released_ = true;
    // With no trace held there is nothing to check, and ok_ keeps its initial value.
    if (!TraceHeld()) return ok_;
    QStringList files = ReportReadFiles(input_);
    for (const QString& f : also_) files << AbsolutePath(f);
    ok_ = ReportOutputAllowed(file_, files, err_);
    // Called for a refused file as well, with false, so the held trace does not stay pending.
    TraceReleaseHeld(ok_);
    return ok_;
}

int ReportFinishOutput(QTextStream& out, QTextStream& err, int status) {
    // The stream buffers its text, so a full disk or closed pipe may show in the status only after
    // the flush. A failure replaces the status passed in, even one that reports warnings.
    out.flush();
    if (out.status() == QTextStream::Ok) return status;
    QString reason = out.device() ? out.device()->errorString() : QString();
    // A stream without a device offers no reason, so the system's text for a general input/output
    // error stands in.
    if (reason.isEmpty()) reason = QString::fromLocal8Bit(std::strerror(EIO));
    // --help writes before the string library is bound.
    const QString text = StringLibraryLoaded()
                             ? DllLoadString(23102)
                             : QStringLiteral("The output could not be written: %s");
    WriteMessageLines(err, sPrint(text, {reason}));
    return ReportExit::OutputFailed;
}

bool ReportOpen(const ReportOptions& opt, QTextStream& err, bool* warned) {
    // The document state is program-wide, so it is reset before anything is loaded.
    ResetDocState();
    // Cleared here because ReportOpenResult can set the flag but does not clear it.
    if (warned) *warned = false;
    if (opt.defaults) {
        if (LoadDefaultParameters()) return true;
        Message(err, {kNoDefaults, QString()});
        return false;
    }
    const QString path = AbsolutePath(opt.file);
    // Checked by the file's own name: Qt's file information cannot name a file whose name is not
    // valid UTF-8.
    if (const std::optional<FileMessage> problem = FileReadProblem(path)) {
        Message(err, *problem);
        return false;
    }
    if (!IsRegularFile(path)) {
        // Reached by a path that can be read but is no regular file, such as a directory or a
        // pipe; it is refused before its contents are looked at.
        Message(err, {kCouldNotLoad, path});
        return false;
    }
    // Opening reads the files only; a common file without a usable data file of ours gives the
    // defaults completed by the common file's values, as a new analysis starts.
    if (ValidUserFile(path, CommonFileAppName()))
        return ReportOpenResult(OpenAnalysisFiles(path), err, warned);
    // The kind is settled by ValidUserFile with each application name, first the common file and
    // then the data file; the file's suffix is not consulted here.
    if (ValidUserFile(path, DataFileAppName()))
        return ReportOpenResult(OpenDataFile(path), err, warned);
    Message(err, {kNotDataFile, QString()});
    return false;
}

bool WriteReport(const ReportOptions& opt, QTextStream& out) {
    const ParameterSet& p = Parms();
    const ResultSet& r = Results();
    bool complete = true;
    // An error in a table only clears complete; the table is still written, and the caller turns
    // the result into the exit status.
    const QList<TableModelData> tables = BuildReportTables(opt.view, p, r);
    for (const TableModelData& t : tables)
        if (t.hadError) complete = false;
    // The figures of merit do not depend on opt.view, so a report limited to one view carries them
    // too.
    const QList<FigureOfMerit> merits = FiguresOfMerit(p, r);

    switch (opt.format) {
    case ReportFormat::Text:
        for (const TableModelData& t : tables) {
            WriteTextTable(t, out);
            out << '\n';
        }
        for (const FigureOfMerit& m : merits)
            out << TerminalSafeText(m.caption) << ": " << TerminalSafeText(m.text) << '\n';
        break;
    case ReportFormat::Csv: out << ResultsCsv(tables, merits); break;
    case ReportFormat::Json: {
        QJsonObject root;
        root[QStringLiteral("version")] = Names().versionText;
        // The file is null for the defaults, so a reader can tell them from a named file.
        root[QStringLiteral("file")] =
            opt.defaults ? QJsonValue(QJsonValue::Null) : QJsonValue(opt.file);
        root[QStringLiteral("comparisonNetwork")] = p.ComparisonNetwork;
        root[QStringLiteral("netCompareName")] = p.NetCompareName;
        root[QStringLiteral("numYears")] = p.NumYears;
        root[QStringLiteral("company")] = p.Customer.Company;
        QJsonArray views;
        for (const TableModelData& t : tables) {
            QJsonObject o = TableJson(t);
            const ChartDescription chart = BuildViewChart(t.view, p, r);
            // Charts are built for JSON alone, so a chart that falls back can make a JSON report
            // incomplete while text or CSV of the same analysis counts as complete.
            if (chart.fallback) complete = false;
            o[QStringLiteral("chart")] = ChartJson(chart);
            o[QStringLiteral("resultsText")] = BuildResultsText(
                t.view, sGetViewSectionNameForPresText(t.view, p.ComparisonNetwork), p, r);
            views.append(o);
        }
        root[QStringLiteral("views")] = views;
        QJsonObject figures;
        for (const FigureOfMerit& m : merits) {
            QJsonObject f;
            f[QStringLiteral("caption")] = m.caption;
            f[QStringLiteral("text")] = m.text;
            f[QStringLiteral("value")] = m.value;
            // The figures are stored under their keys, so two with the same key would leave just
            // the later one, and QJsonObject orders them by key rather than in the order of the
            // list.
            figures[m.key] = f;
        }
        root[QStringLiteral("figures")] = figures;
        // One pass over the finished tree covers tables, charts and texts together: an infinite
        // value becomes null and a lone surrogate U+FFFD before the document is serialised.
        const QJsonObject safe = JsonSafeValue(root).toObject();
        out << QString::fromUtf8(QJsonDocument(safe).toJson(QJsonDocument::Indented));
        break;
    }
    }
    // This pushes the text out but does not look at the stream's status; ReportFinishOutput does
    // that.
    out.flush();
    return complete;
}

int RunReport(const QStringList& args, const QString& programDir, QTextStream& out,
              QTextStream& err) {
    ReportOptions opt;
    QString error;
    if (!ParseReportArgs(args, opt, error)) return ReportUsageError(err, error);
    if (opt.help) {
        out << ReportUsage();
        return ReportFinishOutput(out, err, ReportExit::Ok);
    }
    // Created before start-up so that its destructor settles a held trace on each return below,
    // including a failed start.
    ReportTrace trace(opt.traceFile, opt.file, err);
    if (!ReportStartUp(programDir, err, opt.traceFile)) return ReportExit::StartUp;
    ReportSink sink(err);
    // A refused trace file ends the command here, before the analysis is opened and before any
    // report text is written.
    if (!trace.release()) return ReportExit::OutputFailed;
    // The handler is asked first, since its files would otherwise be refused by ReportOpen. With
    // --defaults there is no file to ask about.
    if (!opt.defaults && OtherReport().handles) {
        const QString path = AbsolutePath(opt.file);
        if (OtherReport().handles(path))
            return ReportFinishOutput(out, err, OtherReport().run(opt, path, out, err));
    }
    bool warned = false;
    if (!ReportOpen(opt, err, &warned)) return ReportExit::FileRefused;
    // A model that fails makes the run fall back to an earlier parameter set (and says so): the
    // figures written are then not those of the file.
    const bool modelsRan = RunAllModels() == RunOutcome::Ran;
    // Drops errors recorded while the models ran, so that ReportExitAfterRun reports those that
    // arise while the report is written. A failed model run is already kept in modelsRan.
    ClearCalcError();
    // WriteReport must stay on the left: with modelsRan first, a failed run would skip the call
    // and nothing would be written.
    const bool complete = WriteReport(opt, out) && modelsRan;
    // The calculation error is reported and the status chosen before ReportFinishOutput flushes,
    // so an output failure outranks a warning.
    return ReportFinishOutput(out, err, ReportExitAfterRun(complete && !warned));
}

}  // namespace quillon
