#pragma once
// The error frame of the report's printing routines, traced under the module name PRINT: a
// run-time error is reported with the printing text as its extra, and the routine gives false.

#include <utility>

#include "support/DllLoadString.h"
#include "support/ProcFrame.h"

namespace quillon {

template <typename F>
bool PrintFrame(const char* proc, F&& body) {
    GuardOptions o;
    o.extra = DllLoadString(22364);
    return Guarded(TraceCat::Print, "PRINT", proc, false, std::forward<F>(body), o);
}

}  // namespace quillon
