/*
 * Lets the user take entries out of a list by button, double-click or a drop on a trash picture,
 * with a question before each removal. The three routes meet in RemoveSelected. Entries carry a
 * row number given to addItem, and remainingRows returns the numbers still listed; the dialog
 * itself changes nothing but its own list. OK stays disabled until something has been removed, and
 * Escape takes the same path as Cancel through the reject override.
 */
#include "features/ui/frmDeleteFB.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "support/DllLoadString.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

namespace {
constexpr char kModule[] = "DELFB";
constexpr int kHelpTopic = 15;
constexpr int kRowRole = Qt::UserRole + 1;

QPixmap TrashPicture(bool full) {
    const QStyle* s = QApplication::style();
    const QPixmap pm = s->standardIcon(full ? QStyle::SP_TrashIcon : QStyle::SP_DialogDiscardButton)
                           .pixmap(32, 32);
    return pm;
}
}  // namespace

frmDeleteFB::frmDeleteFB(QWidget* parent) : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmDeleteFB"));
    setWindowTitle(DllLoadString(26000));
    auto* label = new QLabel(DllLoadString(26060), this);
    label->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstFeatures"));
    list_->setAccessibleName(DllLoadString(26514));
    list_->setDragEnabled(true);
    // DragOnly keeps the list from accepting drops, so entries cannot be reordered and
    // remainingRows keeps the order in which they were added.
    list_->setDragDropMode(QAbstractItemView::DragOnly);
    trash_ = new QLabel(this);
    trash_->setObjectName(QStringLiteral("picTrash"));
    trash_->setPixmap(TrashPicture(false));
    trash_->setAcceptDrops(true);
    // The picture is a plain QLabel, so its drag and drop events are handled in this dialog's
    // eventFilter.
    trash_->installEventFilter(this);
    // The button below uses the same string with its mnemonic mark; a tooltip would show the "&"
    // as text.
    trash_->setToolTip(DllLoadString(26001).remove(QLatin1Char('&')));

    cmdOK_ = new QPushButton(DllLoadString(160), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setEnabled(false);
    auto* cancel = new QPushButton(DllLoadString(161), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* remove = new QPushButton(DllLoadString(26001), this);
    remove->setObjectName(QStringLiteral("cmdRemove"));

    auto* side = new QVBoxLayout;
    side->addWidget(cmdOK_);
    side->addWidget(cancel);
    side->addWidget(remove);
    side->addStretch(1);
    side->addWidget(trash_, 0, Qt::AlignHCenter);
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(body);

    connect(cmdOK_, &QPushButton::clicked, this, &frmDeleteFB::CmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmDeleteFB::cmdCancel_Click);
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(false); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { RemoveSelected(false); });
    setProperty("helpTopic", kHelpTopic);
    resize(460, 300);
    RemoveItemsFromSysmenu(this);
    CenterFormScreen(this);
}

void frmDeleteFB::addItem(const QString& name, int row) {
    // Passing list_ to the constructor appends the item and gives the list ownership of it.
    auto* item = new QListWidgetItem(name, list_);
    item->setData(kRowRole, row);
}

// If rows 2, 3 and 4 were added and the middle entry removed, the result is 2, 4. It is empty once
// every entry is gone.
QList<int> frmDeleteFB::remainingRows() const {
    QList<int> rows;
    for (int i = 0; i < list_->count(); ++i) rows << list_->item(i)->data(kRowRole).toInt();
    return rows;
}

void frmDeleteFB::RemoveSelected(bool byDrop) {
    // This trace name covers the button, the double-click and the drop alike.
    GuardedVoid(TraceCat::Events, kModule, "cmdRemove_Click", [&] {
        QListWidgetItem* item = list_->currentItem();
        // An item can be current without being selected, so both are checked. A drop without a
        // selection ends silently; the other routes show a message.
        if (!item || !item->isSelected()) {
            if (!byDrop) MsgBoxExclaim(DllLoadString(26003));
            return;
        }
        if (MsgBoxQuestion(DllLoadString(26002), MsgStyle::YesNo) != MsgResult::Yes) return;
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete list_->takeItem(list_->row(item));
        trash_->setPixmap(TrashPicture(true));
        cmdOK_->setEnabled(true);
        if (!byDrop) changed_ = true;
    });
}

bool frmDeleteFB::eventFilter(QObject* watched, QEvent* event) {
    if (watched == trash_) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast fits both types. Drags from
            // anywhere but list_ are not accepted here.
            auto* e = static_cast<QDragMoveEvent*>(event);
            if (e->source() == list_) {
                e->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            if (e->source() == list_) {
                // The list's own drag would also take the item away: the drop only asks.
                e->setDropAction(Qt::CopyAction);
                // accept() keeps the copy action just set; acceptProposedAction() would put the
                // proposed one back.
                e->accept();
                // The drop data is not read: the entry removed is the list's current one.
                RemoveSelected(true);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Asks once more for the whole set of removals. Any answer but Yes closes the dialog as rejected,
// calling QDialog::reject directly so that the question of cmdCancel_Click is skipped.
void frmDeleteFB::CmdOK_Click() {
    GuardedVoid(TraceCat::Events, kModule, "CmdOK_Click", [&] {
        if (MsgBoxQuestion(DllLoadString(26002), MsgStyle::YesNo) == MsgResult::Yes)
            accept();
        else
            QDialog::reject();
    });
}

void frmDeleteFB::cmdCancel_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdCancel_Click", [&] {
        // When either condition holds, any answer but Yes leaves the dialog open with its list as
        // it is.
        if ((changed_ || CheckForDirty(this)) &&
            MsgBoxQuestion(DllLoadString(1001), MsgStyle::YesNo) != MsgResult::Yes)
            return;
        // The qualified call is needed: plain reject() would come back here through the override
        // and never end.
        QDialog::reject();
    });
}

void frmDeleteFB::reject() { cmdCancel_Click(); }

}  // namespace quillon
