#pragma once
// The program's pictures, drawn with QPainter: the toolbar images of the analysis strip, the
// launcher's four button pictures, its background tile, the about picture and the program icon.

#include <QIcon>
#include <QPixmap>

class QPainter;
class QRect;

namespace quillon {

constexpr int AnalysisStripCells = 13;

// Cell i (0-based) of the analysis toolbar strip: new, open, save, print, previous, next, table,
// graph, table and graph, customer profile, presentation text, help, close.
QIcon AnalysisStripIcon(int cell);

constexpr int FeatureStripCells = 10;

// Cell i (0-based) of the feature comparison's strip: new, open, save, print, previous, next,
// table gallery, graph gallery, help, return to the main screen (the analysis strip's pictures
// of the same commands).
QIcon FeatureStripIcon(int cell);

// Launcher pictures: 0 brief glance, 1 return on investment, 2 feature comparison, 3 literature.
QPixmap LauncherPicture(int which, int size = 64);
// The small pattern tile of the launcher background (8 x 8).
QPixmap ShadeTile();
QPixmap AboutPicture(int size = 96);
// The fixed background picture of the launcher's button panel, painted into rect.
void PaintLauncherPanel(QPainter& p, const QRect& rect);
QIcon ProgramIcon();

}  // namespace quillon
