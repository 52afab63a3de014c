// Chart data and the ranges table of the sensitivity and risk window and report.

#include "risk/RiskView.h"

#include <algorithm>
#include <cmath>

#include "results/ViewChart.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Util.h"

namespace quillon {

// Turns NPVs into distances from the base: with a base of 1000, an NPV of 700 at the low gives
// -300 and one of 1200 at the high gives 200, so extent is at least 300. A failed run counts as no
// change and so cannot widen the axis.
TornadoChartData BuildTornado(const SensitivityResult& s) {
    TornadoChartData t;
    t.base = s.base.npv;
    for (const SensitivityRow& r : s.rows) {
        const double low = r.atLow.ok ? r.atLow.npv - t.base : 0;
        const double high = r.atHigh.ok ? r.atHigh.npv - t.base : 0;
        t.categories << r.caption;
        t.lowDeltas << low;
        t.highDeltas << high;
        t.extent = std::max({t.extent, std::fabs(low), std::fabs(high)});
    }
    return t;
}

// With from 1000, width 200 and five bins, 1500 gives 500 / 200 - 0.5 = 2, the middle of bin 2
// (1400 to 1600). Values outside the bins are held at the outer edges, here -0.5 and 4.5.
double HistogramPosition(const Histogram& h, double value) {
    // Written as a negation so that a width that is not a number is caught along with zero and
    // negative ones, before the division.
    if (h.counts.empty() || !(h.width > 0)) return 0;
    const double n = static_cast<double>(h.counts.size());
    // Bin i covers [i - 0.5, i + 0.5) on the axis.
    return std::clamp((value - h.from) / h.width - 0.5, -0.5, n - 0.5);
}

// Labels, counts and marks all come from the same bins, so a percentile line stands over the bar
// its value falls in. The labels are rounded to whole money, the positions are not.
HistogramChartData BuildHistogramChart(const RiskResult& r) {
    HistogramChartData c;
    const Histogram& h = r.npvHistogram;
    for (size_t i = 0; i < h.counts.size(); ++i) {
        c.binLabels << FmtCurrency(h.from + static_cast<double>(i) * h.width, RoundWhole);
        c.counts << h.counts[i];
        c.maxCount = std::max(c.maxCount, h.counts[i]);
    }
    c.p10 = HistogramPosition(h, r.npv.p10);
    c.p50 = HistogramPosition(h, r.npv.p50);
    c.p90 = HistogramPosition(h, r.npv.p90);
    return c;
}

namespace {

QString Money(double v) { return FmtCurrency(v, RoundWhole); }

// Tells whether a range can be shown at all; one infinite or undefined figure is enough to reject
// it.
bool Finite(const RiskRangeRec& r) {
    return std::isfinite(r.low) && std::isfinite(r.likely) && std::isfinite(r.high);
}

}  // namespace

AxisTickMarks TornadoAxisTicks(double extent) {
    // The half axis from the view charts' rounding; two intervals a side keep the money labels
    // apart on a narrow chart.
    const ValueAxisTicks half =
        ChooseValueAxisTicks(ComputeYAxisMax(std::isfinite(extent) ? std::fabs(extent) : 0), 2);
    AxisTickMarks t;
    t.max = half.max;
    t.min = -half.max;
    // Mirrors the half axis without its first value, which the next step adds once: 0, 500, 1000
    // becomes -1000, -500, 0, 500, 1000. The labels are then made anew for both sides.
    for (int i = static_cast<int>(half.values.size()) - 1; i > 0; --i) t.values << -half.values[i];
    t.values << half.values;
    for (double v : t.values) t.labels << Money(v);
    return t;
}

AxisTickMarks CountAxisTicks(int maxCount) {
    // At least 1 goes into the scaling, so an empty histogram still gets an axis with some height.
    const ValueAxisTicks v = ChooseValueAxisTicks(ComputeYAxisMax(std::max(1, maxCount)), 8);
    AxisTickMarks t;
    t.min = 0;
    t.max = v.max;
    t.values = v.values;
    t.labels = v.labels;
    return t;
}

AxisTickMarks MoneyAxisTicks(double lo, double hi) {
    AxisTickMarks t;
    t.min = lo;
    t.max = hi;
    // An empty or reversed span has no step to choose, so it gets a single tick at lo, or none
    // when lo is not finite.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) {
        if (std::isfinite(lo)) {
            t.values << lo;
            t.labels << Money(lo);
        }
        return t;
    }
    // A round step from the view charts' routine for the span, then its multiples inside.
    const double step = ChooseAxisTickStep(ComputeYAxisMax(hi - lo), 5);
    // Steps below one unit need cents, or neighbouring ticks would carry the same label.
    const int16_t decimals = step < 1 ? RoundCents : RoundWhole;
    const double tolerance = step * 1e-9;
    // Each tick is k times the step, so rounding errors do not add up. The tolerance keeps a
    // multiple lying on an end: from -250 to 1000 with a step of 250, k runs from -1 to 4.
    for (double k = std::ceil((lo - tolerance) / step); k * step <= hi + tolerance; ++k) {
        const double v = k * step;
        t.values << v;
        // A value within the tolerance of zero is labelled as plain 0, since ceil can give a
        // negative zero.
        t.labels << FmtCurrency(std::fabs(v) < tolerance ? 0 : v, decimals);
    }
    return t;
}

