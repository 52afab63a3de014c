#pragma once
// The sensitivity and risk window of an analysis: the tornado of the NPV swings and their table,
// the ranges of the inputs to edit, the risk analysis, run in the background, with its
// histogram and summary sentence, and the named scenarios.

#include <QList>
#include <QWidget>
#include <memory>

#include "risk/RiskAnalysis.h"
#include "risk/RiskView.h"

class QChartView;
class QCategoryAxis;
class QCheckBox;
class QGraphicsSimpleTextItem;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QThread;
class QTimer;

namespace quillon {

class NumericEntryWidget;
class ScenarioPage;

class frmRisk : public QWidget {
    Q_OBJECT
public:
    explicit frmRisk(QWidget* parent = nullptr);
    ~frmRisk() override;

    // After a change of the analysis: the sensitivity and the ranges again, and the risk analysis
    // again when it has figures shown or is running.
    void Refresh();

    void cmdRun_Click();
    void cmdCancel_Click();
    void cmdApply_Click();

    bool running() const { return thread_ != nullptr; }
    const SensitivityResult& sensitivity() const { return sensitivity_; }
    ScenarioPage* scenarioPage() const { return pnlScenarios_; }
    // The last finished risk analysis (ok false before the first).
    const RiskResult& risk() const { return risk_; }
    // The tornado's bar labels are shortened past this width (pixels of the window's font); the
    // full caption is the tooltip of its bar.
    int tornadoLabelLimit() const;
    // The tooltip of the tornado at a point of its view (empty away from the bars' rows).
    QString tornadoToolTipAt(const QPoint& viewportPos) const;
    // The labels beside the tornado's bars, from the bottom bar up.
    const QList<QGraphicsSimpleTextItem*>& tornadoLabels() const { return tornadoLabels_; }

Q_SIGNALS:
    void riskFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RangeFields {
        QString key;
        NumericEntryWidget* low;
        NumericEntryWidget* likely;
        NumericEntryWidget* high;
        QCheckBox* fixed;
        QLabel* varied;
    };

    void build();
    QWidget* buildSensitivityTab();
    QWidget* buildRangesTab();
    void addRangeRow(QGridLayout* grid, int i, const RiskInput& input);
    QWidget* buildRiskTab();
    QHBoxLayout* buildMessageRow();
    void connectControls();
    void fitToScreen();
    void LocalizeForm();
    void DisplaySensitivity();
    void drawTornado(const TornadoChartData& t);
    void fillSwingsTable();
    void DisplayRanges();
    void DisplayRisk();
    void onRunFinished();
    void stopRun();
    void setBusy(bool busy);
    void showRiskHint();
    void placeTornadoLabels();

    SensitivityResult sensitivity_;
    RiskResult risk_;
    bool rerun_ = false;  // start again when the run under way ends (the analysis changed)
    int periodYears_ = 1;
    int runsAsked_ = 0;
    int runSerial_ = 0;  // which run the finished signal belongs to

    QThread* thread_ = nullptr;
    std::shared_ptr<RiskControl> control_;
    std::shared_ptr<RiskResult> pending_;
    QTimer* progressTimer_;

    QTabWidget* itbRisk_;
    QChartView* graTornado_;
    QStringList tornadoTips_;  // per category of the tornado's axis, from the bottom
    QList<QGraphicsSimpleTextItem*> tornadoLabels_;
    QCategoryAxis* tornadoAxis_ = nullptr;
    AxisTickMarks tornadoTicks_;
    QTableWidget* tgrdSwings_;
    QWidget* pnlRanges_;
    QList<RangeFields> rangeFields_;
    QPushButton* cmdApply_;
    QStackedWidget* stkRisk_;
    QLabel* lblRiskHint_;
    QChartView* graRisk_;
    QLabel* lblSummary_;
    QLabel* lblMessage_;
    QProgressBar* pnlProgress_;
    QPushButton* cmdRun_;
    QPushButton* cmdCancel_;
    QPushButton* cmdClose_;
    ScenarioPage* pnlScenarios_;
};

}  // namespace quillon
