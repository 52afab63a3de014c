#pragma once
// Windows code page 1252 at the file boundary: every shipped and saved text file uses it.

#include <QByteArray>
#include <QString>

namespace quillon {

QString FromCp1252(const QByteArray& bytes);
// Characters outside code page 1252 become "?".
QByteArray ToCp1252(const QString& text);

// The text of a file's bytes: UTF-8 when they begin with the UTF-8 byte-order mark and the rest is
// valid UTF-8 (*utf8 set), Windows-1252 otherwise. The mark itself is never part of the text, also
// when what follows it is not UTF-8.
QString DecodeText(const QByteArray& bytes, bool* utf8 = nullptr);

// How reading a whole file went.
enum class FileReadStatus {
    Ok,
    Missing,      // no such file (or a directory on the way is missing)
    NotRegular,   // a directory, device, pipe or socket: never opened
    Unreadable,   // the system refused to open or read it (the reason says why)
    TooLarge,     // larger than the limit the caller gave: not read
    OutOfMemory,  // the memory for its contents could not be had
};

// Reads a whole regular file by its native name (see NativePath.h), at most maxSize bytes (a
// larger file is refused unread). The system's reason for a failure goes to *reason.
FileReadStatus ReadFileBytes(const QString& path, qint64 maxSize, QByteArray& bytes,
                             QString* reason = nullptr);

// Reads a whole text file (DecodeText). False when it cannot be opened or read.
bool ReadTextFile(const QString& path, QString& text);
// Writes bytes atomically (temporary file in the same directory, flushed to disk, then renamed
// over the old file, whose permissions it takes). False on failure, with the reason (the
// system's, such as "Permission denied" or "No space left on device") in *error; the old file
// then stays as it was.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace quillon
