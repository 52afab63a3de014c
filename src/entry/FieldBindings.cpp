/*
 * Moves figures between entry fields and the parameter set, in both directions, through the same
 * bindings. Loading and saving each filter the fields by page, then have BoundParm resolve record
 * and network to a pointer, so both reach the same figure. A null pointer makes them skip that
 * field.
 */
#include "entry/FieldBindings.h"

namespace quillon {

namespace {

// Merges lambdas into one visitor; std::visit then refuses to compile if a record type in the
// variant has no matching lambda.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

bool OnPage(const BoundField& f, int page) {
    // The null checks let the loops below dereference all three pointers.
    return f.field && f.group && f.binding && (page == AllPages || f.group->page == page);
}

}  // namespace

int NetworkOf(const BindingGroup& g, int comparedNetwork) {
    return g.network == ComparedNetwork ? comparedNetwork : g.network;
}

double* BoundParm(const BindingTarget& t, const BindingGroup& g, const FieldBinding& b) {
    if (!t.parms) return nullptr;
    ParameterSet& p = *t.parms;
    const int n = NetworkOf(g, t.comparedNetwork);
    // Checked before the visit, so an out-of-range network gives no pointer even for records that
    // ignore the network.
    if (n < 0 || n >= NumNetworks) return nullptr;
    return std::visit(
        Overload{
            [&](double GlobalParmsRec::*m) -> double* { return &(p.GlobalParms.*m); },
            [&](double CommonParmsRec::*m) -> double* { return &(p.CommonParms.*m); },
            [&](double ImpParmsRec::*m) -> double* { return t.imp ? &(t.imp->*m) : nullptr; },
            [&](double AdminParmsRec::*m) -> double* { return &(p.AdminParms[n].*m); },
            [&](double MgmtParmsRec::*m) -> double* { return &(p.MgmtParms[n].*m); },
            [&](double ProdParmsRec::*m) -> double* { return &(p.ProdParms[n].*m); },
            [&](double DwnParmsRec::*m) -> double* { return &(p.DwnParms[n].*m); },
            [&](double StoParmsRec::*m) -> double* { return &(p.StoParms[n].*m); },
            [&](double SummaryParmsRec::*m) -> double* { return &(p.SummaryParms.*m); },
        },
        b.parm);
}

const char* RangeTagOf(const ParmMember& m, int network) {
    return std::visit(Overload{
                          [&](double StoParmsRec::*s) { return TagOf(network, s); },
                          [](auto other) { return TagOf(other); },
                      },
                      m);
}

void LoadBoundFields(std::span<const BoundField> fields, const BindingTarget& t, int page) {
    for (const BoundField& f : fields) {
        if (!OnPage(f, page)) continue;
        if (const double* v = BoundParm(t, *f.group, *f.binding)) tnmSetValue(*f.field, *v);
    }
}

void SaveBoundFields(std::span<const BoundField> fields, const BindingTarget& t, int page) {
    for (const BoundField& f : fields) {
        if (!OnPage(f, page)) continue;
        if (double* v = BoundParm(t, *f.group, *f.binding)) *v = tnmGetValueToStore(*f.field);
    }
}

}  // namespace quillon
