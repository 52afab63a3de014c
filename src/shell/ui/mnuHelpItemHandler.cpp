// The Help menu: contents and the about window.
#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmMDI.h"
#include "support/ProcFrame.h"
#include "support/ui/HelpWindow.h"

namespace quillon {

// Opens the help contents or the about window when the item is available. The about window is
// modal, so the handler returns only after it is closed; separators and unknown items do nothing.
void mnuHelpItemHandler(int item) {
    GuardedVoid(TraceCat::Events, "MENUS", "mnuHelpItemHandler", [&] {
        if (Item::IsSeparator(item) || !MenuCommandAvailable(MenuKind::Help, item)) return;
        switch (item) {
        case Item::HelpContents: HelpShowContents(); break;
        case Item::HelpAbout: {
            frmAbout dlg(MainFrame());
            dlg.exec();
            break;
        }
        default: break;
        }
    });
}

}  // namespace quillon
