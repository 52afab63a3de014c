#pragma once
// The pictures of the feature comparison's grids and legend: importance bars, rating marks and
// the plus/minus boxes of the summary's categories, and the delegate that draws them in cells.

#include <QPixmap>
#include <QStyledItemDelegate>

#include "features/FeatureViews.h"

namespace quillon {

// Draws the importance bars, rating marks and plus/minus boxes of the comparison's cells.
class FeaturePictureDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The picture alone, drawn centred in r.
    static void DrawPicture(QPainter* p, const QRect& r, FeaturePicture picture, int value);
    static QPixmap Picture(FeaturePicture picture, int value);
};

}  // namespace quillon
