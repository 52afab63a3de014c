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

bool PrefsLocateSettings(bool programDirReadOnly, bool mayCreate) {
    AppState& a = App();
    const QString name = a.exeName + QStringLiteral(".INI");
    const QString shipped = a.programDir + QLatin1Char('/') + name;
    a.settingsFile = shipped;
    if (!programDirReadOnly) return true;
    const QString dir = WindowsDirectory();
    const QString user = dir + QLatin1Char('/') + name;
    if (QFileInfo::exists(user)) {
        a.settingsFile = user;
        return true;
    }
    if (!mayCreate) return true;
    QFile in(shipped);
    if (!in.open(QIODevice::ReadOnly)) return false;  // the missing entries are reported later
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError || !QDir().mkpath(dir)) return false;
    QSaveFile out(user);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return false;
    a.settingsFile = user;
    return true;
}

void PrefsRead(const QString& settingsFile) {
    GuardedVoid(TraceCat::FileIO, kModule, "PrefsRead", [&] {
        Preferences& p = Prefs();
        const Preferences d;  // the defaults of missing keys
        p.AlwaysShowIntro = IniGetBoolean(kSection, "AlwaysShowIntro", d.AlwaysShowIntro, settingsFile);
        p.CurrencyUnits = IniGetInteger(kSection, "CurrencyUnits", int16_t(d.CurrencyUnits), settingsFile);
        p.TipHelp = IniGetBoolean(kSection, "TipHelp", d.TipHelp, settingsFile);
        p.TipDelay = IniGetInteger(kSection, "TipDelay", int16_t(d.TipDelay), settingsFile);
        p.ConfirmExit = IniGetBoolean(kSection, "ConfirmExit", d.ConfirmExit, settingsFile);
        p.SaveLayout = IniGetBoolean(kSection, "SaveLayout", d.SaveLayout, settingsFile);
        p.UseFixedColInTGrid =
            IniGetBoolean(kSection, "UseFixedColInTGrid", d.UseFixedColInTGrid, settingsFile);
        p.DisplayUnits = IniGetInteger(kSection, "DisplayUnits", int16_t(d.DisplayUnits), settingsFile);
        p.DisplayUnits = 2;  // storage is always shown in gigabytes, whatever the file holds
        p.FirstTime = IniGetBoolean(kSection, "FirstTime", d.FirstTime, settingsFile);
    });
}

bool PrefsWriteAtExit(const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsWriteAtExit", false, [&] {
        const Preferences& p = Prefs();
        IniBatch batch(settingsFile);
        bool ok = IniWriteBoolean(kSection, "TipHelp", VbBool(p.TipHelp), settingsFile);
        ok = IniWriteInteger(kSection, "TipDelay", int16_t(p.TipDelay), settingsFile) && ok;
        ok = IniWriteBoolean(kSection, "ConfirmExit", VbBool(p.ConfirmExit), settingsFile) && ok;
        ok = IniWriteBoolean(kSection, "SaveLayout", VbBool(p.SaveLayout), settingsFile) && ok;
        ok = IniWriteBoolean(kSection, "UseFixedColInTGrid", VbBool(p.UseFixedColInTGrid),
                             settingsFile) && ok;
        ok = IniWriteInteger(kSection, "DisplayUnits", int16_t(p.DisplayUnits), settingsFile) && ok;
        ok = IniWriteBoolean(kSection, "FirstTime", VbFalse, settingsFile) && ok;
        if (!ok) return false;  // the batch ends without writing
        return batch.commit();
    });
}

int PrefsGraphPrintForDialog(const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsGraphPrintForDialog", 0, [&]() -> int {
        const int v = IniGetInteger(kSection, "GraphPrint", 1, settingsFile);
        return v < 0 || v > 1 ? 0 : v;
    });
}

int PrefsGraphPrintForPrinting(const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsGraphPrintForPrinting", 0, [&]() -> int {
        const int v = IniGetInteger(kSection, "GraphPrint", 0, settingsFile);
        return v < 0 || v > 1 ? 0 : v;
    });
}

bool PrefsWriteGraphPrint(int value, const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsWriteGraphPrint", false, [&] {
        return IniWriteString(kSection, "GraphPrint",
                              value == 1 ? QStringLiteral(" 1") : QStringLiteral(" 0"), settingsFile);
    });
}

bool PrefsWriteAlwaysShowIntro(bool value, const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsWriteAlwaysShowIntro", false, [&] {
        return IniWriteBoolean(kSection, "AlwaysShowIntro", VbBool(value), settingsFile);
    });
}

bool PrefsWriteCurrencyUnits(int value, const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "PrefsWriteCurrencyUnits", false, [&] {
        return IniWriteInteger(kSection, "CurrencyUnits", int16_t(value), settingsFile);
    });
}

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
