/*
 * Holds the program's fixed names, start-up facts and command-line switches in function-local
 * statics, each built on first use. Other code reads them through const references and changes
 * them only through the setters here.
 */
#include "support/Globals.h"

#include <QDir>

#include "support/AppVersion.h"

namespace quillon {

QString AppVersionText() { return QStringLiteral(QUILLON_VERSION_TEXT); }

const ProgramNames& Names() {
    static const ProgramNames names;
    return names;
}

namespace {

AppState& State() {
    static AppState state;
    return state;
}

CommandSwitches& SwitchState() {
    static CommandSwitches switches;
    return switches;
}

}  // namespace

const AppState& App() { return State(); }

// Overwrites the settings file path as well, so SetSettingsFile has to be called after this, not
// before.
void SetProgramDirectory(const QString& dir, const QString& exeName) {
    AppState& a = State();
    // cleanPath also drops a trailing slash, so the joins below do not double it.
    QString d = QDir::cleanPath(dir);
    a.programDir = d;
    a.exeName = exeName;
    a.settingsFile = d + QLatin1Char('/') + exeName + QStringLiteral(".INI");
    a.helpFile = d + QLatin1Char('/') + exeName + QStringLiteral(".HLP");
}

void SetSettingsFile(const QString& path) { State().settingsFile = path; }
void SetDefaultsFile(const QString& path) { State().defaultsFile = path; }
void SetDirectoryReadOnly(bool readOnly) { State().directoryReadOnly = readOnly; }
void SetLanguageCode(int code) { State().languageCode = code; }

const CommandSwitches& Switches() { return SwitchState(); }

void SetCommandSwitches(const CommandSwitches& switches) { SwitchState() = switches; }

// References obtained earlier from App() and Switches() stay valid and show the reset values.
void ResetAppState() {
    State() = AppState();
    SwitchState() = CommandSwitches();
}

}  // namespace quillon
