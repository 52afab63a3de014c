/*
 * Takes a name and a benefit text, each box being locked when the caller supplies its text and
 * editable when not. The constructor fills the boxes, limits their length and installs an event
 * filter that selects a box's text when it gains focus. OK copies the trimmed texts into name_ and
 * benefit_, which the caller reads after the dialog is accepted; Cancel and reject() share one
 * path that leaves both members as they were.
 */
#include "features/ui/frmFBAadd.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "support/DllLoadString.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/ui/Keyboard.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

namespace {
constexpr char kModule[] = "FBAADD";
constexpr int kHelpTopic = 97;
constexpr int kMaxName = 58;
constexpr int kMaxBenefit = 128;
}  // namespace

frmFBAadd::frmFBAadd(const QString& name, const QString& benefit, QWidget* parent)
    : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmFBAadd"));
    setWindowTitle(DllLoadString(24000));
    // These two words serve three times: in the tab's title, as the row labels and as the starting
    // text of an empty box.
    const QString feature = DllLoadString(24023);
    const QString benefitWord = DllLoadString(24022);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("itb"));
    auto* page = new QWidget(tabs);
    tabs->addTab(page, feature + QLatin1Char(' ') + benefitWord);
    tabs->setAccessibleName(NameFromCaption(windowTitle()));
    auto* form = new QFormLayout(page);
    txtName_ = new QLineEdit(page);
    txtName_->setObjectName(QStringLiteral("txt0_0"));
    txtName_->setMaxLength(kMaxName);
    txtName_->setText(name.isEmpty() ? feature : name);
    txtName_->setReadOnly(!name.isEmpty());
    txtBenefit_ = new QPlainTextEdit(page);
    txtBenefit_->setObjectName(QStringLiteral("txt0_1"));
    txtBenefit_->setPlainText(benefit.isEmpty() ? benefitWord : benefit);
    txtBenefit_->setReadOnly(!benefit.isEmpty());
    // The dialog opens where typing starts: the name, or the benefit of a named feature.
    if (txtName_->isReadOnly())
        txtBenefit_->setFocus(Qt::OtherFocusReason);
    else
        txtName_->setFocus(Qt::OtherFocusReason);
    // The benefit keeps to its length as the user types or pastes.
    connect(txtBenefit_, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no maximum length of its own, so the whole text is checked after each
        // change. Characters are lost from the end, wherever the new ones went in: pasting 50 into
        // the middle of 100 gives 150, and the last 22 are dropped. The connection is made after
        // the first fill, so a longer benefit passed in is shown whole.
        const QString t = txtBenefit_->toPlainText();
        if (t.size() > kMaxBenefit) {
            // Without the block, setPlainText would emit textChanged and enter this handler again.
            const QSignalBlocker block(txtBenefit_);
            txtBenefit_->setPlainText(t.left(kMaxBenefit));
            // setPlainText puts the cursor at the start, so it is moved back to the end for
            // further typing.
            txtBenefit_->moveCursor(QTextCursor::End);
        }
    });
    form->addRow(feature + QStringLiteral(": "), txtName_);
    form->addRow(benefitWord + QStringLiteral(": "), txtBenefit_);
    // The casts give both list elements one type, which the braced list needs.
    for (QWidget* w : {static_cast<QWidget*>(txtName_), static_cast<QWidget*>(txtBenefit_)})
        w->installEventFilter(this);

    const DialogButtons buttons = MakeDialogButtons(this, kHelpTopic);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &frmFBAadd::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmFBAadd::cmdCancel_Click);

    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    RemoveItemsFromSysmenu(this);
    DisableCloseOnSysmenu(this);
    TrackChanges(this);
    ClearChangedMarks(this);
    CenterForm(parent ? parent->window() : nullptr, this);
}

// Selecting the whole text on focus lets the first key typed replace the starting word in an
// editable box. The timer has the box as its context, so the delayed call is dropped if the box is
// destroyed first.
bool frmFBAadd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Selected after the focus change has settled, so a mouse click does not undo it.
        QTimer::singleShot(0, w, [w] {
            if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
                edit->selectAll();
            else
                SelText(w);
        });
    }
    return QDialog::eventFilter(watched, event);
}

void frmFBAadd::cmdOK_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdOK_Click", [&] {
        const QString name = txtName_->text().trimmed();
        const QString benefit = txtBenefit_->toPlainText().trimmed();
        // The name is checked before the benefit, so with both empty only the name is reported.
        if (name.isEmpty()) {
            txtName_->setFocus();
            MsgBoxExclaim(DllLoadString(24672));
            return;
        }
        if (benefit.isEmpty()) {
            txtBenefit_->setFocus();
            MsgBoxExclaim(DllLoadString(24673));
            return;
        }
        // Both results are set together after both checks, so a refused OK changes neither.
        name_ = name;
        benefit_ = benefit;
        accept();
    });
}

void frmFBAadd::cmdCancel_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdCancel_Click", [&] {
        if (CheckForDirty(this) &&
            MsgBoxQuestion(DllLoadString(1001), MsgStyle::YesNo) != MsgResult::Yes)
            return;
        // Calls the base version directly, since the override below leads back to this method.
        QDialog::reject();
    });
}

void frmFBAadd::reject() { cmdCancel_Click(); }

}  // namespace quillon
