// The feature/benefit comparison window: its parts (tabs, gallery, pick lists, lower bar), the
// views it shows, the table's clicks and pick lists, and the Edit commands. The grids' model and
// their pictures are in features/ui.

#include "features/ui/frmFBA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "document/DocState.h"
#include "features/ui/frmDeleteFB.h"
#include "features/ui/frmFBAIntro.h"
#include "features/ui/frmFBAadd.h"
#include "model/Feature.h"
#include "results/ViewCommon.h"
#include "results/ui/ChartPaneWidget.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {
// Handed to GuardedVoid with the routine's name by the handlers below, so keep each name string in
// step with its function when renaming.
constexpr char kModule[] = "VIEWFBA";
constexpr int kSummaryHelp = 4;

// A character unit of the grid's widths, in pixels.
int CharWidth(const QWidget* w) { return w->fontMetrics().averageCharWidth(); }

// Common set-up of the table and both pick lists. Cells have no edit triggers: values change
// through the pick lists and dialogs instead. The delegate belongs to the view, but setModel takes
// no ownership, so the caller must give the model a parent of its own.
QTableView* MakeGrid(QWidget* parent, const QString& name, FeatureGridModel* model) {
    auto* v = new QTableView(parent);
    v->setObjectName(name);
    v->setModel(model);
    v->setItemDelegate(new FeaturePictureDelegate(v));
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    return v;
}

// Turns layout widths in characters into pixels, with at least 3 characters and 8 pixels of
// padding. With a 6-pixel character, width 14 gives 14 * 6 + 8 = 92 and width 0 gives 3 * 6 + 8 =
// 26. The model must have the same layout already, or the view lacks the columns being sized.
void ApplyWidths(QTableView* v, const FeatureTableLayout& layout) {
    for (int c = 0; c < layout.columns.size(); ++c)
        v->setColumnWidth(c, std::max(layout.columns[c].width, 3) * CharWidth(v) + 8);
}

// A label showing a picture of the legend.
QLabel* PictureLabel(QWidget* owner, const QPixmap& pm) {
    auto* l = new QLabel(owner);
    l->setPixmap(pm);
    return l;
}

}  // namespace

// ---- The window ---------------------------------------------------------------------------------

frmFBA::frmFBA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmFBA"));
    // The order matters: the pick lists are children of the gallery widget that BuildGallery
    // makes, and ConnectControls further down needs the tab bar, buttons and table to exist.
    BuildGallery();
    BuildPickLists();
    QWidget* elsParms = BuildLowerBar();

    // The window's state is the text of these two hidden labels: currentView and currentGallery
    // parse it back, so there is no separate number to keep in step.
    lblView_ = new QLabel(QStringLiteral("1"), this);
    lblView_->setObjectName(QStringLiteral("lblView"));
    lblView_->hide();
    lblGallery_ = new QLabel(QStringLiteral("0"), this);
    lblGallery_->setObjectName(QStringLiteral("lblGallery"));
    lblGallery_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(2);
    layout->addWidget(itbView_);
    // The gallery has the stretch factor and takes the height left over by the tabs and the fixed
    // lower bar.
    layout->addWidget(elsGallery_, 1);
    layout->addWidget(elsParms);

    LocalizeForm();
    // The divisions come out even: 632 by 389 pixels.
    resize(9480 / 15, 5835 / 15);
    ConnectControls();

    // Loading: view 1, the table gallery, the graph panel waiting hidden.
    SetFeatureWindowOpen(true);
    // The tab bar is still empty here. PrepFeatureView must fill it and cmdDisplay_Click must run
    // before a view appears.
    previousView_ = 1;
    previousGallery_ = -1;
    pnlGraph_->hide();
}

// Nothing is freed by hand: widgets and models have this window, or a child of it, as their Qt
// parent.
frmFBA::~frmFBA() = default;

