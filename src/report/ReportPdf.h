#pragma once
// The report written as a PDF file. The file appears only when the report was written to its
// end: it is produced in a temporary file beside the target and renamed over it at the end, so a
// failed or cancelled report leaves any earlier file as it was (and no file where there was none).

#include <QPageLayout>
#include <QString>

#include "report/Report.h"

namespace quillon {

struct PdfReportResult {
    ReportOutcome outcome = ReportOutcome::Failed;
    int pages = 0;
    QString error;  // why the file could not be written (empty otherwise)
};

// The page of a report that names none: letter, portrait.
QPageLayout LetterReportPage();

// page: the paper size and orientation of the pages; its margins are not used, the report sets
// its own.
PdfReportResult WriteReportPdf(const QString& path, const ReportRequest& request,
                               const ParameterSet& parms, const ResultSet& results,
                               const ReportCallbacks& callbacks, int graphPrint,
                               const QPageLayout& page = LetterReportPage());

}  // namespace quillon
