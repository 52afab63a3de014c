#include "results/ui/ChartPaneWidget.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <algorithm>

#include "support/DllLoadString.h"

namespace quillon {

namespace {

// Qt Charts gives each label of an axis an equal share of the plot's length, less a padding on
// either side, and shortens a label that does not fit its share: a category axis with n points
// has n + 1 shares across, the value axis with n intervals (labels at the n + 1 tick values and an
// empty one at its start) n + 2 shares up.
constexpr qreal kLabelPadding = 4;
constexpr qreal kTextMargin = 1;
constexpr int kMostIntervals = 20;
constexpr int kMostRefits = 4;

// The marker image of a line set: its shape in its colour, a white rim so that it stands out on
// the line.
QImage MarkerImage(int shape, const QColor& colour, int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(colour);
    const QRectF r(1, 1, size - 2, size - 2);
    switch (shape) {
    case 1: p.drawRect(r); break;
    case 2:
        p.drawPolygon(QPolygonF{QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()});
        break;
    case 3:
        p.drawPolygon(
            QPolygonF{QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                      QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())});
        break;
    default: p.drawEllipse(r); break;
    }
    return img;
}

bool PointLabelsFitSideBySide(QBarCategoryAxis* axis, const QFont& font, qreal plotWidth) {
    const QStringList labels = axis->categories();
    if (labels.isEmpty()) return true;
    const QFontMetricsF fm(font);
    qreal widest = 0;
    for (const QString& l : labels) widest = std::max(widest, fm.horizontalAdvance(l));
    const qreal room = plotWidth / (labels.size() + 1) - 2 * kLabelPadding;
    return widest + 2 * kTextMargin + 1 <= room;
}

int IntervalsThatFit(QCategoryAxis* axis, qreal plotHeight) {
    const QFontMetricsF fm(axis->labelsFont());
    const qreal share = fm.height() + 2 * kTextMargin + 2 * kLabelPadding + 1;
    return std::clamp(static_cast<int>(plotHeight / share) - 2, 1, kMostIntervals);
}

}  // namespace

QBrush SeriesBarBrush(int set, const QColor& colour) {
    const Qt::BrushStyle hatch = SeriesHatch(set);
    if (hatch == Qt::NoBrush) return QBrush(colour);
    QImage tile(12, 12, QImage::Format_ARGB32_Premultiplied);
    tile.fill(colour);
    QPainter p(&tile);
    p.fillRect(tile.rect(),
               QBrush(colour.lightness() > 100 ? colour.darker(200) : colour.lighter(220), hatch));
    p.end();
    return QBrush(tile);
}

namespace {

// The view's name and description in the accessibility tree, on its viewport too (where the
// pointer and the focus are).
void SetChartViewAccessible(QChartView* view, const QString& name, const QString& description) {
    view->setAccessibleName(name);
    view->setAccessibleDescription(description);
    view->viewport()->setAccessibleName(name);
    view->viewport()->setAccessibleDescription(description);
}

}  // namespace

