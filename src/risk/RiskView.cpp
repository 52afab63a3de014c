// Chart data and the ranges table of the sensitivity and risk window and report.

#include "risk/RiskView.h"

#include <algorithm>
#include <cmath>

#include "support/Format.h"

namespace quillon {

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

double HistogramPosition(const Histogram& h, double value) {
    if (h.counts.empty() || !(h.width > 0)) return 0;
    const double n = static_cast<double>(h.counts.size());
    // Bin i covers [i - 0.5, i + 0.5) on the axis.
    return std::clamp((value - h.from) / h.width - 0.5, -0.5, n - 0.5);
}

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

QList<RangeRow> RangeRows(const ParameterSet& p) {
    QList<RangeRow> rows;
    for (const RiskInput& in : RiskInputs()) {
        RangeRow row;
        row.key = in.key;
        row.caption = in.caption;
        row.range = in.range;
        row.shown = RangeOfInput(in, p);
        row.own = std::any_of(
            p.Risk.ranges.cbegin(), p.Risk.ranges.cend(),
            [&](const RiskRangeRec& r) { return r.key.compare(in.key, Qt::CaseInsensitive) == 0; });
        rows << row;
    }
    return rows;
}

RiskSettingsRec SettingsFromRangeRows(const ParameterSet& p, const QList<RiskRangeRec>& edited) {
    RiskSettingsRec s = p.Risk;
    s.ranges.clear();
    const QList<RangeRow> rows = RangeRows(p);
    for (const RiskRangeRec& e : edited) {
        const RangeRow* row = nullptr;
        for (const RangeRow& r : rows)
            if (r.key.compare(e.key, Qt::CaseInsensitive) == 0) row = &r;
        // A key the inputs do not know is kept, so that the check names it.
        const bool keep = !row || row->own || e.low != row->shown.low ||
                          e.likely != row->shown.likely || e.high != row->shown.high;
        if (keep) s.ranges << RiskRangeRec{row ? row->key : e.key, e.low, e.likely, e.high};
    }
    return s;
}

}  // namespace quillon
