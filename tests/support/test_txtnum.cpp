// The rules of the numeric entry field, without a window: descriptor access and its diagnostics,
// the key filter with "." and "," as decimal separator, spin steps, validation and repair.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Txtnum.h"

using namespace quillon;

namespace {

// Runs the numeric-field functions on in-memory PlainTnmField objects and checks return values,
// rewritten text, selection, focus and recorded messages. A field is described by its tag, parts
// split by "|" and closed by ":": the word tnm, data type, minimum, maximum, spin step and decimal
// places. Expected box texts are mostly built from DllLoadString, so the string library is loaded
// before the first test. GoogleTest makes a new fixture object per test, so the ScriptedResponder
// starts empty each time, while Intl() is shared by the process and has to be saved and put back.
class TxtnumTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StringLibraryLoad(QString(QUILLON_PROGRAM_DIR) + QStringLiteral("/QUILLONX.so"));
    }
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        SetProgramDirectory(dir_.path());
        // This copy has to be taken before a test body calls UseCommaDecimal, because TearDown
        // writes it back for the tests that follow.
        saved_ = Intl();
        // The beep switch is on for the whole fixture, since several tests count msgs.beeps.
        SetCommandSwitches({.beepOn = true});
    }
    void TearDown() override { Intl() = saved_; }

    // Both signs are set together so that the decimal and the thousands sign stay different from
    // each other. TearDown undoes the change.
    void UseCommaDecimal() {
        Intl().sDecimal = QStringLiteral(",");
        Intl().sThousand = QStringLiteral(".");
    }

    QTemporaryDir dir_;
    IntlSettings saved_;
    ScriptedResponder msgs;
};

// A whole-number field from -100 to 500 in steps of 1. The negative minimum lets tests tell a
// repair to the minimum apart from a repair to 0.
const QString kPercent = QStringLiteral("tnm|0|-100|500|1|0|:");
const QString kReal2 = QStringLiteral("tnm|1|0|99999|1|2|:");
// The bounds are written with decimals on purpose: messages print them either as "5000.00" or as
// "5000", depending on the kind of error.
const QString kRate = QStringLiteral("tnm|1|0.01|5000.00|1.0|2|:");

}  // namespace

// Later tests spell these words out in full, so a wrong library shows up here first. The second
// text begins with a blank because it follows a number, as in "-100 to 500".
TEST_F(TxtnumTest, StringLibraryHoldsTheRangeTexts) {
    EXPECT_EQ(DllLoadString(1043), QStringLiteral("Data must be in range"));
    EXPECT_EQ(DllLoadString(1060), QStringLiteral(" to"));
}

TEST_F(TxtnumTest, DescriptorFieldsAreRead) {
    struct Case {
        const char* tag;
        bool istnm;
        int16_t type;
        double min, max, spin;
    };
    // The maximum 999999999999 does not fit in 32 bits, so the bounds have to be read as double.
    const Case cases[] = {
        {"tnm|0|-100|500|1|0|:", true, 0, -100, 500, 1},
        {"tnm|1|0.01|5000.00|1.0|2|:", true, 1, 0.01, 5000, 1},
        {"tnm|0|0|999999999999|1000|0|:", true, 0, 0, 999999999999.0, 1000},
        {"tnm|1|0.0|500.0|1|1|:", true, 1, 0, 500, 1},
        // Leading-number semantics: trailing garbage is ignored, an empty field reads as 0.
        {"tnm|0|5kg||2x|0|:", true, 0, 5, 0, 2},
    };
    for (const Case& c : cases) {
        PlainTnmField f(QString::fromLatin1(c.tag));
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(fTextBoxIstnm(f), c.istnm);
        EXPECT_EQ(tnmGetDataType(f), c.type);
        EXPECT_DOUBLE_EQ(tnmGetMin(f), c.min);
        EXPECT_DOUBLE_EQ(tnmGetMax(f), c.max);
        EXPECT_DOUBLE_EQ(tnmGetSpinChange(f), c.spin);
    }
    // An empty field such as the maximum in the last row is present and reads as 0 without a box.
    // A field that is absent altogether gets a default and a box, as
    // MissingFieldsTakeDefaultsWithTheirBox shows.
    EXPECT_TRUE(msgs.texts.isEmpty());
    PlainTnmField rate(kRate);
    EXPECT_EQ(tnmGetDecimalPlaces(rate), 2);
}

