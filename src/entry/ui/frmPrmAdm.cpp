/*
 * Builds a tabbed window of numeric fields tied through binding tables to the administration
 * parameters. The constructor creates two task pages of the same shape and a salary page, and
 * leaves the texts and tabs to LocalizeForm. LoadCtlsFromParms and SaveParmsFromCtls move the
 * values between Parms() and the fields, both naming the compared network so that page 1 reads and
 * writes the same one. AddCurrencyToLabels extends a caption that LocalizeForm has set, so it has
 * to run after it.
 */
#include "entry/ui/frmPrmAdm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "entry/EntryRules.h"
#include "model/ParamRanges.h"
#include "model/Params.h"
#include "support/DllLoadString.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

constexpr char kForm[] = "frmPrmAdm";
// Six task rows of two fields plus two single fields make 14 per page, so page 1 starts at
// tnm_[14] and the salary page at tnm_[28].
constexpr int kPerPage = 14;
// Used both as page number and as index of the salary group in bindings::kAdm.
constexpr int kSalaryPage = 2;

// The first index is the page, the second the task row. The order has to match the field order in
// bindings::kAdm, because caption and fields meet by row number alone.
constexpr int32_t kRowLabels[2][6] = {
    {StrId(20258), StrId(20259), StrId(20257), StrId(20260), StrId(20255), StrId(20253)},
    {StrId(20246), StrId(20245), StrId(20247), StrId(20244), StrId(20249), StrId(20243)},
};
constexpr int32_t kFrames[2] = {StrId(20209), StrId(20208)};
constexpr int32_t kTimeHeads[2] = {StrId(20256), StrId(20248)};
constexpr int32_t kCountHeads[2] = {StrId(20254), StrId(20250)};
constexpr int32_t kIncrease[2] = {StrId(20261), StrId(20251)};

}  // namespace

frmPrmAdm::frmPrmAdm(QWidget* parent) : ProfileForm(parent, 9330, 5865, 64) {
    setObjectName(QStringLiteral("frmPrmAdm"));
    for (int p = 0; p < 2; ++p) {
        QWidget* page = addPage(p);
        fra_[p] = addFrame(page, QStringLiteral("fra%1").arg(p));
        auto* grid = new QGridLayout(fra_[p]);
        grid->setColumnStretch(0, 1);
        lblHead_[2 * p] = makeLabel(QStringLiteral("lblHead%1").arg(2 * p));
        lblHead_[2 * p + 1] = makeLabel(QStringLiteral("lblHead%1").arg(2 * p + 1));
        for (QLabel* h : {lblHead_[2 * p], lblHead_[2 * p + 1]}) {
            h->setWordWrap(true);
            h->setAlignment(Qt::AlignCenter);
        }
        grid->addWidget(lblHead_[2 * p], 0, 1);
        grid->addWidget(lblHead_[2 * p + 1], 0, 2);
        const BindingGroup& g = bindings::kAdm[p];
        for (int r = 0; r < 6; ++r) {
            const int i = kPerPage * p + 2 * r;
            // One caption serves both fields of a row, so lbl_[i + 1] stays null for the task rows
            // and must not be used.
            lbl_[i] = makeLabel(QStringLiteral("lbl%1").arg(i));
            grid->addWidget(lbl_[i], r + 1, 0);
            // The binding index is the control index less 14p: with p = 1 and r = 2, i is 18, and
            // tnm_[18] and tnm_[19] take entries 4 and 5 of kAdm[1].
            tnm_[i] = addBoundField(grid, r + 1, 1, g, 2 * r);
            tnm_[i + 1] = addBoundField(grid, r + 1, 2, g, 2 * r + 1);
            lbl_[i]->setBuddy(tnm_[i]);
        }
        const int s = kPerPage * p + 12;
        lbl_[s] = makeLabel(QStringLiteral("lbl%1").arg(s));
        lbl_[s + 1] = makeLabel(QStringLiteral("lbl%1").arg(s + 1));
        lbl_[s]->setWordWrap(true);
        // Grid row 7 holds no widget; it sets the task rows 1 to 6 apart from the single fields in
        // rows 8 and 9.
        grid->setRowMinimumHeight(7, 8);
        grid->addWidget(lbl_[s], 8, 0, 1, 2);
        tnm_[s] = addBoundField(grid, 8, 2, g, 12);
        grid->addWidget(lbl_[s + 1], 9, 0, 1, 2);
        tnm_[s + 1] = addBoundField(grid, 9, 2, g, 13);
        lbl_[s]->setBuddy(tnm_[s]);
        lbl_[s + 1]->setBuddy(tnm_[s + 1]);
        // The cast relies on addPage giving the page a QVBoxLayout.
        qobject_cast<QVBoxLayout*>(page->layout())->addStretch(1);
    }
    QWidget* salary = addPage(kSalaryPage);
    fra_[2] = addFrame(salary, QStringLiteral("fra2"));
    auto* grid = new QGridLayout(fra_[2]);
    grid->setColumnStretch(0, 1);
    lbl_[28] = makeLabel(QStringLiteral("lbl28"));
    lbl_[29] = makeLabel(QStringLiteral("lbl29"));
    // Here the caption is handed to addBoundField, while the task pages place their captions and
    // set the buddies themselves.
    tnm_[28] = addBoundField(grid, 0, 1, bindings::kAdm[kSalaryPage], 0, lbl_[28]);
    tnm_[29] = addBoundField(grid, 1, 1, bindings::kAdm[kSalaryPage], 1, lbl_[29]);
    lblNote_ = addNote(salary, QStringLiteral("lblNote"), QString());
    qobject_cast<QVBoxLayout*>(salary->layout())->addStretch(1);
}

