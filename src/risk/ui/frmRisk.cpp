// The sensitivity and risk window.

#include "risk/ui/frmRisk.h"

#include <QAbstractScrollArea>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "document/DocState.h"
#include "model/Params.h"
#include "results/ViewChart.h"
#include "results/ui/ChartPaneWidget.h"
#include "risk/BreakEven.h"
#include "risk/RiskInputs.h"
#include "risk/RiskReport.h"
#include "risk/RiskView.h"
#include "risk/ui/RiskWindowParts.h"
#include "risk/ui/ScenarioPage.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/Txtnum.h"
#include "support/Util.h"
#include "support/ui/Keyboard.h"
#include "support/ui/NumericEntryWidget.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

namespace {

constexpr const char* kModule = "RISK";

QString Money(double v) { return FmtCurrency(v, RoundWhole); }

// The tornado's labels are whole up to this many average characters of the window's font (the
// longest caption of the inputs fits), shortened with an ellipsis past it.
constexpr int kTornadoLabelChars = 90;
// Room the tornado needs besides its labels, in average characters across and text lines up.
constexpr int kTornadoPlotChars = 50;
constexpr int kTornadoExtraLines = 9;
// Each bar gets a line of its label's font plus this room.
constexpr int kCategoryLabelRoom = 12;
// Between the labels and the plot.
constexpr int kLabelGap = 8;

QTableWidgetItem* Cell(const QString& text, bool right) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The tornado's tooltip for an input: its caption and the NPV at its low and high figures.
QString TornadoTip(const QString& caption, const SensitivityRow& r) {
    return caption + QLatin1Char('\n') + DllLoadString(23944) + QStringLiteral(": ") +
           (r.atLow.ok ? Money(r.atLow.npv) : QStringLiteral("-")) + QLatin1Char('\n') +
           DllLoadString(23945) + QStringLiteral(": ") +
           (r.atHigh.ok ? Money(r.atHigh.npv) : QStringLiteral("-"));
}

}  // namespace

frmRisk::frmRisk(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmRisk"));
    SetHelpTopic(this, 70);
    build();
    LocalizeForm();
    Refresh();
    // Names for the accessibility tree: the tab control after the window, the panes after their
    // page, the range fields after their row and column.
    itbRisk_->setAccessibleName(windowTitle());
    for (int t = 0; t < itbRisk_->count(); ++t) {
        for (QAbstractScrollArea* pane :
             itbRisk_->widget(t)->findChildren<QAbstractScrollArea*>()) {
            if (pane->accessibleName().isEmpty())
                pane->setAccessibleName(NameFromCaption(itbRisk_->tabText(t)));
        }
    }
    tgrdSwings_->setAccessibleName(DllLoadString(26512));
    NameControlsFromCaptions(this);
}

frmRisk::~frmRisk() { stopRun(); }

void frmRisk::build() {
    auto* top = new QVBoxLayout(this);
    itbRisk_ = new QTabWidget(this);
    itbRisk_->setObjectName(QStringLiteral("itbRisk"));
    top->addWidget(itbRisk_);
    itbRisk_->addTab(buildSensitivityTab(), QString());
    itbRisk_->addTab(buildRangesTab(), QString());
    itbRisk_->addTab(buildRiskTab(), QString());
    pnlScenarios_ = new ScenarioPage;
    itbRisk_->addTab(pnlScenarios_, QString());
    connect(pnlScenarios_, &ScenarioPage::scenariosChanged, pnlScenarios_, &ScenarioPage::Refresh);
    top->addLayout(buildMessageRow());
    connectControls();
    setBusy(false);
    fitToScreen();
}

