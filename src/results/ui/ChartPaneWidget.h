#pragma once
// The chart pane of the analysis window: draws a view's chart description with Qt Charts (bars for
// the cost views, lines for the summary).

#include <QChartView>

#include "results/ViewChart.h"

namespace quillon {

class ChartPaneWidget : public QChartView {
    Q_OBJECT
public:
    explicit ChartPaneWidget(QWidget* parent = nullptr);
    void setDescription(const ChartDescription& d);
    const ChartDescription& description() const { return desc_; }

private:
    ChartDescription desc_;
};

}  // namespace quillon
