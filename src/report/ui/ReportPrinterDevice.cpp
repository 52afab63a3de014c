#include "report/ui/ReportPrinterDevice.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "report/ReportPdf.h"

namespace quillon {

QPrinter& ReportPrinterDevice() {
    static QPrinter printer(QPrinter::HighResolution);
    // An installed printer brings its own default paper. Without one there is no paper to
    // follow, and the report's own paper (letter in the United States and Canada, A4 elsewhere,
    // by the international settings in force) is the start until the user picks another in the
    // page set-up.
    static const bool prepared = [] {
        if (QPrinterInfo::availablePrinters().isEmpty())
            printer.setPageLayout(QPageLayout(QPageSize(DefaultReportPaper()),
                                              QPageLayout::Portrait,
                                              printer.pageLayout().margins()));
        return true;
    }();
    (void)prepared;
    return printer;
}

}  // namespace quillon