// The tab bar of the views, and the gallery: the table and the graph panel in its place.
void frmFBA::BuildGallery() {
    itbView_ = new QTabBar(this);
    itbView_->setObjectName(QStringLiteral("itbView"));
    itbView_->setAccessibleName(DllLoadString(26511));
    itbView_->setExpanding(false);
    itbView_->setDrawBase(true);
    if (App().languageCode == 2 || App().languageCode == 3 || App().languageCode == 5)
        itbView_->setFont(QFont(QStringLiteral("Arial"), 8));

    elsGallery_ = new QWidget(this);
    elsGallery_->setObjectName(QStringLiteral("elsGallery"));
    viewModel_ = new FeatureGridModel(this);
    // The model holds no cell contents; it asks cell(), which looks at the current view at that
    // moment. One grid thus serves both the category views and the summary, but it needs a new
    // layout or a refresh when the view or the data changes.
    viewModel_->fetch = [this](int row, int col) { return cell(row, col); };
    viewModel_->emphasised = [this](int row) {
        return summaryShown() && FeatureSummaryRowEmphasised(Features(), row);
    };
    tgrdView_ = MakeGrid(elsGallery_, QStringLiteral("tgrdView"), viewModel_);
    tgrdView_->setContextMenuPolicy(Qt::CustomContextMenu);
    tgrdView_->setAccessibleName(DllLoadString(26510));
    pnlGraph_ = new QWidget(elsGallery_);
    pnlGraph_->setObjectName(QStringLiteral("pnlGraph"));
    graView_ = new ChartPaneWidget(pnlGraph_);
    graView_->setObjectName(QStringLiteral("graView"));
    auto* graphLayout = new QVBoxLayout(pnlGraph_);
    graphLayout->setContentsMargins(0, 0, 0, 0);
    graphLayout->addWidget(graView_);
    // Table and graph share one layout. A hidden widget takes no room in it, so whichever is shown
    // fills the gallery. The pick lists are left out of the layout, so that they can be moved and
    // sized freely.
    auto* galleryLayout = new QVBoxLayout(elsGallery_);
    galleryLayout->setContentsMargins(0, 0, 0, 0);
    galleryLayout->addWidget(tgrdView_);
    galleryLayout->addWidget(pnlGraph_);
}

// The pick lists of importance and rating, which float over the table.
void frmFBA::BuildPickLists() {
    importanceModel_ = new FeatureGridModel(this);
    // List row n shows entry n - 1 of the scale, the same mapping that tgrdView_DblClick uses to
    // preselect a row. Rows outside 1 to 5 give an empty cell rather than reading past the scale.
    importanceModel_->fetch = [](int row, int col) {
        FeatureCell c;
        if (row < 1 || row > 5) return c;
        const int v = ImportanceScale()[row - 1];
        if (col == 1) {
            c.picture = FeaturePicture::Importance;
            c.value = v;
        } else if (col == 2) {
            c.text = ImportanceWeightText(v);
        } else if (col == 3) {
            c.text = ImportanceDescription(v);
        }
        return c;
    };
    reqModel_ = new FeatureGridModel(this);
    // Works like the importance list, but PrepFeatureView gives this one six rows, so the sixth is
    // drawn blank by the range check.
    reqModel_->fetch = [](int row, int col) {
        FeatureCell c;
        if (row < 1 || row > 5) return c;
        const int v = RatingScale()[row - 1];
        if (col == 1) {
            c.picture = FeaturePicture::Rating;
            c.value = v;
        } else if (col == 2) {
            c.text = RatingValueText(v);
        } else if (col == 3) {
            c.text = RatingDescription(v);
        }
        return c;
    };
    tgrdImportance_ = MakeGrid(elsGallery_, QStringLiteral("tgrdImportance"), importanceModel_);
    tgrdReq_ = MakeGrid(elsGallery_, QStringLiteral("tgrdReq"), reqModel_);
    for (QTableView* list : {tgrdImportance_, tgrdReq_}) {
        list->setStyleSheet(QStringLiteral("QTableView { background-color: #ffffe1; }"));
        list->hide();
        // The filter gives the lists their keyboard handling and closes them when they lose focus;
        // a single click on a row is already a choice.
        list->installEventFilter(this);
        connect(list, &QTableView::clicked, this, [this, list] { ChoosePick(list); });
    }
}

