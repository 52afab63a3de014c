// The feature pictures: drawn centred in a cell by the delegate, or alone into a pixmap for the
// legend.

#include "features/ui/FeaturePictureDelegate.h"

#include <QPainter>
#include <algorithm>

#include "features/ui/FeatureGridModel.h"

namespace quillon {

namespace {

// Negative ratings, and those above 3, take the red of the default branch; DrawPicture uses it for
// the cross.
QColor RatingColour(int value) {
    switch (value) {
    case 3: return QColor(0, 128, 0);
    case 2: return QColor(0, 0, 255);
    case 1: return QColor(255, 160, 0);
    case 0: return QColor(160, 160, 160);
    default: return QColor(255, 0, 0);
    }
}

}  // namespace

QPixmap FeaturePictureDelegate::Picture(FeaturePicture picture, int value) {
    // These sizes must agree with the shapes DrawPicture builds around the centre of its
    // rectangle, or a picture is cut off at the pixmap's edge.
    QSize size(8, 8);
    if (picture == FeaturePicture::Importance) size = QSize(32, 8);
    if (picture == FeaturePicture::Plus || picture == FeaturePicture::Minus) size = QSize(13, 13);
    QPixmap pm(size);
    // A new pixmap holds undefined pixels; the transparent fill lets the background show around
    // the shape.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    DrawPicture(&p, QRect(QPoint(0, 0), size), picture, value);
    return pm;
}

void FeaturePictureDelegate::DrawPicture(QPainter* p, const QRect& r, FeaturePicture picture,
                                         int value) {
    // The painter may be the view's own, so its pen and brush are put back at the end for the
    // cells drawn next.
    p->save();
    switch (picture) {
    case FeaturePicture::Importance: {
        // A 32 x 8 bar filled by a quarter per step of importance.
        const QRect bar(r.center().x() - 16, r.center().y() - 4, 32, 8);
        p->setPen(Qt::black);
        p->setBrush(Qt::white);
        // An outline drawn with a pen one pixel wide covers one pixel more than the rectangle's
        // size, hence the adjustment by -1.
        p->drawRect(bar.adjusted(0, 0, -1, -1));
        // Integer steps of the bar's inner width: 1 gives 7, 2 gives 15, 3 gives 23 and 4 gives
        // 31, painted one pixel narrower so that 4 fills the 30 pixels inside the outline. Values
        // outside 0 to 4 are clamped, and 0 paints nothing.
        const int filled = std::clamp(value, 0, 4) * 31 / 4;
        if (filled > 0)
            p->fillRect(QRect(bar.x() + 1, bar.y() + 1, filled - 1, 6), QColor(0, 0, 160));
        break;
    }
    case FeaturePicture::Rating: {
        // An 8 x 8 mark: a filled square in the rating's colour, a cross for "not supported".
        const QRect m(r.center().x() - 4, r.center().y() - 4, 8, 8);
        if (value < 0) {
            p->setPen(QPen(RatingColour(value), 2));
            p->drawLine(m.topLeft(), m.bottomRight());
            p->drawLine(m.topRight(), m.bottomLeft());
        } else {
            p->setPen(Qt::black);
            p->setBrush(RatingColour(value));
            p->drawRect(m.adjusted(0, 0, -1, -1));
        }
        break;
    }
    case FeaturePicture::Plus:
    case FeaturePicture::Minus: {
        const QRect b(r.center().x() - 6, r.center().y() - 6, 13, 13);
        p->setPen(Qt::black);
        p->setBrush(Qt::white);
        p->drawRect(b.adjusted(0, 0, -1, -1));
        // Both boxes get the horizontal stroke, and a plus adds the vertical one. In a box at 0
        // the stroke runs from 3 to 9 through the centre at 6.
        p->drawLine(b.x() + 3, b.center().y(), b.right() - 3, b.center().y());
        if (picture == FeaturePicture::Plus)
            p->drawLine(b.center().x(), b.y() + 3, b.center().x(), b.bottom() - 3);
        break;
    }
    case FeaturePicture::None: break;
    }
    p->restore();
}

void FeaturePictureDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // The base class paints background, selection and text first; the picture has to come after it
    // or it would be covered.
    QStyledItemDelegate::paint(p, option, index);
    const auto picture =
        static_cast<FeaturePicture>(index.data(FeatureGridModel::PictureRole).toInt());
    if (picture != FeaturePicture::None)
        DrawPicture(p, option.rect, picture, index.data(FeatureGridModel::ValueRole).toInt());
}

}  // namespace quillon
