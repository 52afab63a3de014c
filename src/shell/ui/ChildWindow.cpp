#include "shell/ui/ChildWindow.h"

#include <QCloseEvent>

namespace quillon {

void ChildSubWindow::closeEvent(QCloseEvent* e) {
    if (queryClose && !queryClose()) {
        e->ignore();
        return;
    }
    // The base class asks the contained window, which may still refuse.
    QMdiSubWindow::closeEvent(e);
    if (e->isAccepted()) emit closing();
}

}  // namespace quillon
