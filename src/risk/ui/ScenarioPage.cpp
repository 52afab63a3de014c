// The Scenarios page of the sensitivity and risk window.

#include "risk/ui/ScenarioPage.h"

#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "document/DocState.h"
#include "model/Params.h"
#include "results/ViewChart.h"
#include "results/ui/ChartPaneWidget.h"
#include "risk/RiskInputs.h"
#include "risk/RiskView.h"
#include "risk/ui/RiskWindowParts.h"
#include "support/DllLoadString.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/Txtnum.h"
#include "support/Util.h"
#include "support/ui/NumericEntryWidget.h"

namespace quillon {

namespace {

// Edits the scenarios held in Parms() and shows what the models make of them. Adding, renaming,
// deleting and applying values each work on a copy of the list, and setScenarios stores that copy
// once it is accepted, marks the document changed, refills the list widget and emits
// scenariosChanged. It reloads neither the value fields nor the results; Refresh does both. The
// rows of the list widget stand for the indices of Parms().Scenarios, so the two have to be kept
// in the same order.
constexpr const char* kModule = "RISK";

// The figure an input's field starts with for a scenario that sets none: the analysis's own.
double EnteredFigure(const RiskInput& in) { return in.get(Parms()); }

}  // namespace

// Builds the widgets without their texts, which LocalizeForm supplies. buildValues creates
// cmdApplyValues_, so it has to run before the connections are made.
ScenarioPage::ScenarioPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlScenarios"));
    auto* top = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    // The scenarios: the name field, the list and its buttons.
    auto* listColumn = new QVBoxLayout;
    lblScenarioName_ = new QLabel;
    txtScenarioName_ = new QLineEdit;
    txtScenarioName_->setObjectName(QStringLiteral("txtScenarioName"));
    // The field itself holds a typed or pasted name to this length, before AddScenario or
    // RenameScenario gets it.
    txtScenarioName_->setMaxLength(ScenarioMaxName);
    lblScenarioName_->setBuddy(txtScenarioName_);
    lstScenarios_ = new QListWidget;
    lstScenarios_->setObjectName(QStringLiteral("lstScenarios"));
    auto* buttons = new QHBoxLayout;
    cmdAdd_ = new QPushButton;
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    cmdRename_ = new QPushButton;
    cmdRename_->setObjectName(QStringLiteral("cmdRename"));
    cmdDelete_ = new QPushButton;
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(cmdRename_);
    buttons->addWidget(cmdDelete_);
    listColumn->addWidget(lblScenarioName_);
    listColumn->addWidget(txtScenarioName_);
    listColumn->addLayout(buttons);
    listColumn->addWidget(lstScenarios_, 1);
    upper->addLayout(listColumn, 1);
    upper->addWidget(buildValues(), 2);
    // The results: the table over the chart.
    tgrdScenarios_ = new QTableWidget;
    tgrdScenarios_->setObjectName(QStringLiteral("tgrdScenarios"));
    tgrdScenarios_->verticalHeader()->hide();
    tgrdScenarios_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    graScenarios_ = new QChartView(new QChart);
    graScenarios_->setObjectName(QStringLiteral("graScenarios"));
    graScenarios_->setRenderHint(QPainter::Antialiasing);
    graScenarios_->setMinimumHeight(240);
    // A splitter takes widgets and not layouts, so the upper layout needs a plain widget around
    // it.
    auto* upperPane = new QWidget;
    upperPane->setLayout(upper);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(upperPane);
    split->addWidget(tgrdScenarios_);
    split->addWidget(graScenarios_);
    top->addWidget(split);

    connect(cmdAdd_, &QPushButton::clicked, this, &ScenarioPage::cmdAdd_Click);
    connect(cmdRename_, &QPushButton::clicked, this, &ScenarioPage::cmdRename_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &ScenarioPage::cmdDelete_Click);
    connect(cmdApplyValues_, &QPushButton::clicked, this, &ScenarioPage::cmdApplyValues_Click);
    // currentRowChanged also fires when code changes the row, which is why select, Refresh and
    // setScenarios block the list's signals.
    connect(lstScenarios_, &QListWidget::currentRowChanged, this,
            &ScenarioPage::lstScenarios_Click);
    // Enter in the name field adds a scenario, even while one is selected; renaming takes the
    // button.
    connect(txtScenarioName_, &QLineEdit::returnPressed, this, &ScenarioPage::cmdAdd_Click);
}

