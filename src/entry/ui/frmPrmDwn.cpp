/*
 * Builds one page of three fields for each of three networks and a salary page, tied to the
 * downtime parameters through the groups of bindings::kDwn. LocalizeForm supplies the captions,
 * and itbSetup offers two sets of tabs, each leaving out one network page. Loading and saving pass
 * Parms() to the bound fields, and AddCurrencyToLabels extends the salary caption after
 * LocalizeForm has set it.
 */
#include "entry/ui/frmPrmDwn.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/ParamRanges.h"
#include "model/Params.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

constexpr char kForm[] = "frmPrmDwn";
// Pages 0 to 2 belong to the networks; 3 is also the index of the salary group in bindings::kDwn.
constexpr int kSalaryPage = 3;

// Captions of the three rows, per network page (Corvane, existing, other).
constexpr int32_t kRowLabels[3][3] = {
    {StrId(20434), StrId(20435), StrId(20433)},
    {StrId(20431), StrId(20430), StrId(20432)},
    {StrId(20424), StrId(20423), StrId(20425)},
};
// Network frames only; the title of the salary frame fra_[3] is set separately in LocalizeForm.
constexpr int32_t kFrames[3] = {StrId(20409), StrId(20408), StrId(20406)};

}  // namespace

frmPrmDwn::frmPrmDwn(QWidget* parent) : ProfileForm(parent, 9345, 5790, 67) {
    setObjectName(QStringLiteral("frmPrmDwn"));
    for (int n = 0; n < 3; ++n) {
        QWidget* page = addPage(n);
        fra_[n] = addFrame(page, QStringLiteral("fra%1").arg(n));
        auto* grid = new QGridLayout(fra_[n]);
        grid->setColumnStretch(0, 1);
        for (int r = 0; r < 3; ++r) {
            // With n = 2 and r = 1 this gives 7, so tnm_[7] takes entry 1 of kDwn[2]. The salary
            // fields follow on at 9 and 10.
            const int i = 3 * n + r;
            lbl_[i] = makeLabel(QStringLiteral("lbl%1").arg(i));
            lbl_[i]->setWordWrap(true);
            tnm_[i] = addBoundField(grid, r, 1, bindings::kDwn[n], r, lbl_[i]);
        }
        qobject_cast<QVBoxLayout*>(page->layout())->addStretch(1);
    }
    QWidget* salary = addPage(kSalaryPage);
    fra_[3] = addFrame(salary, QStringLiteral("fra3"));
    auto* grid = new QGridLayout(fra_[3]);
    grid->setColumnStretch(0, 1);
    lbl_[9] = makeLabel(QStringLiteral("lbl9"));
    lbl_[10] = makeLabel(QStringLiteral("lbl10"));
    tnm_[9] = addBoundField(grid, 0, 1, bindings::kDwn[kSalaryPage], 0, lbl_[9]);
    tnm_[10] = addBoundField(grid, 1, 1, bindings::kDwn[kSalaryPage], 1, lbl_[10]);
    // Created empty; LocalizeForm joins its text from three strings.
    lblNote_ = addNote(salary, QStringLiteral("lblNote"), QString());
    qobject_cast<QVBoxLayout*>(salary->layout())->addStretch(1);
}

bool frmPrmDwn::Show(QWidget* parent, int page) {
    frmPrmDwn w(parent);
    return ShowTabbedForm(w, page);
}

void frmPrmDwn::LocalizeForm() {
    GuardedVoid(TraceCat::Events, kForm, "LocalizeForm", [&] {
        setWindowTitle(DllLoadString(20400));
        cmdOK()->setText(DllLoadString(160));
        cmdCancel()->setText(DllLoadString(161));
        cmdHelp()->setText(DllLoadString(162));
        for (int n = 0; n < 3; ++n) {
            fra_[n]->setTitle(DllLoadString(kFrames[n]));
            for (int r = 0; r < 3; ++r) lbl_[3 * n + r]->setText(DllLoadString(kRowLabels[n][r]));
        }
        fra_[3]->setTitle(DllLoadString(20405));
        lbl_[9]->setText(DllLoadString(20421));
        lbl_[10]->setText(DllLoadString(20422));
        lblNote_->setText(DllLoadString(20438) + DllLoadString(20439) + DllLoadString(20440));
    });
}

void frmPrmDwn::itbSetup() {
    GuardedVoid(TraceCat::Events, kForm, "itbSetup", [&] {
        // The compared name goes into the caption string before the split, so it becomes part of a
        // tab caption.
        const QStringList other =
            SplitCaptions(DllLoadString(20403) + Parms().NetCompareName + DllLoadString(20404));
        // Four pages exist but either set lists three, with page 1 or page 2 in the middle. Page
        // numbers have to follow the order of the captions they stand beside.
        SetupTabs(SplitCaptions(DllLoadString(20402)), {0, 1, kSalaryPage}, other,
                  {0, 2, kSalaryPage});
    });
}

// Each network has its own page and binding group, so Parms() is enough and no compared network is
// named.
void frmPrmDwn::LoadCtlsFromParms() {
    GuardedVoid(TraceCat::Events, kForm, "LoadCtlsFromParms", [&] { loadBoundFields({&Parms()}); });
}

void frmPrmDwn::SaveParmsFromCtls() {
    GuardedVoid(TraceCat::Events, kForm, "SaveParmsFromCtls", [&] { saveBoundFields({&Parms()}); });
}

// The suffix is added to the current text, so LocalizeForm has to renew the caption before this
// runs again.
void frmPrmDwn::AddCurrencyToLabels() {
    GuardedVoid(TraceCat::Events, kForm, "AddCurrencyToLabels",
                [&] { lbl_[9]->setText(lbl_[9]->text() + CurrencySuffix()); });
}

}  // namespace quillon
