// The entry windows driven by the keyboard alone: the numeric entry field's select-all, copy, cut
// and checked paste; Escape as Cancel; the first focus of each dialog; Ctrl+Tab between pages; the
// Tab order in reading order; access keys of tab captions and field captions.

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>

#include "../common/EntryTestSupport.h"
#include "entry/EntryState.h"
#include "entry/ui/frmAnalysisPeriod.h"
#include "entry/ui/frmCompareWith.h"
#include "entry/ui/frmCustomer.h"
#include "entry/ui/frmPrmAdm.h"
#include "entry/ui/frmPrmDwn.h"
#include "entry/ui/frmPrmImp.h"
#include "entry/ui/frmPrmSto.h"

using namespace quillon;
using namespace entrytest;

namespace {

// The controls Tab visits from the window's focus, in order: what the focus chain holds that is
// shown, enabled and takes the focus by Tab, until the focus is back.
QStringList TabStops(QWidget& w) {
    QStringList out;
    QWidget* start = w.focusWidget();
    if (!start) return out;
    QWidget* x = start;
    do {
        if (x->isVisibleTo(&w) && x->isEnabled() && (x->focusPolicy() & Qt::TabFocus) &&
            !x->focusProxy())
            out << x->objectName();
        x = x->nextInFocusChain();
    } while (x != start);
    return out;
}

void ShowActive(QWidget& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(InitProgram(dir_)); }
    void cleanup() { QCOMPARE(LeakedWindows(), QStringList()); }
    void init() {
        ResetDocument();
        SetCommandSwitches({.beepOn = true});
    }

    // Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V act on the field; a paste that the field's rules refuse
    // beeps and changes nothing; typing after Ctrl+A replaces the value.
    void numericFieldEditsThroughTheClipboard() {
        ScriptedResponder msgs;
        NumericEntryWidget entry(QStringLiteral("tnmUsers"), QStringLiteral("spnUsers"),
                                 QStringLiteral("tnm|0|0|999999|1|0|:"), 6);
        TnmLineEdit* f = entry.field();
        tnmSetValue(*f, 250);
        ShowActive(entry);
        f->setFocus();
        f->deselect();
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f->selectedText(), QStringLiteral("250"));
        QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("250"));
        QTest::keyClicks(f, QStringLiteral("75"));
        QCOMPARE(f->text(), QStringLiteral("75"));

        QGuiApplication::clipboard()->setText(QStringLiteral("1,200\r\n"));
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->text(), QStringLiteral("1200"));
        QVERIFY(f->edited());
        QCOMPARE(msgs.beeps, 0);

        for (const char* refused : {"12a", "1,5", "2.5", "1234567", "3-"}) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(refused));
            QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(f->text(), QStringLiteral("1200"));
        }
        QCOMPARE(msgs.beeps, 5);

        // The context menu's Paste follows the same rules.
        auto menuPaste = [f] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    f->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(f, &event);
            QMenu* menu = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible()) menu = m;
            QVERIFY(menu);
            const QString paste =
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction* a : menu->actions())
                if (a->text().endsWith(QLatin1Char('\t') + paste)) a->trigger();
            menu->close();
        };
        QGuiApplication::clipboard()->setText(QStringLiteral("x9"));
        f->selectAll();
        menuPaste();
        QCOMPARE(f->text(), QStringLiteral("1200"));
        QCOMPARE(msgs.beeps, 6);
        QGuiApplication::clipboard()->setText(QStringLiteral("9"));
        f->selectAll();
        menuPaste();
        QCOMPARE(f->text(), QStringLiteral("9"));
        f->setText(QStringLiteral("1200"));

        f->setSelection(0, 2);
        QTest::keyClick(f, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f->text(), QStringLiteral("00"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
        QVERIFY(msgs.texts.isEmpty());
    }

    // A middle click pastes the selection through the same check (where the system has a
    // selection: the X11 platform, not the offscreen one).
    void middleClickPasteIsChecked() {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("no selection to paste on this platform");
        ScriptedResponder msgs;
        NumericEntryWidget entry(QStringLiteral("tnmUsers"), QStringLiteral("spnUsers"),
                                 QStringLiteral("tnm|0|0|999999|1|0|:"), 6);
        TnmLineEdit* f = entry.field();
        tnmSetValue(*f, 250);
        ShowActive(entry);
        const QPoint end(f->width() - 4, f->height() / 2);
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"), QClipboard::Selection);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection),
                     QStringLiteral("abc"));
        QTest::mouseClick(f, Qt::MiddleButton, {}, end);
        QCOMPARE(f->text(), QStringLiteral("250"));
        QCOMPARE(msgs.beeps, 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("7"), QClipboard::Selection);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection),
                     QStringLiteral("7"));
        QTest::mouseClick(f, Qt::MiddleButton, {}, end);
        QCOMPARE(f->text(), QStringLiteral("2507"));
        QVERIFY(f->edited());
    }

    // Escape is Cancel: with a changed field it asks, without one it closes.
    void escapeCancelsAProfileWindow() {
        ScriptedResponder msgs;
        msgs.answer(MsgResult::No);
        frmPrmDwn w;
        w.formLoad();
        ShowActive(w);
        TnmLineEdit* f = qobject_cast<TnmLineEdit*>(w.focusWidget());
        QVERIFY(f);
        QTest::keyClicks(f, QStringLiteral("7"));
        QTest::keyClick(f, Qt::Key_Escape);
        QCOMPARE(msgs.texts, QStringList{DllLoadString(1001)});
        QVERIFY(w.isVisible());
        msgs.answer(MsgResult::Yes);
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QVERIFY(!LastDialogAccepted());

        frmPrmSto unchanged;
        unchanged.formLoad();
        ShowActive(unchanged);
        QTest::keyClick(unchanged.focusWidget(), Qt::Key_Escape);
        QVERIFY(!unchanged.isVisible());
        QCOMPARE(msgs.texts.size(), 2);
    }

    // Every dialog opens with the focus where typing starts.
    void dialogsOpenWhereTypingStarts() {
        {
            frmCustomer w;
            w.formLoad();
            ShowActive(w);
            QCOMPARE(QApplication::focusWidget(), w.findChild<QWidget*>("txtName"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ada"));
            QCOMPARE(w.findChild<QLineEdit*>("txtName")->text(), QStringLiteral("Ada"));
        }
        {
            frmAnalysisPeriod w;
            w.formLoad();
            ShowActive(w);
            QCOMPARE(QApplication::focusWidget(), w.findChild<QWidget*>("cbo0"));
        }
        {
            frmPrmImp w;
            w.formLoad();
            w.selectPage(1);
            ShowActive(w);
            QVERIFY(w.itb()->shownPage()->isAncestorOf(QApplication::focusWidget()));
        }
        {
            // The arrow keys choose the other network; letters then go into its name.
            frmCompareWith w;
            w.formLoad();
            ShowActive(w);
            auto* first = w.findChild<QRadioButton*>("opt0");
            QCOMPARE(QApplication::focusWidget(), first);
            QTest::keyClick(first, Qt::Key_Down);
            QTRY_COMPARE(QApplication::focusWidget(), w.txtOther());
            QTest::keyClicks(w.txtOther(), QStringLiteral("Lantern"));
            QCOMPARE(w.txtOther()->text(), QStringLiteral("Lantern"));
            QCOMPARE(Parms().ComparisonNetwork, int16_t(2));
        }
    }

    // Ctrl+Tab and Ctrl+PgDn go to the next page, Ctrl+Shift+Tab and Ctrl+PgUp back, with the
    // focus in the page; a page with a bad field is not left.
    void ctrlTabSwitchesPages() {
        ScriptedResponder msgs;
        frmPrmAdm w;
        w.formLoad();
        ShowActive(w);
        QCOMPARE(w.itb()->currentTab(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.itb()->currentTab(), 1);
        QVERIFY(w.itb()->shownPage()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w.itb()->currentTab(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w.itb()->currentTab(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(w.itb()->currentTab(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.itb()->currentTab(), 1);
        QVERIFY(msgs.texts.isEmpty());

        auto* f = qobject_cast<TnmLineEdit*>(QApplication::focusWidget());
        QVERIFY(f);
        f->setText(QStringLiteral("999999999"));
        QTest::keyClick(f, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.itb()->currentTab(), 1);
        QCOMPARE(msgs.texts.size(), 1);
    }

    // Tab goes through the fields in reading order, then OK, Cancel, Help and the tab bar; on the
    // current network page the client frame, then storage below it, then the servers beside.
    void tabFollowsTheReadingOrder() {
        NewAnalysisFlag() = true;
        frmPrmImp w;
        w.formLoad();
        w.show();
        QVERIFY(w.currentNetworkMode());
        const QStringList stops = TabStops(w);
        QStringList expected;
        for (int i : {52, 53, 59, 60, 61, 54, 55, 56, 57, 58})
            expected << QStringLiteral("tnm%1").arg(i);
        expected << QStringLiteral("cmdOK") << QStringLiteral("cmdCancel")
                 << QStringLiteral("cmdHelp") << QStringLiteral("itbBar");
        QCOMPARE(stops, expected);
        NewAnalysisFlag() = false;
    }

    // Tab captions and field captions carry access keys, unique among what is shown together;
    // Alt with a caption's key puts the focus in its field.
    void captionsHaveAccessKeys() {
        Parms().ComparisonNetwork = 2;
        Parms().NetCompareName = QStringLiteral("Lantern");
        frmPrmAdm w;
        w.formLoad();
        ShowActive(w);
        QSet<QChar> shared{QLatin1Char('h')};  // &Help
        QTabBar* bar = w.itb()->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            const QChar k = AccessKeyOf(bar->tabText(i));
            QVERIFY2(!k.isNull() && !shared.contains(k), qPrintable(bar->tabText(i)));
            shared.insert(k);
        }
        QCOMPARE(w.itb()->captions().value(1), QStringLiteral("Lantern"));
        QSet<QChar> onPage = shared;
        QLabel* last = nullptr;
        for (QLabel* l : w.itb()->shownPage()->findChildren<QLabel*>()) {
            if (!l->buddy()) continue;
            const QChar k = AccessKeyOf(l->text());
            QVERIFY2(!k.isNull() && !onPage.contains(k), qPrintable(l->text()));
            onPage.insert(k);
            last = l;
        }
        QVERIFY(last);
        const QChar key = AccessKeyOf(last->text());
        QTest::keyClick(&w, key.toLatin1(), Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), last->buddy());
        // Alt with a tab's key shows that page.
        QTest::keyClick(&w, AccessKeyOf(bar->tabText(2)).toLatin1(), Qt::AltModifier);
        QCOMPARE(w.itb()->currentTab(), 2);
    }

    // Captions that carry their own keys keep them, and no added key repeats one of them, even
    // one further down the page.
    void addedKeysRepeatNoOwnKey() {
        QDialog d;
        auto* page = new QWidget(&d);
        auto* grid = new QGridLayout(page);
        const QStringList captions{QStringLiteral("Name: "), QStringLiteral("&North: "),
                                   QStringLiteral("Notes: ")};
        QList<QLabel*> labels;
        for (int i = 0; i < captions.size(); ++i) {
            auto* label = new QLabel(captions[i], page);
            auto* edit = new QLineEdit(page);
            label->setBuddy(edit);
            grid->addWidget(label, i, 0);
            grid->addWidget(edit, i, 1);
            labels << label;
        }
        ArrangeDialogKeyboard(&d, {page}, {}, {});
        QCOMPARE(labels[1]->text(), QStringLiteral("&North: "));
        QSet<QChar> keys;
        for (QLabel* l : labels) {
            const QChar k = AccessKeyOf(l->text());
            QVERIFY2(!k.isNull() && !keys.contains(k), qPrintable(l->text()));
            keys.insert(k);
        }
        QCOMPARE(CaptionOf(labels[0]), QStringLiteral("Name: "));
        QCOMPARE(labels[0]->buddy()->accessibleName(), QStringLiteral("Name"));
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
