#pragma once
// The chart pane of the analysis window: draws a view's chart description with Qt Charts (bars for
// the cost views, lines for the summary). The value axis ends exactly on the description's
// maximum, with ticks that divide it and labels in the program's number formatting; the point
// labels stay whole: a point smaller, or turned upright, when the pane is too narrow for them
// side by side.

#include <QChartView>

#include "results/ViewChart.h"

QT_BEGIN_NAMESPACE
class QBarCategoryAxis;
class QCategoryAxis;
QT_END_NAMESPACE

namespace quillon {

// A bar set's fill that tells it from the others by more than colour: its colour, with the set's
// hatch (SeriesHatch) laid over it in a darker shade.
QBrush SeriesBarBrush(int set, const QColor& colour);
// Names a chart view for the accessibility tree after its chart's title (fallback when it has
// none) and describes it by the names of its series and bar sets.
void DescribeChartView(QChartView* view, const QString& fallback);

class ChartPaneWidget : public QChartView {
    Q_OBJECT
public:
    explicit ChartPaneWidget(QWidget* parent = nullptr);
    void setDescription(const ChartDescription& d);
    const ChartDescription& description() const { return desc_; }
    // The ticks the value axis shows now.
    const ValueAxisTicks& valueAxisTicks() const { return ticks_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Fits the value-axis ticks to the plot height and the point labels to its width.
    void fitAxes();
    void setValueTicks(const ValueAxisTicks& ticks);

    ChartDescription desc_;
    ValueAxisTicks ticks_;
    QCategoryAxis* yAxis_ = nullptr;
    QBarCategoryAxis* xAxis_ = nullptr;
    QFont pointFont_;  // the chart's own font of the point labels
    // Refits since the last resize or description: a refit changes the axes, which lays the chart
    // out again; the count keeps a layout that cannot settle from refitting for ever.
    int refits_ = 0;
};

}  // namespace quillon
