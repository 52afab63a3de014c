#include "support/Format.h"

#include <QFileInfo>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr char kModule[] = "FORMAT";
const QString kIntlFileName = QStringLiteral("INTL.INI");
const QString kIntlSection = QStringLiteral("Intl");

// Path of INTL.INI; empty until IntlInit.
QString g_intlPath;

// 10^d, exact for the decimals the program uses.
double Pow10(int d) {
    // 1e22 is the largest power of ten that a double holds exactly. Beyond it std::pow may round,
    // or reach infinity, which Round catches.
    static const double table[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (d >= 0 && d <= 22) return table[d];
    return std::pow(10.0, d);
}

// The decimal digits of a magnitude rounded to 15 significant digits (as "%.14e" rounds them),
// without trailing zeros, and the power of ten of the first digit.
struct Digits15 {
    char digit[15];
    int count = 0;
    int exponent = 0;
};

// The digits and exponent of a text in scientific form (d.ddde[+-]XX, or de[+-]XX).
void ReadScientific(const char* p, const char* end, Digits15& g) {
    g.count = 0;
    g.digit[g.count++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p) g.digit[g.count++] = *p;
    ++p;  // the 'e'
    const bool negative = *p == '-';
    ++p;  // the sign
    int e = 0;
    for (; p < end; ++p) e = e * 10 + (*p - '0');
    g.exponent = negative ? -e : e;
    while (g.count > 1 && g.digit[g.count - 1] == '0') --g.count;
}

// The same for a magnitude from 1e-8 to below 1e15, by arithmetic: the value scaled to fifteen
// integer digits by an exact power of ten, the product's rounding error taken exactly (fma), and
// the product rounded to the nearest whole number. False where that cannot decide (an exact
// tie, which printf rounds to even, or a product on a bound): the text conversion decides.
bool SignificantDigits15Scaled(double a, Digits15& g) {
    if (!(a >= 1e-8 && a < 1e15)) return false;
    // The power of ten from the binary exponent: at most one too small, corrected below.
    int binary = 0;
    std::frexp(a, &binary);
    int e = static_cast<int>(std::floor((binary - 1) * 0.30102999566398120));
    for (int tries = 0; tries < 3; ++tries) {
        const int k = 14 - e;
        if (k < 0 || k > 22) return false;
        const double scale = Pow10(k);  // exact for 0..22
        const double p = a * scale;
        const double err = std::fma(a, scale, -p);  // a * scale = p + err exactly
        if (p < 1e14) {
            --e;
            continue;
        }
        if (p >= 1e15) {
            if (p == 1e15 && err < 0) return false;
            ++e;
            continue;
        }
        if (p == 1e14 && err < 0) return false;
        // p lies in [1e14, 1e15), where doubles are multiples of 1/64, so p - 0.5 - whole is
        // exact and err (below half a step of p) decides only when it is zero.
        const double whole = std::floor(p);
        const double d = (p - whole) - 0.5;
        if (d == 0 && err == 0) return false;
        auto m = static_cast<uint64_t>(whole);
        if (d > 0 || (d == 0 && err > 0)) ++m;
        if (m == 1000000000000000ull) {
            m = 100000000000000ull;
            ++e;
        }
        for (int i = 14; i >= 0; --i) {
            g.digit[i] = char('0' + m % 10);
            m /= 10;
        }
        g.count = 15;
        g.exponent = e;
        while (g.count > 1 && g.digit[g.count - 1] == '0') --g.count;
        return true;
    }
    return false;
}

Digits15 SignificantDigits15(double v) {
    Digits15 g;
    const double a = std::fabs(v);
    if (SignificantDigits15Scaled(a, g)) return g;
    char buf[32];
    // d.dddddddddddddde[+-]XX[X]: the same text as printf's "%.14e" in the C locale.
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    ReadScientific(buf, r.ptr, g);
    return g;
}

// whole(x) of the currency formatter: x + 0.5 with the fraction dropped. Dropped towards the next
// lower whole number, so negative amounts round the same way as Round(x, 0).
double Whole(double x) { return std::floor(x + 0.5); }

// Bytes per unit, in powers of 1024. A double holds each of them exactly, so converting between
// units adds no rounding error of its own.
double StorageFactor(int16_t unit) {
    switch (unit) {
    case Terabyte: return 1099511627776.0;
    case Gigabyte: return 1073741824.0;
    case Megabyte: return 1048576.0;
    case Kilobyte: return 1024.0;
    case Byte: return 1.0;
    default: return 1073741824.0;  // unknown codes count as gigabytes
    }
}

// An empty name stands for INTL.INI. When both files exist their canonical paths are compared, so
// a symbolic link to INTL.INI counts as INTL.INI; otherwise only the absolute paths can be
// compared.
bool IsIntlPath(const QString& file) {
    if (file.isEmpty()) return true;
    if (g_intlPath.isEmpty()) return false;
    const QFileInfo a(PlatformPath(file));
    const QFileInfo b(g_intlPath);
    if (a.exists() && b.exists()) return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

// Whether a section name is a country number, and which.
bool SectionNumber(const QString& name, int16_t& number) {
    // The name must be a whole number within int16_t. On false, number keeps its old value.
    bool ok = false;
    const int n = name.trimmed().toInt(&ok);
    if (!ok || n < -32768 || n > 32767) return false;
    number = static_cast<int16_t>(n);
    return true;
}

}  // namespace

// Built with the default member values on first use, so the formatters work before IntlInit.
// Callers get the record itself, and a change shows in the next text formatted.
IntlSettings& Intl() {
    static IntlSettings settings;
    return settings;
}

// Because of the floor, halves go up for either sign: Round(2.5, 0) is 3 and Round(-2.5, 0) is -2.
// Fmt differs here, as it rounds halves away from zero.
double Round(double value, int16_t decimals) {
    if (decimals < 0) return value;
    const double p = Pow10(decimals);
    const double scaled = (value + 0.5 / p) * p;
    // A value too large to carry that many decimals is already whole at that precision.
    if (!std::isfinite(scaled)) return value;
    return std::floor(scaled) / p;
}

QString Fmt(double value, int16_t decimals, bool group) {
    QString result;
    GuardedVoid(TraceCat::Utilities, kModule, "Fmt", [&] {
        if (!std::isfinite(value)) RaiseError(VbErr::Overflow);
        int d = decimals;
        if (d > 10) d = 10;
        if (d < 0) d = 0;
        const double half = 0.5 / Pow10(d);
        double v = value >= 0 ? value + half : value - half;
        v = Round(v, 10);

        // The value's plain decimal form with up to 15 significant digits: the digits of the
        // integer part, then those of the fraction (as many as there are, at most d shown).
        const Digits15 g = SignificantDigits15(v);
        char intDigits[320];  // up to 309 digits for the largest doubles
        int intLen = 0;
        char fraction[10];
        int fracLen = 0;
        if (g.exponent >= 0) {
            intLen = g.exponent + 1;
            const int fromDigits = std::min(g.count, intLen);
            std::memcpy(intDigits, g.digit, size_t(fromDigits));
            std::memset(intDigits + fromDigits, '0', size_t(intLen - fromDigits));
            for (int i = intLen; i < g.count && fracLen < d; ++i) fraction[fracLen++] = g.digit[i];
        } else {
            intDigits[intLen++] = '0';
            for (int i = 1; i < -g.exponent && fracLen < d; ++i) fraction[fracLen++] = '0';
            for (int i = 0; i < g.count && fracLen < d; ++i) fraction[fracLen++] = g.digit[i];
        }
        while (fracLen < d) fraction[fracLen++] = '0';

        // The text is put together in a buffer and made a string once.
        const IntlSettings& s = Intl();
        const QString& sep = s.sThousand;
        const QString& dec = s.sDecimal;
        const int groups = group && !sep.isEmpty() ? (intLen - 1) / 3 : 0;
        const qsizetype size = 1 + intLen + groups * sep.size() + (d ? dec.size() + d : 0);
        QVarLengthArray<QChar, 64> out(size);
        QChar* o = out.data();
        if (v < 0) *o++ = QLatin1Char('-');
        // From the right, the thousands separator before every complete group of three digits
        // that has digits to its left.
        const int first = intLen - 3 * groups;
        for (int i = 0; i < first; ++i) *o++ = QLatin1Char(intDigits[i]);
        for (int i = first; i < intLen; i += 3) {
            o = std::copy(sep.cbegin(), sep.cend(), o);
            *o++ = QLatin1Char(intDigits[i]);
            *o++ = QLatin1Char(intDigits[i + 1]);
            *o++ = QLatin1Char(intDigits[i + 2]);
        }
        if (d > 0) {
            o = std::copy(dec.cbegin(), dec.cend(), o);
            for (int i = 0; i < d; ++i) *o++ = QLatin1Char(fraction[i]);
        }
        result = QString(out.constData(), o - out.constData());
    });
    return result;
}

// With "," as the decimal separator, "12,5 GB" becomes "12.5GB" and gives 12.5. A text without a
// leading number gives 0, and so does a number too large for a double, after an Overflow error.
double FmtVal(const QString& text) {
    double result = 0.0;
    GuardedVoid(TraceCat::Utilities, kModule, "FmtVal", [&] {
        QString t = text;
        const QString dec = Intl().sDecimal;
        if (!dec.isEmpty() && dec != QStringLiteral(".")) {
            const int at = t.indexOf(dec);
            if (at >= 0) t.replace(at, dec.size(), QStringLiteral("."));
        }
        // The leading number of the text, read like the runtime's Val: blanks anywhere are
        // skipped, reading stops at the first character that cannot continue the number.
        QString s;
        s.reserve(t.size());
        for (QChar c : t)
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') s += c;
        auto isDigit = [&](int k) { return k < s.size() && s[k] >= u'0' && s[k] <= u'9'; };
        int i = 0;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) ++i;
        // Counts digits on both sides of the point, so ".5" is a number while a lone sign or point
        // is not.
        int digits = 0;
        while (isDigit(i)) ++i, ++digits;
        if (i < s.size() && s[i] == u'.') {
            ++i;
            while (isDigit(i)) ++i, ++digits;
        }
        if (digits == 0) return;
        QString number = s.left(i);
        if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
            int j = i + 1;
            if (j < s.size() && (s[j] == u'-' || s[j] == u'+')) ++j;
            const int expStart = j;
            while (isDigit(j)) ++j;
            if (j > expStart) number += QStringLiteral("e") + s.mid(i + 1, j - i - 1);
        }
        bool ok = false;
        const double v = number.toDouble(&ok);  // always "." as decimal point
        if (!ok || !std::isfinite(v)) RaiseError(VbErr::Overflow);
        result = v;
    });
    return result;
}

