// The profile windows of administration, management, productivity, downtime and storage, driven
// offscreen: tabs by comparison, loading, saving of every page, the refused tab switch, totals and
// the currency in captions.

#include <QApplication>
#include <QGroupBox>
#include <QTimer>

#include "../common/EntryTestSupport.h"
#include "entry/ui/frmPrmAdm.h"
#include "entry/ui/frmPrmDwn.h"
#include "entry/ui/frmPrmImp.h"
#include "entry/ui/frmPrmMan.h"
#include "entry/ui/frmPrmPro.h"
#include "entry/ui/frmPrmSto.h"
#include "entry/ui/frmPrmSum.h"

using namespace quillon;
using namespace entrytest;

namespace {

// Notes the tab bar's selected tab and the page shown at the moment each message is shown.
class TabWatchingResponder : public ScriptedResponder {
public:
    explicit TabWatchingResponder(ProfileTabs* tabs) : tabs_(tabs) {}
    // Records the tabs before the base class answers. Once the message has closed, a bar that had
    // jumped ahead and been put back would look the same as one that never moved.
    int show(const QString& text, int style, const QString& caption) override {
        barIndex << tabs_->tabBar()->currentIndex();
        pages << tabs_->shownPage();
        return ScriptedResponder::show(text, style, caption);
    }
    // One entry for each message, in the same order as texts in the base class.
    QList<int> barIndex;
    QList<QWidget*> pages;

private:
    // Not owned. The window holding the tabs has to outlive the responder, so tests declare the
    // window first.
    ProfileTabs* tabs_;
};

// Has to run before formLoad, which settles the captions and the tab map from these two values.
// With 2, the named network's page takes the place of the existing network's page in the windows
// that show only one of them.
void CompareWithOther(const QString& name) {
    Parms().ComparisonNetwork = 2;
    Parms().NetCompareName = name;
}

}  // namespace

