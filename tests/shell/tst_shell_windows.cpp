// The frame's child windows as the user arranges them: the analysis window brought back to the
// front unchanged, the launcher's unavailable activities, the Window menu's list, the status line
// after toolbar hints and the table pane after tiling; help and message boxes over modal dialogs.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "../common/ShellTestSupport.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/MenuSet.h"
#include "shell/ui/frmExpert.h"
#include "support/ui/HelpWindow.h"
#include "support/ui/MessageBoxSink.h"
#include "support/ui/WindowUtil.h"

using namespace quillon;
using namespace quillon::test;

class TstShellWindows : public QObject {
    Q_OBJECT
    ShellFixture f;

    bool openExample() {
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
        return TheAnalysisWindow() != nullptr;
    }
    QMdiSubWindow* analysisSub() const { return TheAnalysisWindow()->subWindow(); }

    // The entries of the open-window list in a Window menu, after it dropped down.
    static QList<QAction*> windowList(QMenu* menu) {
        emit menu->aboutToShow();
        QList<QAction*> list;
        for (QAction* a : menu->actions())
            if (a->property("windowList").toBool() && !a->isSeparator()) list << a;
        return list;
    }
    static QStringList checkedEntries(const QList<QAction*>& list) {
        QStringList r;
        for (QAction* a : list)
            if (a->isChecked()) r << a->text();
        return r;
    }

private Q_SLOTS:
    void init() { QVERIFY(f.start()); }
    void cleanup() {
        HelpQuit();
        QVERIFY(f.stop());
    }

    void openingAgainKeepsTheAnalysisWindowAsItIs() {
        QVERIFY(openExample());
        QMdiSubWindow* sub = analysisSub();
        QVERIFY(sub->isMaximized());
        const QString title = f.frame->windowTitle();
        QVERIFY2(title.contains(QLatin1Char('[') + sub->windowTitle() + QLatin1Char(']')),
                 qPrintable(title));
        const QRect place = sub->geometry();

        const Qt::WindowStates launcherState = f.frame->launcherWindow()->windowState();

        // File > Open while the window is open, and the development button's direct call.
        QVERIFY(openExample());
        QCOMPARE(f.frame->launcherWindow()->windowState(), launcherState);
        QCOMPARE(TheAnalysisWindow()->subWindow(), sub);
        QVERIFY(sub->isMaximized());
        QCOMPARE(sub->geometry(), place);
        QCOMPARE(f.frame->windowTitle(), title);
        QCOMPARE(f.activeChild(), sub);
        ShowViewForm();
        QVERIFY(sub->isMaximized());
        QCOMPARE(f.frame->windowTitle(), title);

        // Tiled windows keep their places too.
        mnuWindowItemHandler(Item::WinTile);
        QVERIFY(!sub->isMaximized());
        const QRect tiled = sub->geometry();
        const QRect launcher = f.frame->launcherWindow()->geometry();
        f.frame->mdiArea()->setActiveSubWindow(f.frame->launcherWindow());
        ShowViewForm();
        QCOMPARE(f.activeChild(), sub);
        QCOMPARE(sub->geometry(), tiled);
        QCOMPARE(f.frame->launcherWindow()->geometry(), launcher);

        // A minimized analysis window comes back.
        sub->showMinimized();
        ShowViewForm();
        QVERIFY(!sub->isMinimized());
        QCOMPARE(f.activeChild(), sub);
    }

