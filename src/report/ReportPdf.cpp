#include "report/ReportPdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"

namespace quillon {

QPageLayout LetterReportPage() {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

PdfReportResult WriteReportPdf(const QString& path, const ReportRequest& request,
                               const ParameterSet& parms, const ResultSet& results,
                               const ReportCallbacks& callbacks, int graphPrint,
                               const QPageLayout& page) {
    PdfReportResult r;
    // Made in memory, so that the text maps get their blanks right, then written by the file's
    // native name (WriteFileAtomic: a temporary file renamed over the target), since QSaveFile
    // cannot name a file whose name is not valid UTF-8. The target changes only when the whole
    // report is there.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(
            QPageLayout(page.pageSize(), page.orientation(), QMarginsF(0, 0, 0, 0)));
        writer.setResolution(TwipsPerInch);
        writer.setCreator(Names().appTitle);
        writer.setTitle(DllLoadString(1079));
        PrinterSurface surface(&writer);
        ReportPrinter printer(surface, parms, results, callbacks, graphPrint);
        r.outcome = printer.Run(request);
        pages = surface.pageNumber();
    }
    // A failed or cancelled report is not a report: nothing is written, the target stays.
    if (r.outcome != ReportOutcome::Done) return r;
    RepairPdfBlankGlyphs(pdf.buffer());
    QString why;
    if (!WriteFileAtomic(path, pdf.data(), &why)) {
        r.outcome = ReportOutcome::Failed;
        r.error = why;
        return r;
    }
    r.pages = pages;
    return r;
}

}  // namespace quillon