// Sensitivity: the tornado over the table of swings.
QWidget* frmRisk::buildSensitivityTab() {
    auto* sens = new QWidget;
    auto* sensLayout = new QVBoxLayout(sens);
    graTornado_ = new QChartView(new QChart);
    graTornado_->setObjectName(QStringLiteral("graTornado"));
    graTornado_->setRenderHint(QPainter::Antialiasing);
    graTornado_->viewport()->installEventFilter(this);
    connect(graTornado_->chart(), &QChart::plotAreaChanged, this, &frmRisk::placeTornadoLabels);
    // The tornado is as tall as its bars need (every label on its line) and scrolls.
    auto* tornadoScroll = new QScrollArea;
    tornadoScroll->setObjectName(QStringLiteral("scrTornado"));
    tornadoScroll->setWidgetResizable(true);
    tornadoScroll->setWidget(graTornado_);
    tgrdSwings_ = new QTableWidget(0, 8);
    tgrdSwings_->setObjectName(QStringLiteral("tgrdSwings"));
    tgrdSwings_->verticalHeader()->hide();
    tgrdSwings_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(tornadoScroll);
    split->addWidget(tgrdSwings_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({3000, 2000});  // shared in that proportion once the window is laid out
    sensLayout->addWidget(split);
    return sens;
}

// Ranges: low, likely and high of every input, with the button that applies them.
QWidget* frmRisk::buildRangesTab() {
    auto* ranges = new QWidget;
    auto* rangesLayout = new QVBoxLayout(ranges);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    pnlRanges_ = new QWidget;
    pnlRanges_->setObjectName(QStringLiteral("pnlRanges"));
    scroll->setWidget(pnlRanges_);
    auto* grid = new QGridLayout(pnlRanges_);
    grid->addWidget(new QLabel(DllLoadString(23940)), 0, 0);
    grid->addWidget(new QLabel(DllLoadString(24031)), 0, 1);
    grid->addWidget(new QLabel(DllLoadString(23942)), 0, 2);
    grid->addWidget(new QLabel(DllLoadString(23968)), 0, 3);
    grid->addWidget(new QLabel(DllLoadString(23943)), 0, 4);
    grid->addWidget(new QLabel(DllLoadString(24032)), 0, 5);
    // The rows are made once, from the inputs; Refresh fills them.
    const QList<RiskInput>& inputs = RiskInputs();
    for (int i = 0; i < inputs.size(); ++i) addRangeRow(grid, i, inputs[i]);
    grid->setRowStretch(static_cast<int>(inputs.size()) + 1, 1);
    rangesLayout->addWidget(scroll);
    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch();
    cmdApply_ = new QPushButton;
    cmdApply_->setObjectName(QStringLiteral("cmdApply"));
    applyRow->addWidget(cmdApply_);
    rangesLayout->addLayout(applyRow);
    return ranges;
}

// Adds the fields of input `i` as row i + 1 of the ranges grid and keeps them in rangeFields_.
void frmRisk::addRangeRow(QGridLayout* grid, int i, const RiskInput& input) {
    const QString n = QString::number(i);
    RangeFields f;
    f.key = input.key;
    const QString tag = RiskRangeFieldTag(input.range, RiskRangeRec{}, RiskInputDecimals(input));
    f.low =
        new NumericEntryWidget(QStringLiteral("tnmLow") + n, QStringLiteral("spnLow") + n, tag, 14);
    f.likely = new NumericEntryWidget(QStringLiteral("tnmLikely") + n,
                                      QStringLiteral("spnLikely") + n, tag, 14);
    f.high = new NumericEntryWidget(QStringLiteral("tnmHigh") + n, QStringLiteral("spnHigh") + n,
                                    tag, 14);
    f.fixed = new QCheckBox;
    f.fixed->setObjectName(QStringLiteral("chkFixed") + n);
    f.fixed->setToolTip(DllLoadString(24037));
    f.varied = new QLabel;
    f.varied->setObjectName(QStringLiteral("lblVaried") + n);
    // A fixed input's figures are kept for later but not edited meanwhile.
    NumericEntryWidget* const figures[] = {f.low, f.likely, f.high};
    connect(f.fixed, &QCheckBox::toggled, this, [figures](bool fixed) {
        for (NumericEntryWidget* w : figures) w->setEnabled(!fixed);
    });
    grid->addWidget(new QLabel(input.caption), i + 1, 0);
    grid->addWidget(f.fixed, i + 1, 1, Qt::AlignCenter);
    grid->addWidget(f.low, i + 1, 2);
    grid->addWidget(f.likely, i + 1, 3);
    grid->addWidget(f.high, i + 1, 4);
    grid->addWidget(f.varied, i + 1, 5);
    rangeFields_ << f;
}

// Risk: the histogram, the sentence, the run with its progress.
QWidget* frmRisk::buildRiskTab() {
    auto* risk = new QWidget;
    auto* riskLayout = new QVBoxLayout(risk);
    graRisk_ = new QChartView(new QChart);
    graRisk_->setObjectName(QStringLiteral("graRisk"));
    graRisk_->setRenderHint(QPainter::Antialiasing);
    graRisk_->setMinimumHeight(320);
    // Before the first run the tab says how to start one.
    lblRiskHint_ = new QLabel;
    lblRiskHint_->setObjectName(QStringLiteral("lblRiskHint"));
    lblRiskHint_->setWordWrap(true);
    lblRiskHint_->setAlignment(Qt::AlignCenter);
    lblRiskHint_->setMargin(24);
    stkRisk_ = new QStackedWidget;
    stkRisk_->setObjectName(QStringLiteral("stkRisk"));
    stkRisk_->addWidget(lblRiskHint_);
    stkRisk_->addWidget(graRisk_);
    lblSummary_ = new QLabel;
    lblSummary_->setObjectName(QStringLiteral("lblSummary"));
    lblSummary_->setWordWrap(true);
    auto* runRow = new QHBoxLayout;
    pnlProgress_ = new QProgressBar;
    pnlProgress_->setObjectName(QStringLiteral("pnlProgress"));
    pnlProgress_->setRange(0, 100);
    pnlProgress_->setValue(0);
    cmdRun_ = new QPushButton;
    cmdRun_->setObjectName(QStringLiteral("cmdRun"));
    cmdCancel_ = new QPushButton;
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    runRow->addWidget(pnlProgress_, 1);
    runRow->addWidget(cmdRun_);
    runRow->addWidget(cmdCancel_);
    riskLayout->addWidget(stkRisk_, 1);
    riskLayout->addWidget(lblSummary_);
    riskLayout->addLayout(runRow);
    return risk;
}

// The row under the tabs: the message line and the Close button.
QHBoxLayout* frmRisk::buildMessageRow() {
    auto* bottom = new QHBoxLayout;
    lblMessage_ = new QLabel;
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    lblMessage_->setWordWrap(true);
    cmdClose_ = new QPushButton;
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    bottom->addWidget(lblMessage_, 1);
    bottom->addWidget(cmdClose_);
    return bottom;
}

// Wires the buttons and the timer that shows a run's progress.
void frmRisk::connectControls() {
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        if (control_ && runsAsked_ > 0)
            pnlProgress_->setValue(static_cast<int>(100.0 * control_->done.load() / runsAsked_));
    });
    connect(cmdApply_, &QPushButton::clicked, this, &frmRisk::cmdApply_Click);
    connect(cmdRun_, &QPushButton::clicked, this, &frmRisk::cmdRun_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmRisk::cmdCancel_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
}

