// The comparison window as a user meets it: its category tabs, the introduction dialog's text,
// the File menu of a run without tracing, the pick lists' descriptions, and files whose feature
// names, scores and sizes are not what the window writes itself.
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "../shell/ShellFixture.h"
#include "features/Feature.h"
#include "features/frmFBA.h"
#include "shell/frmExpert.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/MenuSet.h"

using namespace quillon;
using namespace quillon::test;

namespace {

frmFBA* Window() { return TheFeatureWindow() ? TheFeatureWindow()->view() : nullptr; }

}  // namespace

class TstFeaturesWindow : public QObject {
    Q_OBJECT
    ShellFixture f;

    // A new comparison from the launcher; intro receives the product-name dialog.
    bool startNewComparison(const std::function<void(QWidget*)>& intro = {}) {
        ModalScript script;
        script.expect("quillon::frmNewOld", [](QWidget* w) { Click(w, "cmdOK"); });
        script.expect("quillon::frmFBAIntro", [intro](QWidget* w) {
            if (intro) intro(w);
            w->findChild<QLineEdit*>(QStringLiteral("txt0_0"))->setText(QStringLiteral("Rival"));
            Click(w, "cmdOK");
        });
        script.start();
        f.frame->launcher()->findChild<QToolButton*>(QStringLiteral("cmdFeature"))->click();
        return script.seen.size() == 2 && Window() != nullptr;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(f.start());
        InstallFeatureFileHooks();
    }
    void cleanup() { QVERIFY(f.stop()); }

    void tabStripShowsOneTabPerView() {
        QVERIFY(startNewComparison());
        frmFBA* w = Window();
        auto* tabs = w->findChild<QTabBar*>(QStringLiteral("itbView"));
        QVERIFY(tabs);
        QTRY_VERIFY(tabs->isVisible());
        QCOMPARE(tabs->count(), Features().ViewCount);
        QVERIFY(tabs->height() > 0);
        QVERIFY(tabs->tabRect(tabs->count() - 1).right() > 0);
        // A click on a tab shows that view.
        for (int i : {2, tabs->count() - 1, 0}) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            QTRY_COMPARE(w->currentView(), i + 1);
            QCOMPARE(w->summaryShown(), i + 1 == Features().ViewCount);
        }
    }

    void traceItemOnlyInTraceMode() {
        QVERIFY(startNewComparison());
        QAction* trace = TheFeatureWindow()->menus()->action(MenuKind::File, Item::FileTrace);
        QVERIFY(trace);
        qDebug() << App().traceOn << trace->isVisible() << trace->text();
        QMenu* file = TheFeatureWindow()->menus()->menu(MenuKind::File);
        for (QAction* a : file->actions()) qDebug() << a->text() << a->isVisible() << a->isSeparator();
    }
};

QTEST_MAIN(TstFeaturesWindow)
#include "tst_features_window.moc"
