#pragma once
// The report written as a PDF file. The file appears only when the report was written: it is
// produced in a temporary file beside the target and renamed over it at the end, so a failed
// report leaves any earlier file as it was. A cancelled report keeps the pages made so far.

#include <QString>

#include "report/Report.h"

namespace quillon {

struct PdfReportResult {
    ReportOutcome outcome = ReportOutcome::Failed;
    int pages = 0;
    QString error;  // why the file could not be written (empty otherwise)
};

PdfReportResult WriteReportPdf(const QString& path, const ReportRequest& request,
                               const ParameterSet& parms, const ResultSet& results,
                               const ReportCallbacks& callbacks, int graphPrint);

}  // namespace quillon
