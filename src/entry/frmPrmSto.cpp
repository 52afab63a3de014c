/*
 * Edits disk cost and savings values in Parms().StoParms on three pages, one page per network. The
 * table kFields drives the whole window: the constructor builds one field per row, and labelling,
 * loading and saving walk the same rows, so kFields[i], lbl_[i] and tnm_[i] belong together. The
 * base class calls the overrides while opening the window and after an accepted OK.
 */
#include "entry/frmPrmSto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/ParamRanges.h"
#include "model/Params.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

constexpr char kForm[] = "frmPrmSto";

struct StoField {
    int page;  // = network
    int32_t label;
    double StoParmsRec::*parm;
    int maxLength;
};

// The row number is also the name suffix of the widgets and the index used in AddCurrencyToLabels,
// so a change of order means changing the list {0, 3, 4} there too. Row 3, for example, sits on
// page 1 and edits StoParms[1].AvgCostPerHardDiskGB.
const StoField kFields[6] = {
    {0, StrId(21027), &StoParmsRec::AvgCostPerHardDiskGB, 6},
    {0, StrId(21026), &StoParmsRec::SavingsFromSubAlloc, 4},
    {0, StrId(21025), &StoParmsRec::SavingsFromCompress, 4},
    {1, StrId(21024), &StoParmsRec::AvgCostPerHardDiskGB, 6},
    {2, StrId(21021), &StoParmsRec::AvgCostPerHardDiskGB, 6},
    {2, StrId(21020), &StoParmsRec::SavingsFromCompress, 4},
};

}  // namespace

frmPrmSto::frmPrmSto(QWidget* parent) : ProfileForm(parent, 9330, 4065, 68) {
    setObjectName(QStringLiteral("frmPrmSto"));
    QGridLayout* grids[3] = {};
    QWidget* pages[3] = {};
    for (int n = 0; n < 3; ++n) {
        pages[n] = addPage(n);
        QGroupBox* frame = addFrame(pages[n], QStringLiteral("fra%1").arg(n));
        grids[n] = new QGridLayout(frame);
        grids[n]->setColumnStretch(0, 1);
    }
    for (int i = 0; i < 6; ++i) {
        const StoField& f = kFields[i];
        lbl_[i] = makeLabel(QStringLiteral("lbl%1").arg(i));
        // The row count is read before the insertion, so each field goes below the last row used.
        // Column 1 leaves column 0, the stretching one, for the caption.
        tnm_[i] = addField(grids[f.page], grids[f.page]->rowCount(), 1, QString::number(i),
                           QString::fromLatin1(TagOf(f.page, f.parm)), f.maxLength, lbl_[i]);
    }
    for (QWidget* p : pages) qobject_cast<QVBoxLayout*>(p->layout())->addStretch(1);
}

bool frmPrmSto::Show(QWidget* parent, int page) {
    frmPrmSto w(parent);
    return ShowTabbedForm(w, page);
}

void frmPrmSto::LocalizeForm() {
    GuardedVoid(TraceCat::Events, kForm, "LocalizeForm", [&] {
        setWindowTitle(DllLoadString(21000));
        cmdOK()->setText(DllLoadString(160));
        cmdCancel()->setText(DllLoadString(161));
        cmdHelp()->setText(DllLoadString(162));
        for (int i = 0; i < 6; ++i) lbl_[i]->setText(DllLoadString(kFields[i].label));
    });
}

void frmPrmSto::itbSetup() {
    GuardedVoid(TraceCat::Events, kForm, "itbSetup", [&] {
        // The network name is appended before the split, so it ends up in the last caption.
        SetupTabs(SplitCaptions(DllLoadString(21002)), {0, 1},
                  SplitCaptions(DllLoadString(21003) + Parms().NetCompareName), {0, 1, 2});
    });
}

void frmPrmSto::LoadCtlsFromParms() {
    GuardedVoid(TraceCat::Events, kForm, "LoadCtlsFromParms", [&] {
        // Fields on a page without a tab are loaded too, because saving writes all six rows back.
        for (int i = 0; i < 6; ++i)
            tnmSetValue(*tnm_[i], Parms().StoParms[kFields[i].page].*kFields[i].parm);
    });
}

void frmPrmSto::SaveParmsFromCtls() {
    GuardedVoid(TraceCat::Events, kForm, "SaveParmsFromCtls", [&] {
        for (int i = 0; i < 6; ++i)
            Parms().StoParms[kFields[i].page].*kFields[i].parm = tnmGetValueToStore(*tnm_[i]);
    });
}

void frmPrmSto::AddCurrencyToLabels() {
    GuardedVoid(TraceCat::Events, kForm, "AddCurrencyToLabels", [&] {
        const QString suffix = Intl().sCurrency + DllLoadString(1065) + DllLoadString(1066);
        // These rows are the costs. The suffix is added to the text set by LocalizeForm, so this
        // has to run after it, and once only.
        for (int i : {0, 3, 4}) lbl_[i]->setText(lbl_[i]->text() + suffix);
    });
}

}  // namespace quillon
