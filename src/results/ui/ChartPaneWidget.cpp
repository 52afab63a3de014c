#include "results/ui/ChartPaneWidget.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

namespace quillon {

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
    c->setTitle(d.title);
    QFont titleFont = c->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() + 1);
    c->setTitleFont(titleFont);

    auto* xAxis = new QBarCategoryAxis();
    xAxis->append(d.pointLabels);
    auto* yAxis = new QValueAxis();
    yAxis->setRange(0, d.yAxisMax > 0 ? d.yAxisMax : 1);
    yAxis->setTitleText(d.yAxisTitle);
    yAxis->setLabelFormat(QStringLiteral("%g"));
    yAxis->applyNiceNumbers();
    if (yAxis->max() < d.yAxisMax) yAxis->setMax(d.yAxisMax);
    c->addAxis(xAxis, Qt::AlignBottom);
    c->addAxis(yAxis, Qt::AlignLeft);

    if (d.kind == ChartKind::Line) {
        for (int s = 0; s < d.sets.size(); ++s) {
            auto* line = new QLineSeries();
            line->setName(d.sets[s].legend);
            for (int p = 0; p < d.sets[s].values.size(); ++p) line->append(p, d.sets[s].values[p]);
            if (s < d.colours.size()) {
                QPen pen(PaletteColour(d.colours[s]));
                pen.setWidth(3);
                line->setPen(pen);
            }
            line->setPointsVisible(true);
            c->addSeries(line);
            line->attachAxis(xAxis);
            line->attachAxis(yAxis);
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
            bars->append(set);
        }
        c->addSeries(bars);
        bars->attachAxis(xAxis);
        bars->attachAxis(yAxis);
    }
    c->legend()->setVisible(d.showLegend);
    c->legend()->setAlignment(Qt::AlignBottom);
    QChart* old = chart();
    setChart(c);
    delete old;
}

}  // namespace quillon
