#pragma once
// The document state: modified flag, current common file, data file, document name, untitled
// switch, the program mode and which document windows are open. No widgets: windows
// follow changes through Events().documentStateChanged() (support/CoreEvents.h).
//
// Outside this folder the state is read-only: windows and menu handlers change it through the
// named operations below and the document steps of document/Document.h.

#include <QString>
#include <functional>

namespace quillon {

// The launcher action chosen last (the program mode); 0 after the analysis window closes.
namespace ProgramMode {
constexpr int None = 0;
constexpr int IntroLiterature = 1;
constexpr int Analysis = 2;
constexpr int FeatureComparison = 3;
constexpr int ProductLiterature = 4;
}  // namespace ProgramMode

// Display modes of the analysis window.
namespace DisplayMode {
constexpr int TableOnly = 1;
constexpr int GraphOnly = 2;
constexpr int TableAndGraph = 3;
}  // namespace DisplayMode

struct DocState {
    bool modified = false;
    QString commonFile;  // full path of the current common file ("" = none)
    QString dataFile;    // full path of the current data file
    // The data file the analysis names but could not use when it was opened (missing,
    // unreadable, not a regular file, or a name outside the analysis folder): the figures are
    // the defaults, not that file's, until a save writes the data file. Empty otherwise.
    QString unusableDataFile;
    QString documentName = QStringLiteral("Document1");
    bool untitled = true;

    int programMode = ProgramMode::None;
    bool analysisWindowOpen = false;
    bool featureWindowOpen = false;
    bool openExisting = false;  // answer of the new-or-open window
    // The analysis has no data file of its own yet (a new one, or a common file opened without
    // its data file): its figures are the defaults until it is saved.
    bool newProfile = true;
    int displayMode = DisplayMode::TableAndGraph;
};

const DocState& Doc();
bool IsDirty();

// ---- Named changes -----------------------------------------------------------------------------

// The modified flag on (a new analysis set up, a confirmed change) or off (a save, the answer No
// to the save question); the listener is told either way.
void MarkChanged();
void ClearChanged();

// A document with no file yet: modified flag off, no current file, the given name, untitled.
void StartUntitledDocument(const QString& name);
// The analysis ends with its window: modified flag off, no analysis window, program mode 0, no
// current file.
void EndAnalysis();
// No document at all (a new comparison whose product name was not given): modified flag off, no
// current file, an empty name, not untitled.
void CloseDocument();
// Everything back to the start state (a fresh run of the report tool).
void ResetDocState();

void SetProgramMode(int mode);
void SetAnalysisWindowOpen(bool open);
void SetFeatureWindowOpen(bool open);
void SetOpenExisting(bool openExisting);
void SetNewProfile(bool newProfile);
void SetDisplayMode(int mode);

// The modified indicator's text: "X" when modified, one blank otherwise.
QString DirtyIndicatorText();

// A document name as a status panel, caption or message shows it: line breaks become blanks and
// the blanks around the name are dropped (the name of a new analysis comes from the string table
// with a trailing line feed).
QString DocumentNameShown(const QString& name);

}  // namespace quillon
