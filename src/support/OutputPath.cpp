#include "support/OutputPath.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/NativePath.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr int32_t kReadFile = StrId(23100);
constexpr int32_t kNotRegular = StrId(23101);
constexpr int kMaxLinks = 40;  // as many links as the system follows in one name

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// The name a write to path would reach, links and folders resolved: the file itself when it
// exists; otherwise the end of its chain of links, in its resolved folder. Absolute native names.
QByteArray ReachedName(const QString& path) {
    QByteArray p = NativePath(AbsolutePath(path));
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        const QByteArray real = RealNativePath(p);
        if (!real.isEmpty()) return real;
        struct stat st {};
        if (::lstat(p.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        // A link to a name that does not exist (yet): follow it by hand.
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(p.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= target.size()) break;
        target.truncate(n);
        p = target.startsWith('/') ? target : FolderOf(p) + '/' + target;
    }
    const QByteArray folder = RealNativePath(FolderOf(p));
    const QByteArray name = p.mid(p.lastIndexOf('/') + 1);
    if (folder.isEmpty()) return NativePath(AbsolutePath(PathFromNative(p)));
    return folder == "/" ? folder + name : folder + '/' + name;
}

bool SameFile(const QString& out, const struct stat* outSt, const QString& read) {
    struct stat st {};
    if (outSt && ::stat(NativePath(read).constData(), &st) == 0)
        return st.st_dev == outSt->st_dev && st.st_ino == outSt->st_ino;
    // One of them does not exist: the same name once resolved (a link to a file not made yet).
    return ReachedName(out) == ReachedName(read);
}

}  // namespace

QString OutputPathProblem(const QString& path, const QStringList& reads) {
    if (path.isEmpty()) return QString();  // the writer names that failure
    struct stat st {};
    const bool exists = ::stat(NativePath(path).constData(), &st) == 0;
    // Replacing a device, a pipe or a socket by a file would break whatever uses it; a folder
    // cannot be replaced.
    if (exists && !S_ISREG(st.st_mode)) return DllLoadString(kNotRegular);
    for (const QString& read : reads) {
        if (read.isEmpty()) continue;
        if (SameFile(path, exists ? &st : nullptr, read))
            return sPrint(DllLoadString(kReadFile), {read});
    }
    return QString();
}

QStringList ProgramFiles() {
    const AppState& a = App();
    QStringList files = {a.settingsFile, IntlFilePath(), a.defaultsFile};
    if (!a.programDir.isEmpty()) {
        files << CreateFileName(a.programDir, a.exeName + QStringLiteral(".INI"))
              << CreateFileName(a.programDir, Names().featureDataFile)
              << StringLibraryPath(a.programDir);
    }
    files.removeAll(QString());
    files.removeDuplicates();
    return files;
}

}  // namespace quillon