// Checks that profile windows show the right pages as tabs and still load and save the pages that
// have none. The path is the same throughout: figures and the comparison are set in Parms(),
// formLoad copies them into the fields and builds the tab map, the test edits fields, and OK
// writes back to Parms(). Numbers in field names run on from one network to the next, so a name
// such as tnm17 fixes both the network and the figure. The document and the command switches are
// global, so init and cleanup put them back around each test.
class TestProfileWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(InitProgram(dir_)); }
    void init() {
        ResetDocument();
        Parms().NetCompareName = DllLoadString(11033);
    }
    void cleanup() {
        // The switch is global and would give windows in later tests a tab for every page. It is
        // put back before the leak check, because a failing QCOMPARE returns at once.
        SetCommandSwitches({.allTabs = false});
        QCOMPARE(LeakedWindows(), QStringList());
    }

    void downtimeTabsFollowTheComparison() {
        {
            frmPrmDwn w;
            w.formLoad();
            QCOMPARE(w.itb()->captions(),
                     (QStringList{QStringLiteral("Corvane"), QStringLiteral("Existing network"),
                                  QStringLiteral("User salary")}));
            // The map gives the page behind each tab. Here tab 2 shows page 3, the salary, and
            // page 2, the named network, has no tab.
            QCOMPARE(w.itb()->tabMap(), (QList<int>{0, 1, 3}));
        }
        CompareWithOther(QStringLiteral("NetPro"));
        frmPrmDwn w;
        w.formLoad();
        w.show();
        QCOMPARE(w.itb()->captions(),
                 (QStringList{QStringLiteral("Corvane"), QStringLiteral("NetPro"),
                              QStringLiteral("User salary")}));
        QCOMPARE(w.itb()->tabMap(), (QList<int>{0, 2, 3}));
        for (int t = 0; t < 3; ++t) {
            ClickTab(w, t);
            QCOMPARE(w.itb()->currentTab(), t);
            // Page 1 belongs to the existing network and has no tab in this comparison, so no tab
            // may bring it up.
            QVERIFY(w.itb()->shownPage() != w.itb()->page(1));
        }
        QCOMPARE(w.windowTitle(), QStringLiteral("Downtime Analysis Profile"));
        QCOMPARE(LabelText(w, "lbl6"), DllLoadString(20424));
        QCOMPARE(LabelText(w, "lbl9"), QStringLiteral("Average annual user burdened salary ($): "));
        QCOMPARE(w.findChild<QGroupBox*>("fra3")->title(), DllLoadString(20405));
        QVERIFY(LabelText(w, "lblNote").startsWith(DllLoadString(20438) + DllLoadString(20439)));
    }

    void downtimeSavesEveryPageIncludingTheUnshownOne() {
        CompareWithOther(QStringLiteral("NetPro"));
        // Each figure tells its record and its position: 21 can only be the second figure of
        // record 1. With three fields to a network that is tnm4, and 32 in tnm8 is the third
        // figure of record 2.
        for (int n = 0; n < 3; ++n) Parms().DwnParms[n] = {10.0 + n, 20.0 + n, 30.0 + n};
        Parms().GlobalParms.AvgUserSal = 41000;
        frmPrmDwn w;
        w.formLoad();
        w.show();
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("10"));
        QCOMPARE(Field(w, "tnm4")->text(), QStringLiteral("21"));
        QCOMPARE(Field(w, "tnm8")->text(), QStringLiteral("32"));
        QCOMPARE(Field(w, "tnm9")->text(), QStringLiteral("41000"));
        TypeInto(Field(w, "tnm1"), QStringLiteral("55"));
        // Set directly, because this page has no tab in this comparison and a user could not reach
        // the field. OK must still save it to DwnParms[1].
        Field(w, "tnm3")->setText(QStringLiteral("77"));  // the existing network's page
        ClickTab(w, 1);
        TypeInto(Field(w, "tnm8"), QStringLiteral("-5"));
        ClickTab(w, 2);
        TypeInto(Field(w, "tnm9"), QStringLiteral("60000"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QVERIFY(!w.isVisible());
        QCOMPARE(Parms().DwnParms[0].usersunprod, 55.0);
        QCOMPARE(Parms().DwnParms[1].DTminwksrvr, 77.0);
        QCOMPARE(Parms().DwnParms[2].incindwntim, -5.0);
        // A figure left alone on an edited page keeps its loaded value, 10 + 2.
        QCOMPARE(Parms().DwnParms[2].DTminwksrvr, 12.0);
        QCOMPARE(Parms().GlobalParms.AvgUserSal, 60000.0);
        QVERIFY(IsDirty());
    }

    void outOfRangeKeepsThePage() {
        frmPrmDwn w;
        w.formLoad();
        w.show();
        // Declared after the window because it needs the window's tabs, and so destroyed before
        // them.
        TabWatchingResponder msgs(w.itb());
        TypeInto(Field(w, "tnm2"), QStringLiteral("600"));
        ClickTab(w, 1);
        QCOMPARE(msgs.texts, QStringList{QStringLiteral("Data must be in range -100 to 500")});
        // While the message shows, the old tab is still the selected one.
        QCOMPARE(msgs.barIndex, QList<int>{0});
        QCOMPARE(msgs.pages, QList<QWidget*>{w.itb()->page(0)});
        QCOMPARE(msgs.styles.value(0), MsgStyle::Exclamation);
        QCOMPARE(w.itb()->currentTab(), 0);
        // The tabs' own current tab and the bar's selected index are checked separately: after a
        // refused switch both must still name the old tab, or the bar would point at a page that
        // is not shown.
        QCOMPARE(w.itb()->tabBar()->currentIndex(), 0);
        QCOMPARE(w.itb()->shownPage(), w.itb()->page(0));
        QCOMPARE(Field(w, "tnm2")->text(), QStringLiteral("500"));
        QVERIFY(msgs.beeps >= 1);
        ClickTab(w, 1);  // repaired: the switch now goes through
        QCOMPARE(w.itb()->currentTab(), 1);
        QCOMPARE(w.itb()->tabBar()->currentIndex(), 1);
        QCOMPARE(msgs.texts.size(), 1);
    }

    void refusedKeySwitchKeepsTheOldTabSelected() {
        frmPrmDwn w;
        w.formLoad();
        w.show();
        TabWatchingResponder msgs(w.itb());
        TypeInto(Field(w, "tnm2"), QStringLiteral("600"));
        // The arrow key moves the bar's selection without a mouse press, so the refusal has to
        // hold on this path as well as for a click.
        QTest::keyClick(w.itb()->tabBar(), Qt::Key_Right);
        QCOMPARE(msgs.texts.size(), 1);
        QCOMPARE(msgs.barIndex, QList<int>{0});
        QCOMPARE(w.itb()->tabBar()->currentIndex(), 0);
        QCOMPARE(w.itb()->currentTab(), 0);
        // The first attempt already repaired the field to a value in range, so the same key now
        // goes through.
        QTest::keyClick(w.itb()->tabBar(), Qt::Key_Right);
        QCOMPARE(w.itb()->currentTab(), 1);
        QCOMPARE(w.itb()->shownPage(), w.itb()->pageWidgetOfTab(1));
    }

    void cancelAfterAnEditAsksAndNoKeepsIt() {
        ScriptedResponder msgs;
        msgs.answer(MsgResult::No);
        frmPrmMan w;
        w.formLoad();
        w.show();
        TypeInto(Field(w, "tnm3"), QStringLiteral("40"));
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QCOMPARE(msgs.texts, QStringList{DllLoadString(1001)});
        QVERIFY(w.isVisible());
        QCOMPARE(Field(w, "tnm3")->text(), QStringLiteral("40"));
        // No kept both the window and the edit, so the next Cancel asks again and needs an answer
        // of its own.
        msgs.answer(MsgResult::Yes);
        QTest::mouseClick(w.cmdCancel(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(!LastDialogAccepted());
        QCOMPARE(Parms().MgmtParms[0].Security, 0.0);
    }

    void managementLoadsAndSavesTheTenFieldsOfEachNetwork() {
        CompareWithOther(QStringLiteral("Lantern"));
        for (int n = 0; n < 3; ++n) {
            // Ten figures to a network put record 2 in tnm20 to tnm29. Its first is 1 + 2 = 3 and
            // its last is 10 + 2 = 12, the two values checked below.
            Parms().MgmtParms[n] = {1.0 + n, 2, 3, 4, 5, 6, 7, 8, 9.0 + n, 10.0 + n};
        }
        frmPrmMan w;
        w.formLoad();
        w.show();
        QCOMPARE(w.itb()->captions(),
                 (QStringList{QStringLiteral("Corvane"), QStringLiteral("Lantern")}));
        QCOMPARE(Field(w, "tnm20")->text(), QStringLiteral("3"));
        QCOMPARE(Field(w, "tnm29")->text(), QStringLiteral("12"));
        QCOMPARE(LabelText(w, "lbl0"), QStringLiteral("Server management:  "));
        QCOMPARE(LabelText(w, "lbl27"), DllLoadString(20640));
        // Record 1, eighth figure, which is Router. The page has no tab here, so the text is set
        // without typing.
        Field(w, "tnm17")->setText(QStringLiteral("88"));  // existing network: no tab
        ClickTab(w, 1);
        TypeInto(Field(w, "tnm28"), QStringLiteral("99"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QCOMPARE(Parms().MgmtParms[1].Router, 88.0);
        QCOMPARE(Parms().MgmtParms[2].Other, 99.0);
        QCOMPARE(Parms().MgmtParms[2].AnnIncHrPerYr, 12.0);
    }

    void okWritesBackOnlyTheFieldsTheUserChanged() {
        // Fractions in fields that show whole numbers: 62.75 appears as 63 and 7.5 as 8. If OK
        // wrote every field back, merely confirming the window would change the stored figures.
        Parms().MgmtParms[0] = {62.75, 62.75, 62.75, 62.75, 62.75, 62.75, 62.75, 62.75, 62.75, 7.5};
        frmPrmMan w;
        w.formLoad();
        w.show();
        QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("63"));
        QCOMPARE(Field(w, "tnm9")->text(), QStringLiteral("8"));
        // Typed as it was shown, stepped there and back, typed anew, repaired by validation.
        TypeInto(Field(w, "tnm1"), QStringLiteral("63"));
        auto* spin = w.findChild<TnmSpinButton*>(QStringLiteral("spn2"));
        QVERIFY(spin);
        // Up and down again returns to the 63 on display. The field still counts as changed, so
        // SWLic is saved as 63 and the 62.75 is given up.
        spin->upButton()->click();
        spin->downButton()->click();
        QCOMPARE(Field(w, "tnm2")->text(), QStringLiteral("63"));
        TypeInto(Field(w, "tnm3"), QStringLiteral("4"));
        // An empty field is repaired to 0 when OK validates it. The repair counts as a change, so
        // SWDist becomes 0 instead of keeping 62.75.
        Field(w, "tnm4")->setText(QString());
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        const MgmtParmsRec& m = Parms().MgmtParms[0];
        QCOMPARE(m.Server, 62.75);  // untouched: the exact figure, not the rounded one shown
        QCOMPARE(m.Desktop, 63.0);
        QCOMPARE(m.SWLic, 63.0);
        QCOMPARE(m.Security, 4.0);
        QCOMPARE(m.SWDist, 0.0);
        QCOMPARE(m.Virus, 62.75);
        QCOMPARE(m.AnnIncHrPerYr, 7.5);
    }

    void productivityTotalFollowsTheTimeFields() {
        CompareWithOther(QStringLiteral("Lantern"));
        // The total covers the first five figures, 1.5 + 2 = 3.5, and leaves out the sixth, the 40
        // shown in tnm5.
        Parms().ProdParms[0] = {1.5, 2, 0, 0, 0, 40};
        Parms().ProdParms[1].Email = 7;
        frmPrmPro w;
        w.formLoad();
        w.show();
        QCOMPARE(w.itb()->captions(),
                 (QStringList{QStringLiteral("Corvane"), QStringLiteral("Lantern"),
                              QStringLiteral("User salary")}));
        QCOMPARE(LabelText(w, "lblTotal0"), QStringLiteral("3.5"));
        QCOMPARE(Field(w, "tnm5")->text(), QStringLiteral("40"));
        TypeInto(Field(w, "tnm2"), QStringLiteral("700"));
        TypeInto(Field(w, "tnm3"), QStringLiteral("600.5"));
        // The label follows the fields before anything is saved: 1.5 + 2 + 700 + 600.5 = 1304,
        // shown with a thousands separator and one decimal.
        QCOMPARE(LabelText(w, "lblTotal0"), QStringLiteral("1,304.0"));
        // Each network has its own total, so edits to the first leave this one at zero.
        QCOMPARE(LabelText(w, "lblTotal2"), QStringLiteral("0.0"));
        QVERIFY(LabelText(w, "lblIntro0").contains(QStringLiteral("Orvenco Quorelle")));
        QCOMPARE(LabelText(w, "lbl17"), DllLoadString(20829));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QCOMPARE(Parms().ProdParms[0].DocMan, 600.5);
        QCOMPARE(Parms().ProdParms[1].Email, 7.0);  // loaded and saved although not shown
    }

    void productivityWithTheExistingNetworkHasNoNetworkTab() {
        frmPrmPro w;
        w.formLoad();
        QCOMPARE(w.itb()->captions(),
                 (QStringList{QStringLiteral("Corvane"), QStringLiteral("User salary")}));
        // Only the first network and the salary get tabs. Unlike the downtime window, this one
        // gives the existing network no tab even when it is the one compared with.
        QCOMPARE(w.itb()->tabMap(), (QList<int>{0, 3}));
    }

    void storageCaptionsCarryTheCurrencyPerGigabyte() {
        // The captions are put together from this global setting, so it has to be changed before
        // formLoad.
        Intl().sCurrency = QStringLiteral("DM");
        CompareWithOther(QStringLiteral("Lantern"));
        Parms().StoParms[2].AvgCostPerHardDiskGB = 350;
        frmPrmSto w;
        w.formLoad();
        w.show();
        QCOMPARE(w.itb()->captions(),
                 (QStringList{QStringLiteral("Corvane"), QStringLiteral("Existing network"),
                              QStringLiteral("Lantern")}));
        QCOMPARE(LabelText(w, "lbl0"), QStringLiteral("Average cost for hard disks (DM/GB): "));
        QCOMPARE(LabelText(w, "lbl4"), DllLoadString(21021) + QStringLiteral("DM/GB): "));
        QCOMPARE(Field(w, "tnm4")->text(), QStringLiteral("350"));
        // This window gives all three networks a tab in this comparison, so the tab number equals
        // the page number. With two fields to a network, record 2 owns tnm4 and tnm5.
        ClickTab(w, 2);
        TypeInto(Field(w, "tnm5"), QStringLiteral("25"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QCOMPARE(Parms().StoParms[2].SavingsFromCompress, 25.0);
    }

    void administrationPageOneEditsTheNamedNetwork() {
        // Different counts in the two records show which one the second tab is bound to. That
        // single page serves both: it shows 4 from record 1 when comparing with the existing
        // network, and 9 from record 2 when comparing with a named one. One of its labels changes
        // with it.
        Parms().AdminParms[1].NumSvrs = 4;
        Parms().AdminParms[2].NumSvrs = 9;
        {
            frmPrmAdm w;
            w.formLoad();
            w.show();
            QCOMPARE(w.itb()->captions(),
                     (QStringList{QStringLiteral("Corvane"), QStringLiteral("Existing network"),
                                  QStringLiteral("Administrator salary")}));
            QCOMPARE(Field(w, "tnm26")->text(), QStringLiteral("4"));
            QCOMPARE(LabelText(w, "lbl26"), DllLoadString(20252));
            QCOMPARE(Field(w, "tnm0")->text(), QStringLiteral("5.0"));
        }
        CompareWithOther(QStringLiteral("Lantern"));
        frmPrmAdm w;
        w.formLoad();
        w.show();
        QCOMPARE(w.itb()->captions().value(1), QStringLiteral("Lantern"));
        QCOMPARE(Field(w, "tnm26")->text(), QStringLiteral("9"));
        QCOMPARE(LabelText(w, "lbl26"), DllLoadString(20232));
        QCOMPARE(LabelText(w, "lbl28"),
                 QStringLiteral("Average annual administrator burdened salary ($): "));
        ClickTab(w, 1);
        TypeInto(Field(w, "tnm14"), QStringLiteral("12.5"));
        TypeInto(Field(w, "tnm15"), QStringLiteral("300"));
        QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        QVERIFY(LastDialogAccepted());
        QCOMPARE(Parms().AdminParms[2].TskTimeAddUsr, 12.5);
        QCOMPARE(Parms().AdminParms[2].NumTimAddUsr, 300.0);
        // The record not chosen by the comparison must stay as it was, although the same page
        // would edit it in the other case.
        QCOMPARE(Parms().AdminParms[1].NumTimAddUsr, 0.0);
    }

    void viewLabelAndStartPageSelectATab() {
        frmPrmDwn w;
        w.formLoad();
        w.show();
        // The caption carries the tab number as text, counted from 0, so "2" selects the third
        // tab.
        w.setViewCaption(QStringLiteral("2"));
        QCOMPARE(w.itb()->currentTab(), 2);
        frmPrmMan m;
        m.formLoad();
        // The window has not been shown: a page can be chosen as soon as it is loaded.
        m.selectPage(1);
        QCOMPARE(m.itb()->currentTab(), 1);
    }

    void startPageTwoOpensTheThirdTab() {
        int tab = -1;
        QTimer::singleShot(0, [&tab] {
            auto* w = qobject_cast<frmPrmDwn*>(QApplication::activeModalWidget());
            QVERIFY(w);
            // Read while the window is still open, since the click on the next line closes it. If
            // this line is never reached, tab stays at -1 and the final comparison fails.
            tab = w->itb()->currentTab();
            QTest::mouseClick(w->cmdCancel(), Qt::LeftButton);
        });
        frmPrmDwn w;
        // Loads the form itself, so formLoad is not called here, and returns false because the
        // timer answers with Cancel.
        QVERIFY(!ShowTabbedForm(w, 2));
        QCOMPARE(tab, 2);
    }

    void validateAllFieldsOfAWindow() {
        ScriptedResponder msgs;
        frmPrmMan w;
        w.formLoad();
        w.show();
        QVERIFY(ValidateAlltnms(&w));
        // Two fields are put out of range without any typing. The check repairs the first to 500,
        // reports it and stops, so the second keeps its 900 and only one message appears.
        Field(w, "tnm19")->setText(QStringLiteral("900"));
        Field(w, "tnm29")->setText(QStringLiteral("900"));
        QVERIFY(!ValidateAlltnms(&w));
        QCOMPARE(Field(w, "tnm19")->text(), QStringLiteral("500"));
        QCOMPARE(Field(w, "tnm29")->text(), QStringLiteral("900"));  // stopped at the first
        QCOMPARE(msgs.texts.size(), 1);
    }

    void allPagesSwitchGivesEveryPageATab() {
        // Must be set before formLoad, which builds the map. Without it this comparison would give
        // pages 0, 2 and 3 only.
        SetCommandSwitches({.allTabs = true});
        CompareWithOther(QStringLiteral("Lantern"));
        frmPrmDwn w;
        w.formLoad();
        QCOMPARE(w.itb()->tabMap(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(w.itb()->captions(),
                 (QStringList{QStringLiteral("Corvane"), QStringLiteral("Existing network"),
                              QStringLiteral("Lantern"), QStringLiteral("User salary")}));
    }

    // Every numeric field of a window comes from its binding table once, carries the binding's
    // name and lies on the binding's page, so loading and writing back reach every field.
    void everyFieldIsBoundOnceOnItsPage() {
        // The windows are neither loaded nor shown, so the bindings have to be complete once the
        // constructors have run.
        frmPrmImp imp;
        frmPrmAdm adm;
        frmPrmMan man;
        frmPrmPro pro;
        frmPrmDwn dwn;
        frmPrmSto sto;
        frmPrmSum sum;
        for (ProfileForm* w :
             std::initializer_list<ProfileForm*>{&imp, &adm, &man, &pro, &dwn, &sto, &sum}) {
            const QByteArray name = w->objectName().toLatin1();
            QSet<const TnmField*> bound;
            for (const BoundField& b : w->boundFields()) {
                QVERIFY2(!bound.contains(b.field), name.constData());
                bound.insert(b.field);
                auto* f = dynamic_cast<TnmLineEdit*>(b.field);
                QVERIFY2(f, name.constData());
                // The binding points into its group's array, so the pointer difference is its
                // position there. In a group whose first number is 10, the third entry has index 2
                // and its field's name must end in 12.
                const int index = static_cast<int>(b.binding - b.group->fields.data());
                QCOMPARE(f->objectName(), QStringLiteral("tnm") + QLatin1String(b.group->name) +
                                              QString::number(b.group->first + index));
                // Any depth below the page counts, so a field inside a group box on the page
                // passes.
                QVERIFY2(w->itb()->page(b.group->page)->isAncestorOf(f),
                         qPrintable(f->objectName()));
            }
            // Equal counts, together with the loop below that finds every field in the set, mean
            // that no field lacks a binding and no binding names a field outside the window.
            QCOMPARE(bound.size(), w->fields().size());
            for (TnmLineEdit* f : w->fields())
                QVERIFY2(bound.contains(f), qPrintable(name + ' ' + f->objectName()));
        }
    }

    void windowsGrowWithALargerFont() {
        QFont big = QApplication::font();
        big.setPointSizeF(big.pointSizeF() * 1.6);
        frmPrmAdm w;
        // Set before loading and showing, so that the layout is worked out with the larger font.
        w.setFont(big);
        w.formLoad();
        w.show();
        for (QLabel* l : w.findChildren<QLabel*>()) {
            // Labels on pages not shown are skipped, and so are wrapping ones, which may be
            // narrower than their hint because they can take more lines.
            if (l->isVisible() && !l->wordWrap())
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName()));
        }
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestProfileWindows)
#include "support/ui/QuillonDialog.h"
#include "tst_profileWindows.moc"
