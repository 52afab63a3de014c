#include "support/Util.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <limits>

#include "support/CoreEvents.h"
#include "support/Cp1252.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/NativePath.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"

namespace quillon {

namespace {

const char* const kModule = "UTIL";

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }
bool IsBlankChar(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool IsLineEnd(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

// 1-based position of s in t at or after the 1-based start; 0 when none.
int InStr(int start, const QString& t, const QString& s) {
    // start must be at least 1: a start of 0 would pass -1, which Qt takes as a position counted
    // from the end.
    const qsizetype i = t.indexOf(s, start - 1);
    return i < 0 ? 0 : int(i) + 1;
}

// The module state of the hourglass.
struct Hourglass {
    int count = 0;
};
// One instance for the process, created on first use and shared by the show, release, reset and
// count routines.
Hourglass& HG() {
    static Hourglass h;
    return h;
}

// Rounds half to even, as the runtime's integer conversion does, kept within the int range.
int RoundToInt(double v) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The limits are tested before the
    // cast because converting an out-of-range double to int is undefined.
    const double r = std::nearbyint(v);
    if (r >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(r);
}

}  // namespace

// ---- Paths and files -------------------------------------------------------------------------

QString PlatformPath(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// An empty path stays empty rather than becoming the current folder. cleanPath works on the text
// alone, so "b/../c" under "/a" gives "/a/c" without looking at links.
QString AbsolutePath(const QString& path) {
    if (path.isEmpty()) return path;
    // Joined here: QFileInfo and QDir::currentPath lose the bytes of a name (of the file or of the
    // current folder) that is not valid UTF-8.
    const QString p = PlatformPath(path);
    return QDir::cleanPath(
        p.startsWith(QLatin1Char('/')) ? p : CurrentDirectory() + QLatin1Char('/') + p);
}

// Joins with a single slash at the seam: "a/" and "/b" give "a/b", as do "a" and "b". A leading
// slash in the name therefore makes the result absolute only when dir is empty.
QString CreateFileName(const QString& dir, const QString& name) {
    return Guarded(TraceCat::Utilities, kModule, "CreateFileName", QString(), [&]() -> QString {
        const QString d = PlatformPath(dir);
        const QString n = PlatformPath(name);
        // Without a directory the name stands alone (joining would make it a path from the root).
        if (d.isEmpty()) return n;
        if (d.endsWith(QLatin1Char('/')))
            return n.startsWith(QLatin1Char('/')) ? d + n.mid(1) : d + n;
        return n.startsWith(QLatin1Char('/')) ? d + n : d + QLatin1Char('/') + n;
    });
}

// Keeps the last separator and leaves its kind as written: "a\b.txt" gives "a\". A bare name gives
// an empty string, which CreateFileName accepts as "no directory".
QString ExtractPath(const QString& path) {
    return Guarded(TraceCat::Utilities, kModule, "ExtractPath", QString(), [&]() -> QString {
        for (qsizetype i = path.size() - 1; i >= 0; --i) {
            if (IsSeparator(path[i])) return path.left(i + 1);
        }
        return QString();
    });
}

bool FileExists(const QString& path) {
    // No error frame: any failure simply means "no such file". The exit record carries the path.
    const bool trace = TraceOn();
    // The flag is read once, so the enter and exit records stay paired even if tracing is switched
    // in between.
    if (trace)
        TraceEnter(TraceCat::Utilities, QString::fromLatin1(kModule), QStringLiteral("FileExists"));
    bool found = false;
    try {
        // A folder does not count as a file, and an empty path is answered without asking the file
        // system.
        found = !path.isEmpty() && QFileInfo(PlatformPath(path)).isFile();
    } catch (...) {
        found = false;
    }
    if (trace)
        TraceExit(TraceCat::Utilities, QString::fromLatin1(kModule), QStringLiteral("FileExists"),
                  path);
    return found;
}

// The extension starts at the first dot, so "a.tar.gz" gives "tar.gz"; a name that begins with a
// dot has none. Pass a bare file name, since a dot in a folder name would be taken as the split.
QString GetFileExt(const QString& name) {
    return Guarded(TraceCat::Events, kModule, "GetFileExt", QString(), [&]() -> QString {
        const qsizetype i = name.indexOf(QLatin1Char('.'));
        return i > 0 ? name.mid(i + 1) : QString();
    });
}

// Splits at the same dot as GetFileExt: "a.tar.gz" gives "a", and ".profile" comes back whole.
QString GetFilenameWOExt(const QString& name) {
    const qsizetype i = name.indexOf(QLatin1Char('.'));
    return i > 0 ? name.left(i) : name;
}

// Decides by trying to create a scratch file rather than by reading permission bits. A directory
// that does not exist therefore also answers true.
bool IsReadOnlyDirectory(const QString& dir) {
    ProcFrame frame(TraceCat::Utilities, kModule, "IsReadOnlyDirectory");
    try {
        QFile f(CreateFileName(dir, App().exeName + QStringLiteral(".#@#")));
        if (!f.open(QIODevice::WriteOnly)) return true;
        f.close();
        f.remove();  // a scratch file that cannot be removed does not make the directory read-only
        return false;
    } catch (...) {
        return true;
    }
}

// Cuts at the first null character, for text taken from a fixed-length buffer; without one the
// text comes back unchanged.
QString ChopNull(const QString& s) {
    return Guarded(TraceCat::Utilities, kModule, "ChopNull", QString(), [&]() -> QString {
        const qsizetype i = s.indexOf(QChar(0));
        return i < 0 ? s : s.left(i);
    });
}

namespace {

// Absent and Unknown are kept apart because PathStaysWithin goes on to the parent for the first
// and refuses on the second.
enum class Real { Found, Absent, Unknown };

// The real path of a native name (every link resolved): Absent when a part of it does not exist,
// Unknown when the system cannot tell (a folder that may not be searched, a loop of links).
Real RealPath(const QByteArray& native, QByteArray& real) {
    int error = 0;
    real = RealNativePath(native, &error);
    if (!real.isEmpty()) return Real::Found;
    // ENOTDIR means that a part used as a folder is something else, so nothing can exist below it.
    return error == ENOENT || error == ENOTDIR ? Real::Absent : Real::Unknown;
}

// Both paths must already be resolved. The character after the root has to be a slash, otherwise
// "/a/bc" would pass as lying within "/a/b". The root "/" needs its own test because it already
// ends in the slash that the general test looks for.
bool RealWithin(const QByteArray& real, const QByteArray& root) {
    if (root == "/") return real.startsWith('/');
    return real == root || (real.startsWith(root) && real.at(root.size()) == '/');
}

}  // namespace

// Compares real paths, so links are followed before the decision. A path that does not exist yet
// is judged by its nearest existing ancestor: for "/d/x/y" with no "x", the loop tries "/d/x",
// then "/d", and compares that with the root.
bool PathStaysWithin(const QString& dir, const QString& path) {
    QByteArray root;
    switch (RealPath(NativePath(dir.isEmpty() ? QStringLiteral(".") : dir), root)) {
    // With no folder there, it holds no link that could lead elsewhere.
    case Real::Absent: return true;
    case Real::Unknown: return false;
    case Real::Found: break;
    }
    QByteArray p = NativePath(path);
    for (;;) {
        QByteArray real;
        switch (RealPath(p, real)) {
        case Real::Found: return RealWithin(real, root);
        case Real::Unknown: return false;
        case Real::Absent: break;
        }
        // Not there: a name that exists all the same is a link leading nowhere.
        struct stat st {};
        // lstat looks at the name itself without following it, so it succeeds on a dangling link.
        // The tests for "." and "/" end the climb, as neither has a parent to try.
        if (::lstat(p.constData(), &st) == 0 || p == "." || p == "/") return false;
        const qsizetype slash = p.lastIndexOf('/');
        if (slash < 0)
            p = ".";
        else if (slash == 0)
            p = "/";
        else
            p.truncate(slash);
    }
}

// Turns a name from data into a path below dir, or gives an empty string. The textual rules come
// first; the file system is consulted only for a name that passes them. why may be null.
QString ConfinedFileName(const QString& dir, const QString& name, SubFolders subFolders,
                         Confinement* why) {
    // Set in advance so that each early return below reports a bad name without setting it again.
    if (why) *why = Confinement::BadName;
    // Backslashes are converted before any test, so "..\x" is split and refused just like "../x".
    const QString n = PlatformPath(name).trimmed();
    if (n.isEmpty() || n.contains(QChar(0)) || n.startsWith(QLatin1Char('/'))) return QString();
    // "C:/..." was absolute where the file was written.
    if (n.size() >= 2 && n[1] == QLatin1Char(':') && n[0].isLetter()) return QString();
    const QStringList parts = n.split(QLatin1Char('/'));
    // Counts raw parts, before "." is dropped, so "./x" is refused here as well.
    if (subFolders == SubFolders::Refused && parts.size() > 1) return QString();
    QStringList kept;
    // Empty and "." parts vanish: "a/./b//c" becomes "a/b/c". A ".." is refused wherever it
    // stands, even where it would lead back inside.
    for (const QString& part : parts) {
        if (part == QLatin1String("..")) return QString();
        if (!part.isEmpty() && part != QLatin1String(".")) kept << part;
    }
    // The last part names the file: a trailing "/" or "." leaves a folder.
    if (kept.isEmpty() || parts.last().isEmpty() || parts.last() == QLatin1String("."))
        return QString();
    const QString path = CreateFileName(dir, kept.join(QLatin1Char('/')));
    // A link in dir (the file itself, or a sub-folder) must not lead out of it.
    if (!PathStaysWithin(dir, path)) {
        if (why) *why = Confinement::LeadsOutside;
        return QString();
    }
    if (why) *why = Confinement::Kept;
    return path;
}

// ---- Strings ---------------------------------------------------------------------------------

QString ReplaceString(const QString& text, const QString& search, const QString& repl) {
    return Guarded(TraceCat::Utilities, kModule, "ReplaceString", QString(), [&]() -> QString {
        if (search == repl || search.isEmpty()) return text;
        QString t = text;
        // A replacement holding the searched text would be found again without end: replace
        // each occurrence of the original text once instead.
        if (repl.contains(search)) return t.replace(search, repl);
        // Replace the first occurrence and search again. An occurrence created by a replacement
        // starts no earlier than len(search) - 1 characters before it, so the search resumes
        // there rather than at the beginning; the result is the same.
        qsizetype from = 0;
        for (;;) {
            const qsizetype i = t.indexOf(search, from);
            if (i < 0) break;
            t.replace(i, search.size(), repl);
            // Steps back far enough to catch a match spanning the seam. In "abb" with "ab"
            // replaced by "a", the first pass leaves "ab", and resuming at 0 finds it and leaves
            // "a".
            from = qMax<qsizetype>(0, i - (search.size() - 1));
        }
        return t;
    });
}

// Gives a 1-based position, 0 for none. Matches are counted from the left without overlap, so "aa"
// in "aaa" is at 1, not 2.
int nLastStringPos(const QString& text, const QString& search) {
    return Guarded(TraceCat::Utilities, kModule, "nLastStringPos", 0, [&]() -> int {
        if (search.isEmpty()) return 0;
        int last = 0;
        for (int p = InStr(1, text, search); p > 0; p = InStr(p + int(search.size()), text, search))
            last = p;
        return last;
    });
}

// Counts the same non-overlapping matches as nLastStringPos: for "aa" in "aaaa" the second is at 3
// and a third gives 0.
int nNthStringPos(const QString& text, const QString& search, int n) {
    return Guarded(TraceCat::Utilities, kModule, "nNthStringPos", 0, [&]() -> int {
        if (search.isEmpty() || n < 1) return 0;
        int count = 0;
        for (int p = InStr(1, text, search); p > 0;
             p = InStr(p + int(search.size()), text, search)) {
            if (++count == n) return p;
        }
        return 0;
    });
}

// Gives the part before the first colon; a tag without a colon holds no user data and gives an
// empty string.
QString GetUserDataFromTag(const QString& tag) {
    return Guarded(TraceCat::Utilities, kModule, "GetUserDataFromTag", QString(), [&]() -> QString {
        const qsizetype i = tag.indexOf(QLatin1Char(':'));
        return i < 0 ? QString() : tag.left(i);
    });
}

// Fills each "%s" with the next value and turns "%%" into "%". Values go straight to the result
// and are not scanned again, so a percent sign inside one is harmless. With too few values the
// placeholder stays: "%s of %s" with "3" gives "3 of %s".
QString sPrint(const QString& format, const QStringList& values) {
    return Guarded(TraceCat::Utilities, kModule, "sPrint", QString(), [&]() -> QString {
        QString r;
        QString rest = format;
        qsizetype next = 0;
        while (rest.size() > 1 && rest.contains(QLatin1Char('%'))) {
            const qsizetype p = rest.indexOf(QLatin1Char('%'));
            const QChar c = p + 1 < rest.size() ? rest[p + 1] : QChar();
            if (c == QLatin1Char('%')) {
                r += rest.left(p + 1);
            } else if (c == QLatin1Char('s')) {
                r += rest.left(p);
                r += next < values.size() ? values[next++] : QStringLiteral("%s");
            } else {
                r += rest.left(p);
                r += QLatin1Char('%');
                // c is null when the percent sign ends the text; it is then kept alone.
                if (!c.isNull()) r += c;
            }
            rest = rest.mid(p + 2);
        }
        return r + rest;
    });
}

// Reads the number at the start of the text and ignores the rest: "12abc" gives 12. Text without a
// number gives 0 with ok true; ok turns false only when the digits read cannot be converted to a
// finite double, as with "1e999".
double LeadingNumber(const QString& text, bool* ok) {
    if (ok) *ok = true;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && IsBlankChar(text[i])) ++i;
    QByteArray num;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        num += char(text[i].unicode());
        ++i;
    }
    auto digit = [&](qsizetype k) {
        return k < n && text[k].unicode() >= '0' && text[k].unicode() <= '9';
    };
    bool any = false;
    while (digit(i)) {
        num += char(text[i++].unicode());
        any = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        num += '.';
        ++i;
        while (digit(i)) {
            num += char(text[i++].unicode());
            any = true;
        }
    }
    if (!any) return 0.0;
    if (i < n) {
        const char16_t e = text[i].unicode();
        if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
            qsizetype k = i + 1;
            QByteArray exp("e");
            if (k < n && (text[k] == QLatin1Char('-') || text[k] == QLatin1Char('+')))
                exp += char(text[k++].unicode());
            // The exponent counts only if a digit follows; "5e" and "5e+" both give 5.
            if (digit(k)) {
                while (digit(k)) exp += char(text[k++].unicode());
                num += exp;
            }
        }
    }
    bool converted = false;
    const double v = num.toDouble(&converted);
    if (!converted || !std::isfinite(v)) {
        if (ok) *ok = false;
        return 0.0;
    }
    return v;
}

