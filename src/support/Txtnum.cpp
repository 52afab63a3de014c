/*
 * Turns a text box into a numeric field described by its Tag, in the form
 * "tnm|type|min|max|step|decimals|". The accessors parse that descriptor afresh on each call and
 * fall back to a default when a field is missing or unreadable. While the user types or pastes,
 * only the shape of the number is checked; the range is applied by ValidtnmData and by the spin
 * routines. Text passes through a separator swap on its way to and from the formatter. Values the
 * program loads go through tnmSetValue, which also tells the field, while corrections go through
 * WriteValue, which does not.
 */
#include "support/Txtnum.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr char kModule[] = "TXTNUM";

// Defaults of the descriptor fields.
constexpr int16_t kDefaultType = TnmInteger;
// The sentence telling the user which value is assumed is a string resource, so it does not follow
// a change made here.
constexpr double kDefaultMin = 1;
constexpr double kDefaultMax = 100;
constexpr double kDefaultSpin = 1;
constexpr int16_t kDefaultDecimals = 1;

// Field k of the descriptor (k >= 1): the text between the k-th and the (k+1)-th "|" of the Tag
// part before ":". Nothing when either bar is missing.
std::optional<QString> DescriptorField(const QString& tag, int k) {
    const QString user = GetUserDataFromTag(tag);
    const QString bar = QStringLiteral("|");
    const int a = nNthStringPos(user, bar, k);
    const int b = nNthStringPos(user, bar, k + 1);
    if (a == 0 || b == 0) return std::nullopt;
    // Positions count from 1, so a is also the zero-based index just after the bar. In
    // "tnm|1|0|50|5|2|" field 3 has a = 8 and b = 11, which takes two characters from index 8:
    // "50". The last field needs its closing bar as well.
    return user.mid(a, b - a - 1);
}

// Beep and the routine's diagnostic box: its name, the message, a blank line and the sentence
// saying what is assumed (when there is one).
void Diagnostic(const char* routine, const QString& message, const QString& assumed = QString()) {
    WarningBeep();
    QString text = QString::fromLatin1(routine) + message;
    if (!assumed.isEmpty()) text += Names().lineBreak + Names().lineBreak + assumed;
    MsgBox(text, MsgStyle::OkOnly);
}

// The two lines handed to the error handler when an accessor fails at run time.
GuardOptions AccessorError(int32_t first, int32_t second) {
    // Passed to Guarded as an argument, so both strings are loaded on each accessor call, whether
    // it fails or not.
    GuardOptions o;
    o.showMessage = true;
    o.extra = DllLoadString(first) + Names().lineBreak + DllLoadString(second);
    return o;
}

// A descriptor number read as a real; a value too large for a double is an overflow.
double ReadReal(const QString& text) {
    bool ok = true;
    const double v = LeadingNumber(text, &ok);
    if (!ok) RaiseError(VbErr::Overflow);
    return v;
}

// A descriptor number read as a 16-bit integer (rounded to even like the run time's conversion).
int16_t ReadInt16(const QString& text) {
    const double v = std::nearbyint(ReadReal(text));
    // Tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and raises
    // the overflow. The cast below is only defined for values inside this range.
    if (v < -32768.0 || v > 32767.0) RaiseError(VbErr::Overflow);
    return static_cast<int16_t>(v);
}

// A real descriptor field k with its default and diagnostic texts.
double RealField(const TnmField& f, int k, const char* routine, int32_t missingMsg,
                 int32_t assumedMsg, double def) {
    // Only a missing field is handled here. A number that is too large throws instead and reaches
    // the default through the accessor's Guarded, with the error handler's message in place of the
    // diagnostic.
    const auto field = DescriptorField(f.tag(), k);
    if (!field) {
        Diagnostic(routine, DllLoadString(missingMsg), DllLoadString(assumedMsg));
        return def;
    }
    return ReadReal(*field);
}

