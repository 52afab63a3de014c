// The small windows of the shell: preferences, trace levels, about and promotion, and the help
// window with a topic for every help context the program uses.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "../common/ShellTestSupport.h"
#include "shell/ui/TipControl.h"
#include "shell/ui/frmAbout.h"
#include "support/Trace.h"
#include "support/ui/HelpWindow.h"
#include "support/ui/WindowUtil.h"
#include "support/ui/frmConfig.h"
#include "support/ui/frmTrace.h"

using namespace quillon;
using namespace quillon::test;

namespace {
// Works the small dialogs and the help window through their own widgets and checks what they show,
// what they store and when. Each test runs between the start and stop of a shared shell fixture.
// Some dialogs are built directly on the stack. Others are opened by a menu handler or button that
// returns only when the dialog closes, so a zero timer is queued first and acts on the active
// modal widget. Results are read from the preferences, the trace flags and the settings file.
template <typename T>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    // Callers use the pointer at once, so the name is logged before a null result reaches them.
    if (!c) qWarning("missing %s", name);
    return c;
}

// Raw bytes, without text conversion, so that line ends and blanks are compared as the file holds
// them.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}  // namespace

class TstShellDialogs : public QObject {
    Q_OBJECT
    ShellFixture f;

private Q_SLOTS:
    void init() { QVERIFY(f.start()); }
    void cleanup() {
        // This runs after each test, also after those that opened no help, so HelpQuit has to
        // accept that there is no window.
        HelpQuit();
        QVERIFY(f.stop());
    }

    void preferencesShowTheSettings() {
        // The preference and the file entry are set before the dialog is built, because the dialog
        // is inspected without being run.
        Prefs().TipDelay = 2;
        IniWriteString(QStringLiteral("Preferences"), QStringLiteral("GraphPrint"),
                       QStringLiteral(" 7"), App().settingsFile);
        frmConfig dlg;
        auto* cbo = Child<QComboBox>(&dlg, "cboTipDelay");
        // The list index is the delay in seconds, with 0 for Never, so a TipDelay of 2 selects
        // entry 2.
        QCOMPARE(cbo->count(), 6);
        QCOMPARE(cbo->itemText(0), QStringLiteral("Never"));
        QCOMPARE(cbo->itemText(1), QStringLiteral("1 second"));
        QCOMPARE(cbo->itemText(3), QStringLiteral("3 seconds"));
        QCOMPARE(cbo->currentIndex(), 2);
        QVERIFY(
            Child<QRadioButton>(&dlg, "optGraphPrint0")->isChecked());  // out of range: gray scale
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Preferences"));
        // No currency rounding is offered: it would change no amount shown.
        auto* tabs = Child<QTabWidget>(&dlg, "itb");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
        // Looked up directly and not through Child, which would log a warning for an absence that
        // is expected here.
        QVERIFY(!dlg.findChild<QRadioButton*>(QStringLiteral("optCurrencyUnits1")));
    }

    void preferencesWithoutGraphPrintShowCrossHatch() {
        frmConfig dlg;
        // A missing entry selects cross hatch, unlike the out-of-range 7 in the test above, which
        // selects gray scale.
        QVERIFY(Child<QRadioButton>(&dlg, "optGraphPrint1")->isChecked());
    }

    void preferencesOkStoresAndCancelDoesNot() {
        const QByteArray before = FileBytes(App().settingsFile);
        {
            frmConfig dlg;
            Child<QComboBox>(&dlg, "cboTipDelay")->setCurrentIndex(0);
            Child<QCheckBox>(&dlg, "chkConfirmExit")->setChecked(false);
            Child<QPushButton>(&dlg, "cmdCancel")->click();
        }
        // Compared after the block, when the cancelled dialog is already destroyed, so a write
        // from its destructor would show up too.
        QCOMPARE(FileBytes(App().settingsFile), before);
        QCOMPARE(Prefs().TipDelay, 2);
        QVERIFY(Prefs().ConfirmExit);

        // Queued before the menu handler is called, because the handler blocks in the dialog's
        // event loop and the timer fires inside that loop.
        QTimer::singleShot(0, this, [] {
            auto* dlg = qobject_cast<frmConfig*>(QApplication::activeModalWidget());
            // With no dialog active the lambda does nothing, and the checks after the handler fail
            // instead of a null pointer being used.
            if (!dlg) return;
            Child<QComboBox>(dlg, "cboTipDelay")->setCurrentIndex(3);
            Child<QCheckBox>(dlg, "chkAlwaysShowIntro")->setChecked(false);
            Child<QRadioButton>(dlg, "optGraphPrint0")->setChecked(true);
            Child<QPushButton>(dlg, "cmdOK")->click();
        });
        mnuOptionsItemHandler(Item::OptPreferences);
        QCOMPARE(Prefs().TipDelay, 3);
        QVERIFY(Prefs().TipHelp);
        QVERIFY(TipsEnabled());
        // Entry 3 of the list is three seconds, handed out in milliseconds.
        QCOMPARE(TipDelayMs(), 3000);
        // Dropping the cache makes the reads below come from the file and not from values
        // remembered in memory.
        IniClearCache();
        // The stored currency rounding is kept as the file holds it.
        QCOMPARE(IniGetInteger(QStringLiteral("Preferences"), QStringLiteral("CurrencyUnits"), 0,
                               App().settingsFile),
                 2);
        QVERIFY(!IniGetBoolean(QStringLiteral("Preferences"), QStringLiteral("AlwaysShowIntro"),
                               true, App().settingsFile));
        QVERIFY(FileBytes(App().settingsFile).contains("GraphPrint= 0\r\n"));
        // Tip delay and confirmation reach the file only at exit.
        QCOMPARE(IniGetInteger(QStringLiteral("Preferences"), QStringLiteral("TipDelay"), -1,
                               App().settingsFile),
                 2);
    }

