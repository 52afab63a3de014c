#include "shell/ui/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace quillon {

namespace {

const QColor kInk(40, 48, 64);
const QColor kBlue(34, 98, 170);
const QColor kTeal(22, 140, 130);
const QColor kGold(214, 160, 34);
const QColor kRed(190, 52, 44);
const QColor kPaper(250, 250, 244);

// A new pixmap has undefined contents, so it is cleared first; the transparent fill also lets the
// toolbar or panel show through around the drawing.
QPixmap Canvas(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}

// A sheet with its top right corner cut off and the fold drawn as two lines. For QRectF(5, 2, 14,
// 20) and fold 5 the cut runs from (14, 2) to (19, 7). With fold 0 the cut and both fold lines
// shrink to the corner point and a plain rectangle remains.
void Page(QPainter& p, QRectF r, int fold) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// The coordinates fill a 24 x 24 cell and take no rectangle. The right arrow is the left one
// mirrored by x to 24 - x: the tip goes from 3 to 21, the head's base from 11 to 13.
void Arrow(QPainter& p, bool left) {
    QPolygonF poly;
    if (left)
        poly << QPointF(3, 12) << QPointF(11, 4) << QPointF(11, 9) << QPointF(21, 9)
             << QPointF(21, 15) << QPointF(11, 15) << QPointF(11, 20);
    else
        poly << QPointF(21, 12) << QPointF(13, 4) << QPointF(13, 9) << QPointF(3, 9)
             << QPointF(3, 15) << QPointF(13, 15) << QPointF(13, 20);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kTeal);
    p.drawPolygon(poly);
}

// Four equal rows, the top one a blue heading, and a column line at a third of the width. In the
// cell's QRectF(3, 4, 18, 16) the row lines fall at y 8, 12 and 16 and the column at x 9. The band
// is filled before the lines, which would otherwise be hidden under it.
void Grid(QPainter& p, QRectF r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 4), kBlue);
    for (int i = 1; i < 4; ++i) {
        const double y = r.top() + r.height() * i / 4;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    const double x = r.left() + r.width() / 3;
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
}

// Two axes and three rising bars. For a width of 18, w is 4.5, so the bars start 2, 7.5 and 13
// units from the left and are 3.5 wide, which leaves a gap of 2 between them. Heights are shares
// of the height less 1, so the tallest stays below the top of the axis.
void Bars(QPainter& p, QRectF r) {
    p.setPen(QPen(kInk, 1));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topLeft());
    const double w = r.width() / 4;
    const double h[3] = {0.45, 0.75, 0.95};
    const QColor c[3] = {kBlue, kTeal, kGold};
    for (int i = 0; i < 3; ++i) {
        const double bh = (r.height() - 1) * h[i];
        p.setBrush(c[i]);
        p.drawRect(QRectF(r.left() + 2 + i * (w + 1), r.bottom() - bh, w - 1, bh));
    }
}

// New: a page with a gold plus.
void NewPicture(QPainter& p) {
    Page(p, QRectF(5, 2, 14, 20), 5);
    p.setPen(QPen(kGold, 2));
    p.drawLine(QPointF(16, 14), QPointF(22, 14));
    p.drawLine(QPointF(19, 11), QPointF(19, 17));
}

// Open: a gold folder with its lid tipped open.
void OpenPicture(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kGold.lighter(120));
    p.drawRect(QRectF(2, 7, 18, 13));
    p.setBrush(kGold);
    QPolygonF lid;
    lid << QPointF(5, 11) << QPointF(23, 11) << QPointF(19, 20) << QPointF(2, 20);
    p.drawPolygon(lid);
    // The tab comes last, in a darker gold, so that it lies over the folder's back edge.
    p.setBrush(kGold.darker(110));
    p.drawRect(QRectF(2, 5, 7, 3));
}

// Save: a blue disk with its label and shutter.
void SavePicture(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 3, 12, 7));
    p.setBrush(kInk);
    p.drawRect(QRectF(8, 14, 8, 7));
}

// Print: a printer with a page going in and one coming out.
void PrintPicture(QPainter& p) {
    Page(p, QRectF(7, 2, 10, 8), 0);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(170, 176, 188));
    p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
    // Painted after the printer's body so that it covers the lower edge and seems to come out of
    // it; the first page is painted before the body, which hides its foot.
    Page(p, QRectF(6, 14, 12, 8), 0);
    p.setPen(kGold);
    p.drawPoint(QPointF(19, 12));
}

// Customer profile: a person beside a form.
void ProfilePicture(QPainter& p) {
    Page(p, QRectF(11, 3, 11, 17), 0);
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(13, 7 + i * 3.5), QPointF(20, 7 + i * 3.5));
    p.setBrush(kTeal);
    p.drawEllipse(QRectF(3, 4, 7, 7));
    p.drawRoundedRect(QRectF(1, 12, 11, 9), 4, 4);
}

