/*
 * Prepares dialogs for use by keyboard and screen reader. A recursive walk through layouts and
 * child widgets yields the controls in reading order, and ArrangeDialogKeyboard turns that order
 * into the Tab chain, adds access keys to the buddy labels, and finally names the controls. Sets
 * of lower-case characters passed from call to call record which keys are taken. Labels and tabs
 * keep their caption from before a key was added, so that later calls can start from it again.
 */
#include "support/ui/Keyboard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <QVariant>
#include <algorithm>

#include "support/DllLoadString.h"
#include "support/ui/NumericEntryWidget.h"

namespace quillon {

namespace {

// Kept on the label: the caption without the added key, and the text that replaced it. The second
// shows later whether the label still carries that text.
const char kCaptionProperty[] = "quillonCaption";
const char kKeyedProperty[] = "quillonKeyedCaption";

// A widget with a focus proxy hands the focus on, so it is no stop itself; WalkWidget looks among
// its children instead.
bool TakesTabFocus(const QWidget* w) {
    return !w->isWindow() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

void WalkWidget(QWidget* w, QList<QWidget*>& out, QSet<QWidget*>& seen);

void WalkLayout(QLayout* layout, QList<QWidget*>& out, QSet<QWidget*>& seen) {
    struct Cell {
        int row, col, index;
    };
    QList<Cell> cells;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    // In a layout that is not a grid each item keeps row 0 and its index as column, so the sort
    // below leaves the order alone.
    for (int i = 0; i < layout->count(); ++i) {
        int row = 0, col = i, rs = 0, cs = 0;
        if (grid) grid->getItemPosition(i, &row, &col, &rs, &cs);
        cells.append({row, col, i});
    }
    // A grid numbers its items in the order they were added. Items added at (1,0), (0,1) and (0,0)
    // are visited as indexes 2, 1, 0; items with the same cell stay in the order they were added.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    for (const Cell& c : cells) {
        QLayoutItem* item = layout->itemAt(c.index);
        if (QWidget* w = item->widget())
            WalkWidget(w, out, seen);
        else if (QLayout* inner = item->layout())
            WalkLayout(inner, out, seen);
    }
}

// A widget can be reached through a layout and again as a child of its parent; seen makes the
// first visit count and keeps it from being listed twice.
void WalkWidget(QWidget* w, QList<QWidget*>& out, QSet<QWidget*>& seen) {
    if (w->isWindow() || seen.contains(w)) return;
    seen.insert(w);
    // A control that takes the focus is one stop, whatever it is made of.
    if (TakesTabFocus(w)) {
        out.append(w);
        return;
    }
    if (w->layout()) WalkLayout(w->layout(), out, seen);
    // Picks up the children that no layout holds; those already visited return at once.
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        WalkWidget(child, out, seen);
}

bool IsKeyCharacter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The label whose buddy a control is, when there is one under window.
QHash<QWidget*, QLabel*> BuddyLabels(QWidget* window) {
    QHash<QWidget*, QLabel*> out;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        // When several labels share a buddy, the first one found is kept.
        if (l->buddy() && !out.contains(l->buddy())) out.insert(l->buddy(), l);
    }
    return out;
}

// The grid that holds w directly, and w's position in it.
QGridLayout* GridOf(QWidget* w, int& row, int& col) {
    QWidget* parent = w->parentWidget();
    if (!parent || !parent->layout()) return nullptr;
    // The grid may be nested in other layouts of the parent, so these are searched level by level.
    // When the layout holding w is not a grid the result is null, and row and col are left
    // untouched.
    QList<QLayout*> todo{parent->layout()};
    while (!todo.isEmpty()) {
        QLayout* l = todo.takeFirst();
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* item = l->itemAt(i);
            if (item->widget() == w) {
                auto* grid = qobject_cast<QGridLayout*>(l);
                if (!grid) return nullptr;
                int rs = 0, cs = 0;
                grid->getItemPosition(i, &row, &col, &rs, &cs);
                return grid;
            }
            if (item->layout()) todo.append(item->layout());
        }
    }
    return nullptr;
}

