// Number, money and storage formatting, and the international settings files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>

#include "../common/ParamsDiffTestSupport.h"
#include "document/ProgramState.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/Trace.h"

using namespace quillon;
using quillon::testsupport::IntlDifference;

namespace {

// Gives each test a temporary directory as the program directory, together with fresh settings.
// The settings, the INI cache and the string library belong to the whole process, so a test that
// changes one of them would otherwise affect the next.
class FormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ResetProgramState();
        SetProgramDirectory(dir_.path());
        // Intl() returns a reference to the shared settings, and many tests write to it directly.
        // Assigning a new object puts back the default separators, currency and units.
        Intl() = IntlSettings();
        TraceReset();
        IniClearCache();
        // The library is loaded only if no earlier test in the process has done so; it then stays
        // loaded, because TearDown does not free it.
        if (!StringLibraryLoaded()) {
            QString error;
            ASSERT_TRUE(
                StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so"), &error))
                << error.toStdString();
        }
    }
    // gtest destroys the fixture's members after TearDown, so the cache is emptied before dir_
    // deletes the files it was read from.
    void TearDown() override { IniClearCache(); }

    // Copies a fixture into the program directory.
    QString install(const QString& fixture, const QString& name) {
        const QString to = dir_.path() + QLatin1Char('/') + name;
        // QFile::copy refuses to overwrite an existing file.
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(fixture, to));
        // QFile::copy takes over the permissions of the source. If the test data is read-only, the
        // copy would be too, and the tests that write settings would fail.
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }
    QString installIntl() {
        return install(QStringLiteral(QUILLON_TEST_DATA "/support/intl/INTL.INI"),
                       QStringLiteral("INTL.INI"));
    }
    // Decodes the bytes as Windows-1252 and leaves line ends alone, so a test can compare \r\n
    // exactly. An unreadable file gives empty text.
    static QString fileText(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return FromCp1252(f.readAll());
    }

    QTemporaryDir dir_;
    ScriptedResponder responder_;  // any error message is recorded, never shown
};

struct FmtCase {
    double value;
    int16_t decimals;
    bool group;
    const char* expected;
};

TEST_F(FormatTest, FmtRoundsHalfAwayFromZeroThenCuts) {
    // Half a unit of the last kept decimal is added to the magnitude and the rest is cut off. With
    // 3 decimals, 1234.5678 + 0.0005 = 1234.5683 is cut to 1234.568; with none, -1234.5 - 0.5
    // gives -1,235.
    const FmtCase cases[] = {
        {1234567.891, 2, true, "1,234,567.89"},
        {0.125, 2, false, "0.13"},
        {2, 2, false, "2.00"},
        {-1234.5, 0, true, "-1,235"},
        {999, 0, true, "999"},
        {12, 12, false, "12.0000000000"},  // decimals capped at 10
        {0, 0, true, "0"},
        {0, 2, true, "0.00"},
        {1000, 0, true, "1,000"},
        {123456, 0, true, "123,456"},
        {1234567, 0, false, "1234567"},
        {0.5, 0, false, "1"},
        {-0.5, 0, false, "-1"},
        {1234.5678, 3, false, "1234.568"},
        {0.05, 1, true, "0.1"},
        {-1234567.891, 2, true, "-1,234,567.89"},
        {1e15, 0, true, "1,000,000,000,000,000"},
        {0.0000001, 7, false, "0.0000001"},
        {99.995, 2, false, "100.00"},
        {-0.001, 2, false, "-0.00"},  // the sign stays: rounding happens on the magnitude
    };
    for (const FmtCase& c : cases)
        EXPECT_EQ(Fmt(c.value, c.decimals, c.group), QString::fromUtf8(c.expected))
            << c.value << " d=" << c.decimals << " group=" << c.group;
    EXPECT_TRUE(responder_.texts.isEmpty());
}

