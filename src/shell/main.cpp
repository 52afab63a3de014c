// QUILLON: the program's entry. One instance per user and program directory (a later start hands
// its files to it); the start-up steps bind the string library and read the settings, then the
// frame runs the event loop and opens the files named on the command line.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "shell/CmdLine.h"
#include "shell/SingleInstance.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/TipControl.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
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

// Opens the files handed to the program, one after the other, once no modal window is up (a
// dialog of the running instance is finished first).
void OpenHandedFiles(QStringList files) {
    using namespace quillon;
    if (files.isEmpty()) return;
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(300, [files] { OpenHandedFiles(files); });
        return;
    }
    const QString file = files.takeFirst();
    OpenNamedFile(file);
    if (!files.isEmpty()) QTimer::singleShot(0, [files] { OpenHandedFiles(files); });
}

void BringFrameToFront() {
    using namespace quillon;
    if (frmMDI* f = MainFrame()) {
        if (f->isMinimized()) f->showNormal();
        f->raise();
        f->activateWindow();
    }
    // A dialog that is up stays above the frame: it is what the user answers first.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace quillon;
    const QString programDir = QCoreApplication::applicationDirPath();
    // The program's name names its settings, help and trace files; the start-up keeps it.
    SetProgramDirectory(programDir,
                        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    InstallMessageBoxSink();

    // Files are told from switches before anything else: the program directory becomes the
    // current directory during start-up, and a running instance opens them in its own.
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const CommandLineWords words = SplitCommandLine(args, QDir::currentPath());

    SingleInstance instance(programDir);
    if (instance.handOver(words.files)) return 0;
    // Listen at once: the frame's load runs modal windows (the introduction) before the event
    // loop starts, and a second start must reach this one then too.
    instance.listen([](const QStringList& files) {
        BringFrameToFront();
        QTimer::singleShot(0, [files] { OpenHandedFiles(files); });
    });

    InstallTipControl();
    if (!MainInit(programDir, StringLibraryPath(programDir), words.switches)) return 1;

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
    // The files named on the command line open once the frame is up.
    if (!words.files.isEmpty())
        QTimer::singleShot(0, frame, [files = words.files] { OpenHandedFiles(files); });
    const int rc = app.exec();
    StringLibraryFree();
    return rc;
}
