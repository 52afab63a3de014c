#include "literature/Browser.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/FileStamp.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr char kModule[] = "BROWSER";

// The browser's error frame: errors go to the common error routine, but the module writes no
// entry or exit trace records.
template <typename R, typename F>
R BrowserGuard(const char* proc, R failValue, F&& body) {
    if (!Switches().errorTrapping) return body();
    try {
        return body();
    } catch (const std::exception& e) {
        ReportCaughtError(e, kModule, proc, true, QString());
        return failValue;
    }
}

QString WithSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// "The setting ... must be a plain name" for a refused FilePath or TreeFile, or "... leads out of
// its folder" when a symbolic link takes it elsewhere.
void ReportRefusedSetting(const QString& key, const QString& perspective, const QString& value,
                          Confinement why) {
    const int id = why == Confinement::LeadsOutside ? 26150 : 23760;
    MsgBoxExclaim(sPrint(DllLoadString(id), {key, perspective, value}));
}

// A topic file no larger than the profile files: a book's texts are a few kilobytes, and a text
// of this size is already far more than the window can usefully show.
constexpr qint64 kTopicMaxSize = IniMaxFileSize;

quint64& TopicReads() {
    static quint64 n = 0;
    return n;
}

// The topic file confined to its own folder (the book folder): empty when a link takes it out.
QString ConfinedTopicFile(const QString& file) {
    const QString dir = ExtractPath(file);
    return ConfinedFileName(dir, file.mid(dir.size()));
}

// Reads a topic file (a regular file only, never opened otherwise) and takes its first field.
FileReadStatus ReadTopicFile(const QString& file, QString& text, QString* reason) {
    text.clear();
    ++TopicReads();
    QByteArray bytes;
    const FileReadStatus status = ReadFileBytes(file, kTopicMaxSize, bytes, reason);
    if (status != FileReadStatus::Ok) return status;
    const QStringList fields = ReadDelimitedFields(DecodeText(bytes));
    if (!fields.isEmpty()) text = fields.first();
    return status;
}

// The topic texts read by the search, kept for the next search while their files are unchanged
// (the search runs on every key typed). At most kCacheChars characters are kept; texts beyond
// that are read again by the next search.
struct CachedText {
    FileStamp stamp;
    QString text;
};
constexpr qint64 kCacheChars = 32 * 1024 * 1024;
struct TextCache {
    QHash<QString, CachedText> files;
    qint64 chars = 0;
};
TextCache& Cache() {
    static TextCache c;
    return c;
}

bool IsWholeNumber(const QString& field, bool allowSign) {
    static const QRegularExpression unsignedRe(QStringLiteral("^\\+?[0-9]{1,5}$"));
    static const QRegularExpression signedRe(QStringLiteral("^[-+]?[0-9]{1,5}$"));
    const QString t = field.trimmed();
    if (!(allowSign ? signedRe : unsignedRe).match(t).hasMatch()) return false;
    const int v = t.toInt();
    return v >= -32768 && v <= 32767;
}

// The text of a file as one quoted field: double quotes inside cannot be written in this format
// (the field would end there), so they become single quotes. Written in Windows-1252 unless the
// text holds characters the code page lacks: then UTF-8 with its mark, so nothing typed is lost.
QByteArray QuotedField(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return EncodeText(QLatin1Char('"') + t + QLatin1Char('"') + QStringLiteral("\r\n"),
                      TextEncoding::Cp1252);
}

bool WriteOrReport(const QString& file, const QByteArray& bytes) {
    QString reason;
    if (WriteFileAtomic(file, bytes, &reason)) return true;
    QString text = DllLoadString(1015) + QLatin1Char(' ') + file;
    if (!reason.isEmpty()) text += QStringLiteral(" (") + reason + QLatin1Char(')');
    MsgBoxExclaim(text);
    return false;
}

}  // namespace

BrowserState& Browser() {
    static BrowserState s;
    return s;
}

