#pragma once
// The start-up both front ends share, without any window: the string library, the program's
// names and paths, where the settings live, the trace, the international settings, the
// preferences, the defaults file named in the settings and the text-template indexes. The
// program adds its splash, frame and help around it; quillon-report runs it without writing
// anything.

#include <QString>
#include <functional>

namespace quillon {

struct StartUpOptions {
    QString programDir;
    QString libraryPath;                          // the string library to bind
    QString exeName = QStringLiteral("QUILLON");  // names the settings, help and trace files
    // The program may write: the program directory gets the write test with a scratch file, a
    // read-only install copies the shipped settings to the user's directory, the trace log goes
    // beside the settings. Without it nothing is written: the trace log, when tracing is on, goes
    // to traceLog only (nowhere when it is empty).
    bool mayWrite = true;
    QString traceLog;
    // Run once the trace is set up and before the trace log opens: the switches of the command
    // line (tracing, string marking) are set here.
    std::function<void()> readSwitches;
    // Run after the preferences, just before the defaults file entry is checked (the splash).
    std::function<void()> beforeDefaults;
    // The presentation texts are read as well (the analysis window shows them); the results
    // texts always are.
    bool presentationTexts = true;
};

enum class StartUpStatus {
    Started,
    LibraryNotLoaded,  // the string library could not be bound
    NetworkPath,       // a program directory given as a network path without a drive
    NoDefaultsEntry,   // the settings name no defaults file
    DefaultsOutside,   // the defaults file named lies outside the program directory
};

struct StartUpOutcome {
    StartUpStatus status = StartUpStatus::Started;
    QString message;  // what to tell the user when the start failed
    int style = 0;    // the message-box style of that message (MsgStyle bits)
    bool started() const { return status == StartUpStatus::Started; }
};

// Runs the start-up on the program-wide state. When the outcome is not Started the program must
// end; the caller shows the message (the program in a message box, the report tool on its error
// stream).
StartUpOutcome StartUp(const StartUpOptions& options);

}  // namespace quillon
