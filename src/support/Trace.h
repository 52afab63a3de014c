#pragma once
// The trace log (program name + ".TRC") and the common error routine.

#include <QString>
#include <cstdint>
#include <functional>

namespace quillon {

namespace TraceCat {
constexpr uint16_t Utilities = 0x0001;
constexpr uint16_t Events = 0x0002;
constexpr uint16_t FileIO = 0x0004;
constexpr uint16_t Callbacks = 0x0008;
constexpr uint16_t Model = 0x0010;
constexpr uint16_t Print = 0x0020;
constexpr uint16_t Browsers = 0x0040;
constexpr uint16_t Discovery = 0x0080;
constexpr uint16_t Movement = 0x0100;
constexpr uint16_t Unassigned = 0x2000;
constexpr uint16_t Views = 0x1000;
constexpr uint16_t Generic1 = 0x4000;
constexpr uint16_t Generic2 = 0x8000;
}  // namespace TraceCat

// The twelve categories in the order of the trace dialog's check boxes (captions 22420..22431).
extern const uint16_t TraceDialogCategories[12];

// Whether tracing is on. TraceInit and TraceReset switch it off; the command line ("t"), the hidden
// trace command and the first program error (ErrorHandler) switch it on.
bool TraceOn();
// The one switch of tracing.
void SetTracing(bool on);

void TraceInit(const QString& settingsFile);
// The trace of a tool that writes nothing unless asked: the settings are read but never written
// back, and the log goes to logPath only (no log at all when it is empty). No truncation offer.
// The records are held in memory until TraceReleaseHeld: the tool learns which files it reads
// only as it runs, and its log must never be written into one of them.
void TraceInitReadOnly(const QString& settingsFile, const QString& logPath);
// Writes the held records to the log and every later one straight to it (write), or drops them
// and every later one. Nothing happens when nothing is held.
void TraceReleaseHeld(bool write);
// Whether records are being held.
bool TraceHeld();
// Where the log goes when the program directory is read-only: the user's state directory
// ($XDG_STATE_HOME/quillon, else ~/.local/state/quillon), created when the log is first written.
QString UserStateDirectory();
void TraceOpen(const QString& version);
void TraceClose();
void TraceIt(const QString& line);
void TraceEnter(uint16_t category, const QString& module, const QString& proc,
                const QString& param = QString());
void TraceExit(uint16_t category, const QString& module, const QString& proc,
               const QString& param = QString());
void TraceMsg(uint16_t category, const QString& module, const QString& proc, int number,
              const QString& text);
bool TraceFlagGet(uint16_t category);
void TraceFlagSet(bool state, uint16_t category);
void TraceFlagsSave();
bool TraceFlushGet();
void TraceFlushSet(bool flag);

QString TraceFilePath();
uint16_t TraceFlags();
int TraceDepth();

// Whether the log file is open (between lines with flush-after-write it is closed).
bool TraceFileOpen();
// Switches tracing off, closes the log and forgets every module setting (paths, flags, flush flag,
// depth). Tests use it to start from a clean state.
void TraceReset();

// The common error routine: message box (when show), forced-open log, error record.
void ErrorHandler(int number, long line, const QString& extra, const QString& proc,
                  const QString& module, bool show);

}  // namespace quillon
