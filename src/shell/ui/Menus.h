#pragma once
// The program's commands (module MENUS): one handler per menu, each taking the item number, so an
// item number means the same command in the launcher, the analysis window, the frame and the
// toolbar. Also the unsaved-changes question.

#include <QString>

namespace quillon {

enum class MenuKind { File, Edit, View, Options, Window, Help, Action };

// Menu item numbers shared by every window.
namespace Item {
constexpr int FileNew = 1, FileOpen = 2, FileClose = 3, FileIntroduction = 4, FileSave = 11,
              FileSaveAs = 12, FilePrint = 13, FilePrintSetup = 14, FileLoadDefaults = 22,
              FileTrace = 98, FileExit = 99;
// The analysis window's exports: the current view's table or every view's, as CSV.
constexpr int FileExportView = 31, FileExportAll = 32;
// The analysis as a workbook whose figures are formulas.
constexpr int FileExportWorkbook = 33;
constexpr int EditCustomerSetup = 1, EditCustomerProfile = 2, EditProductImplementation = 3;
constexpr int EditCopy = 21;  // the result table's selected cells (or all) to the clipboard
// The feature comparison: add, delete and show a feature; its table and graph galleries; the
// name of the product compared with.
constexpr int EditAddFeature = 11, EditDeleteFeature = 12, EditShowFeature = 13;
constexpr int ViewTableGallery = 101, ViewGraphGallery = 102;
constexpr int OptProductName = 11;
constexpr int ViewPresentationText = 11, ViewTableOnly = 21, ViewGraphOnly = 22,
              ViewTableAndGraph = 23;
constexpr int ViewRisk = 31;  // the sensitivity and risk window of the analysis
constexpr int OptPreferences = 1, OptInternational = 2, OptAnalysisPeriod = 3, OptSaveLayout = 4,
              OptPresentationText = 5;
constexpr int WinCascade = 1, WinTile = 2, WinArrange = 3;
constexpr int HelpContents = 1, HelpAbout = 99;
constexpr int ActIntroLiterature = 1, ActAnalysis = 2, ActFeature = 3, ActProductLiterature = 4;
// Numbers 10, 20, 30 and 40 are separators.
constexpr bool IsSeparator(int item) {
    return item == 10 || item == 20 || item == 30 || item == 40;
}
}  // namespace Item

// Runs a File command. False when a New, Open, Save or Save As did not go through (cancelled,
// refused or failed); true otherwise.
bool mnuFileItemHandler(int item);
// Opens a file named outside the File menu (the command line, a second start): an analysis or a
// comparison by what the file is, with the checks and messages of File > Open. True when opened.
bool OpenNamedFile(const QString& path);
void mnuEditItemHandler(int item);
// Whether the Options menu's presentation text is switched on (checked).
bool PresentationTextShown();
void mnuViewItemHandler(int item);
void mnuOptionsItemHandler(int item);
void mnuWindowItemHandler(int item);
void mnuHelpItemHandler(int item);
void mnuActionItemHandler(int item);

// Dispatches to the handler of the menu.
void MenuCommand(MenuKind kind, int item);

// Whether a command can run in this build (commands whose window is not built yet are disabled).
bool MenuCommandAvailable(MenuKind kind, int item);

// Asks "<document> has been changed, would you like to save?" (Yes/No/Cancel) when the document is
// modified: Yes saves, No clears the flag. Returns 6, 7 or 2, or 0 when nothing was asked.
int DirtyCheck();

// The literature window's help context (2 introduction, 5 product literature; 0 at start).
int& LiteratureHelpContext();

}  // namespace quillon
