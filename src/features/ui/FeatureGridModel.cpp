// The feature grid model: rows and columns from the table layout, cells from the fetch routine,
// emphasised rows in bold.

#include "features/ui/FeatureGridModel.h"

#include <QFont>

namespace quillon {

void FeatureGridModel::setLayout(const FeatureTableLayout& layout) {
    // The reset makes an attached view drop its current index and selection, so a caller that
    // wants a current row sets it after this call.
    beginResetModel();
    layout_ = layout;
    endResetModel();
}

void FeatureGridModel::refresh() {
    // An empty grid has no last cell: rowCount() - 1 would be -1 and give an invalid index.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int FeatureGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : layout_.rows;
}
int FeatureGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(layout_.columns.size());
}

QVariant FeatureGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !fetch) return {};
    // Qt counts from 0 and fetch from 1, so the model's cell (0, 2) is asked for as fetch(1, 3).
    // The layout's columns keep the index from 0. No cell is stored here: a changed source shows
    // as soon as the view asks again.
    const int row = index.row() + 1, col = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole: return fetch(row, col).text;
    case PictureRole: return static_cast<int>(fetch(row, col).picture);
    case ValueRole: return fetch(row, col).value;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::AlignVCenter |
            (layout_.columns[index.column()].centred ? Qt::AlignHCenter : Qt::AlignLeft));
    case Qt::FontRole:
        if (emphasised && emphasised(row)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

QVariant FeatureGridModel::headerData(int section, Qt::Orientation o, int role) const {
    // A section outside the layout falls through to the base class instead of reading past the
    // columns.
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < layout_.columns.size())
        return layout_.columns[section].header;
    return QAbstractTableModel::headerData(section, o, role);
}

}  // namespace quillon
