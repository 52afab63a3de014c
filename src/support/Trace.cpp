/*
 * Writes a text log of routine entries, exits, messages and errors, and holds the common error
 * routine. TraceInit or TraceInitReadOnly sets the paths and leaves tracing off; after
 * SetTracing(true), TraceOpen reads the flags and writes the header. Entry, exit and message
 * records are filtered by category and then reach TraceIt, which drops a line, holds it in memory
 * or passes it to WriteLog. WriteLog opens the file on demand, so a closed log is a normal state
 * between records. ErrorHandler bypasses the category filter and switches tracing on itself. The
 * routines share one TraceState and a separate on/off switch.
 */
#include "support/Trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include "support/CoreEvents.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/NativePath.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

const uint16_t TraceDialogCategories[12] = {
    TraceCat::Model,     TraceCat::Events,    TraceCat::Print,    TraceCat::FileIO,
    TraceCat::Callbacks, TraceCat::Utilities, TraceCat::Browsers, TraceCat::Discovery,
    TraceCat::Movement,  TraceCat::Views,     TraceCat::Generic1, TraceCat::Generic2};

namespace {

constexpr char kModule[] = "TRACE";
// A log above the first size is cut to about the second, which leaves room to grow before the
// question comes up again.
constexpr qint64 kTruncateAbove = 1000000;
constexpr qint64 kKeepBytes = 500000;

// A null file means the log is closed and the next write opens it. noLog is tested before hold, so
// with both set a record is dropped, not held.
struct TraceState {
    QString tracePath;
    QString settingsPath;
    std::unique_ptr<QFile> file;  // open log (appending), or null
    bool flush = false;
    uint16_t flags = 0;
    int depth = 0;
    bool noLog = false;         // records are dropped (a tool run without a log file)
    bool keepSettings = false;  // the settings file is only read
    bool hold = false;          // records are kept in held until TraceReleaseHeld
    QByteArray held;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
TraceState& S() {
    static TraceState s;
    return s;
}

bool& TraceSwitch() {
    static bool on = false;
    return on;
}

// The clock is read once, so date and time belong to the same moment even around midnight.
QString Stamp() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') +
           now.toString(QStringLiteral("HH:mm:ss"));
}

QString ErrorDescription(int n) {
    return QLatin1Char('"') + VbErrorDescription(n) + QLatin1Char('"');
}

// The trace module's own failures cannot go through ErrorHandler (which uses these routines):
// they show a plain message box and the routine returns.
void TraceFail(const char* proc, int number) {
    const QString nl = Names().lineBreak;
    const QString msg = DllLoadString(1053) + nl + ErrorDescription(number) + nl + nl +
                        DllLoadString(1054) + QLatin1String(kModule) + nl + DllLoadString(1055) +
                        QLatin1String(proc) + nl + DllLoadString(1056) + QString::number(number) +
                        DllLoadString(1057) + QStringLiteral("0");
    MsgBox(msg, MsgStyle::OkOnly);
}

// Does nothing when the log is already closed. Resetting the pointer is what makes the next
// WriteLog open the file again.
void CloseLog() {
    TraceState& s = S();
    if (s.file) {
        s.file->close();
        s.file.reset();
    }
}

// Opens the log for appending (created when missing). The error number when it cannot be.
int OpenLog() {
    TraceState& s = S();
    CloseLog();
    // Joined here without CreateFileName: that routine traces itself, and its entry record would
    // come back here while the log is still being opened.
    if (s.tracePath.isEmpty() && !App().programDir.isEmpty())
        s.tracePath = App().programDir + QLatin1Char('/') + App().exeName + QStringLiteral(".TRC");
    if (s.tracePath.isEmpty()) return VbErr::BadFileNameOrNumber;
    // The user's state directory may not exist yet; the program directory always does.
    QDir().mkpath(QFileInfo(s.tracePath).absolutePath());
    // By its native name: a log name that is not valid UTF-8 keeps its bytes.
    const int fd = ::open(NativePath(s.tracePath).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    // A refusal for lack of rights is reported as 70; other failures, such as a path that is a
    // directory, become 75.
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? VbErr::PermissionDenied : VbErr::PathFileAccess;
    auto f = std::make_unique<QFile>();
    // With AutoCloseHandle the QFile owns the descriptor once open succeeds. On failure it does
    // not, so the descriptor is closed by hand.
    if (!f->open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return VbErr::PathFileAccess;
    }
    s.file = std::move(f);
    return 0;
}

// Appends bytes to the log, opening it when it is closed; closed again with flush-after-write.
void WriteLog(const char* proc, const QByteArray& bytes) {
    TraceState& s = S();
    if (!s.file) {
        if (const int err = OpenLog()) {
            TraceFail(proc, err);
            return;
        }
    }
    // The flush hands each record to the system at once, so a later crash of the program does not
    // lose it in QFile's buffer.
    const bool ok = s.file->write(bytes) == bytes.size() && s.file->flush();
    // Closing here makes the next record start with a fresh open instead of using a file that has
    // just failed.
    if (!ok) {
        CloseLog();
        TraceFail(proc, VbErr::DeviceIO);
        return;
    }
    if (s.flush) CloseLog();
}

// Only the digits are upper-cased, not the prefix: flags of 31 give "---TraceLevels: 0x1F".
QString LevelsLine() {
    return QStringLiteral("---TraceLevels: 0x") + QString::number(S().flags, 16).toUpper();
}

bool CategoryOn(uint16_t category) { return TraceOn() && (S().flags & category) != 0; }

// Keeps roughly the last 500,000 bytes of the log behind a "truncated" line. The copy is written
// completely before it replaces the log, so a failure leaves the old log as it was.
int TruncateLog(const QString& path, qint64 size) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return VbErr::PathFileAccess;
    // Byte position (size - 500,000), counted from 1.
    const qint64 offset = size - kKeepBytes - 1;
    QByteArray tail;
    bool afterCr = false;
    // The byte before the cut tells whether the cut falls between a CR and its LF. The LF left at
    // the head of the tail would otherwise count as an empty line, so it is removed below.
    if (offset > 0) {
        in.seek(offset - 1);
        afterCr = in.read(1) == "\r";
    }
    in.seek(qMax<qint64>(offset, 0));
    tail = in.readAll();
    if (in.error() != QFileDevice::NoError) return VbErr::DeviceIO;
    in.close();
    if (afterCr && tail.startsWith('\n')) tail.remove(0, 1);

    QByteArray out = ToCp1252(QStringLiteral("---Trace Truncated ") + Stamp()) + "\r\n";
    out.reserve(tail.size() + out.size() + 2);
    // Every remaining line, each ended by CR LF.
    qsizetype start = 0;
    const qsizetype n = tail.size();
    // CR LF, a lone CR and a lone LF each end a line, and empty lines survive. "a\nb" becomes
    // "a\r\nb\r\n": the first pass copies "a" and moves start to 2, the second copies "b" and ends
    // the loop. The first line may be the remainder of one that the cut went through.
    while (start < n) {
        qsizetype end = start;
        while (end < n && tail[end] != '\r' && tail[end] != '\n') ++end;
        out += tail.mid(start, end - start);
        out += "\r\n";
        // Steps onto the LF of a CR LF pair, so that start lands behind both and the pair ends one
        // line, not two.
        if (end < n && tail[end] == '\r' && end + 1 < n && tail[end + 1] == '\n') ++end;
        start = end + 1;
    }

    // The copy lies in the log's own directory because rename() cannot move a file to another file
    // system.
    const QString tmp =
        QFileInfo(path).absolutePath() + QLatin1Char('/') + App().exeName + QStringLiteral(".TRX");
    QFile copy(tmp);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate)) return VbErr::PathFileAccess;
    const bool written = copy.write(out) == out.size() && copy.flush();
    copy.close();
    // The error is read after close(), since closing can itself report a failed write.
    if (!written || copy.error() != QFileDevice::NoError) {
        QFile::remove(tmp);
        return VbErr::DiskFull;
    }
    // rename() replaces the log in one step.
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(tmp);
        return VbErr::PathFileAccess;
    }
    return 0;
}

}  // namespace

