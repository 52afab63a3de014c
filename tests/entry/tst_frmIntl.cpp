// International settings dialog: the country list, loading a country, the exchange rate and the
// rescaling of an open analysis, the key rules of the symbol boxes, and a missing INTL.INI.

#include <QClipboard>
#include <QFile>
#include <QRadioButton>

#include "../common/EntryTestSupport.h"
#include "../common/ParamsDiffTestSupport.h"
#include "document/DocState.h"
#include "document/DocStateEdit.h"
#include "entry/ui/frmIntl.h"
#include "model/ModelRun.h"
#include "model/Results.h"
#include "support/Ini.h"

using namespace quillon;
using quillon::testsupport::IntlDifference;
using quillon::testsupport::ParamsDifference;
using namespace entrytest;

namespace {

// The document state the shell keeps while its analysis window is open.
void OpenAnalysisWindowState() {
    // Tests call this before formLoad, and those that look at the country list then find it
    // disabled.
    MutableDoc().programMode = ProgramMode::Analysis;
    MutableDoc().analysisWindowOpen = true;
    MutableDoc().displayMode = DisplayMode::TableAndGraph;
}

// Picks a country in the list as a click does.
void ChooseCountry(frmIntl& w, const QString& name) {
    // In Qt, setCurrentIndex changes the selection but does not emit activated, which is kept for
    // user actions, so the signal is sent by hand. A name missing from the list gives index -1, so
    // pass a listed one.
    const int index = w.cboCountry()->findText(name);
    w.cboCountry()->setCurrentIndex(index);
    emit w.cboCountry()->activated(index);
}

}  // namespace