// The lower bar: the view buttons, the legend of the category views or of the summary, and the
// two products' scores.
QWidget* frmFBA::BuildLowerBar() {
    auto* elsParms = new QWidget(this);
    elsParms->setObjectName(QStringLiteral("elsParms"));
    // 1110 / 15 makes the bar 74 pixels high. Its height does not follow the legend, which is why
    // FitLegend has to work on the width alone.
    elsParms->setFixedHeight(1110 / 15);
    cmdPrev_ = new QPushButton(QStringLiteral("<"), elsParms);
    cmdPrev_->setObjectName(QStringLiteral("cmdPrev"));
    cmdNext_ = new QPushButton(QStringLiteral(">"), elsParms);
    cmdNext_->setObjectName(QStringLiteral("cmdNext"));
    for (QPushButton* b : {cmdPrev_, cmdNext_}) b->setFixedWidth(28);
    BuildLegends(elsParms);
    // Installed after BuildLegends because the filter recognises the bar as the parent of
    // panel3D1_, which must be set by then.
    elsParms->installEventFilter(this);  // the legend's font follows the bar's width

    auto* scores = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        lblResults_[i] = new QLabel(elsParms);
        lblResults_[i]->setObjectName(QStringLiteral("lblResults%1").arg(i));
        lblResults_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblResults_[i]->setStyleSheet(QStringLiteral("color: blue;"));
        scores->addWidget(lblResults_[i]);
    }
    // FitLegend repeats this arrangement as arithmetic: both buttons, one visible legend, the
    // stretch and the scores. A widget added here must be subtracted there too.
    auto* bar = new QHBoxLayout(elsParms);
    bar->setContentsMargins(4, 2, 15, 2);
    bar->addWidget(cmdPrev_);
    bar->addWidget(cmdNext_);
    bar->addWidget(panel3D1_);
    bar->addWidget(panel3D2_);
    bar->addStretch(1);
    bar->addLayout(scores);
    return elsParms;
}

// The legend of the category views (importance and rating pictures) and, hidden until the
// summary shows, the legend of its plus and minus boxes.
void frmFBA::BuildLegends(QWidget* elsParms) {
    panel3D1_ = new QWidget(elsParms);
    panel3D1_->setObjectName(QStringLiteral("Panel3D1"));
    auto* legend = new QGridLayout(panel3D1_);
    legend->setContentsMargins(4, 0, 4, 0);
    legend->setVerticalSpacing(0);
    auto* hint = new QLabel(DllLoadString(24360), panel3D1_);
    hint->setObjectName(QStringLiteral("lblLegendHint"));
    // The hint spans ten columns, five pairs of picture and text. Entry i uses columns 2i and 2i +
    // 1, so the third (i = 2) has its picture in column 4 and its text in column 5, importance in
    // row 1 and rating in row 2.
    legend->addWidget(hint, 0, 0, 1, 10);
    for (int i = 0; i < 5; ++i) {
        const int imp = ImportanceScale()[i];
        legend->addWidget(PictureLabel(panel3D1_, FeaturePictureDelegate::Picture(
                                                      FeaturePicture::Importance, imp)),
                          1, i * 2);
        legend->addWidget(new QLabel(ImportanceLegend(imp), panel3D1_), 1, i * 2 + 1);
        const int rating = RatingScale()[i];
        legend->addWidget(PictureLabel(panel3D1_, FeaturePictureDelegate::Picture(
                                                      FeaturePicture::Rating, rating)),
                          2, i * 2);
        legend->addWidget(new QLabel(RatingLegend(rating), panel3D1_), 2, i * 2 + 1);
    }

    panel3D2_ = new QWidget(elsParms);
    panel3D2_->setObjectName(QStringLiteral("Panel3D2"));
    auto* pm = new QGridLayout(panel3D2_);
    pm->setContentsMargins(4, 0, 4, 0);
    pm->addWidget(PictureLabel(panel3D2_, FeaturePictureDelegate::Picture(FeaturePicture::Plus, 0)),
                  0, 0);
    pm->addWidget(new QLabel(DllLoadString(24372), panel3D2_), 0, 1);
    pm->addWidget(
        PictureLabel(panel3D2_, FeaturePictureDelegate::Picture(FeaturePicture::Minus, 0)), 1, 0);
    pm->addWidget(new QLabel(DllLoadString(24371), panel3D2_), 1, 1);
    // Both legends sit in the same bar, and cmdDisplay_Click switches between them.
    panel3D2_->hide();
}

// The controls' signals to the window's handlers.
void frmFBA::ConnectControls() {
    connect(itbView_, &QTabBar::currentChanged, this, &frmFBA::itbView_Click);
    connect(cmdNext_, &QPushButton::clicked, this, &frmFBA::cmdNext_Click);
    connect(cmdPrev_, &QPushButton::clicked, this, &frmFBA::cmdPrev_Click);
    connect(tgrdView_, &QTableView::clicked, this, &frmFBA::tgrdView_Click);
    connect(tgrdView_, &QTableView::doubleClicked, this, &frmFBA::tgrdView_DblClick);
    // The clicked signal comes from the left button, so the click handler is called here for the
    // right one: it closes the pick lists, or toggles a summary heading, before the menu opens.
    // For a scroll area the position is relative to the viewport, which is why the viewport maps
    // it to the screen.
    connect(tgrdView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        tgrdView_Click(tgrdView_->indexAt(pos));
        Q_EMIT editMenuRequested(tgrdView_->viewport()->mapToGlobal(pos));
    });
    // The selection model came into being with setModel in MakeGrid. Setting another model on the
    // table would replace it and leave this connection on the old one.
    connect(tgrdView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmFBA::tgrdView_RowChange);
}

