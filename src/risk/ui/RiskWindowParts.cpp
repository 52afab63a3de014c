// Pieces the pages of the sensitivity and risk window share.

#include "risk/ui/RiskWindowParts.h"

#include <QCategoryAxis>
#include <QChart>
#include <algorithm>
#include <cmath>

#include "support/Txtnum.h"

namespace quillon {

QString RiskRangeFieldTag(const FieldRange& r, const RiskRangeRec& shown, int decimals) {
    const double min = std::min({r.min, shown.low, shown.likely});
    const double max = std::max({r.max, shown.high, shown.likely});
    const int type = decimals > 0 ? TnmReal : TnmInteger;
    // The spin buttons step as the input's own field does.
    double step = 1;
    for (int i = 0; i < r.decimals; ++i) step /= 10;
    if (r.decimals == 0 && max >= 100000) step = 1000;
    return QStringLiteral("tnm|%1|%2|%3|%4|%5|:")
        .arg(type)
        .arg(PlainNumber(min), PlainNumber(max), PlainNumber(step))
        .arg(decimals);
}

QCategoryAxis* TickAxis(const AxisTickMarks& t) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Qt Charts puts an empty label at the start value and hides a label that overlaps the one
    // before it, so the start lies well before the first tick for the first tick's label to show.
    axis->setStartValue(t.min - std::max(1.0, std::fabs(t.max - t.min)));
    for (int i = 0; i < t.values.size(); ++i) axis->append(t.labels[i], t.values[i]);
    axis->setRange(t.min, t.max);
    return axis;
}

void ClearChart(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
}

}  // namespace quillon
