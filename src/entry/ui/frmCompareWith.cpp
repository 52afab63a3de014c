/*
 * Asks the user what to compare against: a fixed first option, or a second one whose name is typed
 * into a box. A click on an option writes the choice to the shared parameters at once and opens or
 * locks the name box. OK hands the choice and the text together to ChooseComparison and accepts
 * the dialog; Cancel rejects it. formLoad has to run before the dialog is usable, since the
 * constructor leaves the captions empty.
 */
#include "entry/ui/frmCompareWith.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "document/NewAnalysis.h"
#include "model/Params.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/ProcFrame.h"
#include "support/ui/Keyboard.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

namespace {
constexpr char kForm[] = "frmCompareWith";
}

frmCompareWith::frmCompareWith(QWidget* parent) : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmCompareWith"));
    SetHelpTopic(this, 44);
    auto* box = new QVBoxLayout(this);
    fra0_ = new QGroupBox(this);
    fra0_->setObjectName(QStringLiteral("fra0"));
    auto* grid = new QGridLayout(fra0_);
    for (int i = 0; i < 2; ++i) {
        opt_[i] = new QRadioButton(this);
        opt_[i]->setObjectName(QStringLiteral("opt%1").arg(i));
        connect(opt_[i], &QRadioButton::clicked, this, [this, i] { opt_Click(i); });
    }
    txtOther_ = new QLineEdit(this);
    txtOther_->setObjectName(QStringLiteral("txtOther"));
    txtOther_->setMaxLength(20);
    txtOther_->installEventFilter(this);
    // The grid belongs to the group box, so adding the two radio buttons makes them its children;
    // sharing that parent is what makes them exclude each other.
    grid->addWidget(opt_[0], 0, 0, 1, 2);
    grid->addWidget(opt_[1], 1, 0);
    grid->addWidget(txtOther_, 1, 1);
    grid->setColumnStretch(1, 1);
    box->addWidget(fra0_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk_ = new QPushButton(this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel_ = new QPushButton(this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdOk_, cmdCancel_}) {
        // Without this, a push button that gets the focus would take over as the default button,
        // and Enter would no longer mean OK.
        b->setAutoDefault(false);
        b->setMinimumWidth(88);
        buttons->addWidget(b);
    }
    cmdOk_->setDefault(true);
    box->addLayout(buttons);
    connect(cmdOk_, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

bool frmCompareWith::Show(QWidget* parent) {
    frmCompareWith w(parent);
    return ShowTabbedForm(w, -1);
}

void frmCompareWith::formLoad() {
    // A second call would throw away the user's choice and typed name, so the setup runs once.
    if (loaded_) return;
    loaded_ = true;
    GuardedVoid(TraceCat::Events, kForm, "Form_Load", [&] {
        RemoveItemsFromSysmenu(this);
        LocalizeForm();
        // setChecked does not emit clicked, so opt_Click does not run here; the name box is
        // therefore filled and disabled by hand below.
        opt_[0]->setChecked(true);
        txtOther_->setText(DllLoadString(817));
        txtOther_->setEnabled(false);
        // The dialog opens on the chosen option: the arrow keys choose.
        opt_[0]->setFocus(Qt::OtherFocusReason);
        txtOther_->setAccessibleName(NameFromCaption(opt_[1]->text()));
        // Measured after LocalizeForm, so that captions longer than the standard size allows widen
        // the window instead of being cut.
        const QSize hint = sizeHint();
        setFixedSize(std::max(TwipsToPixels(7740), hint.width()),
                     std::max(TwipsToPixels(2115), hint.height()));
        CenterForm(parentWidget(), this);
    });
}

void frmCompareWith::LocalizeForm() {
    setWindowTitle(DllLoadString(21500));
    fra0_->setTitle(DllLoadString(21505));
    opt_[0]->setText(DllLoadString(21541));
    opt_[1]->setText(DllLoadString(21542) + QLatin1Char(' '));
    cmdOk_->setText(DllLoadString(160));
    cmdCancel_->setText(DllLoadString(161));
}

void frmCompareWith::opt_Click(int index) {
    GuardedVoid(TraceCat::Events, kForm, "opt_Click", [&] {
        if (index == 0) {
            Parms().ComparisonNetwork = 1;
            txtOther_->setText(DllLoadString(817));
            txtOther_->setEnabled(false);
        } else {
            Parms().ComparisonNetwork = 2;
            txtOther_->setEnabled(true);
            // An arrow key selects the option by a click and then puts the focus on the option
            // itself; the name box takes the focus after that, so that typing goes into it.
            QTimer::singleShot(0, txtOther_, [this] {
                // The user may have gone back to the first option before the timer fires; the box
                // is then disabled and must not take the focus.
                if (!txtOther_->isEnabled()) return;
                txtOther_->setFocus(Qt::OtherFocusReason);
                txtOther_->selectAll();
            });
        }
    });
}

void frmCompareWith::cmdOk_Click() {
    GuardedVoid(TraceCat::Events, kForm, "cmdOk_Click", [&] {
        // The second argument is true when the second option, the typed name, is chosen.
        ChooseComparison(Parms(), !opt_[0]->isChecked(), txtOther_->text());
        txtOther_->setText(Parms().NetCompareName);
        done(QDialog::Accepted);
    });
}

void frmCompareWith::cmdCancel_Click() {
    GuardedVoid(TraceCat::Events, kForm, "cmdCancel_Click", [&] { done(QDialog::Rejected); });
}

// The selection waits for the next turn of the event loop, because a mouse click that brings the
// focus goes on to place the cursor and would undo it. The event itself is passed on.
bool frmCompareWith::eventFilter(QObject* watched, QEvent* event) {
    // The name box selects its whole text when it gets the focus.
    if (watched == txtOther_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtOther_, [this] { txtOther_->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

}  // namespace quillon