// ---- Texts and preparing the views --------------------------------------------------------------

void frmFBA::LocalizeForm() {
    setWindowTitle(DllLoadString(25008));
    cmdPrev_->setToolTip(DllLoadString(23850));
    cmdNext_->setToolTip(DllLoadString(23851));
}

// Rebuilds what depends on the comparison's views, but does not draw the current view;
// cmdDisplay_Click does that afterwards.
void frmFBA::PrepFeatureView() {
    GuardedVoid(TraceCat::Views, kModule, "PrepFeatureView", [&] {
        const FeatureData& d = Features();
        setWindowTitle(DllLoadString(25008));
        {
            // Removing and adding tabs changes the current index. Without the blocker,
            // currentChanged would reach itbView_Click and refresh the window while the bar is
            // half filled.
            const QSignalBlocker block(itbView_);
            while (itbView_->count() > 0) itbView_->removeTab(0);
            // Views count from 1 and tabs from 0, so view v becomes tab v - 1. The second test
            // guards the list itself: with ViewCount 4 but entries 0 to 3, tabs are made for views
            // 1 to 3.
            for (int v = 1; v <= d.ViewCount && v < d.views.size(); ++v)
                itbView_->addTab(d.views[v].Caption);
            // No tab matches -1, so the next ChangeView selects its tab even when the view number
            // is the same as before.
            shownTab_ = -1;
        }
        // A tab bar filled while its window is hidden keeps the empty bar's height in the
        // layout until it is told that its size changed.
        itbView_->updateGeometry();
        FeatureTableLayout imp;
        imp.rows = 5;
        imp.columns = {{DllLoadString(25006), 14, false},
                       {DllLoadString(25009), 14, false},
                       {DllLoadString(25010), 10, false}};
        // The layout goes into the model first, as the view takes its columns from there.
        importanceModel_->setLayout(imp);
        ApplyWidths(tgrdImportance_, imp);
        FeatureTableLayout req;
        req.rows = 6;
        req.columns = {{DllLoadString(25011), 14, true},
                       {DllLoadString(25012), 14, true},
                       {DllLoadString(25010), 10, false}};
        reqModel_->setLayout(req);
        ApplyWidths(tgrdReq_, req);
        // Each column at least as wide as its texts (the descriptions are longer than the
        // lists' design widths), and each list as large as its columns and rows.
        for (QTableView* list : {tgrdImportance_, tgrdReq_}) {
            QHeaderView* header = list->horizontalHeader();
            header->setStretchLastSection(false);
            // The widest of three wins: a column 92 wide with texts needing 140 and a heading
            // needing 60 becomes 140. The cast is needed because QTableView makes
            // sizeHintForColumn protected while its base class has it public.
            for (int c = 0; c < list->model()->columnCount(); ++c)
                list->setColumnWidth(
                    c, std::max({list->columnWidth(c),
                                 static_cast<QAbstractItemView*>(list)->sizeHintForColumn(c),
                                 header->sectionSizeHint(c)}));
            // With both scroll bars off, anything beyond the list's edge could not be reached, so
            // its size is the sum of columns and rows plus the heading and the frame on both
            // sides. This has to follow the width loop, and the last column must not stretch.
            const int frame = 2 * list->frameWidth();
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->resize(header->length() + frame,
                         header->sizeHint().height() + list->verticalHeader()->length() + frame);
        }
        // The label may still hold a view of an earlier comparison: 6 with only 4 views goes back
        // to 1. With no views at all, setCurrentView refuses 1 as well and the number stays.
        if (currentView() > viewCount()) setCurrentView(1);
        panel3D1_->show();
    });
}

// ---- Current view and gallery -------------------------------------------------------------------

int frmFBA::currentView() const {
    // Text that is not a number counts as view 1.
    bool ok = false;
    const int v = lblView_->text().toInt(&ok);
    return ok ? v : 1;
}

// Changes the number alone; tabs, table and scores follow at the next cmdDisplay_Click. A view out
// of range is ignored without a message, and the old one stays.
void frmFBA::setCurrentView(int view) {
    if (view < 1 || view > viewCount()) return;
    lblView_->setText(QString::number(view));
}