QString BrowserBookDirectory(const QString& settingsFile, const QString& perspective,
                             const QString& programDir) {
    const QString path =
        IniGetString(perspective, QStringLiteral("FilePath"), QString(), settingsFile).trimmed();
    if (path.isEmpty()) return WithSlash(programDir);
    Confinement why = Confinement::Kept;
    const QString dir = ConfinedFileName(programDir, path, SubFolders::Refused, &why);
    if (dir.isEmpty()) {
        ReportRefusedSetting(QStringLiteral("FilePath"), perspective, path, why);
        return QString();
    }
    return WithSlash(dir);
}

QString BrowserTreeFileName(const QString& settingsFile, const QString& perspective) {
    return IniGetString(perspective, QStringLiteral("TreeFile"), QString(), settingsFile).trimmed();
}

QString BrowserTreePath(const QString& settingsFile, const QString& perspective,
                        const QString& programDir) {
    const QString name = BrowserTreeFileName(settingsFile, perspective);
    if (name.isEmpty()) return QString();
    const QString dir = BrowserBookDirectory(settingsFile, perspective, programDir);
    if (dir.isEmpty()) return QString();
    Confinement why = Confinement::Kept;
    const QString path = ConfinedFileName(dir, name, SubFolders::Refused, &why);
    if (path.isEmpty()) ReportRefusedSetting(QStringLiteral("TreeFile"), perspective, name, why);
    return path;
}

bool BrowserOpen(const QString& settingsFile, const QString& perspective, BrowserContext& ctx,
                 const QString& programDir) {
    return BrowserGuard("BrowserOpen", false, [&] {
        ctx = BrowserContext();
        const QString name = BrowserTreeFileName(settingsFile, perspective);
        const QString dir = BrowserBookDirectory(settingsFile, perspective, programDir);
        if (dir.isEmpty()) return false;
        Confinement why = Confinement::Kept;
        const QString path = ConfinedFileName(dir, name, SubFolders::Refused, &why);
        if (path.isEmpty() && !name.isEmpty()) {
            ReportRefusedSetting(QStringLiteral("TreeFile"), perspective, name, why);
            return false;
        }
        ctx.TreeFile = path.isEmpty() ? dir : path;
        QString text;
        if (path.isEmpty() || !ReadTextFile(path, text)) {
            MsgBox(DllLoadString(23750) + ctx.TreeFile.toUpper() + DllLoadString(23751),
                   MsgStyle::OkOnly | MsgStyle::Question);
            return false;
        }
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
        ctx.lines = text.split(lineEnd);
        ctx.FileNumber = 1;
        return true;
    });
}

bool GetBrowserEntry(BrowserEntry& entry, BrowserContext& ctx) {
    while (ctx.FileNumber != 0 && ctx.nextLine < ctx.lines.size()) {
        const int number = ctx.nextLine + 1;
        const QString line = ctx.lines[ctx.nextLine++];
        if (line.trimmed().isEmpty()) continue;
        int problem = 0;
        QStringList fields;
        if (line.count(QLatin1Char('"')) % 2 != 0) {
            problem = 23765;
        } else {
            fields = ReadDelimitedFields(line);
            if (fields.size() < 4)
                problem = 23763;
            else if (fields.size() > 4)
                problem = 23764;
            else if (!IsWholeNumber(fields[1], false) || fields[1].trimmed().toInt() < 1)
                problem = 23766;
            else if (!IsWholeNumber(fields[2], true))
                problem = 23767;
            else if (fields[1].trimmed().toInt() > ctx.lastLevel + 1)
                problem = 23768;
        }
        if (problem != 0) {
            ctx.problems.append(sPrint(DllLoadString(problem), {QString::number(number)}));
            continue;
        }
        entry.Title = fields[0];
        entry.Level = fields[1].trimmed().toInt();
        entry.Icon = fields[2].trimmed().toInt();
        entry.File = fields[3];
        ctx.lastLevel = entry.Level;
        return true;
    }
    return false;
}

void BrowserClose(BrowserContext& ctx) {
    ctx.FileNumber = 0;
    ctx.lines.clear();
    ctx.nextLine = 0;
}

bool BrowserLoad(QList<BrowserEntry>& entries, BrowserContext& ctx) {
    return BrowserGuard("BrowserLoad", false, [&] {
        entries.clear();
        BrowserEntry e;
        while (GetBrowserEntry(e, ctx)) entries.append(e);
        BrowserClose(ctx);
        if (!ctx.problems.isEmpty()) {
            MsgBoxExclaim(sPrint(DllLoadString(23762), {ctx.TreeFile}) + Names().lineBreak +
                          ctx.problems.join(Names().lineBreak));
        }
        return true;
    });
}

