#include "report/ReportPdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include "support/DllLoadString.h"
#include "support/Globals.h"

namespace quillon {

PdfReportResult WriteReportPdf(const QString& path, const ReportRequest& request,
                               const ParameterSet& parms, const ResultSet& results,
                               const ReportCallbacks& callbacks, int graphPrint) {
    PdfReportResult r;
    QSaveFile file(path);
    // A cancelled report is still a whole file with the pages made so far.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        r.error = file.errorString();
        return r;
    }
    int pages = 0;
    // Made in memory first: the text maps get their blanks right before the file is written.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setResolution(TwipsPerInch);
        writer.setCreator(App().appTitle);
        writer.setTitle(DllLoadString(1079));
        PrinterSurface surface(&writer);
        ReportPrinter printer(surface, parms, results, callbacks, graphPrint);
        r.outcome = printer.Run(request);
        pages = surface.pageNumber();
    }
    if (r.outcome == ReportOutcome::Failed) {
        file.cancelWriting();
        return r;
    }
    RepairPdfBlankGlyphs(pdf.buffer());
    if (file.write(pdf.data()) != pdf.size() || !file.commit()) {
        r.outcome = ReportOutcome::Failed;
        r.error = file.errorString();
        return r;
    }
    r.pages = pages;
    return r;
}

}  // namespace quillon
