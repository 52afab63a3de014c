#include "support/ui/MessageBoxSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace quillon {

namespace {

// The lines a long text shows above its details.
constexpr int kShownLines = 12;

struct ButtonDef {
    QMessageBox::StandardButton button;
    int result;
};

QList<ButtonDef> ButtonsOf(int style) {
    switch (style & 7) {
    case MsgStyle::OkCancel:
        return {{QMessageBox::Ok, MsgResult::Ok}, {QMessageBox::Cancel, MsgResult::Cancel}};
    case 2: return {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}};
    case MsgStyle::YesNoCancel:
        return {{QMessageBox::Yes, MsgResult::Yes},
                {QMessageBox::No, MsgResult::No},
                {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgStyle::YesNo:
        return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
    case 5: return {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, MsgResult::Cancel}};
    default: return {{QMessageBox::Ok, MsgResult::Ok}};
    }
}

QMessageBox::Icon IconOf(int style) {
    switch (style & 0x70) {
    case MsgStyle::Critical: return QMessageBox::Critical;
    case MsgStyle::Question: return QMessageBox::Question;
    case MsgStyle::Exclamation: return QMessageBox::Warning;
    case MsgStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Gives the keyboard focus back to the control that had it before a box, and activates its
// window: some window managers leave no window active when the box goes. Done at once, and again
// once the events of the closing box have run if no window is active then; the second time the
// window gets back the control it last focused, so a caller that put the focus on another field
// after the box keeps it there.
void RestoreFocus(const QPointer<QWidget>& control, const QPointer<QWidget>& window) {
    const auto restore = [control, window](bool later) {
        QWidget* target =
            control && control->isVisible() && control->isEnabled() ? control.data() : nullptr;
        QWidget* top = target ? target->window() : window.data();
        if (!top || !top->isVisible()) return;
        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != top) return;
        if (later && top->focusWidget()) target = nullptr;
        if (QApplication::activeWindow() != top) top->activateWindow();
        if (target && QApplication::focusWidget() != target) target->setFocus(Qt::OtherFocusReason);
    };
    restore(false);
    QObject* context = control ? static_cast<QObject*>(control.data()) : window.data();
    if (context)
        QTimer::singleShot(0, context, [restore] {
            if (!QApplication::activeWindow() || !QApplication::focusWidget()) restore(true);
        });
}

}  // namespace

int MessageBoxSink::show(const QString& text, int style, const QString& caption) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QPointer<QWidget> focusBefore = QApplication::focusWidget();
    const QPointer<QWidget> windowBefore = QApplication::activeWindow();
    QMessageBox box(IconOf(style), caption, t, QMessageBox::NoButton, QApplication::activeWindow());
    // A text taller than half the screen (a long list of corrected values) shows its first lines,
    // and the whole of it in the box's scrolling details, so the box and its buttons stay on
    // screen.
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int lineHeight = std::max(1, box.fontMetrics().lineSpacing());
    const int fitting = screen ? screen->availableGeometry().height() / 2 / lineHeight : 20;
    const QStringList lines = t.split(QLatin1Char('\n'));
    if (lines.size() > std::max(fitting, kShownLines + 1)) {
        box.setText(lines.mid(0, kShownLines).join(QLatin1Char('\n')) + QStringLiteral("\n..."));
        box.setDetailedText(t);
    }
    const QList<ButtonDef> defs = ButtonsOf(style);
    QMessageBox::StandardButtons buttons;
    for (const ButtonDef& d : defs) buttons |= d.button;
    box.setStandardButtons(buttons);
    // Default button: the first, or the second/third by the style's default-button bits.
    const int defIndex = std::min<int>((style >> 8) & 3, defs.size() - 1);
    box.setDefaultButton(defs[defIndex].button);
    // Escape answers Cancel or No when the box has one, as the classic boxes do.
    for (const ButtonDef& d : defs) {
        if (d.result == MsgResult::Cancel) box.setEscapeButton(d.button);
    }
    if (!box.escapeButton() && defs.size() == 2 && defs[1].result == MsgResult::No)
        box.setEscapeButton(QMessageBox::No);
    box.exec();
    box.hide();
    RestoreFocus(focusBefore, windowBefore);
    QAbstractButton* clicked = box.clickedButton();
    for (const ButtonDef& d : defs) {
        if (clicked == box.button(d.button)) return d.result;
    }
    // Closed without a button: the escape answer, or OK for a box with OK only.
    for (const ButtonDef& d : defs) {
        if (d.result == MsgResult::Cancel) return d.result;
    }
    return defs.size() == 1 ? defs[0].result : MsgResult::No;
}

void MessageBoxSink::beep() { QApplication::beep(); }

void InstallMessageBoxSink() {
    static MessageBoxSink sink;
    SetMessageSink(&sink);
}

}  // namespace quillon
