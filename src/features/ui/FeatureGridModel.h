#pragma once
// The item model of the feature comparison's grids: the table of a category or of the summary and
// the two pick lists. Its cells come from a fetch routine (texts, pictures, emphasis), as the
// comparison's tables and pick lists ask for them.

#include <QAbstractTableModel>
#include <functional>

#include "features/FeatureViews.h"

namespace quillon {

// A grid whose cells come from a fetch routine (texts, pictures, emphasis), as the comparison's
// tables and pick lists ask for them.
class FeatureGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PictureRole = Qt::UserRole + 1;
    static constexpr int ValueRole = Qt::UserRole + 2;

    using QAbstractTableModel::QAbstractTableModel;
    void setLayout(const FeatureTableLayout& layout);
    const FeatureTableLayout& tableLayout() const { return layout_; }
    std::function<FeatureCell(int row, int col)> fetch;  // grid coordinates from 1
    std::function<bool(int row)> emphasised;
    // Tells the views that every cell may have changed.
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    FeatureTableLayout layout_;
};

}  // namespace quillon
