#pragma once
// The program's printer: one QPrinter for the whole run, shared by File > Print Setup and the
// print dialog, so that the printer and page chosen once serve every report, printed or saved as
// a PDF file.

class QPrinter;

namespace quillon {

QPrinter& ReportPrinterDevice();

}  // namespace quillon
