#pragma once
// The document state: modified flag, current common file, data file, document name, untitled
// switch, the program mode and which document windows are open. No widgets: windows
// subscribe to changes through SetDocStateListener.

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
    QString commonFile;   // full path of the current common file ("" = none)
    QString dataFile;     // full path of the current data file
    QString documentName = QStringLiteral("Document1");
    bool untitled = true;

    int programMode = ProgramMode::None;
    bool analysisWindowOpen = false;
    bool featureWindowOpen = false;
    bool openExisting = false;  // answer of the new-or-open window
    int displayMode = DisplayMode::TableAndGraph;
};

DocState& Doc();

void SetDirty();
void ClearDirty();
bool IsDirty();

// Called after every change of the modified flag (the frame's modified indicator listens).
void SetDocStateListener(std::function<void()> listener);

// The modified indicator's text: "X" when modified, one blank otherwise.
QString DirtyIndicatorText();

// A document name as a status panel, caption or message shows it: line breaks become blanks and
// the blanks around the name are dropped (the name of a new analysis comes from the string table
// with a trailing line feed).
QString DocumentNameShown(const QString& name);

}  // namespace quillon
