#pragma once
// Small helpers shared by the model bodies (not part of the model interface).

#include <array>
#include <cmath>

#include "model/Params.h"
#include "model/Results.h"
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

// The largest whole number not above v, without a library call. Values of 2^52 and more (and
// infinities and NaN) are returned as they are: they are already whole, or not numbers.
inline double FloorWhole(double v) {
    if (!(std::fabs(v) < 4503599627370496.0)) return v;
    const double t = static_cast<double>(static_cast<long long>(v));
    return t > v ? t - 1 : t;
}

// Round(v, 0) written out for the hot loops: with 0 decimals Round computes
// Int((v + 0.5 / 1) * 1) / 1, which is floor(v + 0.5). Below 2^52 in size the floor is the
// truncation, one less for a negative value with a fraction, and always finite; from 2^52 up every
// double is whole, and only the check that it is finite remains. A test holds the two together.
inline double Round0(double v) {
    const double x = v + 0.5;
    if (std::fabs(x) < 4503599627370496.0) {
        const double t = static_cast<double>(static_cast<long long>(x));
        return t > x ? t - 1 : t;
    }
    return CheckFinite(x);
}

// One step of a grown series: the previous (rounded) value grown by pct percent, rounded.
inline double Grow(double previous, double pct) { return Round0(previous * (1 + pct / 100)); }

// Writes a grown series into one field of years 1..years: base in year 1, then each year the
// previous year's rounded value times (1 + pct / 100), rounded, so rounding compounds.
template <typename Rec>
inline void GrownSeries(YearArray<Rec>& results, double Rec::*field, double base, double pct,
                        int years) {
    const double factor = 1 + pct / 100;
    double v = base;
    results[1].*field = v;
    for (int y = 2; y <= years; ++y) {
        v = Round0(v * factor);
        results[y].*field = v;
    }
}

// The year-1 hourly rates of the salaries: an administrator's of 52 weeks of 40 hours, a user's
// of 2080 working hours.
inline double AdminHourlyRate(const ParameterSet& p) {
    return Round0(p.GlobalParms.AvgAdminSal / 52 / 40);
}
inline double UserHourlyRate(const ParameterSet& p) {
    return Round0(p.GlobalParms.AvgUserSal / 2080);
}

// One field of years 1..years copied from a series already worked: both networks pay the same
// hourly rate, and the models that grow the same salary share one series.
template <typename To, typename From>
inline void CopySeries(YearArray<To>& to, double To::*toField, const YearArray<From>& from,
                       double From::*fromField, int years) {
    for (int y = 1; y <= years; ++y) to[y].*toField = from[y].*fromField;
}

// Several grown series of one growth rate, each as GrownSeries writes it, worked year by year
// side by side: the rounding steps of one series wait on each other, those of different series
// do not, so the processor overlaps them.
template <typename Rec, size_t N>
inline void GrownSeries(YearArray<Rec>& results, const std::array<double Rec::*, N>& fields,
                        const std::array<double, N>& bases, double pct, int years) {
    const double factor = 1 + pct / 100;
    std::array<double, N> v = bases;
    for (size_t i = 0; i < N; ++i) results[1].*fields[i] = v[i];
    for (int y = 2; y <= years; ++y)
        for (size_t i = 0; i < N; ++i) {
            v[i] = Round0(v[i] * factor);
            results[y].*fields[i] = v[i];
        }
}

// The productivity model, the comparison network's side only when asked for (else its hours and
// values stay 0), and the storage model, the other network's pass only when asked for: the
// parts of the two models that Corvane's own flows need.
bool ProductModel(const ParameterSet& p, YearArray<ProdResultsRec>& results, bool comparisonSide);
// The management model, the administrators' hourly rates taken from the administration model's
// run on the same set when adminRates is given (both grow the same salary the same way).
bool ManageModel(const ParameterSet& p, YearArray<MgmtResultsRec>& results,
                 const YearArray<AdminResultsRec>* adminRates);
// The downtime model, the users' hourly rates taken from the productivity model's run on the
// same set when prodRates is given (Corvane's side of it; both grow the same salary the same way).
bool DownTModel(const ParameterSet& p, YearArray<DwnResultsRec>& results,
                const YearArray<ProdResultsRec>* prodRates);
bool StorageModel(const ParameterSet& p, int16_t displayUnit, YearArray<StoResultsRec>& results,
                  bool otherPass);

}  // namespace quillon::modeldetail
