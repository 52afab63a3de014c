// The sensitivity and risk window offscreen on the example analysis: the tornado, the risk run in
// the background with its histogram and sentence, Cancel, the ranges table's checks, the column
// of where the NPV turns and the Scenarios page.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "document/DocState.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "risk/BreakEven.h"
#include "risk/RiskInputs.h"
#include "risk/RiskReport.h"
#include "risk/RiskView.h"
#include "risk/Scenarios.h"
#include "risk/ui/frmRisk.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/Prefs.h"
#include "support/Util.h"
#include "support/ui/NumericEntryWidget.h"

using namespace quillon;

// Opens the risk window on the example analysis, works it through child widgets found by object
// name, and compares what it shows with RunSensitivity, RunRisk and RunScenario called directly on
// the same parameters. The analysis lives in the global Parms() and its changed flag is global
// too, so each test starts with loadExample and makes its own settings before it builds frmRisk. A
// ScriptedResponder stands ready before the window exists; it collects message texts and gives
// queued answers, so a test can count the messages. Runs go on in the background, so the tests
// wait on running() before they read the risk result.
class TestFrmRisk : public QObject {
    Q_OBJECT

    static void loadExample() {
        // Starting from the defaults drops what an earlier test left in the global analysis, such
        // as its run count, ranges or scenarios, before the example is loaded over it.
        Parms() = ParameterSet::BuiltInDefaults();
        QVERIFY(LoadParameters(Parms(), QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4")));
        // Tests later ask IsDirty() whether the window changed the analysis, so the flag has to be
        // down before the window opens.
        ClearChanged();
    }

    template <typename T>
    static T* child(QWidget& w, const QString& name) {
        // findChild searches all levels below the window and gives null when the name is absent or
        // belongs to another widget type. Ending the program here lets callers use the result
        // without a null check.
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no child %s", qPrintable(name));
        return c;
    }

    // The texts a chart shows, as drawn in its scene.
    static QStringList SceneTexts(QChartView* view) {
        QStringList texts;
        // The scene holds both kinds of text item, and neither class derives from the other, so
        // each is tried in turn. Hidden items are left out because the callers ask what a reader
        // can see.
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item); t && t->isVisible())
                texts << t->toPlainText();
            else if (auto* st = dynamic_cast<QGraphicsSimpleTextItem*>(item); st && st->isVisible())
                texts << st->text();
        return texts;
    }

    // A tick value is round when it has at most two significant digits, or three ending in 5
    // (a step of 2.5 or 1.5 times a power of ten).
    static bool IsRound(double v) {
        // Zero has to leave here: the second loop below multiplies by ten until it reaches 100,
        // which zero never does.
        if (v == 0) return true;
        // Scales the value to three digits before the decimal point. 250000 becomes 250 and 7
        // becomes 700, both round; 1250 becomes 125, which passes as a multiple of 25; 135 is a
        // multiple of neither 10 nor 25 and fails. The sign plays no part.
        double m = std::fabs(v);
        while (m >= 1000) m /= 10;
        while (m < 100) m *= 10;
        const long digits = std::lround(m);
        // The small tolerance absorbs the error of repeated division, while a fourth digit still
        // counts: 1234 becomes 123.4, which is 0.4 away from 123 and so not round.
        return std::fabs(m - static_cast<double>(digits)) < 1e-6 &&
               (digits % 10 == 0 || digits % 25 == 0);
    }

    // The labels of a category axis whose labels sit on their values.
    static QStringList AxisLabels(QCategoryAxis* axis) { return axis->categoriesLabels(); }

    // The position in RiskInputs() is also the number at the end of the window's field names, such
    // as tnmValue0, so a test can reach an input's fields from its key. qFatal does not return,
    // which is why nothing follows it.
    static int InputIndex(const char* key) {
        const QList<RiskInput>& inputs = RiskInputs();
        for (int i = 0; i < inputs.size(); ++i)
            if (inputs[i].key == QLatin1String(key)) return i;
        qFatal("no input %s", key);
    }