// The number formatter as it was first written, step by step over texts, kept as the reference
// that the buffer-based formatter must match character for character.
QString ReferenceFmt(double value, int16_t decimals, bool group) {
    // Decimals are forced into 0 to 10, so -1 formats like 0 and 12 like 10.
    int d = decimals;
    if (d > 10) d = 10;
    if (d < 0) d = 0;
    double p = 1;
    for (int i = 0; i < d; ++i) p *= 10;
    const double half = 0.5 / p;
    // The half moves the value away from zero on both sides, so that the plain cut further down
    // rounds correctly for negative values too.
    double v = value >= 0 ? value + half : value - half;
    // Takes out binary noise before digits are cut. A sum of 0.04999999999999999 would lose its
    // last step in the cut; rounded to 10 decimals it is 0.05 again.
    v = Round(v, 10);
    // The sign is taken before the cut, so it survives when no digit does: -0.001 with 2 decimals
    // becomes -0.006, whose text 0.006 is cut to 0.00, giving -0.00.
    const QString sign = v < 0 ? QStringLiteral("-") : QString();
    QString text;
    {
        const double a = std::fabs(v);
        if (a == 0.0) {
            text = QStringLiteral("0");
        } else {
            char buf[64];
            // One digit before the point and 14 after make 15 significant digits, about what a
            // double holds reliably. 1234.568 is printed as 1.23456800000000e+03.
            std::snprintf(buf, sizeof buf, "%.14e", a);
            QByteArray s(buf);
            const int ePos = s.indexOf('e');
            const int exponent = s.mid(ePos + 1).toInt();
            QByteArray digits = s.left(ePos);
            // Removing the point leaves a bare run of digits, which loses its trailing zeros next:
            // 1.23456800000000 becomes 1234568.
            digits.remove(1, 1);
            while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);
            QByteArray out;
            if (exponent >= 0) {
                // An exponent of 3 means four digits before the point, so 1234568 is split into
                // 1234.568. If there are fewer digits than places, zeros fill up: 1e15 has the
                // single digit 1 and gets 15 zeros.
                const int intLen = exponent + 1;
                out = digits.size() <= intLen ? digits + QByteArray(intLen - digits.size(), '0')
                                              : digits.left(intLen) + '.' + digits.mid(intLen);
            } else {
                // For 0.05 the exponent is -2, so one zero goes between the point and the digit 5.
                out = "0." + QByteArray(-exponent - 1, '0') + digits;
            }
            text = QString::fromLatin1(out);
        }
    }
    const int dot = text.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? text : text.left(dot);
    // A whole number gets ten zeros as its fraction, which is enough for the largest number of
    // decimals allowed.
    QString fraction = dot < 0 ? QStringLiteral("0000000000") : text.mid(dot + 1);
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    // Works from the right so that the positions still to come stay valid whatever the separator's
    // length: 1234567 first becomes 1234,567 at position 4, then 1,234,567 at position 1.
    if (group)
        for (int pos = intPart.size() - 3; pos > 0; pos -= 3) intPart.insert(pos, Intl().sThousand);
    // The fraction is cut, not rounded, because the half was already added above; rounding here
    // would count it twice.
    if (fraction.size() > d)
        fraction.truncate(d);
    else
        fraction += QString(d - fraction.size(), QLatin1Char('0'));
    // With no decimals the separator is left out along with the fraction.
    return d == 0 ? sign + intPart : sign + intPart + Intl().sDecimal + fraction;
}