// Tolerance for comparing a stepped value with a bound: real fields step by fractions, and a
// sum such as 0.1 + 0.2 must still reach a bound of 0.3.
double Tolerance(double bound) { return 1e-9 * std::max(1.0, std::fabs(bound)); }

// The field's text as the formatter in force reads it, and a formatted text as the field shows
// it: the two differ only in the decimal separator.
QString TextInForce(const TnmField& f) {
    return SwapSeparator(f.text(), TnmDecimalSeparator(f), Intl().sDecimal);
}

// With "," in the field and "." in force, "3,5" is read as "3.5" and a result of "4.0" is shown as
// "4,0". Text written without this step would fail the field's own key filter and validation.
QString TextForField(const TnmField& f, const QString& formatted) {
    return SwapSeparator(formatted, Intl().sDecimal, TnmDecimalSeparator(f));
}

// tnmSetValue's writing without telling the field: the spin and validation routines rewrite what
// the user left in the field, which is no value the program loaded.
bool WriteValue(TnmField& f, double value);

// Moves the value one step and keeps it within the bounds. A step that would pass a bound lands on
// the bound with a beep: at 98 with step 5 and maximum 100, up gives 100.
void Spin(TnmField& f, bool up, const char* routine) {
    GuardedVoid(TraceCat::Utilities, kModule, routine, [&] {
        if (!f.isEnabled()) return;
        if (!fTextBoxIstnm(f)) {
            Diagnostic(routine, DllLoadString(1030));
            return;
        }
        const double step = tnmGetSpinChange(f);
        const double current = tnmGetValue(f);
        if (up) {
            const double max = tnmGetMax(f);
            const double next = current + step;
            // 0.1 + 0.2 is slightly above 0.3 in binary, so without the tolerance the last step to
            // a bound of 0.3 would beep as an overshoot.
            if (next <= max + Tolerance(max)) {
                // The text left in the field is validated first. When that fails, ValidtnmData has
                // already shown its message and put in a corrected value, so the step is dropped.
                // The min() takes off the excess the tolerance let through.
                if (ValidtnmData(f)) WriteValue(f, std::min(next, max));
            } else {
                WriteValue(f, max);
                WarningBeep();
            }
        } else {
            const double min = tnmGetMin(f);
            const double next = current - step;
            if (next >= min - Tolerance(min)) {
                if (ValidtnmData(f)) WriteValue(f, std::max(next, min));
            } else {
                WriteValue(f, min);
                WarningBeep();
            }
        }
        // Reached after a refused step too; with the whole text selected, the next typed digit
        // replaces it.
        f.takeFocus();
        f.selectAllText();
    });
}

}  // namespace

// For text written with the separator of the international settings; a field with its own
// separator needs the other overload.
bool IsNumericText(const QString& text) { return IsNumericText(text, Intl().sDecimal); }

// Accepts an optional sign, digits with at most one point, and an optional exponent, with blanks
// around the whole. The scan knows only the point, so the separator is turned into one first.
bool IsNumericText(const QString& text, const QString& decimalSeparator) {
    QString t = text.trimmed();
    const QString sep = decimalSeparator.isEmpty() ? Intl().sDecimal : decimalSeparator;
    if (!sep.isEmpty() && sep != QLatin1String(".")) {
        const int p = t.indexOf(sep);
        // Only the first one is replaced: "1,2,3" becomes "1.2,3", and the comma left over stops
        // the scan and fails the text.
        if (p >= 0) t.replace(p, sep.size(), QLatin1Char('.'));
    }
    int i = 0;
    const int n = t.size();
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        // isDigit() is also true for the digits of other scripts; the limit keeps to ASCII 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    // "5." and ".5" pass, while "-", "." and "e5" have no digit before the exponent and fail.
    if (!digits) return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
        const int start = i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) ++i;
        // "1e" and "1e+" end without an exponent digit.
        if (i == start) return false;
    }
    if (i != n) return false;
    bool ok = true;
    // The shape is right by now, but the value may still not fit a double, as with "1e999".
    LeadingNumber(t, &ok);
    return ok;
}