// The rejected tags lack the colon, write the word in capitals, or do not begin with it. The check
// looks no further than that: "tnm|:" passes although it has no type or bounds.
TEST_F(TxtnumTest, OnlyATagWithColonAndTnmWordIsAField) {
    const char* notFields[] = {"tnm|0|0|100|1|0|", "TNM|0|0|100|1|0|:", "tnm", "", "x|tnm|:"};
    for (const char* t : notFields) {
        EXPECT_FALSE(fTextBoxIstnm(PlainTnmField(QString::fromLatin1(t)))) << t;
    }
    EXPECT_TRUE(fTextBoxIstnm(PlainTnmField(QStringLiteral("tnm|:"))));
}

// The tag stops after the minimum 5, so maximum, step and decimals fall back to 100, 1 and 1. Each
// fallback opens one box that starts with the name of the function that was called.
TEST_F(TxtnumTest, MissingFieldsTakeDefaultsWithTheirBox) {
    PlainTnmField f(QStringLiteral("tnm|0|5|:"));
    EXPECT_EQ(tnmGetDataType(f), 0);
    EXPECT_DOUBLE_EQ(tnmGetMin(f), 5);
    EXPECT_TRUE(msgs.texts.isEmpty());
    EXPECT_DOUBLE_EQ(tnmGetMax(f), 100);
    EXPECT_DOUBLE_EQ(tnmGetSpinChange(f), 1);
    EXPECT_EQ(tnmGetDecimalPlaces(f), 1);
    // The order of the boxes is the order of the three calls above, so moving a call also moves
    // the indexes below.
    ASSERT_EQ(msgs.texts.size(), 3);
    const QString nl2 = QStringLiteral("\r\n\r\n");
    EXPECT_EQ(msgs.texts[0],
              QStringLiteral("tnmGetMax") + DllLoadString(1036) + nl2 + DllLoadString(1037));
    EXPECT_EQ(msgs.texts[1],
              QStringLiteral("tnmGetSpinChange") + DllLoadString(1040) + nl2 + DllLoadString(1041));
    EXPECT_EQ(msgs.texts[2], QStringLiteral("tnmGetDecimalPlaces") + DllLoadString(1035) + nl2 +
                                 DllLoadString(1059));
    EXPECT_EQ(msgs.styles[0], MsgStyle::OkOnly);
    EXPECT_EQ(msgs.captions[0], Names().appTitle);
    EXPECT_EQ(msgs.beeps, 3);

    PlainTnmField noType(QStringLiteral("tnm:"));
    // This empties the texts alone. Styles, captions and beeps still hold the entries from the
    // first half of the test.
    msgs.texts.clear();
    // The default minimum is 1 whereas the default type is 0, so the two fallbacks cannot be
    // mistaken for each other.
    EXPECT_DOUBLE_EQ(tnmGetMin(noType), 1);
    EXPECT_EQ(tnmGetDataType(noType), 0);
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_EQ(msgs.texts[1],
              QStringLiteral("tnmGetDataType") + DllLoadString(1033) + nl2 + DllLoadString(1032));
}

// Here the fields are present but hold values outside the supported set: type 2 and 12 decimals.
// They fall back to 0 and 1, the values also used for missing fields, but with other texts that
// quote the bad value.
TEST_F(TxtnumTest, UnsupportedTypeAndDecimalsFallBack) {
    PlainTnmField f(QStringLiteral("tnm|2|0|10|1|12|:"));
    EXPECT_EQ(tnmGetDataType(f), 0);
    EXPECT_EQ(tnmGetDecimalPlaces(f), 1);
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_TRUE(msgs.texts[0].startsWith(QStringLiteral("tnmGetDataType") + DllLoadString(1031) +
                                         QStringLiteral(" 2")));
    EXPECT_TRUE(msgs.texts[1].startsWith(QStringLiteral("tnmGetDecimalPlaces") +
                                         DllLoadString(1034) + QStringLiteral("12")));
}

