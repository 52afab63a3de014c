// Every window of the program in the accessibility tree: each control a user can reach (it takes
// the focus, or it is a button) has a name, on every page of the window.

#include <QAbstractBarSeries>
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QBarSet>
#include <QChartView>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <memory>

#include "../common/ShellTestSupport.h"
#include "entry/ui/frmAnalysisPeriod.h"
#include "entry/ui/frmCompareWith.h"
#include "entry/ui/frmCustomer.h"
#include "entry/ui/frmIntl.h"
#include "entry/ui/frmPrmAdm.h"
#include "entry/ui/frmPrmDwn.h"
#include "entry/ui/frmPrmImp.h"
#include "entry/ui/frmPrmMan.h"
#include "entry/ui/frmPrmPro.h"
#include "entry/ui/frmPrmSto.h"
#include "entry/ui/frmPrmSum.h"
#include "features/ui/frmDeleteFB.h"
#include "features/ui/frmFBA.h"
#include "features/ui/frmFBAIntro.h"
#include "features/ui/frmFBAadd.h"
#include "literature/ui/frmBrowser.h"
#include "report/ui/frmPrint.h"
#include "results/ui/frmPresentText.h"
#include "risk/ui/frmRisk.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/frmNewOld.h"
#include "support/ui/HelpWindow.h"
#include "support/ui/Keyboard.h"
#include "support/ui/MessageBoxSink.h"
#include "support/ui/WindowUtil.h"
#include "support/ui/frmConfig.h"
#include "support/ui/frmTrace.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// The controls without a name in the shown part of the tree under iface.
void Unnamed(QAccessibleInterface* iface, const QString& window, QStringList& out, int depth = 0) {
    if (!iface || !iface->isValid() || depth > 60) return;
    auto* w = qobject_cast<QWidget*>(iface->object());
    const QAccessible::State state = iface->state();
    if (w && w->isVisible() && !state.invisible) {
        const bool reachable = state.focusable || qobject_cast<QAbstractButton*>(w);
        if (reachable && iface->text(QAccessible::Name).trimmed().isEmpty())
            out << window + QStringLiteral(": ") +
                       QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                       w->objectName() + QStringLiteral(" in ") +
                       (w->parentWidget()
                            ? QString::fromLatin1(w->parentWidget()->metaObject()->className()) +
                                  QLatin1Char(' ') + w->parentWidget()->objectName()
                            : QString());
    }
    for (int i = 0; i < iface->childCount(); ++i) Unnamed(iface->child(i), window, out, depth + 1);
}

// The shown charts under window without a name, whose description leaves out one of their series,
// or whose series differ by colour alone (lines need their own dash pattern or marker, and no
// more than one set of bars may be plain).
void ChartFaults(QWidget* window, const QString& name, QStringList& out) {
    for (QChartView* view : window->findChildren<QChartView*>()) {
        if (!view->isVisible() || !view->chart()) continue;
        const QString where = name + QStringLiteral(": chart ") + view->objectName();
        const QString description = view->accessibleDescription();
        if (view->accessibleName().trimmed().isEmpty()) out << where;
        // A description, and no empty list in it ("Series: .").
        if (description.trimmed().isEmpty() || description.contains(QStringLiteral(": .")))
            out << where + QStringLiteral(" description \"") + description + QLatin1Char('"');
        QSet<QPair<int, qint64>> lineStyles;
        int lines = 0;
        for (QAbstractSeries* series : view->chart()->series()) {
            QStringList names;
            if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
                int plain = 0;
                for (QBarSet* set : bars->barSets()) {
                    names << set->label();
                    if (set->brush().style() == Qt::SolidPattern) ++plain;
                }
                if (plain > 1) out << where + QStringLiteral(" bars told by colour alone");
            } else {
                names << series->name();
                if (auto* line = qobject_cast<QLineSeries*>(series)) {
                    ++lines;
                    lineStyles.insert({int(line->pen().style()), line->lightMarker().cacheKey()});
                }
            }
            for (const QString& n : names)
                if (!n.isEmpty() && !description.contains(n.simplified()))
                    out << where + QStringLiteral(" description without ") + n;
        }
        if (lineStyles.size() < lines) out << where + QStringLiteral(" lines told by colour alone");
    }
}

// Calls visit with each page of the window's tab controls shown, one after the other.
void ForEveryPage(QWidget* w, const std::function<void()>& visit) {
    auto shown = [&] {
        QApplication::processEvents();
        visit();
    };
    shown();
    if (auto* profile = qobject_cast<ProfileForm*>(w)) {
        for (int t = 1; t < profile->itb()->tabCount(); ++t) {
            profile->itb()->setCurrentTab(t);
            shown();
        }
    }
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
        for (int t = 1; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            shown();
        }
    }
}

QStringList UnnamedOnEveryPage(QWidget* w) {
    QStringList out;
    const QString name = QString::fromLatin1(w->metaObject()->className());
    ForEveryPage(w, [&] {
        Unnamed(QAccessible::queryAccessibleInterface(w), name, out);
        ChartFaults(w, name, out);
    });
    out.removeDuplicates();
    return out;
}

