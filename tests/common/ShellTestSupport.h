#pragma once
// A started program for window tests: a scratch program directory holding copies of the shipped
// files, the string library bound from the build, the frame shown with its launcher. Messages are
// answered by a ScriptedResponder, file dialogs by ScriptedFileDialogs.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "document/DocState.h"
#include "document/ProgramState.h"
#include "features/ui/frmFBA.h"
#include "model/Params.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/Prefs.h"

namespace quillon::test {

// Clicks the button of a window by its object name.
void Click(QWidget* w, const char* name) {
    auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    b->click();
}

// Answers the modal dialogs of a command, in the order they come, by class name.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;
    void expect(const char* className, Step step) {
        steps_.append({QString::fromLatin1(className), std::move(step)});
    }
    void start() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == last_) return;
            seen << QString::fromLatin1(w->metaObject()->className());
            last_ = w;
            if (steps_.isEmpty()) {
                w->close();  // one window more than expected: the comparison of seen fails
                return;
            }
            const auto [name, step] = steps_.takeFirst();
            if (seen.last() != name) {
                w->close();  // an unexpected window: close it, the comparison fails below
                return;
            }
            step(w);
        });
        timer_.start();
    }
    QStringList seen;

private:
    QTimer timer_;
    QList<QPair<QString, Step>> steps_;
    QPointer<QWidget> last_;
};

class ShellFixture {
public:
    static bool CopyTree(const QString& from, const QString& to) {
        const QDir src(from);
        if (!src.exists() || !QDir().mkpath(to)) return false;
        for (const QFileInfo& fi :
             src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString target = to + QLatin1Char('/') + fi.fileName();
            if (fi.isDir() ? !CopyTree(fi.filePath(), target) : !QFile::copy(fi.filePath(), target))
                return false;
        }
        return true;
    }

    // Copies the shipped files into a scratch program directory and starts the program there.
    bool start(const QString& commandLine = QStringLiteral("/d"),
               const std::function<void(const QString& dir)>& prepare = {}) {
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid()) return false;
        // The shipped files, as the build copies them beside the program.
        if (!CopyTree(QStringLiteral(QUILLON_SOURCE_DIR "/data"), dir->path())) return false;
        const QDir bin(QStringLiteral(QUILLON_PROGRAM_DIR));
        if (prepare) prepare(dir->path());
        ResetProgramState();
        ResetDocState();
        Parms() = ParameterSet();
        IniClearCache();
        responder = std::make_unique<ScriptedResponder>();
        dialogs = std::make_unique<ScriptedFileDialogs>();
        SkipIntroduction() = skipIntroduction;
        if (!MainInit(dir->path(), bin.filePath(QStringLiteral("QUILLONX.so")), commandLine))
            return false;
        frame = MainShowFrame();
        return frame != nullptr;
    }

    // Closes the frame without questions and forgets the run. False when a window of the run is
    // still on screen afterwards.
    bool stop() {
        if (frame) {
            ClearChanged();
            Prefs().ConfirmExit = false;
            frame->close();
            // The frame deletes itself once it is closed; wait for that.
            for (int i = 0; i < 200 && frame; ++i) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            if (frame) {
                qWarning("the frame was not deleted after closing");
                return false;
            }
        }
        frame = nullptr;
        dialogs.reset();
        responder.reset();
        if (StringLibraryLoaded()) StringLibraryFree();
        dir.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                qWarning("window left open: %s", w->metaObject()->className());
                return false;
            }
        return true;
    }

    QString path(const QString& name) const { return dir->filePath(name); }

    QMdiSubWindow* activeChild() const { return frame->mdiArea()->activeSubWindow(); }

    bool skipIntroduction =
        true;  // false: the frame's load shows the introduction as at a first start
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedResponder> responder;
    std::unique_ptr<ScriptedFileDialogs> dialogs;
    QPointer<frmMDI> frame;
};

// A new comparison from the launcher of f's frame: the new-or-open window's OK, then the
// product-name dialog, which intro (when given) receives first and whose other product is named
// other (a null text leaves the dialog's own). True when both showed and the comparison's window
// is open.
inline bool StartNewComparison(ShellFixture& f, const QString& other,
                               const std::function<void(QWidget*)>& intro = {}) {
    ModalScript script;
    script.expect("quillon::frmNewOld", [](QWidget* w) { Click(w, "cmdOK"); });
    script.expect("quillon::frmFBAIntro", [intro, other](QWidget* w) {
        if (intro) intro(w);
        if (!other.isNull()) w->findChild<QLineEdit*>(QStringLiteral("txt0_0"))->setText(other);
        Click(w, "cmdOK");
    });
    script.start();
    f.frame->launcher()->findChild<QToolButton*>(QStringLiteral("cmdFeature"))->click();
    return script.seen == QStringList({QStringLiteral("quillon::frmNewOld"),
                                       QStringLiteral("quillon::frmFBAIntro")}) &&
           TheFeatureWindow() != nullptr;
}

}  // namespace quillon::test
