// Chart painting: a chart printed in the fixed box of a report page, and a chart description
// drawn into any box with a painter (title, legend, value axis, point labels, bars or lines).

#include "report/ChartPainting.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "report/PageLayout.h"
#include "report/PageLayoutFrame.h"
#include "results/ViewChart.h"

namespace quillon {

using page_layout::Frame;
using page_layout::kUnitsPerPoint;

// ---- A chart on the page ------------------------------------------------------------------------

bool PageLayout::PrintFormsGraph(const ChartDescription& chart, bool crossHatch) {
    return Frame("PrintFormsGraph", [&] {
        s_.setFontSize(16);
        const double h = s_.textHeight();
        if (s_.y + 14 * h >= m_.Bottom) {
            if (!NewPageAndStart()) return false;
            s_.setFontSize(16);
        }
        const double boxWidth = 44 * s_.textWidth(QStringLiteral("H"));
        const QRectF box((s_.width() - boxWidth) / 2, s_.y, boxWidth, 14 * h);
        QPainter* p = s_.painter();
        if (!p) return false;
        p->save();
        PaintChart(*p, box, chart, crossHatch, kUnitsPerPoint);
        p->restore();
        s_.y += 15 * h;
        s_.x = 0;
        return true;
    });
}

// ---- Painting a chart description ---------------------------------------------------------------

namespace {

// A chart title takes at most this many lines.
constexpr int kChartTitleLines = 3;

Qt::BrushStyle HatchPattern(int i) {
    static const Qt::BrushStyle patterns[] = {
        Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern, Qt::CrossPattern,
        Qt::HorPattern,   Qt::VerPattern,   Qt::Dense5Pattern};
    return patterns[i % 7];
}

// The pen of a line set: its colour and dash pattern, or black and the dash pattern alone.
QPen LinePen(const ChartDescription& d, bool crossHatch, int set, double unitsPerPoint);

// Paints the legend of the chart's sets above bottom, the label font current; returns the new
// bottom of the room above it (with hatchOverlay a swatch carries its set's hatch over its
// fill). The entries flow into as many centred rows as they need; an
// entry wider than the box is cut with an ellipsis (the full name stands in the table above the
// chart).
template <typename BrushOf>
double PaintLegend(QPainter& painter, const QRectF& box, const ChartDescription& d,
                   const QFontMetricsF& lm, double bottom, double unitsPerPoint,
                   const BrushOf& brushOf, bool crossHatch, bool hatchOverlay) {
    const int sets = static_cast<int>(d.sets.size());
    const double sw = lm.height();
    const double room = box.width() - 2 * sw;
    QStringList texts;
    QList<double> widths;
    for (const ChartSet& s : d.sets) {
        texts << lm.elidedText(s.legend, Qt::ElideRight, room - sw * 2.2);
        widths << sw * 1.2 + lm.horizontalAdvance(texts.last()) + sw;
    }
    QList<QPair<int, int>> rows;  // first entry, one past the last
    double rowWidth = 0;
    for (int s = 0; s < sets; ++s) {
        if (rows.isEmpty() || rowWidth + widths[s] > room) {
            rows.append({s, s});
            rowWidth = 0;
        }
        rows.last().second = s + 1;
        rowWidth += widths[s];
    }
    double ly = bottom - lm.height() * rows.size();
    bottom = ly - lm.height() * 0.5;
    for (const auto& [from, to] : rows) {
        double total = 0;
        for (int s = from; s < to; ++s) total += widths[s];
        double lx = box.left() + std::max(sw, (box.width() - total) / 2);
        for (int s = from; s < to; ++s) {
            painter.setPen(QPen(Qt::black, unitsPerPoint * 0.5));
            const QRectF swatch(lx, ly + lm.height() * 0.15, sw * 0.8, sw * 0.7);
            if (d.kind == ChartKind::Line) {
                // A line's entry shows a piece of the line, dash pattern and all.
                painter.setPen(LinePen(d, crossHatch, s, unitsPerPoint));
                painter.drawLine(QPointF(swatch.left() - sw * 0.3, swatch.center().y()),
                                 QPointF(swatch.right() + sw * 0.2, swatch.center().y()));
                painter.setPen(QPen(Qt::black, unitsPerPoint * 0.5));
            } else {
                painter.setBrush(brushOf(s, 0));
                painter.drawRect(swatch);
            }
            if (hatchOverlay && SeriesHatch(s) != Qt::NoBrush) {
                painter.setBrush(QBrush(QColor(0, 0, 0, 110), SeriesHatch(s)));
                painter.drawRect(swatch);
            }
            painter.setBrush(Qt::NoBrush);
            painter.drawText(QPointF(lx + sw * 1.2, ly + lm.ascent()), texts[s]);
            lx += widths[s];
        }
        ly += lm.height();
    }
    return bottom;
}

// The report font of a chart at a size in points, scaled to the painter's units.
QFont ChartFont(double points, bool bold, double unitsPerPoint) {
    QFont f = ReportFont(QStringLiteral("Arial"), points, bold ? PrintStyle::Bold : 0);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * unitsPerPoint))));
    return f;
}

