#pragma once
// Windows code page 1252 at the file boundary: every shipped and saved text file uses it.

#include <QByteArray>
#include <QString>

namespace quillon {

QString FromCp1252(const QByteArray& bytes);
// Characters outside code page 1252 become "?".
QByteArray ToCp1252(const QString& text);

// Reads a whole text file as Windows-1252. False when it cannot be opened or read.
bool ReadTextFile(const QString& path, QString& text);
// Writes bytes atomically (temporary file in the same directory, then rename). False on failure,
// with the reason in *error; the old file then stays as it was.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace quillon