// Every test starts from a reset document and a fresh INTL.INI with country 1 in force. The dialog
// edits a working copy, and the tests compare Intl(), Parms() and the INI file before and after OK
// or Cancel to see what was taken over.
class TestFrmIntl : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(InitProgram(dir_)); }

    // Qt Test runs this after each test. The dialogs are locals of the test bodies, so they are
    // already destroyed here and a window still found was left behind by something else.
    void cleanup() { QCOMPARE(LeakedWindows(), QStringList()); }
    void init() {
        ResetDocument();
        SetNewProfile(true);
        const QString target = dir_.filePath(QStringLiteral("INTL.INI"));
        // QFile::copy does not overwrite, so the copy of the previous test must go first. It may
        // also be absent, as missingIntlIniStoresNothing deletes it, hence the unchecked result.
        QFile::remove(target);
        QVERIFY(QFile::copy(QStringLiteral(QUILLON_TEST_DATA "/entry/INTL.INI"), target));
        // The copy takes over the permissions of its source. If the test data is read-only, OK
        // could not store the country without this.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        // The cache has to be emptied before IntlInit, or the settings could come from the file as
        // the previous test left it.
        IniClearCache();
        IntlInit();
        QCOMPARE(Intl().iCountry, int16_t(1));
    }

    void opensOnTheCurrentCountry() {
        frmIntl w;
        w.formLoad();
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("International Settings"));
        QCOMPARE(w.itb()->captions(),
                 (QStringList{QStringLiteral("&Currency and numbers"), QStringLiteral("&Date")}));
        QStringList names;
        for (int i = 0; i < w.cboCountry()->count(); ++i) names << w.cboCountry()->itemText(i);
        QCOMPARE(names, (QStringList{QStringLiteral("Germany"), QStringLiteral("United Kingdom"),
                                     QStringLiteral("United States")}));
        QCOMPARE(w.cboCountry()->currentText(), QStringLiteral("United States"));
        QVERIFY(w.cboCountry()->isEnabled());
        // Country 1 is the base currency: its rate stays at 1.00 and cannot be edited.
        QVERIFY(!w.tnmRate()->isEnabled());
        QCOMPARE(w.tnmRate()->text(), QStringLiteral("1.00"));
        QCOMPARE(w.tnmRate()->maxLength(), 7);
        QCOMPARE(w.txtCurr()->text(), QStringLiteral("$"));
        QCOMPARE(w.cboPlace()->count(), 4);
        QCOMPARE(w.cboPlace()->itemText(3), QStringLiteral("1 \u00a4"));
        QCOMPARE(w.cboPlace()->currentIndex(), 0);
        QCOMPARE(w.txtSep(1)->text(), QStringLiteral(","));
        QCOMPARE(w.txtMult(2)->text(), QStringLiteral("B"));
        QVERIFY(w.optDate(0)->isChecked());
        // The expected date is built with the system locale, so the check does not depend on the
        // date format of the machine.
        const QString today =
            QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
        QCOMPARE(w.optDate(0)->text(),
                 DllLoadString(21741) + QStringLiteral(" - ") + today + QStringLiteral(" "));
        QCOMPARE(LabelText(w, "lbl10"), DllLoadString(21761));
        ClickTab(w, 1);
    }

    void choosingACountryAndOkStoresItInIntlIni() {
        // Read before OK, because OK rescales the parameters in place.
        const double salary = Parms().GlobalParms.AvgUserSal;
        frmIntl w;
        w.formLoad();
        w.show();
        ChooseCountry(w, QStringLiteral("Germany"));
        QCOMPARE(w.txtCurr()->text(), QStringLiteral("DM"));
        QCOMPARE(w.cboPlace()->currentIndex(), 3);
        QCOMPARE(w.txtSep(0)->text(), QStringLiteral(","));
        QVERIFY(w.optDate(1)->isChecked());
        QVERIFY(w.tnmRate()->isEnabled());
        QCOMPARE(w.tnmRate()->text(), QStringLiteral("1,50"));  // the country's own separator
        QCOMPARE(Intl().iCountry, int16_t(1));                  // only the working copy so far
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QCOMPARE(Intl().iCountry, int16_t(49));
        QCOMPARE(Intl().sCurrency, QStringLiteral("DM"));
        QCOMPARE(Intl().Date, QStringLiteral("Long Date"));
        // The parameters go from rate 1 to 1.5, so a salary of 40000 would become 60000.
        QCOMPARE(Intl().Rate, 1.5);
        // A new analysis' parameters still hold base-currency values: they are converted.
        QCOMPARE(Parms().GlobalParms.AvgUserSal, salary * 1.5);
        // Read back from the file rather than from Intl(), to show that the choice was written.
        // The default 0 differs from both 1 and 49, so a missing key fails the check.
        QCOMPARE(
            IniGetInteger(QStringLiteral("Intl"), QStringLiteral("iCountry"), 0, IntlFilePath()),
            int16_t(49));
        // Converting a new analysis does not count as a change by the user, unlike the rescaling
        // of an open one in newRateRescalesTheOpenAnalysis.
        QVERIFY(!IsDirty());
    }

    // The rate is written, typed and read with the separators of the country being edited, and
    // follows the separator boxes as they change.
    void rateUsesTheEditedCountrysSeparators() {
        SetCommandSwitches({.beepOn = true});
        ScriptedResponder msgs;
        frmIntl w;
        w.formLoad();
        w.show();
        ChooseCountry(w, QStringLiteral("Germany"));
        // The settings in force still have the point while the rate box already works with
        // Germany's comma, so the box must take its separators from the working copy.
        QCOMPARE(Intl().sDecimal, QStringLiteral("."));
        // Typing is checked key by key: 2 is taken, the point is refused with a beep, 2 is taken,
        // which leaves 22.
        TypeInto(w.tnmRate(), QStringLiteral("2.2"));
        QCOMPARE(w.tnmRate()->text(), QStringLiteral("22"));  // "." is no separator here
        QCOMPARE(msgs.beeps, 1);
        TypeInto(w.tnmRate(), QStringLiteral("2,25"));
        QCOMPARE(w.tnmRate()->text(), QStringLiteral("2,25"));
        // A paste follows the same separators.
        w.tnmRate()->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
        // A paste is taken or refused as a whole. The point in 1.5 leaves 2,25 untouched and adds
        // one beep, where typing would have dropped only the point.
        w.tnmRate()->pasteChecked();
        QCOMPARE(w.tnmRate()->text(), QStringLiteral("2,25"));
        QCOMPARE(msgs.beeps, 2);
        QGuiApplication::clipboard()->setText(QStringLiteral("1,5"));
        w.tnmRate()->pasteChecked();
        QCOMPARE(w.tnmRate()->text(), QStringLiteral("1,5"));
        TypeInto(w.tnmRate(), QStringLiteral("2,25"));
        // Box 1 holds the thousands separator and box 0 the decimal one. Both hold a comma until
        // the second line has run; then the rate is rewritten from 2,25 to 2.25 with its value
        // unchanged.
        TypeInto(w.txtSep(1), QStringLiteral(","));
        TypeInto(w.txtSep(0), QStringLiteral("."));
        QCOMPARE(w.tnmRate()->text(), QStringLiteral("2.25"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QCOMPARE(Intl().Rate, 2.25);
        QCOMPARE(Intl().sDecimal, QStringLiteral("."));
        QVERIFY(msgs.texts.isEmpty());
        // init does not touch the switches, so they are put back here for the tests that follow.
        SetCommandSwitches({});
    }

    void newRateRescalesTheOpenAnalysis() {
        const QString common = dir_.filePath(QStringLiteral("CASE.KVT"));
        QFile f(common);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The data file carries its own country 49 with rate 1. Its numbers are written with a
        // point although sDecimal is a comma; the dialog later shows the same rate as 1,00.
        f.write(
            "[General]\r\nAppName=Orvenco Common File\r\n[Intl]\r\niCountry=49\r\n"
            "[49]\r\nsCountry=Germany\r\niCountry=49\r\nRate=1.00\r\nPrevRate=1.00\r\n"
            "sCurrency=DM\r\niCurrency=3\r\nsThousand=.\r\nsDecimal=,\r\n");
        f.close();
        IniClearCache();
        IntlReadFromDataFile(common);
        // With a common file and a title, the analysis is a stored document, so OK must leave the
        // country in INTL.INI alone.
        MutableDoc().commonFile = common;
        MutableDoc().untitled = false;
        OpenAnalysisWindowState();
        // Three kinds of figure for the rescaling from rate 1 to 2: a price goes from 80 to 160, a
        // count of users stays at 30, and a price of 0 stays 0.
        Parms().ImpParms[0][1].LicDollarsPerUser = 80;
        Parms().ImpParms[0][1].LicNumUsers = 30;
        Parms().StoParms[2].AvgCostPerHardDiskGB = 0;
        const double salary = Parms().GlobalParms.AvgUserSal;
        RunAllModels();
        // A copy, not a reference, so that it keeps the old results when the models run again.
        const ResultSet shown = Results();

        frmIntl w;
        w.formLoad();
        w.show();
        QVERIFY(!w.cboCountry()->isEnabled());
        QCOMPARE(w.cboCountry()->currentText(), QStringLiteral("Germany"));
        QVERIFY(w.tnmRate()->isEnabled());
        QCOMPARE(w.tnmRate()->text(), QStringLiteral("1,00"));
        TypeInto(w.tnmRate(), QStringLiteral("2"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QCOMPARE(Intl().Rate, 2.0);
        // PrevRate takes the rate that was in force before OK, and the factor applied is the new
        // rate over the old one: 2 / 1.
        QCOMPARE(Intl().PrevRate, 1.0);
        QCOMPARE(Parms().GlobalParms.AvgUserSal, salary * 2);
        QCOMPARE(Parms().ImpParms[0][1].LicDollarsPerUser, 160.0);
        QCOMPARE(Parms().ImpParms[0][1].LicNumUsers, 30.0);
        QCOMPARE(Parms().StoParms[2].AvgCostPerHardDiskGB, 0.0);
        QVERIFY(IsDirty());
        // The open window's results follow the rescaled parameters, new profile or not.
        QVERIFY(Doc().newProfile);
        const ResultSet after = Results();
        QVERIFY(!(after == shown));
        // Running the models again must change nothing, which shows that OK had already
        // recalculated with the new parameters.
        RunAllModels();
        QVERIFY(Results() == after);
        // The settings travel with the document: INTL.INI keeps its country.
        QCOMPARE(
            IniGetInteger(QStringLiteral("Intl"), QStringLiteral("iCountry"), 0, IntlFilePath()),
            int16_t(1));
    }

    // A new, untitled analysis as File New leaves it: the country stays as it is.
    void countryListIsDisabledWhileTheAnalysisWindowIsOpen() {
        MutableDoc().documentName = DllLoadString(1099);
        MarkChanged();
        OpenAnalysisWindowState();
        frmIntl w;
        w.formLoad();
        w.show();
        QCOMPARE(w.cboCountry()->currentText(), QStringLiteral("United States"));
        QVERIFY(!w.cboCountry()->isEnabled());
        // OK is pressed without any edit: the dialog is accepted and the settings stay as they
        // were.
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QCOMPARE(Intl().iCountry, int16_t(1));
        QCOMPARE(Intl().sCurrency, QStringLiteral("$"));
    }

    void countryOneNeverRescales() {
        OpenAnalysisWindowState();
        // A full copy, so the comparison after OK covers the whole parameter set and not just a
        // few money figures.
        const ParameterSet before = Parms();
        frmIntl w;
        w.formLoad();
        w.show();
        QVERIFY(!w.tnmRate()->isEnabled());
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        // The text is empty when both sets agree; otherwise it becomes the failure message. It is
        // kept in a local because c_str() must stay valid while QVERIFY2 uses it.
        const std::string d = ParamsDifference(Parms(), before);
        QVERIFY2(d.empty(), d.c_str());
    }

    void symbolBoxesRefuseSomeKeys() {
        ScriptedResponder msgs;
        frmIntl w;
        w.formLoad();
        w.show();
        w.txtCurr()->clear();
        // The space and the minus are refused with a beep each, so E and R remain and the count is
        // 2.
        QTest::keyClicks(w.txtCurr(), QStringLiteral("E -R"));
        QCOMPARE(w.txtCurr()->text(), QStringLiteral("ER"));
        QCOMPARE(msgs.beeps, 2);
        w.txtSep(0)->clear();
        // The ampersand, minus and space are refused and the comma is kept. The counter runs on
        // through the test: 2 + 3 = 5.
        QTest::keyClicks(w.txtSep(0), QStringLiteral("&- ,"));
        QCOMPARE(w.txtSep(0)->text(), QStringLiteral(","));
        QCOMPARE(msgs.beeps, 5);
        w.txtMult(0)->clear();
        // The multiplier boxes take all of these characters, so the count stays at 5.
        QTest::keyClicks(w.txtMult(0), QStringLiteral("k -&"));
        QCOMPARE(w.txtMult(0)->text(), QStringLiteral("k -&"));
        QCOMPARE(msgs.beeps, 5);
    }

    void cancelAfterAChangeAsks() {
        ScriptedResponder msgs;
        // Answers are used in the order they are queued: the first Cancel gets No and the window
        // stays, the second gets Yes and it closes.
        msgs.answer(MsgResult::No);
        msgs.answer(MsgResult::Yes);
        frmIntl w;
        w.formLoad();
        w.show();
        QTest::keyClicks(w.txtMult(1), QStringLiteral("X"));
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QCOMPARE(msgs.texts, QStringList{DllLoadString(1001)});
        QVERIFY(w.isVisible());
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        // The X typed into the box reached only the working copy, which is dropped on Cancel.
        QCOMPARE(Intl().Mil, QStringLiteral("M"));
    }

    void missingIntlIniStoresNothing() {
        // init has just copied the file and read it, so after removing it the cache must be
        // cleared and the settings loaded again to reach the state without a file.
        QFile::remove(dir_.filePath(QStringLiteral("INTL.INI")));
        IniClearCache();
        IntlInit();
        const IntlSettings before = Intl();
        frmIntl w;
        w.formLoad();
        w.show();
        QCOMPARE(w.cboCountry()->count(), 0);
        // Without the file the caption is the bare string, with no sample date after it.
        QCOMPARE(w.optDate(0)->text(), DllLoadString(21741));
        w.txtCurr()->setText(QStringLiteral("EUR"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        const std::string d = IntlDifference(Intl(), before);
        QVERIFY2(d.empty(), d.c_str());
        // OK is accepted, yet it neither changes the settings in memory nor creates the file.
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("INTL.INI"))));
    }

private:
    // Shared by all tests of the class and deleted with its contents when the test object is
    // destroyed.
    QTemporaryDir dir_;
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included below;
// without it the meta-object would be missing at link time.
QTEST_MAIN(TestFrmIntl)
#include "support/ui/QuillonDialog.h"
#include "tst_frmIntl.moc"
