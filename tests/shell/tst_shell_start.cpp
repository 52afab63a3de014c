// Start-up and shutdown: the command line, the saved frame layout, the launcher and its
// menus, the introduction window, the hidden trace command and the exit question.
#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "../common/ShellTestSupport.h"
#include "shell/ui/MenuSet.h"
#include "shell/ui/WindowLayout.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/frmSplash.h"
#include "support/Trace.h"
#include "support/Util.h"

using namespace quillon;
using namespace quillon::test;

namespace {
// Decodes byte for byte as Latin-1. A file that cannot be opened gives an empty string.
QString ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll());
}
}  // namespace

// There is no shared start: the tests differ in the command line and in the settings they prepare,
// so each starts the program in its own way and only the stop is common.
class TstShellStart : public QObject {
    Q_OBJECT
    ShellFixture f;

    // Looks in the launcher's own menu set. The frame has a second set, reached through
    // frameMenus(), and an item can have to be shown in both.
    QAction* launcherItem(MenuKind kind, int item) const {
        return f.frame->launcher()->menus()->action(kind, item);
    }

private Q_SLOTS:
    void cleanup() { QVERIFY(f.stop()); }

    void commandLineOptionsInCapitalsAndRunTogether() {
        // Five options in one string, with and without blanks between them. Four of them change a
        // switch each; the single message shows that the unknown one is reported once and does not
        // stop the rest from being read.
        QVERIFY(f.start(QStringLiteral("/T /D /x/e/s")));
        QVERIFY(TraceOn());
        QVERIFY(Switches().developmentMode);
        QVERIFY(!Switches().errorTrapping);
        QVERIFY(!Switches().beepOn);
        QCOMPARE(f.responder->texts, QStringList{QStringLiteral("Unknown command line option.")});
        // Development mode: no splash, the test buttons on the status line.
        QVERIFY(!frmSplash::Showing());
        // isVisibleTo asks whether the button would show if the frame does, so the answer does not
        // depend on whether the frame is on screen yet.
        QVERIFY(f.frame->findChild<QPushButton*>(QStringLiteral("cmdDevV"))->isVisibleTo(f.frame));
        // Tracing from the start shows File > Trace in the launcher.
        QVERIFY(launcherItem(MenuKind::File, Item::FileTrace)->isVisible());
    }

