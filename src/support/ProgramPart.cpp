/*
 * Finds functions in shared libraries beside the running executable, opening a library on its
 * first request and remembering the outcome, good or bad, under its name.
 */
#include "support/ProgramPart.h"

#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <mutex>

#include "support/NativePath.h"

namespace quillon {

namespace {

struct LoadedPart {
    void* handle = nullptr;
    QString error;  // why it could not be loaded
};

// The directory of the running program, as the system resolved it.
QString ProgramFileDirectory() {
    // The link gives the executable's real location on Linux, whatever the working folder or the
    // way the program was started.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

}  // namespace

void* ProgramPartSymbol(const QString& library, const char* symbol, QString* error) {
    static std::mutex mutex;
    static QHash<QString, LoadedPart> parts;
    // Held through the load as well, so two threads asking at once cannot load the same library
    // twice.
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = parts.find(library);
    if (it == parts.end()) {
        LoadedPart part;
        const QString path = ProgramFileDirectory() + QLatin1Char('/') + library;
        // Clears an older error, so the text read after dlopen belongs to this load.
        dlerror();
        // Kept loaded for the rest of the run.
        part.handle = dlopen(NativePath(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (part.handle == nullptr) {
            const char* why = dlerror();
            part.error = why ? QString::fromLocal8Bit(why) : path;
        }
        // A failed load is stored too: later calls get the same reason without another try.
        it = parts.insert(library, part);
    }
    if (it->handle == nullptr) {
        if (error) *error = it->error;
        return nullptr;
    }
    void* entry = dlsym(it->handle, symbol);
    if (entry == nullptr && error)
        *error = library + QStringLiteral(": ") + QString::fromLatin1(symbol) +
                 QStringLiteral(" not found");
    return entry;
}

}  // namespace quillon
