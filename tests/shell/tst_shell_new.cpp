// A new analysis from the launcher: the new-or-open question, the comparison dialog, the
// current-network profile and the derived defaults, then the analysis window; Options > Analysis
// Period reruns the models of an open analysis.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "../common/ShellTestSupport.h"
#include "document/DocState.h"
#include "document/DocStateEdit.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/frmExpert.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Starts new analyses and option dialogs and plays the user inside them, then checks the
// parameters, the document state and the analysis window. The dialogs are modal, so a ModalScript
// is filled with expected dialog classes and handlers and started before the command that opens
// them. Inside a handler, Type fills a line edit found by object name and reports the name if it
// is missing, and Click presses a button. Afterwards script.seen tells which dialogs appeared and
// in what order. File dialogs and message boxes are answered from the fixture's queues instead.
void Type(QWidget* w, const char* name, const QString& text) {
    auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name));
    QVERIFY2(e, name);
    e->setText(text);
}

}  // namespace

// One fixture serves the whole class and is started and stopped around each test. Commands are
// reached by three routes: the launcher button, a toolbar action and the item handlers called
// directly.
class TstShellNew : public QObject {
    Q_OBJECT
    ShellFixture f;

private Q_SLOTS:
    void init() { QVERIFY(f.start()); }
    void cleanup() { QVERIFY(f.stop()); }

