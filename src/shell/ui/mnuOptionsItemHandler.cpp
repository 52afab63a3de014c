// The Options menu: preferences, international settings, analysis period, save layout, and the
// presentation-text switch.
#include "document/DocState.h"
#include "features/ui/frmFBA.h"
#include "model/ModelRun.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/DialogHooks.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/TipControl.h"
#include "shell/ui/frmMDI.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/ui/frmConfig.h"

namespace quillon {

namespace {
// The Options menu's presentation-text switch, on at start; the menu is its one writer.
bool& PresentationTextOn() {
    // Set once, on the first call; the returned reference lets the menu flip the value in place.
    static bool on = true;
    return on;
}
}  // namespace

// Hands out a copy, so callers elsewhere can read the switch but not change it.
bool PresentationTextShown() { return PresentationTextOn(); }

void mnuOptionsItemHandler(int item) {
    GuardedVoid(TraceCat::Events, "MENUS", "mnuOptionsItemHandler", [&] {
        if (Item::IsSeparator(item) || !MenuCommandAvailable(MenuKind::Options, item)) return;
        switch (item) {
        case Item::OptPreferences: {
            frmConfig dlg(MainFrame());
            dlg.exec();
            // The frame's tooltips follow the new "TipHelp" and "TipDelay".
            ApplyTipPreferences();
            break;
        }
        case Item::OptInternational: {
            // The international settings are initialised again only while no document window is
            // open and their file exists; with a window open, the dialog starts from the settings
            // in force.
            if (!Doc().analysisWindowOpen && !Doc().featureWindowOpen && IntlFileExists())
                IntlInit();
            const bool ok = ShowInternationalDialog();
            // An accepted change redraws the analysis view, which would otherwise keep showing
            // figures in the former format.
            if (ok && TheAnalysisWindow() && TheAnalysisWindow()->view())
                TheAnalysisWindow()->view()->cmdDisplay_Click();
            break;
        }
        case Item::OptAnalysisPeriod:
            // The order of the operands matters: the dialog must appear even without an analysis
            // window, and only the model run depends on one.
            if (ShowAnalysisPeriodDialog() && Doc().analysisWindowOpen) RunAllModels();
            break;
        case Item::OptSaveLayout: Prefs().SaveLayout = !Prefs().SaveLayout; break;
        case Item::OptProductName:
            // The document is marked changed only when the view reports that the name really
            // changed.
            if (FeatureWindow* w = TheFeatureWindow())
                if (w->view()->ChangeProductName()) MarkChanged();
            break;
        case Item::OptPresentationText: PresentationTextOn() = !PresentationTextOn(); break;
        default: break;
        }
    });
}

}  // namespace quillon