// The captions a field's grid gives it: the nearest caption left of it in its row, and the
// nearest heading (a label that is nobody's caption) above it in its column.
QString GridName(QWidget* cell) {
    int row = 0, col = 0;
    QGridLayout* grid = GridOf(cell, row, col);
    if (!grid) return QString();
    QString rowCaption;
    QString heading;
    // Starting at -1 lets a caption in column 0 and a heading in row 0 win.
    int rowCol = -1;
    int headRow = -1;
    for (int i = 0; i < grid->count(); ++i) {
        auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
        if (!label || NameFromCaption(label->text()).isEmpty()) continue;
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(i, &r, &c, &rs, &cs);
        // Spans count: a caption at row 1 spanning two rows serves rows 1 and 2. For a field at
        // row 3, column 2, with "Length:" at row 3, column 0 and "Min" at row 0, column 2, the
        // name becomes "Length, Min".
        if (r <= row && row < r + rs && c < col && c > rowCol) {
            rowCol = c;
            rowCaption = NameFromCaption(CaptionOf(label));
        }
        // A label with a buddy is skipped here, since it would be the caption of another field
        // higher up.
        if (!label->buddy() && c <= col && col < c + cs && r < row && r > headRow) {
            headRow = r;
            heading = NameFromCaption(CaptionOf(label));
        }
    }
    if (rowCaption.isEmpty()) return heading;
    if (heading.isEmpty()) return rowCaption;
    return rowCaption + QStringLiteral(", ") + heading;
}

}  // namespace

QList<QWidget*> ReadingOrder(QWidget* root) {
    QList<QWidget*> out;
    QSet<QWidget*> seen;
    if (!root) return out;
    // Root counts as seen, so it is never part of its own list, even when it takes the focus.
    seen.insert(root);
    if (root->layout()) WalkLayout(root->layout(), out, seen);
    for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        WalkWidget(child, out, seen);
    return out;
}

void ChainTabOrder(const QList<QWidget*>& order) {
    // Each call places the second control after the first, so the pairs must be linked from front
    // to back.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QChar AccessKeyOf(const QString& caption) {
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        // A doubled mark is a literal "&", and both characters are skipped: "A && &B" gives b. A
        // single mark at the very end gives no key.
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return QChar();
}

// With n already in used, "Name" finds no free word start in the first pass, and the second pass
// takes the a: "N&ame". Keys are held in lower case, so N and n count as the same key.
QString WithAccessKey(const QString& caption, QSet<QChar>& used) {
    const QChar own = AccessKeyOf(caption);
    if (!own.isNull()) {
        // A key the caption brings along is kept even when used holds it already.
        used.insert(own);
        return caption;
    }
    auto free = [&](int i) {
        return IsKeyCharacter(caption[i]) && !used.contains(caption[i].toLower());
    };
    int at = -1;
    for (int i = 0; i < caption.size() && at < 0; ++i) {
        const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
        if (wordStart && free(i)) at = i;
    }
    for (int i = 0; i < caption.size() && at < 0; ++i) {
        if (free(i)) at = i;
    }
    if (at < 0) return caption;
    used.insert(caption[at].toLower());
    QString keyed = caption;
    keyed.insert(at, QLatin1Char('&'));
    return keyed;
}

void AddAccessKey(QLabel* label, QSet<QChar>& used) {
    // Starting from CaptionOf rather than the text keeps a key added by an earlier call from
    // passing for the window's own.
    const QString caption = CaptionOf(label);
    const QString keyed = WithAccessKey(caption, used);
    if (keyed == caption) return;
    label->setProperty(kCaptionProperty, caption);
    label->setProperty(kKeyedProperty, keyed);
    label->setText(keyed);
}

QString CaptionOf(const QLabel* label) {
    const QVariant keyed = label->property(kKeyedProperty);
    // If the window has set another text since, the stored pair no longer applies and the current
    // text is the caption.
    if (keyed.isValid() && keyed.toString() == label->text())
        return label->property(kCaptionProperty).toString();
    return label->text();
}

// Any valid tab data is read as the caption, so the tabs of a bar passed here must not carry other
// data.
void AddAccessKeys(QTabBar* bar, QSet<QChar>& used) {
    for (int i = 0; i < bar->count(); ++i) {
        const QString caption =
            bar->tabData(i).isValid() ? bar->tabData(i).toString() : bar->tabText(i);
        const QString keyed = WithAccessKey(caption, used);
        if (keyed == caption) continue;
        // The caption as the window set it stays with the tab.
        bar->setTabData(i, caption);
        bar->setTabText(i, keyed);
    }
}

QString NameFromCaption(const QString& caption) {
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) out += caption[++i];
            continue;
        }
        out += caption[i] == QLatin1Char('\n') || caption[i] == QLatin1Char('|') ? QLatin1Char(' ')
                                                                                 : caption[i];
    }
    // "&Outer", a line break and "diameter :" become "Outer diameter": the mark is dropped, the
    // break turns into a blank, and the loop below removes the colon and the blank before it.
    out = out.simplified();
    while (out.endsWith(QLatin1Char(':'))) out = out.left(out.size() - 1).trimmed();
    return out;
}