// Presentation text: a page of blue lines, the last one short.
void TextPicture(QPainter& p) {
    Page(p, QRectF(4, 2, 16, 20), 5);
    p.setPen(QPen(kBlue, 1.5));
    // Lines are 2.8 apart, at y 8 to 19.2; the last ends at x 12 instead of 17.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(7, 8 + i * 2.8), QPointF(i == 4 ? 12 : 17, 8 + i * 2.8));
}

// Help: a white question mark on a blue disc.
void HelpPicture(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    QFont f;
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    // Text is drawn with the pen, not the brush, so the pen changes to white once the disc has its
    // ink outline.
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
}

// Close: a red cross on a square.
void ClosePicture(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 3, 18, 18));
    p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(16, 16));
    p.drawLine(QPointF(16, 8), QPointF(8, 16));
}

// One 24 x 24 cell of the analysis picture strip; any cell past the help picture is close.
QPixmap StripCell(int cell) {
    QPixmap pm = Canvas(24);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (cell) {
    case 0: NewPicture(p); break;
    case 1: OpenPicture(p); break;
    case 2: SavePicture(p); break;
    case 3: PrintPicture(p); break;
    case 4: Arrow(p, true); break;
    case 5: Arrow(p, false); break;
    case 6: Grid(p, QRectF(3, 4, 18, 16)); break;
    case 7: Bars(p, QRectF(3, 3, 18, 18)); break;
    case 8:
        Grid(p, QRectF(1, 3, 11, 16));
        Bars(p, QRectF(13, 5, 10, 14));
        break;
    case 9: ProfilePicture(p); break;
    case 10: TextPicture(p); break;
    case 11: HelpPicture(p); break;
    // Negative numbers land here too, so a wrong cell gives a close picture and not an empty one.
    default: ClosePicture(p); break;
    }
    return pm;
}

}  // namespace

// Does no range check of its own; see StripCell for numbers outside the strip.
QIcon AnalysisStripIcon(int cell) {
    QIcon icon(StripCell(cell));
    return icon;
}

QIcon FeatureStripIcon(int cell) {
    // New, open, save, print, previous, next and the table and graph pictures are the analysis
    // strip's cells 0 to 7; help and close are its cells 11 and 12.
    static constexpr int kAnalysisCell[FeatureStripCells] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12};
    // Unlike the analysis strip, a number outside 0 to 9 gives a null icon, and the check also
    // keeps the table from being read out of bounds. Cell 8, for example, becomes analysis cell
    // 11, the help picture.
    return cell >= 0 && cell < FeatureStripCells ? AnalysisStripIcon(kAnalysisCell[cell]) : QIcon();
}

QPixmap LauncherPicture(int which, int size) {
    QPixmap pm = Canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on all coordinates are in a 64 x 64 space. Pen widths scale as well: at size 16
    // the factor is 0.25 and the 1.5 outline is 0.375 pixel wide.
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient bg(0, 0, 0, 64);
    bg.setColorAt(0, QColor(236, 240, 248));
    bg.setColorAt(1, QColor(200, 212, 232));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
    switch (which) {
    case 0: {  // a brief glance: an eye over an open book
        QPainterPath eye;
        eye.moveTo(10, 26);
        // A quadratic curve reaches only halfway to its control point, so the lids peak at y 16
        // and y 36, and the iris of radius 8 around y 26 fits between them.
        eye.quadTo(32, 6, 54, 26);
        eye.quadTo(32, 46, 10, 26);
        p.setBrush(Qt::white);
        p.drawPath(eye);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(32, 26), 8, 8);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(32, 26), 3, 3);
        p.setBrush(kPaper);
        p.drawRect(QRectF(12, 44, 19, 12));
        p.drawRect(QRectF(33, 44, 19, 12));
        break;
    }
    case 1: {  // return on investment: a rising line over bars with a coin
        const double h[4] = {12, 20, 28, 38};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(i == 3 ? kGold : kBlue);
            // The bars share the base line y 54, so the top is 54 less the height: 42 for the
            // first, 16 for the last.
            p.drawRect(QRectF(10 + i * 11, 54 - h[i], 8, h[i]));
        }
        p.setPen(QPen(kTeal, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF line;
        line << QPointF(10, 40) << QPointF(24, 32) << QPointF(35, 26) << QPointF(52, 10);
        p.drawPolyline(line);
        p.drawLine(QPointF(52, 10), QPointF(45, 11));
        p.drawLine(QPointF(52, 10), QPointF(51, 17));
        break;
    }
    case 2: {  // feature comparison: a balance
        p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(32, 12), QPointF(32, 52));
        // The beam tilts: its left end is 4 units lower than its right, and the pans and their
        // cords below are offset by the same 4.
        p.drawLine(QPointF(12, 20), QPointF(52, 16));
        p.drawLine(QPointF(22, 54), QPointF(42, 54));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        // Angles count in sixteenths of a degree, counterclockwise from three o'clock, so a start
        // and span of 180 degrees give the lower half of the ellipse. Its flat edge is at y 33,
        // where the cords of this pan end.
        p.drawChord(QRectF(4, 26, 18, 14), 180 * 16, 180 * 16);
        p.setBrush(kGold);
        p.drawChord(QRectF(42, 22, 18, 14), 180 * 16, 180 * 16);
        p.drawLine(QPointF(12, 20), QPointF(5, 33));
        p.drawLine(QPointF(12, 20), QPointF(21, 33));
        p.drawLine(QPointF(52, 16), QPointF(43, 29));
        p.drawLine(QPointF(52, 16), QPointF(59, 29));
        break;
    }
    default: {  // product literature: a stack of books
        const QColor c[3] = {kRed, kTeal, kBlue};
        // Stacked from the bottom up at y 42, 30 and 18, with the middle book shifted 4 to the
        // right.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(c[i]);
            p.drawRoundedRect(QRectF(12 + (i % 2) * 4, 42 - i * 12, 40, 10), 2, 2);
            p.setPen(QPen(kPaper, 1.5));
            p.drawLine(QPointF(18 + (i % 2) * 4, 47 - i * 12),
                       QPointF(44 + (i % 2) * 4, 47 - i * 12));
            // Back to ink, or the next book would be outlined in the paper colour of the title
            // line.
            p.setPen(QPen(kInk, 1.5));
        }
        break;
    }
    }
    return pm;
}

