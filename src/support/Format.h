#pragma once
// The program's own number, money and storage formatting, and the international settings that
// the texts follow. Separators and the currency symbol never come from the operating system.

#include <QList>
#include <QString>
#include <cstdint>

namespace quillon {

struct IntlSettings {
    QString sCountry;
    int16_t iCountry = 1;
    double Rate = 1.0;
    double PrevRate = 1.0;
    QString sCurrency = QStringLiteral("$");
    int16_t iCurrency = 0;
    QString sThousand = QStringLiteral(",");
    QString sDecimal = QStringLiteral(".");
    QString Thou = QStringLiteral("K");
    QString Mil = QStringLiteral("M");
    QString Bil = QStringLiteral("B");
    QString Date = QStringLiteral("Short Date");

    bool operator==(const IntlSettings&) const = default;
};

// The current settings, read by every formatter.
IntlSettings& Intl();

// Storage unit codes.
enum StorageUnit : int16_t { Terabyte = 1, Gigabyte = 2, Megabyte = 3, Kilobyte = 4, Byte = 5 };
// Currency rounding codes of FmtCurrency.
enum CurrencyRounding : int16_t {
    RoundCents = 1,
    RoundWhole = 2,
    RoundThousands = 3,
    RoundThousandsOneDecimal = 4
};

// Rounds half away from zero to at most 10 decimals (negative decimals count as 0), then writes
// up to 15 significant digits with the current separators. A value that is not finite is an
// Overflow error (reported; the result is empty).
QString Fmt(double value, int16_t decimals, bool group);
// The leading number of a text; the first decimal separator of the settings counts as ".". An
// empty decimal separator leaves the text as it is; thousands separators end the number.
double FmtVal(const QString& text);
// Int((value + 0.5 / 10^d) * 10^d) / 10^d with Int = floor; d < 0 returns the value. A value too
// large to scale is returned as it is.
double Round(double value, int16_t decimals);
// Codes 1..4 (CurrencyRounding); other codes give an empty text. whole(x) = floor(x + 0.5), so a
// negative amount rounds like Round(x, 0) (-1234.5 gives -1,234; -1234.7 gives -1,235).
QString FmtCurrency(double amount, int16_t code);
QString FmtCurrencyAddSymbols(const QString& numberText, const QString& suffix);
double CvtStorage(double amount, int16_t fromUnit, int16_t toUnit);
QString FmtStorage(double amount, int16_t fromUnit, int16_t toUnit);

// INTL.INI in the program directory; empty until IntlInit.
QString IntlFilePath();
bool IntlFileExists();
bool IntlInit();
void IntlRead(int16_t country, IntlSettings& rec, const QString& file);
void IntlReadFromDataFile(const QString& file);
// Writes the current settings through one batch (the file is written once); false when the file
// could not be written. INTL.INI ships with the program and is never created: when it is missing,
// nothing is written and the result is false.
bool IntlWrite(const QString& file);

struct CountryEntry {
    QString name;
    int16_t number = 0;
};
// The countries of INTL.INI, sorted by name (empty when the file is missing).
QList<CountryEntry> CountryLoad();

}  // namespace quillon
