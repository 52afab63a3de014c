// Customer, comparison and analysis-period dialogs.

#include <QComboBox>
#include <QRadioButton>

#include "../common/EntryTestSupport.h"
#include "entry/ui/frmAnalysisPeriod.h"
#include "entry/ui/frmCompareWith.h"
#include "entry/ui/frmCustomer.h"

using namespace quillon;
using namespace entrytest;

// Drives three entry dialogs with simulated clicks and keys and compares what they show and store
// with the parameters in Parms(). A test first fills Parms(), then builds the form, calls
// formLoad() to fill its fields and usually shows it and clicks OK or Cancel. That order matters,
// because the fields take their values from the parameters at load. LastDialogAccepted() tells how
// the dialog ended, and a ScriptedResponder supplies queued answers to message boxes and records
// their texts. The parameters outlive a form, so init() resets the document before a test runs.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. If the check fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(InitProgram(dir_)); }
    // Runs after the test function has returned, when the forms on its stack are already
    // destroyed, so a window still listed here was left behind by the test.
    void cleanup() { QCOMPARE(LeakedWindows(), QStringList()); }
    void init() { ResetDocument(); }

    void customerShowsTheRecord() {
        CustomerRec& c = Parms().Customer;
        c.Name = QStringLiteral("Ada Weller");
        c.Company = QStringLiteral("Weller & Sons");
        c.Adr = {QStringLiteral("1 Main St"), QStringLiteral("Suite 2"), QStringLiteral("Kent")};
        c.Phone = QStringLiteral("555-0100");
        c.Industry = QStringLiteral("Retail");
        c.Preparer[3] = QStringLiteral("Line four");
        frmCustomer w;
        w.formLoad();
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Customer Information"));
        QCOMPARE(w.itb()->captions(), QStringList{QStringLiteral("&Customer Information")});
        // With 18 entries, index 17 is the last one, the free-text entry that later tests select
        // by number. Entry 0 ends in a blank, and the next test depends on that.
        QCOMPARE(w.cboIndustry()->count(), 18);
        QCOMPARE(w.cboIndustry()->itemText(0), QStringLiteral("Banking "));
        QCOMPARE(w.cboIndustry()->itemData(17).toInt(), 17);
        QCOMPARE(w.cboIndustry()->currentText(), QStringLiteral("Retail"));
        QVERIFY(w.txtBusinessOther()->isHidden());
        QCOMPARE(w.findChild<QLineEdit*>("txtCompany")->text(), c.Company);
        // Lines count from 0 in the record and in the widget names alike: txtAdr2 shows Adr[2],
        // the third address line, and txtPreparer3 shows Preparer[3].
        QCOMPARE(w.findChild<QLineEdit*>("txtAdr2")->text(), QStringLiteral("Kent"));
        QCOMPARE(w.findChild<QLineEdit*>("txtPreparer3")->text(), QStringLiteral("Line four"));
        QCOMPARE(w.findChild<QLineEdit*>("txtName")->maxLength(), 32);
        QCOMPARE(LabelText(w, "lbl5"), QStringLiteral("&Industry: "));
    }

    // The lookup compares whole texts: "Banking" does not equal the entry "Banking ", so the form
    // falls back to entry 17 and puts the stored text in the free-text box.
    void industryWithoutMatchGoesToOther() {
        Parms().Customer.Industry = QStringLiteral("Banking");  // without the trailing blank
        ScriptedResponder msgs;
        // No to the question keeps the dialog open, which the last check confirms.
        msgs.answer(MsgResult::No);
        frmCustomer w;
        w.formLoad();
        w.show();
        QCOMPARE(w.cboIndustry()->currentIndex(), 17);
        QVERIFY(!w.txtBusinessOther()->isHidden());
        QCOMPARE(w.txtBusinessOther()->text(), QStringLiteral("Banking"));
        // The shown item's text differs from the record: Cancel asks even without an edit.
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QCOMPARE(msgs.texts, QStringList{DllLoadString(1001)});
        QVERIFY(w.isVisible());
    }

    void otherWithEmptyTextStoresAnEmptyIndustry() {
        Parms().Customer.Industry = QStringLiteral("Legal");
        {
            // The inner block destroys the first form before the second one loads, so the second
            // form can take the result from the parameters alone.
            frmCustomer w;
            w.formLoad();
            w.show();
            // Changing the index from code is enough to reveal the text box here; no activated
            // signal has to be sent by hand.
            w.cboIndustry()->setCurrentIndex(17);
            QVERIFY(!w.txtBusinessOther()->isHidden());
            QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
            QVERIFY(LastDialogAccepted());
            QCOMPARE(Parms().Customer.Industry, QString());
            QVERIFY(IsDirty());
        }
        frmCustomer again;
        again.formLoad();
        // An empty industry does not come back as entry 17 with an empty box: the reloaded form
        // selects a regular entry and keeps the box hidden.
        QCOMPARE(again.cboIndustry()->currentText(), QStringLiteral("Computing and Electronics"));
        QVERIFY(again.txtBusinessOther()->isHidden());
    }

    void customerOkWritesTheTexts() {
        Parms().Customer.Industry = QStringLiteral("Retail");
        frmCustomer w;
        w.formLoad();
        w.show();
        // keyClicks() adds to what a box already holds, so the exact comparisons below also need
        // the name and fax to be empty after the reset.
        QTest::keyClicks(w.findChild<QLineEdit*>("txtName"), QStringLiteral("Bo Lind"));
        QTest::keyClicks(w.findChild<QLineEdit*>("txtFax"), QStringLiteral("555-0199"));
        w.cboIndustry()->setCurrentIndex(17);
        QTest::keyClicks(w.txtBusinessOther(), QStringLiteral("Mining"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QCOMPARE(Parms().Customer.Name, QStringLiteral("Bo Lind"));
        QCOMPARE(Parms().Customer.Fax, QStringLiteral("555-0199"));
        QCOMPARE(Parms().Customer.Industry, QStringLiteral("Mining"));
    }

    void customerCancelWithoutChangesClosesSilently() {
        Parms().Customer.Industry = QStringLiteral("Retail");
        // No answer is queued, since no question is expected; the responder is here to prove that
        // its list of texts stays empty.
        ScriptedResponder msgs;
        frmCustomer w;
        w.formLoad();
        w.show();
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QVERIFY(msgs.texts.isEmpty());
        QVERIFY(!w.isVisible());
        QVERIFY(!LastDialogAccepted());
    }

    // The columns are the user's actions followed by the expected network number and name. An
    // empty typed name is a valid result and is stored as it is, without a default in its place.
    void comparisonResults_data() {
        QTest::addColumn<bool>("chooseOther");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("network");
        QTest::addColumn<QString>("name");
        QTest::newRow("untouched") << false << QString() << 1 << QStringLiteral("Existing NOS");
        QTest::newRow("named") << true << QStringLiteral("NetPro") << 2 << QStringLiteral("NetPro");
        QTest::newRow("empty name") << true << QString() << 2 << QString();
    }

    void comparisonResults() {
        QFETCH(bool, chooseOther);
        QFETCH(QString, typed);
        QFETCH(int, network);
        QFETCH(QString, name);
        // Starting from 2 gives the untouched row a meaning: the form still opens on option 0, and
        // OK leaves 1 behind although no option was clicked.
        Parms().ComparisonNetwork = 2;
        frmCompareWith w;
        w.formLoad();
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("New"));
        QVERIFY(w.opt(0)->isChecked());
        QCOMPARE(w.txtOther()->text(), QStringLiteral("Other"));
        QVERIFY(!w.txtOther()->isEnabled());
        QVERIFY(w.result() != QDialog::Accepted);
        if (chooseOther) {
            QTest::mouseClick(w.opt(1), Qt::LeftButton);
            QCOMPARE(Parms().ComparisonNetwork, 2);
            QVERIFY(w.txtOther()->isEnabled());
            // The box holds "Other" at this point. Selecting and deleting it first makes the typed
            // text the whole name; in the row with the empty name nothing is typed afterwards, so
            // the box stays empty.
            w.txtOther()->selectAll();
            QTest::keyClick(w.txtOther(), Qt::Key_Backspace);
            QTest::keyClicks(w.txtOther(), typed);
        }
        QTest::mouseClick(w.cmdOk(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QCOMPARE(Parms().ComparisonNetwork, network);
        QCOMPARE(Parms().NetCompareName, name);
    }

    // The network number follows the option clicks at once and Cancel does not put it back, while
    // the typed name reaches the parameters through OK. Hence the number ends at 2 and the name is
    // still "Before".
    void comparisonOptionsActAtTheClickAndCancelKeepsThem() {
        Parms().NetCompareName = QStringLiteral("Before");
        frmCompareWith w;
        w.formLoad();
        w.show();
        QTest::mouseClick(w.opt(1), Qt::LeftButton);
        QTest::keyClicks(w.txtOther(), QStringLiteral("X"));
        QTest::mouseClick(w.opt(0), Qt::LeftButton);
        QCOMPARE(Parms().ComparisonNetwork, 1);
        // Going back to option 0 discards the typed "X" and restores the default text in the
        // disabled box.
        QCOMPARE(w.txtOther()->text(), QStringLiteral("Other"));
        QVERIFY(!w.txtOther()->isEnabled());
        QTest::mouseClick(w.opt(1), Qt::LeftButton);
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QVERIFY(!LastDialogAccepted());
        QCOMPARE(Parms().ComparisonNetwork, 2);
        QCOMPARE(Parms().NetCompareName, QStringLiteral("Before"));
    }

    void periodMapping_data() {
        QTest::addColumn<int>("numYears");
        QTest::addColumn<int>("item");
        QTest::newRow("4") << 4 << 0;
        QTest::newRow("5") << 5 << 1;
        QTest::newRow("6") << 6 << 2;
        // NumYears 3 has no entry of its own and is shown as item 2. Pressing OK without a change
        // then stores 2 + 4 = 6.
        QTest::newRow("3 from an older file") << 3 << 2;
    }

    void periodMapping() {
        QFETCH(int, numYears);
        QFETCH(int, item);
        Parms().NumYears = numYears;
        frmAnalysisPeriod w;
        w.formLoad();
        w.show();
        QCOMPARE(w.cbo0()->currentIndex(), item);
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        // The item index is NumYears less 4, so 5 loads as item 1 and is stored as 1 + 4 = 5
        // again.
        QCOMPARE(Parms().NumYears, item + 4);
    }

    void periodChoiceAndCancel() {
        ScriptedResponder msgs;
        // Answers are used in the order queued: the first Cancel gets No and leaves the window
        // open, the second gets Yes and closes it.
        msgs.answer(MsgResult::No);
        msgs.answer(MsgResult::Yes);
        Parms().NumYears = 6;
        frmAnalysisPeriod w;
        w.formLoad();
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("ROI Analysis Period"));
        QCOMPARE(w.cbo0()->itemText(0), QStringLiteral("3 years"));
        QCOMPARE(w.itb()->captions(), QStringList{QStringLiteral("Analysis Period")});
        w.cbo0()->setCurrentIndex(0);
        // QComboBox sends activated for a choice by the user, not for setCurrentIndex(), so the
        // test sends it to complete the imitation of a user's choice.
        emit w.cbo0()->activated(0);
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QCOMPARE(msgs.texts, QStringList{DllLoadString(1001)});
        QVERIFY(w.isVisible());
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(Parms().NumYears, 6);
        QVERIFY(!IsDirty());
    }

private:
    QTemporaryDir dir_;
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestDialogs)
#include "support/ui/QuillonDialog.h"
#include "tst_dialogs.moc"
