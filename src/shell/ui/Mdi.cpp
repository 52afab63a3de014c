/*
 * Runs the program from start-up to exit and connects the frame, the analysis window and the
 * toolbar. Two guarded pointers, to the frame and to the analysis window, are the shared state; a
 * null one means that window is not there, and the functions here test for it. MainInit prepares
 * the program and its untitled document, MainShowFrame creates the frame, and ShowViewForm opens
 * the analysis window or brings it forward. Toolbar clicks mostly go through the menu handlers, so
 * a button and its menu item do the same work. Closing the analysis window ends the analysis
 * through its windowClosed signal, whichever way the close began.
 */
#include "shell/ui/Mdi.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolBar>

#include "document/DocState.h"
#include "document/NewAnalysis.h"
#include "features/ui/frmFBA.h"
#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/ProfileFiles.h"
#include "results/StartUp.h"
#include "results/ui/frmView.h"
#include "shell/CmdLine.h"
#include "shell/Tips.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/ChildWindow.h"
#include "shell/ui/DialogHooks.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmIntro.h"
#include "shell/ui/frmMDI.h"
#include "shell/ui/frmSplash.h"
#include "support/CoreEvents.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"
#include "support/Util.h"
#include "support/ui/HelpWindow.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

namespace {
constexpr char kModule[] = "MDI";

// The frame deletes itself on close, and the QPointer then reads null instead of dangling.
QPointer<frmMDI>& Frame() {
    static QPointer<frmMDI> f;
    return f;
}

// Doubles as the test for an open analysis: ShowViewForm sets it, and the windowClosed handler
// clears it before the object itself is deleted.
QPointer<AnalysisWindow>& Analysis() {
    static QPointer<AnalysisWindow> w;
    return w;
}

}  // namespace

frmMDI* MainFrame() { return Frame(); }
void SetMainFrame(frmMDI* frame) { Frame() = frame; }

// Returns a reference, so callers read and set the same flag; it starts out false.
bool& SkipIntroduction() {
    static bool skip = false;
    return skip;
}

// Returns false after showing the reason when StartUp fails, before the current directory, the
// document or the help connection is touched.
bool MainInit(const QString& programDir, const QString& libraryPath, const QString& commandLine) {
    StartUpOptions options;
    options.programDir = programDir;
    options.libraryPath = libraryPath;
    options.exeName = App().exeName;
    // Captures commandLine by reference, which holds because StartUp is called below, before this
    // function returns.
    options.readSwitches = [&commandLine] { ParseCmdLine(commandLine); };
    options.beforeDefaults = [] {
        if (Switches().developmentMode) return;
        auto* splash = new frmSplash;
        splash->Form_Load();
    };
    const StartUpOutcome started = StartUp(options);
    if (!started.started()) {
        MsgBox(started.message, started.style, Names().appTitle);
        return false;
    }
    // The program directory is the current directory.
    QDir::setCurrent(App().programDir);
    StartUntitledDocument(DllLoadString(1099));
    // The help answers for the whole program, windows or none; a second start replaces the
    // connection rather than adding one.
    static QMetaObject::Connection help;
    // On the first call the connection is still empty, and disconnecting it does nothing.
    QObject::disconnect(help);
    InstallHelpKey();
    help = QObject::connect(&Events(), &CoreEvents::helpRequested, [](int topic) {
        // A topic of zero or less opens the contents page.
        if (topic > 0)
            HelpShowTopic(topic);
        else
            HelpShowContents();
    });
    return true;
}

// The frame owns itself through WA_DeleteOnClose, so the caller must not delete it. It is recorded
// before Form_Load so that code reached during loading already finds it through MainFrame().
frmMDI* MainShowFrame() {
    auto* frame = new frmMDI;
    frame->setAttribute(Qt::WA_DeleteOnClose, true);
    SetMainFrame(frame);
    frame->Form_Load();
    return frame;
}

