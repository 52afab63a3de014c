/*
 * Shows a result table in a grid whose caption column can stay put while the year columns scroll
 * sideways. The model keeps its own copy of the table and serves both the grid and a second view
 * laid over column 0; the two views share one selection and mirror each other's vertical scroll
 * position. Loading a table resets the model first, then sizes the columns from it, and then
 * decides whether the overlay is shown. Copying works from the selection and the stored table, not
 * from what the views draw.
 */
#include "results/ui/ResultGridWidget.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace quillon {

// The reset makes both views drop their selection and read the new row and column counts.
// Replacing table_ outside the begin and end calls would leave them with indexes into the old
// table.
void ResultTableModel::setTable(const TableModelData& table) {
    beginResetModel();
    table_ = table;
    endResetModel();
}

// The table is flat: a valid parent is a cell, and a cell has no rows beneath it.
int ResultTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.rows;
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.cols;
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    // The row count comes from table_.rows, not from the cell list, so a row that has no cells yet
    // is counted gives no data. A row shorter than the column count reads as empty text.
    if (!index.isValid() || index.row() >= table_.cells.size()) return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole: return c < table_.cells[r].size() ? table_.cells[r][c] : QString();
    case Qt::TextAlignmentRole: {
        const CellAlign a = c < table_.align.size() ? table_.align[c] : CellAlign::Left;
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (a == CellAlign::Right ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::FontRole:
        // Emphasis makes just the caption bold; the figures of that row get no font of their own.
        if (c == 0 && r < table_.rowStyle.size() && table_.rowStyle[r] == CellStyle::Emphasised) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
    return section < table_.headers.size() ? table_.headers[section] : QString();
}

ResultGridWidget::ResultGridWidget(QWidget* parent)
    : QTableView(parent), model_(new ResultTableModel(this)), frozen_(new QTableView(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A range of cells can be selected and copied, as in a spreadsheet.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    // moveCursor adds pixel distances to the horizontal scroll bar's value, which works only while
    // the bar counts in pixels and not in columns.
    setHorizontalScrollMode(ScrollPerPixel);

    // The frozen caption column: a second view over the same model, laid over column 0.
    frozen_->setObjectName(QStringLiteral("tgrdViewFixed"));
    frozen_->setModel(model_);
    // Must follow both setModel calls, since each gives its view a new selection model. Sharing
    // one makes a selection run across the caption column and the figures.
    frozen_->setSelectionModel(selectionModel());
    frozen_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without focus the overlay gets no key presses, so the arrow and copy keys reach the grid's
    // own handlers even after a click on a caption.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row heights have to match the grid's, or captions would drift away from their figures.
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(verticalScrollMode());
    frozen_->setWordWrap(false);
    frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    viewport()->stackUnder(frozen_);
    frozen_->hide();

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int index, int, int size) {
                if (index == 0) {
                    frozen_->setColumnWidth(0, size);
                    updateFrozenGeometry();
                }
            });
    // Linked both ways, so scrolling over either view moves the other. The loop ends by itself,
    // because a scroll bar set to the value it already has emits no signal.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
}

ResultGridWidget::~ResultGridWidget() = default;

void ResultGridWidget::setTable(const TableModelData& table) {
    model_->setTable(table);
    applyWidths();
    fixedWanted_ = table.fixedCols > 0 && table.cols > 1;
    // The overlay shares the whole model, so every column but the caption is hidden in it.
    for (int c = 1; c < table.cols; ++c) frozen_->setColumnHidden(c, true);
    frozen_->setColumnHidden(0, false);
    updateFrozenGeometry();
}

void ResultGridWidget::clearTable() { setTable(TableModelData()); }

int ResultGridWidget::fullWidth() const {
    int w = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (verticalHeader()->isVisible()) w += verticalHeader()->width();
    for (int c = 0; c < model_->columnCount(); ++c) w += columnWidth(c);
    return w;
}

// Text is measured in bold because captions may be drawn so. With digits 7 pixels wide, a year
// column of width 10 whose longest text takes 50 pixels gets max(50 + 24, 10 * 7 + 12) = 82; a
// text of 70 pixels raises it to 94.
void ResultGridWidget::applyWidths() {
    const TableModelData& t = model_->table();
    const QFontMetrics fm(font());
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const int unit = fm.horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < t.cols; ++c) {
        // The caption column fits its longest caption; a year column keeps the table's width
        // (in digit widths) and grows when a figure needs more.
        int longest = bold.horizontalAdvance(c < t.headers.size() ? t.headers[c] : QString());
        for (const QStringList& row : t.cells)
            if (c < row.size()) longest = std::max(longest, bold.horizontalAdvance(row[c]));
        int w = longest + 24;
        if (c > 0 && c < t.widths.size()) w = std::max(w, t.widths[c] * unit + 12);
        setColumnWidth(c, w);
        frozen_->setColumnWidth(c, w);
    }
}

QList<GridCell> ResultGridWidget::selectedGridCells() const {
    QList<GridCell> cells;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        cells.append({i.row(), i.column()});
    return cells;
}

// The caller owns the returned object; copyToClipboard hands it on to the clipboard, which takes
// ownership.
QMimeData* ResultGridWidget::copyMimeData() const {
    const TableClip clip = CopyTableCells(model_->table(), selectedGridCells());
    auto* mime = new QMimeData;
    mime->setText(clip.text);
    mime->setHtml(clip.html);
    return mime;
}

void ResultGridWidget::copyToClipboard() const {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setMimeData(copyMimeData());
}

void ResultGridWidget::keyPressEvent(QKeyEvent* event) {
    // The view's own copy takes only the current cell's text.
    if (event == QKeySequence::Copy) {
        copyToClipboard();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ResultGridWidget::resizeEvent(QResizeEvent* event) {
    // The base class goes first, as it may show or hide scroll bars and so change the viewport
    // size read next.
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

QModelIndex ResultGridWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex current = QTableView::moveCursor(action, modifiers);
    if (frozen_->isVisible() && action == MoveLeft && current.column() > 0) {
        const int x = visualRect(current).topLeft().x();
        if (x < frozen_->columnWidth(0)) {
            // Brings a cell hidden behind the overlay out to its right edge. With the bar at 250,
            // the cell at x = 40 and a caption 100 wide, the bar goes to 190 and the cell lands at
            // x = 100.
            const int newValue = horizontalScrollBar()->value() + x - frozen_->columnWidth(0);
            horizontalScrollBar()->setValue(newValue);
        }
    }
    return current;
}

void ResultGridWidget::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() > 0 || !frozen_->isVisible()) QTableView::scrollTo(index, hint);
}

// Reruns after a new table, a resize of the grid and a change of the caption's width. Hiding the
// overlay also switches off the special cases in moveCursor and scrollTo, which test its
// visibility. The height includes the header, so the overlay covers the caption's header cell too.
void ResultGridWidget::updateFrozenGeometry() {
    // The caption column stays in view only while a year column fits beside it; in a narrower
    // grid it scrolls with the figures, so that they can still be brought into view.
    const bool room = viewport()->width() >= columnWidth(0) + columnWidth(1);
    frozen_->setVisible(fixedWanted_ && room);
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
}

}  // namespace quillon
