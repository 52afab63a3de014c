// The print dialog driven offscreen: report type options, Save as PDF, Cancel during a job, and
// a machine without a printer.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include "PdfTestSupport.h"
#include "features/Feature.h"
#include "model/ModelRun.h"
#include "report/Report.h"
#include "report/frmPrint.h"
#include "results/ReportTool.h"
#include "results/ViewCommon.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"
#include "support/Msg.h"

using namespace quillon;
using namespace quillon::testing_support;

class TstFrmPrint : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    template <typename T>
    static T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QString errText;
        QTextStream err(&errText);
        QVERIFY2(ReportStartUp(QStringLiteral(QUILLON_PROGRAM_DIR), err), qPrintable(errText));
        ReportOptions o;
        o.file = QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.KVT");
        QVERIFY2(ReportOpen(o, err), qPrintable(errText));
        RunAllModels();
        ViewTextInit();
    }

    void cleanup() { frmPrint::SetPdfPathChooser({}); }

    void opensWithCurrentViewAndTheOptionsOnlyForTheFullReport() {
        frmPrint dlg(nullptr, 3);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), DllLoadString(22300));
        QVERIFY(dlg.opt(1)->isChecked());
        auto* chk = child<QCheckBox>(&dlg, "chkParameterSummary");
        QVERIFY(!chk->isEnabled());
        QVERIFY(child<QCheckBox>(&dlg, "chkDetailedViewSummary")->isHidden());
        QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
        QVERIFY(chk->isEnabled());
        chk->setChecked(true);
        QTest::mouseClick(dlg.opt(0), Qt::LeftButton);
        QVERIFY(!chk->isEnabled());
        QVERIFY(!chk->isChecked());
        QCOMPARE(child<QPushButton>(&dlg, "cmdSetup")->text(), DllLoadString(22370));
    }

    void savesTheChosenReportAsPdf() {
        const QString path = dir.filePath(QStringLiteral("full.pdf"));
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
        child<QCheckBox>(&dlg, "chkParameterSummary")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        QVERIFY(!dlg.busy());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.progress(), 100);
        const QStringList pages = PdfPages(path);
        QVERIFY(pages.size() > 10);
        QVERIFY(pages.first().contains(DllLoadString(22368)));
        QVERIFY(pages.last().contains(DllLoadString(8010)));
    }

    void riskAppendixOnlyForTheFullReportAndPrintedLast() {
        const QString path = dir.filePath(QStringLiteral("risk.pdf"));
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, 1);
        dlg.show();
        auto* chk = child<QCheckBox>(&dlg, "chkRiskAppendix");
        QVERIFY(chk);
        QCOMPARE(chk->text(), DllLoadString(23982));
        QVERIFY(!chk->isEnabled());
        QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
        QVERIFY(chk->isEnabled());
        chk->setChecked(true);
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const QStringList pages = PdfPages(path);
        QVERIFY(pages.size() > 10);
        // The appendix after the seven views: its title, then the histogram's page last.
        QVERIFY(pages.mid(pages.size() - 3).join(QString()).contains(DllLoadString(23981)));
        QVERIFY(pages.last().contains(DllLoadString(23980)));
        QVERIFY(pages.last().contains(QStringLiteral("P90")));
    }

    void currentViewIsTheViewShown() {
        const QString path = dir.filePath(QStringLiteral("view.pdf"));
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, ViewNo::Storage);
        dlg.show();
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        const QString first = PdfPageText(path, 1);
        QVERIFY(first.contains(sGetViewNameFromType(ViewNo::Storage)));
        QVERIFY(!first.contains(DllLoadString(22368)));
    }

    void cancelDuringAJobKeepsThePagesAndClosesTheDialog() {
        const QString path = dir.filePath(QStringLiteral("cancelled.pdf"));
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
        auto* cancel = child<QPushButton>(&dlg, "cmdCancel");
        // Pressed while the report runs: the report lets events through at its cancel checks.
        bool busyWhenPressed = false;
        QTimer::singleShot(0, &dlg, [&] {
            busyWhenPressed = dlg.busy();
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        QVERIFY(busyWhenPressed);
        QVERIFY(dlg.cancelled());
        QVERIFY(!dlg.busy());
        QVERIFY(!dlg.isVisible());
        QVERIFY(dlg.progress() < 100);
        const int pages = PdfPageCount(path);
        QVERIFY(pages >= 1);
        QVERIFY(pages < 10);
        // Cancel now closes at once.
        QVERIFY(!PrintGetCancel() || dlg.cancelled());
    }

    // Feature mode: only the current view, captioned 1087; it prints what the window shows.
    void featureModeSavesTheViewShownAsPdf() {
        FeatureData& d = Features();
        LoadFeatures(d, QStringLiteral(QUILLON_PROGRAM_DIR "/FEATURE.DAT"));
        BuildSummaryViewContent(d);
        for (const bool chart : {false, true}) {
            const QString path =
                dir.filePath(chart ? QStringLiteral("fchart.pdf") : QStringLiteral("ftable.pdf"));
            frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
            frmPrint dlg(nullptr, CurrentFeatureSource(d.ViewCount, chart));
            dlg.show();
            QVERIFY(dlg.featureMode());
            QVERIFY(dlg.opt(0)->isHidden());
            QVERIFY(dlg.opt(2)->isHidden());
            QVERIFY(!dlg.opt(1)->isHidden());
            QVERIFY(dlg.opt(1)->isChecked());
            QCOMPARE(dlg.opt(1)->text(), DllLoadString(1087));
            QVERIFY(!child<QCheckBox>(&dlg, "chkParameterSummary")->isEnabled());
            QVERIFY(!child<QCheckBox>(&dlg, "chkRiskAppendix")->isEnabled());
            QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(dlg.progress(), 100);
            const QStringList pages = PdfPages(path);
            QCOMPARE(pages.size(), 1);
            QVERIFY(pages[0].contains(DllLoadString(22378)));
            QVERIFY(!pages[0].contains(DllLoadString(22368)));  // no cover sheet
            QCOMPARE(pages[0].contains(DllLoadString(25004)), !chart);
            const QString chartTitle = d.PrimaryProductName + QLatin1Char(' ') +
                                       DllLoadString(25005) + QLatin1Char(' ') + d.OtherProductName;
            QCOMPARE(pages[0].contains(chartTitle), chart);
            QVERIFY(pages[0].simplified().contains(QStringLiteral("The ") + d.PrimaryProductName +
                                                   DllLoadString(25002)));
        }
    }

    void withoutAPrinterThePrinterErrorIsShownAndNothingRuns() {
        ScriptedResponder responder;
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdPrint"), Qt::LeftButton);
        QVERIFY(!dlg.busy());
        QVERIFY(!dlg.isVisible());
        QVERIFY(!responder.texts.isEmpty());
        QVERIFY2(responder.texts.join(QLatin1Char('\n')).contains(DllLoadString(22364)),
                 qPrintable(responder.texts.join(QLatin1Char('\n'))));
    }

    void aPdfThatCannotBeWrittenIsReportedAndTheDialogStays() {
        ScriptedResponder responder;
        const QString path = dir.filePath(QStringLiteral("missing/dir/r.pdf"));
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QTest::mouseClick(child<QPushButton>(&dlg, "cmdSavePdf"), Qt::LeftButton);
        QVERIFY(!dlg.busy());
        QVERIFY(dlg.isVisible());
        QCOMPARE(responder.texts.size(), 1);
        QVERIFY(responder.texts.first().contains(path));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TstFrmPrint)
#include "tst_frmPrint.moc"
