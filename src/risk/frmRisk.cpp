// The sensitivity and risk window.

#include "risk/frmRisk.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "document/DocState.h"
#include "entry/NumericEntryWidget.h"
#include "entry/Txtnum.h"
#include "model/Params.h"
#include "risk/RiskInputs.h"
#include "risk/RiskReport.h"
#include "risk/RiskView.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {

constexpr const char* kModule = "RISK";

// The window rounds money to whole units, while the shared report texts show two decimals.
QString Money(double v) { return FmtCurrency(v, RoundWhole); }

// The field descriptor of an input's range. The range is widened to the figures shown, so that
// an analysis whose own figure lies outside the field's range still loads as it is.
QString RangeTag(const FieldRange& r, const RiskRangeRec& shown) {
    // A field of 0 to 100 with a shown high of 120 gets 120 as its upper limit. RangeRows has
    // replaced figures that are no numbers before they get here.
    const double min = std::min({r.min, shown.low, shown.likely});
    const double max = std::max({r.max, shown.high, shown.likely});
    const int type = r.decimals > 0 ? TnmReal : TnmInteger;
    double step = 1;
    // Divides by ten once for each decimal, so two decimals give a step of 0.01. Whole-number
    // fields whose limit reaches 100000 step by 1000 instead.
    for (int i = 0; i < r.decimals; ++i) step /= 10;
    if (r.decimals == 0 && max >= 100000) step = 1000;
    return QStringLiteral("tnm|%1|%2|%3|%4|%5|:")
        .arg(type)
        .arg(PlainNumber(min), PlainNumber(max), PlainNumber(step))
        .arg(r.decimals);
}

// Leaves out the editable flag, so the cell can be selected but not typed into. The table owns the
// item once it is set.
QTableWidgetItem* Cell(const QString& text, bool right) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

// The order matters: LocalizeForm writes to tabs and buttons that build makes, and Refresh fills
// the tables and fields. Refresh reads Parms(), so the analysis must be in place before the window
// is made.
frmRisk::frmRisk(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmRisk"));
    build();
    LocalizeForm();
    Refresh();
}

// Destroying a QThread that still runs ends the program, so the run is cancelled and waited for
// first.
frmRisk::~frmRisk() { stopRun(); }

