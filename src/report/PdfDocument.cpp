// The document parts of the PDF reports come from QUILLONPDF.so beside the program, loaded when
// the first report is written (the program starts without qpdf and the libraries it needs).
#include "report/PdfDocument.h"

#include "support/ProgramPart.h"

namespace quillon {

namespace {

using AddPartsFn = bool (*)(QByteArray&, const PdfDocumentInfo&, const QList<PdfBookmark>&,
                            QString*);

}  // namespace

bool AddPdfDocumentParts(QByteArray& pdf, const PdfDocumentInfo& info,
                         const QList<PdfBookmark>& bookmarks, QString* error) {
    const auto add = reinterpret_cast<AddPartsFn>(
        ProgramPartSymbol(QStringLiteral("QUILLONPDF.so"), "QuillonAddPdfDocumentParts", error));
    return add != nullptr && add(pdf, info, bookmarks, error);
}

}  // namespace quillon