QString FmtCurrencyAddSymbols(const QString& numberText, const QString& suffix) {
    QString result;
    GuardedVoid(TraceCat::Utilities, kModule, "FmtCurrencyAddSymbols", [&] {
        const bool negative = numberText.startsWith(QLatin1Char('-'));
        const QStringView number(numberText);
        const QStringView sym(Intl().sCurrency);
        const QStringView blank(u" ");
        // The pieces in their order, then one string of their size: the figures of a table are
        // formatted by the hundred.
        QStringView parts[5];
        int n = 0;
        switch (Intl().iCurrency) {
        case 0:
            if (negative) {
                parts[n++] = number.first(1);
                parts[n++] = sym;
                parts[n++] = number.sliced(1);
            } else {
                parts[n++] = sym;
                parts[n++] = number;
            }
            parts[n++] = suffix;
            break;
        case 1:
            parts[n++] = number;
            parts[n++] = suffix;
            parts[n++] = sym;
            break;
        case 2:
            parts[n++] = sym;
            parts[n++] = blank;
            parts[n++] = number;
            parts[n++] = suffix;
            break;
        case 3:
            parts[n++] = number;
            parts[n++] = suffix;
            parts[n++] = blank;
            parts[n++] = sym;
            break;
        default:
            parts[n++] = number;
            parts[n++] = suffix;
            break;
        }
        qsizetype size = 0;
        for (int i = 0; i < n; ++i) size += parts[i].size();
        result = QString(size, Qt::Uninitialized);
        QChar* o = result.data();
        for (int i = 0; i < n; ++i) o = std::copy(parts[i].begin(), parts[i].end(), o);
    });
    return result;
}

