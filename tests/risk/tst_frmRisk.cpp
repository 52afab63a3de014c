// The sensitivity and risk window offscreen on the example analysis: the tornado, the risk run in
// the background with its histogram and sentence, Cancel, and the ranges table's checks.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "document/DocState.h"
#include "entry/NumericEntryWidget.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "risk/RiskInputs.h"
#include "risk/RiskReport.h"
#include "risk/frmRisk.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/Prefs.h"

using namespace quillon;

class TestFrmRisk : public QObject {
    Q_OBJECT

    static void loadExample() {
        Parms() = ParameterSet::BuiltInDefaults();
        QVERIFY(LoadParameters(Parms(), QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4")));
        ClearChanged();
    }

    template <typename T>
    static T* child(QWidget& w, const QString& name) {
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no child %s", qPrintable(name));
        return c;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so")));
        SetProgramDirectory(QStringLiteral(QUILLON_PROGRAM_DIR));
        Intl() = IntlSettings();
        Prefs() = Preferences();
    }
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
        for (const SensitivityRow& r : expected.rows)
            if (r.swing > largest) {
                largest = r.swing;
                largestCaption = r.caption;
            }
        QChart* chart = child<QChartView>(w, QStringLiteral("graTornado"))->chart();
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
            const int bar = n - 1 - i;  // the i-th input from the top
            QCOMPARE(cats->at(bar), expected.rows[i].caption);
            const double span =
                std::fabs(series->barSets()[1]->at(bar) - series->barSets()[0]->at(bar));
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
        QVERIFY(w.running());
        QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 60000);
        const RiskResult& r = w.risk();
        QVERIFY(r.ok);
        QCOMPARE(r.runs, 10000);
        // The window's figures are those of the same analysis run directly.
        const RiskResult direct = RunRisk(Parms());
        QCOMPARE(r.npvs, direct.npvs);
        QChart* chart = child<QChartView>(w, QStringLiteral("graRisk"))->chart();
        auto* bars = qobject_cast<QBarSeries*>(chart->series().value(0));
        QVERIFY(bars);
        int total = 0;
        for (int i = 0; i < bars->barSets()[0]->count(); ++i)
            total += static_cast<int>(bars->barSets()[0]->at(i));
        QCOMPARE(total, 10000 - r.failed);
        QStringList marks;
        for (QAbstractSeries* s : chart->series())
            if (qobject_cast<QLineSeries*>(s)) marks << s->name();
        QCOMPARE(marks, QStringList({QStringLiteral("P10 ") + FmtCurrency(r.npv.p10, RoundWhole),
                                     QStringLiteral("P50 ") + FmtCurrency(r.npv.p50, RoundWhole),
                                     QStringLiteral("P90 ") + FmtCurrency(r.npv.p90, RoundWhole)}));
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblSummary"))->text(),
                 RiskSummarySentence(r, Parms().NumYears - 1));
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
        QVERIFY(w.running());
        auto* cancel = child<QPushButton>(w, QStringLiteral("cmdCancel"));
        QVERIFY(cancel->isEnabled());
        // The window answers while the run goes on: the progress moves.
        QTRY_VERIFY_WITH_TIMEOUT(
            w.findChild<QProgressBar*>(QStringLiteral("pnlProgress"))->value() > 0, 60000);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 30000);
        QVERIFY(!w.risk().ok);
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblSummary"))->text(), DllLoadString(23931));
        QVERIFY(child<QPushButton>(w, QStringLiteral("cmdRun"))->isEnabled());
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
        QVERIFY(Parms().Risk == before);
        QVERIFY(!IsDirty());

        // A good range becomes the input's own and marks the analysis changed.
        low->setText(Fmt(likelyValue - 5, 0, false));
        high->setText(Fmt(likelyValue + 5, 0, false));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdApply")), Qt::LeftButton);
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
};

QTEST_MAIN(TestFrmRisk)
#include "tst_frmRisk.moc"