// Zero is handled apart because negative zero would otherwise print as "-0". Fifteen significant
// digits hide binary noise: 0.1 + 0.2 prints as "0.3".
QString PlainNumber(double v) {
    if (v == 0) return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}

// The text before the first bar must be exactly "tnm", in lower case; "tnm" without a bar fails.
// The fields behind it are not looked at, so a tag can pass here and still bring up diagnostics in
// the accessors.
bool TagIstnm(const QString& tag) {
    const QString user = GetUserDataFromTag(tag);
    const int p = nNthStringPos(user, QStringLiteral("|"), 1);
    if (p == 0) return false;
    return user.left(p - 1) == QLatin1String("tnm");
}

bool fTextBoxIstnm(const TnmField& f) {
    return Guarded(TraceCat::Utilities, kModule, "fTextBoxIstnm", false,
                   [&] { return TagIstnm(f.tag()); });
}

// Whatever it returns is one of the two known types, since a missing field, an unknown number and
// a trapped error all give the integer default. The first two show a diagnostic, the last goes to
// the error handler.
int16_t tnmGetDataType(const TnmField& f) {
    return Guarded(
        TraceCat::Utilities, kModule, "tnmGetDataType", kDefaultType,
        [&]() -> int16_t {
            const auto field = DescriptorField(f.tag(), 1);
            if (!field) {
                Diagnostic("tnmGetDataType", DllLoadString(1033), DllLoadString(1032));
                return kDefaultType;
            }
            const int16_t v = ReadInt16(*field);
            if (v != TnmInteger && v != TnmReal) {
                Diagnostic("tnmGetDataType",
                           DllLoadString(1031) + QLatin1Char(' ') + QString::number(v),
                           DllLoadString(1032));
                return kDefaultType;
            }
            return v;
        },
        AccessorError(StrId(1088), StrId(1089)));
}

double tnmGetMin(const TnmField& f) {
    return Guarded(
        TraceCat::Utilities, kModule, "tnmGetMin", kDefaultMin,
        [&] { return RealField(f, 2, "tnmGetMin", StrId(1039), StrId(1038), kDefaultMin); },
        AccessorError(StrId(1092), StrId(1093)));
}

double tnmGetMax(const TnmField& f) {
    return Guarded(
        TraceCat::Utilities, kModule, "tnmGetMax", kDefaultMax,
        [&] { return RealField(f, 3, "tnmGetMax", StrId(1036), StrId(1037), kDefaultMax); },
        AccessorError(StrId(1097), StrId(1091)));
}

double tnmGetSpinChange(const TnmField& f) {
    return Guarded(
        TraceCat::Utilities, kModule, "tnmGetSpinChange", kDefaultSpin,
        [&] { return RealField(f, 4, "tnmGetSpinChange", StrId(1040), StrId(1041), kDefaultSpin); },
        AccessorError(StrId(1094), StrId(1095)));
}

// Accepts 1 to 9 places. Callers ask only for real fields and use 0 places for integer ones, so an
// integer field's descriptor may end before this field without a diagnostic.
int16_t tnmGetDecimalPlaces(const TnmField& f) {
    return Guarded(
        TraceCat::Utilities, kModule, "tnmGetDecimalPlaces", kDefaultDecimals,
        [&]() -> int16_t {
            const auto field = DescriptorField(f.tag(), 5);
            if (!field) {
                Diagnostic("tnmGetDecimalPlaces", DllLoadString(1035), DllLoadString(1059));
                return kDefaultDecimals;
            }
            const int16_t v = ReadInt16(*field);
            if (v < 1 || v > 9) {
                Diagnostic("tnmGetDecimalPlaces", DllLoadString(1034) + QString::number(v),
                           DllLoadString(1059));
                return kDefaultDecimals;
            }
            return v;
        },
        AccessorError(StrId(1090), StrId(1059)));
}

