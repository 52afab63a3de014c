#pragma once
// A child window of the frame whose close can be refused (the launcher minimizes instead, the
// analysis window asks about unsaved changes).

#include <QMdiSubWindow>
#include <functional>

namespace quillon {

class ChildSubWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit ChildSubWindow(QWidget* parent = nullptr) : QMdiSubWindow(parent) {}
    // Asked when the window is about to close; false keeps it open.
    std::function<bool()> queryClose;

Q_SIGNALS:
    void closing();

protected:
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace quillon
