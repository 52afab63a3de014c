#pragma once
// The procedure frame every routine uses: trace entry/exit records and the error handler.
//
//   bool LoadSomething(const QString& file) {
//       return Guarded(TraceCat::FileIO, "MODEL", "LoadSomething", false, [&] {
//           ...            // may throw VbError; returns bool
//           return true;
//       });
//   }
//
// Run-time errors are C++ exceptions of type VbError carrying a VB-style error number. Guarded
// catches them (and std::exception), calls ErrorHandler and returns the failure value. With error
// trapping off (command line "/e") the exception is not caught.

#include <QString>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "support/Globals.h"
#include "support/Trace.h"

namespace quillon {

// VB-style error numbers used by the program.
namespace VbErr {
constexpr int DivisionByZero = 11;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int PathNotFound = 76;
constexpr int InternalError = 51;
constexpr int InvalidProcedureCall = 5;
constexpr int BadFileNameOrNumber = 52;
constexpr int DeviceIO = 57;
constexpr int PathFileAccess = 75;
constexpr int InvalidPropertyValue = 380;
constexpr int PrinterError = 482;
}  // namespace VbErr

// The standard description text of an error number ("Overflow" for 6).
QString VbErrorDescription(int number);

class VbError : public std::exception {
public:
    explicit VbError(int number, QString description = QString());
    int number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString description_;
    std::string what_;
};

[[noreturn]] void RaiseError(int number, const QString& description = QString());

// A model value that is not finite (overflow, 0/0) raises error 6 "Overflow".
inline double CheckFinite(double v) {
    if (!std::isfinite(v)) RaiseError(VbErr::Overflow);
    return v;
}

// While one lives on a thread, the frames on that thread write no trace records and pass errors
// on to the caller instead of reporting them: model runs on worker threads must neither show a
// message nor write the log, and their caller counts a failed run instead.
class QuietFrames {
public:
    QuietFrames() { ++depth(); }
    ~QuietFrames() { --depth(); }
    QuietFrames(const QuietFrames&) = delete;
    QuietFrames& operator=(const QuietFrames&) = delete;
    static bool active() { return depth() > 0; }

private:
    static int& depth() {
        static thread_local int d = 0;
        return d;
    }
};

// Writes the entry record on construction and the exit record on destruction.
class ProcFrame {
public:
    ProcFrame(uint16_t category, const char* module, const char* proc,
              const QString& param = QString());
    ~ProcFrame();
    ProcFrame(const ProcFrame&) = delete;
    ProcFrame& operator=(const ProcFrame&) = delete;

private:
    uint16_t category_;
    const char* module_;
    const char* proc_;
};

// Reports an exception caught by a frame through ErrorHandler.
void ReportCaughtError(const std::exception& e, const char* module, const char* proc, bool show,
                       const QString& extra);

struct GuardOptions {
    bool showMessage = true;
    QString extra;
};

template <typename R, typename F>
R Guarded(uint16_t category, const char* module, const char* proc, R failValue, F&& body,
          const GuardOptions& opt = GuardOptions()) {
    ProcFrame frame(category, module, proc);
    if (QuietFrames::active() || !Switches().errorTrapping) return std::forward<F>(body)();
    try {
        return std::forward<F>(body)();
    } catch (const std::exception& e) {
        ReportCaughtError(e, module, proc, opt.showMessage, opt.extra);
        return failValue;
    }
}

// The same for routines without a result.
template <typename F>
void GuardedVoid(uint16_t category, const char* module, const char* proc, F&& body,
                 const GuardOptions& opt = GuardOptions()) {
    ProcFrame frame(category, module, proc);
    if (QuietFrames::active() || !Switches().errorTrapping) {
        std::forward<F>(body)();
        return;
    }
    try {
        std::forward<F>(body)();
    } catch (const std::exception& e) {
        ReportCaughtError(e, module, proc, opt.showMessage, opt.extra);
    }
}

}  // namespace quillon