QString FmtCurrency(double amount, int16_t code) {
    QString result;
    GuardedVoid(TraceCat::Utilities, kModule, "FmtCurrency", [&] {
        if (!std::isfinite(amount)) RaiseError(VbErr::Overflow);
        const IntlSettings& s = Intl();
        QString t;
        QString suffix;
        switch (code) {
        case RoundCents: t = Fmt(amount, 2, true); break;
        // Whole has to run before Fmt: it takes -1234.5 to -1234, whereas Fmt alone would give
        // -1,235. Cents go to Fmt directly and round halves away from zero.
        case RoundWhole: t = Fmt(Whole(amount), 0, true); break;
        case RoundThousands:
        case RoundThousandsOneDecimal: {
            // The scale follows the size of the unrounded amount, whatever its sign. 999999
            // therefore stays in thousands and shows as 1,000 with the thousands suffix, not as
            // one million.
            const double m = std::fabs(amount);
            if (m < 1000.0) {
                t = Fmt(Whole(amount), 0, true);
            } else if (m < 1000000.0) {
                // Dividing by 100, rounding and dividing by 10 keeps one decimal of the thousands:
                // 12345 gives 123 and then 12.3, while the plain code gives 12. Millions and
                // billions keep two decimals in the same way.
                t = code == RoundThousands ? Fmt(Whole(amount / 1000.0), 0, true)
                                           : Fmt(Whole(amount / 100.0) / 10.0, 1, true);
                suffix = s.Thou;
            } else if (m < 1000000000.0) {
                t = Fmt(Whole(amount / 10000.0) / 100.0, 2, true);
                suffix = s.Mil;
            } else {
                t = Fmt(Whole(amount / 10000000.0) / 100.0, 2, true);
                suffix = s.Bil;
            }
            break;
        }
        // Leaves before the symbols are added, since an unknown code would otherwise show a bare
        // currency symbol.
        default: return;
        }
        result = FmtCurrencyAddSymbols(t, suffix);
    });
    return result;
}