// Wide enough for the tornado's labels beside its bars, within the screen.
void frmRisk::fitToScreen() {
    QSize size(std::max(1100, tornadoLabelLimit() +
                                  fontMetrics().averageCharWidth() * (kTornadoPlotChars + 10)),
               760);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

int frmRisk::tornadoLabelLimit() const {
    return fontMetrics().averageCharWidth() * kTornadoLabelChars;
}

void frmRisk::LocalizeForm() {
    setWindowTitle(DllLoadString(23963));
    itbRisk_->setTabText(0, DllLoadString(23965));
    itbRisk_->setTabText(1, DllLoadString(23966));
    itbRisk_->setTabText(2, DllLoadString(23967));
    itbRisk_->setTabText(3, DllLoadString(26430));
    tgrdSwings_->setHorizontalHeaderLabels(
        {DllLoadString(23940), DllLoadString(23941), DllLoadString(23942), DllLoadString(23943),
         DllLoadString(23944), DllLoadString(23945), DllLoadString(23946), DllLoadString(26425)});
    pnlScenarios_->LocalizeForm();
    cmdApply_->setText(DllLoadString(23969));
    cmdRun_->setText(DllLoadString(23970));
    cmdCancel_->setText(DllLoadString(23971));
    cmdClose_->setText(DllLoadString(23972));
}

void frmRisk::Refresh() {
    GuardedVoid(TraceCat::Views, kModule, "Refresh", [&] {
        periodYears_ = std::max(1, Parms().NumYears - 1);
        sensitivity_ = RunSensitivity(Parms());
        lblMessage_->setText(sensitivity_.ok ? QString() : sensitivity_.message);
        DisplaySensitivity();
        DisplayRanges();
        pnlScenarios_->Refresh();
        // Figures of the analysis as it was are no longer its figures.
        if (running()) {
            rerun_ = true;
            control_->cancel = true;
        } else if (risk_.ok) {
            cmdRun_Click();
        } else {
            showRiskHint();
        }
    });
}

void frmRisk::DisplaySensitivity() {
    drawTornado(BuildTornado(sensitivity_));
    fillSwingsTable();
}

// Draws the tornado of `t`: the bars, the value axis and the label column beside the plot.
void frmRisk::drawTornado(const TornadoChartData& t) {
    QChart* chart = graTornado_->chart();
    ClearChart(chart);
    tornadoAxis_ = nullptr;
    chart->setTitle(DllLoadString(23979));
    auto* series = new QHorizontalStackedBarSeries;
    auto* low = new QBarSet(DllLoadString(23973));
    auto* high = new QBarSet(DllLoadString(23974));
    // Categories go up the axis, so the inputs are added from the last: the largest swing on top.
    // The labels are drawn by the window in a column of their own beside the plot: Qt Charts
    // would give an axis at most 40 % of the chart's width and shorten longer labels.
    for (QGraphicsSimpleTextItem* item : tornadoLabels_) delete item;
    tornadoLabels_.clear();
    tornadoTips_.clear();
    auto* cats = new QBarCategoryAxis;
    const QFont labelFont = cats->labelsFont();
    const QFontMetrics fm(labelFont);
    const int limit = tornadoLabelLimit();
    QStringList categories;
    int widest = 0;
    for (int i = static_cast<int>(t.categories.size()) - 1; i >= 0; --i) {
        const QString& caption = t.categories[i];
        categories << caption;
        *low << t.lowDeltas[i];
        *high << t.highDeltas[i];
        auto* label =
            new QGraphicsSimpleTextItem(fm.elidedText(caption, Qt::ElideRight, limit), chart);
        label->setFont(labelFont);
        label->setZValue(10);  // over the chart's background
        widest = std::max(widest, static_cast<int>(std::ceil(label->boundingRect().width())));
        tornadoLabels_ << label;
        tornadoTips_ << TornadoTip(caption, sensitivity_.rows[i]);
    }
    series->append(low);
    series->append(high);
    chart->addSeries(series);
    // The rises differ from the falls by a hatch as well as by colour.
    high->setBrush(SeriesBarBrush(1, high->color()));
    cats->append(categories);
    cats->setLabelsVisible(false);
    chart->addAxis(cats, Qt::AlignLeft);
    series->attachAxis(cats);
    const AxisTickMarks ticks = TornadoAxisTicks(t.extent);
    tornadoTicks_ = ticks;
    QCategoryAxis* values = TickAxis(ticks);
    tornadoAxis_ = values;
    values->setTitleText(sPrint(DllLoadString(23975), {Money(t.base)}));
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    values->setRange(ticks.min, ticks.max);
    for (QGraphicsSimpleTextItem* label : tornadoLabels_) label->setBrush(values->labelsBrush());
    // The label column is the chart's left margin.
    QMargins margins = chart->margins();
    margins.setLeft(widest + 2 * kLabelGap);
    chart->setMargins(margins);
    // Room for every label on its own line beside bars of a readable width.
    const int line = fm.height() + kCategoryLabelRoom;
    graTornado_->setMinimumSize(
        widest + fm.averageCharWidth() * kTornadoPlotChars,
        line * (static_cast<int>(categories.size()) + 1 + kTornadoExtraLines));
    // Placed again once the chart has laid out its new axes.
    placeTornadoLabels();
    QTimer::singleShot(0, this, &frmRisk::placeTornadoLabels);
    DescribeChartView(graTornado_, NameFromCaption(DllLoadString(23965)));
}

// Fills the table of swings, one row per input in the tornado's order.
void frmRisk::fillSwingsTable() {
    tgrdSwings_->setRowCount(static_cast<int>(sensitivity_.rows.size()));
    const auto figure = [](const SensitivityRow& r, double v) {
        return Fmt(v, static_cast<int16_t>(r.decimals), true);
    };
    for (int i = 0; i < sensitivity_.rows.size(); ++i) {
        const SensitivityRow& r = sensitivity_.rows[i];
        tgrdSwings_->setItem(i, 0, Cell(r.caption, false));
        tgrdSwings_->setItem(i, 1, Cell(figure(r, r.base), true));
        tgrdSwings_->setItem(i, 2, Cell(figure(r, r.low), true));
        tgrdSwings_->setItem(i, 3, Cell(figure(r, r.high), true));
        tgrdSwings_->setItem(i, 4,
                             Cell(r.atLow.ok ? Money(r.atLow.npv) : QStringLiteral("-"), true));
        tgrdSwings_->setItem(i, 5,
                             Cell(r.atHigh.ok ? Money(r.atHigh.npv) : QStringLiteral("-"), true));
        tgrdSwings_->setItem(i, 6, Cell(Money(r.swing), true));
        tgrdSwings_->setItem(i, 7, Cell(BreakEvenCell(r), true));
    }
    tgrdSwings_->resizeColumnsToContents();
}

void frmRisk::placeTornadoLabels() {
    QChart* chart = graTornado_->chart();
    const QList<QAbstractSeries*> series = chart->series();
    if (series.isEmpty() || !tornadoAxis_) return;
    const QRectF plot = chart->plotArea();
    // Qt Charts hides a tick label that reaches out of the plot on the left: the axis reaches
    // beyond the outer ticks, on both sides alike, by half the widest end label.
    const QFontMetricsF fm(tornadoAxis_->labelsFont());
    const qreal half =
        std::max(
            fm.horizontalAdvance(tornadoTicks_.labels.value(0)),
            fm.horizontalAdvance(tornadoTicks_.labels.value(tornadoTicks_.labels.size() - 1))) /
            2 +
        kLabelGap;
    const double e = tornadoTicks_.max;
    if (plot.width() > 4 * half && e > 0) {
        const double pad = 2 * e * half / (plot.width() - 2 * half);
        if (std::fabs(tornadoAxis_->max() - (e + pad)) > 0.01 * pad)
            tornadoAxis_->setRange(-(e + pad), e + pad);
    }
    // Right-aligned against the plot, each centred on its bar.
    for (int c = 0; c < tornadoLabels_.size(); ++c) {
        QGraphicsSimpleTextItem* label = tornadoLabels_[c];
        const QRectF box = label->boundingRect();
        const qreal y = chart->mapToPosition(QPointF(0, c), series.first()).y();
        label->setPos(plot.left() - kLabelGap - box.width(), y - box.height() / 2);
    }
}

QString frmRisk::tornadoToolTipAt(const QPoint& viewportPos) const {
    QChart* chart = graTornado_->chart();
    const QList<QAbstractSeries*> series = chart->series();
    if (series.isEmpty() || tornadoTips_.isEmpty()) return QString();
    const QPointF at = chart->mapFromScene(graTornado_->mapToScene(viewportPos));
    const QRectF plot = chart->plotArea();
    // Over a bar or its label: the rows of the plot, from the chart's left edge to its right.
    if (at.y() < plot.top() || at.y() > plot.bottom() || at.x() < 0 || at.x() > plot.right())
        return QString();
    const QPointF value = chart->mapToValue(at, series.first());
    const int row = static_cast<int>(std::lround(value.y()));
    if (row < 0 || row >= tornadoTips_.size()) return QString();
    return tornadoTips_[row];
}

bool frmRisk::eventFilter(QObject* watched, QEvent* event) {
    if (watched == graTornado_->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = tornadoToolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, graTornado_->viewport());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmRisk::DisplayRanges() {
    const QList<RangeRow> rows = RangeRows(Parms());
    for (int i = 0; i < rows.size() && i < rangeFields_.size(); ++i) {
        RangeFields& f = rangeFields_[i];
        const QString tag = RiskRangeFieldTag(rows[i].range, rows[i].shown, rows[i].decimals);
        for (NumericEntryWidget* w : {f.low, f.likely, f.high}) w->field()->setTag(tag);
        tnmSetValue(*f.low->field(), rows[i].shown.low);
        tnmSetValue(*f.likely->field(), rows[i].shown.likely);
        tnmSetValue(*f.high->field(), rows[i].shown.high);
        f.fixed->setChecked(rows[i].kind == RiskDrawKind::Fixed);
        f.varied->setText(DrawKindText(rows[i], Parms()));
    }
}

void frmRisk::cmdApply_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdApply_Click", [&] {
        if (!ValidateAlltnms(pnlRanges_)) return;
        QList<RangeEdit> edited;
        for (const RangeFields& f : rangeFields_)
            edited << RangeEdit{RiskRangeRec{f.key, tnmGetValueToStore(*f.low->field()),
                                             tnmGetValueToStore(*f.likely->field()),
                                             tnmGetValueToStore(*f.high->field())},
                                f.fixed->isChecked()};
        const RiskSettingsRec s = SettingsFromRangeRows(Parms(), edited);
        if (s == Parms().Risk) return;
        QString message;
        if (!ApplyRiskSettings(Parms(), s, &message)) {
            MsgBoxExclaim(message);
            return;
        }
        MarkChanged();
        Refresh();
    });
}

