#include "support/ui/MessageBoxSink.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "support/ui/Keyboard.h"

namespace quillon {

namespace {

// The width at which the box wraps its text (the message box's own soft limit).
int WrapWidth(const QRect& screen) { return std::min(screen.width() / 2, 500); }

// The height of a text wrapped as the box wraps it.
int TextHeight(const QFontMetrics& fm, const QString& text, int width) {
    return fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height();
}

// The opening of a long text, shown as the box's text: the lines before its first blank line when
// that comes within the first three lines, else its first line. The rest is the list.
std::pair<QString, QString> SplitLongText(const QString& t) {
    const QStringList lines = t.split(QLatin1Char('\n'));
    int head = 1;
    for (int i = 1; i < std::min<int>(lines.size(), 4); ++i) {
        if (lines[i].trimmed().isEmpty()) {
            head = i;
            break;
        }
    }
    QStringList rest = lines.mid(head);
    while (!rest.isEmpty() && rest.first().trimmed().isEmpty()) rest.removeFirst();
    return {lines.mid(0, head).join(QLatin1Char('\n')), rest.join(QLatin1Char('\n'))};
}

// A text taller than half the screen (a long list of corrected values) keeps its opening as the
// box's text and shows the list below it in a scrolling area sized so that the box, its text and
// its buttons fit the screen. False when the box's layout has no place for it.
bool ShowListScrolling(QMessageBox& box, const QString& t, const QRect& screen) {
    const auto [opening, list] = SplitLongText(t);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label || list.isEmpty()) return false;
    const int at = grid->indexOf(label);
    int row = 0, col = 0, rs = 0, cs = 0;
    if (at < 0) return false;
    grid->getItemPosition(at, &row, &col, &rs, &cs);
    if (grid->itemAtPosition(row + 1, col)) return false;

    box.setText(opening);
    auto* area = new QPlainTextEdit(&box);
    area->setObjectName(QStringLiteral("txtMessageList"));
    area->setReadOnly(true);
    area->setPlainText(list);
    area->setAccessibleName(NameFromCaption(opening));
    const QFontMetrics fm(area->font());
    // As wide as the longest line where the box allows it (it never grows past the screen less
    // a margin, nor past 1000 pixels); longer lines wrap.
    int longest = 0;
    for (const QString& line : list.split(QLatin1Char('\n')))
        longest = std::max(longest, fm.horizontalAdvance(line));
    const int widest = std::max(200, std::min(screen.width() - 480, 1000) - 80);
    const int width = std::clamp(longest + 40, 200, widest);
    area->setMinimumWidth(width);
    // As tall as the list where the screen allows it, leaving room for the title, the opening,
    // the buttons and the margins; never less than four lines.
    const int frame = 2 * area->frameWidth() + 8;
    const int wanted = TextHeight(fm, list, width - 30) + frame;
    const int room =
        screen.height() - 200 - TextHeight(box.fontMetrics(), opening, WrapWidth(screen));
    area->setFixedHeight(std::max(std::min(wanted, room), 4 * fm.lineSpacing() + frame));
    grid->addWidget(area, row + 1, col, 1, cs);
    return true;
}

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
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 640);
    const bool tall = TextHeight(box.fontMetrics(), t, WrapWidth(avail)) > avail.height() / 2;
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
    // Last, once the box has laid out its icon, text and buttons.
    if (tall && !ShowListScrolling(box, t, avail)) box.setDetailedText(t);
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