// ---- Comma-delimited fields ------------------------------------------------------------------

QStringList ReadDelimitedFields(const QString& text) {
    QStringList out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool afterComma = false;  // a comma was read: a field follows, even an empty one
    for (;;) {
        while (i < n && IsBlankChar(text[i])) ++i;
        if (i >= n) {
            if (afterComma) out.append(QString());
            break;
        }
        if (IsLineEnd(text[i])) {
            if (afterComma) out.append(QString());  // "a," ends with an empty field
            afterComma = false;
            if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            ++i;
            continue;
        }
        if (text[i] == QLatin1Char('"')) {
            // Everything up to the next double quote, line ends included.
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the rest of the text becomes the last field.
            if (close < 0) {
                out.append(text.mid(i + 1));
                break;
            }
            out.append(text.mid(i + 1, close - i - 1));
            i = close + 1;
            // Anything between the closing quote and the delimiter is dropped.
            while (i < n && text[i] != QLatin1Char(',') && !IsLineEnd(text[i])) ++i;
        } else {
            qsizetype j = i;
            while (j < n && text[j] != QLatin1Char(',') && !IsLineEnd(text[j])) ++j;
            qsizetype end = j;
            while (end > i && IsBlankChar(text[end - 1])) --end;
            out.append(text.mid(i, end - i));
            i = j;
        }
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            afterComma = true;
        } else {
            afterComma = false;
        }
    }
    return out;
}

