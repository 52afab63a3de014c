#include "shell/ui/DialogHooks.h"

#include "entry/frmPrmAdm.h"
#include "entry/frmPrmDwn.h"
#include "entry/frmPrmImp.h"
#include "entry/frmPrmMan.h"
#include "entry/frmPrmPro.h"
#include "entry/frmPrmSto.h"
#include "entry/frmPrmSum.h"
#include "shell/frmMDI.h"
#include "shell/ui/Mdi.h"
#include "support/Globals.h"

namespace quillon {

bool DialogAvailable(ShellDialog dialog) {
    switch (dialog) {
    case ShellDialog::CurrentNetwork:
    case ShellDialog::ProfileWindows:
        return true;
    // Not part of this build yet: the commands that need them are disabled.
    case ShellDialog::CompareWith:
    case ShellDialog::Customer:
    case ShellDialog::AnalysisPeriod:
    case ShellDialog::International:
        return false;
    }
    return false;
}

bool ShowCompareWithDialog() { return false; }

bool ShowCurrentNetworkProfile() { return frmPrmImp::ShowCurrentNetwork(MainFrame()); }

bool ShowCustomerDialog() { return false; }

bool ShowProfileWindow(int view) {
    QWidget* parent = MainFrame();
    switch (view) {
    case 1: return frmPrmImp::Show(parent, -1);
    case 2: return frmPrmAdm::Show(parent, -1);
    case 3: return frmPrmMan::Show(parent, -1);
    case 4: return frmPrmPro::Show(parent, -1);
    case 5: return frmPrmDwn::Show(parent, -1);
    case 6: return frmPrmSto::Show(parent, -1);
    case 7: return frmPrmSum::Show(parent, -1);
    default: return false;
    }
}

bool ShowAnalysisPeriodDialog() { return false; }
bool ShowInternationalDialog() { return false; }

}  // namespace quillon
