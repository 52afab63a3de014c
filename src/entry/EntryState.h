#pragma once
// Program-wide state of the parameter-entry windows that other parts set.

namespace quillon {

// The new-analysis flag: File New (and opening a file without analysis data) sets it before the
// new-analysis questions; while it is set the implementation profile window opens in its
// current-network mode, and the window clears it when it closes.
bool& NewAnalysisFlag();

}  // namespace quillon
