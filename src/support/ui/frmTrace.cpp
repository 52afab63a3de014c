/*
 * Fills a fixed-size dialog from the trace settings and writes them back when the user confirms.
 * The constructor builds the widgets and then runs Form_Load, which sets the texts and ticks the
 * boxes from the current flags. OK copies each box back by the same index into
 * TraceDialogCategories, saves and accepts. Cancel rejects without touching the settings.
 */
#include "support/ui/frmTrace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

frmTrace::frmTrace(QWidget* parent) : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmTrace"));
    SetHelpTopic(this, 27);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraLevels"));
    auto* grid = new QGridLayout(frame);
    // The boxes run down two columns of six: box 7 lands in row 1, column 1 (7 % 6 and 7 / 6).
    for (int i = 0; i < 12; ++i) {
        chkLevels_[i] = new QCheckBox(frame);
        chkLevels_[i]->setObjectName(QStringLiteral("chkLevels%1").arg(i));
        grid->addWidget(chkLevels_[i], i % 6, i / 6);
    }
    chkFlush_ = new QCheckBox(this);
    chkFlush_->setObjectName(QStringLiteral("chkFlush"));
    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(chkFlush_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(cmdOK_, &QPushButton::clicked, this, &frmTrace::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmTrace::cmdCancel_Click);
    // Comes last because Form_Load uses the widgets created above.
    Form_Load();
}

void frmTrace::LocalizeForm() {
    setWindowTitle(DllLoadString(22400));
    // The group box has no member, so it is found by the object name the constructor gave it.
    findChild<QGroupBox*>(QStringLiteral("fraLevels"))->setTitle(DllLoadString(22405));
    // The ids must stay consecutive, 22420 to 22431; 22432 is the flush box.
    for (int i = 0; i < 12; ++i) chkLevels_[i]->setText(DllLoadString(22420 + i));
    chkFlush_->setText(DllLoadString(22432));
    cmdOK_->setText(DllLoadString(160));
    cmdCancel_->setText(DllLoadString(161));
}

void frmTrace::Form_Load() {
    GuardedVoid(TraceCat::Events, "frmTrace", "Form_Load", [&] {
        RemoveItemsFromSysmenu(this);
        LocalizeForm();
        for (int i = 0; i < 12; ++i)
            chkLevels_[i]->setChecked(TraceFlagGet(TraceDialogCategories[i]));
        chkFlush_->setChecked(TraceFlushGet());
        // The texts set the size, so the dialog is resized after they are in and before it is
        // centred.
        adjustSize();
        CenterForm(parentWidget(), this);
    });
}

void frmTrace::cmdOK_Click() {
    GuardedVoid(TraceCat::Events, "frmTrace", "cmdOK_Click", [&] {
        for (int i = 0; i < 12; ++i)
            TraceFlagSet(chkLevels_[i]->isChecked(), TraceDialogCategories[i]);
        TraceFlushSet(chkFlush_->isChecked());
        // Saving follows the setters, so that it sees the new flags.
        TraceFlagsSave();
        accept();
    });
}

void frmTrace::cmdCancel_Click() { reject(); }

}  // namespace quillon