QString UserStateDirectory() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericStateLocation);
#else
    // A relative XDG_STATE_HOME is passed over, as the XDG base directory specification asks.
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = !xdg.isEmpty() && QDir::isAbsolutePath(xdg)
                             ? xdg
                             : QDir::homePath() + QStringLiteral("/.local/state");
#endif
    return QDir::cleanPath(base + QStringLiteral("/quillon"));
}

bool TraceOn() { return TraceSwitch(); }

void SetTracing(bool on) { TraceSwitch() = on; }

// Leaves tracing off, so the caller must switch it on before TraceOpen. The flags and the flush
// setting keep their values until TraceOpen reads them.
void TraceInit(const QString& settingsFile) {
    TraceState& s = S();
    // Off first, because CreateFileName below traces itself and would write a record while the
    // paths are changing.
    SetTracing(false);
    CloseLog();
    s.noLog = false;
    s.keepSettings = false;
    s.hold = false;
    s.held.clear();
    s.settingsPath = settingsFile;
    // An install the user cannot write to keeps its log in the user's state directory.
    QString dir = App().programDir;
    if (IsReadOnlyDirectory(dir)) dir = UserStateDirectory();
    s.tracePath = CreateFileName(dir, App().exeName + QStringLiteral(".TRC"));
    s.depth = 0;

    const QFileInfo info(s.tracePath);
    // A log of exactly 1,000,000 bytes is still left alone.
    if (!info.exists() || info.size() <= kTruncateAbove) return;
    if (MsgBoxQuestion(DllLoadString(1058), MsgStyle::YesNo) != MsgResult::Yes) return;
    int err = 0;
    {
        // The inner block ends the guard's life before a failure is shown in a message box.
        HourglassGuard hourglass;
        err = TruncateLog(s.tracePath, info.size());
    }
    if (err != 0) {
        TraceFail("TraceInit", err);
        HourglassReset();
    }
}

