// The analysis window as the shell drives it: switching views by tab, menu and toolbar with the
// check marks and the previous/next buttons, the display modes, the toolbar tips and the profile
// window of the view shown.
#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "../common/ShellTestSupport.h"
#include "model/ModelRun.h"
#include "results/ui/frmView.h"
#include "risk/RiskInputs.h"
#include "risk/ui/frmRisk.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/MenuSet.h"

using namespace quillon;
using namespace quillon::test;

// Drives the analysis window through menu actions, toolbar buttons, tabs and direct handler calls,
// then checks that the view, the check marks, the button states and the document agree. init
// starts the shell and opens the example file before each test function or data row, and cleanup
// stops the shell again, so each one begins with a newly opened analysis. The small accessors look
// the window up on every call and need it open. Views are numbered from 1 to 7, while toolbar
// buttons count from 0.
class TstShellViews : public QObject {
    Q_OBJECT
    ShellFixture f;

    frmView* view() const { return TheAnalysisWindow()->view(); }
    QAction* viewItem(int item) const {
        return TheAnalysisWindow()->menus()->action(MenuKind::View, item);
    }
    // Collects every marked view instead of stopping at the first, so a mark left behind shows up:
    // after going from view 1 to 7, a stale mark would give {1, 7} where {7} is expected.
    QList<int> checkedViews() const {
        QList<int> r;
        for (int k = 1; k <= 7; ++k)
            if (viewItem(k)->isChecked()) r << k;
        return r;
    }
    QAction* button(int i) const { return f.frame->toolbarButton(i); }

private Q_SLOTS:
    void init() {
        QVERIFY(f.start());
        // The answer has to be queued before the command runs, because the handler asks for the
        // file while it executes.
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
        // Qt Test skips the test function when a check in init fails, so the test bodies can use
        // the window without testing the pointer again.
        QVERIFY(TheAnalysisWindow());
        if (!qEnvironmentVariableIsEmpty("QUILLON_TEST_SHOTS"))
            f.frame->grab().save(qEnvironmentVariable("QUILLON_TEST_SHOTS") +
                                 QStringLiteral("/analysis.png"));
    }
    void cleanup() { QVERIFY(f.stop()); }

    void opensOnTheFirstViewWithTheAnalysisToolbar() {
        QCOMPARE(view()->currentView(), 1);
        QCOMPARE(checkedViews(), QList<int>{1});
        QVERIFY(f.frame->toolbar()->isVisible());
        QVERIFY(!button(4)->isEnabled());  // previous
        QVERIFY(button(5)->isEnabled());   // next
        QVERIFY(button(3)->isEnabled());   // print
        // New is compared with the command's availability, not with a fixed value, so the check
        // holds whether or not the command is offered.
        QCOMPARE(button(0)->isEnabled(), MenuCommandAvailable(MenuKind::File, Item::FileNew));
        QVERIFY(button(8)->isChecked());  // table and graph
        QCOMPARE(Doc().displayMode, DisplayMode::TableAndGraph);
        QCOMPARE(button(0)->toolTip(), QStringLiteral("Start a new file"));
        QCOMPARE(button(4)->toolTip(), QStringLiteral("Go to the previous tab"));
        QCOMPARE(button(10)->toolTip(), QStringLiteral("Show the presentation text"));
        QCOMPARE(button(12)->toolTip(), QStringLiteral("Close this window"));
        // The thirteen buttons fall into five groups: 0 to 3, 4 and 5, 6 to 8, 9 and 10, 11 and
        // 12.
        const QList<int> groups{0, 0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4};
        for (int i = 0; i < 13; ++i) QCOMPARE(f.frame->toolbarButtonGroup(i), groups[i]);
        QCOMPARE(viewItem(1)->statusTip(), QStringLiteral("Change to the Implementation view"));
    }

    void switchingViewsByMenuToolbarAndTab() {
        viewItem(7)->trigger();
        QCOMPARE(view()->currentView(), 7);
        QCOMPARE(view()->shownView(), 7);
        QCOMPARE(checkedViews(), QList<int>{7});
        QVERIFY(!button(5)->isEnabled());
        QVERIFY(button(4)->isEnabled());

        button(4)->trigger();  // previous
        QCOMPARE(view()->currentView(), 6);
        QCOMPARE(checkedViews(), QList<int>{6});
        QVERIFY(button(5)->isEnabled());

        auto* tabs = view()->findChild<QTabBar*>(QStringLiteral("itbView"));
        QVERIFY(tabs);
        // Tab indexes start at 0 and views at 1, so index 0 must select view 1. Setting the index
        // in code emits the tab bar's change signal just as a click does.
        tabs->setCurrentIndex(0);
        QCOMPARE(view()->currentView(), 1);
        QCOMPARE(checkedViews(), QList<int>{1});
        QVERIFY(!button(4)->isEnabled());

        button(5)->trigger();  // next
        QCOMPARE(view()->currentView(), 2);
        QCOMPARE(checkedViews(), QList<int>{2});
    }

