#pragma once
// Chart painting of the printed reports: a chart description drawn into a box with a painter.

#include <QPainter>
#include <QRectF>

namespace quillon {

struct ChartDescription;

// Draws a chart description into a box with the painter (bars or lines, value axis with its
// ticks, point labels, title and legend). crossHatch fills the sets with black patterns.
void PaintChart(QPainter& painter, const QRectF& box, const ChartDescription& chart,
                bool crossHatch, double fontUnitsPerPoint);

}  // namespace quillon
