#pragma once
// Files in tests: a file's bytes as they stand, and bytes written in place of a file.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quillon::testing_support {

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's content with bytes; false when that fails.
inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace quillon::testing_support
