// The text of a profile file: parsing it into the model (one buffer of lines, sections and two
// hash look-ups), finding, setting and removing entries as the profile-file rules say, writing
// the model back as text that changes only the edited lines; and the value texts of numbers.

#include "support/IniText.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "support/Ini.h"

namespace quillon::ini {

namespace {

// ---- Names and keys: folding and hashing --------------------------------------------------------

// Names and keys match by their lower-case form (QString::toLower). ASCII text, nearly every name
// and key, is folded character by character as it is hashed or compared, so that a look-up makes
// no copy of the name; other text is folded by the general case mapping.

bool IsAscii(QStringView s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

char16_t FoldAscii(char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c; }

// FNV-1a over the folded UTF-16 units: the same value whichever way the text was folded.
constexpr uint32_t kHashSeed = 2166136261u;
uint32_t HashUnit(uint32_t h, char16_t c) {
    h = (h ^ (c & 0xFFu)) * 16777619u;
    return (h ^ (c >> 8)) * 16777619u;
}

uint32_t FoldHash(QStringView s) {
    uint32_t h = kHashSeed;
    if (IsAscii(s)) {
        for (QChar c : s) h = HashUnit(h, FoldAscii(c.unicode()));
    } else {
        const QString folded = s.toString().toLower();
        for (QChar c : folded) h = HashUnit(h, c.unicode());
    }
    return h;
}

// Whether a and b have the same folded form.
bool FoldEqual(QStringView a, QStringView b) {
    if (IsAscii(a) && IsAscii(b)) {
        if (a.size() != b.size()) return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (FoldAscii(a[i].unicode()) != FoldAscii(b[i].unicode())) return false;
        return true;
    }
    return a.toString().toLower() == b.toString().toLower();
}

uint32_t KeyHash(uint32_t section, uint32_t keyHash) {
    const uint64_t h = uint64_t(keyHash) ^ (uint64_t(section) * 0x9E3779B97F4A7C15ull);
    return uint32_t(h ^ (h >> 32));
}

// ---- Header and entry lines ---------------------------------------------------------------------

// The section name of a header line ("[name]"), or false when the line is no header. The name
// runs to the last "]" of the line, so a name may itself contain "]".
bool HeaderName(QStringView line, QStringView& name) {
    const QStringView t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
    if (close < 1) return false;
    name = t.sliced(1, close - 1).trimmed();
    return true;
}

// The key of an entry line ("key=value") as spelled, or false for comments, blank lines and
// lines without "=".
bool EntryKey(QStringView line, QStringView& key) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    key = line.first(eq).trimmed();
    return !key.isEmpty() && !key.startsWith(QLatin1Char(';'));
}

// The value of an entry line: blanks around it dropped, one pair of enclosing double quotes
// removed.
QString EntryValue(QStringView line) {
    QStringView v = line.sliced(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.sliced(1, v.size() - 2);
    return v.toString();
}

// The key as spelled in an entry line.
QStringView EntryKeyText(QStringView line) {
    return line.first(line.indexOf(QLatin1Char('='))).trimmed();
}

// The index slot of the first live section of a name (trimmed; hash = FoldHash(name)).
const FlatIndex::Slot* FindSectionSlot(const Model& m, QStringView name, uint32_t hash) {
    return m.names.find(hash, [&](uint32_t sec, uint32_t) {
        QStringView header;
        HeaderName(m.lineText(m.sections[sec].header), header);
        return FoldEqual(header, name);
    });
}

// The first live section of a name (trimmed), or kNone.
uint32_t FindSectionIndex(const Model& m, QStringView name, uint32_t hash) {
    const FlatIndex::Slot* s = FindSectionSlot(m, name, hash);
    return s ? s->a - 1 : kNone;
}

// The first entry line of a key (trimmed; hash = FoldHash(key)) in a section, or kNone.
uint32_t FindKeyLine(const Model& m, uint32_t section, QStringView key, uint32_t hash) {
    const FlatIndex::Slot* s =
        m.keys.find(KeyHash(section, hash), [&](uint32_t line, uint32_t sec) {
            QStringView k;
            return sec == section && EntryKey(m.lineText(line), k) && FoldEqual(k, key);
        });
    return s ? s->a - 1 : kNone;
}

}  // namespace

// ---- Parsing and writing the text ---------------------------------------------------------------

Model Parse(QString text) {
    Model m;
    m.text = std::move(text);
    const QChar* d = m.text.constData();
    const qsizetype n = m.text.size();
    // Counted first, so that the vectors and tables are made once at their size.
    size_t lineCount = 0, headerCount = 0;
    for (qsizetype pos = 0; pos < n;) {
        qsizetype j = pos;
        while (j < n && (d[j] == QLatin1Char(' ') || d[j] == QLatin1Char('\t'))) ++j;
        if (j < n && d[j] == QLatin1Char('[')) ++headerCount;
        qsizetype end = pos;
        while (end < n && d[end] != QLatin1Char('\n') && d[end] != QLatin1Char('\r')) ++end;
        ++lineCount;
        pos = end + 1;
        if (end + 1 < n && d[end] == QLatin1Char('\r') && d[end + 1] == QLatin1Char('\n')) ++pos;
    }
    m.lines.reserve(lineCount);
    m.sections.reserve(headerCount + 1);
    m.names.reserve(headerCount);
    m.keys.reserve(lineCount > headerCount ? lineCount - headerCount : 0);
    uint32_t cur = 0;  // the section the lines go to
    bool indexed =
        false;  // whether cur is the first section of its name (only those are looked up)
    for (qsizetype pos = 0; pos < n;) {
        qsizetype end = pos;
        while (end < n && d[end] != QLatin1Char('\n') && d[end] != QLatin1Char('\r')) ++end;
        const uint32_t id = uint32_t(m.lines.size());
        m.lines.push_back(Line{uint32_t(pos), uint32_t(end - pos)});
        const QStringView line(d + pos, end - pos);
        pos = end + 1;
        if (end + 1 < n && d[end] == QLatin1Char('\r') && d[end + 1] == QLatin1Char('\n')) ++pos;

        QStringView name;
        if (HeaderName(line, name)) {
            Section s;
            s.header = id;
            s.first = id + 1;
            m.sections.push_back(s);
            cur = uint32_t(m.sections.size() - 1);
            const uint32_t hash = FoldHash(name);
            indexed = FindSectionIndex(m, name, hash) == kNone;
            if (indexed) m.names.insert(hash, cur, 0);
            continue;
        }
        Section& s = m.sections[cur];
        const int32_t position = int32_t(s.count++);
        QStringView key;
        if (!EntryKey(line, key)) continue;
        s.lastEntry = position;
        if (!indexed) continue;
        const uint32_t hash = FoldHash(key);
        if (FindKeyLine(m, cur, key, hash) == kNone) m.keys.insert(KeyHash(cur, hash), id, cur);
    }
    return m;
}

QByteArray Serialize(const Model& m, TextEncoding* used) {
    QString out;
    out.reserve(m.text.size() + qsizetype(m.lines.size()) * 2);
    const QLatin1String crlf("\r\n");
    for (const Section& s : m.sections) {
        if (s.removed) continue;
        if (s.header != kNone) out.append(m.lineText(s.header)).append(crlf);
        for (uint32_t i = 0; i < s.count; ++i) out.append(m.lineText(m.lineAt(s, i))).append(crlf);
    }
    // A file is written back in the encoding it was read in (a new file: the code page, as the
    // program's own files are), so that a save changes no byte of the lines it left alone. Text
    // that encoding cannot hold (a name outside the code page typed into a code-page file) makes
    // the file UTF-8 with the byte-order mark rather than a "?" in place of each character.
    return EncodeText(out, m.encoding, used);
}

// ---- Look-ups and edits -------------------------------------------------------------------------

namespace {

// The last live section: the one a new section follows (the preamble when there is none).
uint32_t LastSection(const Model& m) {
    for (size_t i = m.sections.size(); i-- > 1;)
        if (!m.sections[i].removed) return uint32_t(i);
    return 0;
}

// Puts a new line at a position of a section; returns its id.
uint32_t InsertLine(Model& m, uint32_t section, uint32_t pos, const QString& text) {
    const uint32_t id = m.addLine(text);
    Section& s = m.sections[section];
    if (s.order < 0 && pos == s.count && s.first + s.count == id) {
        ++s.count;  // the section ends the buffer: it simply grows
        return id;
    }
    if (s.order < 0) {
        std::vector<uint32_t> ids(s.count);
        for (uint32_t i = 0; i < s.count; ++i) ids[i] = s.first + i;
        m.orders.push_back(std::move(ids));
        s.order = int32_t(m.orders.size() - 1);
    }
    auto& ids = m.orders[size_t(s.order)];
    ids.insert(ids.begin() + pos, id);
    ++s.count;
    return id;
}

}  // namespace

bool FindValue(const Model& m, const QString& section, const QString& key, QString& value) {
    uint32_t si;
    if (m.lastSectionKnown && m.lastSectionName == section) {
        si = m.lastSection;
    } else {
        const QStringView sec = QStringView(section).trimmed();
        si = FindSectionIndex(m, sec, FoldHash(sec));
        m.lastSectionName = section;
        m.lastSection = si;
        m.lastSectionKnown = true;
    }
    if (si == kNone) return false;
    const QStringView k = QStringView(key).trimmed();
    const uint32_t li = FindKeyLine(m, si, k, FoldHash(k));
    if (li == kNone) return false;
    value = EntryValue(m.lineText(li));
    return true;
}

namespace {

// Line breaks in a name or value would split the entry and could forge other entries.
QString OneLine(const QString& s) {
    if (!s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r'))) return s;
    QString t = s;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

bool IsBlank(QStringView line) { return line.trimmed().isEmpty(); }

}  // namespace

void SetValue(Model& m, const QString& section, const QString& key, const QString& value) {
    const QString sec = OneLine(section).trimmed();
    const QString k = OneLine(key).trimmed();
    const QString v = OneLine(value);
    const uint32_t keyHash = FoldHash(k);
    const uint32_t secHash = FoldHash(sec);
    const uint32_t si = FindSectionIndex(m, sec, secHash);
    if (si != kNone) {
        const uint32_t li = FindKeyLine(m, si, k, keyHash);
        if (li != kNone) {
            // The key keeps its spelling; the new text goes to the end of the buffer.
            const QString t = EntryKeyText(m.lineText(li)).toString() + QLatin1Char('=') + v;
            const Line l{uint32_t(m.text.size()), uint32_t(t.size())};
            m.text += t;
            m.lines[li] = l;
            return;
        }
        // After the section's last entry (so blank lines and comments that close the section
        // stay where they are), or right after the header when it has no entries.
        const uint32_t pos = uint32_t(m.sections[si].lastEntry + 1);
        const uint32_t id = InsertLine(m, si, pos, k + QLatin1Char('=') + v);
        m.sections[si].lastEntry = int32_t(pos);
        m.keys.insert(KeyHash(si, keyHash), id, si);
        return;
    }
    // A new section goes at the end of the file, after a blank line.
    const uint32_t tail = LastSection(m);
    const Section& t = m.sections[tail];
    const bool empty = tail == 0 && t.count == 0;
    if (!empty) {
        const QStringView last =
            t.count == 0 ? m.lineText(t.header) : m.lineText(m.lineAt(t, t.count - 1));
        if (!IsBlank(last)) InsertLine(m, tail, t.count, QString());
    }
    m.lastSectionKnown = false;  // a name that named no section may name this one
    Section n;
    n.header = m.addLine(QLatin1Char('[') + sec + QLatin1Char(']'));
    n.first = m.addLine(k + QLatin1Char('=') + v);
    n.count = 1;
    n.lastEntry = 0;
    m.sections.push_back(n);
    const uint32_t ni = uint32_t(m.sections.size() - 1);
    m.names.insert(secHash, ni, 0);
    m.keys.insert(KeyHash(ni, keyHash), n.first, ni);
}

bool RemoveSection(Model& m, const QString& section) {
    const QStringView f = QStringView(section).trimmed();
    FlatIndex::Slot* slot = const_cast<FlatIndex::Slot*>(FindSectionSlot(m, f, FoldHash(f)));
    if (!slot) return false;
    m.lastSectionKnown = false;
    slot->a = kNone;  // the name is gone; its key records are never asked for again
    QStringView name;
    for (size_t i = 1; i < m.sections.size(); ++i) {
        Section& s = m.sections[i];
        if (s.removed) continue;
        HeaderName(m.lineText(s.header), name);
        if (FoldEqual(name, f)) s.removed = true;
    }
    return true;
}

// ---- Value texts --------------------------------------------------------------------------------

int16_t LeadingInteger(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long v = 0;
    for (; i < n && text[i].isDigit() && text[i].unicode() < 0x80; ++i) {
        v = v * 10 + (text[i].unicode() - '0');
        if (v > 100000) v = 100000;  // well past the 16-bit range; stop growing
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(v);
}

namespace {

// The value rounded half away from zero to the given decimals, taken from its 15 significant
// decimal digits (so 2.675 rounds to 2.68 as written, not by its binary approximation).
double RoundDecimal(double value, int decimals) {
    if (value == 0.0) return 0.0;
    const bool negative = value < 0;
    const QString sci = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde+XX
    const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int exponent = sci.mid(ePos + 1).toInt();
    const int keep = exponent + 1 + decimals;  // significant digits that stay
    if (keep >= digits.size()) return value;
    if (keep < 0) return 0.0;
    QString kept = digits.left(keep);
    const bool up = digits[keep].unicode() >= '5';
    if (kept.isEmpty()) kept = QStringLiteral("0");
    if (up) {
        int i = kept.size() - 1;
        while (i >= 0) {
            if (kept[i] == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
                --i;
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) kept.prepend(QLatin1Char('1'));
    }
    const double r = (kept + QLatin1Char('e') + QString::number(-decimals)).toDouble();
    return negative ? -r : r;
}

}  // namespace

}  // namespace quillon::ini

namespace quillon {

QString IniDoubleText(double value, int16_t decimals) {
    if (!std::isfinite(value)) return QString();
    double v = decimals >= 0 ? ini::RoundDecimal(value, decimals) : value;
    if (v == 0.0) v = 0.0;  // no "-0"
    const QString plain = QString::number(v, 'f', QLocale::FloatingPointShortest);
    // A plain form too long to be read back whole (a value is read as at most 255 characters)
    // is written with an exponent, which the reading side understands.
    if (plain.size() > ini::kMaxValue)
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    return plain;
}

}  // namespace quillon
