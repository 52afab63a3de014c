#pragma once
// Text at the file boundary: Windows code page 1252, the encoding of every shipped file and of
// every file the program creates, and UTF-8 (with or without the byte-order mark) for files that
// hold it; a file is written back in the encoding it was read in.

#include <QByteArray>
#include <QString>

namespace quillon {

QString FromCp1252(const QByteArray& bytes);
// Characters outside code page 1252 become "?".
QByteArray ToCp1252(const QString& text);

// How a text file's bytes hold its text.
enum class TextEncoding {
    Cp1252,   // Windows code page 1252: the program's own files
    Utf8,     // UTF-8 without a byte-order mark (what most editors write today)
    Utf8Bom,  // UTF-8 after the byte-order mark EF BB BF
};

// The text of a file's bytes, and how they hold it (*encoding):
// - the byte-order mark followed by valid UTF-8: UTF-8 with the mark;
// - no mark, valid UTF-8 with at least one multi-byte sequence: UTF-8 (a text in the code page
//   practically never forms valid multi-byte sequences);
// - anything else: Windows-1252 (pure ASCII reads the same either way). The mark is never part of
//   the text, also when what follows it is not UTF-8.
QString DecodeText(const QByteArray& bytes, TextEncoding* encoding = nullptr);

// The bytes of a text in an encoding, such that DecodeText gives the text back. When the encoding
// cannot do that — a character outside the code page (a Chinese name typed into a Windows-1252
// file), or code-page bytes that would read as UTF-8 — the text is written as UTF-8 with the
// byte-order mark rather than losing characters. *used says which encoding the bytes are in.
QByteArray EncodeText(const QString& text, TextEncoding encoding, TextEncoding* used = nullptr);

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

// Reads a whole text file (DecodeText); *encoding says how it was read, for writing it back the
// same way (EncodeText). False when it cannot be opened or read.
bool ReadTextFile(const QString& path, QString& text, TextEncoding* encoding = nullptr);
// Writes bytes atomically (temporary file in the same directory, flushed to disk, then renamed
// over the old file, whose permissions it takes). False on failure, with the reason (the
// system's, such as "Permission denied" or "No space left on device") in *error; the old file
// then stays as it was.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace quillon
