#include "shell/ui/TipControl.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

#include "shell/Tips.h"
#include "shell/ui/Mdi.h"
#include "support/Prefs.h"

namespace quillon {

namespace {

struct TipState {
    bool enabled = true;
    int delayMs = 2000;
};
TipState& Tips() {
    static TipState s;
    return s;
}

// The tooltip delay comes from the style; this proxy answers it from the preferences.
class TipStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return Tips().delayMs;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

class TipFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::ToolTip:
            if (!Tips().enabled) return true;
            break;
        case QEvent::Enter:
            if (watched->isWidgetType()) {
                const QVariant tip = watched->property("tipText");
                if (tip.isValid()) {
                    const QString status = TipStatusText(tip.toString());
                    if (!status.isEmpty()) UpdateStatusLine(status);
                }
            }
            break;
        case QEvent::Leave:
            if (watched->isWidgetType() && watched->property("tipText").isValid())
                UpdateStatusLine(QString());
            break;
        default: break;
        }
        return false;
    }
};

bool g_installed = false;

}  // namespace

void InstallTipControl() {
    if (g_installed || !qApp) return;
    g_installed = true;
    qApp->setStyle(new TipStyle(QApplication::style()->name()));
    qApp->installEventFilter(new TipFilter(qApp));
}

void ApplyTipPreferences() {
    Tips().enabled = Prefs().TipHelp;
    Tips().delayMs = Prefs().TipDelay * 1000;
}

bool TipsEnabled() { return Tips().enabled; }
int TipDelayMs() { return Tips().delayMs; }

void SetTipText(QWidget* control, const QString& tipText) {
    control->setProperty("tipText", tipText);
    control->setToolTip(TipShownText(tipText));
}

}  // namespace quillon
