#include "support/DllLoadString.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <mutex>
#include <optional>

#include "support/Cp1252.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"

namespace quillon {

namespace {

using LoadStringFn = int16_t (*)(uint16_t instance, int32_t id, char* buffer, int16_t size);

constexpr int16_t kBufferSize = 512;
// The library identifies itself by this handle value in every call; it has no other meaning here.
constexpr uint16_t kInstance = 1;

struct Library {
    void* handle = nullptr;
    LoadStringFn loadString = nullptr;
    // The texts fetched so far, by id: tables and reports ask for the same captions again and
    // again. Emptied whenever the library changes; guarded, as worker threads may ask too.
    std::mutex textsLock;
    QHash<int32_t, std::optional<QString>> texts;  // none: the library has no such text
};

Library& Lib() {
    static Library lib;
    return lib;
}

// The id as the trace record shows it: a leading blank for numbers that are not negative.
QString TraceParam(int32_t id) {
    return id >= 0 ? QStringLiteral(" ") + QString::number(id) : QString::number(id);
}

}  // namespace

bool StringLibraryLoad(const QString& path, QString* error) {
    StringLibraryFree();
    dlerror();
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        if (error) {
            const char* why = dlerror();
            *error = why ? QString::fromLocal8Bit(why) : path;
        }
        return false;
    }
    auto fn = reinterpret_cast<LoadStringFn>(dlsym(handle, "LOADSTRINGLONG"));
    if (fn == nullptr) {
        if (error) *error = path + QStringLiteral(": LOADSTRINGLONG not found");
        dlclose(handle);
        return false;
    }
    Library& lib = Lib();
    lib.handle = handle;
    lib.loadString = fn;
    const std::lock_guard<std::mutex> lock(lib.textsLock);
    lib.texts.clear();
    return true;
}

void StringLibraryFree() {
    Library& lib = Lib();
    if (lib.handle != nullptr) dlclose(lib.handle);
    lib.handle = nullptr;
    lib.loadString = nullptr;
    const std::lock_guard<std::mutex> lock(lib.textsLock);
    lib.texts.clear();
}

bool StringLibraryLoaded() { return Lib().handle != nullptr; }

QString StringLibraryPath(const QString& programDir) {
    static const QString name = QStringLiteral("QUILLONX.so");
    // A bare name without a slash makes dlopen search the system's library path instead of one
    // directory.
    if (programDir.isEmpty()) return name;
    if (programDir.endsWith(QLatin1Char('/'))) return programDir + name;
    return programDir + QLatin1Char('/') + name;
}

QString DllLoadString(int32_t id) {
    ProcFrame frame(TraceCat::Model, "MDI", "DllLoadString",
                    TraceOn() ? TraceParam(id) : QString());
    Library& lib = Lib();
    if (lib.loadString == nullptr) {
        MsgBox(QStringLiteral("Resource DLL not loaded."), MsgStyle::OkOnly, Names().appTitle);
        return QString();
    }
    std::optional<QString> text;
    bool cached = false;
    {
        const std::lock_guard<std::mutex> lock(lib.textsLock);
        const auto it = lib.texts.constFind(id);
        if (it != lib.texts.constEnd()) {
            text = *it;
            cached = true;
        }
    }
    if (!cached) {
        char buffer[kBufferSize] = {};
        const int16_t count = lib.loadString(kInstance, id, buffer, kBufferSize);
        if (count > 0) {
            // The text ends at the first NUL; the buffer's last byte always stays NUL.
            const auto length = static_cast<qsizetype>(qstrnlen(buffer, kBufferSize - 1));
            text = FromCp1252(QByteArray(buffer, length));
        }
        const std::lock_guard<std::mutex> lock(lib.textsLock);
        lib.texts.insert(id, text);
    }
    if (!text) return QString();
    if (Switches().stringMarking) return QLatin1Char('*') + *text + QLatin1Char('*');
    return *text;
}

int LanguageCodeFromString1() {
    QString text = DllLoadString(1);
    // Undoes the marking of DllLoadString, so "*33*" is read as "33". The length test covers the
    // empty text, which comes back without asterisks.
    if (Switches().stringMarking && text.size() >= 2) text = text.mid(1, text.size() - 2);
    text = text.trimmed();
    // Leading digits with an optional sign, as a number's text is read.
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    // At most five digits are taken, which keeps the value far inside the int range: "123456"
    // gives 12345.
    const qsizetype digitsStart = end;
    while (end < text.size() && text[end].isDigit() && end - digitsStart < 5) ++end;
    if (end == digitsStart) return 0;
    bool ok = false;
    const int value = text.left(end).toInt(&ok);
    return ok ? value : 0;
}

}  // namespace quillon