// The figures of the scenario selected: per input, whether the scenario sets it and its figure.
QWidget* ScenarioPage::buildValues() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    // Lets the panel follow the width of the scroll area instead of keeping its own size.
    scroll->setWidgetResizable(true);
    pnlScenarioValues_ = new QWidget;
    pnlScenarioValues_->setObjectName(QStringLiteral("pnlScenarioValues"));
    scroll->setWidget(pnlScenarioValues_);
    auto* grid = new QGridLayout(pnlScenarioValues_);
    for (int c = 0; c < 3; ++c) {
        lblValuesHead_[c] = new QLabel;
        grid->addWidget(lblValuesHead_[c], 0, c);
    }
    const QList<RiskInput>& inputs = RiskInputs();
    for (int i = 0; i < inputs.size(); ++i) {
        const RiskInput& in = inputs[i];
        // The input's position makes the object names unique; reordering RiskInputs would change
        // which input a name stands for.
        const QString n = QString::number(i);
        ValueFields f;
        f.key = in.key;
        f.use = new QCheckBox;
        f.use->setObjectName(QStringLiteral("chkInScenario") + n);
        // This descriptor only serves until the first DisplayValues, which gives the field a new
        // one fitted to the figure shown.
        f.value = new NumericEntryWidget(
            QStringLiteral("tnmValue") + n, QStringLiteral("spnValue") + n,
            RiskRangeFieldTag(in.range, RiskRangeRec{}, RiskInputDecimals(in)), 14);
        // toggled fires only on a change, so the state that goes with the unticked box has to be
        // set by hand.
        f.value->setEnabled(false);
        NumericEntryWidget* const value = f.value;
        connect(f.use, &QCheckBox::toggled, value, &QWidget::setEnabled);
        auto* caption = new QLabel(in.caption);
        // The buddy is the entry field inside the widget, so that the caption leads to the place
        // where the figure is typed.
        caption->setBuddy(f.value->field());
        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(f.use, i + 1, 1, Qt::AlignCenter);
        grid->addWidget(f.value, i + 1, 2);
        valueFields_ << f;
    }
    // The empty row after the last input takes the spare height, which keeps the input rows
    // together at the top.
    grid->setRowStretch(static_cast<int>(inputs.size()) + 1, 1);
    layout->addWidget(scroll, 1);
    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch();
    cmdApplyValues_ = new QPushButton;
    cmdApplyValues_->setObjectName(QStringLiteral("cmdApplyValues"));
    applyRow->addWidget(cmdApplyValues_);
    layout->addLayout(applyRow);
    return box;
}

void ScenarioPage::LocalizeForm() {
    lblScenarioName_->setText(DllLoadString(26438));
    txtScenarioName_->setToolTip(DllLoadString(26439));
    cmdAdd_->setText(DllLoadString(26431));
    cmdRename_->setText(DllLoadString(26432));
    cmdDelete_->setText(DllLoadString(26433));
    lblValuesHead_[0]->setText(DllLoadString(23940));
    lblValuesHead_[1]->setText(DllLoadString(26445));
    lblValuesHead_[2]->setText(DllLoadString(26446));
    cmdApplyValues_->setText(DllLoadString(26447));
}

// Checks the row against Parms() because the stored list may have changed since the widget was
// filled: row 2 with two scenarios stored gives -1.
int ScenarioPage::selected() const {
    const int row = lstScenarios_->currentRow();
    return row >= 0 && row < Parms().Scenarios.size() ? row : -1;
}

// With the signal blocked the value fields do not follow, so the caller has to see that they are
// reloaded. An index of -1 leaves nothing selected.
void ScenarioPage::select(int index) {
    const QSignalBlocker block(lstScenarios_);
    lstScenarios_->setCurrentRow(index);
}

void ScenarioPage::Refresh() {
    GuardedVoid(TraceCat::Views, kModule, "ScenarioPage::Refresh", [&] {
        const int keep = selected();
        // The name comes from the widget, as Parms() may already hold another list, and it must be
        // read before clear() deletes the items.
        const QString keepName = keep >= 0 ? lstScenarios_->item(keep)->text() : QString();
        {
            // Clearing and filling move the current row, which would otherwise run DisplayValues
            // on a half-filled list.
            const QSignalBlocker block(lstScenarios_);
            lstScenarios_->clear();
            for (const ScenarioRec& s : Parms().Scenarios) lstScenarios_->addItem(s.name);
        }
        // The same scenario stays selected when it is still there, else the first one.
        int row = Parms().Scenarios.isEmpty() ? -1 : 0;
        // The distance from the start of the list is the index: a pointer to the third scenario
        // gives row 2.
        if (const ScenarioRec* s = FindScenario(Parms().Scenarios, keepName))
            row = static_cast<int>(s - Parms().Scenarios.constData());
        select(row);
        DisplayValues();
        DisplayResults();
    });
}