void TraceInitReadOnly(const QString& settingsFile, const QString& logPath) {
    TraceState& s = S();
    SetTracing(false);
    CloseLog();
    s.settingsPath = settingsFile;
    s.tracePath = logPath;
    s.noLog = logPath.isEmpty();
    s.keepSettings = true;
    // Holding needs a log to release to, so noLog and hold are opposites here.
    s.hold = !s.noLog;
    s.held.clear();
    s.depth = 0;
}

void TraceReleaseHeld(bool write) {
    TraceState& s = S();
    if (!s.hold) return;
    // The hold is ended and the buffer emptied before the write, so a failed write cannot leave
    // the same records to be released twice.
    s.hold = false;
    const QByteArray held = std::exchange(s.held, QByteArray());
    if (!write) {
        // Stays in force until one of the init routines or TraceReset sets noLog anew.
        s.noLog = true;
        return;
    }
    // The log file is opened only now, and not at all when nothing was recorded.
    if (!held.isEmpty()) WriteLog("TraceReleaseHeld", held);
}

bool TraceHeld() { return S().hold; }

// Without the switch on, nothing is read or opened, so SetTracing(true) has to come first.
void TraceOpen(const QString& version) {
    if (!TraceOn()) return;
    TraceState& s = S();
    if (s.settingsPath.isEmpty())
        s.settingsPath = CreateFileName(App().programDir, App().exeName + QStringLiteral(".INI"));
    s.flush =
        IniGetBoolean(QStringLiteral("Trace"), QStringLiteral("TraceFlush"), false, s.settingsPath);
    // The file holds a signed 16-bit number; the cast restores the bits, so -32768 becomes 0x8000.
    s.flags = static_cast<uint16_t>(
        IniGetInteger(QStringLiteral("Trace"), QStringLiteral("TraceFlags"), 0, s.settingsPath));
    // The settings are read before this return, so the flag queries answer even when no log is
    // kept.
    if (s.noLog) return;
    // While records are held the file stays closed, and the header lines below go into memory with
    // the rest.
    if (!s.hold) {
        if (const int err = OpenLog()) {
            TraceFail("TraceOpen", err);
            return;
        }
    }
    TraceIt(QString());
    TraceIt(QString(60, QLatin1Char('-')));
    TraceIt(QStringLiteral("---Trace Opened ") + Stamp());
    TraceIt(QStringLiteral("---") + Names().appTitle + QStringLiteral(" v") + version);
    // Besides saving the settings this writes the levels line that completes the header.
    TraceFlagsSave();
}

// The switch stays on, so a record that comes after the closing line opens the log again.
void TraceClose() {
    if (!TraceOn()) return;
    TraceIt(QStringLiteral("---Trace Closed ") + Stamp());
    CloseLog();
}

// Tests neither the switch nor a category: that is the caller's part. ErrorHandler relies on this
// to log an error whatever the flags are.
void TraceIt(const QString& line) {
    TraceState& s = S();
    if (s.noLog) return;
    const QByteArray bytes = ToCp1252(line) + "\r\n";
    if (s.hold) {
        s.held += bytes;
        return;
    }
    WriteLog("TraceIt", bytes);
}

void TraceEnter(uint16_t category, const QString& module, const QString& proc,
                const QString& param) {
    if (!CategoryOn(category)) return;
    TraceState& s = S();
    // Only logged entries count, so the depth is the nesting of the chosen categories, not of the
    // real call stack.
    ++s.depth;
    TraceIt(QString::number(s.depth) + QStringLiteral(" -E ") + module + QLatin1Char(' ') + proc +
            QLatin1Char(' ') + param);
}

void TraceExit(uint16_t category, const QString& module, const QString& proc,
               const QString& param) {
    if (!CategoryOn(category)) return;
    TraceState& s = S();
    // Built before the depth is lowered, so an exit carries its entry's number: "1 -E" is matched
    // by "1 -X".
    const QString line = QString::number(s.depth) + QStringLiteral(" -X ") + module +
                         QLatin1Char(' ') + proc + QLatin1Char(' ') + param;
    // An exit can come without its entry: when TraceFlagSet turns on the Utilities bit, its own
    // frame logs an exit though its entry was filtered out. The test keeps the depth from going
    // below 0.
    if (s.depth > 0) --s.depth;
    TraceIt(line);
}