QString BrowserTopicBase(const QString& directory, const BrowserEntry& entry) {
    Confinement why = Confinement::Kept;
    const QString base = ConfinedFileName(directory, entry.File, SubFolders::Refused, &why);
    if (base.isEmpty() && why == Confinement::LeadsOutside)
        MsgBoxExclaim(sPrint(DllLoadString(26151),
                             {CreateFileName(directory, PlatformPath(entry.File).trimmed())}));
    else if (base.isEmpty())
        MsgBoxExclaim(sPrint(DllLoadString(23761), {entry.Title, entry.File}));
    return base;
}

QString BrowserTopicFile(const QString& base, int perspectiveNumber) {
    return base + QStringLiteral(".d") +
           QStringLiteral("%1").arg(perspectiveNumber, 2, 10, QLatin1Char('0'));
}

bool BrowserReadText(const QString& file, QString& text) {
    text.clear();
    return !ConfinedTopicFile(file).isEmpty() &&
           ReadTopicFile(file, text, nullptr) == FileReadStatus::Ok;
}

bool BrowserLoadText(const QString& base, int perspectiveNumber, QString& text) {
    return BrowserGuard("BrowserLoadText", false, [&] {
        text.clear();
        const QString file = BrowserTopicFile(base, perspectiveNumber);
        if (ConfinedTopicFile(file).isEmpty()) {
            MsgBoxExclaim(sPrint(DllLoadString(26151), {file}));
            return false;
        }
        QString reason;
        switch (ReadTopicFile(file, text, &reason)) {
        case FileReadStatus::Ok: return true;
        case FileReadStatus::Missing:
            // Only a file that does not exist is made; anything else in its place is left alone.
            MsgBoxExclaim(DllLoadString(23752) + file + DllLoadString(23753));
            return BrowserCreatePerspectiveFile(file) &&
                   ReadTopicFile(file, text, nullptr) == FileReadStatus::Ok;
        case FileReadStatus::NotRegular: MsgBoxExclaim(sPrint(DllLoadString(26152), {file})); break;
        case FileReadStatus::TooLarge: MsgBoxExclaim(sPrint(DllLoadString(26153), {file})); break;
        case FileReadStatus::OutOfMemory:
            MsgBoxExclaim(sPrint(DllLoadString(26154), {file}));
            break;
        case FileReadStatus::Unreadable:
            RaiseError(VbErr::PathFileAccess,
                       VbErrorDescription(VbErr::PathFileAccess) + QStringLiteral(": ") + file +
                           (reason.isEmpty() ? QString()
                                             : QStringLiteral(" (") + reason + QLatin1Char(')')));
        }
        return false;
    });
}

bool BrowserSavePerspective(const QString& file, const QString& text) {
    return BrowserGuard("BrowserSavePerspective", false, [&] {
        if (ConfinedTopicFile(file).isEmpty()) {
            MsgBoxExclaim(sPrint(DllLoadString(26151), {file}));
            return false;
        }
        return WriteOrReport(file, QuotedField(text));
    });
}

bool BrowserCreatePerspectiveFile(const QString& file) {
    return BrowserGuard("BrowserCreatePerspectiveFile", false, [&] {
        if (ConfinedTopicFile(file).isEmpty()) {
            MsgBoxExclaim(sPrint(DllLoadString(26151), {file}));
            return false;
        }
        return WriteOrReport(file, QuotedField(DllLoadString(23759)));
    });
}

bool BrowserSaveTree(const BrowserContext& ctx, const QList<BrowserEntry>& entries) {
    return BrowserGuard("BrowserSaveTree", false, [&] {
        QString out;
        for (const BrowserEntry& e : entries) {
            QString title = e.Title, file = e.File;
            title.replace(QLatin1Char('"'), QLatin1Char('\''));
            file.replace(QLatin1Char('"'), QLatin1Char('\''));
            out += QStringLiteral("\"%1\",%2,%3,\"%4\"\r\n")
                       .arg(title)
                       .arg(e.Level)
                       .arg(e.Icon)
                       .arg(file);
        }
        return WriteOrReport(ctx.TreeFile, EncodeText(out, TextEncoding::Cp1252));
    });
}

