#include "cli/Session.h"

#include "cli/Exit.h"
#include "document/Document.h"
#include "model/ProfileFiles.h"
#include "results/StartUp.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/OutputPath.h"
#include "support/Trace.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr int32_t kNoDefaults = StrId(1017);

void Message(QTextStream& err, const FileMessage& m) { WriteMessageLines(err, FileMessageText(m)); }

// The messages of an open on err; false when the analysis was not opened as a whole. Warnings
// (the default figures standing in for a data file, corrected values) set *warned.
bool ReportOpenResult(const OpenResult& r, QTextStream& err, bool* warned) {
    for (const FileMessage& m : r.messages) Message(err, m);
    for (const FileMessage& m : r.warnings) Message(err, m);
    if (warned && !r.warnings.isEmpty()) *warned = true;
    return r.outcome != OpenOutcome::Refused && r.messages.isEmpty();
}

}  // namespace

bool ReportStartUp(const QString& programDir, QTextStream& err, const QString& traceFile) {
    StartUpOptions options;
    options.programDir = programDir;
    options.libraryPath = StringLibraryPath(programDir);
    options.mayWrite = false;
    options.traceLog = AbsolutePath(traceFile);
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
    return path.isEmpty() ? ProgramFiles() : ReportReadFiles(CheckUserFile(path));
}

QStringList ReportReadFiles(const UserFile& file) {
    QStringList files = ProgramFiles();
    files << file.path;
    // Only a common file names a data file (a pipe is never read for the name).
    if (!file.commonFile) return files;
    const QString named =
        IniGetString(QStringLiteral("TIVA"), QStringLiteral("File"), QString(), file.path);
    const DataFileLookup data =
        LocateDataFile(file.path.left(file.path.lastIndexOf(QLatin1Char('/'))), named);
    if (data.state != DataFileState::Unnamed && data.state != DataFileState::Refused)
        files << data.path;
    return files;
}

ReportTrace::ReportTrace(const QString& traceFile, const QString& input, QTextStream& err,
                         const QStringList& also)
    : file_(traceFile), input_(input), err_(err), also_(also) {}

ReportTrace::~ReportTrace() { release(); }

bool ReportTrace::release() {
    if (released_) return ok_;
    released_ = true;
    if (!TraceHeld()) return ok_;
    QStringList files = ReportReadFiles(input_);
    for (const QString& f : also_) files << AbsolutePath(f);
    ok_ = ReportOutputAllowed(file_, files, err_);
    TraceReleaseHeld(ok_);
    return ok_;
}

ReportSession::ReportSession(const ReportOptions& opt, const QString& programDir, QTextStream& err,
                             const QString& output)
    : trace_(opt.traceFile, opt.file, err, output.isEmpty() ? QStringList() : QStringList{output}) {
    if (!ReportStartUp(programDir, err, opt.traceFile)) {
        failed_ = ReportExit::StartUp;
        return;
    }
    sink_.emplace(err);
    if (!trace_.release()) failed_ = ReportExit::OutputFailed;
}

bool ReportOpenDefaults(QTextStream& err) {
    ResetDocState();
    if (LoadDefaultParameters()) return true;
    Message(err, {kNoDefaults, QString()});
    return false;
}

bool ReportOpenFile(const UserFile& file, QTextStream& err, bool* warned) {
    ResetDocState();
    if (warned) *warned = false;
    // Opening reads the files only; a common file without a usable data file of ours gives the
    // defaults completed by the common file's values, as a new analysis starts. The files are
    // taken by what they hold, whatever their names.
    if (file.commonFile) return ReportOpenResult(OpenAnalysisFiles(file), err, warned);
    if (file.dataFile) return ReportOpenResult(OpenDataFile(file), err, warned);
    Message(err, file.problem.value_or(FileMessage{StrId(1013), QString()}));
    return false;
}

bool ReportOpen(const ReportOptions& opt, QTextStream& err, bool* warned) {
    return ReportOpen(opt, opt.defaults ? UserFile() : CheckUserFile(opt.file), err, warned);
}

bool ReportOpen(const ReportOptions& opt, const UserFile& file, QTextStream& err, bool* warned) {
    if (opt.defaults) {
        if (warned) *warned = false;
        return ReportOpenDefaults(err);
    }
    return ReportOpenFile(file, err, warned);
}

}  // namespace quillon
