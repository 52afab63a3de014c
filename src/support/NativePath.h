#pragma once
// File names as the file system stores them: bytes. Qt reads them as UTF-8 and turns every byte
// that is not part of valid UTF-8 into U+FFFD, after which the file cannot be found again. These
// two conversions keep every byte: a byte that is not part of valid UTF-8 becomes the lone
// surrogate U+DC80 + byte, and back. Valid UTF-8 converts exactly as QFile::decodeName and
// QFile::encodeName do, so names Qt handles are unchanged.
//
// Files named this way must be opened through the native name (open(2), or QFile::open on a
// descriptor); Cp1252.h's ReadTextFile and WriteFileAtomic and the profile routines do so.

#include <QByteArray>
#include <QString>

namespace quillon {

QString PathFromNative(const QByteArray& bytes);
QByteArray NativePath(const QString& path);

// The current folder as PathFromNative gives it ("." when the system cannot name it).
QString CurrentDirectory();

// The real path of a native name, every link and ".." resolved; empty when the system cannot
// resolve it, with its error number in *error when given.
QByteArray RealNativePath(const QByteArray& native, int* error = nullptr);

// Whether the path names a regular file (symbolic links followed), by its native name.
bool IsRegularFile(const QString& path);
// Why a new file cannot be made in dir: the system's reason (such as "Read-only file system" or
// "Permission denied"), or the program's own text when the system names none.
QString DirectoryWriteReason(const QString& dir);

}  // namespace quillon
