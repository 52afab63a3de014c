// The File menu: new, open, close, introduction, save, save as, print setup, trace, exit.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "model/ModelRun.h"
#include "model/ProfileFiles.h"
#include "document/DocState.h"
#include "shell/frmExpert.h"
#include "shell/frmMDI.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/PrintReport.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/Util.h"
#include "support/frmTrace.h"

namespace quillon {

namespace {
constexpr char kModule[] = "MENUS";

bool FeatureContext() {
    return Doc().programMode == ProgramMode::FeatureComparison || Doc().featureWindowOpen;
}

FileDialogRequest FileRequest(bool save) {
    FileDialogRequest r;
    const bool feature = FeatureContext();
    const QString ext = feature ? App().extFeature : App().extCommon;
    const QString type = DllLoadString(feature ? 1082 : 1083);
    r.defaultExt = ext;
    r.fileName = QStringLiteral("*.") + ext;
    if (save && !Doc().commonFile.isEmpty()) r.fileName = Doc().commonFile;
    r.filter = type + DllLoadString(1084) + QStringLiteral("|*.") + ext + QStringLiteral("|") +
               DllLoadString(1085) + QStringLiteral("|*.*");
    return r;
}

void ShowMessages(const QList<FileMessage>& messages) {
    for (const FileMessage& m : messages) MsgBoxExclaim(FileMessageText(m));
}

void SetLauncherPanelVisible(bool visible) {
    if (frmMDI* f = MainFrame())
        if (frmExpert* l = f->launcher()) {
            if (QWidget* panel = l->findChild<QWidget*>(QStringLiteral("pnlExpert")))
                panel->setVisible(visible);
        }
}

void RepaintLauncher() {
    if (frmMDI* f = MainFrame())
        if (f->launcher()) f->launcher()->update();
}

// Step 8 of New and step 7 of Open: show the window of the mode.
void ShowWindowOfMode() {
    SetLauncherPanelVisible(false);
    if (Doc().analysisWindowOpen) RunAllModels();
    ShowViewForm();
    App().dialogResult = true;
    SetLauncherPanelVisible(true);
}

void FileNew() {
    if (DirtyCheck() == MsgResult::Cancel) return;
    ClearDirty();
    if (Doc().analysisWindowOpen) {
        CloseAnalysisWindow(true);
        RepaintLauncher();
    }
    Doc().commonFile.clear();
    Doc().documentName = DllLoadString(1099);
    Doc().untitled = true;
    if (!LoadDefaultParameters())
        MsgBoxExclaim(DllLoadString(1014) + QStringLiteral(" ") + Doc().commonFile);
    App().newProfile = true;
    if (Doc().programMode == ProgramMode::Analysis) DisplayQueries();
    if (!App().dialogResult) return;
    SetDirty();
    if (Doc().programMode == ProgramMode::Analysis) RunAllModels();
    ShowWindowOfMode();
}

void FileOpen() {
    // An open that fails, is refused or whose new-analysis questions are cancelled leaves the
    // analysis that was open as it was: parameters, document, changed mark and windows.
    const bool wasDirty = IsDirty();
    const int answer = DirtyCheck();
    if (answer == MsgResult::Cancel) return;
    AnalysisSnapshot before = TakeAnalysisSnapshot();
    if (answer == MsgResult::No) before.doc.modified = wasDirty;  // the changes are still there
    // The feature comparison files open in the feature window, which is not part of this program
    // yet (the launcher's feature command is disabled, so this mode cannot be reached).
    if (FeatureContext()) return;
    frmMDI* frame = MainFrame();
    FileDialogRequest request = FileRequest(false);
    request.title = DllLoadString(22514).remove(QLatin1Char('&'));
    const QString path = CurrentFileDialogs().openFile(frame, request);
    if (path.isEmpty()) {
        RestoreAnalysisSnapshot(before);
        App().dialogResult = false;
        return;
    }
    ClearDirty();
    Doc().commonFile = path;
    App().dialogResult = false;
    HourglassShow();
    const OpenResult result = OpenAnalysisFiles(path);
    HourglassRelease();
    ShowMessages(result.messages);
    ShowMessages(result.warnings);
    switch (result.outcome) {
    case OpenOutcome::Refused:
        RestoreAnalysisSnapshot(before);
        App().dialogResult = false;
        return;
    case OpenOutcome::NewProfile:
        App().newProfile = true;
        DisplayQueries();
        if (!App().dialogResult) {
            RestoreAnalysisSnapshot(before);
            return;
        }
        SetOpenedDocument(path);
        SetDirty();
        break;
    case OpenOutcome::Loaded:
        App().newProfile = false;
        SetOpenedDocument(path);
        ClearDirty();
        break;
    }
    HourglassShow();
    RunAllModels();
    ShowWindowOfMode();
    HourglassRelease();
    App().dialogResult = true;
}

void FileSave();

void FileSaveAs() {
    frmMDI* frame = MainFrame();
    FileDialogRequest request = FileRequest(true);
    request.title = DllLoadString(22521).remove(QLatin1Char('&'));
    const QString path = CurrentFileDialogs().saveFile(frame, request);
    if (path.isEmpty()) {
        App().dialogResult = false;
        return;
    }
    HourglassShow();
    const SaveResult result = SaveDocumentAs(path, Doc().featureWindowOpen);
    HourglassRelease();
    ShowMessages(result.messages);
    App().dialogResult = result.ok();
    if (result.outcome == SaveOutcome::ReadOnlyDirectory) return;
    if (result.ok()) ClearDirty();
    Doc().untitled = false;
    SetFileNamePanel(Doc().documentName.toLower());
}

void FileSave() {
    if (Doc().untitled) {
        FileSaveAs();
        return;
    }
    HourglassShow();
    App().dialogResult = true;
    const SaveResult result = SaveDocument(Doc().featureWindowOpen);
    HourglassRelease();
    ShowMessages(result.messages);
    if (result.ok())
        ClearDirty();
    else
        App().dialogResult = false;
    if (Doc().analysisWindowOpen || Doc().featureWindowOpen)
        SetFileNamePanel(Doc().documentName.toLower());
}

}  // namespace

void mnuFileItemHandler(int item) {
    GuardedVoid(TraceCat::Events, kModule, "mnuFileItemHandler", [&] {
        if (Item::IsSeparator(item) || !MenuCommandAvailable(MenuKind::File, item)) return;
        frmMDI* frame = MainFrame();
        switch (item) {
        case Item::FileNew: FileNew(); break;
        case Item::FileOpen: FileOpen(); break;
        case Item::FileClose:
            if (frame) frame->mdiArea()->closeActiveSubWindow();
            break;
        case Item::FileIntroduction: DisplayIntroText(); break;
        case Item::FileSave: FileSave(); break;
        case Item::FileSaveAs: FileSaveAs(); break;
        case Item::FilePrint: PrintReport(frame); break;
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
}

}  // namespace quillon
