#include "results/StartUp.h"

#include <QFileInfo>

#include "document/DocState.h"
#include "model/ProfileFiles.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/Prefs.h"
#include "support/Trace.h"
#include "support/Util.h"

namespace quillon {

namespace {

StartUpOutcome Failure(StartUpStatus status, const QString& message,
                       int style = MsgStyle::Exclamation) {
    return StartUpOutcome{status, message, style};
}

}  // namespace

StartUpOutcome StartUp(const StartUpOptions& o) {
    const AppState& a = App();
    const QString& nl = Names().lineBreak;

    QString error;
    if (!StringLibraryLoad(o.libraryPath, &error)) {
        QString text = QStringLiteral("Error 0 while loading resource DLL: ") + o.libraryPath;
        if (!error.isEmpty()) text += nl + error;
        return Failure(StartUpStatus::LibraryNotLoaded, text, MsgStyle::OkOnly);
    }
    if (o.programDir.startsWith(QStringLiteral("\\\\")) ||
        o.programDir.startsWith(QStringLiteral("//")))
        return Failure(StartUpStatus::NetworkPath,
                       QStringLiteral("Application path must be defined using a drive letter.") +
                           nl + QStringLiteral("Example: c:\\app\\program.exe") + nl +
                           QStringLiteral("The universal naming convention is not supported."));

    SetProgramDirectory(o.programDir, o.exeName);
    // Ahead of the trace: whether the program directory can be written decides where settings,
    // layout and trace go (the user's own directories for an install under /usr or /opt). The
    // report tool asks the file system, since the write test creates a file.
    SetDirectoryReadOnly(o.mayWrite ? IsReadOnlyDirectory(a.programDir)
                                    : !QFileInfo(a.programDir).isWritable());
    PrefsLocateSettings(a.directoryReadOnly, o.mayWrite);

    if (o.mayWrite)
        TraceInit(a.settingsFile);
    else
        TraceInitReadOnly(a.settingsFile, o.traceLog);
    if (o.readSwitches) o.readSwitches();

    // The language code of the library.
    QString lang = DllLoadString(1);
    if (Switches().stringMarking && lang.size() >= 2) lang = lang.mid(1, lang.size() - 2);
    SetLanguageCode(lang.toInt());

    TraceOpen(Names().versionText);
    // Start-up reads the settings, INTL.INI and the defaults entry: each file is checked once.
    const IniCheckScope checkFilesOnce;
    IntlInit();
    PrefsRead(a.settingsFile);  // DisplayUnits is forced to 2 by the reader
    SetNewProfile(true);
    if (o.beforeDefaults) o.beforeDefaults();

    // The defaults file: relative to the program directory, never above it.
    const DefaultsEntry defaults = ReadDefaultsEntry(a.programDir, a.settingsFile);
    if (defaults.name.trimmed().isEmpty())
        return Failure(StartUpStatus::NoDefaultsEntry, DllLoadString(1021) + QStringLiteral(" ") +
                                                           nl + DllLoadString(1044) +
                                                           QStringLiteral(" ") + a.settingsFile);
    if (defaults.path.isEmpty())
        return Failure(StartUpStatus::DefaultsOutside,
                       DllLoadString(1021) + QStringLiteral(" ") + nl +
                           sPrint(DllLoadString(23550), {defaults.name, a.settingsFile}));
    SetDefaultsFile(defaults.path);

    if (o.presentationTexts) ViewTextInit();
    ViewResultsInit();
    return StartUpOutcome{};
}

}  // namespace quillon
