/*
 * Builds the menus of one window and sends a chosen item to the command handlers. addMenu starts a
 * menu and makes it current, and the items and separators added after it go into that menu until
 * the next addMenu. Each item is stored under a combined kind and item key, by which it is later
 * found, shown, hidden or enabled. Hovering over and closing a menu drive the status line, and
 * opening the Window menu rebuilds its list of child windows.
 */
#include "shell/ui/MenuSet.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWidget>

#include "shell/ui/Mdi.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"

namespace quillon {

namespace {
// The kind sits in the upper 32 bits and the item in the lower, so kind 2 with item 5 gives 2 *
// 4294967296 + 5 = 8589934597. Items must not be negative, as the sign bits would overwrite the
// kind. applyAvailability takes the key apart again.
qint64 Key(MenuKind kind, int item) { return (static_cast<qint64>(kind) << 32) | item; }

// The platform's standard keys of the file commands, in every window whose menus carry them.
QKeySequence StandardShortcut(MenuKind kind, int item) {
    if (kind == MenuKind::Edit && item == Item::EditCopy) return QKeySequence(QKeySequence::Copy);
    if (kind != MenuKind::File) return QKeySequence();
    switch (item) {
    case Item::FileNew: return QKeySequence(QKeySequence::New);
    case Item::FileOpen: return QKeySequence(QKeySequence::Open);
    case Item::FileSave: return QKeySequence(QKeySequence::Save);
    case Item::FilePrint: return QKeySequence(QKeySequence::Print);
    default: return QKeySequence();
    }
}

const char* KindName(MenuKind kind) {
    switch (kind) {
    case MenuKind::File: return "File";
    case MenuKind::Edit: return "Edit";
    case MenuKind::View: return "View";
    case MenuKind::Options: return "Options";
    case MenuKind::Window: return "Window";
    case MenuKind::Help: return "Help";
    case MenuKind::Action: return "Action";
    }
    return "";
}
}  // namespace

MenuSet::MenuSet(const QString& name, QWidget* owner)
    : QObject(owner), name_(name), owner_(owner) {}

// The menus are created without a parent widget, so this object has to delete them.
MenuSet::~MenuSet() { qDeleteAll(menus_); }

QMenu* MenuSet::addMenu(MenuKind kind, int captionId, int hintId) {
    auto* m = new QMenu(DllLoadString(captionId));
    // A set named View gives its File menu the name mnuViewFile, and item 3 in it mnuViewFile_3.
    m->setObjectName(QStringLiteral("mnu%1%2").arg(name_, QLatin1String(KindName(kind))));
    m->menuAction()->setStatusTip(hintId ? DllLoadString(hintId) : QString());
    m->setToolTipsVisible(false);
    menus_.append(m);
    byKind_.insert(static_cast<int>(kind), m);
    current_ = m;
    currentKind_ = kind;
    connect(m, &QMenu::hovered, this, [](QAction* a) { UpdateStatusLine(a->statusTip()); });
    connect(m, &QMenu::aboutToHide, this, [] { UpdateStatusLine(QString()); });
    connect(m, &QMenu::aboutToShow, this, [this, kind, m] {
        if (kind == MenuKind::Window) {
            // The list of open child windows after the arrange commands.
            for (QAction* a : m->actions())
                if (a->property("windowList").toBool()) {
                    // actions() returned a copy, so removal does not disturb the loop. Removing
                    // only detaches the action; deleteLater frees it.
                    m->removeAction(a);
                    a->deleteLater();
                }
            if (frmMDI* f = MainFrame()) {
                const auto subs = f->mdiArea()->subWindowList();
                if (!subs.isEmpty()) {
                    QAction* sep = m->addSeparator();
                    sep->setProperty("windowList", true);
                    int n = 1;
                    QMdiArea* area = f->mdiArea();
                    // The current child stays current while the menu has the focus (the active
                    // child is none while the frame itself is not the active window).
                    QMdiSubWindow* current = area->currentSubWindow();
                    for (QMdiSubWindow* s : subs) {
                        // The title is filled in last, so a %1 inside a window title stays as
                        // text.
                        QAction* a =
                            m->addAction(QStringLiteral("&%1 %2").arg(n++).arg(s->windowTitle()));
                        a->setProperty("windowList", true);
                        a->setCheckable(true);
                        a->setChecked(s == current);
                        connect(a, &QAction::triggered, area, [area, s, a] {
                            a->setChecked(true);  // choosing the current window keeps its mark
                            area->setActiveSubWindow(s);
                        });
                        // The entry is the context object, so the connection ends when the entry
                        // is deleted at a later rebuild. A null window is ignored and the marks
                        // stay.
                        connect(area, &QMdiArea::subWindowActivated, a, [a, s](QMdiSubWindow* now) {
                            if (now) a->setChecked(now == s);
                        });
                    }
                }
            }
        }
        emit menuAboutToShow(kind);
    });
    return m;
}

QAction* MenuSet::addItemText(int item, const QString& caption, const QString& hint) {
    // current_ is null until addMenu has run, so a menu must come first.
    QAction* a = current_->addAction(caption);
    a->setObjectName(
        QStringLiteral("mnu%1%2_%3").arg(name_, QLatin1String(KindName(currentKind_))).arg(item));
    a->setStatusTip(hint);
    a->setData(item);
    // Copied, because currentKind_ changes with the next addMenu while the lambda needs the kind
    // of this item.
    const MenuKind kind = currentKind_;
    a->setShortcut(StandardShortcut(kind, item));
    connect(a, &QAction::triggered, this, [kind, item] { MenuCommand(kind, item); });
    actions_.insert(Key(kind, item), a);
    return a;
}

QAction* MenuSet::addItem(int item, int captionId, int hintId) {
    return addItemText(item, DllLoadString(captionId), hintId ? DllLoadString(hintId) : QString());
}

void MenuSet::addSeparator() { current_->addSeparator(); }

// Gives null for an item that was not added, which setItemVisible then skips.
QAction* MenuSet::action(MenuKind kind, int item) const { return actions_.value(Key(kind, item)); }

QMenu* MenuSet::menu(MenuKind kind) const { return byKind_.value(static_cast<int>(kind)); }

void MenuSet::setItemVisible(MenuKind kind, int item, bool visible) {
    if (QAction* a = action(kind, item)) a->setVisible(visible);
}

void MenuSet::applyAvailability() {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const MenuKind kind = static_cast<MenuKind>(it.key() >> 32);
        const int item = static_cast<int>(it.key() & 0xffffffff);
        it.value()->setEnabled(MenuCommandAvailable(kind, item));
    }
}

}  // namespace quillon