    void previousAtTheFirstViewOnlyBeeps() {
        // Calls the handler directly, since the button is disabled at the first view and a
        // disabled action does not pass trigger() on.
        MDIToolbarHandler(4);
        QCOMPARE(view()->currentView(), 1);
        QCOMPARE(f.responder->beeps, 1);
        mnuViewItemHandler(7);
        // View 7 is the last, so next has nowhere to go. The beep count runs on through the test
        // and rises from 1 to 2.
        MDIToolbarHandler(5);
        QCOMPARE(view()->currentView(), 7);
        QCOMPARE(f.responder->beeps, 2);
    }

    void displayModes_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("mode");
        QTest::newRow("table only") << int(Item::ViewTableOnly) << 6 << 1;
        QTest::newRow("graph only") << int(Item::ViewGraphOnly) << 7 << 2;
        QTest::newRow("table and graph") << int(Item::ViewTableAndGraph) << 8 << 3;
    }

    void displayModes() {
        QFETCH(int, item);
        QFETCH(int, button);
        QFETCH(int, mode);
        // From the other end first, so every row changes the mode.
        mnuViewItemHandler(mode == 3 ? Item::ViewTableOnly : Item::ViewTableAndGraph);
        viewItem(item)->trigger();
        QCOMPARE(Doc().displayMode, mode);
        QCOMPARE(view()->displayMode(), mode);
        // The loop relies on the three display items having consecutive numbers, with the graph
        // item in the middle.
        for (int i = Item::ViewTableOnly; i <= Item::ViewTableAndGraph; ++i)
            QCOMPARE(viewItem(i)->isChecked(), i == item);
        // The fetched column named button hides the accessor of the same name, hence this->.
        for (int b = 6; b <= 8; ++b) QCOMPARE(this->button(b)->isChecked(), b == button);
        auto* table = view()->findChild<QWidget*>(QStringLiteral("tgrdView"));
        auto* graph = view()->findChild<QWidget*>(QStringLiteral("pnlGraph"));
        // isVisibleTo leaves the state of the form's own ancestors out of the answer. Mode 1 hides
        // the graph, mode 2 hides the table and mode 3 hides neither.
        QCOMPARE(table->isVisibleTo(view()), mode != 2);
        QCOMPARE(graph->isVisibleTo(view()), mode != 1);
    }

    void toolbarDisplayButtonsAndTheirRelease() {
        button(7)->trigger();  // graph only
        QCOMPARE(Doc().displayMode, 2);
        QVERIFY(viewItem(Item::ViewGraphOnly)->isChecked());
        // A second click on the pressed button changes nothing.
        mnuViewItemHandler(Item::ViewGraphOnly);
        viewItem(Item::ViewGraphOnly)->setChecked(false);  // a stale mark the release must not fix
        button(7)->trigger();
        QVERIFY(button(7)->isChecked());
        QCOMPARE(Doc().displayMode, 2);
        // The mark removed by hand is still off. A real mode change would have set it again, so
        // the second click ran none.
        QVERIFY(!viewItem(Item::ViewGraphOnly)->isChecked());
        button(6)->trigger();
        QCOMPARE(Doc().displayMode, 1);
        QVERIFY(viewItem(Item::ViewTableOnly)->isChecked());
    }

    void customerProfileOpensTheWindowOfTheViewShown() {
        mnuViewItemHandler(5);
        QString opened;
        // The timer must be set before the trigger: the modal dialog runs its own event loop
        // inside that call, and only this callback closes it. Without it the test would wait in
        // the dialog.
        QTimer::singleShot(0, this, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = d->metaObject()->className();
                d->reject();
            }
        });
        button(9)->trigger();
        // className() includes the namespace, so the expected text carries the prefix.
        QCOMPARE(opened, QStringLiteral("quillon::frmPrmDwn"));
        QCOMPARE(view()->currentView(), 5);
        QVERIFY(!IsDirty());
    }

    void riskWindowFollowsTheAnalysisAndClosesWithIt() {
        QAction* item = viewItem(Item::ViewRisk);
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        item->trigger();
        // QPointer becomes null when the window is destroyed, which lets the last check see that
        // it has gone; a plain pointer would dangle.
        QPointer<frmRisk> risk = TheAnalysisWindow()->risk();
        QVERIFY(risk);
        QVERIFY(risk->isVisible());
        const double before = risk->sensitivity().base.npv;
        QCOMPARE(before, RunFiguresOf(Parms()).npv);
        // A confirmed parameter change runs the models, and the window shows the new figures.
        const RiskInput* salary = FindRiskInput(QStringLiteral("UserSalary"));
        QVERIFY(salary);
        // The factor changes the figures only if the salary is not 0, because 0 times 1.5 is still
        // 0 and the inequality below would then fail.
        salary->set(Parms(), Parms(), salary->get(Parms()) * 1.5);
        RunAllModels();
        QVERIFY(risk->sensitivity().base.npv != before);
        QCOMPARE(risk->sensitivity().base.npv, RunFiguresOf(Parms()).npv);
        ClearChanged();
        CloseAnalysisWindow(false);
        // The window may be deleted in a later turn of the event loop, so the check keeps
        // processing events until the pointer is null or the time runs out.
        QTRY_VERIFY(risk.isNull());
    }

    void windowMenuArrangesAndListsTheChildren() {
        TheAnalysisWindow()->subWindow()->showNormal();
        mnuWindowItemHandler(Item::WinTile);
        const auto subs = f.frame->mdiArea()->subWindowList();
        QCOMPARE(subs.size(), 2);
        for (QMdiSubWindow* s : subs) QVERIFY(!s->isMaximized());
        // Tiled children share no area and cascaded ones overlap, so the two arrangements can be
        // told apart without fixed coordinates.
        QVERIFY(!subs[0]->geometry().intersects(subs[1]->geometry()));
        mnuWindowItemHandler(Item::WinCascade);
        QVERIFY(subs[0]->geometry().intersects(subs[1]->geometry()));
        QMenu* m = TheAnalysisWindow()->menus()->menu(MenuKind::Window);
        // Emitting the signal stands in for the menu dropping down. The window entries are then
        // picked by their property, leaving out a separator that carries it too.
        emit m->aboutToShow();
        QStringList listed;
        for (QAction* a : m->actions())
            if (a->property("windowList").toBool() && !a->isSeparator()) listed << a->text();
        QCOMPARE(listed.size(), 2);
        QVERIFY(
            listed.join(QLatin1Char(' ')).contains(DllLoadString(7508)));  // "Main", the launcher
    }

    void saveLayoutToggleAndItsCheckMark() {
        MenuSet* m = TheAnalysisWindow()->menus();
        QAction* item = m->action(MenuKind::Options, Item::OptSaveLayout);
        QVERIFY(Prefs().SaveLayout);
        item->trigger();
        QVERIFY(!Prefs().SaveLayout);
        // The mark is read after this signal, in the state a user would find on opening the menu.
        emit m->menu(MenuKind::Options)->aboutToShow();
        QVERIFY(!item->isChecked());
        QVERIFY(!m->action(MenuKind::Options, Item::OptPresentationText)->isVisible());
        mnuOptionsItemHandler(Item::OptSaveLayout);
        emit m->menu(MenuKind::Options)->aboutToShow();
        QVERIFY(item->isChecked());
    }

    void statusLineShowsMenuHints() {
        QMenu* m = TheAnalysisWindow()->menus()->menu(MenuKind::View);
        // Signals replace a real pointer and an open menu. The status line puts a blank before the
        // hint, which the action's own status tip does not have.
        emit m->hovered(viewItem(3));
        QCOMPARE(f.frame->statusText(), QStringLiteral(" Change to the Management view"));
        emit m->aboutToHide();
        QCOMPARE(f.frame->statusText(), QStringLiteral(" Ready"));
    }

    void launcherComesBackWithItsMenusAndHidesTheToolbar() {
        QVERIFY(f.frame->toolbar()->isVisible());
        // Activating a child swaps the frame's menu bar, and its second entry tells which set is
        // in place: Action for the launcher, Edit for the analysis window.
        f.frame->mdiArea()->setActiveSubWindow(f.frame->launcherWindow());
        QCOMPARE(f.frame->menuBar()->actions().value(1)->text(), QStringLiteral("&Action"));
        QVERIFY(!f.frame->toolbar()->isVisible());
        f.frame->mdiArea()->setActiveSubWindow(TheAnalysisWindow()->subWindow());
        QVERIFY(f.frame->toolbar()->isVisible());
        QCOMPARE(f.frame->menuBar()->actions().value(1)->text(), QStringLiteral("&Edit"));
    }
};

QTEST_MAIN(TstShellViews)
#include "tst_shell_views.moc"