void frmRisk::cmdRun_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdRun_Click", [&] {
        if (running()) return;
        // The inputs and their captions are made here, on this thread, before the run uses them.
        RiskInputs();
        const ParameterSet p = Parms();
        // Settings that cannot be used start no run: the message names them and the figures
        // shown stay.
        if (const QStringList problems = RiskSettingsProblems(p.Risk); !problems.isEmpty()) {
            MsgBoxExclaim(DllLoadString(23929) + QLatin1Char('\n') +
                          problems.join(QLatin1Char('\n')));
            return;
        }
        runsAsked_ = p.Risk.runs;
        control_ = std::make_shared<RiskControl>();
        pending_ = std::make_shared<RiskResult>();
        auto control = control_;
        auto result = pending_;
        thread_ = QThread::create([p, control, result] {
            *result = RunRisk(p, std::nullopt, std::nullopt, control.get());
        });
        const int serial = ++runSerial_;
        connect(thread_, &QThread::finished, this, [this, serial] {
            if (serial == runSerial_) onRunFinished();
        });
        rerun_ = false;
        pnlProgress_->setValue(0);
        setBusy(true);
        thread_->start();
        progressTimer_->start();
    });
}

void frmRisk::cmdCancel_Click() {
    if (!running()) return;
    rerun_ = false;
    control_->cancel = true;
}

