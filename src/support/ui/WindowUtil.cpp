/*
 * Places windows on the screen, trims their title bars, records what the user changed, routes F1
 * to help topics and opens tabbed dialogs modally. Changed marks, tracking flags and help topics
 * are kept as dynamic properties on the widgets themselves, so nothing here has to be released
 * when a window goes. The change tracking runs in a cycle: TrackChanges connects the controls,
 * their signals set the mark, CheckForDirty looks for it and ClearChangedMarks resets it.
 */
#include "support/ui/WindowUtil.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

#include "support/CoreEvents.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/ProcFrame.h"
#include "support/Util.h"
#include "support/ui/QuillonDialog.h"

namespace quillon {

namespace {

constexpr char kModule[] = "UTIL";
const char* const kChangedMark = "quillonChanged";

// Falls back from the widget's own screen to the primary one and then to a fixed 1024 x 768 area,
// so callers get a usable rectangle even when no screen is known.
QRect ScreenRect(QWidget* w) {
    QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Moves w to (x, y), pulled back onto the screen where it would stick out.
void MoveOnScreen(QWidget* w, int x, int y) {
    // QRect::right() is left + width - 1, hence the + 1. On a screen 1920 wide starting at 0, a
    // window 400 wide asked to x = 1700 would end at 2100 and is moved to 1520. The left and top
    // limits are applied last, so a window larger than the screen keeps its top left corner in
    // view.
    const QRect screen = ScreenRect(w);
    const QSize size = w->frameGeometry().size();
    if (x + size.width() > screen.right() + 1) x = screen.right() + 1 - size.width();
    if (y + size.height() > screen.bottom() + 1) y = screen.bottom() + 1 - size.height();
    x = std::max(x, screen.left());
    y = std::max(y, screen.top());
    w->move(x, y);
}

}  // namespace

void CenterForm(QWidget* parent, QWidget* w) {
    GuardedVoid(TraceCat::Utilities, kModule, "CenterForm", [&] {
        if (!w) return;
        // Any widget inside the parent window will do as parent. When that window is w itself
        // there is nothing to centre over, so the screen is used.
        QWidget* p = parent ? parent->window() : nullptr;
        if (!p || p == w) {
            CenterFormScreen(w);
            return;
        }
        const QRect pr = p->frameGeometry();
        const QSize size = w->frameGeometry().size();
        MoveOnScreen(w, pr.left() + (pr.width() - size.width()) / 2,
                     pr.top() + (pr.height() - size.height()) / 2);
    });
}

void CenterFormOffset(QWidget* parent, QWidget* w) {
    GuardedVoid(TraceCat::Utilities, kModule, "CenterFormOffset", [&] {
        if (!w) return;
        QWidget* p = parent ? parent->window() : nullptr;
        // Without a usable parent the offset counts from (0, 0), and MoveOnScreen then brings the
        // window into the available area. 200 twips come to 13 pixels, the division dropping the
        // rest.
        const QPoint origin = p && p != w ? p->frameGeometry().topLeft() : QPoint(0, 0);
        const int offset = TwipsToPixels(200);
        MoveOnScreen(w, origin.x() + offset, origin.y() + offset);
    });
}

void CenterFormScreen(QWidget* w) {
    GuardedVoid(TraceCat::Utilities, kModule, "CenterFormScreen", [&] {
        if (!w) return;
        const QRect screen = ScreenRect(w);
        const QSize size = w->frameGeometry().size();
        w->move(screen.left() + (screen.width() - size.width()) / 2,
                screen.top() + (screen.height() - size.height()) / 2);
    });
}

void RemoveItemsFromSysmenu(QWidget* w) {
    GuardedVoid(TraceCat::Utilities, kModule, "RemoveItemsFromSysmenu", [&] {
        if (!w) return;
        Qt::WindowFlags f = w->windowFlags();
        // CustomizeWindowHint makes Qt take the title-bar hints one by one instead of its
        // defaults. Changing the flags of a visible window hides it, so call this before the
        // window is shown.
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        f &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
               Qt::WindowContextHelpButtonHint);
        w->setWindowFlags(f);
    });
}

void DisableCloseOnSysmenu(QWidget* w) {
    GuardedVoid(TraceCat::Utilities, kModule, "DisableCloseOnSysmenu", [&] {
        if (!w) return;
        Qt::WindowFlags f = w->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        f &= ~Qt::WindowCloseButtonHint;
        w->setWindowFlags(f);
    });
}

void MarkChanged(QWidget* control) {
    if (control) control->setProperty(kChangedMark, true);
}

bool IsMarkedChanged(const QWidget* control) {
    return control && control->property(kChangedMark).toBool();
}

void TrackChanges(QWidget* w) {
    if (!w) return;
    // The search goes through all levels below w, so it also finds the line edit inside an
    // editable combo box. The quillonTracked flag lets TrackChanges run again after controls were
    // added without connecting the old ones twice.
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
        if (e->property("quillonTracked").toBool()) continue;
        e->setProperty("quillonTracked", true);
        // Any change of the text after loading counts, also one made by a spin button.
        QObject::connect(e, &QLineEdit::textChanged, e, [e] { MarkChanged(e); });
    }
    for (QComboBox* c : w->findChildren<QComboBox*>()) {
        if (c->property("quillonTracked").toBool()) continue;
        c->setProperty("quillonTracked", true);
        // activated comes from the user's choice, not from setCurrentIndex, so loading a list
        // leaves no mark. Picking the entry that is already current still sets one.
        QObject::connect(c, &QComboBox::activated, c, [c] { MarkChanged(c); });
    }
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        // Push buttons and tool buttons are commands and hold no value, so they are passed over.
        // clicked, unlike toggled, stays silent when code calls setChecked.
        if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
        if (b->property("quillonTracked").toBool()) continue;
        b->setProperty("quillonTracked", true);
        QObject::connect(b, &QAbstractButton::clicked, b, [b] { MarkChanged(b); });
    }
}