// Returns what the text says without comparing it to the bounds; callers that need a value in
// range run ValidtnmData.
double tnmGetValue(const TnmField& f) {
    return Guarded(
        TraceCat::Utilities, kModule, "tnmGetValue", 1.0,
        [&]() -> double {
            const int16_t type = tnmGetDataType(f);
            if (type != TnmInteger && type != TnmReal) {
                Diagnostic("tnmGetValue", DllLoadString(1029), DllLoadString(1042));
                return 1.0;
            }
            return CheckFinite(FmtVal(TextInForce(f)));
        },
        AccessorError(StrId(1096), StrId(1042)));
}

namespace {
// Writes a value formatted; true when the text was written.
bool WriteValue(TnmField& f, double value) {
    // Appears in the trace as tnmSetValue even when validation or a spin does the writing.
    return Guarded(
        TraceCat::Utilities, kModule, "tnmSetValue", false,
        [&] {
            const int16_t type = tnmGetDataType(f);
            // Checked before the text is touched: an infinite or NaN value raises here, so the
            // field keeps its old text and the caller gets false.
            CheckFinite(value);
            if (type == TnmInteger) {
                f.setText(TextForField(f, Fmt(value, 0, false)));
            } else if (type == TnmReal) {
                f.setText(TextForField(f, Fmt(value, tnmGetDecimalPlaces(f), false)));
            } else {
                Diagnostic("tnmSetValue", DllLoadString(1029), DllLoadString(1042));
                return false;
            }
            return true;
        },
        AccessorError(StrId(1096), StrId(1042)));
}
}  // namespace

// The field is told the full value, not the one rounded for display: a real field with one decimal
// place shows fewer digits of 2.345 but is handed 2.345. It is told nothing when the writing
// failed.
void tnmSetValue(TnmField& f, double value) {
    if (WriteValue(f, value)) f.valueSet(value);
}

// Use this when saving. A value the field still offers as untouched is returned as it is, so
// merely showing a number with few decimals does not round the stored one.
double tnmGetValueToStore(const TnmField& f) {
    if (const std::optional<double> kept = f.untouchedValue()) return *kept;
    return tnmGetValue(f);
}

// Decides about one key from the text and selection alone, changing nothing, so TnmPasteText can
// run it on text that is not in the field. The range is not considered: on the way to 50 in a
// range of 10 to 100 the text is "5" for a moment.
KeyDecision TnmFilterKey(const QString& text, int selStart, int selLength, int key, int16_t type,
                         int16_t decimals, const QString& decimalSeparator) {
    selStart = std::clamp(selStart, 0, static_cast<int>(text.size()));
    selLength = std::clamp(selLength, 0, static_cast<int>(text.size()) - selStart);
    // The key would replace the selection, so the rules are applied to what remains. With the
    // point of "1.5" selected, typing a point is accepted. The positions below count from 1, with
    // 0 for absent.
    const QString s = text.left(selStart) + text.mid(selStart + selLength);
    const int caret = selStart;
    const int sepPos = decimalSeparator.isEmpty() ? 0 : s.indexOf(decimalSeparator) + 1;
    const int minusPos = s.indexOf(QLatin1Char('-')) + 1;
    const bool isSeparator = decimalSeparator.size() == 1 && key == decimalSeparator[0].unicode();

    if (key >= '0' && key <= '9') {
        // Only digits behind the separator are limited. In "12.3" with one decimal place sepPos is
        // 3: at caret 3 a digit is refused because one already follows, at caret 2 it is accepted
        // and gives "129.3".
        if (type == TnmReal && sepPos > 0 && caret >= sepPos && s.size() - sepPos >= decimals)
            return KeyDecision::Reject;
        if (minusPos > 0 && caret < minusPos) return KeyDecision::Reject;
        return KeyDecision::Accept;
    }
    if (isSeparator) {
        if (sepPos > 0) return KeyDecision::Reject;
        if (type == TnmReal) {
            // The digits right of the caret would become decimals. With two places, "1234" takes a
            // separator at caret 2, giving "12.34", but not at caret 1, where three digits would
            // follow.
            return s.size() - caret > decimals ? KeyDecision::Reject : KeyDecision::Accept;
        }
        return KeyDecision::Reject;
    }
    if (key == '-') {
        // A minus is accepted only as the first character, even when the minimum is not negative;
        // validation deals with that.
        if (minusPos > 0 || caret > 0) return KeyDecision::Reject;
        return KeyDecision::Accept;
    }
    if (key == KeyBackspace || key == KeyTab) return KeyDecision::Accept;
    if (key == KeyEnter) return KeyDecision::Validate;
    return KeyDecision::Reject;
}

