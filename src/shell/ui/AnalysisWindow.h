#pragma once
// The analysis window as the frame holds it: the results window inside a child window of the
// frame, with the menus of the analysis (File, Edit, View, Options, Window, Help).

#include <QObject>
#include <QPointer>

#include "shell/ui/ChildWindow.h"

namespace quillon {

class ChildSubWindow;
class MenuSet;
class frmMDI;
class frmRisk;
class frmView;

class AnalysisWindow : public QObject {
    Q_OBJECT
public:
    explicit AnalysisWindow(frmMDI* frame);
    ~AnalysisWindow() override;

    frmView* view() const { return view_; }
    ChildSubWindow* subWindow() const { return sub_; }
    MenuSet* menus() const { return menus_; }
    bool isActive() const;

    // View-menu check marks: the current view, the display mode.
    void setViewChecks(int view);
    void setDisplayChecks(int mode);

    // The sensitivity and risk window: opened or brought to the front; refreshed after a model
    // run; closed with the analysis window.
    void showRisk();
    void refreshRisk();
    frmRisk* risk() const;

Q_SIGNALS:
    void windowClosed();

private:
    void buildMenus();
    void onViewShown(int view);

    frmMDI* frame_;
    QPointer<ChildSubWindow> sub_;
    QPointer<frmView> view_;
    MenuSet* menus_;
    QPointer<frmRisk> risk_;
};

}  // namespace quillon
