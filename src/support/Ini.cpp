#include "support/Ini.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <limits>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/NativePath.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr int kMaxValue = 255;  // a value read as text fits a 256-character buffer
const char* const kModule = "INI";
constexpr uint32_t kNone = 0xFFFFFFFFu;

// ---- The in-memory model of one file ---------------------------------------------------------
//
// One text buffer holds every line; lines, sections and the two look-up tables are flat vectors
// of small numbers into it, so a file costs a small multiple of its size however it is cut into
// sections. Lines keep their text exactly as read, so that writing the file back changes nothing
// but the lines that were edited. An edit appends the new text to the buffer and points its line
// there; a write to disk rebuilds the model from what was written, which drops the old texts.

// A line of the buffer, without its line end.
struct Line {
    uint32_t offset = 0;
    uint32_t length = 0;
};

struct Section {
    uint32_t header = kNone;  // line id of the "[name]" line; kNone for the preamble
    uint32_t first = 0;       // the section's lines are the ids first .. first + count - 1,
    uint32_t count = 0;       // unless order >= 0 names a list of ids
    int32_t order = -1;       // index in Model::orders once a line was put in the middle
    int32_t lastEntry = -1;   // position (0-based, within the section) of its last entry line
    bool removed = false;
};

// Open addressing over small records: a 32-bit hash and two ids. Slot ids are stored plus one,
// so that 0 means "empty"; a removed record keeps its slot with a = kNone.
struct FlatIndex {
    struct Slot {
        uint32_t hash = 0;
        uint32_t a = 0;  // id + 1, 0 = empty, kNone = removed
        uint32_t b = 0;
    };
    std::vector<Slot> table;
    size_t used = 0;

    size_t mask() const { return table.size() - 1; }

    // Calls match(a, b) for each record of the hash until it returns true; returns the slot or
    // nullptr.
    template <typename Match>
    const Slot* find(uint32_t hash, Match&& match) const {
        if (table.empty()) return nullptr;
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Slot& s = table[i];
            if (s.a == 0) return nullptr;
            if (s.a != kNone && s.hash == hash && match(s.a - 1, s.b)) return &s;
        }
    }
    template <typename Match>
    Slot* find(uint32_t hash, Match&& match) {
        return const_cast<Slot*>(std::as_const(*this).find(hash, std::forward<Match>(match)));
    }

    void insert(uint32_t hash, uint32_t a, uint32_t b) {
        if ((used + 1) * 4 > table.size() * 3) grow();
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            Slot& s = table[i];
            if (s.a != 0) continue;
            s = Slot{hash, a + 1, b};
            ++used;
            return;
        }
    }

    void reserve(size_t n) {
        size_t cap = 16;
        while (cap * 3 < n * 4 + 4) cap *= 2;
        if (cap > table.size()) rehash(cap);
    }

private:
    void grow() { rehash(table.empty() ? 16 : table.size() * 2); }
    void rehash(size_t cap) {
        std::vector<Slot> old;
        old.swap(table);
        table.assign(cap, Slot{});
        used = 0;
        for (const Slot& s : old)
            if (s.a != 0 && s.a != kNone) insert(s.hash, s.a - 1, s.b);
    }
};

struct Model {
    QString text;                               // the lines' texts
    std::vector<Line> lines;                    // by line id
    std::vector<Section> sections;              // [0] is the preamble, then file order
    std::vector<std::vector<uint32_t>> orders;  // explicit line lists (Section::order)
    FlatIndex names;  // folded section name -> first section of that name (a = section)
    FlatIndex keys;   // (section, folded key) -> first entry (a = line id, b = section)
    TextEncoding encoding = TextEncoding::Cp1252;  // as read; written back the same (Serialize)

    Model() { sections.push_back(Section{}); }

    QStringView lineText(uint32_t id) const {
        const Line& l = lines[id];
        return QStringView(text).sliced(l.offset, l.length);
    }
    uint32_t lineAt(const Section& s, uint32_t pos) const {
        return s.order >= 0 ? orders[size_t(s.order)][pos] : s.first + pos;
    }
    uint32_t addLine(const QString& t) {
        const Line l{uint32_t(text.size()), uint32_t(t.size())};
        text += t;
        lines.push_back(l);
        return uint32_t(lines.size() - 1);
    }
};