void DisplayIntroText() {
    GuardedVoid(TraceCat::Events, kModule, "DisplayIntroText", [] {
        const QString text = GetTextFromFile(QStringLiteral("Files"), QStringLiteral("IntroText"));
        // An empty text shows no dialog; otherwise exec() holds the caller until the user closes
        // it.
        if (text.isEmpty()) return;
        frmIntro dlg(MainFrame());
        dlg.setIntroText(text);
        dlg.exec();
    });
}

// A second call does nothing. Tracing is switched on and the trace opened before the first message
// is written, and an existing frame then shows its trace items.
void EnableTrace() {
    GuardedVoid(TraceCat::Events, kModule, "EnableTrace", [] {
        if (TraceOn()) return;
        SetTracing(true);
        TraceOpen(Names().versionText);
        TraceMsg(TraceCat::Events, QLatin1String(kModule), QStringLiteral("EnableTrace"), 0,
                 QStringLiteral("Trace enabled"));
        if (frmMDI* f = MainFrame()) f->showTraceItems();
    });
}

// The order matters: the analysis window closes while preferences, help and strings are still in
// place, and the string library goes last because the warning below loads its text from it.
void ExitApp() {
    GuardedVoid(TraceCat::Events, kModule, "ExitApp", [] {
        const AppState& a = App();
        if (Analysis()) CloseAnalysisWindow(false);
        const QFileInfo settings(a.settingsFile);
        // Warns only about an existing file that cannot be written in a directory not marked
        // read-only; a missing settings file gives no message.
        if (!a.directoryReadOnly && settings.exists() && !settings.isWritable())
            MsgBoxExclaim(a.settingsFile + DllLoadString(1019));
        PrefsWriteAtExit(a.settingsFile);
        HelpQuit();
        TraceClose();
        StringLibraryFree();
    });
}

void UpdateStatusLine(const QString& text) {
    if (frmMDI* f = MainFrame()) f->setStatusText(StatusLineText(text, DllLoadString(1064)));
}

void ChangeToolbar(ToolbarStrip strip) {
    if (frmMDI* f = MainFrame()) f->changeToolbar(strip);
}

// The index is a position in the strip on show, so its meaning depends on the active child: 8 is
// help for the feature comparison but table and graph for the analysis. With any other child
// active the click does nothing.
void MDIToolbarHandler(int index) {
    GuardedVoid(TraceCat::Events, kModule, "MDIToolbarHandler", [&] {
        frmMDI* f = MainFrame();
        if (!f) return;
        if (f->activeChildKind() == ChildKind::Feature && TheFeatureWindow()) {
            frmFBA* fba = TheFeatureWindow()->view();
            switch (index) {
            case 0: mnuFileItemHandler(Item::FileNew); break;
            case 1: mnuFileItemHandler(Item::FileOpen); break;
            case 2: mnuFileItemHandler(Item::FileSave); break;
            case 3: mnuFileItemHandler(Item::FilePrint); break;
            case 4: fba->cmdPrev_Click(); break;
            case 5: fba->cmdNext_Click(); break;
            case 6: mnuViewItemHandler(Item::ViewTableGallery); break;
            case 7: mnuViewItemHandler(Item::ViewGraphGallery); break;
            case 8: HelpForActiveWindow(); break;
            case 9: mnuFileItemHandler(Item::FileClose); break;
            default: break;
            }
            return;
        }
        if (f->activeChildKind() != ChildKind::Analysis || !Analysis()) return;
        frmView* view = Analysis()->view();
        switch (index) {
        case 0: mnuFileItemHandler(Item::FileNew); break;
        case 1: mnuFileItemHandler(Item::FileOpen); break;
        case 2: mnuFileItemHandler(Item::FileSave); break;
        case 3: mnuFileItemHandler(Item::FilePrint); break;
        case 4:
            // View numbers are also View menu item numbers, so from view 3 this runs item 2. The
            // ends, 1 here and 7 for next, beep instead of wrapping round.
            if (view->currentView() <= 1)
                WarningBeep();
            else
                mnuViewItemHandler(view->currentView() - 1);
            break;
        case 5:
            if (view->currentView() >= 7)
                WarningBeep();
            else
                mnuViewItemHandler(view->currentView() + 1);
            break;
        case 6: mnuViewItemHandler(Item::ViewTableOnly); break;
        case 7: mnuViewItemHandler(Item::ViewGraphOnly); break;
        case 8: mnuViewItemHandler(Item::ViewTableAndGraph); break;
        case 9: mnuEditItemHandler(Item::EditCustomerProfile); break;
        case 10: mnuViewItemHandler(Item::ViewPresentationText); break;
        case 11: HelpForActiveWindow(); break;
        case 12: mnuFileItemHandler(Item::FileClose); break;
        default: break;
        }
    });
}

