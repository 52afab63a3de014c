/*
 * Builds the three-page storage form and moves its six values between the shared parameters and
 * the edit fields. The constructor creates captions and fields from a binding table, so lbl_ and
 * tnm_ are filled before the overrides use them. Loading and saving hand Parms() to the base
 * class, which works through those same bindings. The overrides run their bodies inside
 * GuardedVoid under this form's name.
 */
#include "entry/ui/frmPrmSto.h"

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

// Captions of the six fields: the Corvane page's price, suballocation and compression, the
// existing network's price, the other network's price and compression.
constexpr int32_t kLabels[6] = {StrId(21027), StrId(21026), StrId(21025),
                                StrId(21024), StrId(21021), StrId(21020)};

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
    // A group's first plus j is the index shared by tnm_, lbl_ and kLabels, so the groups must
    // cover 0 to 5 without overlap and name a page from 0 to 2.
    for (const BindingGroup& g : bindings::kSto) {
        QGridLayout* grid = grids[g.page];
        for (int j = 0; j < static_cast<int>(g.fields.size()); ++j) {
            const int i = g.first + j;
            lbl_[i] = makeLabel(QStringLiteral("lbl%1").arg(i));
            // rowCount() is read again for each field, which places it below the rows already in
            // use on that page.
            tnm_[i] = addBoundField(grid, grid->rowCount(), 1, g, j, lbl_[i]);
        }
    }
    // The stretch goes in last so that spare height collects below the frame. The cast relies on
    // addPage giving the page a QVBoxLayout.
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
        for (int i = 0; i < 6; ++i) lbl_[i]->setText(DllLoadString(kLabels[i]));
    });
}

void frmPrmSto::itbSetup() {
    GuardedVoid(TraceCat::Events, kForm, "itbSetup", [&] {
        // The second set adds page 2. The network name is joined on before the split, so it ends
        // the last caption.
        SetupTabs(SplitCaptions(DllLoadString(21002)), {0, 1},
                  SplitCaptions(DllLoadString(21003) + Parms().NetCompareName), {0, 1, 2});
    });
}

void frmPrmSto::LoadCtlsFromParms() {
    GuardedVoid(TraceCat::Events, kForm, "LoadCtlsFromParms", [&] { loadBoundFields({&Parms()}); });
}

void frmPrmSto::SaveParmsFromCtls() {
    GuardedVoid(TraceCat::Events, kForm, "SaveParmsFromCtls", [&] { saveBoundFields({&Parms()}); });
}

void frmPrmSto::AddCurrencyToLabels() {
    GuardedVoid(TraceCat::Events, kForm, "AddCurrencyToLabels", [&] {
        const QString suffix = Intl().sCurrency + DllLoadString(1065) + DllLoadString(1066);
        // Only the three price captions get the suffix. It is appended to the current text, so
        // LocalizeForm must have set the captions afresh, or the suffix would appear twice.
        for (int i : {0, 3, 4}) lbl_[i]->setText(lbl_[i]->text() + suffix);
    });
}

}  // namespace quillon
