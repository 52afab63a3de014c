/*
 * Hands each request to the static method of the form concerned, with the main frame as parent,
 * and returns that form's result unchanged. DialogAvailable answers for the seven profile windows
 * as one group, while ShowProfileWindow picks the single form by view number.
 */
#include "shell/ui/DialogHooks.h"

#include "entry/ui/frmAnalysisPeriod.h"
#include "entry/ui/frmCompareWith.h"
#include "entry/ui/frmCustomer.h"
#include "entry/ui/frmIntl.h"
#include "entry/ui/frmPrmAdm.h"
#include "entry/ui/frmPrmDwn.h"
#include "entry/ui/frmPrmImp.h"
#include "entry/ui/frmPrmMan.h"
#include "entry/ui/frmPrmPro.h"
#include "entry/ui/frmPrmSto.h"
#include "entry/ui/frmPrmSum.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/frmMDI.h"
#include "support/Globals.h"

namespace quillon {

// The switch has no default, so a compiler can warn when a new enumerator lacks a case; a value
// outside the enumeration gives false.
bool DialogAvailable(ShellDialog dialog) {
    switch (dialog) {
    case ShellDialog::CompareWith:
    case ShellDialog::CurrentNetwork:
    case ShellDialog::Customer:
    case ShellDialog::ProfileWindows:
    case ShellDialog::AnalysisPeriod:
    case ShellDialog::International: return true;
    }
    return false;
}

bool ShowCompareWithDialog() { return frmCompareWith::Show(MainFrame()); }

bool ShowCurrentNetworkProfile() { return frmPrmImp::ShowCurrentNetwork(MainFrame()); }

bool ShowCustomerDialog() { return frmCustomer::Show(MainFrame(), -1); }

// View 3, for example, opens frmPrmMan. A number outside 1 to 7 opens nothing and returns false.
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

bool ShowAnalysisPeriodDialog() { return frmAnalysisPeriod::Show(MainFrame(), 0); }
bool ShowInternationalDialog() { return frmIntl::Show(MainFrame(), 0); }

}  // namespace quillon