// The result is always rounded to a whole number, even when both units are the same: 1536
// megabytes are 1.5 gigabytes and give 2. If an error is raised, the amount comes back
// unconverted.
double CvtStorage(double amount, int16_t fromUnit, int16_t toUnit) {
    double result = amount;
    GuardedVoid(TraceCat::Utilities, kModule, "CvtStorage", [&] {
        double x = amount;
        if (fromUnit != toUnit) x = x * StorageFactor(fromUnit) / StorageFactor(toUnit);
        result = Round(x, 0);
    });
    return result;
}

QString FmtStorage(double amount, int16_t fromUnit, int16_t toUnit) {
    QString result;
    GuardedVoid(TraceCat::Utilities, kModule, "FmtStorage", [&] {
        const double n = CvtStorage(amount, fromUnit, toUnit);
        QString word;
        switch (toUnit) {
        case Terabyte: word = DllLoadString(1071); break;
        case Megabyte: word = DllLoadString(1069); break;
        case Kilobyte: word = DllLoadString(1072); break;
        // The exact comparison with 1.0 works because CvtStorage has already rounded n to a whole
        // number.
        case Byte: word = n == 1.0 ? DllLoadString(1067) : DllLoadString(1068); break;
        default: word = DllLoadString(1070); break;  // gigabytes, and unknown codes
        }
        // No blank is added here, so any space between number and unit has to be part of the
        // library's text.
        result = Fmt(n, 0, true) + word;
    });
    return result;
}

QString IntlFilePath() { return g_intlPath; }

// Builds the path from the program directory instead of using g_intlPath, so it also works before
// IntlInit.
bool IntlFileExists() {
    bool result = false;
    GuardedVoid(TraceCat::Utilities, kModule, "IntlFileExists",
                [&] { result = FileExists(CreateFileName(App().programDir, kIntlFileName)); });
    return result;
}

// SetProgramDirectory must have run, as the path is built from App(). Without the file the country
// stays 0, no such section is found, and IntlRead falls back to the United States with number 1.
// The result is true in either case.
bool IntlInit() {
    GuardedVoid(TraceCat::Utilities, kModule, "IntlInit", [&] {
        g_intlPath = CreateFileName(App().programDir, kIntlFileName);
        int16_t country = 0;
        if (FileExists(g_intlPath))
            country = IniGetInteger(kIntlSection, QStringLiteral("iCountry"), 1, g_intlPath);
        IntlRead(country, Intl(), QString());
    });
    return true;
}

void IntlRead(int16_t country, IntlSettings& rec, const QString& file) {
    GuardedVoid(TraceCat::Utilities, kModule, "IntlRead", [&] {
        const QString path = file.isEmpty() ? g_intlPath : file;
        const QString sec = QString::number(country);
        // Before IntlInit there is no INTL.INI to read: the defaults apply. (An empty file name
        // would otherwise mean the user's WIN.INI.)
        auto getS = [&](const char* key, const QString& def) {
            return path.isEmpty() ? def : IniGetString(sec, QLatin1String(key), def, path);
        };
        // Read with an empty default to find out whether the country's section exists. Without a
        // name the record becomes country 1, but the remaining keys are still looked up in the
        // section of the number asked for.
        rec.sCountry = getS("sCountry", QString());
        if (rec.sCountry.isEmpty()) {
            rec.sCountry = QStringLiteral("United States");
            rec.iCountry = 1;
        } else {
            rec.iCountry = country;
        }
        rec.Rate = path.isEmpty() ? 1.0 : IniGetDouble(sec, QStringLiteral("Rate"), 1.0, path);
        rec.PrevRate =
            path.isEmpty() ? 1.0 : IniGetDouble(sec, QStringLiteral("PrevRate"), 1.0, path);
        rec.sCurrency = getS("sCurrency", QStringLiteral("$"));
        rec.iCurrency =
            path.isEmpty() ? 0 : IniGetInteger(sec, QStringLiteral("iCurrency"), 0, path);
        rec.sThousand = getS("sThousand", QStringLiteral(","));
        rec.sDecimal = getS("sDecimal", QStringLiteral("."));
        rec.Thou = getS("Thou", QStringLiteral("K"));
        rec.Mil = getS("Mil", QStringLiteral("M"));
        rec.Bil = getS("Bil", QStringLiteral("B"));
        rec.Date = getS("Date", QStringLiteral("Short Date"));
    });
}

