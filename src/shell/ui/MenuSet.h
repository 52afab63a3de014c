#pragma once
// A window's menus: captions and hints from the string table, item numbers passed to the
// handlers of the menus module. The frame shows the menu set of its active child window.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include "shell/ui/Menus.h"

class QAction;
class QMenu;
class QWidget;

namespace quillon {

class MenuSet : public QObject {
    Q_OBJECT
public:
    // name: the window's prefix for object names ("Expert", "View", "MDI").
    MenuSet(const QString& name, QWidget* owner);
    ~MenuSet() override;

    QMenu* addMenu(MenuKind kind, int captionId, int hintId);
    // An item of the last menu added; hintId 0 = no hint.
    QAction* addItem(int item, int captionId, int hintId);
    QAction* addItemText(int item, const QString& caption, const QString& hint);
    void addSeparator();

    QAction* action(MenuKind kind, int item) const;
    QMenu* menu(MenuKind kind) const;
    const QList<QMenu*>& menus() const { return menus_; }

    // Shows or hides an item (File > Trace, hidden items).
    void setItemVisible(MenuKind kind, int item, bool visible);
    // Enables every item whose command is available in this build, disables the rest.
    void applyAvailability();

Q_SIGNALS:
    // Emitted when a menu opens (the Options menu sets its check marks then).
    void menuAboutToShow(quillon::MenuKind kind);

private:
    QString name_;
    QWidget* owner_;
    QList<QMenu*> menus_;
    QHash<int, QMenu*> byKind_;
    QHash<qint64, QAction*> actions_;
    QMenu* current_ = nullptr;
    MenuKind currentKind_ = MenuKind::File;
};

}  // namespace quillon