    static void click(QWidget& w, const char* name) {
        QTest::mouseClick(child<QPushButton>(w, QString::fromLatin1(name)), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() {
        // The tests compare labels and messages with DllLoadString, so the string library is
        // loaded before the first window is built.
        QVERIFY(StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so")));
        SetProgramDirectory(QStringLiteral(QUILLON_PROGRAM_DIR));
        // Default settings fix the separators and decimals that literals in the tests count on,
        // such as 10,000 and 9.60.
        Intl() = IntlSettings();
        Prefs() = Preferences();
    }
    // Qt Test calls this before each test function, so no test reads ini values cached during the
    // one before.
    void init() { IniClearCache(); }

    void tornadoPutsTheLargestSwingFirst() {
        loadExample();
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        const SensitivityResult expected = RunSensitivity(Parms());
        QVERIFY(expected.ok);
        QVERIFY(expected.rows.size() > 2);
        double largest = 0;
        QString largestCaption;
        // The largest swing is searched for instead of taken from the first row, so the order of
        // the rows is itself put to the test. On a tie the earlier row is kept.
        for (const SensitivityRow& r : expected.rows)
            if (r.swing > largest) {
                largest = r.swing;
                largestCaption = r.caption;
            }
        QChart* chart = child<QChartView>(w, QStringLiteral("graTornado"))->chart();
        // value(0) gives null on an empty list, so a chart without series fails at the check below
        // instead of crashing.
        auto* series = qobject_cast<QHorizontalStackedBarSeries*>(chart->series().value(0));
        QVERIFY(series);
        QCOMPARE(series->count(), 2);
        auto* cats = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Vertical).value(0));
        QVERIFY(cats);
        const int n = static_cast<int>(expected.rows.size());
        QCOMPARE(cats->count(), n);
        // Categories run up the axis: the last one is the top bar.
        QCOMPARE(cats->at(n - 1), largestCaption);
        const double base = expected.base.npv;
        // Each bar spans the NPV at low to the NPV at high, measured from the base.
        for (int i = 0; i < n; ++i) {
            // Rows run from the largest swing down while categories run from the bottom up. With 5
            // rows, row 0 is bar 4 and row 4 is bar 0.
            const int bar = n - 1 - i;  // the i-th input from the top
            QCOMPARE(cats->at(bar), expected.rows[i].caption);
            // Both sets hold distances from the base, so the base cancels out of the difference:
            // ends at -300 and +200 give a span of 500. The absolute value covers inputs whose
            // high figure lowers the NPV.
            const double span =
                std::fabs(series->barSets()[1]->at(bar) - series->barSets()[0]->at(bar));
            // The tolerance grows with the base NPV: a base of 2,000,000 allows a difference below
            // 2. The floor of 1.0 keeps it above zero when the base is near zero.
            QVERIFY2(
                std::fabs(span - expected.rows[i].swing) < 1e-6 * std::max(1.0, std::fabs(base)),
                qPrintable(cats->at(bar)));
            if (i > 0) QVERIFY(expected.rows[i].swing <= expected.rows[i - 1].swing);
        }
        auto* table = child<QTableWidget>(w, QStringLiteral("tgrdSwings"));
        QCOMPARE(table->rowCount(), static_cast<int>(expected.rows.size()));
        QCOMPARE(table->item(0, 0)->text(), largestCaption);
        QCOMPARE(table->item(0, 6)->text(), FmtCurrency(largest, RoundWhole));
        QVERIFY2(responder.texts.isEmpty(), qPrintable(responder.texts.join(QLatin1Char('\n'))));
    }

    void riskRunFillsTheHistogram() {
        loadExample();
        Parms().Risk.runs = 10000;
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        auto* run = child<QPushButton>(w, QStringLiteral("cmdRun"));
        QTest::mouseClick(run, Qt::LeftButton);
        // The click only starts the run and returns, so the window must already report itself as
        // running here. The wait that follows keeps the event loop turning, which a background run
        // needs to hand over its result.
        QVERIFY(w.running());
        QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 60000);
        const RiskResult& r = w.risk();
        QVERIFY(r.ok);
        QCOMPARE(r.runs, 10000);
        // The window's figures are those of the same analysis run directly.
        const RiskResult direct = RunRisk(Parms());
        // The lists are compared value by value, which can hold only if the same parameters give
        // the same draws in the same order on every run. A seed taken from the clock would break
        // this.
        QCOMPARE(r.npvs, direct.npvs);
        QChart* chart = child<QChartView>(w, QStringLiteral("graRisk"))->chart();
        auto* bars = qobject_cast<QBarSeries*>(chart->series().value(0));
        QVERIFY(bars);
        int total = 0;
        for (int i = 0; i < bars->barSets()[0]->count(); ++i)
            total += static_cast<int>(bars->barSets()[0]->at(i));
        // Failed runs have no place in the histogram, so the bars add up to the rest: with 12
        // failures the total would be 9988.
        QCOMPARE(total, 10000 - r.failed);
        QStringList marks;
        // The percentile marks are the chart's line series, told apart from the bars by type.
        // Their names are compared as a list, so the order in which the chart receives them
        // matters as well.
        for (QAbstractSeries* s : chart->series())
            if (qobject_cast<QLineSeries*>(s)) marks << s->name();
        QCOMPARE(marks, QStringList({QStringLiteral("P10 ") + FmtCurrency(r.npv.p10, RoundWhole),
                                     QStringLiteral("P50 ") + FmtCurrency(r.npv.p50, RoundWhole),
                                     QStringLiteral("P90 ") + FmtCurrency(r.npv.p90, RoundWhole)}));
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblSummary"))->text(),
                 RiskSummarySentence(r, Parms().NumYears - 1));
        // The check above builds its expected text with the same function the window may use; this
        // literal pins the grouped run count independently.
        QVERIFY(child<QLabel>(w, QStringLiteral("lblSummary"))
                    ->text()
                    .contains(QStringLiteral("10,000")));
        QVERIFY(responder.texts.isEmpty());
    }

    void cancelStopsALongRun() {
        loadExample();
        Parms().Risk.runs = 3000000;  // long enough to be cancelled half-way
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdRun")), Qt::LeftButton);
        // The run must still be going when Cancel is clicked, or the test would show nothing about
        // cancelling; hence the large run count and the wait for the first progress only.
        QVERIFY(w.running());
        auto* cancel = child<QPushButton>(w, QStringLiteral("cmdCancel"));
        QVERIFY(cancel->isEnabled());
        // The window answers while the run goes on: the progress moves.
        QTRY_VERIFY_WITH_TIMEOUT(
            w.findChild<QProgressBar*>(QStringLiteral("pnlProgress"))->value() > 0, 60000);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Cancelling is a request that the run takes up in its own time, so the end is waited for.
        // Afterwards there is no usable result, the summary shows its own text for this case, and
        // Run can be clicked again.
        QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 30000);
        QVERIFY(!w.risk().ok);
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblSummary"))->text(), DllLoadString(23931));
        QVERIFY(child<QPushButton>(w, QStringLiteral("cmdRun"))->isEnabled());
    }

    void tornadoLabelsAreWholeAndTheAxisReadsAsMoney() {
        loadExample();
        ScriptedResponder responder;
        frmRisk w;
        // The positions compared below depend on the layout, so the window gets a fixed size, is
        // waited for until exposed, and then has a moment to process pending layout events.
        w.resize(1100, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(50);
        const SensitivityResult& s = w.sensitivity();
        QVERIFY(s.ok);
        auto* view = child<QChartView>(w, QStringLiteral("graTornado"));
        QChart* chart = view->chart();
        // Each bar's label is its input's whole caption, inside the chart, right of nothing but
        // the window's edge and left of the plot, on the bar's line.
        const QList<QGraphicsSimpleTextItem*>& labels = w.tornadoLabels();
        const int n = static_cast<int>(s.rows.size());
        QCOMPARE(static_cast<int>(labels.size()), n);
        auto* series = qobject_cast<QAbstractBarSeries*>(chart->series().value(0));
        const QRectF plot = chart->plotArea();
        // Labels are held in axis order, bottom bar first, while the rows start with the largest
        // swing. Label 0 therefore carries the caption of the last row.
        for (int c = 0; c < n; ++c) {
            const QString& caption = s.rows[n - 1 - c].caption;
            QCOMPARE(labels[c]->text(), caption);
            QVERIFY(labels[c]->isVisible());
            // A label's rectangle is in its own coordinates. It is mapped to the chart's, the
            // system in which plotArea and mapToPosition also answer, before the two are compared.
            const QRectF box = labels[c]->mapRectToItem(chart, labels[c]->boundingRect());
            QVERIFY2(box.left() >= 0 && box.right() <= plot.left(), qPrintable(caption));
            // A bar category is centred on its index, so the point (0, c) lies on the middle line
            // of bar c at the base. Two pixels are allowed for rounding.
            const qreal barY = chart->mapToPosition(QPointF(0, c), series).y();
            QVERIFY2(std::fabs(box.center().y() - barY) < 2, qPrintable(caption));
        }
        const QStringList texts = SceneTexts(view);
        // Character 0x2026 is the ellipsis that Qt Charts puts where it cuts a label short, so its
        // absence means that no drawn text was truncated.
        for (const QString& t : texts) QVERIFY2(!t.contains(QChar(0x2026)), qPrintable(t));

        // The NPV axis: round ticks, symmetric, labelled in the program's money formatting.
        auto* values = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        QVERIFY(values);
        const QStringList ticks = AxisLabels(values);
        QVERIFY(ticks.size() >= 3);
        for (const QString& l : ticks) {
            // On a category axis the end value of a label is the tick's position, so the number
            // can be checked for roundness and then formatted again to match the label.
            const double v = values->endValue(l);
            QVERIFY2(IsRound(v), qPrintable(l));
            QCOMPARE(l, FmtCurrency(v, RoundWhole));
            QVERIFY2(texts.contains(l), qPrintable(l));
        }
        // Equal limits on both sides keep the base, at zero, in the middle of the chart.
        QCOMPARE(values->min(), -values->max());
        QVERIFY(values->max() >= BuildTornado(s).extent);

        // The full caption and the two figures as the tooltip of the top bar's row, from the
        // label's side of the chart as from the bar.
        const QPointF bar = chart->mapToPosition(QPointF(0, n - 1), series);
        // One point lies halfway across the margin where the labels are, the other on the base
        // line of the bar. Both are at the height of the top bar, so both must give the text of
        // row 0.
        for (const qreal x : {chart->plotArea().left() / 2, bar.x()}) {
            // The tooltip lookup takes view pixels, so the point goes from chart to scene and from
            // scene to view.
            const QPoint at = view->mapFromScene(chart->mapToScene(QPointF(x, bar.y())));
            const QString tip = w.tornadoToolTipAt(at);
            QVERIFY2(tip.startsWith(s.rows[0].caption + QLatin1Char('\n')), qPrintable(tip));
            QVERIFY(tip.contains(FmtCurrency(s.rows[0].atHigh.npv, RoundWhole)));
        }
        // Labels are shortened past the set width only, which the longest caption is within.
        for (const SensitivityRow& r : s.rows)
            QVERIFY(QFontMetrics(labels[0]->font()).horizontalAdvance(r.caption) <
                    w.tornadoLabelLimit());
    }

    void theRiskTabSaysHowToStartAndItsAxesAreRound() {
        loadExample();
        Parms().Risk.runs = 4000;
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        auto* stack = child<QStackedWidget>(w, QStringLiteral("stkRisk"));
        auto* hint = child<QLabel>(w, QStringLiteral("lblRiskHint"));
        // Until a run has succeeded the stack shows the hint in place of an empty chart; the chart
        // takes over after the run below.
        QCOMPARE(stack->currentWidget(), hint);
        QCOMPARE(hint->text(), sPrint(DllLoadString(24036), {QStringLiteral("4,000")}));
        QVERIFY(hint->text().contains(QStringLiteral("Run")));

        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdRun")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 60000);
        QVERIFY(w.risk().ok);
        auto* view = child<QChartView>(w, QStringLiteral("graRisk"));
        QCOMPARE(stack->currentWidget(), view);
        QChart* chart = view->chart();
        auto* npv = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        auto* counts = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).value(0));
        QVERIFY(npv && counts);
        // The money ticks fall on round figures inside the bins' span.
        const Histogram& h = w.risk().npvHistogram;
        QVERIFY(AxisLabels(npv).size() >= 2);
        for (const QString& l : AxisLabels(npv)) {
            // The axis counts in bins, with bin i centred on i, so the left edge of bin 0 is at
            // -0.5. With from 1000 and width 200, position 2 stands for 1000 + 2.5 * 200 = 1500.
            // Rounding then removes the error of the conversion.
            const double money = h.from + (npv->endValue(l) + 0.5) * h.width;
            QVERIFY2(IsRound(std::round(money)), qPrintable(l));
            QCOMPARE(l, FmtCurrency(std::round(money), RoundWhole));
        }
        // The counts from 0 to a round figure above the tallest bin, in round steps.
        const QStringList countLabels = AxisLabels(counts);
        QVERIFY(countLabels.size() >= 3);
        QCOMPARE(counts->min(), 0.0);
        int tallest = 0;
        for (int c : h.counts) tallest = std::max(tallest, c);
        QVERIFY(counts->max() >= tallest);
        for (const QString& l : countLabels) {
            const double v = counts->endValue(l);
            QVERIFY2(IsRound(v), qPrintable(l));
            QCOMPARE(l, Fmt(v, 0, true));
        }
        QVERIFY(responder.texts.isEmpty());
    }

    void rangesShowTheTablesDecimalsAndHowEachInputIsVaried() {
        loadExample();
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        const SensitivityResult& s = w.sensitivity();
        auto* table = child<QTableWidget>(w, QStringLiteral("tgrdSwings"));
        const QList<RiskInput>& inputs = RiskInputs();
        for (int i = 0; i < inputs.size(); ++i) {
            // The table is sorted by swing but the range fields follow RiskInputs(), so the row is
            // looked up by key. The search relies on each input having a row.
            int row = 0;
            while (s.rows[row].key != inputs[i].key) ++row;
            const QString n = QString::number(i);
            // The same figures with the same decimals (the fields group no thousands).
            const auto plain = [&](int col) {
                return table->item(row, col)->text().remove(Intl().sThousand);
            };
            QCOMPARE(child<TnmLineEdit>(w, QStringLiteral("tnmLow") + n)->text(), plain(2));
            QCOMPARE(child<TnmLineEdit>(w, QStringLiteral("tnmHigh") + n)->text(), plain(3));
            QCOMPARE(child<QLabel>(w, QStringLiteral("lblVaried") + n)->text(),
                     sPrint(DllLoadString(24035), {QStringLiteral("20")}));
        }
        // A fixed text beside the comparison with the table, which would still hold if both sides
        // lost their decimals together.
        QCOMPARE(child<TnmLineEdit>(w, QStringLiteral("tnmLow1"))->text(), QStringLiteral("9.60"));

        // Fix the first input and give the second a range: the rest stay at the spread.
        child<QCheckBox>(w, QStringLiteral("chkFixed0"))->setChecked(true);
        QVERIFY(!child<TnmLineEdit>(w, QStringLiteral("tnmLow0"))->isEnabled());
        auto* low = child<TnmLineEdit>(w, QStringLiteral("tnmLow1"));
        low->setText(QStringLiteral("11"));
        // Text set by code does not count as typing in a Qt line edit, so the field is told that
        // it was edited before Apply reads it.
        low->markEdited();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdApply")), Qt::LeftButton);
        QVERIFY2(responder.texts.isEmpty(), qPrintable(responder.texts.join(QLatin1Char('\n'))));
        // Only departures from the common spread are stored: the fixed input by its key, the
        // edited one as a range record. The untouched inputs add nothing to either list.
        QCOMPARE(Parms().Risk.fixed, QStringList{inputs[0].key});
        QCOMPARE(Parms().Risk.ranges.size(), 1);
        QCOMPARE(Parms().Risk.ranges[0].key, inputs[1].key);
        QCOMPARE(Parms().Risk.ranges[0].low, 11.0);
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblVaried0"))->text(), DllLoadString(24033));
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblVaried1"))->text(), DllLoadString(24034));
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblVaried2"))->text(),
                 sPrint(DllLoadString(24035), {QStringLiteral("20")}));
        // A fixed input keeps its value in each run and so needs no draw, while the others are
        // drawn with or without a range of their own.
        QCOMPARE(RiskDraws(Parms()).size(), inputs.size() - 1);
        ClearChanged();
    }

    void unusableStoredRangesStartNoRun() {
        loadExample();
        // The three figures fall where a range has to rise, with the low one at 9. They are put in
        // place before the window is built, as if they had come with the analysis.
        Parms().Risk.ranges = {RiskRangeRec{QStringLiteral("UserSalary"), 9, 8, 7}};
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        QVERIFY(child<QLabel>(w, QStringLiteral("lblMessage"))
                    ->text()
                    .contains(QStringLiteral("Average user salary: the low figure 9")));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdRun")), Qt::LeftButton);
        // The refusal comes within the click itself, so no waiting is needed: no run starts, one
        // message names the input, and the hint stays in view.
        QVERIFY(!w.running());
        QCOMPARE(responder.texts.size(), 1);
        QVERIFY2(
            responder.texts[0].contains(QStringLiteral("Average user salary: the low figure 9")),
            qPrintable(responder.texts[0]));
        QVERIFY(!w.risk().ok);
        QCOMPARE(child<QStackedWidget>(w, QStringLiteral("stkRisk"))->currentWidget(),
                 child<QLabel>(w, QStringLiteral("lblRiskHint")));
        Parms().Risk = RiskSettingsRec();
    }

    void rangesAreCheckedAndSaved() {
        loadExample();
        const RiskSettingsRec before = Parms().Risk;
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        auto* low = child<TnmLineEdit>(w, QStringLiteral("tnmLow0"));
        auto* likely = child<TnmLineEdit>(w, QStringLiteral("tnmLikely0"));
        auto* high = child<TnmLineEdit>(w, QStringLiteral("tnmHigh0"));
        const double likelyValue = tnmGetValue(*likely);
        // Room for the steps of 5 used below, so that the low figure stays above zero. With a
        // likely value of 30, the bad range is 35 to 25 and the good one 25 to 35.
        QVERIFY(likelyValue > 10);
        // Low above high: the message, and the analysis stays as it was.
        low->setText(Fmt(likelyValue + 5, 0, false));
        low->markEdited();
        high->setText(Fmt(likelyValue - 5, 0, false));
        high->markEdited();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdApply")), Qt::LeftButton);
        QCOMPARE(responder.texts.size(), 1);
        QVERIFY2(responder.texts[0].startsWith(DllLoadString(23920)),
                 qPrintable(responder.texts[0]));
        // Apply checks before it stores anything: a refused range leaves neither a partial change
        // nor the changed flag behind.
        QVERIFY(Parms().Risk == before);
        QVERIFY(!IsDirty());

        // A good range becomes the input's own and marks the analysis changed.
        low->setText(Fmt(likelyValue - 5, 0, false));
        high->setText(Fmt(likelyValue + 5, 0, false));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdApply")), Qt::LeftButton);
        // The count still includes the message from the refused attempt, so 1 means that the good
        // range raised none.
        QCOMPARE(responder.texts.size(), 1);
        QVERIFY(IsDirty());
        const RiskRangeRec* own = nullptr;
        for (const RiskRangeRec& r : Parms().Risk.ranges)
            if (r.key == RiskInputs()[0].key) own = &r;
        QVERIFY(own);
        QCOMPARE(own->low, likelyValue - 5);
        QCOMPARE(own->high, likelyValue + 5);
        QCOMPARE(Parms().Risk.ranges.size(), before.ranges.size() + 1);
        ClearChanged();
    }

    void swingsTableSaysWhereTheNpvTurns() {
        loadExample();
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        auto* table = child<QTableWidget>(w, QStringLiteral("tgrdSwings"));
        QCOMPARE(table->columnCount(), 8);
        QCOMPARE(table->horizontalHeaderItem(7)->text(), DllLoadString(26425));
        const SensitivityResult& s = w.sensitivity();
        bool anyTurn = false;
        for (int i = 0; i < s.rows.size(); ++i) {
            QCOMPARE(table->item(i, 7)->text(), BreakEvenCell(s.rows[i]));
            anyTurn = anyTurn || s.rows[i].breakEven.has_value();
        }
        // Without at least one input that turns the NPV, the comparisons above would only have
        // covered cells that have no break-even value.
        QVERIFY(anyTurn);
    }

    void scenariosAreAddedSetRenamedAndDeleted() {
        loadExample();
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        auto* tabs = child<QTabWidget>(w, QStringLiteral("itbRisk"));
        QCOMPARE(tabs->tabText(3), DllLoadString(26430));
        tabs->setCurrentIndex(3);
        auto* name = child<QLineEdit>(w, QStringLiteral("txtScenarioName"));
        auto* list = child<QListWidget>(w, QStringLiteral("lstScenarios"));
        auto* table = child<QTableWidget>(w, QStringLiteral("tgrdScenarios"));
        QCOMPARE(table->rowCount(), 1);  // the base case alone
        QVERIFY(!child<QPushButton>(w, QStringLiteral("cmdDelete"))->isEnabled());

        QTest::keyClicks(name, QStringLiteral("Cautious"));
        click(w, "cmdAdd");
        QCOMPARE(Parms().Scenarios.size(), 1);
        QCOMPARE(Parms().Scenarios[0].name, QStringLiteral("Cautious"));
        QVERIFY(IsDirty());
        QCOMPARE(list->count(), 1);
        // The new scenario is selected at once; the later steps rely on this, since they apply,
        // rename and delete without picking a row.
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(table->rowCount(), 2);

        // A name taken already is refused with a message.
        QTest::keyClicks(name, QStringLiteral("CAUTIOUS"));
        // keyClicks adds to the text already in the field, so the name can only clash if the
        // earlier Add emptied it. The clash also shows that upper and lower case count as the same
        // name.
        click(w, "cmdAdd");
        QCOMPARE(responder.texts.size(), 1);
        QVERIFY2(responder.texts[0].contains(QStringLiteral("exists already")),
                 qPrintable(responder.texts[0]));
        QCOMPARE(Parms().Scenarios.size(), 1);
        name->clear();

        // The user salary in the scenario: its field, the button, the figures of the models.
        const QString n = QString::number(InputIndex("UserSalary"));
        auto* use = child<QCheckBox>(w, QStringLiteral("chkInScenario") + n);
        auto* value = child<TnmLineEdit>(w, QStringLiteral("tnmValue") + n);
        QVERIFY(!value->isEnabled());
        // While the input is not part of the scenario, its disabled field shows the analysis's own
        // figure, so the user sees what the scenario would replace.
        QCOMPARE(tnmGetValue(*value), Parms().GlobalParms.AvgUserSal);
        use->setChecked(true);
        QVERIFY(value->isEnabled());
        value->setText(QStringLiteral("36000"));
        value->markEdited();
        click(w, "cmdApplyValues");
        QCOMPARE(responder.texts.size(), 1);
        const QList<ScenarioValue> expected{{QStringLiteral("UserSalary"), 36000}};
        QCOMPARE(Parms().Scenarios[0].values, expected);
        // The scenario is run directly for the expected figures. Row 0 of the table is the base
        // case, so the first scenario is in row 1, and its NPV must differ from the base for the
        // salary to have taken effect.
        const ScenarioFigures f = RunScenario(Parms(), &Parms().Scenarios[0]);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Cautious"));
        QCOMPARE(table->item(1, 1)->text(), FmtCurrency(f.figures.npv, RoundWhole));
        QVERIFY(table->item(1, 1)->text() != table->item(0, 1)->text());
        QChart* chart = child<QChartView>(w, QStringLiteral("graScenarios"))->chart();
        QCOMPARE(chart->series().size(), 2);

        // A figure the field does not take is refused by the field and changes nothing.
        value->setText(QStringLiteral("-5"));
        value->markEdited();
        click(w, "cmdApplyValues");
        // One message more than before and the same stored values: the earlier 36000 survives the
        // refused entry.
        QCOMPARE(responder.texts.size(), 2);
        QCOMPARE(Parms().Scenarios[0].values, expected);

        QTest::keyClicks(name, QStringLiteral("Bold"));
        click(w, "cmdRename");
        QCOMPARE(Parms().Scenarios[0].name, QStringLiteral("Bold"));
        QCOMPARE(list->item(0)->text(), QStringLiteral("Bold"));

        // Delete asks first.
        responder.answer(MsgResult::No);
        // The answer is queued before the click because the question is asked and answered while
        // the click is being handled. After No the scenario must still be there.
        click(w, "cmdDelete");
        QCOMPARE(Parms().Scenarios.size(), 1);
        responder.answer(MsgResult::Yes);
        click(w, "cmdDelete");
        QVERIFY(Parms().Scenarios.isEmpty());
        QCOMPARE(list->count(), 0);
        QCOMPARE(table->rowCount(), 1);
    }

    void aScenarioOfTheFileShowsItsFigures() {
        loadExample();
        // Assigned before the window is built, so the window finds the scenario as it would one
        // read from a file. The direct assignment leaves the changed flag alone.
        Parms().Scenarios = {
            {QStringLiteral("Stored"), {{QStringLiteral("Corvane.ManagementHours"), 150}}}};
        ScriptedResponder responder;
        frmRisk w;
        w.show();
        auto* list = child<QListWidget>(w, QStringLiteral("lstScenarios"));
        QCOMPARE(list->count(), 1);
        const QString n = QString::number(InputIndex("Corvane.ManagementHours"));
        // Nothing has been clicked, so the tick and the value below show that the window selects
        // the stored scenario by itself.
        QVERIFY(child<QCheckBox>(w, QStringLiteral("chkInScenario") + n)->isChecked());
        QCOMPARE(tnmGetValue(*child<TnmLineEdit>(w, QStringLiteral("tnmValue") + n)), 150.0);
        // Filling the fields from a stored scenario must not pass for an edit, or merely opening
        // the window would mark the analysis changed.
        QVERIFY(!IsDirty());
    }
};

// Supplies the main function with the QApplication that widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestFrmRisk)
#include "tst_frmRisk.moc"