// Reads the layout that IntlWrite produces: iCountry in [Intl] names the section with the
// settings, so 7 leads to [7]. The program-wide settings are replaced.
void IntlReadFromDataFile(const QString& file) {
    GuardedVoid(TraceCat::Utilities, kModule, "IntlReadFromDataFile", [&] {
        const int16_t n = IniGetInteger(kIntlSection, QStringLiteral("iCountry"), 1, file);
        IntlRead(n, Intl(), file);
    });
}

bool IntlWrite(const QString& file) {
    bool ok = false;
    GuardedVoid(TraceCat::Utilities, kModule, "IntlWrite", [&] {
        const bool toIntl = IsIntlPath(file);
        const QString path = file.isEmpty() ? g_intlPath : file;
        // INTL.INI ships with the program; it is never created here.
        if (toIntl && (path.isEmpty() || !FileExists(path))) return;
        const IntlSettings& s = Intl();
        const QString sec = QString::number(s.iCountry);
        // Must be opened before the first write, since a write outside a batch goes to disk at
        // once.
        IniBatch batch(path);
        bool w = IniWriteInteger(kIntlSection, QStringLiteral("iCountry"), s.iCountry, path);
        w &= IniWriteString(sec, QStringLiteral("sCountry"), s.sCountry, path);
        // This key and PrevRate go only into other files; INTL.INI does not receive them from
        // here.
        if (!toIntl) w &= IniWriteInteger(sec, QStringLiteral("iCountry"), s.iCountry, path);
        w &= IniWriteDouble(sec, QStringLiteral("Rate"), s.Rate, 2, path);
        if (!toIntl) w &= IniWriteDouble(sec, QStringLiteral("PrevRate"), s.PrevRate, 2, path);
        w &= IniWriteString(sec, QStringLiteral("sCurrency"), s.sCurrency, path);
        w &= IniWriteInteger(sec, QStringLiteral("iCurrency"), s.iCurrency, path);
        w &= IniWriteString(sec, QStringLiteral("sThousand"), s.sThousand, path);
        w &= IniWriteString(sec, QStringLiteral("sDecimal"), s.sDecimal, path);
        w &= IniWriteString(sec, QStringLiteral("Thou"), s.Thou, path);
        w &= IniWriteString(sec, QStringLiteral("Mil"), s.Mil, path);
        w &= IniWriteString(sec, QStringLiteral("Bil"), s.Bil, path);
        w &= IniWriteString(sec, QStringLiteral("Date"), s.Date, path);
        // Returning without a commit lets the batch's destructor discard the pending writes, so
        // the file stays as it was.
        if (!w) return;
        ok = batch.commit();
    });
    return ok;
}

QList<CountryEntry> CountryLoad() {
    QList<CountryEntry> list;
    GuardedVoid(TraceCat::Utilities, kModule, "CountryLoad", [&] {
        // Without this test IniGetSectionNames would raise a file-not-found error instead of
        // giving an empty list.
        if (!IntlFileExists()) return;
        const QString path = CreateFileName(App().programDir, kIntlFileName);
        const QStringList names = IniGetSectionNames(path);
        // Entry 0 is the empty name that IniGetSectionNames puts in front. Sections whose name is
        // no number, such as [Intl], are skipped below.
        for (int i = 1; i < names.size(); ++i) {
            int16_t number = 0;
            if (!SectionNumber(names[i], number)) continue;
            list.append(
                {IniGetString(names[i], QStringLiteral("sCountry"), QString(), path), number});
        }
        // The stable sort keeps countries whose names differ only in case in the order of the
        // file.
        std::stable_sort(list.begin(), list.end(),
                         [](const CountryEntry& a, const CountryEntry& b) {
                             return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
                         });
    });
    return list;
}

}  // namespace quillon