    void newAnalysisThroughTheQuestions() {
        ModalScript script;
        // No option is touched, so OK takes the preselected choice, which leads to a new analysis
        // rather than to the open dialog.
        script.expect("quillon::frmNewOld", [](QWidget* w) { Click(w, "cmdOK"); });
        script.expect("quillon::frmCompareWith", [](QWidget* w) {
            // opt1 ends up as ComparisonNetwork 2, while accepting the dialog untouched gives 1,
            // as the test with the shared common file shows. The numbers in the option names are
            // thus one lower than the stored values.
            Click(w, "opt1");
            Type(w, "txtOther", QStringLiteral("Ostrand Server"));
            // This dialog's button is cmdOk, while the others use cmdOK; object names in Qt are
            // case-sensitive.
            Click(w, "cmdOk");
        });
        script.expect("quillon::frmPrmImp", [](QWidget* w) {
            Type(w, "tnm52", QStringLiteral("250"));  // network users
            Type(w, "tnm54", QStringLiteral("3"));    // Halvix servers
            Type(w, "tnm59", QStringLiteral("120"));  // total storage
            Click(w, "cmdOK");
        });
        // The click below does not return until the dialogs are closed, so the script has to be
        // running first.
        script.start();
        f.frame->launcher()->findChild<QToolButton*>(QStringLiteral("cmdView"))->click();
        QCOMPARE(script.seen, (QStringList{QStringLiteral("quillon::frmNewOld"),
                                           QStringLiteral("quillon::frmCompareWith"),
                                           QStringLiteral("quillon::frmPrmImp")}));
        QVERIFY2(f.responder->texts.isEmpty(),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));
        QVERIFY(TheAnalysisWindow());
        QVERIFY(Doc().analysisWindowOpen);
        QCOMPARE(Doc().programMode, ProgramMode::Analysis);
        QVERIFY(Doc().untitled);
        QCOMPARE(Doc().documentName, DllLoadString(1099));
        // A new analysis counts as changed from the start, so closing it leads to the save
        // question.
        QVERIFY(IsDirty());
        QCOMPARE(f.frame->dirtyText(), QStringLiteral("X"));
        // The name comes from the string table with a trailing line feed, which the panel drops.
        QCOMPARE(f.frame->fileNameText(), QStringLiteral("new analysis"));
        // The comparison and the current network, and the defaults derived from them.
        QCOMPARE(Parms().ComparisonNetwork, 2);
        QCOMPARE(Parms().NetCompareName, QStringLiteral("Ostrand Server"));
        QCOMPARE(Parms().CommonParms.NetworkUsrs, 250.0);
        QCOMPARE(Parms().CommonParms.Hx2and3, 3.0);
        // The 250 typed users become the licence count of the new network, while the existing one
        // gets 0.
        QCOMPARE(Parms().ImpParms[NosCorvane][1].LicNumUsers, 250.0);
        QCOMPARE(Parms().ImpParms[NosExisting][1].LicNumUsers, 0.0);
        // The 3 typed servers are multiplied by 1500, giving 4500 for the other network.
        QCOMPARE(Parms().ImpParms[NosOther][1].HardUpComputer, 3 * 1500.0);
        QCOMPARE(TheAnalysisWindow()->view()->currentView(), 1);
    }

    // Exactly two dialogs means that the profile dialog was never reached. The document must also
    // stay unchanged, or a later exit would ask about an analysis that does not exist.
    void cancelInTheComparisonDialogStopsTheNewAnalysis() {
        ModalScript script;
        script.expect("quillon::frmNewOld", [](QWidget* w) { Click(w, "cmdOK"); });
        script.expect("quillon::frmCompareWith", [](QWidget* w) { Click(w, "cmdCancel"); });
        script.start();
        mnuActionItemHandler(Item::ActAnalysis);
        QCOMPARE(script.seen.size(), 2);
        QVERIFY(!TheAnalysisWindow());
        QVERIFY(!IsDirty());
    }

    void analysisRefusedWhileAFeatureComparisonIsOpen() {
        // Only the flag is set and no window is created, since the refusal depends on the flag.
        MutableDoc().featureWindowOpen = true;  // as the feature comparison window sets it
        mnuActionItemHandler(Item::ActAnalysis);
        QCOMPARE(f.responder->texts, QStringList{DllLoadString(1080)});
        QCOMPARE(f.responder->styles.value(0), MsgStyle::OkOnly);
        // The mode is already Analysis even though the action was refused, so it is set before the
        // check for the open comparison.
        QCOMPARE(Doc().programMode, ProgramMode::Analysis);
        QVERIFY(!TheAnalysisWindow());
        // Reset so that stopping the fixture does not meet a flag with no window behind it.
        MutableDoc().featureWindowOpen = false;
    }

    void newOrOpenCancelledDoesNothing() {
        ModalScript script;
        script.expect("quillon::frmNewOld", [](QWidget* w) { Click(w, "cmdCancel"); });
        script.start();
        mnuActionItemHandler(Item::ActAnalysis);
        QCOMPARE(script.seen.size(), 1);
        // Cancelling must not fall through to the open branch, which would have left a request
        // here.
        QVERIFY(f.dialogs->openRequests.isEmpty());
        QVERIFY(!TheAnalysisWindow());
        QCOMPARE(Doc().programMode, ProgramMode::Analysis);  // the action is remembered
    }

    void newOrOpenChoosingOpenRunsFileOpen() {
        ModalScript script;
        script.expect("quillon::frmNewOld", [](QWidget* w) {
            // The option has to be set before OK, because the untouched dialog starts a new
            // analysis.
            w->findChild<QRadioButton*>(QStringLiteral("optOpen"))->setChecked(true);
            Click(w, "cmdOK");
        });
        script.start();
        // The file dialog follows within the same handler call, so its answer must be waiting
        // already.
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuActionItemHandler(Item::ActAnalysis);
        QCOMPARE(f.dialogs->openRequests.size(), 1);
        QVERIFY(TheAnalysisWindow());
        QCOMPARE(Doc().documentName, QStringLiteral("EXAMPLE.KVT"));
    }

    void openingACommonFileWithoutDataFileAsksForTheProfile() {
        // A common file of the family that names no data file of this program.
        const QString common = f.path(QStringLiteral("SHARED.KVT"));
        QFile file(common);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The AppName is that of the shared common file, so the file is accepted, but no section
        // links to a data file. That sends the open command through the comparison and profile
        // dialogs.
        file.write(
            "[General]\r\nAppName=Orvenco Common File\r\n[Company]\r\nCompany=Family Co\r\n"
            "[Common Parameters]\r\nLocalUsersHeadCountYr1=75\r\nNumServersYr1=2\r\n");
        file.close();
        ModalScript script;
        script.expect("quillon::frmCompareWith", [](QWidget* w) { Click(w, "cmdOk"); });
        // Only the storage is typed. The user count is left alone, so the 75 checked below must
        // come from the file.
        script.expect("quillon::frmPrmImp", [](QWidget* w) {
            Type(w, "tnm59", QStringLiteral("40"));  // total storage
            Click(w, "cmdOK");
        });
        script.start();
        f.dialogs->openAnswers << common;
        mnuFileItemHandler(Item::FileOpen);
        QCOMPARE(script.seen, (QStringList{QStringLiteral("quillon::frmCompareWith"),
                                           QStringLiteral("quillon::frmPrmImp")}));
        QVERIFY2(f.responder->texts.isEmpty(),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));
        QVERIFY(TheAnalysisWindow());
        QCOMPARE(Doc().documentName, QStringLiteral("SHARED.KVT"));
        // The document has a name because a file was opened, yet it is dirty because the new
        // profile has not been saved.
        QVERIFY(!Doc().untitled);
        QVERIFY(IsDirty());
        QVERIFY(Doc().newProfile);
        QCOMPARE(Parms().Customer.Company, QStringLiteral("Family Co"));
        QCOMPARE(Parms().CommonParms.NetworkUsrs, 75.0);  // seeded from the family's common file
        QCOMPARE(Parms().ComparisonNetwork, 1);
        QCOMPARE(Parms().NetCompareName, QStringLiteral("Existing NOS"));
        // The data file name is derived from the common file, SHARED.KVT giving SHARED.HX4,
        // although the common file names none.
        QCOMPARE(Doc().dataFile, f.path(QStringLiteral("SHARED.HX4")));
    }

    void newFromAnOpenChangedAnalysisAsksFirst() {
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY(TheAnalysisWindow());
        MarkChanged();
        f.responder->answer(MsgResult::Cancel);
        // No script is running here. If the Cancel were ignored, the new-or-open dialog would
        // appear with nothing to answer it.
        f.frame->toolbarButton(0)->trigger();  // New
        QCOMPARE(f.responder->texts.size(), 1);
        QVERIFY(TheAnalysisWindow());
        QCOMPARE(Doc().documentName, QStringLiteral("EXAMPLE.KVT"));
        QVERIFY(IsDirty());
    }

    void internationalSettingsRedisplayTheOpenAnalysis() {
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY(TheAnalysisWindow());
        int refreshes = 0;
        // Connected after the file is open, so the first display of the view is not counted.
        connect(TheAnalysisWindow()->view(), &frmView::viewShown, this, [&] { ++refreshes; });
        {
            // The inner block ends this script before the second one starts, so the two never wait
            // for the same dialog class together.
            ModalScript script;
            script.expect("quillon::frmIntl", [](QWidget* w) { Click(w, "cmdOK"); });
            script.start();
            mnuOptionsItemHandler(Item::OptInternational);
            QCOMPARE(script.seen, QStringList{QStringLiteral("quillon::frmIntl")});
            // At least one redisplay is required; the exact number is left open.
            QVERIFY(refreshes >= 1);
        }

        // Cancel: no redisplay.
        refreshes = 0;
        ModalScript cancel;
        cancel.expect("quillon::frmIntl", [](QWidget* w) { Click(w, "cmdCancel"); });
        cancel.start();
        mnuOptionsItemHandler(Item::OptInternational);
        QCOMPARE(cancel.seen, QStringList{QStringLiteral("quillon::frmIntl")});
        // The dialog was seen but the view was not shown again, so the redisplay depends on OK.
        QCOMPARE(refreshes, 0);
    }

    void analysisPeriodRerunsTheModels() {
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY(TheAnalysisWindow());
        // NumYears is one more than the period offered: choosing 3 years gives 4 below, so this 6
        // stands for 5 years. The starting value must differ from the chosen one, or the results
        // would not change.
        QCOMPARE(Parms().NumYears, 6);
        // The view is chosen before its text is taken, so both texts come from the same view. It
        // also precedes the connection, so this switch is not counted as a refresh.
        mnuViewItemHandler(7);
        const QString before = TheAnalysisWindow()->view()->resultsText();
        int refreshes = 0;
        connect(TheAnalysisWindow()->view(), &frmView::viewShown, this, [&] { ++refreshes; });
        ModalScript script;
        script.expect("quillon::frmAnalysisPeriod", [](QWidget* w) {
            // Searched by type without a name, which relies on the dialog having a single combo
            // box.
            auto* cbo = w->findChild<QComboBox*>();
            QVERIFY(cbo);
            cbo->setCurrentIndex(0);  // 3 years
            Click(w, "cmdOK");
        });
        script.start();
        mnuOptionsItemHandler(Item::OptAnalysisPeriod);
        QCOMPARE(script.seen, QStringList{QStringLiteral("quillon::frmAnalysisPeriod")});
        QCOMPARE(Parms().NumYears, 4);
        QVERIFY(IsDirty());
        QVERIFY(refreshes >= 1);  // the models ran and the view redisplayed
        // A redisplay alone could show the old figures; different text proves that the results
        // were calculated again.
        QVERIFY(TheAnalysisWindow()->view()->resultsText() != before);
    }
};

QTEST_MAIN(TstShellNew)
#include "tst_shell_new.moc"
