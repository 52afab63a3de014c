#include "shell/ui/DialogHooks.h"

#include "shell/frmMDI.h"
#include "shell/ui/Mdi.h"
#include "support/Globals.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

bool DialogAvailable(ShellDialog) { return false; }

bool ShowCompareWithDialog() { return false; }
bool ShowCurrentNetworkProfile() { return false; }
bool ShowCustomerDialog() { return false; }
bool ShowProfileWindow(int) { return false; }
bool ShowAnalysisPeriodDialog() { return false; }
bool ShowInternationalDialog() { return false; }

}  // namespace quillon