// 99999 is above 32767, the largest int16_t, so the type cannot be converted at all. That path
// reports a critical box instead of the one for an unsupported type, and the caller still gets 0.
TEST_F(TxtnumTest, OverflowingTypeFieldGoesToTheErrorHandler) {
    PlainTnmField f(QStringLiteral("tnm|99999|0|10|1|0|:"));
    EXPECT_EQ(tnmGetDataType(f), 0);
    ASSERT_EQ(msgs.texts.size(), 1);
    // The style is a set of flags, so the test masks out the critical part and leaves other flags
    // open.
    EXPECT_EQ(msgs.styles[0] & MsgStyle::Critical, MsgStyle::Critical);
    EXPECT_TRUE(
        msgs.texts[0].contains(DllLoadString(1088) + QStringLiteral("\r\n") + DllLoadString(1089)));
}

// One key on a text with a selection; expected decision.
struct KeyCase {
    const char* text;
    // Position in the text before the key is applied. With selLen 0 it is just the caret;
    // otherwise the key replaces the selected characters.
    int selStart;
    int selLen;
    // "#" stands for the decimal separator of the current round, both here and in text.
    char key;
    int16_t type;
    int16_t decimals;
    KeyDecision expected;
};

// The decision depends on the text as it would be after the key. With two decimals, "1" at the end
// of 12.34 would give 12.341 and is rejected, but typed over the selected 4 it gives 12.31 and is
// accepted.
TEST_F(TxtnumTest, KeyFilterWithPointAndComma) {
    const KeyCase cases[] = {
        // minus: only first and only once; no digit in front of it
        {"", 0, 0, '-', 0, 0, KeyDecision::Accept},
        {"5", 1, 0, '-', 0, 0, KeyDecision::Reject},
        {"-5", 0, 0, '-', 0, 0, KeyDecision::Reject},
        {"-5", 0, 0, '7', 0, 0, KeyDecision::Reject},
        {"-5", 1, 0, '7', 0, 0, KeyDecision::Accept},
        {"-5", 0, 1, '7', 0, 0, KeyDecision::Accept},  // the selected minus goes away
        {"5", 0, 1, '-', 0, 0, KeyDecision::Accept},
        // real with 2 decimals holding 12.34
        {"12#34", 5, 0, '1', 1, 2, KeyDecision::Reject},
        {"12#34", 1, 0, '1', 1, 2, KeyDecision::Accept},
        {"12#34", 2, 0, '1', 1, 2, KeyDecision::Accept},  // in front of the separator
        {"12#34", 4, 1, '1', 1, 2, KeyDecision::Accept},  // replacing a decimal
        {"12#3", 4, 0, '1', 1, 2, KeyDecision::Accept},
        // the separator
        {"12", 2, 0, '#', 0, 0, KeyDecision::Reject},
        {"1234", 1, 0, '#', 1, 2, KeyDecision::Reject},  // three would follow it
        {"1234", 2, 0, '#', 1, 2, KeyDecision::Accept},
        {"12#3", 4, 0, '#', 1, 2, KeyDecision::Reject},
        {"12#3", 2, 2, '#', 1, 2, KeyDecision::Accept},
        // other keys
        {"12", 2, 0, '\b', 0, 0, KeyDecision::Accept},
        {"12", 2, 0, '\t', 0, 0, KeyDecision::Accept},
        {"12", 2, 0, '\r', 0, 0, KeyDecision::Validate},
        {"12", 2, 0, 'a', 0, 0, KeyDecision::Reject},
        {"12", 2, 0, ' ', 0, 0, KeyDecision::Reject},
        {"12", 2, 0, '+', 0, 0, KeyDecision::Reject},
        {"12", 2, 0, 22, 0, 0, KeyDecision::Reject},  // Ctrl+V
    };
    // The whole table runs once per separator, so both must give the same decisions.
    for (const char* sep : {".", ","}) {
        const QString s = QString::fromLatin1(sep);
        const QChar other = s == QLatin1String(".") ? QLatin1Char(',') : QLatin1Char('.');
        for (const KeyCase& c : cases) {
            QString text = QString::fromLatin1(c.text).replace(QLatin1Char('#'), s);
            const int key = c.key == '#' ? s[0].unicode() : c.key;
            SCOPED_TRACE(std::string(sep) + " text=" + c.text + " key=" + c.key);
            // The separator is handed over as an argument, so this test does not need to change
            // Intl().
            EXPECT_EQ(TnmFilterKey(text, c.selStart, c.selLen, key, c.type, c.decimals, s),
                      c.expected);
        }
        // The other separator is just another rejected character.
        EXPECT_EQ(TnmFilterKey(QStringLiteral("12"), 2, 0, other.unicode(), 1, 2, s),
                  KeyDecision::Reject);
    }
}

