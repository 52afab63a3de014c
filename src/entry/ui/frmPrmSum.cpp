/*
 * Shows a single bound field on a single page and copies it from and to the shared parameters. The
 * constructor binds the field to the first entry of bindings::kSum, and the load and save
 * overrides leave the transfer to the base class, with Parms() as source and target.
 */
#include "entry/ui/frmPrmSum.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/ParamRanges.h"
#include "model/Params.h"
#include "support/DllLoadString.h"
#include "support/ProcFrame.h"

namespace quillon {

frmPrmSum::frmPrmSum(QWidget* parent) : ProfileForm(parent, 6300, 3165, 69) {
    setObjectName(QStringLiteral("frmPrmSum"));
    QWidget* page = addPage(0);
    fra0_ = addFrame(page, QStringLiteral("fra0"));
    auto* grid = new QGridLayout(fra0_);
    grid->setColumnStretch(0, 1);
    lbl0_ = makeLabel(QStringLiteral("lbl0"));
    // The caption is created first because the bound field takes it as an argument. Column 0 holds
    // the stretch, so the field in column 1 keeps its own width.
    tnm0_ = addBoundField(grid, 0, 1, bindings::kSum[0], 0, lbl0_);
    qobject_cast<QVBoxLayout*>(page->layout())->addStretch(1);
}

bool frmPrmSum::Show(QWidget* parent, int page) {
    // The form lives on the stack, so it is destroyed on return and only the result leaves this
    // function.
    frmPrmSum w(parent);
    return ShowTabbedForm(w, page);
}

void frmPrmSum::LocalizeForm() {
    GuardedVoid(TraceCat::Events, "frmPrmSum", "LocalizeForm", [&] {
        setWindowTitle(DllLoadString(21200));
        cmdOK()->setText(DllLoadString(160));
        cmdCancel()->setText(DllLoadString(161));
        cmdHelp()->setText(DllLoadString(162));
        lbl0_->setText(DllLoadString(21220));
    });
}

void frmPrmSum::itbSetup() {
    // One tab with an empty caption stands for page 0, the only page added.
    GuardedVoid(TraceCat::Events, "frmPrmSum", "itbSetup",
                [&] { itb()->setTabs({QString()}, {0}); });
}

void frmPrmSum::LoadCtlsFromParms() {
    GuardedVoid(TraceCat::Events, "frmPrmSum", "LoadCtlsFromParms",
                [&] { loadBoundFields({&Parms()}); });
}

void frmPrmSum::SaveParmsFromCtls() {
    GuardedVoid(TraceCat::Events, "frmPrmSum", "SaveParmsFromCtls",
                [&] { saveBoundFields({&Parms()}); });
}

}  // namespace quillon
