#include "shell/ui/Menus.h"

#include "document/DocState.h"
#include "shell/ui/DialogHooks.h"
#include "support/DllLoadString.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"

namespace quillon {

void MenuCommand(MenuKind kind, int item) {
    switch (kind) {
    case MenuKind::File: mnuFileItemHandler(item); break;
    case MenuKind::Edit: mnuEditItemHandler(item); break;
    case MenuKind::View: mnuViewItemHandler(item); break;
    case MenuKind::Options: mnuOptionsItemHandler(item); break;
    case MenuKind::Window: mnuWindowItemHandler(item); break;
    case MenuKind::Help: mnuHelpItemHandler(item); break;
    case MenuKind::Action: mnuActionItemHandler(item); break;
    }
}

bool MenuCommandAvailable(MenuKind kind, int item) {
    switch (kind) {
    case MenuKind::File:
        switch (item) {
        case Item::FileNew:
            return DialogAvailable(ShellDialog::CompareWith) &&
                   DialogAvailable(ShellDialog::CurrentNetwork);
        case Item::FileLoadDefaults: return false;  // always hidden, no command
        case Item::FilePrint:
        case Item::FileOpen:
        case Item::FileClose:
        case Item::FileIntroduction:
        case Item::FileSave:
        case Item::FileSaveAs:
        case Item::FilePrintSetup:
        case Item::FileTrace:
        case Item::FileExit:
        case Item::FileExportView:
        case Item::FileExportAll:
        case Item::FileExportWorkbook: return true;
        default: return false;
        }
    case MenuKind::Edit:
        switch (item) {
        case Item::EditCustomerSetup: return DialogAvailable(ShellDialog::Customer);
        case Item::EditCustomerProfile: return DialogAvailable(ShellDialog::ProfileWindows);
        case Item::EditCopy: return true;
        case Item::EditAddFeature:
        case Item::EditDeleteFeature:
        case Item::EditShowFeature: return true;
        default: return false;  // Product Implementation: hidden, no action
        }
    case MenuKind::View:
        return (item >= 1 && item <= 10) || item == Item::ViewPresentationText ||
               item == Item::ViewRisk ||
               (item >= Item::ViewTableOnly && item <= Item::ViewTableAndGraph) ||
               item == Item::ViewTableGallery || item == Item::ViewGraphGallery;
    case MenuKind::Options:
        switch (item) {
        case Item::OptPreferences:
        case Item::OptSaveLayout:
        case Item::OptProductName: return true;
        case Item::OptInternational: return DialogAvailable(ShellDialog::International);
        case Item::OptAnalysisPeriod: return DialogAvailable(ShellDialog::AnalysisPeriod);
        default: return false;  // Display Presentation Text: the feature window's, not built
        }
    case MenuKind::Window: return item >= Item::WinCascade && item <= Item::WinArrange;
    case MenuKind::Help: return item == Item::HelpContents || item == Item::HelpAbout;
    case MenuKind::Action:
        return item == Item::ActAnalysis || item == Item::ActIntroLiterature ||
               item == Item::ActFeature || item == Item::ActProductLiterature;
    }
    return false;
}

int DirtyCheck() {
    return Guarded(
        TraceCat::Events, "MENUS", "DirtyCheck", static_cast<int>(MsgResult::Cancel), [] {
            // Returns 0 without asking when nothing has changed. Otherwise the caller may go on
            // after Yes or No and must stop on Cancel.
            if (!IsDirty()) return 0;
            const int answer = MsgBoxQuestion(
                DocumentNameShown(Doc().documentName) + DllLoadString(1003), MsgStyle::YesNoCancel);
            if (answer == MsgResult::Yes) {
                mnuFileItemHandler(Item::FileSave);
                // A save that failed or was cancelled must not let the caller throw the changes
                // away.
                if (IsDirty()) return static_cast<int>(MsgResult::Cancel);
            } else if (answer == MsgResult::No) {
                // The changes are given up here, so the document no longer counts as changed when
                // the caller goes on.
                ClearChanged();
            }
            return answer;
        });
}

int& LiteratureHelpContext() {
    // Starts at 0 and keeps the last value assigned through the returned reference until the
    // program ends.
    static int context = 0;
    return context;
}

}  // namespace quillon
