// The profile routines over a cache of files: each file's model is read once and read again
// when the file changed on disk; a write outside a batch flushes the file at once, atomically,
// and a batch collects writes until its commit. The text model itself (parsing, look-ups, edits,
// writing the text) is in IniText.cpp.

#include "support/Ini.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/IniText.h"
#include "support/NativePath.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"
#include "support/Util.h"

namespace quillon {

namespace {

using ini::kMaxValue;
using ini::Model;
using ini::Section;

const char* const kModule = "INI";

// ---- The cache of files -------------------------------------------------------------------------

// A file on disk as the cache last saw it.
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
    uint64_t checkedIn = 0;  // the check scope in which the file's status was last checked
};

using CacheMap = std::unordered_map<QString, CacheEntry>;

CacheMap& Cache() {
    static CacheMap cache;
    return cache;
}

// The open check scopes (IniCheckScope): their depth, and the number of the outermost one, so
// that a file checked in an earlier scope is checked again in the next.
struct CheckScopes {
    int depth = 0;
    uint64_t current = 0;
};

CheckScopes& Scopes() {
    static CheckScopes scopes;
    return scopes;
}

// The file name of the last look-up and its entry: an analysis reads hundreds of keys from one
// file in a row. Only names with a directory part are remembered (a bare name depends on the
// per-user directory), and the entry is forgotten whenever an entry leaves the cache.
struct LastFile {
    QString file;
    QString key;
    CacheEntry* entry = nullptr;
};

LastFile& Last() {
    static LastFile last;
    return last;
}

// Removes an entry from the cache.
CacheMap::iterator Forget(CacheMap::iterator it) {
    Last().entry = nullptr;
    return Cache().erase(it);
}

QString& LastWriteError() {
    static QString error;
    return error;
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

// ---- Reading, finding and flushing a cached file ------------------------------------------------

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
        e.model = ini::Parse(std::move(text));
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

// Notes that the file was checked on disk in the open check scope, if one is open.
void MarkChecked(CacheEntry& e) {
    const CheckScopes& scopes = Scopes();
    if (scopes.depth > 0) e.checkedIn = scopes.current;
}

// Brings a cached model up to date: re-read when the file changed on disk, unless a batch holds
// pending writes for it or the file was already checked in the open check scope.
CacheEntry& Refresh(CacheEntry& e, const QString& key) {
    const CheckScopes& scopes = Scopes();
    if (scopes.depth > 0 && e.checkedIn == scopes.current) return e;
    if (e.batchDepth == 0 && !(StatFile(e.native) == e.stamp)) Load(e, key);
    MarkChecked(e);
    return e;
}

// The cached model of a file, read when it is not cached yet.
CacheEntry& Acquire(const QString& key) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, CacheEntry()).first;
        CacheEntry& e = it->second;
        e.native = NativePath(key);
        Load(e, key);
        MarkChecked(e);
        return e;
    }
    return Refresh(it->second, key);
}

// The cached model of a file as the routines name it; *key gets its cache key.
CacheEntry& AcquireFile(const QString& file, QString* key = nullptr) {
    LastFile& last = Last();
    if (last.entry && file == last.file) {
        if (key) *key = last.key;
        return Refresh(*last.entry, last.key);
    }
    const QString k = KeyOf(file);
    CacheEntry& e = Acquire(k);
    if (key) *key = k;
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\'))) {
        last.file = file;
        last.key = k;
        last.entry = &e;
    }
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
        Forget(it);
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
        const QByteArray bytes = ini::Serialize(e.model, &encoding);
        if (!WriteFileAtomic(key, bytes, &why)) return fail(why);
        e.stamp = StatFile(e.native);
        e.readable = true;
        e.status = FileReadStatus::Ok;
        e.model = ini::Parse(DecodeText(bytes));
        // Kept as written: a UTF-8 file whose text is pure ASCII for now stays UTF-8.
        e.model.encoding = encoding;
    } catch (const std::bad_alloc&) {
        return fail(DllLoadString(23013));
    }
    LastWriteError().clear();
    if (error) error->clear();
    return true;
}

// ---- Reading and writing one value --------------------------------------------------------------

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
    CacheEntry& e = AcquireFile(file);
    QString v;
    const bool hit = ini::FindValue(e.model, section, key, v);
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
    QString path;
    CacheEntry& e = AcquireFile(file, &path);
    try {
        ini::SetValue(e.model, section, key, value);
    } catch (const std::bad_alloc&) {
        LastWriteError() = DllLoadString(23013);
        const auto it = Cache().find(path);
        if (it != Cache().end()) Forget(it);  // a half-made edit must not be written later
        return false;
    }
    if (e.batchDepth > 0) return true;
    return Flush(path, nullptr);
}

}  // namespace

// ---- File names ---------------------------------------------------------------------------------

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

// ---- Forgetting cached files --------------------------------------------------------------------

void IniClearCache() {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.batchDepth > 0)
            ++it;  // pending writes of an open batch are kept
        else
            it = Forget(it);
    }
}

// ---- Reads --------------------------------------------------------------------------------------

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
    return ini::LeadingInteger(v);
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
    const CacheEntry& e = AcquireFile(file);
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
    const CacheEntry& e = AcquireFile(file);
    if (reason) *reason = e.reason;
    // Pending writes of a batch stand for a file that is not written yet.
    if (e.batchDepth > 0 && e.status == FileReadStatus::Missing) return FileReadStatus::Ok;
    return e.status;
}

QString IniLastWriteError() { return LastWriteError(); }

// ---- Writes -------------------------------------------------------------------------------------

bool IniWriteString(const QString& section, const QString& key, const QString& value,
                    const QString& file) {
    return WriteValue("IniWriteString", section, key, value, file);
}

bool IniWriteInteger(const QString& section, const QString& key, int16_t value,
                     const QString& file) {
    return WriteValue("IniWriteInteger", section, key, QString::number(value), file);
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
    QString path;
    CacheEntry& e = AcquireFile(file, &path);
    if (!ini::RemoveSection(e.model, section)) return true;  // nothing to remove
    if (e.batchDepth > 0) return true;
    return Flush(path, nullptr);
}

// ---- Check scopes -------------------------------------------------------------------------------

IniCheckScope::IniCheckScope() {
    CheckScopes& scopes = Scopes();
    if (scopes.depth++ == 0) ++scopes.current;
}

IniCheckScope::~IniCheckScope() { --Scopes().depth; }

// ---- Batches ------------------------------------------------------------------------------------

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
    Forget(it);  // the next read sees the file as it is on disk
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
