// A bare Qt Widgets MDI window: frame, child area, one maximized child with a label, a menu bar
// and a status line; leaves its event loop once the child has painted.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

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
    w.resize(800, 600);
    w.show();
    sub->showMaximized();
    return app.exec();
}