int frmFBA::currentGallery() const { return lblGallery_->text().toInt(); }
// Takes any number. EnableGallerysForView puts a category view back to 0, and ChangeGallery
// answers an unknown gallery with a message.
void frmFBA::setCurrentGallery(int gallery) { lblGallery_->setText(QString::number(gallery)); }
int frmFBA::viewCount() const { return std::min(Features().ViewCount, MaxFeatureViews); }
bool frmFBA::summaryShown() const { return Features().isSummaryView(currentView()); }
// Read from the tab bar, not from the label. Between setCurrentView and the next ChangeView it
// still gives the old tab, and with no tabs it is 0. On the summary tab it is the summary's own
// number, not that of a category with features.
int frmFBA::category() const { return itbView_->currentIndex() + 1; }

// Index 0 is the primary product; any other index gives the other product, so the array is not
// read out of range.
QString frmFBA::scoreText(int i) const { return lblResults_[i == 0 ? 0 : 1]->text(); }

// ---- Showing a view: tab, table or graph, scores ------------------------------------------------

void frmFBA::cmdDisplay_Click() {
    GuardedVoid(TraceCat::Views, kModule, "cmdDisplay_Click", [&] {
        // An open pick list edits a row of the table being replaced, so it closes first.
        // ChangeView comes before ChangeGallery because it may reset the gallery that the latter
        // reads.
        HidePickLists();
        ChangeView();
        ChangeGallery();
        const bool summary = summaryShown();
        panel3D1_->setVisible(!summary);
        panel3D2_->setVisible(summary);
        // Runs after the panels are switched, since it does nothing while the category legend is
        // hidden.
        FitLegend();
        // Sent last, so that receivers asking the window for its view or gallery get the state now
        // on screen.
        Q_EMIT displayed(currentView(), currentGallery());
    });
}

void frmFBA::ChangeView() {
    const int v = currentView();
    // Both tests are needed. Right after PrepFeatureView, view 1 equals previousView_, but its tab
    // 0 differs from shownTab_ at -1, so the tab is still selected.
    if (v - 1 != shownTab_ || v != previousView_) {
        const QSignalBlocker block(itbView_);
        itbView_->setTabEnabled(v - 1, true);
        itbView_->setCurrentIndex(v - 1);
        shownTab_ = v - 1;
        EnableGallerysForView();
        previousView_ = v;
    }
    // Repeated outside the test for the case where the gallery changed and the view did not:
    // gallery 1 set on a category view that is already shown is put back to 0 here.
    EnableGallerysForView();
}

void frmFBA::EnableGallerysForView() {
    // Category views have the table only; the summary has the table and the graph.
    if (!summaryShown() && currentGallery() != 0) setCurrentGallery(0);
}

void frmFBA::ChangeGallery() {
    // Drawing records a calculation error instead of reporting it. The record is emptied first, so
    // an error found at the end belongs to this refresh.
    ClearCalcError();
    switch (currentGallery()) {
    case 0:
        pnlGraph_->hide();
        DisplayTable();
        // DisplayTable restores the visibility it found, so coming from the graph the table would
        // stay hidden without this call.
        tgrdView_->show();
        break;
    case 1:
        tgrdView_->hide();
        DisplayGraph();
        break;
    default: MsgBox(DllLoadString(1045), MsgStyle::OkOnly); break;
    }
    previousGallery_ = currentGallery();
    // Held as a copy, because the record is cleared before the message uses its number and text.
    const CalcError err = RecordedCalcError();
    if (err.number != 0) {
        ClearCalcError();
        DisplayViewCalcErrorMsg(err.number, err.text);
    }
}

// Also called after adding or deleting features. The table is hidden while its layout changes,
// then given back its former visibility. If the window itself was not visible, that means hidden,
// until ChangeGallery shows the table.
void frmFBA::DisplayTable() {
    const bool visible = tgrdView_->isVisible();
    tgrdView_->hide();
    const FeatureData& d = Features();
    const FeatureTableLayout layout =
        summaryShown() ? FeatureSummaryTableSetup(d, Prefs().UseFixedColInTGrid)
                       : FeatureTableSetup(d, Prefs().UseFixedColInTGrid, currentView());
    viewModel_->setLayout(layout);
    ApplyWidths(tgrdView_, layout);
    // Set after the widths, so the last column gives up its computed width and fills the rest of
    // the table.
    tgrdView_->horizontalHeader()->setStretchLastSection(true);
    // The layout counts rows from 1 and the model from 0: currentRow 3 selects index 2. A value of
    // 0 or beyond the last row leaves the selection alone. Moving to another row also runs
    // tgrdView_RowChange, which updates the help topic.
    if (layout.currentRow > 0 && layout.currentRow <= layout.rows)
        tgrdView_->setCurrentIndex(viewModel_->index(layout.currentRow - 1, 0));
    tgrdView_->setVisible(visible);
    DisplayResults();
}

