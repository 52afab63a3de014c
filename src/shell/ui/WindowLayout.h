#pragma once
// Window utilities over real windows: the saved window layout of the settings file
// ([Preferences] name = "state left top width height" in twips), the text-box scroll bar that
// shows only when needed, and the patterned window background.

#include <QPixmap>
#include <QString>

class QWidget;
class QTextEdit;

namespace quillon {

// Twips of the classic screen: 15 per pixel at 96 dots per inch.
constexpr int TwipsPerPixel = 15;

// The screen size in twips (the primary screen's available area).
int ScreenWidthTwips();
int ScreenHeightTwips();

// Stores the window's state and rectangle under [Preferences] name. False when the file could not
// be written.
bool SavePosition(QWidget* window, const QString& name, const QString& settingsFile);
// Restores them: false when the entry is missing, short, or does not fit on the screen (the window
// is left where it is).
bool RecallPosition(QWidget* window, const QString& name, const QString& settingsFile);

// Number of whole text lines the box shows (fractional).
double GetVisibleLines(QTextEdit* box);
// Shows the vertical scroll bar only when the text has more lines than fit.
void UpdateScrollBar(QTextEdit* box);
// The same; true when the bar is shown.
bool UpdateScrollBar2(QTextEdit* box);

// Fills the window's background with the tile as a pattern.
void ShadeForm(QWidget* window, const QPixmap& tile);

}  // namespace quillon
