#pragma once
// Shared set-up of the fuzz targets: the Qt application object the program's code expects, a
// private temporary folder that also stands in for the per-user configuration folder, and
// writing an input to a file there.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace quillon::fuzz {

// Fails the run: libFuzzer records the input that got here as a crash.
[[noreturn]] inline void Fail(const char* what, const QString& detail = QString()) {
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.toLocal8Bit().constData());
    std::abort();
}

// Called once from LLVMFuzzerInitialize. Returns the temporary folder's path.
inline QString SetUp(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // Every write is synced to disk; in memory (tmpfs) that costs nothing, so prefer it unless
    // TMPDIR says where temporary files go.
    const QString shm = QStringLiteral("/dev/shm");
    const bool inMemory = qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(shm).isDir() &&
                          QFileInfo(shm).isWritable();
    static QTemporaryDir dir(inMemory ? shm + QStringLiteral("/quillon-fuzz-XXXXXX")
                                      : QDir::tempPath() + QStringLiteral("/quillon-fuzz-XXXXXX"));
    if (!dir.isValid()) Fail("no temporary folder", dir.errorString());
    // Nothing the code under test writes to the per-user folder may land in the real one.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    return dir.path();
}

inline void WriteInput(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        Fail("cannot write the input file", path);
}

}  // namespace quillon::fuzz