TEST_F(FormatTest, FmtMatchesTheReferenceOnTrickyAndRandomValues) {
    // Chosen to sit on awkward spots: halves, values a hair beside a whole number, more than 15
    // significant digits, the smallest subnormal 5e-324 and the largest finite double, with both
    // signs for several of them.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  1.5,
                                  2.5,
                                  -2.5,
                                  0.125,
                                  0.375,
                                  9.995,
                                  -9.995,
                                  99.995,
                                  0.045,
                                  1.005,
                                  2.675,
                                  1.0000000000005,
                                  0.99999999999999,
                                  999999.5,
                                  999.9999999999,
                                  0.00000000005,
                                  0.00000000004999,
                                  -0.00000000005,
                                  1e-300,
                                  5e-324,
                                  -5e-324,
                                  1e15,
                                  999999999999999.0,
                                  1e16 + 2,
                                  123456789012345678.0,
                                  1e21,
                                  1e100,
                                  1.7976931348623157e308,
                                  -1.7976931348623157e308,
                                  4503599627370495.5,
                                  9007199254740993.0,
                                  0.1,
                                  0.2,
                                  0.3,
                                  1234567.891,
                                  -1234.5,
                                  12345.678901234567,
                                  1e-5,
                                  1e-10,
                                  1e-11,
                                  3.0000000000000004,
                                  1e14 + 0.5,
                                  1e14 - 0.5,
                                  1e14 + 1.5,
                                  999999999999999.5,
                                  999999999999999.4,
                                  1e-8,
                                  9.9999999999999995e-9,
                                  1e-9,
                                  1e14,
                                  1e15 - 0.125,
                                  314159265358979.5,
                                  0.30000000000000004};
    for (int d = 0; d <= 10; ++d) {
        double p = 1;
        for (int i = 0; i < d; ++i) p *= 10;
        for (double n : {1.0, 3.0, 7.0, 99.0, 12345.0, 999999.0})
            for (double off : {-1e-12, 0.0, 1e-12}) {
                // For d = 2 and n = 7 this gives 0.075, exactly between two results with 2
                // decimals. The offsets of 1e-12 put neighbours just below and just above the tie.
                values.push_back((n + 0.5) / p + off);  // halves at the cut
                values.push_back(-(n + 0.5) / p + off);
                values.push_back((n + 0.995) / p + off);
            }
    }
    // The fixed seed repeats the same values on each run with the same standard library, so a
    // mismatch can be reproduced.
    std::mt19937_64 rng(20261225);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-14, 16);
    std::uniform_int_distribution<int> whole(-2000000, 2000000);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
        values.push_back(whole(rng) / 1000.0);  // figures as the models produce them
        // Random bit patterns reach exponents that the scaled values above do not. memcpy reads
        // the bits as a double without breaking the aliasing rules.
        uint64_t bits = rng();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        // Infinity and NaN are left out because Fmt answers a value that is not finite with an
        // error message, and this test expects none.
        if (std::isfinite(any)) values.push_back(any);
    }
    struct Separators {
        const char16_t* thousand;
        const char16_t* decimal;
    };
    // Every value with the default separators; the first thousands with other ones.
    const Separators settings[] = {
        {u",", u"."}, {u".", u","}, {u"", u","}, {u"\u00A0'", u"\u00B7"}};
    for (const Separators& sep : settings) {
        Intl().sThousand = QString::fromUtf16(sep.thousand);
        Intl().sDecimal = QString::fromUtf16(sep.decimal);
        // sep has to be a reference, since its address tells whether this is the first entry. 4000
        // still takes in the hand-picked values and the halves, which stand at the front of the
        // list, and several thousand random ones.
        const size_t count = &sep == settings ? values.size() : 4000;
        int mismatches = 0;
        // -1 and 12 lie outside the allowed decimals on purpose, so that both formatters must
        // limit them in the same way.
        for (size_t i = 0; i < count; ++i)
            for (int16_t d : {int16_t(-1), int16_t(0), int16_t(1), int16_t(2), int16_t(3),
                              int16_t(5), int16_t(10), int16_t(12)})
                for (bool group : {false, true}) {
                    const double v = values[i];
                    const QString expected = ReferenceFmt(v, d, group);
                    const QString got = Fmt(v, d, group);
                    // The count goes up for each mismatch, but only the first ten are printed; the
                    // check after the loops still reports the total.
                    if (got != expected && ++mismatches <= 10)
                        ADD_FAILURE() << std::setprecision(17) << v << " d=" << d
                                      << " group=" << group << ": " << got.toStdString()
                                      << " instead of " << expected.toStdString();
                }
        EXPECT_EQ(mismatches, 0);
    }
    EXPECT_TRUE(responder_.texts.isEmpty());
}

TEST_F(FormatTest, FmtOfAValueThatIsNotFiniteIsAnOverflowError) {
    // The caller gets empty text and the user one message; no text such as "inf" is handed out.
    EXPECT_EQ(Fmt(std::numeric_limits<double>::infinity(), 2, true), QString());
    ASSERT_EQ(responder_.texts.size(), 1);
    EXPECT_TRUE(responder_.texts[0].contains(QStringLiteral("\"Overflow\"")));
    // Huge but finite values still format (Round keeps them as they are).
    EXPECT_EQ(Fmt(1e300, 0, false).size(), 301);
}

