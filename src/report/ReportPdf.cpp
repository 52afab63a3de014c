// The PDF report: made in memory on the paper asked for, its text maps repaired, its document
// information and outline added, then written atomically.

#include "report/ReportPdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "model/Params.h"
#include "results/ViewCommon.h"
#include "support/Cp1252.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Util.h"

namespace quillon {

QPageLayout LetterReportPage() { return ReportPage(QPageSize::Letter); }

QPageLayout ReportPage(QPageSize::PageSizeId paper) {
    return QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QPageSize::PageSizeId DefaultReportPaper() {
    const int country = Intl().iCountry;
    return country == 1 || country == 2 ? QPageSize::Letter : QPageSize::A4;
}

PdfDocumentInfo ReportDocumentInfo(const ReportRequest& request, const ParameterSet& parms) {
    QString type;
    QString company = parms.Customer.Company;
    switch (request.kind) {
    case ReportKind::ExecutiveSummary: type = DllLoadString(22373); break;
    case ReportKind::CurrentView:
        type = sGetViewNameFromType(IsValidView(request.view) ? request.view : ViewNo::Summary);
        break;
    case ReportKind::Full: type = DllLoadString(22368); break;
    case ReportKind::Glance: type = DllLoadString(26300); break;
    case ReportKind::LiteratureTopic:
    case ReportKind::LiteratureBook:
        // A book of the product literature belongs to no customer.
        type =
            request.literature.caption.isEmpty() ? DllLoadString(1079) : request.literature.caption;
        company.clear();
        break;
    case ReportKind::FeatureCurrentView:
    case ReportKind::FeatureFull:
        type = DllLoadString(22378);
        company.clear();
        break;
    }
    PdfDocumentInfo info;
    info.title = company.trimmed().isEmpty()
                     ? type
                     : sPrint(DllLoadString(26350), {type, company.simplified()});
    // Author and subject belong to the analysis' reports: a book or a feature comparison has
    // no preparer, and is no business case.
    const bool analysis = request.kind == ReportKind::ExecutiveSummary ||
                          request.kind == ReportKind::CurrentView ||
                          request.kind == ReportKind::Full || request.kind == ReportKind::Glance;
    if (analysis) {
        info.author = parms.Customer.Preparer[0].simplified();
        info.subject = DllLoadString(26351);
    }
    info.creator = Names().appTitle + QLatin1Char(' ') + Names().versionText;
    info.language = DllLoadString(26354);
    return info;
}

PdfReportResult WriteReportPdf(const QString& path, const ReportRequest& request,
                               const ParameterSet& parms, const ResultSet& results,
                               const ReportCallbacks& callbacks, int graphPrint,
                               const QPageLayout& page) {
    PdfReportResult r;
    const PdfDocumentInfo info = ReportDocumentInfo(request, parms);
    // Made in memory, so that the text maps get their blanks right and the outline can be
    // added, then written by the file's native name (WriteFileAtomic: a temporary file renamed
    // over the target), since QSaveFile cannot name a file whose name is not valid UTF-8. The
    // target changes only when the whole report is there.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    int pages = 0;
    QList<PdfBookmark> bookmarks;
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(
            QPageLayout(page.pageSize(), page.orientation(), QMarginsF(0, 0, 0, 0)));
        writer.setResolution(TwipsPerInch);
        writer.setCreator(info.creator);
        writer.setTitle(info.title);
        PrinterSurface surface(&writer);
        ReportPrinter printer(surface, parms, results, callbacks, graphPrint);
        r.outcome = printer.Run(request);
        pages = surface.pageNumber();
        bookmarks = printer.bookmarks();
    }
    // A failed or cancelled report is not a report: nothing is written, the target stays.
    if (r.outcome != ReportOutcome::Done) return r;
    // The blanks first, while Qt's text maps are still uncompressed.
    RepairPdfBlankGlyphs(pdf.buffer());
    QString why;
    if (!AddPdfDocumentParts(pdf.buffer(), info, bookmarks, &why) ||
        !WriteFileAtomic(path, pdf.data(), &why)) {
        r.outcome = ReportOutcome::Failed;
        r.error = why;
        return r;
    }
    r.pages = pages;
    return r;
}

}  // namespace quillon
