#include "literature/Browser.h"

#include <QDir>
#include <QRegularExpression>

#include "support/Cp1252.h"
#include "support/DllLoadString.h"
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
    if (!App().errorTrapping) return body();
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

// "The setting ... must be a plain name" for a refused FilePath or TreeFile.
void ReportRefusedSetting(const QString& key, const QString& perspective, const QString& value) {
    MsgBoxExclaim(sPrint(DllLoadString(23760), {key, perspective, value}));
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
// (the field would end there), so they become single quotes.
QByteArray QuotedField(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return ToCp1252(QLatin1Char('"') + t + QLatin1Char('"')) + "\r\n";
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
    const QString dir = ConfinedFileName(programDir, path);
    if (dir.isEmpty()) {
        ReportRefusedSetting(QStringLiteral("FilePath"), perspective, path);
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
    const QString path = ConfinedFileName(dir, name);
    if (path.isEmpty()) ReportRefusedSetting(QStringLiteral("TreeFile"), perspective, name);
    return path;
}

bool BrowserOpen(const QString& settingsFile, const QString& perspective, BrowserContext& ctx,
                 const QString& programDir) {
    return BrowserGuard("BrowserOpen", false, [&] {
        ctx = BrowserContext();
        const QString name = BrowserTreeFileName(settingsFile, perspective);
        const QString dir = BrowserBookDirectory(settingsFile, perspective, programDir);
        if (dir.isEmpty()) return false;
        const QString path = ConfinedFileName(dir, name);
        if (path.isEmpty() && !name.isEmpty()) {
            ReportRefusedSetting(QStringLiteral("TreeFile"), perspective, name);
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
            MsgBoxExclaim(sPrint(DllLoadString(23762), {ctx.TreeFile}) + App().lineBreak +
                          ctx.problems.join(App().lineBreak));
        }
        return true;
    });
}

QString BrowserTopicBase(const QString& directory, const BrowserEntry& entry) {
    const QString base = ConfinedFileName(directory, entry.File);
    if (base.isEmpty()) MsgBoxExclaim(sPrint(DllLoadString(23761), {entry.Title, entry.File}));
    return base;
}

QString BrowserTopicFile(const QString& base, int perspectiveNumber) {
    return base + QStringLiteral(".d") +
           QStringLiteral("%1").arg(perspectiveNumber, 2, 10, QLatin1Char('0'));
}

bool BrowserReadText(const QString& file, QString& text) {
    text.clear();
    QString all;
    if (!FileExists(file) || !ReadTextFile(file, all)) return false;
    const QStringList fields = ReadDelimitedFields(all);
    if (!fields.isEmpty()) text = fields.first();
    return true;
}

bool BrowserLoadText(const QString& base, int perspectiveNumber, QString& text) {
    return BrowserGuard("BrowserLoadText", false, [&] {
        const QString file = BrowserTopicFile(base, perspectiveNumber);
        if (BrowserReadText(file, text)) return true;
        if (!FileExists(file)) {
            MsgBoxExclaim(DllLoadString(23752) + file + DllLoadString(23753));
            if (BrowserCreatePerspectiveFile(file) && BrowserReadText(file, text)) return true;
            return false;
        }
        RaiseError(VbErr::PathFileAccess,
                   VbErrorDescription(VbErr::PathFileAccess) + QStringLiteral(": ") + file);
    });
}

bool BrowserSavePerspective(const QString& file, const QString& text) {
    return BrowserGuard("BrowserSavePerspective", false,
                        [&] { return WriteOrReport(file, QuotedField(text)); });
}

bool BrowserCreatePerspectiveFile(const QString& file) {
    return BrowserGuard("BrowserCreatePerspectiveFile", false,
                        [&] { return WriteOrReport(file, QuotedField(DllLoadString(23759))); });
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
        return WriteOrReport(ctx.TreeFile, ToCp1252(out));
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
    for (int i = 0; i < entries.size(); ++i) {
        QString haystack = entries[i].Title;
        const QString base = ConfinedFileName(directory, entries[i].File);
        QString text;
        if (!base.isEmpty() && BrowserReadText(BrowserTopicFile(base, 0), text))
            haystack += QLatin1Char('\n') + text;
        bool all = true;
        for (const QString& w : words) {
            if (!haystack.contains(w, Qt::CaseInsensitive)) {
                all = false;
                break;
            }
        }
        if (all) found.append(i);
    }
    return found;
}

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
