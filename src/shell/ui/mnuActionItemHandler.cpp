// The launcher's actions: the introduction literature, the return-on-investment analysis, the
// feature comparison and the product literature.
#include "document/DocState.h"
#include "literature/ui/frmBrowser.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/PrintReport.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmMDI.h"
#include "shell/ui/frmNewOld.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/ui/QuillonDialog.h"

namespace quillon {

// Carries out a launcher command. Separators and unavailable items are dropped, the item is set as
// the program mode, and the switch then opens a literature window or passes control to the File or
// the feature handler. The mode is set before the switch because New and Open, reached from the
// analysis case, choose their path by Doc().programMode. An analysis is refused with a message
// while the comparison window is open, and a comparison while the analysis window is open.
void mnuActionItemHandler(int item) {
    GuardedVoid(TraceCat::Events, "MENUS", "mnuActionItemHandler", [&] {
        if (Item::IsSeparator(item) || !MenuCommandAvailable(MenuKind::Action, item)) return;
        SetProgramMode(item);
        // The literature window's Print is the program's print command.
        frmBrowser::SetPrintCommand([](QWidget* w) { PrintReport(w); });
        switch (item) {
        case Item::ActIntroLiterature:
            LaunchBrowserWindow(MainFrame(), DllLoadString(7553), QStringLiteral("Introduction"),
                                LiteratureHelpContext());
            break;
        case Item::ActProductLiterature:
            LaunchBrowserWindow(MainFrame(), DllLoadString(7556),
                                QStringLiteral("Product Literature"), LiteratureHelpContext());
            if (frmMDI* f = MainFrame())
                if (f->launcher()) f->launcher()->update();
            break;
        case Item::ActAnalysis: {
            if (Doc().featureWindowOpen) {
                MsgBox(DllLoadString(1080), MsgStyle::OkOnly);
                return;
            }
            {
                // The inner block destroys the dialog before the launcher is repainted.
                frmNewOld dlg(MainFrame());
                dlg.exec();
            }
            if (frmMDI* f = MainFrame())
                if (f->launcher()) f->launcher()->update();
            // A cancelled dialog ends the command here, before the File handler can touch the open
            // document.
            if (!LastDialogAccepted()) return;
            // The File handler makes its own availability check and asks about unsaved changes.
            mnuFileItemHandler(Doc().openExisting ? Item::FileOpen : Item::FileNew);
            break;
        }
        case Item::ActFeature:
            if (Doc().analysisWindowOpen) {
                MsgBox(DllLoadString(1081), MsgStyle::OkOnly);
                return;
            }
            FeatureActionItemHandler();
            break;
        default: break;
        }
    });
}

}  // namespace quillon
