#pragma once
// The result grid of the analysis window: a table view over the engine's table of a view (cell
// texts, alignment, emphasised rows, widths), with the caption column kept in view by a second,
// frozen view over the same model when the table asks for a fixed column.

#include <QAbstractTableModel>
#include <QTableView>

#include "results/TableExport.h"
#include "results/ViewTable.h"

class QMimeData;

namespace quillon {

class ResultTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setTable(const TableModelData& table);
    const TableModelData& table() const { return table_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    TableModelData table_;
};

class ResultGridWidget : public QTableView {
    Q_OBJECT
public:
    explicit ResultGridWidget(QWidget* parent = nullptr);
    ~ResultGridWidget() override;

    void setTable(const TableModelData& table);
    void clearTable();
    const TableModelData& table() const { return model_->table(); }
    ResultTableModel* tableModel() const { return model_; }
    // The frozen caption column (visible only when the table has a fixed column).
    QTableView* frozenView() const { return frozen_; }

    // The selected cells; none when nothing is selected (a copy then takes the whole table).
    QList<GridCell> selectedGridCells() const;
    // The selected cells (or the whole table) as tab-separated text and as an HTML table.
    QMimeData* copyMimeData() const;
    // Puts copyMimeData() on the clipboard (Edit > Copy, the copy key).
    void copyToClipboard() const;
    // The width that shows every column without scrolling: the columns, the row header, the
    // frame and room for a vertical scroll bar.
    int fullWidth() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void updateFrozenGeometry();
    void applyWidths();

    ResultTableModel* model_;
    QTableView* frozen_;
    bool fixedWanted_ = false;  // the table asks for a fixed caption column
};

}  // namespace quillon