bool BrowserTreeHasChildren(const QList<BrowserEntry>& entries, int index) {
    return index >= 0 && index + 1 < entries.size() &&
           entries[index + 1].Level > entries[index].Level;
}

QList<int> BrowserFindTopics(const QList<BrowserEntry>& entries, const QString& directory,
                             const QString& query) {
    QList<int> found;
    const QStringList words = query.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) return found;
    TextCache& cache = Cache();
    // Per file of this search: which words its text holds. A file that several topics name is
    // looked at once; a text too large to keep is read once and not held.
    QHash<QString, QList<bool>> inText;
    const auto wordsInText = [&](const QString& file) -> QList<bool> {
        auto known = inText.constFind(file);
        if (known != inText.constEnd()) return *known;
        QList<bool> hits(words.size(), false);
        // Only a file that stays in the book folder and is a regular file is read (a pipe would
        // block the search); a topic without a text is matched by its title.
        const FileStamp stamp = ConfinedTopicFile(file).isEmpty() ? FileStamp() : StampOf(file);
        if (stamp.regular) {
            auto cached = cache.files.find(file);
            QString read;
            const QString* text = nullptr;
            if (cached != cache.files.end() && cached->stamp == stamp) {
                text = &cached->text;
            } else {
                if (cached != cache.files.end()) {
                    cache.chars -= cached->text.size();
                    cache.files.erase(cached);
                }
                if (ReadTopicFile(file, read, nullptr) == FileReadStatus::Ok) {
                    text = &read;
                    if (cache.chars + read.size() <= kCacheChars) {
                        cache.chars += read.size();
                        text = &cache.files.insert(file, CachedText{stamp, read})->text;
                    }
                }
            }
            if (text) {
                for (qsizetype w = 0; w < words.size(); ++w)
                    hits[w] = text->contains(words[w], Qt::CaseInsensitive);
            }
        }
        inText.insert(file, hits);
        return hits;
    };
    for (int i = 0; i < entries.size(); ++i) {
        const QString base = ConfinedFileName(directory, entries[i].File);
        const QList<bool> hits =
            base.isEmpty() ? QList<bool>() : wordsInText(BrowserTopicFile(base, 0));
        bool all = true;
        for (qsizetype w = 0; w < words.size() && all; ++w)
            all = entries[i].Title.contains(words[w], Qt::CaseInsensitive) ||
                  (w < hits.size() && hits[w]);
        if (all) found.append(i);
    }
    return found;
}

void BrowserClearTextCache() {
    Cache().files.clear();
    Cache().chars = 0;
}

quint64 BrowserTopicFileReads() { return TopicReads(); }

QString BuildUniqueFilename(const QString& seed, const QString& directory) {
    return BrowserGuard("BuildUniqueFilename", QString(), [&]() -> QString {
        QString name = seed;
        for (QChar c : {QLatin1Char(' '), QLatin1Char(';'), QLatin1Char(','), QLatin1Char('?')})
            name.remove(c);
        name = name.left(8);
        // The characters a file name may not hold: ; < = > ? [ * blank ]
        static const QRegularExpression bad(QStringLiteral("[;<=>?\\[* \\]]"));
        if (bad.match(name).hasMatch()) {
            MsgBoxExclaim(DllLoadString(23757) + name);
            return QString();
        }
        // The base names already taken in the directory (any extension, any case).
        QStringList taken;
        for (const QString& f :
             QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const qsizetype dot = f.indexOf(QLatin1Char('.'));
            taken.append((dot < 0 ? f : f.left(dot)).toUpper());
        }
        auto isFree = [&](const QString& n) { return !taken.contains(n.toUpper()); };
        if (isFree(name)) return name;
        const QString stem = name.left(6);
        for (int k = 0; k <= 99; ++k) {
            const QString candidate = stem + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            if (isFree(candidate)) return candidate;
        }
        MsgBoxExclaim(DllLoadString(23758) +
                      CreateFileName(directory, name + QStringLiteral(".*")).toUpper());
        return QString();
    });
}

}  // namespace quillon
