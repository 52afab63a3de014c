#pragma once
// Module MDI: start-up, the frame's services used by the commands (status line, toolbar, the
// analysis window), the question sequence of a new analysis, and shutdown.

#include <QString>

namespace quillon {

class frmMDI;
class AnalysisWindow;

// The frame of this run (nullptr before it exists and after it is gone).
frmMDI* MainFrame();
void SetMainFrame(frmMDI* frame);

// Start-up steps after the single-instance check: binds the string library from libraryPath,
// sets paths and switches, reads the command line, the international settings, the preferences,
// shows the splash and reads the text-template indexes. False when the program must end (the
// message has been shown).
bool MainInit(const QString& programDir, const QString& libraryPath, const QString& commandLine);
// Creates the frame and runs its load handler. The caller runs the event loop.
frmMDI* MainShowFrame();

// The introduction window, shown modally when [Files] IntroText names a text.
void DisplayIntroText();
// Switches tracing on at run time and shows File > Trace in every window.
void EnableTrace();
// Shutdown: closes the analysis window, warns about a read-only settings file, writes the
// preferences, frees the string library and closes help.
void ExitApp();
// The status text: " " + text, or " Ready".
void UpdateStatusLine(const QString& text);

// The toolbar strips the frame holds.
enum class ToolbarStrip { Analysis, Feature };
void ChangeToolbar(ToolbarStrip strip);
// Runs toolbar button index's command for the type of the active child window.
void MDIToolbarHandler(int index);

// The question sequence of a new analysis: comparison dialog, current-network profile, defaults
// derived. True when both dialogs were answered with OK.
bool DisplayQueries();

// The analysis window: opened or brought to the front; closed keeping the program mode.
void ShowViewForm();
AnalysisWindow* TheAnalysisWindow();
void CloseAnalysisWindow(bool keepMode);

// The help context of the analysis window.
constexpr int AnalysisHelpContext = 3;
// The feature comparison window's help topic.
constexpr int FeatureHelpContext = 4;
// The main window's topic, for F1 with no child window active.
constexpr int FrameHelpContext = 7;

// The file-name status panel (the frame's title follows it).
void SetFileNamePanel(const QString& text);
// Help on the frame's active child window (its help context; the contents for a window
// without one).
void HelpForActiveWindow();

}  // namespace quillon

namespace quillon {
// The analysis window became the active child: analysis toolbar, program mode 2.
void AnalysisWindowActivated();

class FeatureWindow;
// The feature comparison window: created or refreshed for the current comparison.
void ShowFBAForm();
FeatureWindow* TheFeatureWindow();
// Closes it (asking about unsaved changes); keepMode keeps the program mode.
void CloseFeatureWindow(bool keepMode);
// The comparison window became the active child: program mode 3, the toolbar hidden.
void FeatureWindowActivated();
// The end of File New and File Open: the window of the current mode.
void ShowDocumentWindow();
// Launcher action 3 with a document open: shows the comparison, asking first for the other
// product's name when the comparison was never set up.
void FeatureActionItemHandler();
// File New and File Open in the comparison mode, after the data are loaded: asks for the other
// product's name of a comparison not set up yet. False when that was cancelled (no document).
bool FeatureFileItemHandler();
// Set by the program when it is started only to measure or to take a picture: the frame's load
// then skips the introduction window.
bool& SkipIntroduction();
}  // namespace quillon
