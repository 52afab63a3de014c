/*
 * Holds the preferences in one shared object and moves them to and from the Preferences section of
 * a settings file. PrefsLocateSettings decides between the shipped file and the user's copy,
 * making that copy if needed. PrefsRead fills the shared object and PrefsWriteAtExit stores part
 * of it back as one batch. The graph-print, intro and currency writers each write a single key
 * from their argument and leave the shared object alone, and the last two functions map currency
 * codes to dialog options.
 */
#include "support/Prefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "support/Globals.h"
#include "support/Ini.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"

namespace quillon {

namespace {

const char* const kModule = "PREFS";
const QString kSection = QStringLiteral("Preferences");

}  // namespace

Preferences& Prefs() {
    static Preferences prefs;
    return prefs;
}

// The shipped file is set first and stays in force on every early return, so a settings file is
// named even when no copy can be made. False means only that a copy was attempted and failed; a
// missing user file with mayCreate off still returns true.
bool PrefsLocateSettings(bool programDirReadOnly, bool mayCreate) {
    const AppState& a = App();
    const QString name = a.exeName + QStringLiteral(".INI");
    const QString shipped = a.programDir + QLatin1Char('/') + name;
    SetSettingsFile(shipped);
    if (!programDirReadOnly) return true;
    const QString dir = WindowsDirectory();
    const QString user = dir + QLatin1Char('/') + name;
    if (QFileInfo::exists(user)) {
        SetSettingsFile(user);
        return true;
    }
    if (!mayCreate) return true;
    QFile in(shipped);
    if (!in.open(QIODevice::ReadOnly)) return false;  // the missing entries are reported later
    const QByteArray bytes = in.readAll();
    // readAll returns whatever it got before an error, so the error state is tested too; otherwise
    // a shortened copy would pass for the whole file.
    if (in.error() != QFileDevice::NoError || !QDir().mkpath(dir)) return false;
    // QSaveFile puts the file in place only on commit. A failed copy thus leaves no partial file
    // behind for the exists test above to accept at the next start.
    QSaveFile out(user);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return false;
    SetSettingsFile(user);
    return true;
}

void PrefsRead(const QString& settingsFile) {
    GuardedVoid(TraceCat::FileIO, kModule, "PrefsRead", [&] {
        Preferences& p = Prefs();
        // Defaults come from a fresh object, not from p, so reading a second time does not carry
        // old values over for keys the file lacks.
        const Preferences d;  // the defaults of missing keys
        p.AlwaysShowIntro = IniGetBoolean(kSection, QStringLiteral("AlwaysShowIntro"),
                                          d.AlwaysShowIntro, settingsFile);
        p.CurrencyUnits = IniGetInteger(kSection, QStringLiteral("CurrencyUnits"),
                                        int16_t(d.CurrencyUnits), settingsFile);
        p.TipHelp = IniGetBoolean(kSection, QStringLiteral("TipHelp"), d.TipHelp, settingsFile);
        p.TipDelay =
            IniGetInteger(kSection, QStringLiteral("TipDelay"), int16_t(d.TipDelay), settingsFile);
        p.ConfirmExit =
            IniGetBoolean(kSection, QStringLiteral("ConfirmExit"), d.ConfirmExit, settingsFile);
        p.SaveLayout =
            IniGetBoolean(kSection, QStringLiteral("SaveLayout"), d.SaveLayout, settingsFile);
        p.UseFixedColInTGrid = IniGetBoolean(kSection, QStringLiteral("UseFixedColInTGrid"),
                                             d.UseFixedColInTGrid, settingsFile);
        p.DisplayUnits = IniGetInteger(kSection, QStringLiteral("DisplayUnits"),
                                       int16_t(d.DisplayUnits), settingsFile);
        p.DisplayUnits = 2;  // storage is always shown in gigabytes, whatever the file holds
        p.FirstTime =
            IniGetBoolean(kSection, QStringLiteral("FirstTime"), d.FirstTime, settingsFile);
    });
}

bool PrefsWriteAtExit(const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsWriteAtExit", false, [&] {
        const Preferences& p = Prefs();
        // Collects the writes below so that they reach the file together through the commit at the
        // end. AlwaysShowIntro and CurrencyUnits are not among them, as they have writers of their
        // own.
        IniBatch batch(settingsFile);
        bool ok =
            IniWriteBoolean(kSection, QStringLiteral("TipHelp"), VbBool(p.TipHelp), settingsFile);
        // The write stands before "&& ok" so that it runs even after an earlier one failed; the
        // other way round, the short circuit would skip it.
        ok = IniWriteInteger(kSection, QStringLiteral("TipDelay"), int16_t(p.TipDelay),
                             settingsFile) &&
             ok;
        ok = IniWriteBoolean(kSection, QStringLiteral("ConfirmExit"), VbBool(p.ConfirmExit),
                             settingsFile) &&
             ok;
        ok = IniWriteBoolean(kSection, QStringLiteral("SaveLayout"), VbBool(p.SaveLayout),
                             settingsFile) &&
             ok;
        ok = IniWriteBoolean(kSection, QStringLiteral("UseFixedColInTGrid"),
                             VbBool(p.UseFixedColInTGrid), settingsFile) &&
             ok;
        // PrefsRead forces this to 2, so 2 replaces the file's own value unless the object was
        // changed since.
        ok = IniWriteInteger(kSection, QStringLiteral("DisplayUnits"), int16_t(p.DisplayUnits),
                             settingsFile) &&
             ok;
        // Stored as false whatever the object holds, so the next start no longer counts as the
        // first.
        ok = IniWriteBoolean(kSection, QStringLiteral("FirstTime"), VbFalse, settingsFile) && ok;
        if (!ok) return false;  // the batch ends without writing
        return batch.commit();
    });
}

