// The shipped defaults and example analysis hold only values their entry fields can show, so
// confirming a profile window without touching it changes no figure.

#include <QApplication>
#include <QTimer>

#include "EntryTestUtil.h"
#include "entry/frmPrmAdm.h"
#include "entry/frmPrmDwn.h"
#include "entry/frmPrmImp.h"
#include "entry/frmPrmMan.h"
#include "entry/frmPrmPro.h"
#include "entry/frmPrmSto.h"
#include "entry/frmPrmSum.h"
#include "model/ProfileFiles.h"

using namespace quillon;
using namespace entrytest;

namespace {

// Presses OK of the modal window as soon as it is up.
void PressOkWhenShown() {
    QTimer::singleShot(0, [] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            PressOkWhenShown();
            return;
        }
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        QVERIFY(ok);
        ok->click();
    });
}

}  // namespace

class TestShippedData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(InitProgram(dir_)); }
    void cleanup() {
        App().allTabs = false;
        QCOMPARE(LeakedWindows(), QStringList());
    }

    void untouchedProfileWindowsKeepEveryFigure_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("comparison");
        for (const char* f : {"DEFAULTS.HX4", "EXAMPLE.HX4"}) {
            for (int cmp : {1, 2}) {
                QTest::addRow("%s, comparison %d", f, cmp)
                    << QStringLiteral(QUILLON_PROGRAM_DIR "/") + QLatin1String(f) << cmp;
            }
        }
    }
    void untouchedProfileWindowsKeepEveryFigure() {
        QFETCH(QString, file);
        QFETCH(int, comparison);
        ResetDocument();
        QVERIFY(LoadParameters(file));
        Parms().ComparisonNetwork = comparison;
        App().allTabs = true;  // every page of every window, mapped or not
        using ShowFn = bool (*)(QWidget*, int);
        const ShowFn windows[] = {&frmPrmImp::Show, &frmPrmAdm::Show, &frmPrmMan::Show,
                                  &frmPrmPro::Show, &frmPrmDwn::Show, &frmPrmSto::Show,
                                  &frmPrmSum::Show};
        for (ShowFn show : windows) {
            const ParameterSet before = Parms();
            PressOkWhenShown();
            QVERIFY(show(nullptr, -1));
            QVERIFY2(Parms() == before, qPrintable(file));
        }
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestShippedData)
#include "tst_shippedData.moc"
