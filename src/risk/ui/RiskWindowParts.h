#pragma once
// Pieces the pages of the sensitivity and risk window share: the descriptor of an input's
// numeric entry field and the chart helpers.

#include <QString>

#include "model/ParamRanges.h"
#include "model/RiskSettings.h"
#include "risk/RiskView.h"

class QCategoryAxis;
class QChart;

namespace quillon {

// The field descriptor of an input's range, with the decimals the input's figures are shown with.
// The range is widened to the figures shown, so that an analysis whose own figure lies outside
// the field's range still loads as it is.
QString RiskRangeFieldTag(const FieldRange& r, const RiskRangeRec& shown, int decimals);

// A category axis whose labels sit at the given values, from min to max.
QCategoryAxis* TickAxis(const AxisTickMarks& t);

// Removes every series and axis of chart.
void ClearChart(QChart* chart);

}  // namespace quillon