// Makes the widgets once and connects them. Tabs and buttons start without text, which
// LocalizeForm sets, and the analysis's figures come in with Refresh.
void frmRisk::build() {
    auto* top = new QVBoxLayout(this);
    itbRisk_ = new QTabWidget(this);
    itbRisk_->setObjectName(QStringLiteral("itbRisk"));
    top->addWidget(itbRisk_);

    // Sensitivity: the tornado over the table of swings.
    auto* sens = new QWidget;
    auto* sensLayout = new QVBoxLayout(sens);
    graTornado_ = new QChartView(new QChart);
    graTornado_->setObjectName(QStringLiteral("graTornado"));
    graTornado_->setRenderHint(QPainter::Antialiasing);
    graTornado_->setMinimumHeight(320);
    tgrdSwings_ = new QTableWidget(0, 7);
    tgrdSwings_->setObjectName(QStringLiteral("tgrdSwings"));
    tgrdSwings_->verticalHeader()->hide();
    tgrdSwings_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sensLayout->addWidget(graTornado_, 3);
    sensLayout->addWidget(tgrdSwings_, 2);
    // LocalizeForm names the tabs by index, so they must be added in the order sensitivity,
    // ranges, risk.
    itbRisk_->addTab(sens, QString());

    // Ranges: low, likely and high of every input.
    auto* ranges = new QWidget;
    auto* rangesLayout = new QVBoxLayout(ranges);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    pnlRanges_ = new QWidget;
    pnlRanges_->setObjectName(QStringLiteral("pnlRanges"));
    scroll->setWidget(pnlRanges_);
    auto* grid = new QGridLayout(pnlRanges_);
    grid->addWidget(new QLabel(DllLoadString(23940)), 0, 0);
    grid->addWidget(new QLabel(DllLoadString(23942)), 0, 1);
    grid->addWidget(new QLabel(DllLoadString(23968)), 0, 2);
    grid->addWidget(new QLabel(DllLoadString(23943)), 0, 3);
    // The rows are made once, from the inputs; Refresh fills them.
    const QList<RiskInput>& inputs = RiskInputs();
    for (int i = 0; i < inputs.size(); ++i) {
        const QString n = QString::number(i);
        RangeFields f;
        f.key = inputs[i].key;
        // This tag is provisional, as no figures are known yet; DisplayRanges replaces it with one
        // widened to the figures of the analysis.
        const QString tag = RangeTag(inputs[i].range, RiskRangeRec{});
        f.low = new NumericEntryWidget(QStringLiteral("tnmLow") + n, QStringLiteral("spnLow") + n,
                                       tag, 14);
        f.likely = new NumericEntryWidget(QStringLiteral("tnmLikely") + n,
                                          QStringLiteral("spnLikely") + n, tag, 14);
        f.high = new NumericEntryWidget(QStringLiteral("tnmHigh") + n,
                                        QStringLiteral("spnHigh") + n, tag, 14);
        // Row 0 holds the headings, so input i goes into row i + 1.
        grid->addWidget(new QLabel(inputs[i].caption), i + 1, 0);
        grid->addWidget(f.low, i + 1, 1);
        grid->addWidget(f.likely, i + 1, 2);
        grid->addWidget(f.high, i + 1, 3);
        // The position in this list is that of the input in RiskInputs(), and DisplayRanges relies
        // on it to pair fields with rows.
        rangeFields_ << f;
    }
    // An empty row below the last input takes up the spare height, which keeps the rows together
    // at the top.
    grid->setRowStretch(static_cast<int>(inputs.size()) + 1, 1);
    rangesLayout->addWidget(scroll);
    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch();
    cmdApply_ = new QPushButton;
    cmdApply_->setObjectName(QStringLiteral("cmdApply"));
    applyRow->addWidget(cmdApply_);
    rangesLayout->addLayout(applyRow);
    itbRisk_->addTab(ranges, QString());

    // Risk: the histogram, the sentence, the run with its progress.
    auto* risk = new QWidget;
    auto* riskLayout = new QVBoxLayout(risk);
    graRisk_ = new QChartView(new QChart);
    graRisk_->setObjectName(QStringLiteral("graRisk"));
    graRisk_->setRenderHint(QPainter::Antialiasing);
    graRisk_->setMinimumHeight(320);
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
    riskLayout->addWidget(graRisk_, 1);
    riskLayout->addWidget(lblSummary_);
    riskLayout->addLayout(runRow);
    itbRisk_->addTab(risk, QString());

    auto* bottom = new QHBoxLayout;
    lblMessage_ = new QLabel;
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    lblMessage_->setWordWrap(true);
    cmdClose_ = new QPushButton;
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    bottom->addWidget(lblMessage_, 1);
    bottom->addWidget(cmdClose_);
    top->addLayout(bottom);

    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    // The worker thread never touches the widgets. It counts in control_->done, and this timer
    // reads the count on the window's thread: 250 of 1000 runs shows as 25. Asking for more than
    // zero runs first avoids a division by zero.
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        if (control_ && runsAsked_ > 0)
            pnlProgress_->setValue(static_cast<int>(100.0 * control_->done.load() / runsAsked_));
    });
    connect(cmdApply_, &QPushButton::clicked, this, &frmRisk::cmdApply_Click);
    connect(cmdRun_, &QPushButton::clicked, this, &frmRisk::cmdRun_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmRisk::cmdCancel_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    // Needs the three buttons made above; it puts the window into its idle state, with Cancel
    // disabled.
    setBusy(false);
    resize(900, 700);
}