bool frmPrmAdm::Show(QWidget* parent, int page) {
    frmPrmAdm w(parent);
    return ShowTabbedForm(w, page);
}

// Goes by the compared name, whereas the captions in LocalizeForm go by Parms().ComparisonNetwork.
// Loading and saving each ask anew, so the name must not change in between if page 1 is to be
// stored where it was read.
int frmPrmAdm::ComparedNetworkOfPage1() {
    return AdminComparedNetwork(Parms().NetCompareName, DllLoadString(11033));
}

void frmPrmAdm::LocalizeForm() {
    GuardedVoid(TraceCat::Events, kForm, "LocalizeForm", [&] {
        setWindowTitle(DllLoadString(20200));
        cmdOK()->setText(DllLoadString(160));
        cmdCancel()->setText(DllLoadString(161));
        cmdHelp()->setText(DllLoadString(162));
        // The three pages keep their own tabs; only the captions follow the comparison.
        const QString caps =
            Parms().ComparisonNetwork == 2
                ? DllLoadString(20203) + Parms().NetCompareName + DllLoadString(20204)
                : DllLoadString(20202);
        // The tabs are set here because itbSetup is empty in this class. Captions and pages pair
        // up by position, so the caption text has to keep the order task page 0, task page 1,
        // salary.
        itb()->setTabs(SplitCaptions(caps), {0, 1, kSalaryPage});
        for (int p = 0; p < 2; ++p) {
            fra_[p]->setTitle(DllLoadString(kFrames[p]));
            lblHead_[2 * p]->setText(DllLoadString(kTimeHeads[p]));
            lblHead_[2 * p + 1]->setText(DllLoadString(kCountHeads[p]));
            for (int r = 0; r < 6; ++r)
                lbl_[kPerPage * p + 2 * r]->setText(DllLoadString(kRowLabels[p][r]));
            lbl_[kPerPage * p + 13]->setText(DllLoadString(kIncrease[p]));
        }
        lbl_[12]->setText(DllLoadString(20262));
        // Label 26 is 14 + 12, the servers caption of page 1. Its wording depends on the compared
        // network, so it is set outside the tables.
        lbl_[26]->setText(Parms().ComparisonNetwork == 1 ? DllLoadString(20252)
                                                         : DllLoadString(20232));
        fra_[2]->setTitle(DllLoadString(20205));
        lbl_[28]->setText(DllLoadString(20221));
        lbl_[29]->setText(DllLoadString(20222));
        lblNote_->setText(DllLoadString(20265) + DllLoadString(20266) + DllLoadString(20267) +
                          DllLoadString(20268));
    });
}

void frmPrmAdm::LoadCtlsFromParms() {
    GuardedVoid(TraceCat::Events, kForm, "LoadCtlsFromParms", [&] {
        loadBoundFields({&Parms(), ComparedNetworkOfPage1()});
    });
}

void frmPrmAdm::SaveParmsFromCtls() {
    GuardedVoid(TraceCat::Events, kForm, "SaveParmsFromCtls", [&] {
        saveBoundFields({&Parms(), ComparedNetworkOfPage1()});
    });
}

// Appends to the text already shown, so a second call without LocalizeForm in between would add
// the suffix twice.
void frmPrmAdm::AddCurrencyToLabels() {
    GuardedVoid(TraceCat::Events, kForm, "AddCurrencyToLabels",
                [&] { lbl_[28]->setText(lbl_[28]->text() + CurrencySuffix()); });
}

}  // namespace quillon