    void launcherOnStart() {
        QVERIFY(f.start());
        // The launcher must be the active child and not merely be present.
        QCOMPARE(f.activeChild(), f.frame->launcherWindow());
        QVERIFY(f.frame->launcherWindow()->isMaximized());
        // The maximized launcher adds its caption in brackets, as MDI frames do.
        QVERIFY(f.frame->windowTitle().startsWith(QLatin1String("Corvane Kestrova")));
        QCOMPARE(f.frame->statusText(), QStringLiteral(" Welcome to Corvane Kestrova"));
        // The time itself changes from run to run, so only its ending is checked.
        QVERIFY(f.frame->clockText().endsWith(QLatin1String("am")) ||
                f.frame->clockText().endsWith(QLatin1String("pm")));
        QCOMPARE(f.frame->fileNameText(), QString());
        QCOMPARE(f.frame->dirtyText(), QStringLiteral(" "));
        // A frame without a toolbar and a frame with a hidden one are both accepted at this point.
        QVERIFY(!f.frame->toolbar() || !f.frame->toolbar()->isVisible());
        QStringList titles;
        for (QAction* a : f.frame->menuBar()->actions()) titles << a->text();
        // Comparing whole lists fixes the order and the number of the menus as well as their
        // titles.
        QCOMPARE(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Action"),
                                      QStringLiteral("&Options"), QStringLiteral("&Window"),
                                      QStringLiteral("&Help")}));
        QVERIFY(!launcherItem(MenuKind::File, Item::FileTrace)->isVisible());
        // Commands whose windows are not part of this build are disabled, not faked.
        QVERIFY(launcherItem(MenuKind::Action, Item::ActIntroLiterature)->isEnabled());
        QVERIFY(launcherItem(MenuKind::Action, Item::ActFeature)->isEnabled());
        QVERIFY(launcherItem(MenuKind::Action, Item::ActProductLiterature)->isEnabled());
        QVERIFY(launcherItem(MenuKind::Action, Item::ActAnalysis)->isEnabled());
        QVERIFY(f.frame->launcher()
                    ->findChild<QToolButton*>(QStringLiteral("cmdFeature"))
                    ->isEnabled());
        QVERIFY(
            f.frame->launcher()->findChild<QToolButton*>(QStringLiteral("cmdView"))->isEnabled());
        QCOMPARE(launcherItem(MenuKind::Action, Item::ActAnalysis)->statusTip(),
                 QStringLiteral("Justify moving to Corvane via a Return on Investment Analysis"));
        QVERIFY(Parms().ComparisonNetwork == 1 ||
                Parms().ComparisonNetwork == 2);  // defaults loaded
    }

    void closingTheLauncherMinimizesIt() {
        QVERIFY(f.start());
        QMdiSubWindow* sub = f.frame->launcherWindow();
        // Closing is turned into minimizing: the sub-window stays visible as an icon and stays in
        // the MDI area's list, so the launcher can be brought back.
        sub->close();
        QVERIFY(sub->isVisible());
        QVERIFY(sub->isMinimized());
        QVERIFY(f.frame->mdiArea()->subWindowList().contains(sub));
    }

    void clockDoubleClickEnablesTracing() {
        QVERIFY(f.start());
        // Makes sure the double click is what turns tracing on, and not a state left from the
        // start.
        QVERIFY(!TraceOn());
        auto* clock = f.frame->findChild<QWidget*>(QStringLiteral("pnlClock"));
        QTest::mouseDClick(clock, Qt::LeftButton);
        QVERIFY(TraceOn());
        QVERIFY(launcherItem(MenuKind::File, Item::FileTrace)->isVisible());
        // The command has to appear in both menu sets, or it would be missing as soon as the other
        // set is in use.
        QVERIFY(f.frame->frameMenus()->action(MenuKind::File, Item::FileTrace)->isVisible());
        // The opening line must already be in the file at this point, with the program still
        // running.
        QVERIFY(ReadAll(TraceFilePath()).contains(QLatin1String("---Trace Opened")));
    }

    void savedLayoutIsRestored_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("applied");
        // At 15 twips to the pixel, 1500, 1200, 9000 and 6000 become 100, 80, 600 and 400, the
        // rectangle compared below.
        QTest::newRow("fits") << QStringLiteral("0 1500 1200 9000 6000") << true;
        QTest::newRow("off screen") << QStringLiteral("0 20000 100 9000 6000") << false;
    }

    void savedLayoutIsRestored() {
        QFETCH(QString, entry);
        QFETCH(bool, applied);
        QVERIFY(f.start(QStringLiteral("/d"), [&](const QString& dir) {
            IniWriteString(QStringLiteral("Preferences"), QStringLiteral("MDI"), entry,
                           dir + QStringLiteral("/QUILLON.INI"));
            IniClearCache();
        }));
        const QRect g = f.frame->geometry();
        // For the rejected entry it is enough here that the left edge is not the stored one, 20000
        // / 15 = 1333 in whole pixels; where the frame goes instead is left open.
        if (applied)
            QCOMPARE(g, QRect(100, 80, 600, 400));
        else
            QVERIFY(g.x() != 20000 / TwipsPerPixel);
    }

    void exitAnsweredNoKeepsTheProgram() {
        QVERIFY(f.start());
        const QString settings = App().settingsFile;
        // The settings are read before the exit is tried, so that the comparison after No can show
        // that a refused exit writes nothing.
        const QString before = ReadAll(settings);
        Prefs().ConfirmExit = true;
        f.responder->answer(MsgResult::No);
        f.frame->close();
        QCOMPARE(f.responder->texts, QStringList{QStringLiteral("Exit Corvane Kestrova?")});
        // The style is the sum of an icon value and a button value, so both are checked in one
        // comparison.
        QCOMPARE(f.responder->styles.value(0), MsgStyle::Question + MsgStyle::YesNoCancel);
        QVERIFY(f.frame && f.frame->isVisible());
        QCOMPARE(ReadAll(settings), before);
        QVERIFY(StringLibraryLoaded());

        // Yes ends the program: the layout and the preferences are written, the library freed.
        f.responder->answer(MsgResult::Yes);
        f.frame->close();
        // The frame may be deleted only once events run after close() has returned, so the pointer
        // is polled until it is null.
        QTRY_VERIFY(!f.frame);
        QVERIFY(!StringLibraryLoaded());
        IniClearCache();
        // The default is true, so an entry that was not written would fail the check; only a
        // stored false passes. The cache was cleared just before, so the value comes from the
        // file.
        QVERIFY(!IniGetBoolean(QStringLiteral("Preferences"), QStringLiteral("FirstTime"), true,
                               settings));
        // The default is empty for the same reason: a missing layout entry cannot pass.
        QVERIFY(
            !IniGetString(QStringLiteral("Preferences"), QStringLiteral("MDI"), QString(), settings)
                 .isEmpty());
    }

    void exitWithUnsavedChangesCancelled() {
        QVERIFY(f.start());
        MarkChanged();
        f.responder->answer(MsgResult::Cancel);
        f.frame->close();
        // Cancelling the save question ends the exit at once, so no second question follows.
        QCOMPARE(f.responder->texts.size(), 1);
        QVERIFY(f.responder->texts[0].endsWith(
            QLatin1String(" has been changed, would you like to save?")));
        QVERIFY(f.frame && f.frame->isVisible());
        QVERIFY(IsDirty());
    }

    void exitNotSavedButNotConfirmedKeepsTheChangedMark() {
        QVERIFY(f.start());
        // With this preference on and changes pending, an exit asks two questions in a fixed
        // order: first about saving, then about leaving.
        Prefs().ConfirmExit = true;
        MarkChanged();
        // Do not save, then do not exit: the program stays, and so does the changed mark.
        for (int answer : {int(MsgResult::No), int(MsgResult::Cancel)}) {
            // The texts collect over the whole test, so each pass has to empty them before it can
            // count two.
            f.responder->texts.clear();
            // The first queued answer goes to the save question, the second to the exit question.
            // The queue must match the order in which they are asked.
            f.responder->answer(MsgResult::No);
            f.responder->answer(answer);
            mnuFileItemHandler(Item::FileExit);
            QCOMPARE(f.responder->texts.size(), 2);
            QVERIFY(f.responder->texts[0].endsWith(
                QLatin1String(" has been changed, would you like to save?")));
            QCOMPARE(f.responder->texts[1], QStringLiteral("Exit Corvane Kestrova?"));
            QVERIFY(f.frame && f.frame->isVisible());
            // Answering No to saving must not clear the mark by itself. The changes are given up
            // only when the exit is confirmed too; otherwise a later exit would drop them without
            // asking.
            QVERIFY(IsDirty());
            QCOMPARE(f.frame->dirtyText(), QStringLiteral("X"));
        }
        // The next exit asks about the changes again before it lets them go.
        f.responder->texts.clear();
        // One answer is enough: the save question comes first again, and Cancel stops there.
        f.responder->answer(MsgResult::Cancel);
        mnuFileItemHandler(Item::FileExit);
        QCOMPARE(f.responder->texts.size(), 1);
        QVERIFY(f.responder->texts[0].endsWith(
            QLatin1String(" has been changed, would you like to save?")));
        QVERIFY(f.frame && f.frame->isVisible());
    }

    void introductionWindowShowsTheIntroText() {
        QVERIFY(f.start());
        QString shown;
        bool checked = false;
        // Scheduled before the command, because the command does not return until the window is
        // closed. The callback runs in the window's event loop and takes its values out through
        // the captured variables.
        QTimer::singleShot(0, this, [&] {
            auto* intro = qobject_cast<frmIntro*>(QApplication::activeModalWidget());
            // If no introduction window is up, the variables keep their first values and the
            // checks after the command fail.
            if (!intro) return;
            shown = intro->findChild<QTextEdit*>(QStringLiteral("txtIntro"))->toPlainText();
            auto* chk = intro->findChild<QCheckBox*>(QStringLiteral("chkAlwaysShow"));
            checked = chk->isChecked();
            // Cleared before the window is closed, so that closing it has a changed choice to
            // store.
            chk->setChecked(false);
            QTest::mouseClick(intro->findChild<QPushButton*>(QStringLiteral("cmdClose")),
                              Qt::LeftButton);
        });
        mnuFileItemHandler(Item::FileIntroduction);
        QVERIFY(shown.startsWith(QLatin1String("Corvane Kestrova builds the business case")));
        QVERIFY(checked);
        QVERIFY(!Prefs().AlwaysShowIntro);
        IniClearCache();
        // Read with true as the default after clearing the cache, so the check passes only if the
        // cleared choice reached the settings file.
        QVERIFY(!IniGetBoolean(QStringLiteral("Preferences"), QStringLiteral("AlwaysShowIntro"),
                               true, App().settingsFile));
    }

    void firstStartShowsTheIntroduction() {
        QString shown;
        bool international = false;
        // The introduction comes up inside start(), which waits for it, so the callback that
        // closes it is set up beforehand.
        QTimer::singleShot(0, this, [&] {
            auto* intro = qobject_cast<frmIntro*>(QApplication::activeModalWidget());
            if (!intro) return;
            shown = intro->windowTitle();
            international = intro->findChild<QPushButton*>(QStringLiteral("cmdInternational"))
                                ->isVisibleTo(intro);
            intro->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        f.skipIntroduction = false;
        QVERIFY(f.start());
        // Set back before the checks below, because a failing check leaves the function at once
        // and the test object is shared with the tests that follow.
        f.skipIntroduction = true;
        QCOMPARE(shown, QStringLiteral("Introduction"));
        QVERIFY(international);  // INTL.INI is shipped
    }

    void introTextMissingShowsNothing() {
        QVERIFY(f.start(QStringLiteral("/d"), [](const QString& dir) {
            IniWriteString(QStringLiteral("Files"), QStringLiteral("IntroText"),
                           QStringLiteral("INTRO.TXT"),
                           dir + QStringLiteral("/QUILLON.INI"));  // no comma, no topic
            IniClearCache();
        }));
        bool opened = false;
        // Expected to find nothing. If a window did open, this closes it, so the test fails on the
        // flag and does not hang.
        QTimer::singleShot(0, this, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = true;
                w->close();
            }
        });
        DisplayIntroText();
        QVERIFY(!opened);
        QVERIFY(f.responder->texts.isEmpty());
    }

    void splashClosesOnAClickAndTheFrameAppears() {
        QString title, version, notice;
        bool frameHiddenMeanwhile = false;
        // The splash is looked for while start() is still running. It is searched among the
        // top-level windows by object name, since it need not be the active modal one.
        QTimer::singleShot(50, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("frmSplash") || !w->isVisible()) continue;
                title = w->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
                version = w->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
                notice = w->findChild<QLabel*>(QStringLiteral("lblNotice"))->text();
                // Taken while the splash is visible, as the frame will be on screen by the time
                // start() returns.
                frameHiddenMeanwhile = !MainFrame() || !MainFrame()->isVisible();
                // The click lands on a label and not on the splash itself, so clicks on its
                // children have to end it too.
                QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("lblTitle")),
                                  Qt::LeftButton);
            }
        });
        QElapsedTimer timer;
        timer.start();
        // The empty command line matters: with /d the program runs in development mode and shows
        // no splash.
        QVERIFY(f.start(QString()));
        QVERIFY(timer.elapsed() < 4000);  // the click ended the splash, not its timer
        QCOMPARE(title, QStringLiteral("Corvane Kestrova"));
        QCOMPARE(version, QStringLiteral("Version 3.4b"));
        // The expected notice is fetched from the string library, which is loaded by now, so the
        // test does not repeat its wording.
        QCOMPARE(notice, DllLoadString(22399));
        QVERIFY(frameHiddenMeanwhile);
        QVERIFY(!frmSplash::Showing());
        QVERIFY(f.frame->isVisible());
        QVERIFY(f.frame->launcherWindow()->isMaximized());
        // Maximized, the launcher fills the child area; its window buttons sit in the menu bar.
        QCOMPARE(f.frame->launcherWindow()->widget()->geometry(),
                 f.frame->launcherWindow()->rect());
        // The picture is written only when the variable names a folder; an ordinary run skips
        // this. Waiting for exposure first gives the window the chance to be painted.
        if (!qEnvironmentVariableIsEmpty("QUILLON_TEST_SHOTS")) {
            QVERIFY(QTest::qWaitForWindowExposed(f.frame));
            f.frame->grab().save(qEnvironmentVariable("QUILLON_TEST_SHOTS") +
                                 QStringLiteral("/nodev.png"));
        }
    }

    void unloadableLibraryEndsTheStart() {
        ResetProgramState();
        // MainInit is called directly here, so a local responder must be in place beforehand to
        // collect the message.
        ScriptedResponder responder;
        // A failed library load must end the start with false after one plain message, and must
        // leave no splash behind.
        QVERIFY(!MainInit(QStringLiteral(QUILLON_PROGRAM_DIR),
                          QStringLiteral("/nonexistent/QUILLONX.so"), QString()));
        QCOMPARE(responder.texts.size(), 1);
        QVERIFY(responder.texts[0].startsWith(
            QLatin1String("Error 0 while loading resource DLL: /nonexistent/QUILLONX.so")));
        QCOMPARE(responder.styles.value(0), MsgStyle::OkOnly);
        QCOMPARE(responder.captions.value(0), QStringLiteral("Corvane Kestrova"));
        QVERIFY(!frmSplash::Showing());
    }

    // The defaults file may lie in a folder below the program directory, never above it.
    void defaultsFileAboveTheProgramDirectoryEndsTheStart() {
        QString settings;
        const bool started = f.start(QStringLiteral("/d"), [&settings](const QString& dir) {
            // The path is kept outside the callback because the message checked below contains it
            // in full.
            settings = dir + QStringLiteral("/QUILLON.INI");
            IniWriteString(QStringLiteral("Files"), QStringLiteral("DefaultsFile"),
                           QStringLiteral("../DEFAULTS.HX4"), settings);
            IniClearCache();
        });
        // The start must be refused by its return value as well as by the message, so that the
        // caller does not go on without defaults.
        QVERIFY(!started);
        QCOMPARE(f.responder->texts.size(), 1);
        QCOMPARE(f.responder->texts[0],
                 QStringLiteral("Fatal Error \r\nThe defaults file \"../DEFAULTS.HX4\" named in ") +
                     settings + QStringLiteral(" lies outside the program directory."));
        QCOMPARE(f.responder->styles.value(0), MsgStyle::Exclamation);
    }

    void missingDefaultsEntryEndsTheStart() {
        std::unique_ptr<QTemporaryDir> keep;
        const bool started = f.start(QStringLiteral("/d"), [](const QString& dir) {
            IniWriteString(QStringLiteral("Files"), QStringLiteral("DefaultsFile"), QString(),
                           dir + QStringLiteral("/QUILLON.INI"));
            IniClearCache();
        });
        QVERIFY(!started);
        QCOMPARE(f.responder->texts.size(), 1);
        // The message ends with a location that depends on the test directory, so only its fixed
        // beginning is compared.
        QVERIFY(f.responder->texts[0].startsWith(
            QLatin1String("Fatal Error \r\n Missing default parameters entry in ")));
    }
};

// The moc file is included at the end because the class with Q_OBJECT is defined in this source
// file, and the generated code needs its full definition.
QTEST_MAIN(TstShellStart)
#include "document/ProgramState.h"
#include "tst_shell_start.moc"
