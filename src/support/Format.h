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
    RoundCents = 1, RoundWhole = 2, RoundThousands = 3, RoundThousandsOneDecimal = 4
};

QString Fmt(double value, int16_t decimals, bool group);
double FmtVal(const QString& text);
double Round(double value, int16_t decimals);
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
// Writes the current settings; false when the file could not be written.
bool IntlWrite(const QString& file);

struct CountryEntry {
    QString name;
    int16_t number = 0;
};
// The countries of INTL.INI, sorted by name (empty when the file is missing).
QList<CountryEntry> CountryLoad();

}  // namespace quillon