// True only when both dialogs were accepted. Cancelling the first means the second never opens,
// and CompleteNewAnalysis runs only after both.
bool DisplayQueries() {
    bool answered = false;
    GuardedVoid(TraceCat::Events, kModule, "DisplayQueries", [&] {
        if (!ShowCompareWithDialog()) return;
        // Lets pending events, such as repaints where the first dialog stood, be handled before
        // the next dialog opens.
        QCoreApplication::processEvents();
        answered = ShowCurrentNetworkProfile();
        if (answered) {
            QCoreApplication::processEvents();
            CompleteNewAnalysis();
        }
    });
    return answered;
}

AnalysisWindow* TheAnalysisWindow() { return Analysis(); }

// Keeps to one analysis window: an open one is brought forward without a new model display, and
// only otherwise is one built and connected.
void ShowViewForm() {
    GuardedVoid(TraceCat::Views, "VIEW", "ShowViewForm", [] {
        frmMDI* f = MainFrame();
        if (!f) return;
        SetFileNamePanel(Doc().documentName.toLower());
        if (Analysis()) {
            // Brought to the front as it is: a maximized or tiled window keeps its state and
            // geometry; only a minimized one is restored.
            QMdiSubWindow* sub = Analysis()->subWindow();
            if (sub->isMinimized()) sub->showNormal();
            f->mdiArea()->setActiveSubWindow(sub);
            sub->raise();
            return;
        }
        HourglassGuard hourglass;
        // Set before the window is built, because its menus take their first display check mark
        // from the document's mode.
        SetDisplayMode(DisplayMode::TableAndGraph);
        SetAnalysisWindowOpen(true);
        f->updateTitle();
        auto* w = new AnalysisWindow(f);
        // Recorded before the window is shown, since AnalysisWindowActivated returns at once while
        // this is null.
        Analysis() = w;
        QObject::connect(w, &AnalysisWindow::windowClosed, f, [w] {
            // The analysis ends with its window.
            EndAnalysis();
            SetFileNamePanel(QString());
            if (Analysis() == w) Analysis() = nullptr;
            w->deleteLater();
        });
        // Every model run shows its figures in this window until it has closed.
        QObject::connect(&Events(), &CoreEvents::modelsRan, w, [w] {
            // deleteLater leaves w and this connection alive for a while after closing, so a model
            // run in that gap must be ignored.
            if (Analysis() != w) return;
            if (w->view()) w->view()->cmdDisplay_Click();
            w->refreshRisk();
        });
        frmView* view = w->view();
        view->setDisplayMode(Doc().displayMode);
        view->setCurrentView(1);
        // Sets the size the window returns to when it is no longer maximized: an area of 1000 by
        // 800 gives 950 by 760.
        w->subWindow()->resize(f->mdiArea()->size() * 0.95);
        w->subWindow()->show();
        f->mdiArea()->setActiveSubWindow(w->subWindow());
        w->subWindow()->showMaximized();
        view->cmdDisplay_Click();
    });
}