void frmRisk::LocalizeForm() {
    setWindowTitle(DllLoadString(23963));
    itbRisk_->setTabText(0, DllLoadString(23965));
    itbRisk_->setTabText(1, DllLoadString(23966));
    itbRisk_->setTabText(2, DllLoadString(23967));
    tgrdSwings_->setHorizontalHeaderLabels(
        {DllLoadString(23940), DllLoadString(23941), DllLoadString(23942), DllLoadString(23943),
         DllLoadString(23944), DllLoadString(23945), DllLoadString(23946)});
    cmdApply_->setText(DllLoadString(23969));
    cmdRun_->setText(DllLoadString(23970));
    cmdCancel_->setText(DllLoadString(23971));
    cmdClose_->setText(DllLoadString(23972));
}

// Recomputes the sensitivity at once on this thread, and restarts the risk analysis only where one
// is running or has given a result. Figures typed into the ranges but not applied are overwritten.
void frmRisk::Refresh() {
    GuardedVoid(TraceCat::Views, kModule, "Refresh", [&] {
        // One less than NumYears, but at least 1: 6 gives a period of 5. The summary sentence uses
        // it later.
        periodYears_ = std::max(1, Parms().NumYears - 1);
        sensitivity_ = RunSensitivity(Parms());
        lblMessage_->setText(sensitivity_.ok ? QString() : sensitivity_.message);
        DisplaySensitivity();
        DisplayRanges();
        // Figures of the analysis as it was are no longer its figures.
        if (running()) {
            // The running analysis works on a copy of the old figures. Cancelling is only a
            // request, so the new run cannot start here; onRunFinished sees rerun_ and starts it
            // when the thread has ended.
            rerun_ = true;
            control_->cancel = true;
        } else if (risk_.ok) {
            // Runs again only after an earlier success, so a window without a result waits for the
            // Run button.
            cmdRun_Click();
        }
    });
}

// Draws the chart and the table anew from sensitivity_, which Refresh must have set.
void frmRisk::DisplaySensitivity() {
    const TornadoChartData t = BuildTornado(sensitivity_);
    QChart* chart = graTornado_->chart();
    chart->removeAllSeries();
    // removeAxis hands the axis back to the caller, so it has to be deleted here, or each refresh
    // would leave axes behind. The series went first, and Qt deletes those itself.
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    chart->setTitle(DllLoadString(23979));
    auto* series = new QHorizontalStackedBarSeries;
    auto* low = new QBarSet(DllLoadString(23973));
    auto* high = new QBarSet(DllLoadString(23974));
    // Categories go up the axis, so the inputs are added from the last: the largest swing on top.
    QStringList categories;
    for (int i = static_cast<int>(t.categories.size()) - 1; i >= 0; --i) {
        categories << t.categories[i];
        *low << t.lowDeltas[i];
        *high << t.highDeltas[i];
    }
    series->append(low);
    series->append(high);
    // A series and an axis must both belong to the chart before attachAxis can join them, hence
    // add first and attach afterwards.
    chart->addSeries(series);
    auto* cats = new QBarCategoryAxis;
    cats->append(categories);
    chart->addAxis(cats, Qt::AlignLeft);
    series->attachAxis(cats);
    auto* values = new QValueAxis;
    // Without any change in NPV the axis would have no width, so it then runs from -1 to 1.
    const double extent = t.extent > 0 ? t.extent * 1.1 : 1;
    values->setRange(-extent, extent);
    values->setLabelFormat(QStringLiteral("%.0f"));
    // The bars are changes from the base, so the title gives the base NPV that the zero of this
    // axis stands for.
    values->setTitleText(sPrint(DllLoadString(23975), {Money(t.base)}));
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);

    // Setting the count drops surplus rows of an earlier result; setItem deletes the item it
    // replaces, so old cells need no clearing.
    tgrdSwings_->setRowCount(static_cast<int>(sensitivity_.rows.size()));
    const auto figure = [](const SensitivityRow& r, double v) {
        return Fmt(v, static_cast<int16_t>(r.unit == RiskUnit::Percent ? 1 : 2), true);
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
    }
    tgrdSwings_->resizeColumnsToContents();
}