void frmRisk::onRunFinished() {
    if (!thread_) return;
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;
    progressTimer_->stop();
    const RiskResult r = *pending_;
    pending_.reset();
    setBusy(false);
    if (rerun_) {
        rerun_ = false;
        cmdRun_Click();
        return;
    }
    if (r.cancelled) {
        pnlProgress_->setValue(0);
        lblSummary_->setText(DllLoadString(23931));
    } else if (!r.ok) {
        // The figures of the last run stay as they were.
        pnlProgress_->setValue(0);
        MsgBoxExclaim(r.message);
    } else {
        pnlProgress_->setValue(100);
        risk_ = r;
        DisplayRisk();
    }
    emit riskFinished();
}

void frmRisk::showRiskHint() {
    lblRiskHint_->setText(sPrint(DllLoadString(24036), {Fmt(Parms().Risk.runs, 0, true)}));
    stkRisk_->setCurrentWidget(lblRiskHint_);
}

void frmRisk::DisplayRisk() {
    QChart* chart = graRisk_->chart();
    ClearChart(chart);
    if (!risk_.ok) {
        lblSummary_->setText(QString());
        showRiskHint();
        return;
    }
    stkRisk_->setCurrentWidget(graRisk_);
    const HistogramChartData h = BuildHistogramChart(risk_);
    chart->setTitle(DllLoadString(23980));
    auto* bars = new QBarSeries;
    auto* set = new QBarSet(DllLoadString(23962));
    for (int c : h.counts) *set << c;
    bars->append(set);
    bars->setBarWidth(1.0);
    chart->addSeries(bars);
    // The NPV axis runs over the bins (bin i centred on i) with its labels at round money figures;
    // the counts axis from 0 to a round figure.
    const Histogram& hist = risk_.npvHistogram;
    const double n = static_cast<double>(hist.counts.size());
    const AxisTickMarks money = MoneyAxisTicks(hist.from, hist.from + n * hist.width);
    AxisTickMarks onBins;
    onBins.min = -0.5;
    onBins.max = n - 0.5;
    for (int i = 0; i < money.values.size(); ++i) {
        const double at =
            hist.width > 0 ? (money.values[i] - hist.from) / hist.width - 0.5 : n / 2 - 0.5;
        if (at < onBins.min || at > onBins.max) continue;
        onBins.values << at;
        onBins.labels << money.labels[i];
    }
    QCategoryAxis* bins = TickAxis(onBins);
    bins->setTitleText(DllLoadString(23953));
    chart->addAxis(bins, Qt::AlignBottom);
    bars->attachAxis(bins);
    const AxisTickMarks countTicks = CountAxisTicks(h.maxCount);
    QCategoryAxis* counts = TickAxis(countTicks);
    counts->setTitleText(DllLoadString(23962));
    chart->addAxis(counts, Qt::AlignLeft);
    bars->attachAxis(counts);
    // P10, P50 and P90 as upright lines over the bins.
    const struct {
        const char* name;
        double at;
        double value;
    } marks[] = {{"P10", h.p10, risk_.npv.p10},
                 {"P50", h.p50, risk_.npv.p50},
                 {"P90", h.p90, risk_.npv.p90}};
    for (const auto& m : marks) {
        auto* line = new QLineSeries;
        line->setName(QLatin1String(m.name) + QLatin1Char(' ') + Money(m.value));
        line->append(m.at, 0);
        line->append(m.at, std::max(1, h.maxCount) * 1.05);
        chart->addSeries(line);
        // Each mark has its own dash pattern beside its colour.
        QPen pen = line->pen();
        pen.setStyle(SeriesPenStyle(static_cast<int>(&m - marks) + 1));
        line->setPen(pen);
        line->attachAxis(bins);
        line->attachAxis(counts);
    }
    DescribeChartView(graRisk_, NameFromCaption(DllLoadString(23967)));
    // Attaching series may widen the ranges to the data; the axes keep their own.
    bins->setRange(onBins.min, onBins.max);
    counts->setRange(countTicks.min, countTicks.max);
    lblSummary_->setText(RiskSummarySentence(risk_, periodYears_));
}

void frmRisk::setBusy(bool busy) {
    cmdRun_->setEnabled(!busy);
    cmdCancel_->setEnabled(busy);
    cmdApply_->setEnabled(!busy);
}

void frmRisk::stopRun() {
    if (!thread_) return;
    ++runSerial_;  // the finished signal of this run is not waited for any more
    control_->cancel = true;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

void frmRisk::closeEvent(QCloseEvent* event) {
    rerun_ = false;
    stopRun();
    progressTimer_->stop();
    setBusy(false);
    event->accept();
}

}  // namespace quillon
