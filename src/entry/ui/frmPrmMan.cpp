/*
 * Shows ten bound fields for each of three networks and passes them straight between the controls
 * and the parameter set. The constructor builds the pages from the binding tables, LocalizeForm
 * fills in the captions by the same row order, and itbSetup offers page 0 with one of the other
 * two. There is no working copy: fields are read from the parameter set on load and written back
 * on save.
 */
#include "entry/ui/frmPrmMan.h"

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

namespace {

constexpr char kForm[] = "frmPrmMan";
constexpr int kRows = 10;

// Indexed by page, then by row, in the order of the rows in bindings::kMan. Changing one order
// without the other would put a caption beside the wrong value.
constexpr int32_t kRowLabels[3][kRows] = {
    {StrId(20653), StrId(20652), StrId(20654), StrId(20651), StrId(20657), StrId(20656),
     StrId(20655), StrId(20658), StrId(20650), StrId(20659)},
    {StrId(20625), StrId(20626), StrId(20624), StrId(20627), StrId(20621), StrId(20622),
     StrId(20623), StrId(20620), StrId(20628), StrId(20629)},
    {StrId(20645), StrId(20646), StrId(20644), StrId(20647), StrId(20641), StrId(20642),
     StrId(20643), StrId(20640), StrId(20648), StrId(20649)},
};
constexpr int32_t kFrames[3] = {StrId(20608), StrId(20605), StrId(20607)};

}  // namespace

frmPrmMan::frmPrmMan(QWidget* parent) : ProfileForm(parent, 9345, 5790, 65) {
    setObjectName(QStringLiteral("frmPrmMan"));
    for (int n = 0; n < 3; ++n) {
        QWidget* page = addPage(n);
        fra_[n] = addFrame(page, QStringLiteral("fra%1").arg(n));
        auto* grid = new QGridLayout(fra_[n]);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(2, 1);
        grid->setColumnMinimumWidth(2, 12);
        // Nine task rows in two columns, the yearly increase across the foot.
        for (int r = 0; r < kRows; ++r) {
            // Numbers run through the pages, ten to each: row 3 of page 2 is field 23.
            const int i = kRows * n + r;
            lbl_[i] = makeLabel(QStringLiteral("lbl%1").arg(i));
            const bool last = r == kRows - 1;
            const int row = last ? 5 : r % 5;
            // Rows 0 to 4 go to the left field column and 5 to 8 to the right one, starting again
            // at the top: r = 7 gives row 2, column 4. The last row, r = 9, goes to row 5, below
            // both.
            const int col = last ? 4 : (r < 5 ? 1 : 4);
            tnm_[i] = addBoundField(grid, row, col, bindings::kMan[n], r);
            if (last) {
                lbl_[i]->setWordWrap(true);
                // The caption spans columns 0 to 3, up to the field in column 4, and may wrap
                // within that width.
                grid->addWidget(lbl_[i], row, 0, 1, 4);
            } else {
                grid->addWidget(lbl_[i], row, col - 1);
            }
            // Set by hand because addBoundField was given no label here.
            lbl_[i]->setBuddy(tnm_[i]);
        }
        qobject_cast<QVBoxLayout*>(page->layout())->addStretch(1);
    }
}

bool frmPrmMan::Show(QWidget* parent, int page) {
    frmPrmMan w(parent);
    return ShowTabbedForm(w, page);
}

void frmPrmMan::LocalizeForm() {
    GuardedVoid(TraceCat::Events, kForm, "LocalizeForm", [&] {
        setWindowTitle(DllLoadString(20600));
        cmdOK()->setText(DllLoadString(160));
        cmdCancel()->setText(DllLoadString(161));
        cmdHelp()->setText(DllLoadString(162));
        for (int n = 0; n < 3; ++n) {
            fra_[n]->setTitle(DllLoadString(kFrames[n]));
            for (int r = 0; r < kRows; ++r)
                lbl_[kRows * n + r]->setText(DllLoadString(kRowLabels[n][r]));
        }
    });
}

void frmPrmMan::itbSetup() {
    GuardedVoid(TraceCat::Events, kForm, "itbSetup", [&] {
        // Two tab sets are handed over, pages 0 and 1 or pages 0 and 2. The comparison name is
        // added only to the captions of the second, and each set needs its captions in the order
        // of its pages.
        SetupTabs(SplitCaptions(DllLoadString(20602)), {0, 1},
                  SplitCaptions(DllLoadString(20603) + Parms().NetCompareName), {0, 2});
    });
}

void frmPrmMan::LoadCtlsFromParms() {
    // No page number is passed, unlike in frmPrmImp, as these fields do not change with a selected
    // year.
    GuardedVoid(TraceCat::Events, kForm, "LoadCtlsFromParms", [&] { loadBoundFields({&Parms()}); });
}

void frmPrmMan::SaveParmsFromCtls() {
    GuardedVoid(TraceCat::Events, kForm, "SaveParmsFromCtls", [&] { saveBoundFields({&Parms()}); });
}

}  // namespace quillon