struct Stamp {
    bool exists = false;
    long long size = -1;
    long long mtimeSec = 0;
    long long mtimeNsec = 0;
    bool operator==(const Stamp&) const = default;
};

struct CacheEntry {
    QByteArray native;  // the path in the file system's encoding
    Model model;
    Stamp stamp;            // the file as it was when the model was read or last written
    bool readable = false;  // the file exists and could be read
    FileReadStatus status = FileReadStatus::Missing;  // how the last read went
    QString reason;                                   // the system's reason when it failed
    int batchDepth = 0;                               // open IniBatch objects for this file
    std::vector<Model> saved;                         // the model at the start of each open batch
};

std::unordered_map<QString, CacheEntry>& Cache() {
    static std::unordered_map<QString, CacheEntry> cache;
    return cache;
}

QString& LastWriteError() {
    static QString error;
    return error;
}

// The folded (lower-case) form that names and keys are matched by. ASCII text, nearly every name
// and key, is folded in place without the general case mapping.
void FoldInto(QStringView s, QString& out) {
    for (QChar c : s) {
        if (c.unicode() >= 0x80) {
            out = s.toString().toLower();
            return;
        }
    }
    out.resize(s.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        d[i] = QChar(c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c);
    }
}

QString Fold(QStringView s) {
    QString out;
    FoldInto(s.trimmed(), out);
    return out;
}

// Whether s folds to folded, without making the folded copy for ASCII text.
bool FoldsTo(QStringView s, const QString& folded) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return s.toString().toLower() == folded;
    if (s.size() != folded.size()) return false;
    const QChar* f = folded.constData();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if ((c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c) != f[i].unicode()) return false;
    }
    return true;
}

uint32_t NameHash(const QString& folded) { return uint32_t(qHash(folded)); }
uint32_t KeyHash(uint32_t section, const QString& folded) {
    const size_t h = qHash(folded) ^ (size_t(section) * 0x9E3779B97F4A7C15ull);
    return uint32_t(h ^ (h >> 32));
}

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

// The first live section of a folded name, or kNone.
uint32_t FindSectionIndex(const Model& m, const QString& folded) {
    const FlatIndex::Slot* s = m.names.find(NameHash(folded), [&](uint32_t sec, uint32_t) {
        QStringView name;
        HeaderName(m.lineText(m.sections[sec].header), name);
        return FoldsTo(name, folded);
    });
    return s ? s->a - 1 : kNone;
}

// The first entry line of a folded key in a section, or kNone.
uint32_t FindKeyLine(const Model& m, uint32_t section, const QString& folded) {
    const FlatIndex::Slot* s =
        m.keys.find(KeyHash(section, folded), [&](uint32_t line, uint32_t sec) {
            QStringView key;
            return sec == section && EntryKey(m.lineText(line), key) && FoldsTo(key, folded);
        });
    return s ? s->a - 1 : kNone;
}

// Lines end at CR LF, LF or CR.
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
    QString folded;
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
            FoldInto(name, folded);
            indexed = FindSectionIndex(m, folded) == kNone;
            if (indexed) m.names.insert(NameHash(folded), cur, 0);
            continue;
        }
        Section& s = m.sections[cur];
        const int32_t position = int32_t(s.count++);
        QStringView key;
        if (!EntryKey(line, key)) continue;
        s.lastEntry = position;
        if (!indexed) continue;
        FoldInto(key, folded);
        if (FindKeyLine(m, cur, folded) == kNone) m.keys.insert(KeyHash(cur, folded), id, cur);
    }
    return m;
}

// The file's bytes in its encoding; *used is the encoding they are in (see EncodeText: a text
// the file's encoding cannot hold makes it UTF-8 with the byte-order mark).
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

