#pragma once
// Program-wide state, each part with one writer:
// - the fixed names and texts of the program (Names(), constant for the whole run);
// - the paths and facts found at start (App(): set by SetProgramDirectory and the start-up's
//   setters below, read-only everywhere else);
// - the command-line switches (Switches(): set by the command-line parser only).
// Whether tracing is on belongs to the trace module (TraceOn()); the session's switches belong to
// their owners (the document state, the options menu, the splash window).

#include <QString>

namespace quillon {

// The version text of this build (the project version and its suffix, as CMake sets them).
QString AppVersionText();

// Names, extensions and texts fixed for the whole program.
struct ProgramNames {
    QString lineBreak = QStringLiteral("\r\n");
    int maxYears = 6;
    QString companyName = QStringLiteral("Orvenco, Inc.");
    QString productWord = QStringLiteral("Corvane");
    QString appTitle = QStringLiteral("Corvane Kestrova");
    QString extCommon = QStringLiteral("KVT");
    QString extData = QStringLiteral("HX4");
    QString extFeature = QStringLiteral("HXF");
    QString featureDataFile = QStringLiteral("FEATURE.DAT");
    QString versionText = AppVersionText();
};

// The one record of the fixed names.
const ProgramNames& Names();

// Paths and facts found once at start.
struct AppState {
    // programDir has no trailing separator; exeName is the program's name without extension.
    QString programDir;
    QString exeName = QStringLiteral("QUILLON");
    QString settingsFile;  // programDir/QUILLON.INI, or the user's copy (see PrefsLocateSettings)
    QString defaultsFile;  // from [Files] DefaultsFile
    QString helpFile;
    bool directoryReadOnly = false;
    int languageCode = 1;  // of the string library
};

// The one program-wide instance, read-only.
const AppState& App();

// Sets programDir, exeName and the derived paths (settings file, help file) from a directory.
// Used by the program at start and by tests that point the program at a temporary directory.
void SetProgramDirectory(const QString& dir, const QString& exeName = QStringLiteral("QUILLON"));

// The start-up's other findings: where the settings live, the defaults file they name, whether
// the program directory is read-only, the language of the string library.
void SetSettingsFile(const QString& path);
void SetDefaultsFile(const QString& path);
void SetDirectoryReadOnly(bool readOnly);
void SetLanguageCode(int code);

// The switches of the command line, each off unless its option letter is given.
struct CommandSwitches {
    bool developmentMode = false;  // "d"
    bool allTabs = false;          // "a"
    bool errorTrapping = true;     // "e" turns it off
    bool beepOn = true;            // "s" turns it off
    bool stringMarking = false;    // "*"
};

// The switches in force, read-only.
const CommandSwitches& Switches();

// Replaces the switches in force; the command-line parser's one entry.
void SetCommandSwitches(const CommandSwitches& switches);

// Paths, facts and switches back to their state before start (tests start from it).
void ResetAppState();

}  // namespace quillon
