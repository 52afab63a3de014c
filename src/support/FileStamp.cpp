/*
 * Condenses one stat call into a comparable stamp; any two failed lookups compare equal.
 */
#include "support/FileStamp.h"

#include <sys/stat.h>

#include "support/NativePath.h"

namespace quillon {

FileStamp StampOf(const QString& file) {
    FileStamp s;
    struct stat st {};
    if (::stat(NativePath(file).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.regular = true;
    // Device and inode can reveal a file replaced by rename, even at equal size.
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    // 2 s and 5 ns give 2000000005.
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

}  // namespace quillon