TEST_F(TxtnumTest, KeyPressDiscardsWithBeepAndValidatesOnEnter) {
    UseCommaDecimal();
    PlainTnmField f(kReal2, QStringLiteral("3,7"));
    int key = ',';
    // The key is passed by reference. A rejected key comes back as 0, which discards it, and an
    // accepted one comes back unchanged.
    tnmKeyPress(f, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(msgs.beeps, 1);
    key = '5';
    tnmKeyPress(f, key);
    EXPECT_EQ(key, '5');

    PlainTnmField pct(kPercent, QStringLiteral("600"));
    key = KeyEnter;
    // Enter leads to validation: 600 is above the maximum, so the text becomes 500 with one box.
    // The key itself is kept, unlike a rejected one.
    tnmKeyPress(pct, key);
    EXPECT_EQ(key, KeyEnter);
    EXPECT_EQ(pct.text(), QStringLiteral("500"));
    ASSERT_EQ(msgs.texts.size(), 1);
}

// ValidtnmData both judges the text and rewrites it. Valid text is brought to the field's
// decimals, so "2.5" becomes "2.50"; a value out of range moves to the nearer bound, and text that
// is no number becomes the minimum.
TEST_F(TxtnumTest, ValidationRepairsAndReports) {
    struct Case {
        QString tag;
        const char* text;
        bool ok;
        const char* repaired;
        const char* message;  // empty: no box
    };
    // With a minimum of 1, an empty text cannot become 0 as it does for kPercent. It becomes 1 and
    // still counts as valid.
    const QString t0100 = QStringLiteral("tnm|0|1|100|1|0|:");
    const Case cases[] = {
        {kPercent, "600", false, "500", "Data must be in range -100 to 500"},
        {kPercent, "-101", false, "-100", "Data must be in range -100 to 500"},
        {kPercent, "", true, "0", ""},
        {t0100, "", true, "1", ""},
        {kPercent, "12", true, "12", ""},
        {kPercent, "abc", false, "-100", "Data must be in range -100 to 500"},
        {kRate, "0", false, "0.01", "Data must be in range 0.01 to 5000.00"},
        {kRate, "x1", false, "0.01", "Data must be in range 0.01 to 5000"},
        {kRate, "2.5", true, "2.50", ""},
        {kReal2, "12.", true, "12.00", ""},
        {kReal2, "1,234", false, "0.00", "Data must be in range 0 to 99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // The responder lives for the whole test, so it is emptied per row to make index 0 the box
        // of this row.
        msgs.texts.clear();
        msgs.styles.clear();
        PlainTnmField f(c.tag, QString::fromLatin1(c.text));
        EXPECT_EQ(ValidtnmData(f), c.ok);
        EXPECT_EQ(f.text(), QString::fromLatin1(c.repaired));
        if (*c.message) {
            ASSERT_EQ(msgs.texts.size(), 1);
            EXPECT_EQ(msgs.texts[0], QString::fromLatin1(c.message));
            EXPECT_EQ(msgs.styles[0], MsgStyle::Exclamation);
            EXPECT_EQ(f.focusCount, 1);
        } else {
            EXPECT_TRUE(msgs.texts.isEmpty());
        }
    }
}

TEST_F(TxtnumTest, ValidationWithCommaSeparator) {
    UseCommaDecimal();
    // The descriptor keeps "." in its bounds even when the user's separator is a comma. Only the
    // text and the message follow the setting.
    PlainTnmField f(kRate, QStringLiteral("3,75"));
    EXPECT_TRUE(ValidtnmData(f));
    EXPECT_EQ(f.text(), QStringLiteral("3,75"));
    EXPECT_DOUBLE_EQ(tnmGetValue(f), 3.75);
    f.setText(QStringLiteral("6000"));
    EXPECT_FALSE(ValidtnmData(f));
    EXPECT_EQ(f.text(), QStringLiteral("5000,00"));
    // value(0) gives an empty string when no box was recorded, so the check fails cleanly instead
    // of reading past the list.
    EXPECT_EQ(msgs.texts.value(0), QStringLiteral("Data must be in range 0,01 to 5000,00"));
    // A thousands sign in the text would be a "." here, a character the key filter refuses under a
    // comma setting.
    tnmSetValue(f, 1234.5);
    EXPECT_EQ(f.text(), QStringLiteral("1234,50"));  // never grouped
}

// Visibility affects just the focus: the result is still false and 900 still becomes 500.
TEST_F(TxtnumTest, HiddenOrDisabledFieldIsRepairedButNotFocused) {
    PlainTnmField f(kPercent, QStringLiteral("900"));
    f.shown = false;
    EXPECT_FALSE(ValidtnmData(f));
    EXPECT_EQ(f.focusCount, 0);
    EXPECT_EQ(f.text(), QStringLiteral("500"));
}

TEST_F(TxtnumTest, SpinStepsStopAtTheBounds) {
    PlainTnmField f(kPercent, QStringLiteral("499"));
    tnmSpinUp(f);
    EXPECT_EQ(f.text(), QStringLiteral("500"));
    EXPECT_EQ(msgs.beeps, 0);
    // A step at the bound leaves the text alone, beeps and selects all three characters of "500".
    tnmSpinUp(f);
    EXPECT_EQ(f.text(), QStringLiteral("500"));
    EXPECT_EQ(msgs.beeps, 1);
    EXPECT_EQ(f.selStart(), 0);
    EXPECT_EQ(f.selLength(), 3);
    f.setText(QStringLiteral("-99"));
    // The first step goes from -99 to -100 and the second is refused, which brings the beep count
    // from 1 to 2.
    tnmSpinDown(f);
    tnmSpinDown(f);
    EXPECT_EQ(f.text(), QStringLiteral("-100"));
    EXPECT_EQ(msgs.beeps, 2);

    // Fractional steps of a real field reach the bound exactly.
    PlainTnmField r(QStringLiteral("tnm|1|0|0.3|0.1|1|:"), QStringLiteral("0.1"));
    tnmSpinUp(r);
    // In binary, 0.2 + 0.1 is slightly more than 0.3, so a plain comparison with the maximum would
    // refuse this step. The unchanged beep count shows that it was taken.
    tnmSpinUp(r);
    EXPECT_EQ(r.text(), QStringLiteral("0.3"));
    EXPECT_EQ(msgs.beeps, 2);

    // An invalid value is repaired and not stepped.
    PlainTnmField bad(kPercent, QStringLiteral("zz"));
    // The repair to -100 ends the call; a step after it would have shown -99.
    tnmSpinUp(bad);
    EXPECT_EQ(bad.text(), QStringLiteral("-100"));
    ASSERT_EQ(msgs.texts.size(), 1);

    // A disabled field does not move; a text box without a descriptor says so.
    PlainTnmField off(kPercent, QStringLiteral("1"));
    off.enabled = false;
    tnmSpinUp(off);
    EXPECT_EQ(off.text(), QStringLiteral("1"));
    PlainTnmField plain(QStringLiteral("abc"), QStringLiteral("1"));
    tnmSpinDown(plain);
    EXPECT_EQ(msgs.texts.last(), QStringLiteral("tnmSpinDown") + DllLoadString(1030));
}

// The index handed back counts every entry of the page, also those that are no numeric field. That
// is why the second percent field is reported as 2.
TEST_F(TxtnumTest, ValidateTabReportsTheFirstBadField) {
    PlainTnmField a(kPercent, QStringLiteral("1"));
    PlainTnmField notField(QString(), QStringLiteral("zz"));
    PlainTnmField b(kPercent, QStringLiteral("900"));
    PlainTnmField c(kPercent, QStringLiteral("-900"));
    QList<TnmField*> page{&a, &notField, &b, &c};
    int failed = -1;
    // This call repairs b from 900 to 500 and stops there. The next one therefore passes b and
    // fails at c, and the third finds nothing left to repair.
    EXPECT_FALSE(ValidateTab(page, failed));
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(c.text(), QStringLiteral("-900"));      // the walk stopped
    EXPECT_TRUE(ValidateTab(page, failed) == false);  // c fails now
    EXPECT_EQ(failed, 3);
    EXPECT_TRUE(ValidateTab(page, failed));

    // ValidateAlltnms skips disabled and hidden fields.
    PlainTnmField hidden(kPercent, QStringLiteral("900"));
    hidden.shown = false;
    PlainTnmField disabled(kPercent, QStringLiteral("900"));
    disabled.enabled = false;
    // Hidden fields are passed over completely here, so 900 stays, whereas a direct call of
    // ValidtnmData would repair it.
    EXPECT_TRUE(ValidateAlltnms({&a, &hidden, &disabled}));
    EXPECT_EQ(hidden.text(), QStringLiteral("900"));
}

TEST_F(TxtnumTest, DisplayPropertiesListsTheDescriptor) {
    // Bounds and step are printed as numbers, not copied from the tag: "5000.00" appears as 5000
    // and "1.0" as 1.
    tnmDisplayProperties(PlainTnmField(kRate));
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_EQ(msgs.texts[0], QStringLiteral("TextNumeric Property List\r\n   Data Type: Real\r\n"
                                            "   Decimal Places: 2\r\n   Min: 0.01\r\n"
                                            "   Max: 5000\r\n   Spin Change: 1"));
}

// A field without decimals shows 62.75 as 63, and saving what it shows would change data nobody
// edited. tnmGetValueToStore therefore returns the loaded value as long as the text is still the
// one made from it.
TEST_F(TxtnumTest, AValueLoadedIsStoredExactlyUntilTheFieldChanges) {
    const QString kCount = QStringLiteral("tnm|0|0|99999|10|0|:");
    PlainTnmField f(kCount);
    tnmSetValue(f, 62.75);
    EXPECT_EQ(f.text(), QStringLiteral("63"));
    EXPECT_DOUBLE_EQ(tnmGetValue(f), 63.0);          // what the field shows
    EXPECT_DOUBLE_EQ(tnmGetValueToStore(f), 62.75);  // what goes back unchanged
    // Validation rewrites the same text: still untouched.
    EXPECT_TRUE(ValidtnmData(f));
    EXPECT_DOUBLE_EQ(tnmGetValueToStore(f), 62.75);
    // A spin step changes the field, and its value is what it shows.
    tnmSpinUp(f);
    EXPECT_EQ(f.text(), QStringLiteral("73"));
    EXPECT_DOUBLE_EQ(tnmGetValueToStore(f), 73.0);
    // Loaded again, the new value is the one kept; typed over, the typed one counts.
    tnmSetValue(f, 0.4);
    EXPECT_DOUBLE_EQ(tnmGetValueToStore(f), 0.4);
    f.setText(QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(tnmGetValueToStore(f), 5.0);
    // A repair by validation is a change too.
    tnmSetValue(f, 120000);
    EXPECT_FALSE(ValidtnmData(f));
    EXPECT_DOUBLE_EQ(tnmGetValueToStore(f), 99999.0);
}

// A paste is accepted only when typing its text would be: blanks around it go, grouping by the
// field's thousands separator goes where it groups whole triples, anything else refuses it whole.
TEST_F(TxtnumTest, PasteTakesOnlyWhatTheFieldCouldBeTyped) {
    struct Case {
        QString tag, text;
        int selStart, selLength, maxLength;
        const char* clip;
        std::optional<QString> inserted;
    };
    const QString kCount = QStringLiteral("tnm|0|0|999999|1|0|:");
    const auto none = std::optional<QString>();
    const Case cases[] = {
        {kCount, QStringLiteral("250"), 0, 3, 6, "1200\r\n", QStringLiteral("1200")},
        {kCount, QStringLiteral("250"), 0, 3, 12, " 1,234,567\t", QStringLiteral("1234567")},
        {kCount, QStringLiteral("250"), 0, 3, 12, "1,5", none},        // no whole triple
        {kCount, QStringLiteral("250"), 0, 3, 12, "12,34,567", none},  // uneven groups
        {kCount, QStringLiteral("250"), 0, 3, 6, "1234567", none},     // longer than the field
        {kCount, QStringLiteral("250"), 0, 3, 6, "12a", none},
        {kCount, QStringLiteral("250"), 0, 3, 6, "", none},
        {kCount, QStringLiteral("250"), 0, 3, 6, "2.5", none},  // no separator in integers
        {kCount, QStringLiteral("250"), 3, 0, 6, "1", QStringLiteral("1")},
        {kPercent, QStringLiteral("5"), 0, 1, 4, "-20", QStringLiteral("-20")},
        {kPercent, QStringLiteral("5"), 1, 0, 4, "-2", none},  // a minus only first
        {kReal2, QStringLiteral("12"), 0, 2, 8, "3.14", QStringLiteral("3.14")},
        {kReal2, QStringLiteral("12"), 0, 2, 8, "3.141", none},  // too many decimals
        {kReal2, QStringLiteral("1.5"), 3, 0, 8, "5", QStringLiteral("5")},
        {kReal2, QStringLiteral("1.55"), 4, 0, 8, "5", none},
    };
    for (const Case& c : cases) {
        PlainTnmField f(c.tag, c.text);
        f.select(c.selStart, c.selLength);
        EXPECT_EQ(TnmPasteText(f, QString::fromLatin1(c.clip), c.maxLength), c.inserted)
            << c.clip << " into " << c.text.toStdString();
    }
    EXPECT_TRUE(msgs.texts.isEmpty());

    // The comma countries: "." groups, "," is the decimal separator.
    UseCommaDecimal();
    PlainTnmField real(kReal2, QStringLiteral("0"));
    real.selectAllText();
    EXPECT_EQ(TnmPasteText(real, QStringLiteral("1.234,5"), 9), QStringLiteral("1234,5"));
    EXPECT_EQ(TnmPasteText(real, QStringLiteral("1234.5"), 9), std::nullopt);
}

// A field that carries another country's separators reads, writes, filters and validates with
// them, whatever separators are in force.
class SeparatorField : public PlainTnmField {
public:
    using PlainTnmField::PlainTnmField;
    QString decimalSeparator() const override { return QStringLiteral(","); }
    QString thousandsSeparator() const override { return QStringLiteral("."); }
};

TEST_F(TxtnumTest, AFieldOfAnotherCountryUsesItsSeparators) {
    ASSERT_EQ(Intl().sDecimal, QStringLiteral("."));
    SeparatorField rate(kRate);
    tnmSetValue(rate, 0.79);
    EXPECT_EQ(rate.text(), QStringLiteral("0,79"));
    rate.setText(QStringLiteral("1,25"));
    EXPECT_DOUBLE_EQ(tnmGetValue(rate), 1.25);
    EXPECT_TRUE(ValidtnmData(rate));
    EXPECT_EQ(rate.text(), QStringLiteral("1,25"));

    rate.setText(QStringLiteral("12"));
    int key = ',';
    tnmKeyPress(rate, key);
    EXPECT_EQ(key, ',');
    key = '.';
    tnmKeyPress(rate, key);
    EXPECT_EQ(key, 0);

    rate.setText(QStringLiteral("6000"));
    EXPECT_FALSE(ValidtnmData(rate));
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_EQ(msgs.texts[0], DllLoadString(1043) + QStringLiteral(" 0,01") + DllLoadString(1060) +
                                 QStringLiteral(" 5000,00"));
    EXPECT_EQ(rate.text(), QStringLiteral("5000,00"));
}