void ScenarioPage::DisplayValues() {
    const int index = selected();
    const bool any = index >= 0;
    cmdRename_->setEnabled(any);
    cmdDelete_->setEnabled(any);
    cmdApplyValues_->setEnabled(any);
    pnlScenarioValues_->setEnabled(any);
    // Stands in when nothing is selected, so every field then shows the analysis's own figure,
    // unticked. It must outlive s, which may refer to it.
    const ScenarioRec none;
    const ScenarioRec& s = any ? Parms().Scenarios[index] : none;
    for (ValueFields& f : valueFields_) {
        const RiskInput* in = FindRiskInput(f.key);
        if (!in) continue;
        // Stays empty when the scenario does not set the input. Of two values with the same key
        // the later one is shown.
        std::optional<double> v;
        for (const ScenarioValue& sv : s.values)
            if (sv.key.compare(f.key, Qt::CaseInsensitive) == 0) v = sv.value;
        const double shown = v.value_or(EnteredFigure(*in));
        // The field takes the figure shown even where the analysis's own lies outside its range.
        const RiskRangeRec around{f.key, shown, shown, shown};
        // The descriptor goes in before the value so that the field already allows it: a range of
        // 0 to 100 and a figure of 130 give a field of 0 to 130. ScenarioProblems still measures
        // by in->range, so 130 is refused when it is ticked and applied.
        f.value->field()->setTag(RiskRangeFieldTag(in->range, around, RiskInputDecimals(*in)));
        tnmSetValue(*f.value->field(), shown);
        f.use->setChecked(v.has_value());
        // Set directly because setChecked emits toggled only when the tick changes.
        f.value->setEnabled(v.has_value());
    }
}

void ScenarioPage::DisplayResults() {
    const ParameterSet& p = Parms();
    // The same limits as in RunScenario, so the table has one column for each year of savings.
    const int years = std::clamp(p.NumYears, 1, MaxYears);
    // Runs the models once for each case, the base case included. The outcome is kept in figures_
    // so that drawChart need not run them again.
    figures_ = RunScenarios(p);
    const QList<QStringList> rows = ScenarioTextRows(figures_, years);
    tgrdScenarios_->clear();
    tgrdScenarios_->setColumnCount(static_cast<int>(rows.value(0).size()));
    tgrdScenarios_->setHorizontalHeaderLabels(rows.value(0));
    // The first of the rows holds the headings, so row r of the text goes to table row r - 1.
    tgrdScenarios_->setRowCount(static_cast<int>(rows.size()) - 1);
    for (int r = 1; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tgrdScenarios_->setItem(r - 1, c, item);
        }
    tgrdScenarios_->resizeColumnsToContents();
    drawChart();
}

// One line of cumulative savings per case over the years.
void ScenarioPage::drawChart() {
    QChart* chart = graScenarios_->chart();
    // The chart object is reused, so the old lines and axes have to go before new ones are added.
    ClearChart(chart);
    chart->setTitle(DllLoadString(26437));
    const ScenarioChartData c =
        BuildScenarioChart(figures_, std::clamp(Parms().NumYears, 1, MaxYears));
    auto* years = new QBarCategoryAxis;
    years->append(c.years);
    chart->addAxis(years, Qt::AlignBottom);
    // Takes 0 into the axis: savings from 120 to 300 ask for 0 to 300, and savings from -50 to -10
    // for -50 to 0.
    const AxisTickMarks ticks = MoneyAxisTicks(std::min(0.0, c.min), std::max(0.0, c.max));
    QCategoryAxis* money = TickAxis(ticks);
    chart->addAxis(money, Qt::AlignLeft);
    for (int i = 0; i < c.lines.size(); ++i) {
        auto* line = new QLineSeries;
        line->setName(c.names[i]);
        // A bar category axis centres category i on i, so the year's index serves as the x value.
        for (int y = 0; y < c.lines[i].size(); ++y) line->append(y, c.lines[i][y]);
        // The series must be in the chart before axes can be attached to it. The chart's theme
        // also colours it on being added, so the pen is read only afterwards and just its style is
        // changed.
        chart->addSeries(line);
        // Each case has its own dash pattern beside its colour.
        QPen pen = line->pen();
        pen.setStyle(SeriesPenStyle(i));
        line->setPen(pen);
        line->attachAxis(years);
        line->attachAxis(money);
    }
    // Set again after the lines are attached, so that the axis ends at the ticks whatever
    // attaching did to its range.
    money->setRange(ticks.min, ticks.max);
    DescribeChartView(graScenarios_, DllLoadString(26437));
}