// Draws the summary's chart whatever the current view is. It relies on EnableGallerysForView
// having reset gallery 1 on category views.
void frmFBA::DisplayGraph() {
    graView_->setDescription(FeatureSummaryGraphShow(Features()));
    DisplayResults();
    pnlGraph_->show();
    graView_->show();
}

void frmFBA::DisplayResults() {
    const FeatureData& d = Features();
    const QString score = DllLoadString(24670);
    double p = 0, o = 0;
    QString prefix;
    // The summary's scores are in the last entry of SummaryRows, the full list rather than the one
    // shown with categories collapsed. An empty list, or a view beyond the list of views, leaves
    // both scores at 0.
    if (summaryShown()) {
        if (!d.SummaryRows.isEmpty()) {
            p = d.SummaryRows.last().Primary;
            o = d.SummaryRows.last().Other;
        }
        prefix = DllLoadString(24669) + QLatin1Char(' ');
    } else if (currentView() < d.views.size()) {
        p = d.views[currentView()].PrimaryTotal;
        o = d.views[currentView()].OtherTotal;
    }
    lblResults_[0]->setText(prefix + d.PrimaryProductName + score + QLatin1Char(' ') +
                            Fmt(p, 2, false));
    lblResults_[1]->setText(prefix + d.OtherProductName + score + QLatin1Char(' ') +
                            Fmt(o, 2, false));
    lblResults_[0]->show();
    lblResults_[1]->show();
    // New score texts can be wider or narrower and so change the room left for the legend.
    FitLegend();
}

// The legend's texts in the window's font where the lower bar has room for them; on a narrow
// window in a smaller one, down to four fifths of it, so that no text is cut.
void frmFBA::FitLegend() {
    QWidget* bar = panel3D1_->parentWidget();
    QLayout* layout = bar->layout();
    // isVisibleTo looks at the panel's own state within the bar, so the fitting also works before
    // the window is on screen; while the summary legend is up there is nothing to fit.
    if (!layout || !panel3D1_->isVisibleTo(bar)) return;
    const QMargins m = layout->contentsMargins();
    const int scores =
        std::max(lblResults_[0]->sizeHint().width(), lblResults_[1]->sizeHint().width());
    // A bar 632 wide with margins 4 and 15, two buttons of 28, scores 150 wide and spacing 6
    // leaves 632 - 19 - 56 - 150 - 24 = 383. There are four gaps between five items; spacing can
    // be negative when it is not uniform, hence the max.
    const int room = bar->width() - m.left() - m.right() - cmdPrev_->width() - cmdNext_->width() -
                     scores - 4 * std::max(0, layout->spacing());
    // Starts from the bar's font, not the legend's last one, so the legend grows back when the
    // window is widened.
    const QFont base = bar->font();
    // A font set in pixels reports a point size of -1, so the shrinking then works on its pixel
    // size.
    const bool points = base.pointSizeF() > 0;
    const qreal full = points ? base.pointSizeF() : qreal(base.pixelSize());
    QFont f = base;
    // Shrinks by a twentieth of the full size each time: 10, 9.5, 9, 8.5, 8 points. It stops at
    // the first size that fits or at the lower limit, even if the legend is still too wide there.
    for (qreal size = full;; size -= full / 20) {
        if (points)
            f.setPointSizeF(size);
        else
            f.setPixelSize(qRound(size));
        panel3D1_->setFont(f);
        if (panel3D1_->sizeHint().width() <= room || size <= full * 0.8) break;
    }
}

FeatureCell frmFBA::cell(int row, int col) const {
    if (summaryShown()) return FeatureSummaryTableShow(Features(), row, col);
    return FeatureTableShow(Features(), row, col, currentView());
}

// ---- Moving between views -----------------------------------------------------------------------

void frmFBA::itbView_Click(int index) {
    // The bar reports -1 when it has no tabs.
    if (index < 0) return;
    // A signal for the view already current causes no second refresh.
    if (index != currentView() - 1) {
        setCurrentView(index + 1);
        cmdDisplay_Click();
    }
}

void frmFBA::cmdNext_Click() {
    // Stops at the last view with a beep instead of going round to the first.
    if (currentView() < viewCount()) {
        setCurrentView(currentView() + 1);
        cmdDisplay_Click();
    } else {
        WarningBeep();
    }
}

