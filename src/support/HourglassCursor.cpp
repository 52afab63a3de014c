// The wait pointer of the hourglass, on the GUI application's override cursor stack.

#include "support/HourglassCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include "support/CoreEvents.h"

namespace quillon {

namespace {

bool g_cursorSet = false;  // an override cursor of ours is on the application's stack

QGuiApplication* GuiApp() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

}  // namespace

void ConnectHourglassCursor() {
    static bool connected = false;
    if (connected) return;
    connected = true;
    CoreEvents& e = Events();
    QObject::connect(&e, &CoreEvents::hourglassShown, &e, [] {
        if (!GuiApp()) return;
        // A wait pointer someone else put up stays theirs to take back.
        const QCursor* cur = QGuiApplication::overrideCursor();
        if (!cur || cur->shape() != Qt::WaitCursor) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            g_cursorSet = true;
        }
    });
    QObject::connect(&e, &CoreEvents::hourglassReleased, &e, [] {
        if (g_cursorSet && GuiApp()) QGuiApplication::restoreOverrideCursor();
        g_cursorSet = false;
    });
    QObject::connect(&e, &CoreEvents::hourglassReset, &e, [] {
        g_cursorSet = false;
        if (!GuiApp()) return;
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    });
}

}  // namespace quillon