// The access keys that two captions shown together in the window share, page by page.
QStringList SharedAccessKeys(QWidget* w) {
    QStringList out;
    ForEveryPage(w, [&] {
        QMap<QChar, QStringList> keys;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisible()) continue;
            QStringList captions;
            if (auto* label = qobject_cast<QLabel*>(c)) {
                if (label->buddy()) captions << label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
                captions << button->text();
            } else if (auto* group = qobject_cast<QGroupBox*>(c)) {
                captions << group->title();
            } else if (auto* bar = qobject_cast<QTabBar*>(c)) {
                for (int i = 0; i < bar->count(); ++i) captions << bar->tabText(i);
            }
            for (const QString& caption : captions) {
                const QChar key = AccessKeyOf(caption).toLower();
                if (!key.isNull()) keys[key] << caption;
            }
        }
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            if (it.value().size() > 1)
                out << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": ") +
                           it.value().join(QStringLiteral(" / "));
    });
    out.removeDuplicates();
    return out;
}

// Every dialog of the program, made afresh.
std::vector<std::function<QWidget*()>> EveryDialog() {
    return {
        [] { return new frmPrmImp; },
        [] { return new frmPrmAdm; },
        [] { return new frmPrmMan; },
        [] { return new frmPrmPro; },
        [] { return new frmPrmDwn; },
        [] { return new frmPrmSto; },
        [] { return new frmPrmSum; },
        [] { return new frmCustomer; },
        [] { return new frmCompareWith; },
        [] { return new frmAnalysisPeriod; },
        [] { return new frmIntl; },
        [] { return new frmConfig; },
        [] { return new frmTrace; },
        [] { return new frmAbout; },
        [] { return new frmDemo; },
        [] { return new frmIntro; },
        [] { return new frmNewOld; },
        [] { return new frmPrint(nullptr, 1); },
        [] { return new frmPrint(nullptr, LiteratureSource{}); },
        [] { return new frmPrint(nullptr, FeatureSource{}); },
        [] { return new frmPresentText(QStringLiteral("Heading"), QStringLiteral("Text")); },
        [] { return new frmFBAIntro; },
        [] { return new frmFBAadd(QStringLiteral("Name"), QStringLiteral("Benefit")); },
        [] { return new frmDeleteFB; },
        [] { return new frmBrowser; },
        [] { return new HelpWindow; },
    };
}

QStringList UnnamedInDialog(QWidget* w) {
    if (auto* form = dynamic_cast<TabbedForm*>(w)) form->formLoad();
    w->show();
    const QStringList out = UnnamedOnEveryPage(w);
    w->hide();
    return out;
}

// Fails with the list of what has no name.
void NoneUnnamed(const QStringList& unnamed) {
    for (const QString& u : unnamed) qWarning("no name: %s", qPrintable(u));
    QVERIFY2(unnamed.isEmpty(),
             qPrintable(QStringLiteral("no name: ") + unnamed.join(QStringLiteral("; "))));
}

}  // namespace

class TstAccessibility : public QObject {
    Q_OBJECT
    ShellFixture f;

private Q_SLOTS:
    void init() { QVERIFY(f.start()); }
    void cleanup() {
        HelpQuit();
        QVERIFY(f.stop());
    }

