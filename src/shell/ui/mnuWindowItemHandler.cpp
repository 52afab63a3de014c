// The Window menu: cascade, tile, arrange the minimized child windows along the bottom.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmMDI.h"
#include "support/ProcFrame.h"

namespace quillon {

// Arranges the child windows through the frame's QMdiArea, which does the cascading and tiling
// itself. Minimized windows are lined up here, left to right in the order they were created.
void mnuWindowItemHandler(int item) {
    GuardedVoid(TraceCat::Events, "MENUS", "mnuWindowItemHandler", [&] {
        if (Item::IsSeparator(item) || !MenuCommandAvailable(MenuKind::Window, item)) return;
        frmMDI* f = MainFrame();
        if (!f) return;
        QMdiArea* area = f->mdiArea();
        switch (item) {
        case Item::WinCascade: area->cascadeSubWindows(); break;
        case Item::WinTile: area->tileSubWindows(); break;
        case Item::WinArrange: {
            int x = 0;
            const int bottom = area->viewport()->height();
            for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder)) {
                if (!s->isMinimized()) continue;
                // In an area 600 high, two minimized windows of 160 by 30 go to (0, 570) and (160,
                // 570).
                s->move(x, bottom - s->height());
                x += s->width();
            }
            break;
        }
        default: break;
        }
    });
}

}  // namespace quillon