void NameControlsFromCaptions(QWidget* window) {
    if (!window) return;
    const QHash<QWidget*, QLabel*> buddies = BuddyLabels(window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Names set earlier are left alone, so a window can choose its own before this runs.
        if (!TakesTabFocus(w) || !w->accessibleName().isEmpty()) continue;
        if (QLabel* label = buddies.value(w)) {
            QString name = NameFromCaption(CaptionOf(label));
            // A field under a column heading is named with it, so that the fields of one row
            // differ.
            if (auto* field = qobject_cast<TnmLineEdit*>(w)) {
                // The grid cell holds the entry widget around the field, so the position is looked
                // up for the parent. The longer name is used only if it begins with the label's
                // own, as "Length, Min" does for "Length".
                const QString grid = GridName(field->parentWidget());
                if (grid.startsWith(name) && grid.size() > name.size()) name = grid;
            }
            if (!name.isEmpty()) w->setAccessibleName(name);
            continue;
        }
        // A control without a caption of its own (a check box without text, a list or a text
        // box in a table of fields) takes the captions of its grid row and column.
        auto* button = qobject_cast<QAbstractButton*>(w);
        // A button with text needs no name from its surroundings.
        if (button && !button->text().isEmpty()) continue;
        if (!button && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)) continue;
        if (qobject_cast<TnmLineEdit*>(w)) continue;  // named with its spin button below
        const QString grid = GridName(w);
        if (!grid.isEmpty()) w->setAccessibleName(grid);
    }
    // Runs after the loop above because the arrows take the field's final name, whether it came
    // from the window, a label or the grid.
    for (NumericEntryWidget* entry : window->findChildren<NumericEntryWidget*>()) {
        TnmLineEdit* f = entry->field();
        if (f->accessibleName().isEmpty()) f->setAccessibleName(GridName(entry));
        const QString name = f->accessibleName();
        if (entry->spin()->upButton()->accessibleName().isEmpty())
            entry->spin()->upButton()->setAccessibleName(DllLoadString(26500) + QLatin1Char(' ') +
                                                         name);
        if (entry->spin()->downButton()->accessibleName().isEmpty())
            entry->spin()->downButton()->setAccessibleName(DllLoadString(26501) + QLatin1Char(' ') +
                                                           name);
    }
}

void NameOverflowButtons(QWidget* window) {
    if (!window) return;
    for (QToolButton* b : window->findChildren<QToolButton*>()) {
        const QString name = b->objectName();
        // These are the object names Qt gives its own extension buttons. Only buttons that exist
        // at the time of the call are named.
        if ((name == QLatin1String("qt_toolbar_ext_button") ||
             name == QLatin1String("qt_menubar_ext_button")) &&
            b->accessibleName().isEmpty())
            b->setAccessibleName(DllLoadString(26516));
    }
}

void ArrangeDialogKeyboard(QWidget* window, const QList<QWidget*>& pages,
                           const QList<QWidget*>& buttons, const QList<QWidget*>& rest) {
    if (!window) return;
    const QHash<QWidget*, QLabel*> buddies = BuddyLabels(window);
    // Keys of the buttons and tab bars, which every page must avoid. The buttons are read first so
    // that keys added to the tabs stay clear of theirs.
    QSet<QChar> shared;
    for (QWidget* b : buttons) {
        // Read as a property because the list holds plain widgets; one without a text property
        // gives an empty string and so no key.
        const QChar k = AccessKeyOf(b->property("text").toString());
        if (!k.isNull()) shared.insert(k);
    }
    for (QWidget* r : rest) {
        if (auto* bar = qobject_cast<QTabBar*>(r)) AddAccessKeys(bar, shared);
    }
    QList<QWidget*> chain;
    for (QWidget* page : pages) {
        // Each page starts from a copy, so two pages may both use the same key, such as n for
        // "Name", but neither repeats a shared one.
        QSet<QChar> used = shared;
        const QList<QWidget*> order = ReadingOrder(page);
        // The keys the captions carry already are taken first, so that no added key repeats
        // one further down the page.
        for (QWidget* w : order) {
            if (QLabel* label = buddies.value(w)) {
                const QChar own = AccessKeyOf(label->text());
                if (!own.isNull()) used.insert(own);
            }
        }
        for (QWidget* w : order) {
            if (QLabel* label = buddies.value(w)) AddAccessKey(label, used);
        }
        chain += order;
    }
    chain += buttons;
    for (QWidget* r : rest) {
        // ReadingOrder leaves out the widget it is given, so one that takes the focus itself, such
        // as a tab bar, is appended directly.
        if (TakesTabFocus(r))
            chain.append(r);
        else
            chain += ReadingOrder(r);
    }
    ChainTabOrder(chain);
    NameControlsFromCaptions(window);
}

QWidget* FirstFocusable(QWidget* root) {
    for (QWidget* w : ReadingOrder(root)) {
        // isVisibleTo asks whether the control would show once root does, so this also works
        // before root is on the screen. Disabled controls are passed over, and null is returned
        // when none qualifies.
        if (w->isEnabled() && w->isVisibleTo(root)) return w;
    }
    return nullptr;
}

}  // namespace quillon
