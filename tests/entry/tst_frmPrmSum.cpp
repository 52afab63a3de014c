// Summary Profile window: loading, OK, Cancel and the range check of its one field.

#include <QApplication>
#include <QTimer>

#include "../common/EntryTestSupport.h"
#include "entry/ui/frmPrmSum.h"
#include "support/CoreEvents.h"
#include "support/Util.h"
#include "support/ui/WindowUtil.h"

using namespace quillon;
using namespace entrytest;

// Drives a window with one field as a user would and reads the outcome back from shared program
// state. All but the last test build the window on the stack, call formLoad to fill the field from
// Parms(), show it, then send keys or clicks and check the field, the messages and the stored
// figure. A value meant to appear in the field therefore has to be in Parms() before formLoad. The
// last test uses the static Show, which loads the field and runs the modal loop itself.
class TestFrmPrmSum : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(InitProgram(dir_)); }
    void cleanup() { QCOMPARE(LeakedWindows(), QStringList()); }
    // Runs before each test. The tests save into the one global document, so without the reset the
    // 7.2 saved by one test would replace the 10.0 that others expect.
    void init() { ResetDocument(); }

    void opensWithTheCostOfFunds() {
        Parms().SummaryParms.CostofFunds = 12.5;
        frmPrmSum w;
        w.formLoad();
        w.show();
        QCOMPARE(w.windowTitle(), DllLoadString(21200));
        QCOMPARE(w.windowTitle(), QStringLiteral("Summary Profile"));
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("12.5"));
        QCOMPARE(LabelText(w, "lbl0"), QStringLiteral("Cost of funds (%):"));
        QCOMPARE(w.cmdOK()->text(), QStringLiteral("OK"));
        QCOMPARE(w.cmdHelp()->text(), QStringLiteral("&Help"));
        QCOMPARE(w.itb()->tabCount(), 1);
        QVERIFY(!LastDialogAccepted());
        // The division gives 420 pixels. It is a lower bound, so the layout may make the window
        // wider.
        QVERIFY(w.width() >= 6300 / 15);
    }

    void okWritesBackAndMarksTheDocument() {
        frmPrmSum w;
        w.formLoad();
        w.show();
        TypeInto(Field(w, "tnm0"), QStringLiteral("7.25"));  // the second decimal is refused
        // The keys 7 . 2 5 leave 7.2: the last digit is dropped as it is typed, where rounding
        // would have given 7.3.
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("7.2"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QVERIFY(!w.isVisible());
        QCOMPARE(Parms().SummaryParms.CostofFunds, 7.2);
        QVERIFY(IsDirty());
    }

    void outOfRangeRefusesOk() {
        // Must exist before the click that raises the message. It is handed to nothing, so
        // constructing it is what makes it receive the texts.
        ScriptedResponder msgs;
        frmPrmSum w;
        w.formLoad();
        w.show();
        TypeInto(Field(w, "tnm0"), QStringLiteral("600"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QCOMPARE(msgs.texts, QStringList{QStringLiteral("Data must be in range 0.0 to 500.0")});
        // The field is set to the limit it passed, not put back to the 10.0 it was loaded with.
        // That repair stays in the field, and the document keeps 10.0.
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("500.0"));
        QVERIFY(w.isVisible());
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(Parms().SummaryParms.CostofFunds, 10.0);
    }

    void enterValidatesBeforeTheDefaultButton() {
        ScriptedResponder msgs;
        frmPrmSum w;
        w.formLoad();
        w.show();
        TypeInto(Field(w, "tnm0"), QStringLiteral("600"));
        QTest::keyClick(Field(w, "tnm0"), Qt::Key_Return);
        QCOMPARE(msgs.texts.size(), 1);
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("500.0"));
        QVERIFY(w.isVisible());  // the repaired value is shown, not taken
        QTest::keyClick(Field(w, "tnm0"), Qt::Key_Return);
        QVERIFY(!w.isVisible());
        QVERIFY(LastDialogAccepted());
        QCOMPARE(Parms().SummaryParms.CostofFunds, 500.0);
    }

    void cancelAsksOnlyAfterAnEdit() {
        {
            ScriptedResponder msgs;
            frmPrmSum w;
            w.formLoad();
            w.show();
            QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
            QVERIFY(msgs.texts.isEmpty());
            QVERIFY(!w.isVisible());
        }
        // The block above has already destroyed the first responder and window, so this one starts
        // with no texts. Its answers are used in order: No for the button click, Yes for Escape.
        ScriptedResponder msgs;
        msgs.answer(MsgResult::No);
        msgs.answer(MsgResult::Yes);
        frmPrmSum w;
        w.formLoad();
        w.show();
        TypeInto(Field(w, "tnm0"), QStringLiteral("3"));
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QCOMPARE(msgs.texts, QStringList{QStringLiteral("Do you wish to cancel your changes?")});
        QCOMPARE(msgs.styles.value(0), MsgStyle::Question + MsgStyle::YesNo);
        QVERIFY(w.isVisible());
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("3"));
        QTest::keyClick(&w, Qt::Key_Escape);  // the cancel button's key asks again
        QCOMPARE(msgs.texts.size(), 2);
        QVERIFY(!w.isVisible());
        QVERIFY(!LastDialogAccepted());
        QCOMPARE(Parms().SummaryParms.CostofFunds, 10.0);
    }

    void spinButtonsStepTheField() {
        frmPrmSum w;
        w.formLoad();
        w.show();
        // The spin button shares the field's number in its object name. One step is 1: 10.0 goes
        // up to 11.0, and two steps down give 9.0.
        auto* spin = w.findChild<TnmSpinButton*>("spn0");
        QVERIFY(spin);
        QTest::mouseClick(spin->upButton(), Qt::LeftButton);
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("11.0"));
        QTest::mouseClick(spin->downButton(), Qt::LeftButton);
        QTest::mouseClick(spin->downButton(), Qt::LeftButton);
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("9.0"));
    }

    void helpOpensTheWindowsTopic() {
        int shown = -1;
        // Serves as the context of the connection. It is destroyed before shown, which ends the
        // connection, so the lambda cannot write to a dead local when Events() signals later.
        QObject listener;
        QObject::connect(&Events(), &CoreEvents::helpRequested, &listener,
                         [&shown](int topic) { shown = topic; });
        frmPrmSum w;
        w.formLoad();
        w.show();
        QTest::mouseClick(w.cmdHelp(), Qt::LeftButton);
        QCOMPARE(shown, 69);
        QVERIFY(w.isVisible());
    }

    void showTabbedFormReturnsTheDialogResult() {
        // The modal loop runs; a timer answers like the user.
        QTimer::singleShot(0, [] {
            auto* w = qobject_cast<frmPrmSum*>(QApplication::activeModalWidget());
            QVERIFY(w);
            QCOMPARE(Field(*w, "tnm0")->text(), QStringLiteral("10.0"));
            QTest::mouseClick(w->cmdOK(), Qt::LeftButton);
        });
        // Blocks until the window closes, so the timer has to be queued first.
        QVERIFY(frmPrmSum::Show(nullptr));
        QTimer::singleShot(0, [] {
            auto* w = qobject_cast<frmPrmSum*>(QApplication::activeModalWidget());
            QVERIFY(w);
            QTest::mouseClick(w->cmdCancel(), Qt::LeftButton);
        });
        // A second run ending in Cancel shows that the result belongs to this call and is not left
        // over from the accepted one.
        QVERIFY(!frmPrmSum::Show(nullptr));
        QCOMPARE(HourglassCount(), 0);
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestFrmPrmSum)
#include "support/ui/QuillonDialog.h"
#include "tst_frmPrmSum.moc"
