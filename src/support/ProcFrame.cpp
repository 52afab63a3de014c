/*
 * Turns a run-time failure into a numbered error with a text, and brackets a routine's run with
 * trace records. A failure starts in RaiseError as a VbError; the frame in Guarded or GuardedVoid
 * catches it and passes it to ReportCaughtError, which settles on a number and a message and calls
 * ErrorHandler. Records and reports both depend on state held elsewhere: the trace switch and the
 * per-thread QuietFrames count.
 */
#include "support/ProcFrame.h"

#include <new>

#include "support/Trace.h"

namespace quillon {

// A number outside the table is not refused: it gets the general text of the default branch.
// ReportCaughtError compares against these texts, so changing one changes what counts as a
// description of its own.
QString VbErrorDescription(int number) {
    switch (number) {
    case 3: return QStringLiteral("Return without GoSub");
    case 5: return QStringLiteral("Invalid procedure call");
    case 6: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case 9: return QStringLiteral("Subscript out of range");
    case 10: return QStringLiteral("Duplicate definition");
    case 11: return QStringLiteral("Division by zero");
    case 13: return QStringLiteral("Type mismatch");
    case 14: return QStringLiteral("Out of string space");
    case 16: return QStringLiteral("String formula too complex");
    case 17: return QStringLiteral("Can't perform requested operation");
    case 18: return QStringLiteral("User interrupt occurred");
    case 20: return QStringLiteral("Resume without error");
    case 28: return QStringLiteral("Out of stack space");
    case 35: return QStringLiteral("Sub or Function not defined");
    case 48: return QStringLiteral("Error in loading DLL");
    case 51: return QStringLiteral("Internal error");
    case 52: return QStringLiteral("Bad file name or number");
    case 53: return QStringLiteral("File not found");
    case 54: return QStringLiteral("Bad file mode");
    case 55: return QStringLiteral("File already open");
    case 57: return QStringLiteral("Device I/O error");
    case 58: return QStringLiteral("File already exists");
    case 59: return QStringLiteral("Bad record length");
    case 61: return QStringLiteral("Disk full");
    case 62: return QStringLiteral("Input past end of file");
    case 63: return QStringLiteral("Bad record number");
    case 64: return QStringLiteral("Bad file name");
    case 67: return QStringLiteral("Too many files");
    case 68: return QStringLiteral("Device unavailable");
    case 70: return QStringLiteral("Permission denied");
    case 71: return QStringLiteral("Disk not ready");
    case 74: return QStringLiteral("Can't rename with different drive");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    case 91: return QStringLiteral("Object variable not set");
    case 94: return QStringLiteral("Invalid use of Null");
    case 380: return QStringLiteral("Invalid property value");
    case 482: return QStringLiteral("Printer error");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

// what_ is built from the finished description_, which works because the members are declared in
// that order. Keeping the bytes in the object lets what() return a pointer that stays valid as
// long as the exception does.
VbError::VbError(int number, QString description)
    : number_(number),
      description_(description.isEmpty() ? VbErrorDescription(number) : std::move(description)),
      what_(description_.toStdString()) {}

void RaiseError(int number, const QString& description) { throw VbError(number, description); }

// The frame keeps the module and proc pointers, not copies, so the strings must outlive it;
// literals do.
ProcFrame::ProcFrame(uint16_t category, const char* module, const char* proc, const QString& param)
    : category_(category), module_(module), proc_(proc) {
    // The switch is tested before the strings are converted, so an untraced call costs no
    // allocation.
    if (!QuietFrames::active() && TraceOn())
        TraceEnter(category_, QString::fromLatin1(module_), QString::fromLatin1(proc_), param);
}

ProcFrame::~ProcFrame() {
    // The switch is read afresh, so tracing turned on inside the routine gives an exit record
    // without an entry; TraceExit copes with that.
    if (!QuietFrames::active() && TraceOn())
        TraceExit(category_, QString::fromLatin1(module_), QString::fromLatin1(proc_), QString());
}

void ReportCaughtError(const std::exception& e, const char* module, const char* proc, bool show,
                       const QString& extra) {
    // The number for an exception that is neither a VbError nor a failed allocation.
    int number = VbErr::InternalError;
    QString text = extra;
    auto addText = [&text](const QString& more) {
        if (more.isEmpty()) return;
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += more;
    };
    if (const auto* vb = dynamic_cast<const VbError*>(&e)) {
        number = vb->number();
        // A description of its own (not the catalogue's) is worth keeping in the message.
        if (vb->description() != VbErrorDescription(number)) addText(vb->description());
    } else if (dynamic_cast<const std::bad_alloc*>(&e)) {
        number = VbErr::OutOfMemory;
    } else {
        addText(QString::fromLocal8Bit(e.what()));
    }
    // Exceptions carry no line number, so 0 is passed.
    ErrorHandler(number, 0, text, QString::fromLatin1(proc), QString::fromLatin1(module), show);
}

}  // namespace quillon
