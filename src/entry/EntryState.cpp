/*
 * Holds one shared flag, false until a caller sets it through the reference.
 */
#include "entry/EntryState.h"

namespace quillon {

bool& NewAnalysisFlag() {
    static bool flag = false;
    return flag;
}

}  // namespace quillon