QList<RangeRow> RangeRows(const ParameterSet& p) {
    QList<RangeRow> rows;
    for (const RiskInput& in : RiskInputs()) {
        RangeRow row;
        row.key = in.key;
        row.caption = in.caption;
        row.range = in.range;
        row.decimals = RiskInputDecimals(in);
        row.shown = RangeOfInput(in, p);
        // Stored figures that are no numbers are replaced for display; own and kind below still
        // describe the settings as stored.
        if (!Finite(row.shown)) row.shown = DefaultRiskRange(in, p, p.Risk.spreadPercent);
        row.own = HasOwnRange(p.Risk, in.key);
        row.kind = DrawKindOf(in, p);
        rows << row;
    }
    return rows;
}

QString DrawKindText(const RangeRow& row, const ParameterSet& p) {
    switch (row.kind) {
    case RiskDrawKind::Fixed: return DllLoadString(StrId(24033));
    case RiskDrawKind::OwnRange: return DllLoadString(StrId(24034));
    case RiskDrawKind::Spread: break;
    }
    const double spread = p.Risk.spreadPercent;
    // A whole spread such as 20 is shown without decimals, and 12.5 with two.
    const int16_t decimals = spread == std::round(spread) ? 0 : 2;
    return sPrint(DllLoadString(StrId(24035)), {Fmt(spread, decimals, true)});
}

QList<QStringList> DrawTableRows(const ParameterSet& p) {
    QList<QStringList> rows{{DllLoadString(StrId(23940)), DllLoadString(StrId(23942)),
                             DllLoadString(StrId(23968)), DllLoadString(StrId(23943)),
                             DllLoadString(StrId(24032))}};
    for (const RangeRow& r : RangeRows(p)) {
        const auto figure = [&](double v) {
            return Fmt(v, static_cast<int16_t>(r.decimals), true);
        };
        // A fixed input is held at the analysis's figure, which can differ from the likely value
        // of a range kept for later: with a figure of 12 and a kept likely of 15, the table shows
        // 12.
        const RiskInput* in = FindRiskInput(r.key);
        if (r.kind == RiskDrawKind::Fixed)
            rows << QStringList{r.caption, QString(), figure(in ? in->get(p) : r.shown.likely),
                                QString(), DrawKindText(r, p)};
        else
            rows << QStringList{r.caption, figure(r.shown.low), figure(r.shown.likely),
                                figure(r.shown.high), DrawKindText(r, p)};
    }
    return rows;
}

RiskSettingsRec SettingsFromRangeRows(const ParameterSet& p, const QList<RangeEdit>& edited) {
    // Starts from a copy to keep spread, runs and seed, then rebuilds both lists from the edited
    // rows alone. An input left out of edited therefore loses its own range and its fixed mark.
    RiskSettingsRec s = p.Risk;
    s.ranges.clear();
    s.fixed.clear();
    const QList<RangeRow> rows = RangeRows(p);
    for (const RangeEdit& edit : edited) {
        const RiskRangeRec& e = edit.range;
        const RangeRow* row = nullptr;
        for (const RangeRow& r : rows)
            if (r.key.compare(e.key, Qt::CaseInsensitive) == 0) row = &r;
        // A key the inputs do not know is kept, so that the check names it.
        const QString key = row ? row->key : e.key;
        // The comparison is exact and against the figures shown: a default of 9.6, 12, 14.4 left
        // alone stores nothing, while raising the high to 15 stores 9.6, 12, 15. A row that has
        // its own range keeps it even when it equals the default, so a later change of the spread
        // does not move it.
        const bool keep = !row || row->own || e.low != row->shown.low ||
                          e.likely != row->shown.likely || e.high != row->shown.high;
        if (keep) s.ranges << RiskRangeRec{key, e.low, e.likely, e.high};
        if (edit.fixed) s.fixed << key;
    }
    return s;
}

}  // namespace quillon
