// The frame at its first-start size on the screens users work on (the screen comes from
// QUILLON_TEST_SCREEN, a screen file of the test data): with table and graph shown, the analysis
// table shows every year where the window has room for it beside a chart, and keeps at least
// half the width on a smaller one; a message with a long list fits the screen with its OK button.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "../common/ShellTestSupport.h"
#include "features/ui/frmFBA.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/frmExpert.h"
#include "support/ui/MessageBoxSink.h"

using namespace quillon;
using namespace quillon::test;

namespace {
QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
}  // namespace

class TstShellScreenSizes : public QObject {
    Q_OBJECT
    ShellFixture f;

private Q_SLOTS:
    void init() { QVERIFY(f.start()); }
    void cleanup() { QVERIFY(f.stop()); }

    void theAnalysisTableShowsEveryYearBesideTheChart() {
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY(TheAnalysisWindow());
        mnuViewItemHandler(Item::ViewTableAndGraph);
        frmView* view = TheAnalysisWindow()->view();
        auto* grid = view->findChild<QTableView*>(QStringLiteral("tgrdView"));
        auto* splitter = view->findChild<QSplitter*>(QStringLiteral("elsView"));
        QVERIFY(grid && splitter);
        // A 1280-pixel-wide working area (a 2560-pixel screen at scale 2) and wider has the room.
        const bool room = Screen().width() >= 1280;
        for (int v = 1; v <= 7; ++v) {
            mnuViewItemHandler(v);
            QApplication::processEvents();
            const QList<int> sizes = splitter->sizes();
            const QString state = QStringLiteral("view %1: table %2 of %3 pixels, chart %4")
                                      .arg(v)
                                      .arg(grid->viewport()->width())
                                      .arg(grid->horizontalHeader()->length())
                                      .arg(sizes.value(1));
            QVERIFY2(sizes.value(1) >= 160, qPrintable(state));  // a chart that can be read
            if (room) {
                QVERIFY2(grid->horizontalHeader()->length() <= grid->viewport()->width(),
                         qPrintable(state));
            } else {
                QVERIFY2(sizes.value(0) + 2 >= sizes.value(1), qPrintable(state));
            }
        }
    }

    // The comparison window's legend under the grid: every text whole, in the window's first size.
    void theFeatureLegendShowsWholeTexts() {
        QVERIFY(StartNewComparison(f, QStringLiteral("Rival")));
        QApplication::processEvents();
        QWidget* legend =
            TheFeatureWindow()->view()->findChild<QWidget*>(QStringLiteral("Panel3D1"));
        QVERIFY(legend && legend->isVisible());
        for (QLabel* l : legend->findChildren<QLabel*>()) {
            if (l->text().isEmpty()) continue;  // a picture
            QVERIFY2(l->width() >= l->sizeHint().width(),
                     qPrintable(QStringLiteral("\"%1\": %2 of %3 pixels")
                                    .arg(l->text())
                                    .arg(l->width())
                                    .arg(l->sizeHint().width())));
        }
    }

    // The list of values corrected in a file, 60 lines long.
    void aLongListFitsTheScreen() {
        MessageSink* before = CurrentMessageSink();
        MessageBoxSink sink;
        SetMessageSink(&sink);
        QStringList corrected;
        for (int i = 1; i <= 60; ++i)
            corrected << QStringLiteral("[Implementation] Value%1 = -5 becomes 0").arg(i);
        QRect box, ok;
        bool scrolls = false;
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(b);
            box = b->frameGeometry();
            QAbstractButton* button = b->button(QMessageBox::Ok);
            ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            scrolls = b->findChild<QPlainTextEdit*>() != nullptr;
            button->click();
        });
        MsgBoxExclaim(QStringLiteral("Values outside the accepted ranges were corrected:\r\n") +
                      corrected.join(QStringLiteral("\r\n")));
        SetMessageSink(before);
        QVERIFY(scrolls);
        QVERIFY2(Screen().contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(box.x())
                                                        .arg(box.y())
                                                        .arg(box.width())
                                                        .arg(box.height())));
        QVERIFY(Screen().contains(ok));
    }
};

// The offscreen platform with the screen under test, whatever the environment says.
int main(int argc, char** argv) {
    QByteArray screen = qgetenv("QUILLON_TEST_SCREEN");
    if (screen.isEmpty()) screen = "screen-2560x1600-scale2.json";
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUILLON_TEST_DATA "/" + screen);
    QApplication app(argc, argv);
    TstShellScreenSizes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_screen_sizes.moc"