// Pairs rows and fields by position, which works because both follow the order of RiskInputs().
// The loop stops at the shorter of the two lists.
void frmRisk::DisplayRanges() {
    const QList<RangeRow> rows = RangeRows(Parms());
    for (int i = 0; i < rows.size() && i < rangeFields_.size(); ++i) {
        RangeFields& f = rangeFields_[i];
        const QString tag = RangeTag(rows[i].range, rows[i].shown);
        // The tag comes before the values, so that the limits already take in the figures when
        // they are set.
        for (NumericEntryWidget* w : {f.low, f.likely, f.high}) w->field()->setTag(tag);
        tnmSetValue(*f.low->field(), rows[i].shown.low);
        tnmSetValue(*f.likely->field(), rows[i].shown.likely);
        tnmSetValue(*f.high->field(), rows[i].shown.high);
    }
}

void frmRisk::cmdApply_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdApply_Click", [&] {
        // If a field fails its check, nothing is read from the fields and the analysis stays as it
        // was.
        if (!ValidateAlltnms(pnlRanges_)) return;
        QList<RiskRangeRec> edited;
        for (const RangeFields& f : rangeFields_)
            edited << RiskRangeRec{f.key, tnmGetValueToStore(*f.low->field()),
                                   tnmGetValueToStore(*f.likely->field()),
                                   tnmGetValueToStore(*f.high->field())};
        const RiskSettingsRec s = SettingsFromRangeRows(Parms(), edited);
        // Settings equal to the present ones end here, so pressing Apply without an edit does not
        // mark the document as changed.
        if (s == Parms().Risk) return;
        QString message;
        // A refused set of settings leaves the parameters untouched, so the user can correct the
        // fields and apply again.
        if (!ApplyRiskSettings(Parms(), s, &message)) {
            MsgBoxExclaim(message);
            return;
        }
        MarkChanged();
        // Shows the settings as stored and recomputes the swings; a risk result on display is also
        // run again with the new ranges.
        Refresh();
    });
}

// Starts one run on a thread of its own; the button, Refresh and onRunFinished all come through
// here. The result goes into pending_ and reaches risk_ in onRunFinished, so the last good result
// stays until then.
void frmRisk::cmdRun_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdRun_Click", [&] {
        if (running()) return;
        // The inputs and their captions are made here, on this thread, before the run uses them.
        RiskInputs();
        // The run gets its own copy, so edits to the document while it works cannot reach it.
        const ParameterSet p = Parms();
        runsAsked_ = p.Risk.runs;
        // Each run has a fresh control, so a cancel meant for the previous one cannot stop it and
        // its count starts anew.
        control_ = std::make_shared<RiskControl>();
        pending_ = std::make_shared<RiskResult>();
        // The thread holds its own shared pointers, which keep control and result alive for as
        // long as it uses them, whatever happens to the members.
        auto control = control_;
        auto result = pending_;
        thread_ = QThread::create([p, control, result] {
            *result = RunRisk(p, std::nullopt, std::nullopt, control.get());
        });
        // The finished signal crosses threads and can arrive after its run was dropped. If run 3
        // is stopped, stopRun raises the serial to 4 and the next run takes 5, so a late signal of
        // run 3 is ignored.
        const int serial = ++runSerial_;
        connect(thread_, &QThread::finished, this, [this, serial] {
            if (serial == runSerial_) onRunFinished();
        });
        // This run starts from the current figures, so an earlier request to run again is met.
        rerun_ = false;
        pnlProgress_->setValue(0);
        setBusy(true);
        thread_->start();
        progressTimer_->start();
    });
}

// Drops a restart that Refresh may have asked for, so that the user's cancel holds. The run ends
// when it notices the flag, and the buttons change in onRunFinished.
void frmRisk::cmdCancel_Click() {
    if (!running()) return;
    rerun_ = false;
    control_->cancel = true;
}

