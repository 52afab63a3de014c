#pragma once
// The analysis window: seven result views, each with its table, chart and results text, and the
// presentation text kept for the presentation-text window. Menus and toolbar belong to the frame,
// which drives this window through the public calls below.

#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTabBar;
class QTextEdit;

namespace quillon {

class ChartPaneWidget;
class ResultGridWidget;

class frmView : public QWidget {
    Q_OBJECT
public:
    explicit frmView(QWidget* parent = nullptr);
    ~frmView() override;

    // The current view, 1..7 (kept as the text of the hidden label lblView). No refresh.
    int currentView() const;
    void setCurrentView(int view);
    // The view whose tab is selected.
    int shownView() const { return shownView_; }

    // Full refresh of the current view: tab, table, chart, both texts.
    void cmdDisplay_Click();

    // 1 table only, 2 graph only, 3 table and graph: the program-wide display mode of the
    // document state, which this window lays its panes out by.
    int displayMode() const;
    void setDisplayMode(int mode);

    // The presentation text of the current view (the hidden txtView).
    QString presentationText() const;
    QString resultsText() const;

    // Asked before the window closes (the frame's unsaved-changes question); false keeps it open.
    std::function<bool()> canClose;

Q_SIGNALS:
    void viewShown(int view);
    void displayModeChanged(int mode);
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void LocalizeForm();
    void itbView_Click(int index);
    void ChangeView();
    void ChangeGallery();
    void DisplayTable();
    void DisplayGraph();
    void DisplayTexts();
    void applyPaneSizes();

    QTabBar* itbView_;
    QSplitter* splitter_;
    QWidget* tablePane_;
    QWidget* pnlGraph_;
    ResultGridWidget* tgrdView_;
    QPlainTextEdit* txtView_;
    ChartPaneWidget* graView_;
    QTextEdit* txtResults_;
    QLabel* lblView_;
    int shownView_ = 0;
    // Share of the view area the table pane takes with table and graph shown: half when the
    // window opens, then wherever the user drags the divider.
    double tableShare_ = 0.5;
    // Until the user drags the divider the table takes the width its columns need when the
    // chart keeps a useful width beside it.
    bool shareMoved_ = false;
};

}  // namespace quillon
