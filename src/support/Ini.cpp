#include "support/Ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "support/Cp1252.h"
#include "support/Globals.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr int kMaxValue = 255;  // a value read as text fits a 256-character buffer
const char* const kModule = "INI";

// One section: its header line and the lines up to the next header, kept exactly as read, so
// that writing the file back changes nothing but the lines that were edited.
struct Section {
    QString header;            // the raw header line
    QString name;              // the name between the brackets, trimmed
    QStringList lines;         // raw lines after the header
    QHash<QString, int> keys;  // folded key -> index in lines of its first entry
    int lastEntry = -1;        // index in lines of the last entry line, -1 when none
};

struct Model {
    QStringList preamble;               // lines before the first section header
    std::vector<Section> sections;      // in file order
    QHash<QString, int> index;          // folded section name -> first section of that name
};

struct Stamp {
    bool exists = false;
    long long size = -1;
    long long mtimeSec = 0;
    long long mtimeNsec = 0;
    bool operator==(const Stamp&) const = default;
};

struct CacheEntry {
    QByteArray native;    // the path in the file system's encoding
    Model model;
    Stamp stamp;          // the file as it was when the model was read or last written
    bool readable = false;  // the file exists and could be read
    int batchDepth = 0;   // open IniBatch objects for this file
    std::vector<Model> saved;  // the model at the start of each open batch
};

std::unordered_map<QString, CacheEntry>& Cache() {
    static std::unordered_map<QString, CacheEntry> cache;
    return cache;
}

QString Fold(const QString& s) { return s.trimmed().toLower(); }

Stamp StatFile(const QByteArray& native) {
    Stamp s;
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.exists = true;
    s.size = static_cast<long long>(st.st_size);
    s.mtimeSec = static_cast<long long>(st.st_mtim.tv_sec);
    s.mtimeNsec = static_cast<long long>(st.st_mtim.tv_nsec);
    return s;
}

// The section name of a header line ("[name]"), or false when the line is no header. The name
// runs to the last "]" of the line, so a name may itself contain "]".
bool HeaderName(const QString& line, QString& name) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
    if (close < 1) return false;
    name = t.mid(1, close - 1).trimmed();
    return true;
}

// The folded key of an entry line ("key=value"), or false for comments, blank lines and lines
// without "=".
bool EntryKey(const QString& line, QString& folded) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    const QString key = line.left(eq).trimmed();
    if (key.isEmpty() || key.startsWith(QLatin1Char(';'))) return false;
    folded = key.toLower();
    return true;
}

// The value of an entry line: blanks around it dropped, one pair of enclosing double quotes
// removed.
QString EntryValue(const QString& line) {
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    return v;
}

// The key as spelled in an entry line.
QString EntryKeyText(const QString& line) {
    return line.left(line.indexOf(QLatin1Char('='))).trimmed();
}

void IndexSection(Section& s) {
    s.keys.clear();
    s.lastEntry = -1;
    QString folded;
    for (int i = 0; i < s.lines.size(); ++i) {
        if (!EntryKey(s.lines[i], folded)) continue;
        if (!s.keys.contains(folded)) s.keys.insert(folded, i);
        s.lastEntry = i;
    }
}

void RebuildIndex(Model& m) {
    m.index.clear();
    for (int i = 0; i < int(m.sections.size()); ++i) {
        const QString f = m.sections[size_t(i)].name.toLower();
        if (!m.index.contains(f)) m.index.insert(f, i);
    }
}

Model Parse(const QString& text) {
    Model m;
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end does not open another line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    Section* cur = nullptr;
    QString name;
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (HeaderName(line, name)) {
            m.sections.push_back(Section{line, name, {}, {}, -1});
            cur = &m.sections.back();
            continue;
        }
        if (cur)
            cur->lines.append(line);
        else
            m.preamble.append(line);
    }
    for (Section& s : m.sections) IndexSection(s);
    RebuildIndex(m);
    return m;
}

QByteArray Serialize(const Model& m) {
    QString out;
    const QLatin1String crlf("\r\n");
    for (const QString& l : m.preamble) out += l + crlf;
    for (const Section& s : m.sections) {
        out += s.header + crlf;
        for (const QString& l : s.lines) out += l + crlf;
    }
    return ToCp1252(out);
}