    // The frame with its launcher, then with the example analysis open.
    void frameLauncherAndAnalysisWindow() {
        NoneUnnamed(UnnamedOnEveryPage(f.frame));
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY(TheAnalysisWindow());
        QStringList missing;
        for (int view = 1; view <= 7; ++view) {
            mnuViewItemHandler(view);
            missing << UnnamedOnEveryPage(f.frame);
        }
        NoneUnnamed(missing);
        // Narrow, the tool bar folds its last buttons behind its extension button.
        f.frame->showNormal();
        f.frame->resize(360, 500);
        QTest::qWait(20);
        NoneUnnamed(UnnamedOnEveryPage(f.frame));
        // The risk window with a run's histogram and a scenario beside the base case.
        Parms().Risk.runs = 200;
        frmRisk risk;
        risk.show();
        risk.cmdRun_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!risk.running(), 30000);
        QTest::keyClicks(risk.findChild<QLineEdit*>(QStringLiteral("txtScenarioName")),
                         QStringLiteral("Cautious"));
        Click(&risk, "cmdAdd");
        QCOMPARE(Parms().Scenarios.size(), size_t(1));
        NoneUnnamed(UnnamedOnEveryPage(&risk));
    }

    void everyDialog() {
        QStringList missing;
        for (const auto& make : EveryDialog()) {
            std::unique_ptr<QWidget> w(make());
            missing << UnnamedInDialog(w.get());
        }
        NoneUnnamed(missing);
    }

    // No two captions shown together share an access key, but for those of the string table's
    // own captions that do (Alt with the key then moves between them).
    void captionsShareNoAccessKey() {
        const QStringList known = {
            QStringLiteral("quillon::frmIntl: &Exchange rate:  / D&ecimal separator: "),
            QStringLiteral("quillon::frmTrace: &Model  / &Movement "),
            QStringLiteral("quillon::frmTrace: &Utilities  / Fl&ush trace after each write "),
            QStringLiteral("quillon::frmPrint: Print Current &Topic / Prin&ter..."),
        };
        QStringList shared;
        for (const auto& make : EveryDialog()) {
            std::unique_ptr<QWidget> w(make());
            if (auto* form = dynamic_cast<TabbedForm*>(w.get())) form->formLoad();
            w->show();
            shared << SharedAccessKeys(w.get());
            w->hide();
        }
        frmRisk risk;
        risk.show();
        shared << SharedAccessKeys(&risk);
        for (const QString& k : known) shared.removeAll(k);
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral("; "))));
    }

    // Names come from the captions: a field from its label, a field under a column heading from
    // its row and the heading, a spin arrow from its field, a year list from its label, not its
    // value.
    void namesComeFromTheCaptions() {
        frmPrmImp w;
        w.formLoad();
        auto name = [&w](const char* object) {
            auto* c = w.findChild<QWidget*>(QString::fromLatin1(object));
            return c ? c->accessibleName() : QStringLiteral("<none>");
        };
        QCOMPARE(name("tnm52"), QStringLiteral("Number of network users"));
        QCOMPARE(name("tnm59"), QStringLiteral("Total storage capacity (GB)"));
        QCOMPARE(name("tnm26"), QStringLiteral("Computers ($)"));
        QCOMPARE(name("tnmNosLic5"),
                 QStringLiteral("Network operating system licenses ($), license $/user"));
        QVERIFY(name("tnmNosLic4") != name("tnmNosLic5"));
        QCOMPARE(name("cboYearSelector0"), QStringLiteral("Modify profile values for year"));
        auto* spin = w.findChild<QWidget*>(QStringLiteral("spn52"));
        QVERIFY(spin);
        QStringList arrows;
        for (QToolButton* b : spin->findChildren<QToolButton*>()) arrows << b->accessibleName();
        QCOMPARE(arrows, (QStringList{QStringLiteral("Increase Number of network users"),
                                      QStringLiteral("Decrease Number of network users")}));
    }

    // The feature comparison window of a new comparison, in the frame.
    void featureComparisonWindow() {
        QVERIFY(StartNewComparison(f, QString()));
        NoneUnnamed(UnnamedOnEveryPage(f.frame));
    }

    // The dialogs outside the entry windows open with the focus where typing or reading starts.
    void dialogsOpenWhereTypingStarts() {
        const std::vector<std::pair<std::function<QWidget*()>, const char*>> cases = {
            {[] { return new frmIntl; }, "cboCountry"},
            {[] { return new frmConfig; }, "cboTipDelay"},
            {[] { return new frmTrace; }, "chkLevels0"},
            {[] { return new frmNewOld; }, "optNew"},
            {[] { return new frmPrint(nullptr, 1); }, "opt0"},
            {[] { return new frmFBAIntro; }, "txt0_0"},
            {[] { return new frmFBAadd(QString(), QString()); }, "txt0_0"},
            {[] { return new frmFBAadd(QStringLiteral("Name"), QString()); }, "txt0_1"},
            {[] { return new frmBrowser; }, "mhTree"},
        };
        for (const auto& [make, expected] : cases) {
            std::unique_ptr<QWidget> w(make());
            if (auto* form = dynamic_cast<TabbedForm*>(w.get())) form->formLoad();
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus && focus->objectName() == QLatin1String(expected),
                     qPrintable(QString::fromLatin1(w->metaObject()->className()) +
                                QStringLiteral(": ") + (focus ? focus->objectName() : QString())));
            w->hide();
        }
    }

    // The print preview, opened from the print dialog.
    void printPreview() {
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QStringList missing;
        bool seen = false;
        QTimer::singleShot(0, &dlg, [&] {
            QWidget* preview = QApplication::activeModalWidget();
            seen = preview && preview != &dlg;
            if (seen) missing << UnnamedOnEveryPage(preview);
            if (preview) preview->close();
        });
        dlg.cmdPreview_Click();
        QVERIFY(seen);
        NoneUnnamed(missing);
    }

    // A message box, short and with a long list.
    void messageBoxes() {
        MessageBoxSink sink;
        QStringList missing;
        for (const QString& text :
             {QStringLiteral("Save the changes?"),
              QStringLiteral("Corrected:\n") + QStringLiteral("A line\n").repeated(80)}) {
            QTimer::singleShot(0, [&missing] {
                QWidget* box = QApplication::activeModalWidget();
                QVERIFY(box);
                missing << UnnamedOnEveryPage(box);
                box->close();
            });
            sink.show(text, MsgStyle::YesNoCancel | MsgStyle::Question, Names().appTitle);
        }
        NoneUnnamed(missing);
    }
};

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