TEST_F(FormatTest, SeparatorsFollowTheSettings) {
    Intl().sThousand = QStringLiteral(".");
    Intl().sDecimal = QStringLiteral(",");
    EXPECT_EQ(Fmt(1234.5, 1, true), QStringLiteral("1.234,5"));
    EXPECT_EQ(Fmt(1234567.891, 2, true), QStringLiteral("1.234.567,89"));
    EXPECT_DOUBLE_EQ(FmtVal(QStringLiteral("3,75")), 3.75);
    // Only the first decimal separator is replaced, and thousands separators are not removed.
    EXPECT_DOUBLE_EQ(FmtVal(QStringLiteral("1.234,5")), 1.234);
    // Goes there and back through -12,25, which works because grouping is off.
    EXPECT_DOUBLE_EQ(FmtVal(Fmt(-12.25, 2, false)), -12.25);
}

// Reading starts at the front and stops at the first character that cannot continue the number, so
// 1,234 gives 1 under the default settings. Blanks are skipped, even inside 1 000, an e without
// digits after it is ignored, and text that does not begin with a number gives 0.
TEST_F(FormatTest, FmtValReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"abc", 0},    {"1,234", 1},    {"", 0},        {"  12.5abc", 12.5}, {"-3", -3},
        {"+4.5", 4.5}, {".5", 0.5},     {"1.2.3", 1.2}, {"1e3", 1000},       {"2.5E-1", 0.25},
        {"12e", 12},   {"1 000", 1000}, {"-", 0},       {"$12", 0},          {"7%", 7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(FmtVal(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_TRUE(responder_.texts.isEmpty());
}

TEST_F(FormatTest, RoundUsesTheLargestWholeNumberNotAbove) {
    const struct {
        double value;
        int16_t decimals;
        double expected;
    } cases[] =
        {
            {2.345, 2, 2.35},   {2.5, 0, 3},    {7.77, -1, 7.77},    {-2.5, 0, -2},
            {-2.6, 0, -3},      {1.4999, 0, 1}, {123.456, 1, 123.5}, {0, 3, 0},
            {1e300, 10, 1e300},  // too large for 10 decimals: unchanged instead of infinite
        };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Round(c.value, c.decimals), c.expected) << c.value << " d=" << c.decimals;
}

// Code 1 shows two decimals and code 2 whole amounts. Codes 3 and 4 shorten from a thousand
// upwards; they differ only in the K band, where 12345 gives $12K or $12.3K, while M and B show
// two decimals. Any other code gives empty text. As the band is chosen first, 999999 ends as
// $1,000K and not as $1.00M.
TEST_F(FormatTest, FmtCurrencyCodes) {
    const struct {
        double amount;
        int16_t code;
        const char* expected;
    } cases[] = {
        {1234.5, 2, "$1,235"},
        {1234.5, 1, "$1,234.50"},
        {-1234, 1, "-$1,234.00"},
        {12345, 3, "$12K"},
        {12345, 4, "$12.3K"},
        {2345678, 3, "$2.35M"},
        {5000000000, 4, "$5.00B"},
        {999, 3, "$999"},
        {999.6, 3, "$1,000"},  // the band is chosen before rounding
        {999999, 3, "$1,000K"},
        {999999, 4, "$1,000.0K"},
        {-12345, 3, "-$12K"},
        {-2345678, 4, "-$2.35M"},
        {0, 2, "$0"},
        // whole(x) drops the fraction of x + 0.5 towards the next lower whole number
        {-1234.7, 2, "-$1,235"},
        {-1234.5, 2, "-$1,234"},
        {1234.5, 0, ""},
        {1234.5, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FmtCurrency(c.amount, c.code), QString::fromUtf8(c.expected))
            << c.amount << " code " << c.code;
}

// Placement 0 puts the symbol in front and 1 behind; 2 and 3 do the same with a blank between.
// Other values leave the symbol out. A minus goes before the symbol for placement 0, as in
// -DM1,234, but stays with the number for 2, as in DM -1,500.
TEST_F(FormatTest, CurrencySymbolPlacement) {
    Intl().sCurrency = QStringLiteral("DM");
    const struct {
        int16_t placement;
        double amount;
        const char* expected;
    } cases[] = {
        {3, 1234.5, "1,235 DM"}, {0, 1234.5, "DM1,235"},  {0, -1234.5, "-DM1,234"},
        {1, 1234.5, "1,235DM"},  {2, 1234.5, "DM 1,235"}, {2, -1500, "DM -1,500"},
        {3, -1500, "-1,500 DM"}, {7, 1234.5, "1,235"},    {-1, 1234.5, "1,235"},
    };
    for (const auto& c : cases) {
        Intl().iCurrency = c.placement;
        EXPECT_EQ(FmtCurrency(c.amount, 2), QString::fromUtf8(c.expected)) << c.placement;
    }
    Intl().iCurrency = 0;
    Intl().Thou = QStringLiteral("Tsd");
    // The function takes a finished number text. It has to lift the minus off -12 to put it before
    // the symbol, and the unit follows the digits directly.
    EXPECT_EQ(FmtCurrencyAddSymbols(QStringLiteral("-12"), Intl().Thou),
              QStringLiteral("-DM12Tsd"));
}

TEST_F(FormatTest, StorageConversionAndText) {
    const struct {
        double amount;
        int16_t from, to;
        // Units run from 1 for TB to 5 for bytes, each step a factor of 1024, and 9 counts as 2,
        // GB. From 2 to 5 are three steps: 1024 * 1024 * 1024 = 1073741824. Results are whole
        // numbers, so 1536 MB are 1.5 and give 2 GB, and 2.4 becomes 2 even when the unit stays
        // the same.
        double expected;
    } cvt[] = {
        {1, 1, 2, 1024},         {1536, 3, 2, 2}, {1, 9, 3, 1024},  {2.4, 2, 2, 2},
        {1, 2, 5, 1073741824.0}, {3, 5, 4, 0},    {512, 4, 4, 512}, {1, 2, 9, 1},
    };
    for (const auto& c : cvt)
        EXPECT_DOUBLE_EQ(CvtStorage(c.amount, c.from, c.to), c.expected)
            << c.amount << " " << c.from << "->" << c.to;

    const struct {
        double amount;
        int16_t from, to;
        const char* expected;
    } fmt[] = {
        {1, 5, 5, "1 Byte"},   {2, 5, 5, "2 Bytes"},  {0, 5, 5, "0 Bytes"},
        {1, 1, 2, "1,024 GB"}, {1, 2, 9, "1 GB"},     {2048, 4, 3, "2 MB"},
        {1, 2, 1, "0 TB"},     {1, 3, 4, "1,024 KB"}, {3, 9, 3, "3,072 MB"},
    };
    for (const auto& c : fmt)
        EXPECT_EQ(FmtStorage(c.amount, c.from, c.to), QString::fromUtf8(c.expected))
            << c.amount << " " << c.from << "->" << c.to;
}

TEST_F(FormatTest, WithoutIntlFileTheDefaultsApply) {
    // A stray value, to show that IntlInit replaces the settings even when there is no file to
    // read.
    Intl().sCurrency = QStringLiteral("X");
    EXPECT_FALSE(IntlFileExists());
    EXPECT_TRUE(IntlInit());
    EXPECT_EQ(IntlFilePath(), dir_.path() + QStringLiteral("/INTL.INI"));
    IntlSettings expected;
    expected.sCountry = QStringLiteral("United States");
    // IntlDifference returns empty text when both settings agree, and otherwise the failure shows
    // what differs.
    EXPECT_EQ(IntlDifference(Intl(), expected), "");
    EXPECT_TRUE(CountryLoad().isEmpty());
    // Nothing is written and the file is not created.
    EXPECT_FALSE(IntlWrite(QString()));
    EXPECT_FALSE(QFile::exists(IntlFilePath()));
}

// The iCountry entry in the [Intl] section, here 44, names the section that holds the country's
// own settings.
TEST_F(FormatTest, IntlInitReadsTheLastChosenCountry) {
    installIntl();
    EXPECT_TRUE(IntlFileExists());
    IntlInit();
    const IntlSettings& s = Intl();
    EXPECT_EQ(s.sCountry, QStringLiteral("United Kingdom"));
    EXPECT_EQ(s.iCountry, 44);
    EXPECT_DOUBLE_EQ(s.Rate, 0.79);
    EXPECT_DOUBLE_EQ(s.PrevRate, 0.75);
    EXPECT_EQ(s.sCurrency, QString(QChar(0xA3)));
    EXPECT_EQ(s.Date, QStringLiteral("Long Date"));
}

TEST_F(FormatTest, IntlReadOfASectionWithoutNameGivesUnitedStates) {
    installIntl();
    IntlInit();
    IntlSettings rec;
    // Section 7 has no country name, so name and number both fall back to the United States,
    // although the remaining values are still read from that section.
    IntlRead(7, rec, QString());
    EXPECT_EQ(rec.sCountry, QStringLiteral("United States"));
    EXPECT_EQ(rec.iCountry, 1);
    // The other keys still come from section 7.
    EXPECT_DOUBLE_EQ(rec.Rate, 2.5);
    EXPECT_EQ(rec.sCurrency, QStringLiteral("X"));
    EXPECT_EQ(rec.iCurrency, 3);
    EXPECT_EQ(rec.sThousand, QStringLiteral("."));
    EXPECT_EQ(rec.sDecimal, QStringLiteral(","));
    EXPECT_EQ(rec.Thou, QStringLiteral("T"));
    EXPECT_EQ(rec.Mil, QStringLiteral("Mi"));
    EXPECT_EQ(rec.Bil, QStringLiteral("Bi"));

    // Missing keys take their defaults; a named country keeps its number.
    IntlRead(3, rec, QString());
    IntlSettings expected;
    expected.sCountry = QStringLiteral("austria");
    expected.iCountry = 3;
    EXPECT_EQ(rec, expected);
}

TEST_F(FormatTest, IntlWriteToIntlFileLeavesOutCountryNumberAndPreviousRate) {
    installIntl();
    IntlInit();
    // Has more decimals than the file keeps: it is stored as 0.79.
    Intl().Rate = 0.7863;
    Intl().sCurrency = QStringLiteral("GBP");
    ASSERT_TRUE(IntlWrite(QString()));
    // The cache is emptied before the test looks at the file itself.
    IniClearCache();
    const QString text = fileText(IntlFilePath());
    const int at = text.indexOf(QStringLiteral("[44]"));
    ASSERT_GE(at, 0);
    // Cuts out the text from [44] up to [7], which relies on [7] following [44] in the fixture.
    const QString section = text.mid(at, text.indexOf(QStringLiteral("[7]")) - at);
    // There is no iCountry line, as this target does not get one. The PrevRate line is the one the
    // fixture already had, and the changed currency stands in its old place among the keys.
    EXPECT_EQ(section,
              QStringLiteral("[44]\r\nsCountry=United Kingdom\r\nRate=0.79\r\nPrevRate=0.75\r\n"
                             "sCurrency=GBP\r\niCurrency=0\r\nsThousand=,\r\nsDecimal=.\r\n"
                             "Thou=K\r\nMil=M\r\nBil=B\r\nDate=Long Date\r\n\r\n"));
    // The other sections are untouched.
    EXPECT_TRUE(text.contains(QStringLiteral("[7]\r\nRate=2.5\r\nsCurrency=X\r\n")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Intl]\r\niCountry=44\r\n")));
}

TEST_F(FormatTest, IntlWriteToACommonFileCarriesCountryNumberAndPreviousRate) {
    installIntl();
    IntlInit();
    Intl().PrevRate = 0.7512;
    const QString common = dir_.path() + QStringLiteral("/sample.KVT");
    // The common file does not exist yet; writing creates it, with the [Intl] entry that points to
    // section 44 as well as the section itself.
    ASSERT_TRUE(IntlWrite(common));
    IniClearCache();
    QStringList lines = fileText(common).split(QStringLiteral("\r\n"));
    // Blank lines are dropped so that the comparison depends on the entries and their order, not
    // on the spacing between sections.
    lines.removeAll(QString());
    EXPECT_EQ(lines, QString::fromUtf8("[Intl]|iCountry=44|[44]|sCountry=United Kingdom|"
                                       "iCountry=44|Rate=0.79|PrevRate=0.75|sCurrency=\u00a3|"
                                       "iCurrency=0|sThousand=,|sDecimal=.|Thou=K|Mil=M|"
                                       "Bil=B|Date=Long Date")
                         .split(QLatin1Char('|')));

    // Read back as an opened common file does.
    Intl() = IntlSettings();
    // The settings were just reset, so the values checked below can only come from the file.
    IntlReadFromDataFile(common);
    EXPECT_EQ(Intl().sCountry, QStringLiteral("United Kingdom"));
    EXPECT_EQ(Intl().iCountry, 44);
    // 0.7512 was stored with two decimals, so the remainder is lost on the way back.
    EXPECT_DOUBLE_EQ(Intl().PrevRate, 0.75);
    EXPECT_EQ(Intl().Date, QStringLiteral("Long Date"));
}

TEST_F(FormatTest, IntlWriteThatCannotSaveSaysSo) {
    installIntl();
    IntlInit();
    // The folder is missing, and IntlWrite reports that by its result instead of creating it.
    EXPECT_FALSE(IntlWrite(dir_.path() + QStringLiteral("/missing/dir/sample.KVT")));
}

TEST_F(FormatTest, CountryLoadListsNumericSectionsSortedByName) {
    installIntl();
    const QList<CountryEntry> list = CountryLoad();
    QStringList names;
    QList<int> numbers;
    for (const CountryEntry& e : list) {
        names << e.name;
        numbers << e.number;
    }
    // Sections without a country name are listed with an empty one and come first. Case is ignored
    // in sorting; otherwise the small a would put austria after United Kingdom. The [Intl] section
    // is no country and does not appear.
    EXPECT_EQ(names, (QStringList{QString(), QString(), QStringLiteral("austria"),
                                  QStringLiteral("Germany"), QStringLiteral("United Kingdom")}));
    EXPECT_EQ(numbers, (QList<int>{7, 5, 3, 49, 44}));
}

TEST_F(FormatTest, ShippedIntlFile) {
    install(QStringLiteral(QUILLON_SOURCE_DIR "/data/INTL.INI"), QStringLiteral("INTL.INI"));
    IntlInit();
    EXPECT_EQ(Intl().iCountry, 1);
    EXPECT_EQ(Intl().sCountry, QStringLiteral("United States"));
    EXPECT_EQ(FmtCurrency(1234.5, 1), QStringLiteral("$1,234.50"));

    const QList<CountryEntry> list = CountryLoad();
    ASSERT_GE(list.size(), 10);
    // Each name must be strictly smaller than the next, which rules out duplicates as well as a
    // wrong order.
    for (int i = 1; i < list.size(); ++i)
        EXPECT_LT(QString::compare(list[i - 1].name, list[i].name, Qt::CaseInsensitive), 0);
    // Looked up by name, with 0 meaning not found, so the test does not depend on the number the
    // file gives to Germany.
    int germany = 0;
    for (const CountryEntry& e : list)
        if (e.name == QStringLiteral("Germany")) germany = e.number;
    ASSERT_NE(germany, 0);
    // Reads straight into the shared settings, because FmtCurrency takes its separators, symbol
    // and units from there.
    IntlRead(germany, Intl(), QString());
    EXPECT_EQ(FmtCurrency(1234.5, 1), QString::fromUtf8("1.234,50 \u20ac"));
    // The unit for millions stands directly behind the number, and the symbol follows after a
    // blank, as in the amount above.
    EXPECT_EQ(FmtCurrency(2345678, 3), QString::fromUtf8("2,35Mio \u20ac"));
    EXPECT_GT(Intl().Rate, 0.0);
}

}  // namespace
