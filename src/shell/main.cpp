// QUILLON: the program's entry. One instance per user and program directory; the start-up steps
// bind the string library and read the settings, then the frame runs the event loop.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "shell/CmdLine.h"
#include "shell/main_instance.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/TipControl.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/HourglassCursor.h"
#include "support/ui/MessageBoxSink.h"

namespace {
// Ends the event loop once the watched window has painted: the start-up is measured to the
// launcher on screen.
class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, watched, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    bool done_ = false;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace quillon;
    const QString programDir = QCoreApplication::applicationDirPath();
    // The program's name names its settings, help and trace files; the start-up keeps it.
    SetProgramDirectory(programDir,
                        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    InstallMessageBoxSink();
    ConnectHourglassCursor();

    SingleInstance instance(programDir);
    if (instance.askRunningInstance()) return 0;
    // Listen at once: the frame's load runs modal windows (the introduction) before the event
    // loop starts, and a second start must reach this one then too.
    instance.listen([] {
        if (frmMDI* f = MainFrame()) {
            if (f->isMinimized()) f->showNormal();
            f->raise();
            f->activateWindow();
        }
    });

    InstallTipControl();
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (!MainInit(programDir, StringLibraryPath(programDir), JoinCommandLine(args))) return 1;

    // Measuring and picture taking: quit (or take a picture) as soon as the launcher is up.
    const bool quitAfterLauncher = qEnvironmentVariableIsSet("QUILLON_QUIT_AFTER_LAUNCHER");
    const QString screenshot = qEnvironmentVariable("QUILLON_SCREENSHOT");
    SkipIntroduction() = quitAfterLauncher || !screenshot.isEmpty();

    frmMDI* frame = MainShowFrame();
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(500, frame, [frame, screenshot] {
            frame->grab().save(screenshot);
            QCoreApplication::exit(0);
        });
    } else if (quitAfterLauncher && frame->launcher()) {
        frame->launcher()->installEventFilter(new QuitAfterFirstPaint(frame));
    }
    const int rc = app.exec();
    StringLibraryFree();
    return rc;
}
