// The View menu of the analysis window: the seven views, the presentation text, the display modes,
// the sensitivity and risk window.
#include "document/DocState.h"
#include "features/ui/frmFBA.h"
#include "model/Feature.h"
#include "results/ViewCommon.h"
#include "results/ui/frmPresentText.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmMDI.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

// Applies a View command to the window that is open. A comparison window takes the command first
// and ends it there, so the rest acts on the analysis window alone. In both, a new view is first
// set and then drawn by cmdDisplay_Click.
void mnuViewItemHandler(int item) {
    GuardedVoid(TraceCat::Events, "MENUS", "mnuViewItemHandler", [&] {
        if (FeatureWindow* fw = TheFeatureWindow()) {
            // The comparison's views 1 to 10 and its two galleries.
            frmFBA* view = fw->view();
            if (item >= 1 && item <= MaxFeatureViews) {
                // A comparison can have fewer views than the maximum: with a view count of 6, item
                // 8 is ignored and nothing is redrawn.
                if (item > view->viewCount()) return;
                view->setCurrentView(item);
            } else if (item == Item::ViewTableGallery || item == Item::ViewGraphGallery) {
                // The table gallery becomes 0, and the graph gallery its distance from the table
                // item.
                view->setCurrentGallery(item - Item::ViewTableGallery);
            } else {
                return;
            }
            view->cmdDisplay_Click();
            return;
        }
        if (Item::IsSeparator(item) || !MenuCommandAvailable(MenuKind::View, item)) return;
        AnalysisWindow* w = TheAnalysisWindow();
        if (!w || !w->view()) return;  // the view commands act on the analysis window only
        frmView* view = w->view();
        // These item numbers are the view numbers themselves.
        if (item >= 1 && item <= 7) {
            view->setCurrentView(item);
            view->cmdDisplay_Click();
            return;
        }
        switch (item) {
        case Item::ViewPresentationText: {
            QString heading;
            QString text;
            {
                // Both texts are fetched under the hourglass, which ends before the window opens.
                HourglassGuard hourglass;
                heading = sGetViewNameFromType(view->currentView());
                text = view->presentationText();
            }
            ShowPresentText(heading, text, MainFrame());
            break;
        }
        case Item::ViewTableOnly:
        case Item::ViewGraphOnly:
        case Item::ViewTableAndGraph: {
            // Table only gives mode 1 and an item two numbers higher gives 3, so renumbering these
            // items changes the modes.
            const int mode = item - Item::ViewTableOnly + 1;
            // The menu checks, the frame's button, the shared mode and the view each get the mode;
            // leaving one out would put them out of step.
            w->setDisplayChecks(mode);
            if (frmMDI* f = MainFrame()) f->setDisplayModeButton(mode);
            SetDisplayMode(mode);
            view->setDisplayMode(mode);
            break;
        }
        case Item::ViewRisk: w->showRisk(); break;
        default: break;
        }
    });
}

}  // namespace quillon
