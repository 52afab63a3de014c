/*
 * Builds the analysis window and refreshes its panes from the document's parameters and results.
 * The view number is kept as text in a hidden label; a tab click or an outside caller sets it, and
 * cmdDisplay_Click then rebuilds tab, table, chart and texts from it. Pane widths take a separate
 * path, applyPaneSizes, which reads the program-wide display mode and runs again after a new
 * table, a resize, a show or a mode change.
 */
#include "results/ui/frmView.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "document/DocState.h"
#include "model/Params.h"
#include "model/Results.h"
#include "results/ViewChart.h"
#include "results/ViewCommon.h"
#include "results/ViewTable.h"
#include "results/ViewText.h"
#include "results/ui/ChartPaneWidget.h"
#include "results/ui/ResultGridWidget.h"
#include "support/DllLoadString.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {
constexpr const char* kModule = "frmView";
// The narrowest chart beside a wide table, in average characters of the window's font: beside a
// table shown whole, and beside one that is cut off anyway.
constexpr int kChartBesideWholeTableChars = 32;
constexpr int kChartMinChars = 48;
}  // namespace

// Opening the window resets the program-wide display mode to table and graph. The first refresh
// comes last because it needs all the widgets in place.
frmView::frmView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmView"));
    // Closing hides the window and keeps the object, so it can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    itbView_ = new QTabBar(this);
    itbView_->setObjectName(QStringLiteral("itbView"));
    itbView_->setExpanding(false);
    itbView_->setDrawBase(true);

    tablePane_ = new QWidget(this);
    tgrdView_ = new ResultGridWidget(tablePane_);
    tgrdView_->setObjectName(QStringLiteral("tgrdView"));
    tgrdView_->setAccessibleName(DllLoadString(26505));
    txtView_ = new QPlainTextEdit(tablePane_);
    txtView_->setObjectName(QStringLiteral("txtView"));
    txtView_->setAccessibleName(DllLoadString(26507));
    txtView_->setReadOnly(true);
    txtView_->hide();
    auto* tableLayout = new QVBoxLayout(tablePane_);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(tgrdView_);
    tableLayout->addWidget(txtView_);

    pnlGraph_ = new QWidget(this);
    pnlGraph_->setObjectName(QStringLiteral("pnlGraph"));
    graView_ = new ChartPaneWidget(pnlGraph_);
    graView_->setObjectName(QStringLiteral("graView"));
    auto* graphLayout = new QVBoxLayout(pnlGraph_);
    graphLayout->setContentsMargins(0, 0, 0, 0);
    graphLayout->addWidget(graView_);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("elsView"));
    // The table pane must stay at index 0 and the chart at 1: the divider handler and
    // applyPaneSizes() read and set the sizes by position.
    splitter_->addWidget(tablePane_);
    splitter_->addWidget(pnlGraph_);
    splitter_->setChildrenCollapsible(false);

    txtResults_ = new QTextEdit(this);
    txtResults_->setObjectName(QStringLiteral("txtResults"));
    txtResults_->setAccessibleName(DllLoadString(26506));
    txtResults_->setReadOnly(true);
    txtResults_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtResults_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtResults_->setFixedHeight(txtResults_->fontMetrics().lineSpacing() * 4 + 12);

    lblView_ = new QLabel(this);
    lblView_->setObjectName(QStringLiteral("lblView"));
    lblView_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 5, 4);
    layout->setSpacing(4);
    layout->addWidget(itbView_);
    layout->addWidget(splitter_, 1);
    layout->addWidget(txtResults_);

    LocalizeForm();
    resize(960, 620);

    connect(itbView_, &QTabBar::currentChanged, this, &frmView::itbView_Click);
    // QSplitter emits this for a dragged divider and not for setSizes(), so widths set by
    // applyPaneSizes() do not count as the user's choice. Panes of 600 and 300 give a share of
    // 0.667.
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = splitter_->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        if (displayMode() == DisplayMode::TableAndGraph && total > 0) {
            tableShare_ = double(sizes[0]) / total;
            shareMoved_ = true;
        }
    });

    // Loading: display mode 3, current view 1, then the full refresh.
    SetDisplayMode(DisplayMode::TableAndGraph);
    setCurrentView(1);
    applyPaneSizes();
    cmdDisplay_Click();
}

frmView::~frmView() = default;

// The captions come as one string parted by '|' and must be in view order, since tab i opens view
// i + 1. Adding the first tab changes the current index, hence the blocked signals.
void frmView::LocalizeForm() {
    setWindowTitle(DllLoadString(22500));
    const QStringList tabs = DllLoadString(22502).split(QLatin1Char('|'));
    const QSignalBlocker block(itbView_);
    for (const QString& t : tabs) itbView_->addTab(t);
}

int frmView::currentView() const {
    bool ok = false;
    const int v = lblView_->text().toInt(&ok);
    return ok ? v : 1;
}

