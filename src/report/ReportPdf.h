#pragma once
// The report written as a PDF file. The file appears only when the report was written to its
// end: it is produced in a temporary file beside the target and renamed over it at the end, so a
// failed or cancelled report leaves any earlier file as it was (and no file where there was none).
// The file is a document of its own: title, author, subject, creator and language, and an
// outline with a bookmark for each section of the report.

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include "report/PdfDocument.h"
#include "report/Report.h"

namespace quillon {

struct PdfReportResult {
    ReportOutcome outcome = ReportOutcome::Failed;
    int pages = 0;
    QString error;  // why the file could not be written (empty otherwise)
};

// The page of a report that names none: letter, portrait.
QPageLayout LetterReportPage();
// A portrait page of the paper, without margins (the report sets its own).
QPageLayout ReportPage(QPageSize::PageSizeId paper);
// The paper a report is printed on unless the page set-up or the command line names one: letter
// where the international settings in force are those of the United States or Canada (country
// codes 1 and 2), A4 everywhere else.
QPageSize::PageSizeId DefaultReportPaper();

// The document information of a report: the title is the report's type and the company
// ("Network Analysis – Acme Ltd"), the author the first preparer of the analysis.
PdfDocumentInfo ReportDocumentInfo(const ReportRequest& request, const ParameterSet& parms);

// page: the paper size and orientation of the pages; its margins are not used, the report sets
// its own.
PdfReportResult WriteReportPdf(const QString& path, const ReportRequest& request,
                               const ParameterSet& parms, const ResultSet& results,
                               const ReportCallbacks& callbacks, int graphPrint,
                               const QPageLayout& page = LetterReportPage());

}  // namespace quillon