void frmFBA::cmdPrev_Click() {
    if (currentView() > 1) {
        setCurrentView(currentView() - 1);
        cmdDisplay_Click();
    } else {
        WarningBeep();
    }
}

// ---- The table: help topic, summary categories, pick lists --------------------------------------

void frmFBA::tgrdView_RowChange() {
    if (summaryShown()) {
        helpTopic_ = kSummaryHelp;
        return;
    }
    // The model's row index serves directly as the feature's number, because the first grid row is
    // not a feature: the third grid row has index 2 and holds feature 2.
    const Feature* f = Features().row(category(), tgrdView_->currentIndex().row());
    // No feature, or a topic of 1 or less, gives 0.
    helpTopic_ = f && f->Help > 1 ? f->Help : 0;
}

void frmFBA::tgrdView_Click(const QModelIndex& index) {
    GuardedVoid(TraceCat::Events, kModule, "tgrdView_Click", [&] {
        if (!summaryShown()) {
            HidePickLists();
            return;
        }
        QCoreApplication::processEvents();
        if (!index.isValid()) return;
        const int row = index.row() + 1;
        // The column is recognised by its heading text, here and in the double-click, so the tests
        // do not depend on column positions.
        const QString header =
            viewModel_->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
        const QString text = cell(row, 2).text;
        // A heading by its kind: a feature named "... Score:" does not toggle anything.
        const QList<SummaryRow>& shown = Features().SummaryDisplayRows;
        const bool heading = row <= shown.size() && shown[row - 1].Kind == SummaryKind::Heading;
        if (row > 1 && header == QStringLiteral("+/-") && heading) {
            ToggleSummaryCategory(Features(), text);
            // Toggling changes which rows are shown, so the layout is worked out again, and the
            // current cell is set back to the row and column that were clicked. Column widths are
            // left as they are.
            const FeatureTableLayout layout =
                FeatureSummaryTableSetup(Features(), Prefs().UseFixedColInTGrid);
            viewModel_->setLayout(layout);
            tgrdView_->setCurrentIndex(viewModel_->index(row - 1, index.column()));
        }
    });
}

void frmFBA::tgrdView_DblClick(const QModelIndex& index) {
    GuardedVoid(TraceCat::Events, kModule, "tgrdView_DblClick", [&] {
        // The first grid row is not a feature and opens nothing.
        if (!index.isValid() || index.row() + 1 <= 1) return;
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        if (col == 1) {
            if (!summaryShown()) mnuEditItem_Click(13);
            return;
        }
        if (summaryShown()) return;
        const FeatureData& d = Features();
        const Feature* f = d.row(category(), row - 1);
        if (!f || IsAddRow(*f) || f->Name.isEmpty()) return;
        const QString header =
            viewModel_->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
        // Remembered before the list opens, because ChoosePick runs later and has nothing else to
        // tell it which feature and product to change. Grid row 4 gives pickRow_ 3.
        pickRow_ = row - 1;
        pickColumn_ = col;
        if (header == DllLoadString(25006)) {
            // A value not on the scale gives -1 + 1 = 0, which OpenPickList takes as no row to
            // preselect.
            OpenPickList(tgrdImportance_, ImportanceScale().indexOf(f->Importance) + 1);
        } else if (header == d.PrimaryProductName || header == d.OtherProductName) {
            const bool other = header == d.OtherProductName;
            // The rating is cut to a whole number for the lookup: 3.7 preselects the row of 3.
            const double v = other ? f->Other : f->Primary;
            OpenPickList(tgrdReq_, RatingScale().indexOf(static_cast<int>(v)) + 1);
        }
    });
}

void frmFBA::OpenPickList(QTableView* list, int listRow) {
    // Table and lists share the same parent, so the table's geometry can be used for move()
    // directly. In a table at 0 and 600 wide, a list 200 wide lands at x = 200; one 700 wide would
    // start at -50 and is held at 0.
    const QRect area = tgrdView_->geometry();
    int x = area.x() + (area.width() - list->width()) / 2;
    int y = area.y() + (area.height() - list->height()) / 2;
    if (x <= area.x()) x = area.x();
    if (y <= area.y()) y = area.y();
    list->move(x, y);
    if (listRow >= 1) list->setCurrentIndex(list->model()->index(listRow - 1, 0));
    list->show();
    list->raise();
    // The focus is what makes the list work: Enter and Escape reach the event filter through it,
    // and losing it closes the list.
    list->setFocus();
}

