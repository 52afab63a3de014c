// The document parts of the PDF reports come from QUILLONPDF.so beside the program, loaded when
// the first report is written (the program starts without qpdf and the libraries it needs).
#include "report/PdfDocument.h"

#include <dlfcn.h>

#include <QFile>
#include <QFileInfo>
#include <mutex>

#include "support/NativePath.h"

namespace quillon {

namespace {

using AddPartsFn = bool (*)(QByteArray&, const PdfDocumentInfo&, const QList<PdfBookmark>&,
                            QString*);

struct PartsLibrary {
    AddPartsFn add = nullptr;
    QString error;  // why it could not be loaded
};

// The library's path: the directory of the running program, as the system resolved it, never a
// path from the environment or the command line.
QString PartsLibraryPath() {
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return QFileInfo(self).absolutePath() + QStringLiteral("/QUILLONPDF.so");
}

const PartsLibrary& Parts() {
    static PartsLibrary lib;
    static std::once_flag once;
    std::call_once(once, [] {
        const QString path = PartsLibraryPath();
        dlerror();
        void* handle = dlopen(NativePath(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            lib.error = why ? QString::fromLocal8Bit(why) : path;
            return;
        }
        // Kept loaded for the rest of the run.
        lib.add = reinterpret_cast<AddPartsFn>(dlsym(handle, "QuillonAddPdfDocumentParts"));
        if (lib.add == nullptr)
            lib.error = path + QStringLiteral(": QuillonAddPdfDocumentParts not found");
    });
    return lib;
}

}  // namespace

bool AddPdfDocumentParts(QByteArray& pdf, const PdfDocumentInfo& info,
                         const QList<PdfBookmark>& bookmarks, QString* error) {
    const PartsLibrary& lib = Parts();
    if (lib.add == nullptr) {
        if (error) *error = lib.error;
        return false;
    }
    return lib.add(pdf, info, bookmarks, error);
}

}  // namespace quillon
