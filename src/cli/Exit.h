#pragma once
// quillon-report's exit statuses, listed in the usage text and the README: 0 done; 1 bad command
// line; 2 a file that cannot be opened or is not an analysis of this program (the program's
// message on standard error, nothing on standard output); 3 the program could not start (string
// library, defaults file entry); 4 written, but some figures could not be computed (they read
// "{unavailable}"), a model failed and the run fell back to an earlier parameter set, or the open
// warned (the data file could not be used and the default figures stand in for it, or values
// outside the entry fields' ranges were corrected); 5 the output could not be written (an output
// file or trace file the output rule refuses, a write error on the file or on standard output);
// 6 the analysis opened but the output cannot be made from it. 0 and 4 always mean that the
// whole output was written.

#include <QList>
#include <QPair>
#include <QString>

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

// The exit statuses and their meanings as the usage text lists them, in order.
QList<QPair<int, QString>> ReportExitStatuses();

// The exit status of a run that wrote its output: a calculation error recorded while writing is
// shown first; Ok only when the output is complete and no error was recorded.
int ReportExitAfterRun(bool complete);

}  // namespace quillon