    void frameTitleNamesTheOpenDocument() {
        const QString app = QStringLiteral("Corvane Kestrova");
        const QString launcher =
            QStringLiteral(" - [") + f.frame->launcherWindow()->windowTitle() + QLatin1Char(']');
        QCOMPARE(f.frame->windowTitle(), app + launcher);  // the launcher starts maximized
        QVERIFY(openExample());
        const QString sub =
            QStringLiteral(" - [") + analysisSub()->windowTitle() + QLatin1Char(']');
        QCOMPARE(f.frame->windowTitle(), app + QStringLiteral(" - EXAMPLE.KVT") + sub);
        analysisSub()->showNormal();
        QCOMPARE(f.frame->windowTitle(), app + QStringLiteral(" - EXAMPLE.KVT"));

        // Saved under another name, the title follows.
        f.dialogs->saveAnswers << f.path(QStringLiteral("Budget.kvt"));
        mnuFileItemHandler(Item::FileSaveAs);
        QCOMPARE(f.frame->windowTitle(), app + QStringLiteral(" - Budget.kvt"));

        // No document, no name.
        mnuFileItemHandler(Item::FileClose);
        QVERIFY(!TheAnalysisWindow());
        f.frame->launcherWindow()->showNormal();
        QCOMPARE(f.frame->windowTitle(), app);
    }

