#pragma once
// The feature comparison window as the frame holds it: the comparison window inside a child
// window of the frame, with its menus (File, Edit, View, Options, Window, Help).

#include <QObject>
#include <QPointer>

#include "shell/ui/ChildWindow.h"

namespace quillon {

class MenuSet;
class frmMDI;
class frmFBA;

class FeatureWindow : public QObject {
    Q_OBJECT
public:
    explicit FeatureWindow(frmMDI* frame);
    ~FeatureWindow() override;

    frmFBA* view() const { return view_; }
    ChildSubWindow* subWindow() const { return sub_; }
    MenuSet* menus() const { return menus_; }

    // Rebuilds the View items for the comparison's views (PrepFeatureView's menu part).
    void prepareViewItems();
    // Check marks and enabled items for the view and gallery shown.
    void onDisplayed(int view, int gallery);

Q_SIGNALS:
    void windowClosed();

private:
    void buildMenus();

    frmMDI* frame_;
    QPointer<ChildSubWindow> sub_;
    QPointer<frmFBA> view_;
    MenuSet* menus_;
};

}  // namespace quillon
