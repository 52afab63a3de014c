/*
 * Edits five time savings and a user count for each of three networks, plus two fields on a salary
 * page, bound directly to the parameter set. Each change to a saving recalculates that page's
 * total, which is only displayed and never saved. Captions are set by LocalizeForm, and the
 * currency is added to one of them afterwards.
 */
#include "entry/ui/frmPrmPro.h"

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

constexpr char kForm[] = "frmPrmPro";
// Five savings and the users field. The total is a label and takes no field number, so page n owns
// fields 6n to 6n + 5, and the salary page continues at 18.
constexpr int kPerPage = 6;
constexpr int kSalaryPage = 3;

// Captions per page: five time savings, the total, the users. The existing network's page is
// shown only with the all-pages switch; it carries the Corvane page's captions.
constexpr int32_t kLabels[3][7] = {
    {StrId(20848), StrId(20849), StrId(20847), StrId(20850), StrId(20851), StrId(20852),
     StrId(20844)},
    {StrId(20848), StrId(20849), StrId(20847), StrId(20850), StrId(20851), StrId(20852),
     StrId(20844)},
    {StrId(20826), StrId(20825), StrId(20827), StrId(20824), StrId(20823), StrId(20822),
     StrId(20829)},
};
// Pages 0 and 1 share a frame title, as they share their captions.
constexpr int32_t kFrames[3] = {StrId(20809), StrId(20809), StrId(20807)};

}  // namespace