void frmFBA::ChoosePick(QTableView* list) {
    GuardedVoid(TraceCat::Events, kModule,
                list == tgrdImportance_ ? "tgrdImportance_Click" : "tgrdReq_Click", [&] {
                    FeatureData& d = Features();
                    // Reached by a click and by Enter alike, so the choice is read from the list's
                    // current row and not from a clicked index.
                    const int listRow = list->currentIndex().row() + 1;
                    bool changed = false;
                    if (list == tgrdImportance_) {
                        changed = ChooseImportance(d, category(), pickRow_, listRow);
                    } else {
                        // The rating list serves both products; the heading of the column it was
                        // opened on says which one. The fourth argument of ChooseRating is true
                        // for the primary product.
                        const QString header =
                            viewModel_->headerData(pickColumn_ - 1, Qt::Horizontal, Qt::DisplayRole)
                                .toString();
                        if (header == d.OtherProductName)
                            changed = ChooseRating(d, category(), pickRow_, false, listRow);
                        else if (header == d.PrimaryProductName)
                            changed = ChooseRating(d, category(), pickRow_, true, listRow);
                    }
                    MarkChanged();
                    // The summary is derived from the features, so it is rebuilt before the scores
                    // are shown again.
                    if (changed) BuildSummaryViewContent(d);
                    DisplayResults();
                    HidePickLists();
                    viewModel_->refresh();
                    tgrdView_->setFocus();
                });
}

void frmFBA::HidePickLists() {
    tgrdImportance_->hide();
    tgrdReq_->hide();
}

bool frmFBA::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel3D1_->parentWidget() && event->type() == QEvent::Resize) FitLegend();
    auto* list = qobject_cast<QTableView*>(watched);
    if (list && (list == tgrdImportance_ || list == tgrdReq_)) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ChoosePick(list);
                // Swallows the key, so the list's own key handling does not act on it after the
                // choice.
                return true;
            }
            if (key == Qt::Key_Escape) {
                HidePickLists();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the list drops the pick and changes nothing. The event itself still goes on
            // to the list.
            list->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Edit and Options commands, closing ---------------------------------------------------------

void frmFBA::mnuEditItem_Click(int item) {
    GuardedVoid(TraceCat::Events, kModule, "mnuEditItem_Click", [&] {
        FeatureData& d = Features();
        const int c = category();
        // Adding and deleting need a category, which the summary tab is not.
        if (summaryShown() && item != 13) return;
        switch (item) {
        case 11: {
            frmFBAadd dlg(QString(), QString(), this);
            if (dlg.exec() != QDialog::Accepted) return;
            MarkChanged();
            if (!AddFeature(d, c, dlg.featureName(), dlg.benefitText())) return;
            BuildSummaryViewContent(d);
            DisplayTable();
            break;
        }
        case 12: {
            frmDeleteFB dlg(this);
            // Each entry carries its row number, so features with the same name stay distinct.
            // Empty rows and the add row are not offered.
            for (int r = 1; r <= MaxFeatureRows; ++r) {
                const Feature* f = d.row(c, r);
                if (f && !f->Name.isEmpty() && !IsAddRow(*f)) dlg.addItem(f->Name, r);
            }
            if (dlg.exec() != QDialog::Accepted) return;
            // The dialog reports what stays, not what goes: with rows 1, 2 and 3 and the second
            // removed, it passes 1 and 3. The features are untouched until it is accepted, so
            // cancelling keeps them all.
            KeepFeatures(d, c, dlg.remainingRows());
            BuildSummaryViewContent(d);
            MarkChanged();
            DisplayTable();
            break;
        }
        case 13: ShowFeature(); break;
        default: break;
        }
    });
}

void frmFBA::ShowFeature() {
    // Reuses the add dialog, filled with the feature's texts. Its result is not read, so nothing
    // typed there is written back here.
    const Feature* f = Features().row(category(), tgrdView_->currentIndex().row());
    if (!f) return;
    frmFBAadd dlg(f->Name, f->Benefit, this);
    dlg.exec();
}

bool frmFBA::ChangeProductName() {
    frmFBAIntro dlg(this);
    if (dlg.exec() != QDialog::Accepted) return false;
    // The product name appears in column headings and score labels, so the whole view is
    // refreshed. Cancelling leaves the window as it was.
    cmdDisplay_Click();
    return true;
}

void frmFBA::closeEvent(QCloseEvent* event) {
    // Without a canClose function the window closes unasked. A refusal ignores the event before
    // the open flag or the signal is touched.
    if (canClose && !canClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // Cleared before the signal, so receivers of closed() already find the window marked as not
    // open.
    SetFeatureWindowOpen(false);
    Q_EMIT closed();
}

}  // namespace quillon
