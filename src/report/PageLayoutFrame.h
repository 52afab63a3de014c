#pragma once
// Shared by the sources of the page-layout library and nothing else: the error frame of its
// operations (traced under the module name PRINTER) and the printer units of a point.

#include <utility>

#include "report/PrinterSurface.h"
#include "support/ProcFrame.h"

namespace quillon::page_layout {

// Font sizes are set in printer units: a point is 20 of them.
constexpr double kUnitsPerPoint = TwipsPerInch / 72.0;

template <typename F>
bool Frame(const char* proc, F&& body) {
    return Guarded(TraceCat::Print, "PRINTER", proc, false, std::forward<F>(body));
}

}  // namespace quillon::page_layout