void ScenarioPage::setScenarios(const QList<ScenarioRec>& list, int index) {
    Parms().Scenarios = list;
    MarkChanged();
    {
        const QSignalBlocker block(lstScenarios_);
        lstScenarios_->clear();
        for (const ScenarioRec& s : list) lstScenarios_->addItem(s.name);
    }
    // Holds the index to the new list: deleting the last of three passes 2 and selects 1, and
    // deleting the only one gives -1, no selection.
    select(std::min(index, static_cast<int>(list.size()) - 1));
    // Comes last, when the stored list, the widget and the selection agree, so a slot that calls
    // Refresh finds the selected scenario by its name.
    emit scenariosChanged();
}

void ScenarioPage::cmdAdd_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdAdd_Click", [&] {
        // Works on a copy, so a refused name leaves the stored scenarios as they were.
        QList<ScenarioRec> list = Parms().Scenarios;
        QString error;
        if (!AddScenario(list, txtScenarioName_->text(), &error)) {
            MsgBoxExclaim(error);
            return;
        }
        // Emptied only on success; a refused name stays in the field to be corrected.
        txtScenarioName_->clear();
        setScenarios(list, static_cast<int>(list.size()) - 1);
    });
}

void ScenarioPage::cmdRename_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdRename_Click", [&] {
        const int index = selected();
        if (index < 0) return;
        QList<ScenarioRec> list = Parms().Scenarios;
        QString error;
        if (!RenameScenario(list, index, txtScenarioName_->text(), &error)) {
            MsgBoxExclaim(error);
            return;
        }
        // A rename that changes nothing must not mark the document changed or announce new
        // scenarios.
        if (list == Parms().Scenarios) return;
        txtScenarioName_->clear();
        setScenarios(list, index);
    });
}

void ScenarioPage::cmdDelete_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdDelete_Click", [&] {
        const int index = selected();
        if (index < 0) return;
        QList<ScenarioRec> list = Parms().Scenarios;
        if (MsgBoxQuestion(sPrint(DllLoadString(26444), {list[index].name}),
                           MsgStyle::YesNo | MsgStyle::Question) != MsgResult::Yes)
            return;
        list.removeAt(index);
        // The index is kept, so the scenario after the deleted one moves up into the selection.
        setScenarios(list, index);
    });
}

void ScenarioPage::cmdApplyValues_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdApplyValues_Click", [&] {
        const int index = selected();
        if (index < 0 || !ValidateAlltnms(pnlScenarioValues_)) return;
        QList<ScenarioRec> list = Parms().Scenarios;
        // Indexing the non-const copy detaches it from the shared data, so writing through s does
        // not reach Parms().
        ScenarioRec& s = list[index];
        // The values are rebuilt from the ticked fields alone, so an unticked input goes back to
        // the analysis's own figure.
        s.values.clear();
        for (const ValueFields& f : valueFields_)
            if (f.use->isChecked()) s.values.append({f.key, tnmGetValueToStore(*f.value->field())});
        // Checked before storing: on a problem the stored scenario is unchanged and the fields
        // keep what was entered.
        if (const QStringList problems = ScenarioProblems(s); !problems.isEmpty()) {
            MsgBoxExclaim(problems.join(QLatin1Char('\n')));
            return;
        }
        if (list == Parms().Scenarios) return;
        setScenarios(list, index);
    });
}

void ScenarioPage::lstScenarios_Click() {
    // Only the value fields depend on the selection. The table and chart show all cases, so the
    // models are not run here.
    GuardedVoid(TraceCat::Events, kModule, "lstScenarios_Click", [&] { DisplayValues(); });
}

}  // namespace quillon
