// A bare Qt Widgets MDI window: frame, child area, one maximized child with a label, a menu bar
// and a status line; leaves its event loop once the child has painted. It opens at the size the
// program's frame opens at (nine tenths of the screen, at least 800 x 600), since painting and
// showing a window costs by its area; --small keeps the former fixed 800 x 600.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

class QuitAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, watched, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
    bool done_ = false;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    auto* area = new QMdiArea(&w);
    w.setCentralWidget(area);
    w.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    w.statusBar()->showMessage(QStringLiteral("Ready"));
    auto* label = new QLabel(QStringLiteral("Main"));
    QMdiSubWindow* sub = area->addSubWindow(label);
    QuitAfterFirstPaint quit;
    label->installEventFilter(&quit);
    const QSize available = app.primaryScreen()->availableGeometry().size();
    if (app.arguments().contains(QStringLiteral("--small")))
        w.resize(800, 600);
    else
        w.resize(std::max(available.width() * 9 / 10, std::min(800, available.width())),
                 std::max(available.height() * 9 / 10, std::min(600, available.height())));
    w.show();
    sub->showMaximized();
    return app.exec();
}