// The fill of one bar or legend swatch: a black hatch pattern or the set's (or point's) colour.
QBrush ChartBrush(const ChartDescription& d, bool crossHatch, int set, int point) {
    const int k = d.colourPerPoint ? point : set;
    if (crossHatch) return QBrush(Qt::black, HatchPattern(k));
    const int colour =
        d.colours.isEmpty() ? 0 : d.colours.value(d.colourPerPoint ? 0 : k, d.colours.first());
    return QBrush(PaletteColour(colour));
}

QPen LinePen(const ChartDescription& d, bool crossHatch, int set, double unitsPerPoint) {
    QPen pen(crossHatch ? QColor(Qt::black) : ChartBrush(d, crossHatch, set, 0).color(),
             unitsPerPoint * 1.5);
    // Told apart by the dash pattern as well as the colour; black lines by it alone.
    pen.setStyle(crossHatch ? static_cast<Qt::PenStyle>(1 + set % 5) : SeriesPenStyle(set));
    return pen;
}

// Paints the title at the top of the box, the title font current; returns the top of the room
// below it. A title wider than the box wraps onto a few centred lines.
double PaintChartTitle(QPainter& painter, const QRectF& box, const ChartDescription& d,
                       const QFontMetricsF& tm) {
    double top = box.top() + tm.height() * 0.5;
    if (d.title.trimmed().isEmpty()) return top;
    const double titleWidth = box.width() - tm.height();
    for (const QString& line :
         WrapTextToLines(d.title.trimmed(), titleWidth, kChartTitleLines,
                         [&](const QString& t) { return tm.horizontalAdvance(t); })) {
        painter.drawText(QRectF(box.left(), top, box.width(), tm.height()), Qt::AlignCenter, line);
        top += tm.height();
    }
    return top + tm.height() * 0.3;
}

// True when the chart shows a legend: asked for, and at least one set has a name.
bool HasLegend(const ChartDescription& d) {
    return d.showLegend && !d.sets.isEmpty() &&
           std::any_of(d.sets.begin(), d.sets.end(),
                       [](const ChartSet& s) { return !s.legend.isEmpty(); });
}

// Paints the value axis title turned upright along the left edge between top and bottom, if
// the chart has one; returns the width it takes.
double PaintValueAxisTitle(QPainter& painter, const QRectF& box, const ChartDescription& d,
                           const QFontMetricsF& lm, double top, double bottom) {
    if (d.yAxisTitle.trimmed().isEmpty()) return 0;
    painter.save();
    painter.translate(box.left() + lm.height() * 0.3, (top + bottom) / 2);
    painter.rotate(-90);
    painter.drawText(QRectF(-(bottom - top) / 2, 0, bottom - top, lm.height()), Qt::AlignCenter,
                     d.yAxisTitle);
    painter.restore();
    return lm.height() * 1.2;
}

// The plot area and its value scale: a value's height from 0 up to the axis maximum.
struct ValueScale {
    QRectF plot;
    double max;
    double yOf(double v) const {
        return plot.bottom() - std::clamp(v, 0.0, max) / max * plot.height();
    }
};

// Paints the grid lines with their tick labels left of the plot, then the two axes.
void PaintValueGrid(QPainter& painter, const QRectF& box, const ValueScale& scale,
                    const ValueAxisTicks& ticks, const QFontMetricsF& lm, double unitsPerPoint) {
    const QRectF& plot = scale.plot;
    painter.setPen(QPen(Qt::gray, unitsPerPoint * 0.3));
    for (int i = 0; i < ticks.values.size(); ++i) {
        const double ty = scale.yOf(ticks.values[i]);
        painter.drawLine(QPointF(plot.left(), ty), QPointF(plot.right(), ty));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(box.left(), ty - lm.height() / 2,
                                plot.left() - box.left() - lm.height() * 0.3, lm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, ticks.labels[i]);
        painter.setPen(QPen(Qt::gray, unitsPerPoint * 0.3));
    }
    painter.setPen(QPen(Qt::black, unitsPerPoint * 0.6));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
}

// Paints each point's label centred under its slot of the plot.
void PaintPointLabels(QPainter& painter, const QRectF& plot, const ChartDescription& d,
                      const QFontMetricsF& lm, double slot) {
    for (int p = 0; p < d.pointLabels.size(); ++p)
        painter.drawText(
            QRectF(plot.left() + p * slot, plot.bottom() + lm.height() * 0.2, slot, lm.height()),
            Qt::AlignCenter, d.pointLabels[p]);
}

