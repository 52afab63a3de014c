#include "shell/ui/WindowLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include "support/Ini.h"
#include "support/ProcFrame.h"
#include "support/Util.h"

namespace quillon {

namespace {
constexpr char kModule[] = "UTIL";

QRect ScreenRect() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

int ScreenWidthTwips() { return ScreenRect().width() * TwipsPerPixel; }
int ScreenHeightTwips() { return ScreenRect().height() * TwipsPerPixel; }

bool SavePosition(QWidget* w, const QString& name, const QString& settingsFile) {
    return Guarded(TraceCat::FileIO, kModule, "SavePosition", false, [&] {
        WindowPosition p;
        QRect r = w->geometry();
        if (w->isMinimized()) {
            p.state = 1;
            r = w->normalGeometry();
        } else if (w->isMaximized()) {
            p.state = 2;
            r = w->normalGeometry();
        }
        if (!r.isValid()) r = w->geometry();
        p.left = r.x() * TwipsPerPixel;
        p.top = r.y() * TwipsPerPixel;
        p.width = r.width() * TwipsPerPixel;
        p.height = r.height() * TwipsPerPixel;
        return IniWriteString(QStringLiteral("Preferences"), name, FormatWindowPosition(p),
                              settingsFile);
    });
}

bool RecallPosition(QWidget* w, const QString& name, const QString& settingsFile) {
    return Guarded(TraceCat::Utilities, kModule, "RecallPosition", false, [&] {
        const auto p = ParseWindowPosition(
            IniGetString(QStringLiteral("Preferences"), name, QString(), settingsFile));
        if (!p) return false;
        if (!WindowPositionApplies(*p, ScreenWidthTwips(), ScreenHeightTwips())) return false;
        switch (p->state) {
        case 2: w->setWindowState(Qt::WindowMaximized); return true;
        case 1: w->setWindowState(Qt::WindowMinimized); return true;
        default:
            w->setGeometry(p->left / TwipsPerPixel, p->top / TwipsPerPixel,
                           p->width / TwipsPerPixel, p->height / TwipsPerPixel);
            return true;
        }
    });
}

double GetVisibleLines(QTextEdit* box) {
    return Guarded(TraceCat::Events, kModule, "GetVisibleLines", 0.0, [&] {
        const double lineHeight = QFontMetricsF(box->document()->defaultFont()).lineSpacing();
        if (lineHeight <= 0) return 0.0;
        return box->viewport()->height() / lineHeight;
    });
}

bool UpdateScrollBar2(QTextEdit* box) {
    return Guarded(TraceCat::Model, kModule, "UpdateScrollBar2", false, [&] {
        // The document laid out at the box's width tells how much height the text needs.
        QTextDocument* doc = box->document();
        doc->setTextWidth(box->viewport()->width());
        const bool needed =
            doc->documentLayout()->documentSize().height() > box->viewport()->height() + 1;
        box->setVerticalScrollBarPolicy(needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        return needed;
    });
}

void UpdateScrollBar(QTextEdit* box) {
    GuardedVoid(TraceCat::Utilities, kModule, "UpdateScrollBar", [&] { UpdateScrollBar2(box); });
}

void ShadeForm(QWidget* w, const QPixmap& tile) {
    GuardedVoid(TraceCat::Utilities, kModule, "ShadeForm", [&] {
        QPalette pal = w->palette();
        pal.setBrush(QPalette::Window, QBrush(tile));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    });
}

}  // namespace quillon