void DescribeChartView(QChartView* view, const QString& fallback) {
    QChart* chart = view->chart();
    const QString title = chart ? chart->title().simplified() : QString();
    QStringList names;
    for (QAbstractSeries* series : chart ? chart->series() : QList<QAbstractSeries*>()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets()) names << set->label().simplified();
        } else if (!series->name().isEmpty()) {
            names << series->name().simplified();
        }
    }
    names.removeAll(QString());
    SetChartViewAccessible(
        view, title.isEmpty() ? fallback : title,
        names.isEmpty()
            ? QString()
            : DllLoadString(26503) + names.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

ChartPaneWidget::ChartPaneWidget(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    // The view's own chart is replaced by each description; setChart does not delete the chart it
    // replaces, so that is done here.
    chart()->setAnimationOptions(QChart::NoAnimation);
}

void ChartPaneWidget::setDescription(const ChartDescription& d) {
    desc_ = d;
    auto* c = new QChart();
    c->setAnimationOptions(QChart::NoAnimation);
    // Narrow outer margins leave the plot the room for its point labels.
    c->setMargins(QMargins(4, 4, 4, 4));
    c->layout()->setContentsMargins(2, 2, 2, 2);
    c->setBackgroundRoundness(0);
    c->setTitle(d.title);
    QFont titleFont = c->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() + 1);
    c->setTitleFont(titleFont);

    xAxis_ = new QBarCategoryAxis();
    xAxis_->append(d.pointLabels);
    pointFont_ = xAxis_->labelsFont();
    // Labels at the tick values, so the axis reads 0, step, ..., maximum.
    yAxis_ = new QCategoryAxis();
    yAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    yAxis_->setTitleText(d.yAxisTitle);
    ticks_ = ValueAxisTicks();
    setValueTicks(ChooseValueAxisTicks(d.yAxisMax, kMostIntervals));
    c->addAxis(xAxis_, Qt::AlignBottom);
    c->addAxis(yAxis_, Qt::AlignLeft);

    if (d.kind == ChartKind::Line) {
        for (int s = 0; s < d.sets.size(); ++s) {
            auto* line = new QLineSeries();
            line->setName(d.sets[s].legend);
            for (int p = 0; p < d.sets[s].values.size(); ++p) line->append(p, d.sets[s].values[p]);
            const QColor colour =
                s < d.colours.size() ? PaletteColour(d.colours[s]) : line->pen().color();
            QPen pen(colour);
            pen.setWidth(3);
            pen.setStyle(SeriesPenStyle(s));
            line->setPen(pen);
            // Each line has its own marker shape, so the lines differ by more than colour.
            constexpr int kMarker = 11;
            line->setMarkerSize(kMarker);
            line->setLightMarker(MarkerImage(SeriesMarkerShape(s), colour, kMarker));
            line->setPointsVisible(true);
            c->addSeries(line);
            line->attachAxis(xAxis_);
            line->attachAxis(yAxis_);
        }
    } else {
        auto* bars = new QBarSeries();
        for (int s = 0; s < d.sets.size(); ++s) {
            auto* set = new QBarSet(d.sets[s].legend);
            for (double v : d.sets[s].values) set->append(v);
            // A one-set chart gives every bar the same palette colour; the first entry serves.
            const int colourIndex = d.colourPerPoint ? 0 : s;
            if (colourIndex < d.colours.size()) {
                set->setColor(PaletteColour(d.colours[colourIndex]));
                set->setBorderColor(PaletteColour(d.colours[colourIndex]).darker(130));
            }
            set->setBrush(SeriesBarBrush(s, set->color()));
            bars->append(set);
        }
        c->addSeries(bars);
        bars->attachAxis(xAxis_);
        bars->attachAxis(yAxis_);
    }
    // Attaching a series may widen the value range to the data; the axis keeps the maximum.
    yAxis_->setRange(0, ticks_.max);
    c->legend()->setVisible(d.showLegend);
    // The legend shows each line's marker, so it tells the lines apart as the plot does.
    if (d.kind == ChartKind::Line) c->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    c->legend()->setAlignment(Qt::AlignBottom);
    connect(c, &QChart::plotAreaChanged, this, [this] {
        if (refits_ < kMostRefits) {
            ++refits_;
            fitAxes();
        }
    });
    // The chart in the accessibility tree: its title, and its sets and points.
    SetChartViewAccessible(this, ChartAccessibleName(d), ChartAccessibleDescription(d));
    QChart* old = chart();
    setChart(c);
    delete old;
    refits_ = 0;
    fitAxes();
}

void ChartPaneWidget::setValueTicks(const ValueAxisTicks& ticks) {
    if (ticks.values == ticks_.values && ticks.labels == ticks_.labels) return;
    ticks_ = ticks;
    for (const QString& label : yAxis_->categoriesLabels()) yAxis_->remove(label);
    yAxis_->setStartValue(0);
    for (int i = 0; i < ticks.values.size(); ++i) yAxis_->append(ticks.labels[i], ticks.values[i]);
    yAxis_->setRange(0, ticks.max);
}

void ChartPaneWidget::fitAxes() {
    if (!xAxis_ || !yAxis_) return;
    const QRectF plot = chart()->plotArea();
    if (plot.width() <= 0 || plot.height() <= 0) return;
    setValueTicks(ChooseValueAxisTicks(desc_.yAxisMax, IntervalsThatFit(yAxis_, plot.height())));
    // Point labels side by side in the chart's font, else side by side a point smaller, else
    // upright in the chart's font.
    QFont small = pointFont_;
    small.setPointSizeF(std::max(pointFont_.pointSizeF() - 1, 6.0));
    QFont font = pointFont_;
    int angle = 0;
    if (!PointLabelsFitSideBySide(xAxis_, pointFont_, plot.width())) {
        if (PointLabelsFitSideBySide(xAxis_, small, plot.width()))
            font = small;
        else
            angle = -90;
    }
    if (xAxis_->labelsFont() != font) xAxis_->setLabelsFont(font);
    if (xAxis_->labelsAngle() != angle) xAxis_->setLabelsAngle(angle);
}

void ChartPaneWidget::resizeEvent(QResizeEvent* event) {
    refits_ = 0;
    QChartView::resizeEvent(event);
}

}  // namespace quillon
