#include "shell/ui/PrintReport.h"

#include "literature/ui/frmBrowser.h"
#include "report/ui/frmPrint.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/Mdi.h"
#include "support/ProcFrame.h"

namespace quillon {

void PrintReport(QWidget* parent) {
    GuardedVoid(TraceCat::Events, "MENUS", "PrintReport", [&] {
        // The dialog's printer button is the program's print set-up command.
        frmPrint::SetPrinterSetup([](QWidget* p) { CurrentFileDialogs().printSetup(p); });
        // From the literature window: its book, in literature mode.
        if (qobject_cast<frmBrowser*>(parent)) {
            frmPrint dlg(parent, BrowserLiteratureSource());
            dlg.exec();
            return;
        }
        AnalysisWindow* w = TheAnalysisWindow();
        if (!w || !w->view()) return;
        frmPrint dlg(parent, w->view()->currentView());
        dlg.exec();
    });
}

void PrintFeatureReport(QWidget* parent, int view, bool chart) {
    GuardedVoid(TraceCat::Events, "MENUS", "PrintFeatureReport", [&] {
        frmPrint::SetPrinterSetup([](QWidget* p) { CurrentFileDialogs().printSetup(p); });
        frmPrint dlg(parent, CurrentFeatureSource(view, chart));
        dlg.exec();
    });
}

}  // namespace quillon
