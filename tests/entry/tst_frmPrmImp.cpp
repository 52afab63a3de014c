// Implementation profile window: year selectors on a working copy, licence and server totals, the
// current-network checks and the current-network mode.

#include <QApplication>
#include <QComboBox>

#include "../common/EntryTestSupport.h"
#include "../common/ParamsDiffTestSupport.h"
#include "entry/EntryState.h"
#include "entry/ui/frmPrmImp.h"

using namespace quillon;
using quillon::testsupport::IntlDifference;
using quillon::testsupport::ParamsDifference;
using namespace entrytest;

namespace {

// Shows every tab of the window and lists the captions shown narrower or shorter than their text
// needs.
QStringList CutCaptions(frmPrmImp& w) {
    // Labels on a hidden tab have no meaningful visible size, so the tabs are shown in turn and
    // the labels of the current one measured. A label visible on several tabs can be listed more
    // than once. The window is left on its last tab.
    QStringList cut;
    for (int t = 0; t < w.itb()->tabCount(); ++t) {
        w.itb()->setCurrentTab(t);
        // Lets pending layout work finish; sizes read straight after the tab change could be those
        // from before it.
        QApplication::processEvents();
        for (QLabel* l : w.findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty()) continue;
            // A wrapping label may be narrower than its full text, so it needs the minimum width
            // and enough height for the lines at its present width. A label on one line needs the
            // full width of its text.
            const bool fits = l->wordWrap() ? l->width() >= l->minimumSizeHint().width() &&
                                                  l->height() >= l->heightForWidth(l->width())
                                            : l->width() >= l->sizeHint().width();
            if (!fits) cut << l->objectName();
        }
    }
    return cut;
}

struct WindowWidths {
    int normal = 0;
    int currentNetwork = 0;
};

// The widths of the window in both modes, and any caption cut in them.
WindowWidths MeasureWindows(const QFont& font, QStringList* cut) {
    WindowWidths widths;
    // A new window is built for each mode, since the mode is chosen from the flag as the form is
    // set up. The flag must therefore be set before the form exists, and the font before
    // formLoad() lays it out.
    for (bool currentNetwork : {false, true}) {
        NewAnalysisFlag() = currentNetwork;
        frmPrmImp w;
        w.setFont(font);
        w.formLoad();
        w.show();
        // Reported through the caption list, so the caller's check for an empty list also fails
        // when the wrong window was measured.
        if (w.currentNetworkMode() != currentNetwork) *cut << QStringLiteral("<wrong mode>");
        (currentNetwork ? widths.currentNetwork : widths.normal) = w.frameGeometry().width();
        *cut << CutCaptions(w);
    }
    // Switched off again so that the caller and a second measurement start from the normal state.
    NewAnalysisFlag() = false;
    return widths;
}

// Imitates a user's choice: the form swaps the year's values on activated, which setCurrentIndex()
// does not send. Items count from 0 and years in ImpParms from 1, so item 1, "Year 1", is
// ImpParms[n][2].
void ChooseYear(QComboBox* c, int item) {
    c->setCurrentIndex(item);
    emit c->activated(item);
}

}  // namespace

