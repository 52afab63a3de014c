#pragma once
// Removes features of the current category: the Remove button, a double-click on the list or
// dragging an item onto the trash can takes it out; OK keeps the rest.

#include <QList>

#include "support/ui/QuillonDialog.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace quillon {

class frmDeleteFB : public QuillonDialog {
    Q_OBJECT
public:
    explicit frmDeleteFB(QWidget* parent = nullptr);
    // An entry of the list: a feature's name and its row in the category.
    void addItem(const QString& name, int row);
    // The rows of the entries left, in list order.
    QList<int> remainingRows() const;
    QListWidget* list() const { return list_; }
    QLabel* trash() const { return trash_; }

    // Removes the selected entry after asking; byDrop: dropped on the trash can (no message
    // without a selection, the dialog not marked changed).
    void RemoveSelected(bool byDrop);
    void CmdOK_Click();
    void cmdCancel_Click();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list_;
    QLabel* trash_;
    QPushButton* cmdOK_;
    bool changed_ = false;
};

}  // namespace quillon
