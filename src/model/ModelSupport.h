#pragma once
// Small helpers shared by the model bodies (not part of the model interface).

#include "model/Params.h"
#include "support/Format.h"
#include "support/ProcFrame.h"

namespace quillon::modeldetail {

// The number of model years, kept inside the per-year arrays.
inline int ModelYears(const ParameterSet& p) {
    if (p.NumYears < 1) return 1;
    return p.NumYears > MaxYears ? MaxYears : p.NumYears;
}

// The comparison network; anything but 1 or 2 is a subscript error (the model fails).
inline int ComparisonOf(const ParameterSet& p) {
    if (p.ComparisonNetwork != NosExisting && p.ComparisonNetwork != NosOther)
        RaiseError(VbErr::SubscriptOutOfRange);
    return p.ComparisonNetwork;
}

inline double Fin(double v) { return CheckFinite(v); }

inline double Round0(double v) { return CheckFinite(Round(v, 0)); }

// One step of a grown series: the previous (rounded) value grown by pct percent, rounded.
inline double Grow(double previous, double pct) { return Round0(previous * (1 + pct / 100)); }

}  // namespace quillon::modeldetail