void Load(CacheEntry& e, const QString& path) {
    e.stamp = StatFile(e.native);
    e.model = Model();
    e.readable = false;
    if (!e.stamp.exists) return;
    QString text;
    if (!ReadTextFile(path, text)) return;
    e.model = Parse(text);
    e.readable = true;
}

// The cache key of a resolved path.
QString CacheKey(const QString& path) { return QDir::cleanPath(path); }

// The cache key of a file name as the routines get it. Names with a directory part do not depend
// on the per-user directory, so their keys are remembered: an analysis reads hundreds of keys
// from one file.
QString KeyOf(const QString& file) {
    static QHash<QString, QString> memo;
    if (!file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')))
        return CacheKey(IniResolvePath(file));
    const auto it = memo.constFind(file);
    if (it != memo.constEnd()) return *it;
    if (memo.size() > 1000) memo.clear();
    const QString key = CacheKey(IniResolvePath(file));
    memo.insert(file, key);
    return key;
}

// The cached model of a file, re-read when the file changed on disk (unless a batch holds
// pending writes for it).
CacheEntry& Acquire(const QString& key) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, CacheEntry()).first;
        it->second.native = QFile::encodeName(key);
        Load(it->second, key);
        return it->second;
    }
    CacheEntry& e = it->second;
    if (e.batchDepth == 0 && !(StatFile(e.native) == e.stamp)) Load(e, key);
    return e;
}

const Section* FindSection(const Model& m, const QString& section) {
    const int i = m.index.value(Fold(section), -1);
    return i < 0 ? nullptr : &m.sections[size_t(i)];
}

bool FindValue(const Model& m, const QString& section, const QString& key, QString& value) {
    const Section* s = FindSection(m, section);
    if (!s) return false;
    const int i = s->keys.value(Fold(key), -1);
    if (i < 0) return false;
    value = EntryValue(s->lines[i]);
    return true;
}

// Line breaks in a name or value would split the entry and could forge other entries.
QString OneLine(const QString& s) {
    if (!s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r'))) return s;
    QString t = s;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

bool IsBlank(const QString& line) { return line.trimmed().isEmpty(); }

void SetValue(Model& m, const QString& section, const QString& key, const QString& value) {
    const QString sec = OneLine(section).trimmed();
    const QString k = OneLine(key).trimmed();
    const QString v = OneLine(value);
    const int si = m.index.value(sec.toLower(), -1);
    if (si >= 0) {
        Section& s = m.sections[size_t(si)];
        const QString fk = k.toLower();
        const int li = s.keys.value(fk, -1);
        if (li >= 0) {
            s.lines[li] = EntryKeyText(s.lines[li]) + QLatin1Char('=') + v;
            return;
        }
        // After the section's last entry (so blank lines and comments that close the section
        // stay where they are), or right after the header when it has no entries.
        const int pos = s.lastEntry + 1;
        s.lines.insert(pos, k + QLatin1Char('=') + v);
        s.keys.insert(fk, pos);
        s.lastEntry = pos;
        return;
    }
    // A new section goes at the end of the file, after a blank line.
    QStringList* tail = m.sections.empty() ? &m.preamble : &m.sections.back().lines;
    const bool empty = m.sections.empty() && m.preamble.isEmpty();
    if (!empty) {
        const QString& last = tail->isEmpty() ? m.sections.back().header : tail->last();
        if (!IsBlank(last)) tail->append(QString());
    }
    Section s;
    s.header = QLatin1Char('[') + sec + QLatin1Char(']');
    s.name = sec;
    s.lines.append(k + QLatin1Char('=') + v);
    s.keys.insert(k.toLower(), 0);
    s.lastEntry = 0;
    m.sections.push_back(std::move(s));
    m.index.insert(sec.toLower(), int(m.sections.size()) - 1);
}

bool RemoveSection(Model& m, const QString& section) {
    const QString f = Fold(section);
    const size_t before = m.sections.size();
    std::erase_if(m.sections, [&](const Section& s) { return s.name.toLower() == f; });
    if (m.sections.size() == before) return false;
    RebuildIndex(m);
    return true;
}

bool IsWindowsDirectoryFile(const QString& key) {
    return QFileInfo(key).absolutePath() == QDir::cleanPath(WindowsDirectory());
}

// Writes the model of a file to disk. On failure the cache entry is dropped, so the next read
// sees the file as it is on disk.
bool Flush(const QString& key, QString* error) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) return true;
    if (it->second.stamp.exists && !it->second.readable) {
        // Writing the few pending entries over a file that could not be read would lose the rest.
        if (error) *error = key + QStringLiteral(" cannot be read.");
        cache.erase(it);
        return false;
    }
    if (IsWindowsDirectoryFile(key)) QDir().mkpath(WindowsDirectory());
    if (!WriteFileAtomic(key, Serialize(it->second.model), error)) {
        cache.erase(it);
        return false;
    }
    it->second.stamp = StatFile(it->second.native);
    it->second.readable = true;
    return true;
}