void TraceMsg(uint16_t category, const QString& module, const QString& proc, int number,
              const QString& text) {
    if (!CategoryOn(category)) return;
    TraceIt(QString::number(S().depth) + QStringLiteral(" -D ") + module + QLatin1Char(' ') + proc +
            QLatin1Char(' ') + QString::number(number) + QLatin1Char(' ') + text);
}

bool TraceFlagGet(uint16_t category) {
    bool state = false;
    GuardedVoid(TraceCat::Utilities, kModule, "TraceFlagGet",
                [&] { state = (S().flags & category) != 0; });
    return state;
}

// Changes the flags in memory only; TraceFlagsSave puts them in the settings file.
void TraceFlagSet(bool state, uint16_t category) {
    GuardedVoid(TraceCat::Utilities, kModule, "TraceFlagSet", [&] {
        if (state)
            S().flags |= category;
        else
            S().flags &= static_cast<uint16_t>(~category);
    });
}

void TraceFlagsSave() {
    GuardedVoid(TraceCat::Utilities, kModule, "TraceFlagsSave", [&] {
        TraceState& s = S();
        if (s.settingsPath.isEmpty())
            s.settingsPath =
                CreateFileName(App().programDir, App().exeName + QStringLiteral(".INI"));
        if (!s.keepSettings) {
            IniBatch batch(s.settingsPath);
            // Written signed, the form TraceOpen converts back: 0xFFFF is stored as -1.
            IniWriteInteger(QStringLiteral("Trace"), QStringLiteral("TraceFlags"),
                            static_cast<int16_t>(s.flags), s.settingsPath);
            IniWriteBoolean(QStringLiteral("Trace"), QStringLiteral("TraceFlush"),
                            s.flush ? VbTrue : VbFalse, s.settingsPath);
            batch.commit();  // a read-only settings file costs the setting, not the trace
        }
        // Written even when the settings are only read, so the log shows each change of levels
        // that is saved.
        TraceIt(LevelsLine());
    });
}

bool TraceFlushGet() { return S().flush; }

// Takes effect with the next record: WriteLog closes the file after writing it.
void TraceFlushSet(bool flag) { S().flush = flag; }

QString TraceFilePath() { return S().tracePath; }

uint16_t TraceFlags() { return S().flags; }

int TraceDepth() { return S().depth; }

bool TraceFileOpen() { return S().file != nullptr; }

void TraceReset() {
    TraceState& s = S();
    SetTracing(false);
    CloseLog();
    s.tracePath.clear();
    s.settingsPath.clear();
    s.flush = false;
    s.flags = 0;
    s.depth = 0;
    s.noLog = false;
    s.keepSettings = false;
    s.hold = false;
    s.held.clear();
}

// The message comes before the log is touched, so the user sees the error even if the log cannot
// be opened. Tracing stays on afterwards, and later routines are then recorded according to the
// flags.
void ErrorHandler(int number, long line, const QString& extra, const QString& proc,
                  const QString& module, bool show) {
    TraceState& s = S();
    // A splash window on show listens, so that the message is not hidden behind it.
    emit Events().errorShowing();
    HourglassReset();

    const QString nl = Names().lineBreak;
    const QString msg = DllLoadString(1053) + nl + ErrorDescription(number) + nl + nl +
                        DllLoadString(1054) + module + nl + DllLoadString(1055) + proc + nl +
                        DllLoadString(1056) + QString::number(number) + DllLoadString(1057) +
                        QString::number(line) + nl + extra;
    if (show) MsgBox(msg, MsgStyle::Critical | MsgStyle::OkOnly);

    // The switch must be on before TraceOpen, which otherwise returns at once. It also means that
    // an error reported from inside TraceOpen does not start a second opening.
    if (!TraceOn()) {
        SetTracing(true);
        TraceOpen(Names().versionText);
        TraceIt(DllLoadString(1061));
    }
    TraceIt(QString::number(s.depth) + QStringLiteral(" -R ") + module + QLatin1Char(' ') + proc +
            QLatin1Char(' ') + DllLoadString(1053) + ErrorDescription(number) +
            DllLoadString(1056) + QString::number(number) + DllLoadString(1057) +
            QString::number(line) + QLatin1Char(' ') + extra + QLatin1Char(' ') + App().programDir);
    // Closed after each error; the next record reopens it.
    CloseLog();
}

}  // namespace quillon
