#include "shell/ui/TipControl.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>
#include <optional>

#include "shell/Tips.h"
#include "shell/ui/Artwork.h"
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

// A standard icon of the style, read from the style's image files only when it is first drawn:
// menu bars and MDI child windows ask for several when they are made (the overflow chevron, the
// title-bar commands of the window menu), and reading them then would load the image-format
// plugins during start-up for icons that are mostly never shown.
class LazyStyleIconEngine : public QIconEngine {
public:
    LazyStyleIconEngine(QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}
    QIconEngine* clone() const override { return new LazyStyleIconEngine(style_, which_); }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }

private:
    const QIcon& icon() {
        if (!icon_) icon_ = style_ ? style_->standardIcon(which_) : QIcon();
        return *icon_;
    }
    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    std::optional<QIcon> icon_;
};

// The tooltip delay comes from the style; this proxy answers it from the preferences.
class TipStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return Tips().delayMs;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        // The style's icons depend on the option (its direction), not on the widget; with an
        // option the icon is made at once.
        if (option) return QProxyStyle::standardIcon(icon, option, widget);
        // A child window's menu icon is the program's own, which every child window sets.
        if (icon == SP_TitleBarMenuButton) return ProgramIcon();
        return QIcon(new LazyStyleIconEngine(baseStyle(), icon));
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