// The value of section/key, false when there is none.
bool FindValue(const Model& m, const QString& section, const QString& key, QString& value) {
    const uint32_t si = FindSectionIndex(m, Fold(section));
    if (si == kNone) return false;
    const uint32_t li = FindKeyLine(m, si, Fold(key));
    if (li == kNone) return false;
    value = EntryValue(m.lineText(li));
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

bool IsBlank(QStringView line) { return line.trimmed().isEmpty(); }

void SetValue(Model& m, const QString& section, const QString& key, const QString& value) {
    const QString sec = OneLine(section).trimmed();
    const QString k = OneLine(key).trimmed();
    const QString v = OneLine(value);
    const QString fk = k.toLower();
    const uint32_t si = FindSectionIndex(m, sec.toLower());
    if (si != kNone) {
        const uint32_t li = FindKeyLine(m, si, fk);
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
        m.keys.insert(KeyHash(si, fk), id, si);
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
    Section n;
    n.header = m.addLine(QLatin1Char('[') + sec + QLatin1Char(']'));
    n.first = m.addLine(k + QLatin1Char('=') + v);
    n.count = 1;
    n.lastEntry = 0;
    m.sections.push_back(n);
    const uint32_t ni = uint32_t(m.sections.size() - 1);
    m.names.insert(NameHash(sec.toLower()), ni, 0);
    m.keys.insert(KeyHash(ni, fk), n.first, ni);
}

// Removes every section of the name; false when there was none.
bool RemoveSection(Model& m, const QString& section) {
    const QString f = Fold(section);
    FlatIndex::Slot* slot = m.names.find(NameHash(f), [&](uint32_t sec, uint32_t) {
        QStringView name;
        HeaderName(m.lineText(m.sections[sec].header), name);
        return FoldsTo(name, f);
    });
    if (!slot) return false;
    slot->a = kNone;  // the name is gone; its key records are never asked for again
    QStringView name;
    for (size_t i = 1; i < m.sections.size(); ++i) {
        Section& s = m.sections[i];
        if (s.removed) continue;
        HeaderName(m.lineText(s.header), name);
        if (FoldsTo(name, f)) s.removed = true;
    }
    return true;
}

// Reads a file into its cache entry. Never throws: a file the memory does not suffice for is
// refused like any other file that cannot be read.
void Load(CacheEntry& e, const QString& path) {
    e.stamp = StatFile(e.native);
    e.model = Model();
    e.readable = false;
    e.reason.clear();
    try {
        QByteArray bytes;
        e.status = ReadFileBytes(path, IniMaxFileSize, bytes, &e.reason);
        if (e.status == FileReadStatus::TooLarge)
            e.stamp.exists = true;  // kept from being overwritten
        if (e.status != FileReadStatus::Ok) return;
        TextEncoding encoding = TextEncoding::Cp1252;
        QString text = DecodeText(bytes, &encoding);
        bytes = QByteArray();
        e.model = Parse(std::move(text));
        e.model.encoding = encoding;
        e.readable = true;
    } catch (const std::bad_alloc&) {
        e.model = Model();
        e.status = FileReadStatus::OutOfMemory;
        e.stamp.exists = true;
    }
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
        it->second.native = NativePath(key);
        Load(it->second, key);
        return it->second;
    }
    CacheEntry& e = it->second;
    if (e.batchDepth == 0 && !(StatFile(e.native) == e.stamp)) Load(e, key);
    return e;
}

bool IsWindowsDirectoryFile(const QString& key) {
    return QFileInfo(key).absolutePath() == QDir::cleanPath(WindowsDirectory());
}

// Writes the model of a file to disk, then reads the model back from what was written. On
// failure the cache entry is dropped, so the next read sees the file as it is on disk. The reason
// of a failure goes to *error and to IniLastWriteError().
bool Flush(const QString& key, QString* error) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) return true;
    QString why;
    const auto fail = [&](const QString& reason) {
        why = reason;
        LastWriteError() = why;
        if (error) *error = why;
        cache.erase(it);
        return false;
    };
    if (it->second.stamp.exists && !it->second.readable) {
        // Writing the few pending entries over a file that could not be read would lose the rest.
        return fail(it->second.reason.isEmpty()
                        ? DllLoadString(23012)
                        : DllLoadString(23012) + QLatin1Char(' ') + it->second.reason);
    }
    if (IsWindowsDirectoryFile(key)) QDir().mkpath(WindowsDirectory());
    try {
        CacheEntry& e = it->second;
        TextEncoding encoding = e.model.encoding;
        const QByteArray bytes = Serialize(e.model, &encoding);
        if (!WriteFileAtomic(key, bytes, &why)) return fail(why);
        e.stamp = StatFile(e.native);
        e.readable = true;
        e.status = FileReadStatus::Ok;
        e.model = Parse(DecodeText(bytes));
        // Kept as written: a UTF-8 file whose text is pure ASCII for now stays UTF-8.
        e.model.encoding = encoding;
    } catch (const std::bad_alloc&) {
        return fail(DllLoadString(23013));
    }
    LastWriteError().clear();
    if (error) error->clear();
    return true;
}