// fields is emptied first, so a failed read never leaves the caller with old contents.
bool ReadDelimitedFile(const QString& path, QStringList& fields) {
    fields.clear();
    QString text;
    if (!ReadTextFile(path, text)) return false;
    fields = ReadDelimitedFields(text);
    return true;
}

// Looks for a field equal to "$" plus the topic and takes the field after it; the first match
// wins. The loop stops one short of the end because a marker in the last field has no text after
// it.
bool FindTopicText(const QStringList& fields, const QString& topic, QString& text) {
    text.clear();
    const QString marker = QLatin1Char('$') + topic;
    for (qsizetype i = 0; i + 1 < fields.size(); ++i) {
        if (fields[i] == marker) {
            text = fields[i + 1];
            return true;
        }
    }
    return false;
}

// The settings entry has the form "file, topic", split at its first comma. A missing entry, an
// entry without a comma or an unknown topic gives an empty string, whereas a refused name or an
// unreadable file raises an error.
QString GetTextFromFile(const QString& section, const QString& key) {
    return Guarded(TraceCat::Utilities, kModule, "GetTextFromFile", QString(), [&]() -> QString {
        const QString entry = IniGetString(section, key, QString(), App().settingsFile);
        const qsizetype comma = entry.indexOf(QLatin1Char(','));
        if (entry.isEmpty() || comma < 0) return QString();
        const QString name = entry.left(comma).trimmed();
        const QString topic = entry.mid(comma + 1).trimmed();
        // The file must lie in the program directory: a name with a directory part is refused.
        const QString path = ConfinedFileName(App().programDir, name);
        QStringList fields;
        if (path.isEmpty() || !ReadDelimitedFile(path, fields))
            RaiseError(VbErr::FileNotFound,
                       VbErrorDescription(VbErr::FileNotFound) + QStringLiteral(": ") + name);
        QString text;
        if (!FindTopicText(fields, topic, text)) return QString();
        if (Switches().stringMarking) text = QLatin1Char('*') + text + QLatin1Char('*');
        return text;
    });
}

