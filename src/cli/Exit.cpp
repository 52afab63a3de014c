/*
 * Gives each exit status its wording and settles the status of a run that has written its output.
 * The usage text prints the list as it stands, so a status without an entry here does not show up
 * there. ReportExitAfterRun reads and clears the program-wide calculation error, so it belongs
 * after the last step that can record one.
 */
#include "cli/Exit.h"

#include "results/ViewCommon.h"
#include "support/Msg.h"

namespace quillon {

// The usage text neither sorts the entries nor tidies their spaces: it breaks each meaning at
// single spaces, so a double space in a meaning would show.
QList<QPair<int, QString>> ReportExitStatuses() {
    return {
        {ReportExit::Ok, QStringLiteral("done: the whole output was written")},
        {ReportExit::Usage, QStringLiteral("bad command line (the reason, then the usage text)")},
        {ReportExit::FileRefused,
         QStringLiteral("the file was not opened: missing, unreadable, or not an analysis or "
                        "comparison of this program")},
        {ReportExit::StartUp, QStringLiteral("the program could not start (string library, "
                                             "settings, defaults file entry, the PDF part "
                                             "quillon-report-pdf)")},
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

int ReportExitAfterRun(bool complete) {
    // This is a copy, so the number is still there for the return after ClearCalcError has emptied
    // the record.
    const CalcError e = RecordedCalcError();
    if (e.number != 0) {
        DisplayViewCalcErrorMsg(e.number, e.text);
        ClearCalcError();
    }
    // Either sign of trouble is enough: complete output with a recorded error still gives
    // Unavailable.
    return complete && e.number == 0 ? ReportExit::Ok : ReportExit::Unavailable;
}

}  // namespace quillon