// The user may refuse the close. The windowClosed handler runs inside close(), so a null
// Analysis() afterwards is the sign that it went through.
void CloseAnalysisWindow(bool keepMode) {
    GuardedVoid(TraceCat::Views, kModule, "CloseAnalysisWindow", [&] {
        if (!Analysis()) return;
        // Read before closing, because ending the analysis may change the mode; with keepMode it
        // is put back, but only if the window really closed.
        const int mode = Doc().programMode;
        AnalysisWindow* w = Analysis();
        if (w->subWindow()) w->subWindow()->close();
        if (keepMode && !Analysis()) SetProgramMode(mode);
        if (frmMDI* f = MainFrame())
            if (f->launcher()) f->launcher()->update();
    });
}

void AnalysisWindowActivated() {
    GuardedVoid(TraceCat::Events, "VIEW", "Form_Activate", [] {
        frmMDI* f = MainFrame();
        if (!f || !Analysis()) return;
        // Must come first: the loop below reaches for all 13 buttons of the analysis strip.
        f->changeToolbar(ToolbarStrip::Analysis);
        // Every button on, except previous view; the buttons of commands not built are off.
        static const struct {
            // Entry i names the menu command that decides whether button i is enabled, so the
            // order must match the strip. Previous and next, entries 4 and 5, both use View item
            // 1.
            MenuKind kind;
            int item;
        } commands[13] = {{MenuKind::File, Item::FileNew},
                          {MenuKind::File, Item::FileOpen},
                          {MenuKind::File, Item::FileSave},
                          {MenuKind::File, Item::FilePrint},
                          {MenuKind::View, 1},
                          {MenuKind::View, 1},
                          {MenuKind::View, Item::ViewTableOnly},
                          {MenuKind::View, Item::ViewGraphOnly},
                          {MenuKind::View, Item::ViewTableAndGraph},
                          {MenuKind::Edit, Item::EditCustomerProfile},
                          {MenuKind::View, Item::ViewPresentationText},
                          {MenuKind::Help, Item::HelpContents},
                          {MenuKind::File, Item::FileClose}};
        for (int i = 0; i < 13; ++i)
            f->toolbarButton(i)->setEnabled(
                MenuCommandAvailable(commands[i].kind, commands[i].item));
        f->toolbarButton(4)->setEnabled(false);
        f->setDisplayModeButton(Doc().displayMode);
        SetProgramMode(ProgramMode::Analysis);
        // The previous/next buttons follow the view shown, also when the window comes back to
        // the front on a later view.
        if (Analysis()->view()) f->manageTbr(Analysis()->view()->currentView());
    });
}

// An empty text clears the panel, as happens when the analysis closes. The frame's title is
// refreshed in the same step.
void SetFileNamePanel(const QString& text) {
    if (frmMDI* f = MainFrame()) {
        f->setFileNameText(text);
        f->updateTitle();
    }
}

// Picks the topic from the active child, going from the most specific to the general. A topic of
// zero or less counts as none and falls back to the window's or frame's own.
void HelpForActiveWindow() {
    GuardedVoid(TraceCat::Events, kModule, "HelpForActiveWindow", [] {
        frmMDI* f = MainFrame();
        const ChildKind kind = f ? f->activeChildKind() : ChildKind::Other;
        if (kind == ChildKind::Feature && TheFeatureWindow()) {
            // The comparison's topic, or the current feature's own when it names one.
            const int topic = TheFeatureWindow()->view()->tableHelpTopic();
            HelpButton(topic > 0 ? topic : FeatureHelpContext);
            return;
        }
        if (kind == ChildKind::Analysis) {
            HelpButton(AnalysisHelpContext);
            return;
        }
        // Another child window names its own topic; with none active, the main window's.
        const QMdiSubWindow* sub = f ? f->mdiArea()->activeSubWindow() : nullptr;
        const int topic = sub ? HelpTopicOf(sub->widget()) : 0;
        HelpButton(topic > 0 ? topic : FrameHelpContext);
    });
}

}  // namespace quillon