bool CheckForDirty(QWidget* w) {
    return Guarded(TraceCat::Model, kModule, "CheckForDirty", false, [&] {
        if (!w) return false;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // isHidden() is true only for a control hidden itself, not for one whose parent is
            // hidden. A changed field on a tab page that is not in front therefore still counts.
            if (IsMarkedChanged(c) && !c->isHidden()) return true;
        }
        return false;
    });
}

void ClearChangedMarks(QWidget* w) {
    if (!w) return;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // Only the marks go; the connections and quillonTracked stay, so the next edit marks the
        // control again. Text boxes are also marked when code sets their text, so call this after
        // loading values into tracked ones.
        if (IsMarkedChanged(c)) c->setProperty(kChangedMark, false);
    }
}

void SelText(QWidget* control) {
    GuardedVoid(TraceCat::Utilities, kModule, "SelText", [&] {
        if (auto* e = qobject_cast<QLineEdit*>(control)) e->selectAll();
    });
}

void HelpButton(int topic) {
    GuardedVoid(TraceCat::Utilities, kModule, "HelpButton",
                [&] { emit Events().helpRequested(topic > 0 ? topic : 0); });
}

void SetHelpTopic(QWidget* w, int topic) {
    if (w) w->setProperty("helpTopic", topic);
}

int HelpTopicOf(const QWidget* w) {
    // The walk ends at the first window, so a dialog without a topic does not take that of the
    // window that owns it. An unset property reads as 0 and the search moves up.
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const int topic = w->property("helpTopic").toInt();
        if (topic > 0) return topic;
    }
    return 0;
}

