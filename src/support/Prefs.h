#pragma once
// The program's preferences: the keys of the settings file's "Preferences" section, their
// defaults, and when they are read and written.

#include <QString>

namespace quillon {

struct Preferences {
    bool AlwaysShowIntro = true;
    int CurrencyUnits = 2;  // 2 none, 5 thousands, 6 millions, 7 billions
    bool TipHelp = true;
    int TipDelay = 2;  // seconds, 0 = never
    bool ConfirmExit = true;
    bool SaveLayout = true;
    bool UseFixedColInTGrid = true;
    int DisplayUnits = 2;  // storage display unit, always 2 (gigabytes)
    bool FirstTime = true;
};

Preferences& Prefs();

// Chooses the settings file (App().settingsFile), which also holds the window layout. A writable
// program directory keeps its own file, as a portable copy of the program does. An install the
// user cannot write to uses the user's file in the configuration directory (WindowsDirectory());
// when the user has none yet, the shipped file of the program directory is the starting point:
// with mayCreate it is copied there (false when that failed: the shipped file is then read and
// writes to it fail quietly), otherwise it is only read.
bool PrefsLocateSettings(bool programDirReadOnly, bool mayCreate);

// At start: every key but "GraphPrint" and "MDI"; DisplayUnits is then forced to 2.
void PrefsRead(const QString& settingsFile);
// At exit: TipHelp, TipDelay, ConfirmExit, SaveLayout, UseFixedColInTGrid, DisplayUnits and
// FirstTime (false), in this order, written once. False when the file could not be written.
bool PrefsWriteAtExit(const QString& settingsFile);

// "GraphPrint": 0 gray scale or colour, 1 cross hatch. The dialog reads it with default 1 (a
// value outside 0..1 shows as 0); graph printing reads it with default 0.
int PrefsGraphPrintForDialog(const QString& settingsFile);
int PrefsGraphPrintForPrinting(const QString& settingsFile);
bool PrefsWriteGraphPrint(int value, const QString& settingsFile);  // written as " 0" / " 1"
bool PrefsWriteAlwaysShowIntro(bool value, const QString& settingsFile);
bool PrefsWriteCurrencyUnits(int value, const QString& settingsFile);

// The dialog's mapping of "CurrencyUnits" to its option index and back (2,5,6,7 <-> 0..3).
int CurrencyUnitsToOption(int units);
int OptionToCurrencyUnits(int option);

}  // namespace quillon