    void neverTurnsTheTooltipsOff() {
        QTimer::singleShot(0, this, [] {
            auto* dlg = qobject_cast<frmConfig*>(QApplication::activeModalWidget());
            if (!dlg) return;
            // Entry 0 is Never, which clears TipHelp and with it TipsEnabled.
            Child<QComboBox>(dlg, "cboTipDelay")->setCurrentIndex(0);
            Child<QPushButton>(dlg, "cmdOK")->click();
        });
        mnuOptionsItemHandler(Item::OptPreferences);
        QVERIFY(!Prefs().TipHelp);
        QVERIFY(!TipsEnabled());
    }

    void traceDialogSetsTheLevels() {
        // All levels are cleared before Model is set, so the starting flags do not depend on what
        // ran earlier.
        TraceFlagSet(false, 0xffff);
        TraceFlagSet(true, TraceCat::Model);
        // Flushing starts off, so that the check box ticked in the second dialog makes a visible
        // difference.
        TraceFlushSet(false);
        {
            frmTrace dlg;
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Trace"));
            QVERIFY(dlg.levelBox(0)->isChecked());  // Model
            QVERIFY(!dlg.levelBox(1)->isChecked());
            QCOMPARE(dlg.levelBox(9)->text(), QStringLiteral("&Views"));
            dlg.levelBox(1)->setChecked(true);
            Child<QPushButton>(&dlg, "cmdCancel")->click();
        }
        // Box 1 was ticked and then cancelled, so only Model may be set.
        QCOMPARE(TraceFlags(), TraceCat::Model);
        {
            frmTrace dlg;
            dlg.levelBox(0)->setChecked(false);
            dlg.levelBox(9)->setChecked(true);
            Child<QCheckBox>(&dlg, "chkFlush")->setChecked(true);
            Child<QPushButton>(&dlg, "cmdOK")->click();
        }
        // Clearing box 0 and ticking box 9 must replace the flags as a whole; Model left set
        // beside Views would fail here.
        QCOMPARE(TraceFlags(), TraceCat::Views);
        QVERIFY(TraceFlushGet());
        QVERIFY(LastDialogAccepted());
        IniClearCache();
        QCOMPARE(IniGetInteger(QStringLiteral("Trace"), QStringLiteral("TraceFlags"), -1,
                               App().settingsFile),
                 int16_t(TraceCat::Views));
    }

    void aboutShowsTheNoticesAndThePromotion() {
        frmAbout dlg(f.frame);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("About"));
        QCOMPARE(Child<QLabel>(&dlg, "lblVersion")->text(), QStringLiteral("Version 3.4b"));
        QCOMPARE(Child<QLabel>(&dlg, "lblOwnership")->text(),
                 DllLoadString(22076) + QStringLiteral(" Orvenco, Inc.") + DllLoadString(22077));
        // Stays empty if the promotion does not appear, which then fails the comparison with its
        // title.
        QString promoted;
        QTimer::singleShot(0, this, [&] {
            if (auto* demo = qobject_cast<frmDemo*>(QApplication::activeModalWidget())) {
                promoted = demo->windowTitle();
                demo->accept();
            }
        });
        Child<QPushButton>(&dlg, "cmdInfo")->click();
        QCOMPARE(promoted, QStringLiteral("Special Promotion"));
        // Pictures are written only when this variable names a folder; nothing in this block is
        // checked.
        if (!qEnvironmentVariableIsEmpty("QUILLON_TEST_SHOTS")) {
            dlg.show();
            dlg.grab().save(qEnvironmentVariable("QUILLON_TEST_SHOTS") +
                            QStringLiteral("/about.png"));
            frmConfig config;
            config.show();
            config.grab().save(qEnvironmentVariable("QUILLON_TEST_SHOTS") +
                               QStringLiteral("/config.png"));
            frmTrace trace;
            trace.show();
            trace.grab().save(qEnvironmentVariable("QUILLON_TEST_SHOTS") +
                              QStringLiteral("/trace.png"));
        }
    }

    void everyHelpContextHasATopic() {
        const int contexts[] = {1,  2,  3,  4,  5,  15, 24, 25, 42, 43, 48,
                                49, 63, 64, 65, 66, 67, 68, 69, 92, 97};
        for (int c : contexts)
            QVERIFY2(QFileInfo::exists(HelpTopicPath(c)), qPrintable(HelpTopicPath(c)));
        QVERIFY(QFileInfo::exists(HelpContentsPath()));
    }

    void helpButtonOpensTheTopicOrTheContents() {
        HelpButton(25);
        QVERIFY(HelpWindowOpen());
        QCOMPARE(TheHelpWindow()->currentSource(), HelpTopicPath(25));
        // Text from the page shows that the topic was really loaded, not only that its address was
        // set.
        QVERIFY(TheHelpWindow()->browser()->toPlainText().contains(QLatin1String("Tip after")));
        // Topic 25 is still open at this point, so the change to the contents for context 0 can be
        // seen.
        HelpButton(0);
        QCOMPARE(TheHelpWindow()->currentSource(), HelpContentsPath());
        HelpButton(9999);  // no such topic
        QCOMPARE(TheHelpWindow()->currentSource(), HelpContentsPath());
        mnuHelpItemHandler(Item::HelpContents);
        QCOMPARE(TheHelpWindow()->currentSource(), HelpContentsPath());
    }
};

QTEST_MAIN(TstShellDialogs)
#include "support/ui/QuillonDialog.h"
#include "tst_shell_dialogs.moc"
