#pragma once
// The feature/benefit comparison window: one tab per category, where importance and ratings are
// picked from small lists opened by double-click, and a last tab with the summary (categories
// expand and collapse) and its bar chart. Menus and toolbar belong to the frame, which drives
// the window through the public calls below.

#include <QTableView>
#include <QWidget>
#include <functional>

#include "features/FeatureViews.h"
#include "features/ui/FeatureGridModel.h"
#include "features/ui/FeaturePictureDelegate.h"

class QLabel;
class QPushButton;
class QTabBar;

namespace quillon {

class ChartPaneWidget;

class frmFBA : public QWidget {
    Q_OBJECT
public:
    explicit frmFBA(QWidget* parent = nullptr);
    ~frmFBA() override;

    // Prepares tabs and pick lists for the current comparison's views.
    void PrepFeatureView();
    // The current view 1..n (hidden label lblView) and gallery 0 table, 1 graph (lblGallery).
    int currentView() const;
    void setCurrentView(int view);
    int currentGallery() const;
    void setCurrentGallery(int gallery);
    int viewCount() const;
    bool summaryShown() const;

    // Full refresh: tab, gallery, legend panels, score labels.
    void cmdDisplay_Click();
    void cmdNext_Click();
    void cmdPrev_Click();

    // Edit items 11 add, 12 delete, 13 show the current feature.
    void mnuEditItem_Click(int item);
    // Options: change the other product's name. True when it was changed.
    bool ChangeProductName();

    QString scoreText(int i) const;
    QTableView* table() const { return tgrdView_; }
    QTableView* importanceList() const { return tgrdImportance_; }
    QTableView* ratingList() const { return tgrdReq_; }
    ChartPaneWidget* chart() const { return graView_; }
    // The table's cell (row, col) from 1, as the fetch routine gives it.
    FeatureCell cell(int row, int col) const;
    // The help topic of the current feature (0: none).
    int tableHelpTopic() const { return helpTopic_; }

    // Asked before the window closes (the unsaved-changes question); false keeps it open.
    std::function<bool()> canClose;

Q_SIGNALS:
    // After every refresh: the view and gallery shown, which the menus and toolbar follow.
    void displayed(int view, int gallery);
    // The right button was pressed on the table: the Edit menu pops up at globalPos.
    void editMenuRequested(const QPoint& globalPos);
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitLegend();
    // The parts of the window, made in this order by the constructor.
    void BuildGallery();
    void BuildPickLists();
    QWidget* BuildLowerBar();
    void BuildLegends(QWidget* elsParms);
    void ConnectControls();
    void LocalizeForm();
    void itbView_Click(int index);
    void ChangeView();
    void EnableGallerysForView();
    void ChangeGallery();
    void DisplayTable();
    void DisplayGraph();
    void DisplayResults();
    void tgrdView_Click(const QModelIndex& index);
    void tgrdView_DblClick(const QModelIndex& index);
    void tgrdView_RowChange();
    void OpenPickList(QTableView* list, int listRow);
    void ChoosePick(QTableView* list);
    void HidePickLists();
    void ShowFeature();
    int category() const;

    QTabBar* itbView_;
    QWidget* elsGallery_;
    QTableView* tgrdView_;
    FeatureGridModel* viewModel_;
    QWidget* pnlGraph_;
    ChartPaneWidget* graView_;
    QTableView* tgrdImportance_;
    QTableView* tgrdReq_;
    FeatureGridModel* importanceModel_;
    FeatureGridModel* reqModel_;
    QPushButton* cmdPrev_;
    QPushButton* cmdNext_;
    QWidget* panel3D1_;
    QWidget* panel3D2_;
    QLabel* lblResults_[2];
    QLabel* lblView_;
    QLabel* lblGallery_;
    int previousView_ = 1;
    int previousGallery_ = -1;
    int shownTab_ = -1;
    int pickRow_ = 0;     // the feature row a pick list edits
    int pickColumn_ = 0;  // the table column it was opened on
    int helpTopic_ = 0;
};

}  // namespace quillon
