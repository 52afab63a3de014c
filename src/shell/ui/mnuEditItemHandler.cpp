// The Edit menu: copying the result table, the customer record and the profile window of the
// view shown.
#include "document/DocState.h"
#include "features/ui/frmFBA.h"
#include "model/ModelRun.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/DialogHooks.h"
#include "shell/ui/ExportCommands.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

// Passes each available Edit command to the part that does the work: the export code for the
// result table, a dialog for the customer record, the analysis window's current view for the
// profile, and the comparison's view for the feature items.
void mnuEditItemHandler(int item) {
    GuardedVoid(TraceCat::Events, "MENUS", "mnuEditItemHandler", [&] {
        if (Item::IsSeparator(item) || !MenuCommandAvailable(MenuKind::Edit, item)) return;
        switch (item) {
        case Item::EditCopy: CopyResultTable(); break;
        case Item::EditCustomerSetup: ShowCustomerDialog(); break;
        case Item::EditCustomerProfile: {
            AnalysisWindow* w = TheAnalysisWindow();
            if (!w || !w->view()) return;
            ShowProfileWindow(w->view()->currentView());
            // The models run after the profile call whatever its outcome, as no result is looked
            // at here.
            RunAllModels();
            break;
        }
        case Item::EditAddFeature:
        case Item::EditDeleteFeature:
        case Item::EditShowFeature:
            // The view gets the item number itself and tells the three commands apart.
            if (FeatureWindow* w = TheFeatureWindow()) w->view()->mnuEditItem_Click(item);
            break;
        default: break;  // Product Implementation: no action
        }
    });
}

}  // namespace quillon