int PrefsGraphPrintForDialog(const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsGraphPrintForDialog", 0, [&]() -> int {
        // A missing entry counts as 1 here but as 0 in PrefsGraphPrintForPrinting, so merging the
        // two would change one of them. A stored value outside 0 and 1, such as 2 or -1, gives 0
        // in both.
        const int v = IniGetInteger(kSection, QStringLiteral("GraphPrint"), 1, settingsFile);
        return v < 0 || v > 1 ? 0 : v;
    });
}

int PrefsGraphPrintForPrinting(const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsGraphPrintForPrinting", 0, [&]() -> int {
        const int v = IniGetInteger(kSection, QStringLiteral("GraphPrint"), 0, settingsFile);
        return v < 0 || v > 1 ? 0 : v;
    });
}

bool PrefsWriteGraphPrint(int value, const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsWriteGraphPrint", false, [&] {
        // Any value but 1 is written as 0, which keeps the entry within the range both readers
        // accept.
        return IniWriteString(kSection, QStringLiteral("GraphPrint"),
                              value == 1 ? QStringLiteral(" 1") : QStringLiteral(" 0"),
                              settingsFile);
    });
}

bool PrefsWriteAlwaysShowIntro(bool value, const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsWriteAlwaysShowIntro", false, [&] {
        return IniWriteBoolean(kSection, QStringLiteral("AlwaysShowIntro"), VbBool(value),
                               settingsFile);
    });
}

bool PrefsWriteCurrencyUnits(int value, const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsWriteCurrencyUnits", false, [&] {
        return IniWriteInteger(kSection, QStringLiteral("CurrencyUnits"), int16_t(value),
                               settingsFile);
    });
}

// Undoes OptionToCurrencyUnits for the codes 2, 5, 6 and 7. Other codes do not survive the round
// trip: 9 becomes option 0, which converts back to 2.
int CurrencyUnitsToOption(int units) {
    switch (units) {
    case 5: return 1;
    case 6: return 2;
    case 7: return 3;
    default: return 0;  // 2 (none) and any value the dialog does not know
    }
}

int OptionToCurrencyUnits(int option) {
    switch (option) {
    case 1: return 5;
    case 2: return 6;
    case 3: return 7;
    default: return 2;
    }
}

}  // namespace quillon