void Trace(const char* proc, const QString& text) {
    TraceMsg(TraceCat::FileIO, QString::fromLatin1(kModule), QString::fromLatin1(proc), 4, text);
}

QString TraceText(const QString& file, const QString& section, const QString& key,
                  const QString& value) {
    return file + QStringLiteral(" [") + section + QStringLiteral("] ") + key +
           QLatin1Char('=') + value;
}

QString ReadValue(const char* proc, const QString& section, const QString& key,
                  const QString& def, const QString& file, bool* found = nullptr) {
    const QString path = KeyOf(file);
    CacheEntry& e = Acquire(path);
    QString v;
    const bool hit = FindValue(e.model, section, key, v);
    if (!hit) v = def;
    if (v.size() > kMaxValue) v.truncate(kMaxValue);
    if (found) *found = hit;
    if (App().traceOn) Trace(proc, TraceText(file, section, key, v));
    return v;
}

bool WriteValue(const char* proc, const QString& section, const QString& key,
                const QString& value, const QString& file) {
    if (App().traceOn) Trace(proc, TraceText(file, section, key, value));
    if (key.trimmed().isEmpty()) return false;
    const QString path = KeyOf(file);
    CacheEntry& e = Acquire(path);
    SetValue(e.model, section, key, value);
    if (e.batchDepth > 0) return true;
    return Flush(path, nullptr);
}

// The leading integer of a value: optional sign and decimal digits, kept within 16 bits.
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

QString WindowsDirectory() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg + "/quillon");
    return QDir::cleanPath(QDir::homePath() + "/.config/quillon");
}

QString IniResolvePath(const QString& file) {
    if (file.trimmed().isEmpty()) return WindowsDirectory() + QStringLiteral("/WIN.INI");
    QString f = file;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!f.contains(QLatin1Char('/'))) return WindowsDirectory() + QLatin1Char('/') + f;
    return f;
}

void IniClearCache() {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.batchDepth > 0)
            ++it;  // pending writes of an open batch are kept
        else
            it = cache.erase(it);
    }
}

QString IniGetString(const QString& section, const QString& key, const QString& def,
                     const QString& file) {
    return ReadValue("IniGetString", section, key, def, file);
}

int16_t IniGetInteger(const QString& section, const QString& key, int16_t def,
                      const QString& file) {
    bool found = false;
    const QString v = ReadValue("IniGetInteger", section, key, QString(), file, &found);
    // As the platform's integer read: a missing or empty value gives the default.
    if (!found || v.isEmpty()) return def;
    return LeadingInteger(v);
}

double IniGetDouble(const QString& section, const QString& key, double def, const QString& file) {
    const QString v = ReadValue("IniGetDouble", section, key, QString(), file);
    if (v.isEmpty()) return def;
    bool ok = true;
    const double d = LeadingNumber(v, &ok);
    return ok ? d : def;  // a number beyond the double range gives the default
}

bool IniGetBoolean(const QString& section, const QString& key, bool def, const QString& file) {
    const QString v = ReadValue("IniGetBoolean", section, key,
                                def ? QStringLiteral("true") : QStringLiteral("false"), file)
                          .toLower();
    if (v == QLatin1String("false")) return false;
    if (v == QLatin1String("true")) return true;
    return def;
}

