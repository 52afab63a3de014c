// The feature comparison's hooks in the shell: the launcher's action, the File commands' steps
// for a comparison, and the window's life in the frame.
#include <QMdiArea>
#include <QPointer>
#include <QToolBar>

#include "document/DocState.h"
#include "features/ui/frmFBA.h"
#include "features/ui/frmFBAIntro.h"
#include "model/Feature.h"
#include "model/ModelRun.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmMDI.h"
#include "shell/ui/frmNewOld.h"
#include "support/Globals.h"
#include "support/ProcFrame.h"
#include "support/Util.h"
#include "support/ui/QuillonDialog.h"

namespace quillon {

namespace {
constexpr char kModule[] = "FEATURE";

// The one comparison window, or null. The frame is the window's QObject parent, so the guarded
// pointer also turns null when the frame deletes it.
QPointer<FeatureWindow>& Window() {
    static QPointer<FeatureWindow> w;
    return w;
}

void RepaintLauncher() {
    if (frmMDI* f = MainFrame())
        if (f->launcher()) f->launcher()->update();
}

// The product-name dialog; true when it was confirmed.
bool AskProductName() {
    frmFBAIntro dlg(MainFrame());
    return dlg.exec() == QDialog::Accepted;
}
}  // namespace

FeatureWindow* TheFeatureWindow() { return Window(); }

// One window at most: an open one is prepared again, brought to the front and redrawn, otherwise a
// new one is built. Both paths prepare the view before the menu items, then call cmdDisplay_Click
// last.
void ShowFBAForm() {
    GuardedVoid(TraceCat::Views, kModule, "ShowFBAForm", [] {
        frmMDI* f = MainFrame();
        if (!f) return;
        SetFileNamePanel(Doc().documentName.toLower());
        if (FeatureWindow* w = Window()) {
            w->view()->PrepFeatureView();
            w->prepareViewItems();
            QMdiSubWindow* sub = w->subWindow();
            if (sub->isMinimized()) sub->showNormal();
            f->mdiArea()->setActiveSubWindow(sub);
            sub->raise();
            w->view()->cmdDisplay_Click();
            return;
        }
        HourglassGuard hourglass;
        auto* w = new FeatureWindow(f);
        // Stored only after the constructor returns, so TheFeatureWindow still gives null while
        // the window is being built.
        Window() = w;
        f->updateTitle();
        QObject::connect(w, &FeatureWindow::windowClosed, f, [w] {
            // The comparison ends with its window: no changes, no file, program mode 0.
            SetFeatureWindowOpen(false);
            EndAnalysis();
            if (frmMDI* frame = MainFrame())
                if (frame->toolbar()) frame->toolbar()->hide();
            SetFileNamePanel(QString());
            // deleteLater frees the object only later, so the pointer is cleared by hand;
            // CloseFeatureWindow relies on this to see at once that the window has gone. The
            // comparison spares a newer window stored meanwhile.
            if (Window() == w) Window() = nullptr;
            w->deleteLater();
        });
        w->view()->PrepFeatureView();
        w->prepareViewItems();
        // Sets the size the window returns to when it is no longer maximized: 950 x 665 in an area
        // of 1000 x 700.
        w->subWindow()->resize(f->mdiArea()->size() * 0.95);
        w->subWindow()->show();
        f->mdiArea()->setActiveSubWindow(w->subWindow());
        w->subWindow()->showMaximized();
        // The first full refresh.
        w->view()->cmdDisplay_Click();
    });
}

void CloseFeatureWindow(bool keepMode) {
    GuardedVoid(TraceCat::Views, kModule, "CloseFeatureWindow", [&] {
        if (!Window()) return;
        // Read before the close, because the windowClosed handler resets the mode while close() is
        // still running.
        const int mode = Doc().programMode;
        if (Window()->subWindow()) Window()->subWindow()->close();
        // A refused close leaves Window() set, and then the mode was not reset and needs no
        // restoring.
        if (keepMode && !Window()) SetProgramMode(mode);
        RepaintLauncher();
    });
}

void FeatureWindowActivated() {
    GuardedVoid(TraceCat::Events, "VIEWFBA", "Form_Activate", [] {
        ChangeToolbar(ToolbarStrip::Feature);
        frmMDI* f = MainFrame();
        // Activation can come before the window is stored, so the strip's state is set only when
        // there is a window to ask.
        if (FeatureWindow* fw = TheFeatureWindow(); fw && f) {
            const frmFBA* v = fw->view();
            f->setFeatureStripState(v->currentView(), v->currentGallery(), v->summaryShown(), true);
        }
        SetProgramMode(ProgramMode::FeatureComparison);
    });
}

void ShowDocumentWindow() {
    GuardedVoid(TraceCat::Views, kModule, "ShowDocumentWindow", [] {
        if (Doc().programMode == ProgramMode::FeatureComparison) {
            ShowFBAForm();
            return;
        }
        // An analysis window already open would show old figures, so the models run before it is
        // shown.
        if (Doc().analysisWindowOpen) RunAllModels();
        ShowViewForm();
    });
}

void FeatureActionItemHandler() {
    GuardedVoid(TraceCat::Events, kModule, "ActionItemHandler", [] {
        frmMDI* f = MainFrame();
        if (!f) return;
        // An empty file name panel means that no document is open: the user chooses between a new
        // and an existing file, and the File command takes over from there.
        if (f->fileNameText().isEmpty()) {
            {
                // The inner block destroys the dialog before the launcher is repainted and a File
                // command opens further windows.
                frmNewOld dlg(f);
                dlg.exec();
            }
            RepaintLauncher();
            if (LastDialogAccepted())
                mnuFileItemHandler(Doc().openExisting ? Item::FileOpen : Item::FileNew);
            return;
        }
        // An open comparison window is refreshed and brought to the front below; closing it
        // first would drop the current file of the comparison still shown.
        FeatureData& d = Features();
        // The product name is asked for once per comparison; setUp records that it was confirmed.
        // Declining ends the command before a window is shown.
        if (Doc().programMode == ProgramMode::FeatureComparison && !d.setUp) {
            if (!AskProductName()) {
                d.setUp = false;
                return;
            }
            d.setUp = true;
        }
        ShowFBAForm();
    });
}

// True lets the File command go on: at once for another program mode or a comparison already set
// up, otherwise after the name is confirmed. Declining closes the document, and the panel then
// takes whatever name the document state holds.
bool FeatureFileItemHandler() {
    return Guarded(TraceCat::Events, kModule, "FileItemHandler", false, [] {
        FeatureData& d = Features();
        if (Doc().programMode != ProgramMode::FeatureComparison || d.setUp) return true;
        if (!AskProductName()) {
            d.setUp = false;
            CloseDocument();
            SetFileNamePanel(Doc().documentName);
            return false;
        }
        d.setUp = true;
        return true;
    });
}

}  // namespace quillon