namespace {
// F1 reaches a window as a key press only where no shortcut takes it: the main frame has its
// own, so this answers the dialogs and the windows of their own.
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        // An application-wide filter sees events for objects that are not widgets too. These pass
        // through, and the cast below relies on that.
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (!key->matches(QKeySequence::HelpContents)) return false;
        HelpButton(HelpTopicOf(static_cast<QWidget*>(watched)));
        // Consuming the key stops it from travelling to the parent widgets, where each would pass
        // this filter again and ask for help once more.
        return true;
    }
};
}  // namespace

void InstallHelpKey() {
    static bool installed = false;
    // Without an application object the flag stays unset, so a later call can still install the
    // filter. The application owns the filter.
    if (installed || !qApp) return;
    installed = true;
    qApp->installEventFilter(new HelpKeyFilter(qApp));
}

bool ShowTabbedForm(TabbedForm& form, int page) {
    return Guarded(TraceCat::Utilities, kModule, "ShowTabbedForm", false, [&] {
        {
            // The block ends the hourglass before exec(), which does not return until the dialog
            // closes.
            HourglassGuard hourglass;
            form.formLoad();
            if (page >= 0) form.selectPage(page);
        }
        form.formDialog()->exec();
        // The result of exec() is not used. The answer is what QuillonDialog::done() recorded, so
        // the form's dialog has to derive from that class.
        return LastDialogAccepted();
    });
}

WrappingLabel::WrappingLabel(int maxChars, QWidget* parent) : QLabel(parent), maxChars_(maxChars) {
    setWordWrap(true);
}

QSize WrappingLabel::sizeHint() const {
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    // Frame, margin and indent around the text, and a pixel of slack for rounding.
    const int extra = m.left() + m.right() + 2 * margin() + std::max(indent(), 0) + 2;
    // Measured as shown: an access-key mark takes no room.
    QString shown = text();
    // QLabel treats & as an access-key mark only when it has a buddy. The pattern takes the first
    // & not followed by another: "&Delay" is measured as "Delay" and "A && B" as "A & B".
    if (buddy()) {
        static const QRegularExpression kMark(QStringLiteral("&(?!&)"));
        const int mark = shown.indexOf(kMark);
        if (mark >= 0) shown.remove(mark, 1);
    }
    int longestWord = 0;
    for (const QString& word : shown.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, fm.horizontalAdvance(word));
    const int natural = fm.horizontalAdvance(shown) + extra;
    // With maxChars_ 40, an average character of 6 pixels and extra 10, the wrap width is 240. A
    // text of natural width 100 keeps 100, one of 500 wraps at 240, and a word 260 wide raises the
    // limit to 270.
    const int wrapAt = std::max(fm.averageCharWidth() * maxChars_, longestWord + extra);
    const int w = std::min(natural, wrapAt);
    return {w, heightForWidth(w)};
}

QSize WrappingLabel::minimumSizeHint() const { return sizeHint(); }

DialogButtons MakeDialogButtons(QWidget* dialog, int helpTopic) {
    // The dialog gets the same topic as its Help button, so F1 and the button agree.
    SetHelpTopic(dialog, helpTopic);
    DialogButtons b{};
    b.ok = new QPushButton(DllLoadString(160), dialog);
    b.ok->setObjectName(QStringLiteral("cmdOK"));
    b.ok->setDefault(true);
    b.cancel = new QPushButton(DllLoadString(161), dialog);
    b.cancel->setObjectName(QStringLiteral("cmdCancel"));
    b.help = new QPushButton(DllLoadString(162), dialog);
    b.help->setObjectName(QStringLiteral("cmdHelp"));
    QObject::connect(b.help, &QPushButton::clicked, dialog, [helpTopic] { HelpButton(helpTopic); });
    // The row has no parent yet; it takes effect once the caller adds it to the dialog's layout.
    b.row = new QHBoxLayout;
    b.row->addStretch(1);
    b.row->addWidget(b.ok);
    b.row->addWidget(b.cancel);
    b.row->addWidget(b.help);
    return b;
}

}  // namespace quillon
