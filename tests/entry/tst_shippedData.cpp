// Confirming a profile window without touching it changes no figure: not for the shipped
// defaults and example analysis, and not for a new analysis whose defaults are computed from an
// odd number of users (fractions that whole-number fields show rounded).

#include <QApplication>
#include <QTimer>

#include "../common/EntryTestSupport.h"
#include "../common/ParamsDiffTestSupport.h"
#include "entry/ui/frmPrmAdm.h"
#include "entry/ui/frmPrmDwn.h"
#include "entry/ui/frmPrmImp.h"
#include "entry/ui/frmPrmMan.h"
#include "entry/ui/frmPrmPro.h"
#include "entry/ui/frmPrmSto.h"
#include "entry/ui/frmPrmSum.h"
#include "model/ProfileFiles.h"

using namespace quillon;
using quillon::testsupport::IntlDifference;
using quillon::testsupport::ParamsDifference;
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
        SetCommandSwitches({.allTabs = false});
        QCOMPARE(LeakedWindows(), QStringList());
    }

    void untouchedProfileWindowsKeepEveryFigure_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("comparison");
        QTest::addColumn<int>("newUsers");  // above 0: a new analysis for that many users
        for (const char* f : {"DEFAULTS.HX4", "EXAMPLE.HX4"}) {
            for (int cmp : {1, 2}) {
                QTest::addRow("%s, comparison %d", f, cmp)
                    << QStringLiteral(QUILLON_PROGRAM_DIR "/") + QLatin1String(f) << cmp << 0;
            }
        }
        for (int cmp : {1, 2}) {
            QTest::addRow("new analysis of 251 users, comparison %d", cmp)
                << QStringLiteral(QUILLON_PROGRAM_DIR "/DEFAULTS.HX4") << cmp << 251;
        }
    }
    void untouchedProfileWindowsKeepEveryFigure() {
        QFETCH(QString, file);
        QFETCH(int, comparison);
        QFETCH(int, newUsers);
        ResetDocument();
        QVERIFY(LoadParameters(Parms(), file));
        Parms().ComparisonNetwork = comparison;
        if (comparison == 2) Parms().NetCompareName = QStringLiteral("NetPro");
        if (newUsers > 0) {
            // As the new-analysis questions leave it: the user count typed, then the defaults
            // that follow from it.
            Parms().CommonParms.NetworkUsrs = newUsers;
            CalcDflts();
            QCOMPARE(Parms().AdminParms[0].NumTimAddUsr, 62.8);  // 0.25 x 251, one decimal
        }
        SetCommandSwitches({.allTabs = true});  // every page of every window, mapped or not
        using ShowFn = bool (*)(QWidget*, int);
        const ShowFn windows[] = {&frmPrmImp::Show, &frmPrmAdm::Show, &frmPrmMan::Show,
                                  &frmPrmPro::Show, &frmPrmDwn::Show, &frmPrmSto::Show,
                                  &frmPrmSum::Show};
        for (int i = 0; i < 7; ++i) {
            const ParameterSet before = Parms();
            PressOkWhenShown();
            QVERIFY(windows[i](nullptr, -1));
            const std::string d = ParamsDifference(Parms(), before);
            QVERIFY2(d.empty(), qPrintable(QStringLiteral("window %1 of %2: ").arg(i).arg(file) +
                                           QString::fromStdString(d)));
        }
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestShippedData)
#include "tst_shippedData.moc"
