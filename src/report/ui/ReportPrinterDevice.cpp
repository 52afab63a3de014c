#include "report/ui/ReportPrinterDevice.h"

#include <QPrinter>

namespace quillon {

QPrinter& ReportPrinterDevice() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

}  // namespace quillon