// Paints one line per set through the middles of the point slots; with crossHatch the lines
// are black and told apart by their dash pattern.
void PaintLines(QPainter& painter, const ValueScale& scale, const ChartDescription& d,
                bool crossHatch, double unitsPerPoint, double slot) {
    const int points = static_cast<int>(d.pointLabels.size());
    for (int s = 0; s < d.sets.size(); ++s) {
        painter.setPen(LinePen(d, crossHatch, s, unitsPerPoint));
        QPolygonF line;
        for (int p = 0; p < points && p < d.sets[s].values.size(); ++p)
            line << QPointF(scale.plot.left() + (p + 0.5) * slot, scale.yOf(d.sets[s].values[p]));
        painter.drawPolyline(line);
    }
}

// Paints the bars: in each point's slot a group of side-by-side bars, one per set.
void PaintBars(QPainter& painter, const ValueScale& scale, const ChartDescription& d,
               bool crossHatch, double unitsPerPoint, double slot) {
    const int points = static_cast<int>(d.pointLabels.size());
    const int sets = static_cast<int>(d.sets.size());
    const QRectF& plot = scale.plot;
    const double groupWidth = slot * 0.7;
    const double barWidth = sets > 0 ? groupWidth / sets : groupWidth;
    painter.setPen(QPen(Qt::black, unitsPerPoint * 0.3));
    for (int s = 0; s < sets; ++s) {
        for (int p = 0; p < points && p < d.sets[s].values.size(); ++p) {
            const double bx = plot.left() + p * slot + (slot - groupWidth) / 2 + s * barWidth;
            const double by = scale.yOf(d.sets[s].values[p]);
            painter.setBrush(ChartBrush(d, crossHatch, s, p));
            painter.drawRect(QRectF(bx, by, barWidth, plot.bottom() - by));
            // In colour the sets after the first carry a hatch over their colour as well.
            if (!crossHatch && !d.colourPerPoint && SeriesHatch(s) != Qt::NoBrush) {
                painter.setBrush(QBrush(QColor(0, 0, 0, 110), SeriesHatch(s)));
                painter.drawRect(QRectF(bx, by, barWidth, plot.bottom() - by));
            }
        }
    }
}

}  // namespace

void PaintChart(QPainter& painter, const QRectF& box, const ChartDescription& d, bool crossHatch,
                double unitsPerPoint) {
    const QFont titleFont = ChartFont(10, true, unitsPerPoint);
    const QFont labelFont = ChartFont(7, false, unitsPerPoint);
    const QFontMetricsF tm(titleFont), lm(labelFont);

    painter.setPen(QPen(Qt::black, unitsPerPoint * 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);

    painter.setFont(titleFont);
    const double top = PaintChartTitle(painter, box, d, tm);

    // Legend along the bottom.
    double bottom = box.bottom() - lm.height() * 0.5;
    painter.setFont(labelFont);
    if (HasLegend(d)) {
        const auto brushOf = [&](int set, int point) {
            return ChartBrush(d, crossHatch, set, point);
        };
        // The swatches of coloured bars carry their hatch as the bars do.
        const bool overlay = !crossHatch && !d.colourPerPoint && d.kind != ChartKind::Line;
        bottom =
            PaintLegend(painter, box, d, lm, bottom, unitsPerPoint, brushOf, crossHatch, overlay);
    }

    // Value axis: ticks from 0 to the maximum, their labels and the axis title left of the plot.
    const ValueAxisTicks ticks = ChooseValueAxisTicks(d.yAxisMax, 8);
    double labelWidth = 0;
    for (const QString& l : ticks.labels)
        labelWidth = std::max(labelWidth, lm.horizontalAdvance(l));
    const double plotLeft = box.left() + labelWidth + lm.height() +
                            PaintValueAxisTitle(painter, box, d, lm, top, bottom);
    const double plotBottom = bottom - lm.height() * 1.5;
    const QRectF plot(plotLeft, top + lm.height() * 0.5, box.right() - lm.height() - plotLeft,
                      plotBottom - top - lm.height() * 0.5);
    if (plot.width() <= 0 || plot.height() <= 0) return;
    const ValueScale scale{plot, ticks.max > 0 ? ticks.max : 1};
    PaintValueGrid(painter, box, scale, ticks, lm, unitsPerPoint);
    const int points = static_cast<int>(d.pointLabels.size());
    if (points == 0) return;

    const double slot = plot.width() / points;
    PaintPointLabels(painter, plot, d, lm, slot);
    if (d.kind == ChartKind::Line)
        PaintLines(painter, scale, d, crossHatch, unitsPerPoint, slot);
    else
        PaintBars(painter, scale, d, crossHatch, unitsPerPoint, slot);
}

}  // namespace quillon