    void standardKeysRunTheFileCommandsAndHelp() {
        QVERIFY(openExample());
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame));
        MenuSet* menus = TheAnalysisWindow()->menus();
        const struct {
            int item;
            QKeySequence::StandardKey key;
        } keys[4] = {{Item::FileNew, QKeySequence::New},
                     {Item::FileOpen, QKeySequence::Open},
                     {Item::FileSave, QKeySequence::Save},
                     {Item::FilePrint, QKeySequence::Print}};
        for (const auto& k : keys)
            QCOMPARE(menus->action(MenuKind::File, k.item)->shortcut(), QKeySequence(k.key));

        // Save: the changes are saved.
        MarkChanged();
        QTest::keySequence(f.frame, QKeySequence::Save);
        QVERIFY(!IsDirty());
        // Open: the open dialog is asked (and cancelled).
        const qsizetype opened = f.dialogs->openRequests.size();
        QTest::keySequence(f.frame, QKeySequence::Open);
        QCOMPARE(f.dialogs->openRequests.size(), opened + 1);
        // New: it begins by asking about the changes (cancelled here).
        MarkChanged();
        f.responder->answer(MsgResult::Cancel);
        QTest::keySequence(f.frame, QKeySequence::New);
        QCOMPARE(f.responder->texts.size(), 1);
        QVERIFY(f.responder->texts[0].endsWith(
            QLatin1String(" has been changed, would you like to save?")));
        QVERIFY(TheAnalysisWindow());

        // F1: help on the active window, the launcher's own topic over the launcher.
        QTest::keySequence(f.frame, QKeySequence::HelpContents);
        QTRY_VERIFY(HelpWindowOpen());
        QCOMPARE(TheHelpWindow()->currentSource(), HelpTopicPath(3));
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame));
        f.frame->mdiArea()->setActiveSubWindow(f.frame->launcherWindow());
        QTest::keySequence(f.frame, QKeySequence::HelpContents);
        QCOMPARE(TheHelpWindow()->currentSource(), HelpTopicPath(6));
    }

    void unavailableActivitiesAreDisabledWithTheirLabels() {
        frmExpert* l = f.frame->launcher();
        const struct {
            const char* button;
            const char* label;
            int item;
        } rows[4] = {{"cmdAbout", "lblAbout", Item::ActIntroLiterature},
                     {"cmdView", "lblView", Item::ActAnalysis},
                     {"cmdFeature", "lblFeature", Item::ActFeature},
                     {"cmdProductLiterature", "lblProductLiterature", Item::ActProductLiterature}};
        for (const auto& r : rows) {
            auto* b = l->findChild<QToolButton*>(QLatin1String(r.button));
            auto* label = l->findChild<QLabel*>(QLatin1String(r.label));
            QVERIFY(b && label);
            const bool available = MenuCommandAvailable(MenuKind::Action, r.item);
            QCOMPARE(l->menus()->action(MenuKind::Action, r.item)->isEnabled(), available);
            QVERIFY2(b->isEnabled() == available, r.button);
            QVERIFY2(label->isEnabled() == available, r.label);
            // The disabled picture differs from the normal one, so the button looks unavailable.
            const QIcon icon = b->icon();
            QVERIFY(icon.pixmap(64, QIcon::Disabled).toImage() !=
                    icon.pixmap(64, QIcon::Normal).toImage());
        }
        // Every activity of the launcher is part of this program.
        QVERIFY(MenuCommandAvailable(MenuKind::Action, Item::ActFeature));
    }

    void windowListChecksTheActiveWindow() {
        QVERIFY(openExample());
        MenuSet* menus = TheAnalysisWindow()->menus();
        QList<QAction*> list = windowList(menus->menu(MenuKind::Window));
        QCOMPARE(list.size(), 2);
        QCOMPARE(checkedEntries(list).size(), 1);
        QVERIFY(checkedEntries(list)[0].endsWith(analysisSub()->windowTitle()));

        // The marks follow the active window while the list is there.
        f.frame->mdiArea()->setActiveSubWindow(f.frame->launcherWindow());
        QCOMPARE(checkedEntries(list).size(), 1);
        QVERIFY(checkedEntries(list)[0].endsWith(f.frame->launcherWindow()->windowTitle()));
        list = windowList(f.frame->launcher()->menus()->menu(MenuKind::Window));
        QCOMPARE(checkedEntries(list).size(), 1);
        QVERIFY(checkedEntries(list)[0].endsWith(f.frame->launcherWindow()->windowTitle()));

        // Choosing the window that is already active keeps its mark.
        QAction* launcherEntry = nullptr;
        for (QAction* a : list)
            if (a->isChecked()) launcherEntry = a;
        launcherEntry->trigger();
        QVERIFY(launcherEntry->isChecked());
    }

    void statusLineReturnsToReadyWhenThePointerLeavesTheToolbar() {
        QVERIFY(openExample());
        QToolBar* bar = f.frame->toolbar();
        QAction* tableOnly = f.frame->toolbarButton(6);
        QWidget* button = bar->widgetForAction(tableOnly);
        QVERIFY(button);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(f.frame->statusText(), QLatin1Char(' ') + tableOnly->statusTip());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(bar, &leave);
        QCOMPARE(f.frame->statusText(), QLatin1Char(' ') + DllLoadString(1064));

        // A menu item's hint goes when the menu closes.
        QMenu* view = TheAnalysisWindow()->menus()->menu(MenuKind::View);
        emit view->hovered(TheAnalysisWindow()->menus()->action(MenuKind::View, 1));
        QCOMPARE(f.frame->statusText(), QStringLiteral(" Change to the Implementation view"));
        emit view->aboutToHide();
        QCOMPARE(f.frame->statusText(), QLatin1Char(' ') + DllLoadString(1064));
    }

    void tiledAnalysisWindowKeepsHalfForTheTable() {
        QVERIFY(openExample());
        f.frame->resize(800, 600);
        mnuWindowItemHandler(Item::WinTile);
        QApplication::processEvents();
        QCOMPARE(Doc().displayMode, DisplayMode::TableAndGraph);
        auto* split = TheAnalysisWindow()->view()->findChild<QSplitter*>(QStringLiteral("elsView"));
        QVERIFY(split);
        const QList<int> sizes = split->sizes();
        QCOMPARE(sizes.size(), 2);
        if (!qEnvironmentVariableIsEmpty("QUILLON_TEST_SHOTS"))
            f.frame->grab().save(qEnvironmentVariable("QUILLON_TEST_SHOTS") +
                                 QStringLiteral("/tiled.png"));
        QVERIFY2(sizes[0] * 2 >= sizes[0] + sizes[1] - 2,
                 qPrintable(QStringLiteral("table %1, graph %2").arg(sizes[0]).arg(sizes[1])));
    }

    void helpOverAModalDialogTakesInput() {
        QDialog dlg(f.frame);
        dlg.setWindowTitle(QStringLiteral("modal"));
        dlg.resize(200, 100);
        QString before, after;
        bool helpModalFree = false;
        QTimer::singleShot(0, &dlg, [&] {
            HelpButton(3);
            HelpWindow* help = TheHelpWindow();
            if (!QTest::qWaitForWindowExposed(help)) {
                dlg.reject();
                return;
            }
            before = help->currentSource();
            auto* contents = help->findChild<QPushButton*>(QStringLiteral("cmdContents"));
            // A click through the window system, which drops input to windows a modal dialog
            // blocks.
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                              contents->mapTo(help, contents->rect().center()));
            after = help->currentSource();
            // A window of the dialog, so the dialog's modality lets it through.
            helpModalFree = help->isWindow() && help->parentWidget() == &dlg;
            dlg.accept();
        });
        dlg.exec();
        QCOMPARE(before, HelpTopicPath(3));
        QCOMPARE(after, HelpContentsPath());
        QVERIFY(helpModalFree);
        // The help stays open on its own once the dialog is gone.
        QVERIFY(HelpWindowOpen());
        QCOMPARE(TheHelpWindow()->parentWidget(), nullptr);
        QVERIFY(TheHelpWindow()->isWindow());
    }

    void helpOpenBeforeAModalDialogStaysUsable() {
        HelpButton(3);
        HelpWindow* help = TheHelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QDialog dlg(f.frame);
        dlg.resize(200, 100);
        QString after;
        QTimer::singleShot(0, &dlg, [&] {
            QApplication::processEvents();
            auto* contents = help->findChild<QPushButton*>(QStringLiteral("cmdContents"));
            if (help->isVisible() && QTest::qWaitForWindowExposed(help))
                QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                                  contents->mapTo(help, contents->rect().center()));
            after = help->currentSource();
            dlg.accept();
        });
        dlg.exec();
        QCOMPARE(after, HelpContentsPath());
        QVERIFY(HelpWindowOpen());
        QCOMPARE(help->parentWidget(), nullptr);
    }

    void messageBoxGivesTheFocusBack() {
        QWidget form;
        form.setWindowTitle(QStringLiteral("form"));
        auto* layout = new QVBoxLayout(&form);
        auto* first = new QLineEdit(&form);
        auto* second = new QLineEdit(&form);
        layout->addWidget(first);
        layout->addWidget(second);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        second->setFocus();
        QCOMPARE(QApplication::focusWidget(), second);

        MessageBoxSink sink;
        QTimer::singleShot(0, &form, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
            // As a window manager may do: nothing is active once the box is gone.
            QApplication::setActiveWindow(nullptr);
        });
        sink.show(QStringLiteral("You must have at least 1 server."), MsgStyle::Exclamation,
                  Names().appTitle);
        QApplication::processEvents();
        QTRY_COMPARE(QApplication::activeWindow(), &form);
        QCOMPARE(QApplication::focusWidget(), second);

        // The activation taken away only after the box has returned comes back as well.
        QTimer::singleShot(0, &form, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        sink.show(QStringLiteral("again"), MsgStyle::Exclamation, Names().appTitle);
        QApplication::setActiveWindow(nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), &form);
        QCOMPARE(QApplication::focusWidget(), second);

        // A caller that puts the focus on another field after the box keeps it there.
        QTimer::singleShot(0, &form, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        sink.show(QStringLiteral("out of range"), MsgStyle::Exclamation, Names().appTitle);
        first->setFocus();
        // The box's deferred focus step was queued before this one, so it has run once this has.
        bool queuedWorkDone = false;
        QTimer::singleShot(0, &form, [&queuedWorkDone] { queuedWorkDone = true; });
        QTRY_VERIFY(queuedWorkDone);
        QCOMPARE(QApplication::focusWidget(), first);
    }
};

QTEST_MAIN(TstShellWindows)
#include "tst_shell_windows.moc"