// Filled with an opaque colour, so no transparent canvas is needed. Without antialiasing or
// scaling, each point stays one exact pixel; two dark and two light ones sit on opposite
// diagonals.
QPixmap ShadeTile() {
    QPixmap pm(8, 8);
    pm.fill(QColor(176, 186, 204));
    QPainter p(&pm);
    p.setPen(QColor(160, 170, 190));
    p.drawPoint(0, 0);
    p.drawPoint(4, 4);
    p.setPen(QColor(196, 204, 220));
    p.drawPoint(2, 6);
    p.drawPoint(6, 2);
    return pm;
}

QPixmap AboutPicture(int size) {
    QPixmap pm = Canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 96.0, size / 96.0);
    // A network: a server ring joined to a centre node.
    const QPointF centre(48, 48);
    const QColor ring[6] = {kBlue, kTeal, kGold, kBlue, kTeal, kGold};
    QPointF nodes[6];
    for (int i = 0; i < 6; ++i) {
        // Steps of 60 degrees. Node 0 is at (82, 48) and node 1 near (65, 77), so the ring runs
        // clockwise because y grows downwards. Radius 34 plus a disc of 8 stays inside the 48
        // units to the edge.
        const double a = i * 3.14159265 / 3.0;
        nodes[i] = QPointF(48 + 34 * std::cos(a), 48 + 34 * std::sin(a));
    }
    p.setPen(QPen(kInk, 2));
    for (int i = 0; i < 6; ++i) {
        p.drawLine(centre, nodes[i]);
        // The remainder joins node 5 back to node 0 and closes the ring.
        p.drawLine(nodes[i], nodes[(i + 1) % 6]);
    }
    // A separate pass after all the lines, so that the discs cover the line ends.
    for (int i = 0; i < 6; ++i) {
        p.setBrush(ring[i]);
        p.drawEllipse(nodes[i], 8, 8);
    }
    p.setBrush(kRed);
    p.drawEllipse(centre, 12, 12);
    return pm;
}

void PaintLauncherPanel(QPainter& p, const QRect& rect) {
    const double width = rect.width();
    const double height = rect.height();
    p.save();
    p.translate(rect.topLeft());
    QLinearGradient bg(0, 0, width, height);
    bg.setColorAt(0, QColor(250, 251, 253));
    bg.setColorAt(1, QColor(226, 232, 242));
    p.fillRect(QRectF(0, 0, width, height), bg);
    // Faint network lines sweeping across the lower right. They are drawn with a one-pixel
    // cosmetic pen, which the raster engine draws directly: a wider pen is filled as an outline
    // through Qt's parallel span fills, whose hand-offs between threads made these six lines
    // cost milliseconds at every paint. The stronger colour keeps them as faint as the 2-pixel
    // lines they were.
    p.setRenderHint(QPainter::Antialiasing);
    QPen line(QColor(34, 98, 170, 48), 1);
    line.setCosmetic(true);
    p.setPen(line);
    for (int i = 0; i < 6; ++i) {
        QPainterPath path;
        path.moveTo(width * 0.35, height + 10);
        path.cubicTo(width * 0.55, height * (0.55 - i * 0.05), width * 0.8,
                     height * (0.45 + i * 0.04), width + 10, height * (0.15 + i * 0.08));
        p.drawPath(path);
    }
    p.setBrush(QColor(214, 160, 34, 40));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(width * (0.62 + i * 0.07), height * (0.78 - i * 0.1)), 6, 6);
    p.restore();
}

QIcon ProgramIcon() {
    // Drawn once: the frame and every child window carry it. Kept for the whole run (never
    // destroyed after the application object).
    static const QIcon* icon = [] {
        auto* i = new QIcon;
        for (int s : {16, 32, 48, 64}) i->addPixmap(LauncherPicture(1, s));
        return i;
    }();
    return *icon;
}

}  // namespace quillon