frmPrmPro::frmPrmPro(QWidget* parent) : ProfileForm(parent, 9345, 5790, 66) {
    setObjectName(QStringLiteral("frmPrmPro"));
    for (int n = 0; n < 3; ++n) {
        QWidget* page = addPage(n);
        lblIntro_[n] = addNote(page, QStringLiteral("lblIntro%1").arg(n), QString());
        fra_[n] = addFrame(page, QStringLiteral("fra%1").arg(n));
        auto* grid = new QGridLayout(fra_[n]);
        grid->setColumnStretch(0, 1);
        for (int r = 0; r < 5; ++r) {
            const int i = kPerPage * n + r;
            lbl_[i] = makeLabel(QStringLiteral("lbl%1").arg(i));
            tnm_[i] = addBoundField(grid, r, 1, bindings::kPro[n], r, lbl_[i]);
            // The handler sums all five savings and writes lblTotal_[n], which is made after this
            // loop, so no text may be set while the page is being built. The users field is left
            // unconnected because it is no part of the sum.
            connect(tnm_[i], &QLineEdit::textChanged, this, [this, n] { UpdateTotal(n); });
        }
        lblTotalCap_[n] = makeLabel(QStringLiteral("lblTotalCaption%1").arg(n));
        lblTotal_[n] = makeLabel(QStringLiteral("lblTotal%1").arg(n));
        lblTotal_[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblTotal_[n]->setFrameShape(QFrame::Panel);
        lblTotal_[n]->setFrameShadow(QFrame::Sunken);
        // Takes the width of the widget holding the first field, so the total lines up with the
        // column above it.
        lblTotal_[n]->setFixedWidth(tnm_[kPerPage * n]->parentWidget()->sizeHint().width());
        grid->addWidget(lblTotalCap_[n], 5, 0, Qt::AlignRight);
        grid->addWidget(lblTotal_[n], 5, 1, Qt::AlignRight);
        // The users field is number 5 of its page but stands in grid row 6, because the total
        // occupies row 5. On page 1 it is field 11.
        const int u = kPerPage * n + 5;
        lbl_[u] = makeLabel(QStringLiteral("lbl%1").arg(u));
        lbl_[u]->setWordWrap(true);
        tnm_[u] = addBoundField(grid, 6, 1, bindings::kPro[n], 5, lbl_[u]);
        qobject_cast<QVBoxLayout*>(page->layout())->addStretch(1);
    }
    QWidget* salary = addPage(kSalaryPage);
    fra_[3] = addFrame(salary, QStringLiteral("fra3"));
    auto* grid = new QGridLayout(fra_[3]);
    grid->setColumnStretch(0, 1);
    lbl_[18] = makeLabel(QStringLiteral("lbl18"));
    lbl_[19] = makeLabel(QStringLiteral("lbl19"));
    // On this page the binding index starts at 0 again, while the field numbers carry on from the
    // network pages.
    tnm_[18] = addBoundField(grid, 0, 1, bindings::kPro[kSalaryPage], 0, lbl_[18]);
    tnm_[19] = addBoundField(grid, 1, 1, bindings::kPro[kSalaryPage], 1, lbl_[19]);
    lblNote_ = addNote(salary, QStringLiteral("lblNote"), QString());
    qobject_cast<QVBoxLayout*>(salary->layout())->addStretch(1);
}

bool frmPrmPro::Show(QWidget* parent, int page) {
    frmPrmPro w(parent);
    return ShowTabbedForm(w, page);
}

void frmPrmPro::UpdateTotal(int n) {
    GuardedVoid(TraceCat::Events, kForm, "UpdateTotal", [&] {
        double total = 0;
        // Sums fields 6n to 6n + 4: for page 2 these are 12 to 16, and field 17, the users, stays
        // out.
        for (int r = 0; r < 5; ++r) total += tnmGetValue(*tnm_[kPerPage * n + r]);
        lblTotal_[n]->setText(Fmt(total, 1, true));
    });
}

void frmPrmPro::LocalizeForm() {
    GuardedVoid(TraceCat::Events, kForm, "LocalizeForm", [&] {
        setWindowTitle(DllLoadString(20800));
        cmdOK()->setText(DllLoadString(160));
        cmdCancel()->setText(DllLoadString(161));
        cmdHelp()->setText(DllLoadString(162));
        const QString corvaneIntro = DllLoadString(20856) + QLatin1Char(' ') + DllLoadString(20857);
        const QString otherIntro = DllLoadString(20858) + QLatin1Char(' ') + DllLoadString(20859);
        for (int n = 0; n < 3; ++n) {
            fra_[n]->setTitle(DllLoadString(kFrames[n]));
            // Page 1 takes the intro of page 2, although its other captions are those of page 0.
            lblIntro_[n]->setText(n == 0 ? corvaneIntro : otherIntro);
            for (int r = 0; r < 5; ++r)
                lbl_[kPerPage * n + r]->setText(DllLoadString(kLabels[n][r]));
            // The caption columns run one ahead of the fields here: column 5 belongs to the total
            // label, so the users field, number 5 of the page, takes column 6.
            lblTotalCap_[n]->setText(DllLoadString(kLabels[n][5]));
            lbl_[kPerPage * n + 5]->setText(DllLoadString(kLabels[n][6]));
        }
        fra_[3]->setTitle(DllLoadString(20805));
        lbl_[18]->setText(DllLoadString(20821));
        lbl_[19]->setText(DllLoadString(20820));
        // The three strings are joined with nothing between them, unlike the intros above, so any
        // spacing has to be in the strings themselves.
        lblNote_->setText(DllLoadString(20860) + DllLoadString(20861) + DllLoadString(20862));
    });
}

void frmPrmPro::itbSetup() {
    GuardedVoid(TraceCat::Events, kForm, "itbSetup", [&] {
        // The comparison name is put between two strings before the split, so it becomes part of a
        // caption.
        const QStringList other =
            SplitCaptions(DllLoadString(20803) + Parms().NetCompareName + DllLoadString(20804));
        // Page 1 is in neither list: one set has page 0 and the salary page, the other puts page 2
        // between them. The captions must match in number and order.
        SetupTabs(SplitCaptions(DllLoadString(20802)), {0, kSalaryPage}, other,
                  {0, 2, kSalaryPage});
    });
}

void frmPrmPro::LoadCtlsFromParms() {
    GuardedVoid(TraceCat::Events, kForm, "LoadCtlsFromParms", [&] {
        loadBoundFields({&Parms()});
        // Needed after loading because textChanged stays silent for a field whose text does not
        // change, which would leave an untouched page without a total.
        for (int n = 0; n < 3; ++n) UpdateTotal(n);
    });
}

void frmPrmPro::SaveParmsFromCtls() {
    GuardedVoid(TraceCat::Events, kForm, "SaveParmsFromCtls", [&] { saveBoundFields({&Parms()}); });
}

void frmPrmPro::AddCurrencyToLabels() {
    // Adds to the caption already there, so it must follow LocalizeForm and run once for each time
    // that method sets the text. Field 19 gets no currency.
    GuardedVoid(TraceCat::Events, kForm, "AddCurrencyToLabels",
                [&] { lbl_[18]->setText(lbl_[18]->text() + CurrencySuffix()); });
}

}  // namespace quillon
