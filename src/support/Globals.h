#pragma once
// Program-wide state shared by every subsystem: paths, titles and command-line switches. One
// instance for the whole run (see App()).

#include <QString>

namespace quillon {

// The version text of this build (the project version and its suffix, as CMake sets them).
QString AppVersionText();

struct AppState {
    // Texts and names fixed at start.
    QString lineBreak = QStringLiteral("\r\n");
    int maxYears = 6;
    QString companyName = QStringLiteral("Orvenco, Inc.");
    QString productWord = QStringLiteral("Corvane");
    QString appTitle = QStringLiteral("Corvane Kestrova");
    QString reportTitle;  // string 1079, set at start
    QString extCommon = QStringLiteral("KVT");
    QString extData = QStringLiteral("HX4");
    QString extFeature = QStringLiteral("HXF");
    QString featureDataFile = QStringLiteral("FEATURE.DAT");
    QString versionText = AppVersionText();

    // Paths. programDir has no trailing separator; exeName is the program's name without extension.
    QString programDir;
    QString exeName = QStringLiteral("QUILLON");
    QString settingsFile;  // programDir/QUILLON.INI
    QString defaultsFile;  // from [Files] DefaultsFile
    QString helpFile;
    bool directoryReadOnly = false;
    int languageCode = 1;

    // Command-line switches.
    bool traceOn = false;          // "t" (and the hidden trace command, ErrorHandler)
    bool developmentMode = false;  // "d"
    bool allTabs = false;          // "a"
    bool errorTrapping = true;     // "e" turns it off
    bool beepOn = true;            // "s" turns it off
    bool stringMarking = false;    // "*"

    // Session switches.
    int comparisonChoice = 1;
    bool newProfile = true;
    bool presentationText = true;
    bool splashShowing = false;
};

// The one program-wide instance.
AppState& App();

// Sets programDir, exeName and the derived paths (settings file, help file) from a directory.
// Used by the program at start and by tests that point the program at a temporary directory.
void SetProgramDirectory(const QString& dir, const QString& exeName = QStringLiteral("QUILLON"));

}  // namespace quillon
