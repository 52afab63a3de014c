#pragma once
// The parameter dialogs the commands open (customer, comparison, current-network profile, the
// profile windows, analysis period, international settings), each opened modally and returning
// the dialog result. A dialog that this build does not contain reports itself unavailable, and
// the commands that need it are disabled.

namespace quillon {

enum class ShellDialog {
    CompareWith,     // comparison network of a new analysis
    CurrentNetwork,  // implementation profile window in its current-network mode
    Customer,        // customer record
    ProfileWindows,  // the seven profile windows of Edit > Customer Profile
    AnalysisPeriod,  // number of years
    International,   // international settings
};

bool DialogAvailable(ShellDialog dialog);

bool ShowCompareWithDialog();
bool ShowCurrentNetworkProfile();
bool ShowCustomerDialog();
// The profile window of a view (1 implementation ... 7 summary), opened with ShowTabbedForm(-1).
bool ShowProfileWindow(int view);
bool ShowAnalysisPeriodDialog();
bool ShowInternationalDialog();

}  // namespace quillon