// Reports a refused key by setting key to 0 and leaves it unchanged otherwise. The result of the
// validation on Enter is dropped, as ValidtnmData has itself rewritten the field and shown any
// message.
void tnmKeyPress(TnmField& f, int& key) {
    GuardedVoid(TraceCat::Utilities, kModule, "tnmKeyPress", [&] {
        const int16_t type = tnmGetDataType(f);
        const int16_t decimals = type == TnmReal ? tnmGetDecimalPlaces(f) : 0;
        switch (TnmFilterKey(f.text(), f.selStart(), f.selLength(), key, type, decimals,
                             TnmDecimalSeparator(f))) {
        case KeyDecision::Accept: break;
        case KeyDecision::Reject:
            WarningBeep();
            key = 0;
            break;
        case KeyDecision::Validate: ValidtnmData(f); break;
        }
    });
}

QString SwapSeparator(const QString& text, const QString& from, const QString& to) {
    // An empty separator would be found at position 0, and the new one would be put in front of
    // the text.
    if (from.isEmpty() || from == to) return text;
    QString t = text;
    const int at = t.indexOf(from);
    if (at >= 0) t.replace(at, from.size(), to);
    return t;
}

// Reading, writing, key filter, paste and validation all take the separator from here; they must
// agree, or the field would refuse text it wrote itself.
QString TnmDecimalSeparator(const TnmField& f) {
    const QString own = f.decimalSeparator();
    return own.isEmpty() ? Intl().sDecimal : own;
}

