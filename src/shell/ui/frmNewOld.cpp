/*
 * Puts the choice between a new and an existing analysis to the user and passes the answer on
 * through SetOpenExisting, not through an accessor of the dialog. The constructor builds the
 * controls, preselects an option and connects both buttons. OK stores the choice and accepts;
 * Cancel rejects and stores nothing, so the dialog result has to be checked before the stored
 * choice is used.
 */
#include "shell/ui/frmNewOld.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/DocState.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

frmNewOld::frmNewOld(QWidget* parent) : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmNewOld"));
    SetHelpTopic(this, 10);
    setWindowTitle(Names().appTitle);
    auto* lbl = new QLabel(DllLoadString(21425), this);
    lbl->setObjectName(QStringLiteral("lblQuestion"));
    optNew_ = new QRadioButton(DllLoadString(21420), this);
    optNew_->setObjectName(QStringLiteral("optNew"));
    optOpen_ = new QRadioButton(DllLoadString(21421), this);
    optOpen_->setObjectName(QStringLiteral("optOpen"));
    optNew_->setChecked(true);
    // Without the new-analysis dialogs only opening an analysis is possible.
    if (!MenuCommandAvailable(MenuKind::File, Item::FileNew)) {
        optNew_->setEnabled(false);
        // Radio buttons with the same parent exclude each other, so this also clears optNew_ and
        // the disabled option can't stay selected.
        optOpen_->setChecked(true);
    }
    cmdOK_ = new QPushButton(DllLoadString(160), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(DllLoadString(161), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl);
    layout->addWidget(optNew_);
    layout->addWidget(optOpen_);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    connect(cmdOK_, &QPushButton::clicked, this, &frmNewOld::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNewOld::cmdCancel_Click);
    RemoveItemsFromSysmenu(this);
    // Sized before centring, so that the position is worked out from the final size.
    adjustSize();
    CenterForm(MainFrame(), this);
}

void frmNewOld::cmdOK_Click() {
    // Stored before accept(), so the choice is in place when the dialog finishes.
    SetOpenExisting(optOpen_->isChecked());
    accept();
}

void frmNewOld::cmdCancel_Click() { reject(); }

}  // namespace quillon
