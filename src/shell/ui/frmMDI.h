#pragma once
// The main frame: a multiple-document frame with the toolbar at the top and the status line at
// the bottom (status text, document name, modified indicator, clock). It shows the menus of its
// active child window.

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include "shell/ui/Mdi.h"

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTimer;
class QToolBar;

namespace quillon {

class MenuSet;
class frmExpert;

enum class ChildKind { Launcher, Analysis, Feature, Other };

class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    frmMDI();
    ~frmMDI() override;

    // The load handler: captions, position, defaults, launcher, splash wait, introduction.
    void Form_Load();

    QMdiArea* mdiArea() const { return mdi_; }
    frmExpert* launcher() const { return launcher_; }
    QMdiSubWindow* launcherWindow() const { return launcherSub_; }
    MenuSet* frameMenus() const { return menus_; }

    // Status line.
    void setStatusText(const QString& text);  // as shown (UpdateStatusLine builds it)
    QString statusText() const;
    void setFileNameText(const QString& text);
    QString fileNameText() const;
    QString dirtyText() const;
    QString clockText() const;
    void updateClock();
    void updateDirtyIndicator();
    // The title: the application title, with the document's name while a document is open.
    void updateTitle();
    // F1: help on the active child window.
    QAction* helpAction() const { return helpAction_; }

    // Toolbar (nullptr until a document window first shows it). The buttons are those of the
    // strip shown: the analysis strip or the feature comparison's.
    QToolBar* toolbar() const { return toolbar_; }
    ToolbarStrip toolbarStrip() const { return strip_; }
    QAction* toolbarButton(int index) const;
    int toolbarButtonCount() const { return buttons_.size(); }
    int toolbarButtonGroup(int index) const;
    void changeToolbar(ToolbarStrip strip);
    void setDisplayModeButton(int mode);  // presses button 6, 7 or 8
    void manageTbr(int view);             // previous/next buttons by the view shown
    // The feature strip for the comparison's view shown: print, previous, next and the two
    // gallery buttons enabled by the kind of view, the button of the gallery shown pressed.
    void setFeatureStripState(int view, int gallery, bool summary, bool printAvailable);

    // Child windows and their menus.
    void registerChild(QMdiSubWindow* sub, MenuSet* menus, ChildKind kind);
    void unregisterChild(QMdiSubWindow* sub);
    ChildKind activeChildKind() const;
    void showMenusOf(QMdiSubWindow* sub);
    void showTraceItems();
    void applyAvailability();

    bool unloading() const { return unloading_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LocalizeForm();
    bool QueryUnload();
    void Form_Unload();
    void buildToolbar();
    void buildFrameMenus();
    void onSubWindowActivated(QMdiSubWindow* sub);
    void toolbarClicked(int index);

    QMdiArea* mdi_;
    QToolBar* toolbar_ = nullptr;
    ToolbarStrip strip_ = ToolbarStrip::Analysis;
    QList<QAction*> buttons_;  // the strip shown
    QList<int> groups_;
    QList<QAction*> analysisButtons_;
    QList<QAction*> featureButtons_;
    QActionGroup* displayGroup_ = nullptr;
    QActionGroup* galleryGroup_ = nullptr;
    QAction* helpAction_ = nullptr;
    QLabel* pnlStatusText_;
    QLabel* pnlFileName_;
    QLabel* pnlStatusDirty_;
    QLabel* pnlClock_;
    QList<QPushButton*> devButtons_;
    QTimer* clock_;
    MenuSet* menus_ = nullptr;
    frmExpert* launcher_ = nullptr;
    QMdiSubWindow* launcherSub_ = nullptr;
    QHash<QMdiSubWindow*, MenuSet*> childMenus_;
    QHash<QMdiSubWindow*, ChildKind> childKinds_;
    QPointer<QMdiSubWindow> menusShownFor_;
    QString analysisTips_;
    QString featureTips_;
    bool unloading_ = false;
    bool unloaded_ = false;
};

}  // namespace quillon
