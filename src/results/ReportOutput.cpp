/*
 * Prepares text and JSON values for output to a terminal, a spreadsheet, a CSV file or a JSON
 * document. A CSV field first passes the formula check, which puts an apostrophe before text that
 * starts like a formula unless it reads as a figure. What counts as a figure depends on the Intl()
 * settings and the unit words of the string table at the time of the call. Terminal text and JSON
 * strings share one replacement of unpaired surrogates.
 */
#include "results/ReportOutput.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "support/DllLoadString.h"
#include "support/Format.h"

namespace quillon {

namespace {

// Invisible characters that reorder or break the line a terminal shows.
bool IsLayoutControl(char16_t u) {
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069) || u == 0x2028 || u == 0x2029;
}

// Pads with zeros but never cuts: 7 with two digits gives 07.
QString Hex(unsigned value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

// A unit word that cannot make a formula on its own: letters, currency signs, dots and blanks.
bool IsPlainWord(const QString& w) {
    for (const QChar c : w) {
        if (c.isLetter() || c.isMark() || c.category() == QChar::Symbol_Currency ||
            c == QLatin1Char('.') || c == QLatin1Char(' '))
            continue;
        return false;
    }
    return true;
}

// A separator of the settings that may stand between digits: one character that no formula
// needs (a blank, an apostrophe, a dot, a comma and the like).
bool IsPlainSeparator(const QString& s) {
    if (s.size() != 1) return false;
    const QChar c = s[0];
    if (c.isLetterOrNumber()) return false;
    return !QStringLiteral("=+-@\"|!();&*/^<>:$[]{}").contains(c);
}

// Leading blanks are skipped, so "  =A1" counts but "a=1" does not; empty or all-blank text gives
// false.
bool StartsLikeFormula(const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r')) return true;
        if (c == QLatin1Char(' ')) continue;
        return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') ||
               c == QLatin1Char('@');
    }
    return false;
}

// The text with every surrogate that is not half of a pair replaced by U+FFFD.
QString WithoutLoneSurrogates(const QString& s) {
    QString clean;
    clean.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() &&
            QChar::isLowSurrogate(s[i + 1].unicode())) {
            clean += s[i];
            // The low half is consumed here, or the next pass would take it for a lone one.
            clean += s[++i];
        } else if (QChar::isSurrogate(u)) {
            clean += QChar(QChar::ReplacementCharacter);
        } else {
            clean += s[i];
        }
    }
    return clean;
}

}  // namespace

QString TerminalSafeText(const QString& text) {
    // With lone halves gone, the loop below can go unit by unit: neither half of a pair falls in
    // an escaped range.
    const QString clean = WithoutLoneSurrogates(text);
    QString out;
    out.reserve(clean.size());
    for (const QChar c : clean) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F))
            out += QStringLiteral("\\x") + Hex(u, 2);
        else if (IsLayoutControl(u))
            out += QStringLiteral("\\u") + Hex(u, 4);
        else
            out += c;
    }
    return out;
}

bool IsFigureText(const QString& text) {
    QString t = text.trimmed();
    // Needed before the dash test, since all_of is true for an empty range.
    if (t.isEmpty()) return false;
    // The tables' mark for a year without a figure.
    if (std::all_of(t.begin(), t.end(), [](QChar c) { return c == QLatin1Char('-'); })) return true;

    const IntlSettings& s = Intl();
    QStringList words = {s.sCurrency.trimmed(), s.Thou.trimmed(), s.Mil.trimmed(), s.Bil.trimmed()};
    for (int32_t id = 1067; id <= 1072; ++id) words << DllLoadString(StrId(id)).trimmed();
    // Longer words first, so that "Bytes" goes before "Byte".
    std::sort(words.begin(), words.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // A unit word with a digit or an operator in it stays in the text, so the pattern below can
    // still refuse it.
    for (const QString& w : words)
        if (!w.isEmpty() && IsPlainWord(w)) t.remove(w);
    // Only the shape matters from here on, not the value: with "$", "," and "." as settings,
    // "-$1,234.50" becomes "-123450" and matches.
    for (const QString& sep : {s.sThousand, s.sDecimal})
        if (IsPlainSeparator(sep)) t.remove(sep);
    t.removeIf([](QChar c) { return c.isSpace(); });

    // A digit must follow the signs and bracket, and no operator may come after it: "(5)%" and
    // "-5+3" both fail.
    static const QRegularExpression number(QStringLiteral("^[-+]?\\(?[-+]?[0-9][0-9.,']*%?\\)?$"));
    return number.match(t).hasMatch();
}

QString SpreadsheetSafeText(const QString& text) {
    // "-5" stays as it is, while "-A1+2" gets the apostrophe.
    if (StartsLikeFormula(text) && !IsFigureText(text)) return QLatin1Char('\'') + text;
    return text;
}

QString CsvField(const QString& text) {
    // The apostrophe goes on before the quoting, so it lands inside the quotes: =SUM(A1,B1)
    // becomes "'=SUM(A1,B1)".
    QString s = SpreadsheetSafeText(text);
    if (s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"')) ||
        s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'))) {
        s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QLatin1Char('"') + s + QLatin1Char('"');
    }
    return s;
}

QJsonValue JsonSafeValue(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Double:
        // JSON has no NaN or infinity; null keeps the element's place in its array or object.
        return std::isfinite(value.toDouble()) ? value : QJsonValue(QJsonValue::Null);
    case QJsonValue::String: return WithoutLoneSurrogates(value.toString());
    case QJsonValue::Array: {
        QJsonArray a;
        for (const QJsonValue& v : value.toArray()) a.append(JsonSafeValue(v));
        return a;
    }
    case QJsonValue::Object: {
        QJsonObject o;
        const QJsonObject in = value.toObject();
        // Keys take the string case above, so they are cleaned just as values are.
        for (auto it = in.begin(); it != in.end(); ++it)
            o.insert(JsonSafeValue(it.key()).toString(), JsonSafeValue(it.value()));
        return o;
    }
    default: return value;
    }
}

}  // namespace quillon