QStringList IniGetSectionNames(const QString& file) {
    if (App().traceOn) Trace("IniGetSectionNames", file);
    QStringList names{QString()};
    const QString path = KeyOf(file);
    const CacheEntry& e = Acquire(path);
    if (!e.readable && e.batchDepth == 0) {
        if (file.trimmed().isEmpty() && !e.stamp.exists) return names;  // no WIN.INI yet
        RaiseError(e.stamp.exists ? VbErr::PermissionDenied : VbErr::FileNotFound,
                   e.stamp.exists ? QString() : VbErrorDescription(VbErr::FileNotFound));
    }
    auto consider = [&names](const QString& line) {
        const QString t = line.trimmed();
        if (t.size() >= 3 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
            names.append(t.mid(1, t.size() - 2));
    };
    for (const QString& l : e.model.preamble) consider(l);
    for (const Section& s : e.model.sections) {
        consider(s.header);
        for (const QString& l : s.lines) consider(l);
    }
    return names;
}

bool IniWriteString(const QString& section, const QString& key, const QString& value,
                    const QString& file) {
    return WriteValue("IniWriteString", section, key, value, file);
}

bool IniWriteInteger(const QString& section, const QString& key, int16_t value,
                     const QString& file) {
    return WriteValue("IniWriteInteger", section, key, QString::number(value), file);
}

QString IniDoubleText(double value, int16_t decimals) {
    if (!std::isfinite(value)) return QString();
    double v = decimals >= 0 ? RoundDecimal(value, decimals) : value;
    if (v == 0.0) v = 0.0;  // no "-0"
    const QString plain = QString::number(v, 'f', QLocale::FloatingPointShortest);
    // A plain form too long to be read back whole (a value is read as at most 255 characters)
    // is written with an exponent, which the reading side understands.
    if (plain.size() > kMaxValue) return QString::number(v, 'g', QLocale::FloatingPointShortest);
    return plain;
}

bool IniWriteDouble(const QString& section, const QString& key, double value, int16_t decimals,
                    const QString& file) {
    return WriteValue("IniWriteDouble", section, key, IniDoubleText(value, decimals), file);
}

bool IniWriteBoolean(const QString& section, const QString& key, int16_t value,
                     const QString& file) {
    if (value == VbTrue) return WriteValue("IniWriteBoolean", section, key, "true", file);
    if (value == VbFalse) return WriteValue("IniWriteBoolean", section, key, "false", file);
    if (App().traceOn) Trace("IniWriteBoolean", TraceText(file, section, key, QString()));
    return false;  // neither True nor False: nothing is written
}

bool IniDeleteSection(const QString& section, const QString& file) {
    if (App().traceOn)
        Trace("IniDeleteSection", file + QStringLiteral(" [") + section + QLatin1Char(']'));
    const QString path = KeyOf(file);
    CacheEntry& e = Acquire(path);
    if (!RemoveSection(e.model, section)) return true;  // nothing to remove
    if (e.batchDepth > 0) return true;
    return Flush(path, nullptr);
}

IniBatch::IniBatch(const QString& file) : path_(KeyOf(file)) {
    CacheEntry& e = Acquire(path_);
    e.saved.push_back(e.model);
    ++e.batchDepth;
}

IniBatch::~IniBatch() {
    if (!active_) return;
    auto& cache = Cache();
    auto it = cache.find(path_);
    if (it == cache.end()) return;
    CacheEntry& e = it->second;
    if (e.batchDepth > 1) {
        // An inner batch: back to the state at its start; the outer batch decides the rest.
        e.model = std::move(e.saved.back());
        e.saved.pop_back();
        --e.batchDepth;
        return;
    }
    cache.erase(it);  // the next read sees the file as it is on disk
}

bool IniBatch::commit() {
    if (!active_) return error_.isEmpty();
    active_ = false;
    auto& cache = Cache();
    auto it = cache.find(path_);
    if (it == cache.end()) {
        error_ = QStringLiteral("The pending changes to ") + path_ + QStringLiteral(" were lost.");
        return false;
    }
    CacheEntry& e = it->second;
    e.saved.pop_back();
    if (--e.batchDepth > 0) return true;  // an inner batch: the outer one writes the file
    error_.clear();
    return Flush(path_, &error_);
}

}  // namespace quillon