void Trace(const char* proc, const QString& text) {
    TraceMsg(TraceCat::FileIO, QString::fromLatin1(kModule), QString::fromLatin1(proc), 4, text);
}

QString TraceText(const QString& file, const QString& section, const QString& key,
                  const QString& value) {
    return file + QStringLiteral(" [") + section + QStringLiteral("] ") + key + QLatin1Char('=') +
           value;
}

QString ReadValue(const char* proc, const QString& section, const QString& key, const QString& def,
                  const QString& file, bool* found = nullptr) {
    const QString path = KeyOf(file);
    CacheEntry& e = Acquire(path);
    QString v;
    const bool hit = FindValue(e.model, section, key, v);
    if (!hit) v = def;
    if (v.size() > kMaxValue) v.truncate(kMaxValue);
    if (found) *found = hit;
    if (TraceOn()) Trace(proc, TraceText(file, section, key, v));
    return v;
}

bool WriteValue(const char* proc, const QString& section, const QString& key, const QString& value,
                const QString& file) {
    if (TraceOn()) Trace(proc, TraceText(file, section, key, value));
    if (key.trimmed().isEmpty()) return false;
    const QString path = KeyOf(file);
    CacheEntry& e = Acquire(path);
    try {
        SetValue(e.model, section, key, value);
    } catch (const std::bad_alloc&) {
        LastWriteError() = DllLoadString(23013);
        Cache().erase(path);  // a half-made edit must not be written later
        return false;
    }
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
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg + QStringLiteral("/quillon"));
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.config/quillon"));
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
    if (TraceOn()) Trace("IniGetSectionNames", file);
    QStringList names{QString()};
    const QString path = KeyOf(file);
    const CacheEntry& e = Acquire(path);
    if (!e.readable && e.batchDepth == 0) {
        if (file.trimmed().isEmpty() && !e.stamp.exists) return names;  // no WIN.INI yet
        RaiseError(e.stamp.exists ? VbErr::PermissionDenied : VbErr::FileNotFound,
                   e.stamp.exists ? QString() : VbErrorDescription(VbErr::FileNotFound));
    }
    for (size_t i = 1; i < e.model.sections.size(); ++i) {
        const Section& s = e.model.sections[i];
        if (s.removed) continue;
        const QStringView t = e.model.lineText(s.header).trimmed();
        if (t.size() >= 3 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
            names.append(t.sliced(1, t.size() - 2).toString());
    }
    return names;
}

FileReadStatus IniFileStatus(const QString& file, QString* reason) {
    const CacheEntry& e = Acquire(KeyOf(file));
    if (reason) *reason = e.reason;
    // Pending writes of a batch stand for a file that is not written yet.
    if (e.batchDepth > 0 && e.status == FileReadStatus::Missing) return FileReadStatus::Ok;
    return e.status;
}

QString IniLastWriteError() { return LastWriteError(); }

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
    if (value == VbTrue)
        return WriteValue("IniWriteBoolean", section, key, QStringLiteral("true"), file);
    if (value == VbFalse)
        return WriteValue("IniWriteBoolean", section, key, QStringLiteral("false"), file);
    if (TraceOn()) Trace("IniWriteBoolean", TraceText(file, section, key, QString()));
    return false;  // neither True nor False: nothing is written
}

bool IniDeleteSection(const QString& section, const QString& file) {
    if (TraceOn())
        Trace("IniDeleteSection", file + QStringLiteral(" [") + section + QLatin1Char(']'));
    const QString path = KeyOf(file);
    CacheEntry& e = Acquire(path);
    if (!RemoveSection(e.model, section)) return true;  // nothing to remove
    if (e.batchDepth > 0) return true;
    return Flush(path, nullptr);
}

IniBatch::IniBatch(const QString& file) : path_(KeyOf(file)) {
    CacheEntry& e = Acquire(path_);
    if (e.batchDepth == 0) LastWriteError().clear();  // a save starts: no reason of an earlier one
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
        error_ = DllLoadString(23015);
        LastWriteError() = error_;
        return false;
    }
    CacheEntry& e = it->second;
    e.saved.pop_back();
    if (--e.batchDepth > 0) return true;  // an inner batch: the outer one writes the file
    error_.clear();
    return Flush(path_, &error_);
}

}  // namespace quillon
