#include "report/ui/ReportPrinterDevice.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace quillon {

QPrinter& ReportPrinterDevice() {
    static QPrinter printer(QPrinter::HighResolution);
    // An installed printer brings its own default paper. Without one there is no paper to
    // follow, and the report's own page (letter, portrait) is the start until the user picks
    // another in the page set-up.
    static const bool prepared = [] {
        if (QPrinterInfo::availablePrinters().isEmpty())
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                              printer.pageLayout().margins()));
        return true;
    }();
    (void)prepared;
    return printer;
}

}  // namespace quillon
