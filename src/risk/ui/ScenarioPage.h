#pragma once
// The Scenarios page of the sensitivity and risk window: the named scenarios of the analysis to
// add, rename and delete, the figures of the one selected, and the table and chart of the base
// case beside every scenario.

#include <QList>
#include <QWidget>

#include "risk/Scenarios.h"

class QChartView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace quillon {

class NumericEntryWidget;

class ScenarioPage : public QWidget {
    Q_OBJECT
public:
    explicit ScenarioPage(QWidget* parent = nullptr);

    // After a change of the analysis: the list, the figures and the results again.
    void Refresh();
    void LocalizeForm();

    void cmdAdd_Click();
    void cmdRename_Click();
    void cmdDelete_Click();
    void cmdApplyValues_Click();
    void lstScenarios_Click();

    const QList<ScenarioFigures>& figures() const { return figures_; }

Q_SIGNALS:
    // The scenarios of the analysis changed (the document is marked changed already).
    void scenariosChanged();

private:
    struct ValueFields {
        QString key;
        QCheckBox* use;
        NumericEntryWidget* value;
    };

    QWidget* buildValues();
    int selected() const;
    void select(int index);
    void DisplayValues();
    void DisplayResults();
    void drawChart();
    void setScenarios(const QList<ScenarioRec>& list, int select);

    QList<ScenarioFigures> figures_;
    QLabel* lblScenarioName_;
    QLineEdit* txtScenarioName_;
    QListWidget* lstScenarios_;
    QPushButton* cmdAdd_;
    QPushButton* cmdRename_;
    QPushButton* cmdDelete_;
    QWidget* pnlScenarioValues_;
    QList<ValueFields> valueFields_;
    QLabel* lblValuesHead_[3];
    QPushButton* cmdApplyValues_;
    QTableWidget* tgrdScenarios_;
    QChartView* graScenarios_;
};

}  // namespace quillon