void frmRisk::onRunFinished() {
    if (!thread_) return;
    // The finished signal is sent just before the thread really ends. Waiting closes that gap, so
    // the result is complete when it is copied below and the thread object can go.
    thread_->wait();
    thread_->deleteLater();
    thread_ = nullptr;
    progressTimer_->stop();
    const RiskResult r = *pending_;
    pending_.reset();
    setBusy(false);
    // A result of outdated figures is discarded even if the run completed before it saw the
    // cancel. thread_ is already null here, which leaves room for the new run, and riskFinished
    // waits for that one.
    if (rerun_) {
        rerun_ = false;
        cmdRun_Click();
        return;
    }
    // Neither a cancelled nor a failed run touches risk_ or the chart, so an earlier histogram
    // stays while the sentence below it is replaced or cleared.
    if (r.cancelled) {
        pnlProgress_->setValue(0);
        lblSummary_->setText(DllLoadString(23931));
    } else if (!r.ok) {
        lblSummary_->setText(QString());
        MsgBoxExclaim(r.message);
    } else {
        pnlProgress_->setValue(100);
        risk_ = r;
        DisplayRisk();
    }
    // Sent after success, cancel and failure alike, but not for a run that stopRun ended.
    emit riskFinished();
}

// Clears the chart before looking at the result, so without a usable one it is left empty.
void frmRisk::DisplayRisk() {
    QChart* chart = graRisk_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    if (!risk_.ok) {
        lblSummary_->setText(QString());
        return;
    }
    const HistogramChartData h = BuildHistogramChart(risk_);
    chart->setTitle(DllLoadString(23980));
    auto* bars = new QBarSeries;
    auto* set = new QBarSet(DllLoadString(23962));
    for (int c : h.counts) *set << c;
    bars->append(set);
    // A full bar width makes neighbouring bars touch and lets bin i cover i - 0.5 to i + 0.5, the
    // scale HistogramPosition uses for the percentile lines.
    bars->setBarWidth(1.0);
    chart->addSeries(bars);
    auto* bins = new QBarCategoryAxis;
    bins->append(h.binLabels);
    bins->setLabelsAngle(-90);
    bins->setTitleText(DllLoadString(23953));
    chart->addAxis(bins, Qt::AlignBottom);
    bars->attachAxis(bins);
    auto* counts = new QValueAxis;
    // The count is taken as at least 1, so the axis never has zero height. The tenth on top leaves
    // room for the lines: a tallest bar of 200 gives an axis to 220 and lines up to 210.
    counts->setRange(0, std::max(1, h.maxCount) * 1.1);
    counts->setLabelFormat(QStringLiteral("%.0f"));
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
        // The name in the legend carries the percentile's value, which cannot be read from the
        // axis, as that shows just the lower edges of the bins.
        line->setName(QLatin1String(m.name) + QLatin1Char(' ') + Money(m.value));
        line->append(m.at, 0);
        line->append(m.at, std::max(1, h.maxCount) * 1.05);
        chart->addSeries(line);
        // The lines share the bars' two axes; without this they would not follow the same scale.
        line->attachAxis(bins);
        line->attachAxis(counts);
    }
    lblSummary_->setText(RiskSummarySentence(risk_, periodYears_));
}

// Run and Cancel are never enabled together. Apply is off during a run, so the ranges cannot be
// changed from this window while it works.
void frmRisk::setBusy(bool busy) {
    cmdRun_->setEnabled(!busy);
    cmdCancel_->setEnabled(busy);
    cmdApply_->setEnabled(!busy);
}

// Ends a run without showing its result, and blocks until the thread has stopped. The timer and
// the buttons are left to the caller.
void frmRisk::stopRun() {
    if (!thread_) return;
    ++runSerial_;  // the finished signal of this run is not waited for any more
    // Must come before the wait, which would otherwise last until all the runs are done.
    control_->cancel = true;
    thread_->wait();
    // The thread is over and its signal is ignored through the serial, so it can be deleted
    // directly.
    delete thread_;
    thread_ = nullptr;
}

// Closing may merely hide the window, so it is put back into its idle state, ready to be shown
// again. Dropping rerun_ and stopping the run first means nothing goes on working behind a closed
// window.
void frmRisk::closeEvent(QCloseEvent* event) {
    rerun_ = false;
    stopRun();
    progressTimer_->stop();
    setBusy(false);
    event->accept();
}

}  // namespace quillon
