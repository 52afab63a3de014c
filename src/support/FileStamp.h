#pragma once
// What the file system says of a file, to tell an unchanged file from a changed one: the texts
// read from a file are kept while its stamp stays the same.

#include <sys/types.h>

#include <QString>

namespace quillon {

struct FileStamp {
    bool regular = false;  // false: missing, or not a regular file
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    qint64 mtimeNs = 0, ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a file (one stat; links followed).
FileStamp StampOf(const QString& file);

}  // namespace quillon