// Exercises the window against a known parameter set built by init(). The form loads Parms() into
// a working copy; a year change first stores the fields shown, then fills them from the chosen
// year, and OK writes the copy back while Cancel leaves Parms() as it was. The current-network
// page is checked on OK and when its tab is left. NewAnalysisFlag() selects the reduced one-page
// mode and must be set before the form is built.
class TestFrmPrmImp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(InitProgram(dir_)); }
    void cleanup() { QCOMPARE(LeakedWindows(), QStringList()); }
    void init() {
        ResetDocument();
        // A failed check returns from a test early and could leave the flag on, so it is reset
        // here and not just at the end of a test.
        NewAnalysisFlag() = false;
        ParameterSet& p = Parms();
        p.NumYears = 5;
        p.NetCompareName = DllLoadString(11033);
        for (int n = 0; n < 3; ++n) {
            for (int y = 1; y <= 6; ++y) {
                // The value encodes network and year, so a field filled from the wrong place is
                // easy to spot: network 1, index 2 gives 1002, and network 2, index 1 gives 2001.
                p.ImpParms[n][y].HardUpComputer = 1000 * n + y;
                p.ImpParms[n][y].LicNumUsers = 10 * y;
            }
        }
        p.CommonParms.NetworkUsrs = 250;
        // These two counts make the server total 2 + 1 = 3, which satisfies the minimum of one
        // server unless a test clears them.
        p.CommonParms.Hx2and3 = 2;
        p.CommonParms.Other = 1;
        p.CommonParms.TotalStorage = 40;
        // Taken last, so that it holds the complete starting state for comparison.
        saved_ = p;
    }

    void opensOnTheFirstTabWithItsYears() {
        frmPrmImp w;
        w.formLoad();
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Implementation Profile"));
        QCOMPARE(w.itb()->captions(),
                 (QStringList{QStringLiteral("Corvane"), QStringLiteral("Existing network"),
                              QStringLiteral("Current network profile")}));
        // Maps the tab position to the page number. Position 2 shows page 4, and page 2 is left
        // out because it belongs to the network that is not being compared.
        QCOMPARE(w.itb()->tabMap(), (QList<int>{0, 1, 4}));
        QCOMPARE(w.itb()->currentTab(), 0);
        QComboBox* c0 = w.findChild<QComboBox*>("cboYearSelector0");
        QCOMPARE(c0->count(), 5);
        QCOMPARE(c0->itemText(0), QStringLiteral("Today"));
        QCOMPARE(c0->itemText(4), QStringLiteral("Year 4"));
        QCOMPARE(c0->currentIndex(), 0);
        // The second selector opens on "Year 1" and not on "Today", which is why tnm13 below shows
        // 1002 and not 1001.
        QCOMPARE(w.findChild<QComboBox*>("cboYearSelector1")->currentIndex(), 1);
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("1"));      // Corvane, Today
        QCOMPARE(Field(w, "tnm13")->text(), QStringLiteral("1002"));  // existing, Year 1
        QVERIFY(Field(w, "tnm26")->text().isEmpty());                 // other: never filled
        QCOMPARE(Field(w, "tnmNosLic0")->text(), QStringLiteral("10"));
        QCOMPARE(Field(w, "tnmNosLic1")->text(), QStringLiteral("80"));
        // The total is users times price: 10 x 80 = 800.
        QCOMPARE(LabelText(w, "lblTotal0"), QStringLiteral("$800"));
        QCOMPARE(Field(w, "tnm52")->text(), QStringLiteral("250"));
        QCOMPARE(LabelText(w, "lblTotal4"), QStringLiteral("3"));
        QCOMPARE(LabelText(w, "lbl0"), QStringLiteral("Computers ($): "));
        QCOMPARE(LabelText(w, "lbl38"), DllLoadString(20044) + QStringLiteral("$): "));
        QCOMPARE(LabelText(w, "lblNosLic2"), DllLoadString(20053) + QStringLiteral("$): "));
        QCOMPARE(LabelText(w, "lblTitle1"), QStringLiteral("license $/user "));
        QCOMPARE(Field(w, "tnm52")->tag(), QStringLiteral("tnm|0|1|999999|1|0|:"));
        ClickTab(w, 2);
    }

    void licenceTotalFollowsTheFields() {
        frmPrmImp w;
        w.formLoad();
        w.show();
        TypeInto(Field(w, "tnmNosLic0"), QStringLiteral("1200"));
        TypeInto(Field(w, "tnmNosLic1"), QStringLiteral("95"));
        // The label follows the typing without OK or a tab change: 1200 x 95 = 114,000, with the
        // active currency sign and separator.
        QCOMPARE(LabelText(w, "lblTotal0"), QStringLiteral("$114,000"));
    }

    void yearSelectorKeepsTypedValuesAndCancelDropsThem() {
        ScriptedResponder msgs;
        msgs.answer(MsgResult::Yes);
        frmPrmImp w;
        w.formLoad();
        w.show();
        QComboBox* c0 = w.findChild<QComboBox*>("cboYearSelector0");
        ChooseYear(c0, 1);
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("2"));
        // Typed while "Year 1" is selected, so it belongs to index 2 of network 0. Leaving that
        // year and returning shows that the change of year stored it.
        TypeInto(Field(w, "tnm0"), QStringLiteral("4321"));
        ChooseYear(c0, 0);
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("1"));
        ChooseYear(c0, 1);
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("4321"));
        QCOMPARE(w.workingCopy()[0][2].HardUpComputer, 4321.0);
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QCOMPARE(msgs.texts, QStringList{DllLoadString(1001)});
        QVERIFY(!w.isVisible());
        // The typed value was in the working copy, so after Cancel the parameters must equal the
        // state saved by init().
        const std::string d = ParamsDifference(Parms(), saved_);
        QVERIFY2(d.empty(), d.c_str());
    }

    void okWritesEveryYearShown() {
        frmPrmImp w;
        w.formLoad();
        w.show();
        QComboBox* c0 = w.findChild<QComboBox*>("cboYearSelector0");
        TypeInto(Field(w, "tnm1"), QStringLiteral("500"));
        // The 500 belongs to "Today" and is kept by this change of year; what follows goes to item
        // 3, index 4.
        ChooseYear(c0, 3);
        TypeInto(Field(w, "tnm12"), QStringLiteral("700"));
        ClickTab(w, 1);
        // The selector of this tab was not touched and still stands on item 1, so the 900 lands in
        // ImpParms[1][2]. OK must also collect the 700 left on the tab that is now hidden.
        TypeInto(Field(w, "tnm13"), QStringLiteral("900"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QVERIFY(!w.isVisible());
        QCOMPARE(Parms().ImpParms[0][1].HardUpStorage, 500.0);
        QCOMPARE(Parms().ImpParms[0][4].MaintAndSupp, 700.0);
        QCOMPARE(Parms().ImpParms[1][2].HardUpComputer, 900.0);
        QCOMPARE(Parms().ImpParms[2], saved_.ImpParms[2]);  // the network not compared
        QVERIFY(IsDirty());
    }

    // A year change is refused while a field is out of range. The selector returns to its old
    // item, the field is set to the nearer limit, here from -5 to 0, and the other fields keep the
    // old year's values.
    void invalidFieldBlocksTheYearChange() {
        ScriptedResponder msgs;
        frmPrmImp w;
        w.formLoad();
        w.show();
        QComboBox* c0 = w.findChild<QComboBox*>("cboYearSelector0");
        TypeInto(Field(w, "tnm3"), QStringLiteral("-5"));
        ChooseYear(c0, 2);
        QCOMPARE(msgs.texts,
                 QStringList{QStringLiteral("Data must be in range 0 to 999999999999")});
        QCOMPARE(c0->currentIndex(), 0);
        // selectedYear() counts from 1, so 1 goes with item 0 of the selector.
        QCOMPARE(w.selectedYear(0), 1);
        QCOMPARE(Field(w, "tnm3")->text(), QStringLiteral("0"));
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("1"));
    }

    void atLeastOneServer() {
        ScriptedResponder msgs;
        frmPrmImp w;
        w.formLoad();
        w.show();
        ClickTab(w, 2);
        // These five fields are the ones added up in the server total; with all of them at 0 the
        // check must fail.
        for (int i = 54; i <= 58; ++i) TypeInto(Field(w, QStringLiteral("tnm%1").arg(i)), "0");
        QCOMPARE(w.serverTotal(), 0.0);
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QCOMPARE(msgs.texts, QStringList{QStringLiteral("You must have at least 1 server.")});
        QCOMPARE(msgs.captions, QStringList{QStringLiteral("Parameter Error")});
        QCOMPARE(msgs.styles.value(0), MsgStyle::Exclamation);
        QVERIFY(w.isVisible());
        // focusWidget() of the window names the child that would receive the focus, so the check
        // does not depend on the window being active on the desktop.
        QCOMPARE(w.focusWidget(), Field(w, "tnm54"));
        ClickTab(w, 0);  // leaving the last tab is refused the same way
        QCOMPARE(w.itb()->currentTab(), 2);
        QCOMPARE(msgs.texts.size(), 2);
        TypeInto(Field(w, "tnm56"), QStringLiteral("3"));
        QCOMPARE(LabelText(w, "lblTotal4"), QStringLiteral("3"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QCOMPARE(Parms().CommonParms.FerrowLanMan, 3.0);
        // The 2 set by init() was overwritten with the typed 0, so the total of 3 now comes from
        // the other field alone.
        QCOMPARE(Parms().CommonParms.Hx2and3, 0.0);
    }

    void usersAndStorageChecks() {
        ScriptedResponder msgs;
        frmPrmImp w;
        w.formLoad();
        w.show();
        ClickTab(w, 2);
        Field(w, "tnm52")->clear();
        Field(w, "tnm59")->clear();
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        // Both checks run on one OK, giving two messages, and the focus ends on the field that was
        // checked last.
        QCOMPARE(msgs.texts.size(), 2);
        QCOMPARE(msgs.texts[0],
                 QStringLiteral("You must enter a valid value for the Number of network users.\r\n"
                                "The value must be between 1 and 999,999."));
        QCOMPARE(msgs.texts[1],
                 QStringLiteral("You must enter a valid value for Total storage capacity.\r\n"
                                "The value must be between 0.1 and 99,999.0."));
        QCOMPARE(w.focusWidget(), Field(w, "tnm59"));
        QVERIFY(w.isVisible());
        // Out of range: the field is set to the nearer limit and the OK is still refused.
        TypeInto(Field(w, "tnm52"), QStringLiteral("0"));
        TypeInto(Field(w, "tnm59"), QStringLiteral("12.5"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QCOMPARE(msgs.texts.size(), 3);
        QCOMPARE(Field(w, "tnm52")->text(), QStringLiteral("1"));
        QVERIFY(w.isVisible());
        // The earlier OK had replaced the 0 with 1. That value is now in range, so pressing OK
        // again succeeds without further typing.
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QCOMPARE(Parms().CommonParms.NetworkUsrs, 1.0);
        QCOMPARE(Parms().CommonParms.TotalStorage, 12.5);
    }

    void currentNetworkMode() {
        ScriptedResponder msgs;
        NewAnalysisFlag() = true;
        frmPrmImp w;
        w.formLoad();
        w.show();
        QVERIFY(w.currentNetworkMode());
        QCOMPARE(w.windowTitle(), QStringLiteral("Current Network"));
        QCOMPARE(w.itb()->captions(), QStringList{QStringLiteral("Current network profile")});
        QCOMPARE(w.itb()->tabMap(), QList<int>{4});
        QCOMPARE(w.focusWidget(), Field(w, "tnm52"));
        TypeInto(Field(w, "tnm52"), QStringLiteral("0"));
        QCOMPARE(Field(w, "tnm52")->text(), QStringLiteral("0"));
        // The 0 passes the field check in this mode and is refused when OK is pressed, where the
        // lower limit is 1.
        QVERIFY(ValidtnmData(*Field(w, "tnm52")));  // zero allowed while typing
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QCOMPARE(msgs.texts.size(), 1);
        QVERIFY(msgs.texts[0].endsWith(QStringLiteral("The value must be between 1 and 999,999.")));
        QCOMPARE(Field(w, "tnm52")->text(), QStringLiteral("1"));
        // A refused OK leaves the window open, so the flag must stay on until the dialog really
        // ends. The next test shows that Cancel turns it off as well.
        QVERIFY(NewAnalysisFlag());
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QVERIFY(!NewAnalysisFlag());
        QCOMPARE(Parms().CommonParms.NetworkUsrs, 1.0);
    }

    void currentNetworkModeWithUnsavedChangesShowsAllTabs() {
        NewAnalysisFlag() = true;
        // Unsaved changes outweigh the flag: the window opens with all its tabs although the flag
        // is on.
        MarkChanged();
        Parms().ComparisonNetwork = 2;
        Parms().NetCompareName = QStringLiteral("Lantern");
        frmPrmImp w;
        w.formLoad();
        QCOMPARE(w.itb()->captions(),
                 (QStringList{QStringLiteral("Corvane"), QStringLiteral("Lantern"),
                              QStringLiteral("Current network profile")}));
        QCOMPARE(w.itb()->tabMap(), (QList<int>{0, 2, 4}));
        // Network 2 is being compared, so its page is filled with 1000 x 2 + 1 = 2001 while the
        // field for network 1 stays empty.
        QCOMPARE(Field(w, "tnm26")->text(), QStringLiteral("2001"));
        QVERIFY(Field(w, "tnm13")->text().isEmpty());
        w.show();
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QVERIFY(!NewAnalysisFlag());
    }

    // At the default font both windows fit the default 800-pixel frame; with a larger font they
    // grow, and no caption is cut either way.
    void fitsTheDefaultFrameAndGrowsWithTheFont() {
        QStringList cut;
        const WindowWidths normal = MeasureWindows(QApplication::font(), &cut);
        QCOMPARE(cut, QStringList());
        QVERIFY2(normal.normal <= 800, qPrintable(QString::number(normal.normal)));
        QVERIFY2(normal.currentNetwork <= 800, qPrintable(QString::number(normal.currentNetwork)));
        QFont big = QApplication::font();
        big.setPointSizeF(big.pointSizeF() * 1.6);
        // The same list is passed again; it was just found empty, so an entry found now must come
        // from the larger font.
        const WindowWidths large = MeasureWindows(big, &cut);
        QCOMPARE(cut, QStringList());
        QVERIFY(large.normal > normal.normal);
        QVERIFY(large.currentNetwork > normal.currentNetwork);
    }

private:
    QTemporaryDir dir_;
    ParameterSet saved_;
};

QTEST_MAIN(TestFrmPrmImp)
#include "support/ui/QuillonDialog.h"
#include "tst_frmPrmImp.moc"