// ---- Hourglass -------------------------------------------------------------------------------

// The count is kept here; the pointer follows the signals (ConnectHourglassCursor).
void HourglassShow() {
    GuardedVoid(TraceCat::Utilities, kModule, "HourglassShow", [] {
        Hourglass& h = HG();
        if (++h.count == 1) Q_EMIT Events().hourglassShown();
    });
}

void HourglassRelease() {
    GuardedVoid(TraceCat::Utilities, kModule, "HourglassRelease", [] {
        Hourglass& h = HG();
        if (--h.count < 1) {
            h.count = 0;
            Q_EMIT Events().hourglassReleased();
        }
    });
}

void HourglassReset() {
    GuardedVoid(TraceCat::Utilities, kModule, "HourglassReset", [] {
        HG().count = 0;
        Q_EMIT Events().hourglassReset();
    });
}

int HourglassCount() { return HG().count; }

// ---- Window positions ------------------------------------------------------------------------

QString FormatWindowPosition(const WindowPosition& p) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(p.state)
        .arg(p.left)
        .arg(p.top)
        .arg(p.width)
        .arg(p.height);
}

// Reads the form FormatWindowPosition writes: state, left, top, width, height, parted by single
// blanks. Text that runs out before the last value gives nullopt; a part that is not a number
// counts as 0.
std::optional<WindowPosition> ParseWindowPosition(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    QString rest = text;
    int v[5] = {0, 0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        if (rest.isEmpty()) return std::nullopt;
        const int p = InStr(1, rest, QStringLiteral(" "));
        // left(p) includes the blank, which LeadingNumber ignores, and mid(p) then starts just
        // after it: "0 10 20 300 400" leaves "10 20 300 400".
        v[k] = p == 0 ? 0 : RoundToInt(LeadingNumber(rest.left(p)));
        if (p > 0) rest = rest.mid(p);
    }
    v[4] = RoundToInt(LeadingNumber(rest));
    return WindowPosition{v[0], v[1], v[2], v[3], v[4]};
}

// States 1 and 2 are accepted without looking at the rectangle. State 0 must not pass the right or
// bottom edge: left 800 with width 300 ends at 1100 and is refused on a screen 1000 wide. Negative
// left or top values are not refused in themselves.
bool WindowPositionApplies(const WindowPosition& p, int screenWidth, int screenHeight) {
    if (p.state == 1 || p.state == 2) return true;
    if (p.state != 0) return false;
    // Summed in long long because parsed values may reach the limits of int, where an int sum
    // would overflow.
    const long long right = (long long)p.left + p.width;
    const long long bottom = (long long)p.top + p.height;
    return !(p.left > screenWidth || p.top > screenHeight || right > screenWidth ||
             bottom > screenHeight);
}

}  // namespace quillon
