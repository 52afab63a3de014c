// The File menu: new, open, close, introduction, save, save as, export, print setup, trace, exit.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "document/Document.h"
#include "document/UserFile.h"
#include "features/ui/frmFBA.h"
#include "model/ModelRun.h"
#include "model/ProfileFiles.h"
#include "shell/ui/ExportCommands.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/PrintReport.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/Util.h"
#include "support/ui/frmTrace.h"

namespace quillon {

namespace {
constexpr char kModule[] = "MENUS";

// True in comparison mode and also while a comparison window is open in another mode; it decides
// the file type offered and which way File > Open goes.
bool FeatureContext() {
    return Doc().programMode == ProgramMode::FeatureComparison || Doc().featureWindowOpen;
}

// Builds the request shared by the open and save dialogs. The filter is two label and pattern
// pairs separated by bars: the files of the current kind, then *.* for all files. The name starts
// as the pattern "*." plus the extension; a save proposes Doc().commonFile instead when there is
// one. The callers add the title.
FileDialogRequest FileRequest(bool save) {
    FileDialogRequest r;
    const bool feature = FeatureContext();
    const QString ext = feature ? Names().extFeature : Names().extCommon;
    const QString type = DllLoadString(feature ? 1082 : 1083);
    r.defaultExt = ext;
    r.fileName = QStringLiteral("*.") + ext;
    if (save && !Doc().commonFile.isEmpty()) r.fileName = Doc().commonFile;
    r.filter = type + DllLoadString(1084) + QStringLiteral("|*.") + ext + QStringLiteral("|") +
               DllLoadString(1085) + QStringLiteral("|*.*");
    return r;
}

// Shows one box per message in list order; an empty list shows nothing, so callers pass their
// results on without testing them.
void ShowMessages(const QList<FileMessage>& messages) {
    for (const FileMessage& m : messages) MsgBoxExclaim(FileMessageText(m));
}

void SetLauncherPanelVisible(bool visible) {
    if (frmMDI* f = MainFrame())
        if (frmExpert* l = f->launcher()) {
            // The panel is looked up by its object name, so renaming it would silently turn this
            // into a no-op.
            if (QWidget* panel = l->findChild<QWidget*>(QStringLiteral("pnlExpert")))
                panel->setVisible(visible);
        }
}

void RepaintLauncher() {
    if (frmMDI* f = MainFrame())
        if (f->launcher()) f->launcher()->update();
}

// The last step of New and Open: show the window of the mode.
void ShowWindowOfMode() {
    // The launcher's panel is hidden only while the document window is being shown, and comes back
    // afterwards whether or not a window appeared.
    SetLauncherPanelVisible(false);
    ShowDocumentWindow();
    SetLauncherPanelVisible(true);
}

// Returns false when the user cancels the question about unsaved changes or the questions for the
// new document. The order matters: changes are settled first, then the old analysis window closes,
// and only then does NewDocument replace the document.
bool FileNew() {
    if (DirtyCheck() == MsgResult::Cancel) return false;
    // Off before the window closes, so that closing it does not ask about the changes again.
    ClearChanged();
    if (Doc().analysisWindowOpen) {
        CloseAnalysisWindow(true);
        RepaintLauncher();
    }
    ShowMessages(NewDocument().messages);
    // Stays true in a mode that has no questions of its own, so such a mode goes straight on.
    bool answered = true;
    if (Doc().programMode == ProgramMode::Analysis)
        answered = DisplayQueries();
    else if (Doc().programMode == ProgramMode::FeatureComparison)
        answered = FeatureFileItemHandler();
    if (!answered) return false;
    // Only an answered document is marked as changed. The models run before the window is shown,
    // so that an analysis window opens on computed results.
    MarkChanged();
    if (Doc().programMode == ProgramMode::Analysis) RunAllModels();
    ShowWindowOfMode();
    return true;
}

// Opening a comparison: the file must be one (a foreign file is refused before anything is
// loaded); the comparison window then shows it.
bool FeatureFileOpenAt(const QString& path);

bool FeatureFileOpen() {
    FileDialogRequest request = FileRequest(false);
    // In menu texts '&' marks the access key; a dialog title would show it literally.
    request.title = DllLoadString(22514).remove(QLatin1Char('&'));
    const QString path = CurrentFileDialogs().openFile(MainFrame(), request);
    if (path.isEmpty()) return false;
    return FeatureFileOpenAt(path);
}

// Expects the question about unsaved changes to be settled already: both FileOpen and
// OpenNamedFile call DirtyCheck before they get here.
bool FeatureFileOpenAt(const QString& path) {
    // The comparison's own recognition rule, the one quillon-report applies too.
    if (const std::optional<FileMessage> problem = ComparisonProblem(CheckUserFile(path))) {
        MsgBoxExclaim(FileMessageText(*problem));
        return false;
    }
    OpenResult result;
    {
        // The inner block ends the hourglass before the message boxes below wait for the user.
        HourglassGuard hourglass;
        result = OpenFeatureFile(path);
    }
    ShowMessages(result.messages);
    ShowMessages(result.warnings);
    if (!FeatureFileItemHandler()) return false;
    ShowWindowOfMode();
    return true;
}

bool FileOpenAt(const QString& path, const AnalysisSnapshot& before);

bool FileOpen() {
    // An open that fails, is refused or whose new-analysis questions are cancelled leaves the
    // analysis that was open as it was: parameters, document, changed mark and windows.
    const bool wasDirty = IsDirty();
    // IsDirty is read before this call because, after a No, that earlier value goes into the
    // snapshot in place of the current mark.
    const int answer = DirtyCheck();
    if (answer == MsgResult::Cancel) return false;
    AnalysisSnapshot before = TakeAnalysisSnapshot();
    if (answer == MsgResult::No) before.doc.modified = wasDirty;  // the changes are still there
    if (FeatureContext()) return FeatureFileOpen();
    FileDialogRequest request = FileRequest(false);
    request.title = DllLoadString(22514).remove(QLatin1Char('&'));
    const QString path = CurrentFileDialogs().openFile(MainFrame(), request);
    if (path.isEmpty()) {
        // An empty path means the dialog was cancelled. The snapshot goes back even though nothing
        // was loaded, which also restores the changed mark after a No.
        RestoreAnalysisSnapshot(before);
        return false;
    }
    return FileOpenAt(path, before);
}

// Loads an analysis and shows its window. The caller must have taken the snapshot before the call,
// since a refused file or cancelled questions put it back.
bool FileOpenAt(const QString& path, const AnalysisSnapshot& before) {
    OpenResult result;
    {
        HourglassGuard hourglass;
        result = OpenAnalysisFiles(path);
    }
    ShowMessages(result.messages);
    ShowMessages(result.warnings);
    switch (result.outcome) {
    case OpenOutcome::Refused: RestoreAnalysisSnapshot(before); return false;
    case OpenOutcome::NewProfile:
        // The file has no finished analysis yet, so the questions come first; AcceptNewProfile
        // runs only once they are answered, and then the path continues like Loaded.
        if (!DisplayQueries()) {
            RestoreAnalysisSnapshot(before);
            return false;
        }
        AcceptNewProfile(path);
        break;
    case OpenOutcome::Loaded: break;
    }
    {
        HourglassGuard hourglass;
        RunAllModels();
        ShowWindowOfMode();
    }
    return true;
}

bool FileSave();

bool FileSaveAs() {
    FileDialogRequest request = FileRequest(true);
    request.title = DllLoadString(22521).remove(QLatin1Char('&'));
    const QString path = CurrentFileDialogs().saveFile(MainFrame(), request);
    if (path.isEmpty()) return false;
    SaveResult result;
    {
        HourglassGuard hourglass;
        result = SaveDocumentAs(path, Doc().featureWindowOpen);
    }
    ShowMessages(result.messages);
    // With this outcome the file name panel keeps its old text.
    if (result.outcome == SaveOutcome::ReadOnlyDirectory) return result.ok();
    SetFileNamePanel(Doc().documentName.toLower());
    return result.ok();
}

bool FileSave() {
    // An untitled document has no file to write to, so Save becomes Save As, and cancelling that
    // dialog makes Save return false.
    if (Doc().untitled) return FileSaveAs();
    SaveResult result;
    {
        HourglassGuard hourglass;
        result = SaveDocument(Doc().featureWindowOpen);
    }
    ShowMessages(result.messages);
    if (Doc().analysisWindowOpen || Doc().featureWindowOpen)
        SetFileNamePanel(Doc().documentName.toLower());
    return result.ok();
}

}  // namespace

bool OpenNamedFile(const QString& path) {
    return Guarded(TraceCat::Events, kModule, "OpenNamedFile", false, [&] {
        // The file is judged as File > Open judges it; a comparison opens in its own mode, and
        // the two modes exclude each other as the launcher's commands do.
        const UserFile file = CheckUserFile(path);
        const bool comparison = file.kind == UserFileKind::Comparison;
        if (file.kind == UserFileKind::Other) {
            MsgBoxExclaim(FileMessageText(file.problem.value_or(FileMessage{1013, QString()})));
            return false;
        }
        // Tested before DirtyCheck, so a refusal asks nothing and changes nothing. For example, a
        // comparison file named while an analysis window is open shows text 1081 and returns
        // false.
        if (comparison ? Doc().analysisWindowOpen : Doc().featureWindowOpen) {
            MsgBox(DllLoadString(comparison ? 1081 : 1080), MsgStyle::OkOnly);
            return false;
        }
        const bool wasDirty = IsDirty();
        const int answer = DirtyCheck();
        if (answer == MsgResult::Cancel) return false;
        AnalysisSnapshot before = TakeAnalysisSnapshot();
        if (answer == MsgResult::No) before.doc.modified = wasDirty;
        const int mode = Doc().programMode;
        SetProgramMode(comparison ? ProgramMode::FeatureComparison : ProgramMode::Analysis);
        const bool opened =
            comparison ? FeatureFileOpenAt(file.path) : FileOpenAt(file.path, before);
        // The earlier mode returns only if no document window is left. A window still open here is
        // of the kind just requested, because the other kind was turned away above, so the new
        // mode suits it.
        if (!opened && !Doc().analysisWindowOpen && !Doc().featureWindowOpen) SetProgramMode(mode);
        return opened;
    });
}

// Runs one File menu command. The result is false only when New, Open, Save or Save As reports
// false; separators, unavailable items and all other commands leave it true.
bool mnuFileItemHandler(int item) {
    bool done = true;
    GuardedVoid(TraceCat::Events, kModule, "mnuFileItemHandler", [&] {
        if (Item::IsSeparator(item) || !MenuCommandAvailable(MenuKind::File, item)) return;
        frmMDI* frame = MainFrame();
        switch (item) {
        case Item::FileNew: done = FileNew(); break;
        case Item::FileOpen: done = FileOpen(); break;
        case Item::FileClose:
            // Closes the active child window only, whereas Exit below closes the whole frame and
            // so passes through its closeEvent.
            if (frame) frame->mdiArea()->closeActiveSubWindow();
            break;
        case Item::FileIntroduction: DisplayIntroText(); break;
        case Item::FileSave: done = FileSave(); break;
        case Item::FileSaveAs: done = FileSaveAs(); break;
        case Item::FilePrint:
            if (frame && frame->activeChildKind() == ChildKind::Feature && TheFeatureWindow()) {
                // The comparison prints from its summary: the table or the chart shown.
                const frmFBA* v = TheFeatureWindow()->view();
                // With the comparison active but its summary not shown, nothing is printed; it
                // does not fall back to PrintReport. The last argument is true for gallery 1 and
                // false for any other.
                if (v->summaryShown())
                    PrintFeatureReport(frame, v->currentView(), v->currentGallery() == 1);
            } else {
                PrintReport(frame);
            }
            break;
        case Item::FileExportView: ExportResults(false); break;
        case Item::FileExportAll: ExportResults(true); break;
        case Item::FileExportWorkbook: ExportWorkbook(); break;
        case Item::FilePrintSetup: CurrentFileDialogs().printSetup(frame); break;
        case Item::FileTrace: {
            frmTrace dlg(frame);
            dlg.exec();
            break;
        }
        case Item::FileExit:
            if (frame) frame->close();
            break;
        default: break;
        }
    });
    return done;
}

}  // namespace quillon
