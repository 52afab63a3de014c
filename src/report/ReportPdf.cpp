#include "report/ReportPdf.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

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
    QSaveFile file(path);
    // Never written in place: the target changes only when the whole report is there.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        r.error = file.errorString();
        return r;
    }
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(
            QPageLayout(page.pageSize(), page.orientation(), QMarginsF(0, 0, 0, 0)));
        writer.setResolution(TwipsPerInch);
        writer.setCreator(App().appTitle);
        writer.setTitle(DllLoadString(1079));
        PrinterSurface surface(&writer);
        ReportPrinter printer(surface, parms, results, callbacks, graphPrint);
        r.outcome = printer.Run(request);
        pages = surface.pageNumber();
    }
    // A failed or cancelled report is not a report: the temporary file goes, the target stays.
    if (r.outcome != ReportOutcome::Done) {
        file.cancelWriting();
        return r;
    }
    if (!file.commit()) {
        r.outcome = ReportOutcome::Failed;
        r.error = file.errorString();
        return r;
    }
    r.pages = pages;
    return r;
}

}  // namespace quillon
