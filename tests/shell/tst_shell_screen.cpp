// The frame on a 1280 x 1024 screen: without a saved layout it opens centered at a size that fits
// the screen, and the analysis table shows every year column; a saved layout is kept.
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include "../common/ShellTestSupport.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/WindowLayout.h"

using namespace quillon;
using namespace quillon::test;

// Each test that needs the program starts it itself, because the layout entry must be in the
// settings file before the start. Only the stop is shared.
class TstShellScreen : public QObject {
    Q_OBJECT
    ShellFixture f;

    // The callback receives the program directory and writes the entry there. With an empty entry
    // it writes nothing, which stands for a program without a saved layout.
    bool startWithLayout(const QString& entry) {
        return f.start(QStringLiteral("/d"), [&](const QString& dir) {
            if (!entry.isEmpty())
                IniWriteString(QStringLiteral("Preferences"), QStringLiteral("MDI"), entry,
                               dir + QStringLiteral("/QUILLON.INI"));
            IniClearCache();
        });
    }
    static QRect screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

private Q_SLOTS:
    void cleanup() { QVERIFY(f.stop()); }

    // Guards the assumption behind the limits in the other tests: if the screen configuration were
    // not picked up, this would fail and explain their failures.
    void theScreenIs1280x1024() { QCOMPARE(screen().size(), QSize(1280, 1024)); }

    void withoutSavedLayoutTheFrameFitsTheScreen_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("none") << QString();
        // The entry holds the state, left, top, width and height, in twips at 15 to the pixel. A
        // left edge of 20000 is pixel 1333, beyond the 1280 pixel screen, so the entry must be
        // passed over.
        QTest::newRow("off screen") << QStringLiteral("0 20000 100 9000 6000");
    }
    void withoutSavedLayoutTheFrameFitsTheScreen() {
        QFETCH(QString, entry);
        QVERIFY(startWithLayout(entry));
        const QRect g = f.frame->frameGeometry();
        // The frame geometry includes the title bar and borders, so these must fit as well.
        QVERIFY2(screen().contains(g), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(g.x())
                                                      .arg(g.y())
                                                      .arg(g.width())
                                                      .arg(g.height())));
        // Without lower limits a tiny window would pass too. They leave 180 pixels of width and
        // 124 of height unused at most.
        QVERIFY(g.width() >= 1100);
        QVERIFY(g.height() >= 900);
        // Centers are whole pixels, so a few pixels of tolerance absorb the rounding.
        QVERIFY(qAbs(g.center().x() - screen().center().x()) <= 4);
        QVERIFY(qAbs(g.center().y() - screen().center().y()) <= 4);
    }

    void theAnalysisTableShowsEveryYear() {
        QVERIFY(startWithLayout(QString()));
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY(TheAnalysisWindow());
        QCOMPARE(Parms().NumYears, 6);
        mnuViewItemHandler(Item::ViewTableOnly);
        frmView* view = TheAnalysisWindow()->view();
        auto* grid = view->findChild<QTableView*>(QStringLiteral("tgrdView"));
        QVERIFY(grid);
        for (int v = 1; v <= 7; ++v) {
            mnuViewItemHandler(v);
            // Lets layout and resize events caused by the change of view run first; otherwise the
            // widths measured below could belong to the previous view.
            QApplication::processEvents();
            const int columns = grid->model()->columnCount();
            QVERIFY(columns >= 6);
            // The header length is the sum of the visible column widths. If it is no larger than
            // the viewport, no column has to be scrolled to.
            QVERIFY2(grid->horizontalHeader()->length() <= grid->viewport()->width(),
                     qPrintable(QStringLiteral("view %1: %2 of %3 pixels")
                                    .arg(v)
                                    .arg(grid->viewport()->width())
                                    .arg(grid->horizontalHeader()->length())));
        }
    }

    void aSavedLayoutIsKept_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QRect>("normal");
        QTest::addColumn<bool>("maximized");
        // At 15 twips to the pixel, 1500, 1200, 12000 and 9000 give 100, 80, 800 and 600.
        QTest::newRow("normal") << QStringLiteral("0 1500 1200 12000 9000")
                                << QRect(100, 80, 800, 600) << false;
        // The leading 2 marks a maximized frame; the zeros carry no usable size, and the empty
        // rectangle is not compared.
        QTest::newRow("maximized") << QStringLiteral("2 0 0 0 0") << QRect() << true;
    }
    void aSavedLayoutIsKept() {
        QFETCH(QString, entry);
        QFETCH(QRect, normal);
        QFETCH(bool, maximized);
        QVERIFY(startWithLayout(entry));
        QCOMPARE(f.frame->isMaximized(), maximized);
        if (!maximized) {
            QCOMPARE(f.frame->geometry(), normal);
        } else {
            // Restored, it comes back at the size that fits the screen.
            f.frame->showNormal();
            // The window state may change only after events have run, so it is polled before the
            // size is checked.
            QTRY_VERIFY(!f.frame->isMaximized());
            QVERIFY(f.frame->width() >= 1100);
            QVERIFY(screen().contains(f.frame->frameGeometry()));
        }
    }
};

// The offscreen platform with one screen of the size under test, whatever the environment says.
int main(int argc, char** argv) {
    // Must come before QApplication is constructed, since the platform plugin is chosen there.
    // That is why this test has its own main in place of QTEST_MAIN.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUILLON_TEST_DATA "/screen-1280x1024.json");
    QApplication app(argc, argv);
    TstShellScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_screen.moc"