namespace {

// The pasted text with the thousands separators taken out, when they stand where grouping puts
// them (one to three digits, then groups of exactly three, all before the decimal separator);
// nothing when a separator stands anywhere else.
std::optional<QString> Ungrouped(const QString& text, const QString& thousands,
                                 const QString& decimal) {
    // When both separators are the same, grouping cannot be told from decimals, so the text goes
    // on unchanged to the character check of the paste.
    if (thousands.isEmpty() || thousands == decimal || !text.contains(thousands)) return text;
    const int dec = decimal.isEmpty() ? -1 : text.indexOf(decimal);
    const QString whole = dec < 0 ? text : text.left(dec);
    const QString rest = dec < 0 ? QString() : text.mid(dec);
    // "1,234.5" splits into "1,234" and ".5"; "1.5,000" has a thousands separator among the
    // decimals and is refused.
    if (rest.contains(thousands)) return std::nullopt;
    const bool minus = whole.startsWith(QLatin1Char('-'));
    const QStringList groups = whole.mid(minus ? 1 : 0).split(thousands);
    auto digitsOnly = [](const QString& g) {
        return std::all_of(g.begin(), g.end(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    for (int i = 0; i < groups.size(); ++i) {
        const QString& g = groups[i];
        // The strict sizes keep a comma meant as a decimal separator from vanishing: where the
        // comma groups thousands, "1,5" is refused rather than pasted as 15. An empty first group,
        // as in ",123", fails too.
        const bool sized = i == 0 ? g.size() >= 1 && g.size() <= 3 : g.size() == 3;
        if (!sized || !digitsOnly(g)) return std::nullopt;
    }
    return (minus ? QStringLiteral("-") : QString()) + groups.join(QString()) + rest;
}

}  // namespace

// Returns the text to insert at the selection, not the resulting field text, and leaves the field
// alone. One unsuitable character refuses the whole paste, so half a number never gets in.
std::optional<QString> TnmPasteText(const TnmField& f, const QString& clip, int maxLength) {
    return Guarded(
        TraceCat::Utilities, kModule, "TnmPasteText", std::optional<QString>(),
        [&]() -> std::optional<QString> {
            const int16_t type = tnmGetDataType(f);
            const int16_t decimals = type == TnmReal ? tnmGetDecimalPlaces(f) : 0;
            const QString sep = TnmDecimalSeparator(f);
            const QString own = f.thousandsSeparator();
            const QString thousands = own.isEmpty() ? Intl().sThousand : own;
            const std::optional<QString> paste = Ungrouped(clip.trimmed(), thousands, sep);
            if (!paste || paste->isEmpty()) return std::nullopt;
            // Type the pasted characters one after the other where the selection is.
            QString text = f.text();
            int start = std::clamp(f.selStart(), 0, static_cast<int>(text.size()));
            int length = std::clamp(f.selLength(), 0, static_cast<int>(text.size()) - start);
            for (const QChar c : *paste) {
                // Needed besides the key filter, which also accepts Backspace and Tab; in a paste
                // those are plain characters and must not end up in the text.
                const bool typable = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                     c == QLatin1Char('-') || QString(c) == sep;
                if (!typable || TnmFilterKey(text, start, length, c.unicode(), type, decimals,
                                             sep) != KeyDecision::Accept)
                    return std::nullopt;
                // The first character replaces the selection and the later ones follow it. With
                // "12.5" fully selected, "3.7" builds "3", "3." and "3.7", each tested against the
                // text so far.
                text = text.left(start) + c + text.mid(start + length);
                ++start;
                length = 0;
            }
            // Tested on the finished text, since a replaced selection makes room. Zero or less
            // means no limit.
            if (maxLength > 0 && text.size() > maxLength) return std::nullopt;
            return paste;
        });
}

void tnmSpinUp(TnmField& f) { Spin(f, true, "tnmSpinUp"); }

void tnmSpinDown(TnmField& f) { Spin(f, false, "tnmSpinDown"); }

namespace {

// "Data must be in range <lo> to <hi>", the bounds as texts.
QString RangeText(const QString& lo, const QString& hi) {
    return DllLoadString(1043) + QLatin1Char(' ') + lo + DllLoadString(1060) + QLatin1Char(' ') +
           hi;
}

}  // namespace

// The plain form writes the bounds as short as possible and with a point; the other one uses the
// formatter in force. Neither turns to a field's own separator, which is why ValidtnmData builds
// its out-of-range text itself.
QString TnmRangeMessage(double min, double max, int16_t decimals, bool plain) {
    return RangeText(plain ? PlainNumber(min) : Fmt(min, decimals, false),
                     plain ? PlainNumber(max) : Fmt(max, decimals, false));
}

// Leaves a corrected number in the field whatever it finds, and returns false when the user's
// entry had to be replaced. In a range of 10 to 50, "70" becomes 50 and "abc" becomes 10, both
// with a message and false.
bool ValidtnmData(TnmField& f) {
    return Guarded(TraceCat::Utilities, kModule, "ValidtnmData", false, [&] {
        if (!fTextBoxIstnm(f)) {
            Diagnostic("ValidtnmData", DllLoadString(1030));
            return false;
        }
        const double min = tnmGetMin(f);
        const double max = tnmGetMax(f);
        const int16_t decimals = tnmGetDataType(f) == TnmReal ? tnmGetDecimalPlaces(f) : 0;

        // An empty field is filled without a message and then checked like typed text: a range of
        // -5 to 5 gives 0, a range of 10 to 50 gives 10.
        if (f.text().isEmpty()) WriteValue(f, min < 0 ? 0.0 : min);

        if (IsNumericText(f.text(), TnmDecimalSeparator(f))) {
            const double value = tnmGetValue(f);
            if (value < min || value > max) {
                WarningBeep();
                MsgBox(RangeText(TextForField(f, Fmt(min, decimals, false)),
                                 TextForField(f, Fmt(max, decimals, false))),
                       MsgStyle::Exclamation);
                WriteValue(f, value < min ? min : max);
                // A hidden or disabled field is corrected all the same, but is not given the
                // focus.
                if (f.isEnabled() && f.isShown()) f.takeFocus();
                return false;
            }
            // Rewrites a good entry in the field's standard format. The field is not told, because
            // the number came from the user and not from the program.
            WriteValue(f, value);
            return true;
        }
        WarningBeep();
        MsgBox(TnmRangeMessage(min, max, decimals, true), MsgStyle::Exclamation);
        WriteValue(f, min);
        if (f.isEnabled() && f.isShown()) f.takeFocus();
        return false;
    });
}

bool ValidateAlltnms(const QList<TnmField*>& fields) {
    return Guarded(TraceCat::Utilities, kModule, "ValidateAlltnms", false, [&] {
        for (TnmField* f : fields) {
            // The null test has to come first. Disabled and hidden fields are passed over, so
            // their contents cannot block the user.
            if (!f || !TagIstnm(f->tag()) || !f->isEnabled() || !f->isShown()) continue;
            // Stops at the first bad field, so the user gets one message at a time; later fields
            // are neither checked nor reformatted. An empty list is valid.
            if (!ValidtnmData(*f)) return false;
        }
        return true;
    });
}

// Unlike ValidateAlltnms it also checks disabled and hidden fields. failedIndex is written only
// when a field fails, so it keeps the caller's value on success and after a trapped error.
bool ValidateTab(const QList<TnmField*>& pageFields, int& failedIndex) {
    return Guarded(TraceCat::Utilities, kModule, "ValidateTab", false, [&] {
        for (int i = 0; i < pageFields.size(); ++i) {
            TnmField* f = pageFields[i];
            if (!f || !TagIstnm(f->tag())) continue;
            if (!ValidtnmData(*f)) {
                // The position in the list as passed in, with null and non-numeric entries
                // counted.
                failedIndex = i;
                return false;
            }
        }
        return true;
    });
}

// Shows the descriptor as the accessors understand it: for a missing field the box lists the
// default, after that accessor's own diagnostic.
void tnmDisplayProperties(const TnmField& f) {
    GuardedVoid(TraceCat::Utilities, kModule, "tnmDisplayProperties", [&] {
        if (!fTextBoxIstnm(f)) {
            Diagnostic("tnmDisplayProperties", DllLoadString(1030));
            return;
        }
        const QString nl = Names().lineBreak;
        const int16_t type = tnmGetDataType(f);
        QString text = QStringLiteral("TextNumeric Property List");
        if (type == TnmInteger) {
            text += nl + QStringLiteral("   Data Type: Integer");
        } else if (type == TnmReal) {
            text += nl + QStringLiteral("   Data Type: Real");
            text += nl + QStringLiteral("   Decimal Places: ") +
                    QString::number(tnmGetDecimalPlaces(f));
        } else {
            Diagnostic("tnmDisplayProperties", DllLoadString(1029));
            return;
        }
        text += nl + QStringLiteral("   Min: ") + PlainNumber(tnmGetMin(f));
        text += nl + QStringLiteral("   Max: ") + PlainNumber(tnmGetMax(f));
        text += nl + QStringLiteral("   Spin Change: ") + PlainNumber(tnmGetSpinChange(f));
        WarningBeep();
        MsgBox(text, MsgStyle::OkOnly);
    });
}

}  // namespace quillon