// An invalid number is dropped and the earlier view stays. The panes change with the next
// cmdDisplay_Click().
void frmView::setCurrentView(int view) {
    if (!IsValidView(view)) return;
    lblView_->setText(QString::number(view));
}

// Tabs count from 0 and views from 1, so tab 2 opens view 3. An index of -1 means that no tab is
// current.
void frmView::itbView_Click(int index) {
    if (index < 0 || index == currentView() - 1) return;
    setCurrentView(index + 1);
    cmdDisplay_Click();
}

void frmView::cmdDisplay_Click() {
    GuardedVoid(TraceCat::Views, kModule, "cmdDisplay_Click", [&] {
        // A calculation error recorded by the table, chart or text routines is reported once,
        // after the whole view has been rebuilt.
        ClearCalcError();
        ChangeView();
        ChangeGallery();
        DisplayTexts();
        const CalcError err = RecordedCalcError();
        if (err.number != 0) {
            ClearCalcError();
            DisplayViewCalcErrorMsg(err.number, err.text);
        }
        Q_EMIT viewShown(currentView());
    });
}

// shownView_ starts at 0, which is no view, so the first refresh always selects a tab. Signals are
// blocked because this move follows the view number and is not a tab click.
void frmView::ChangeView() {
    const int v = currentView();
    if (v != shownView_) {
        const QSignalBlocker block(itbView_);
        itbView_->setCurrentIndex(v - 1);
        shownView_ = v;
    }
}

void frmView::ChangeGallery() {
    DisplayTable();
    DisplayGraph();
}

void frmView::DisplayTable() {
    tgrdView_->clearTable();
    tgrdView_->setTable(BuildViewTable(currentView(), Parms(), Results()));
    // Another view's table may need another width.
    applyPaneSizes();
}

void frmView::DisplayGraph() {
    graView_->setDescription(BuildViewChart(currentView(), Parms(), Results()));
}

void frmView::DisplayTexts() {
    const int v = currentView();
    const QString section = sGetViewSectionNameForPresText(v, Parms().ComparisonNetwork);
    txtView_->setPlainText(BuildPresentationText(v, section, Parms(), Results()));
    txtResults_->setPlainText(BuildResultsText(v, section, Parms(), Results()));
}

int frmView::displayMode() const { return Doc().displayMode; }

// A mode outside 1 to 3 is ignored without a signal. Choosing table and graph, even when already
// on, drops the user's divider position.
void frmView::setDisplayMode(int mode) {
    if (mode < DisplayMode::TableOnly || mode > DisplayMode::TableAndGraph) return;
    SetDisplayMode(mode);
    if (mode == DisplayMode::TableAndGraph) {
        tableShare_ = 0.5;
        shareMoved_ = false;
    }
    applyPaneSizes();
    Q_EMIT displayModeChanged(mode);
}

void frmView::applyPaneSizes() {
    const int mode = displayMode();
    tablePane_->setVisible(mode != DisplayMode::GraphOnly);
    pnlGraph_->setVisible(mode != DisplayMode::TableOnly);
    if (mode == DisplayMode::TableAndGraph) {
        const int w = std::max(splitter_->width() - splitter_->handleWidth(), 2);
        int table = static_cast<int>(w * tableShare_ + 0.5);
        // A table wider than its half gets the width of all its columns where a narrow chart
        // still fits beside it; where the table is cut off anyway, as much as leaves the chart
        // a useful width; a window too narrow for that keeps the halves.
        if (!shareMoved_ && tgrdView_->isVisibleTo(this)) {
            // With w = 900 and characters 7 wide, the half is 450. A need of 600 is within 900 -
            // 224 = 676 and is granted whole. A need of 800 is not, so the table gets 900 - 336 =
            // 564. With w = 600 and the same need that would be 264, less than the half, so 300
            // stays.
            const int need = tgrdView_->fullWidth();
            const int chars = fontMetrics().averageCharWidth();
            if (need <= w - chars * kChartBesideWholeTableChars)
                table = std::max(table, need);
            else
                table = std::max(table, std::min(need, w - chars * kChartMinChars));
        }
        splitter_->setSizes({table, w - table});
    }
}

void frmView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyPaneSizes();
}

// Sizes worked out before the window is shown may rest on a splitter not yet laid out.
void frmView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyPaneSizes();
}

// Reads back what the last refresh stored, so after a bare setCurrentView() it is still the
// earlier view's text.
QString frmView::presentationText() const { return txtView_->toPlainText(); }
QString frmView::resultsText() const { return txtResults_->toPlainText(); }

// Without a canClose callback the window closes unasked. closed() goes out while the window is
// still on screen, as Qt hides it after this handler returns.
void frmView::closeEvent(QCloseEvent* event) {
    if (canClose && !canClose()) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT closed();
}

}  // namespace quillon
