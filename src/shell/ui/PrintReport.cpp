#include "shell/ui/PrintReport.h"

#include "report/frmPrint.h"
#include "results/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/Mdi.h"
#include "support/ProcFrame.h"

namespace quillon {

void PrintReport(QWidget* parent) {
    GuardedVoid(TraceCat::Events, "MENUS", "PrintReport", [&] {
        AnalysisWindow* w = TheAnalysisWindow();
        if (!w || !w->view()) return;
        // The dialog's printer button is the program's print set-up command.
        frmPrint::SetPrinterSetup([](QWidget* p) { CurrentFileDialogs().printSetup(p); });
        frmPrint dlg(parent, w->view()->currentView());
        dlg.exec();
    });
}

}  // namespace quillon
