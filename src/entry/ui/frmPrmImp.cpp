/*
 * Builds and runs a tabbed window with three network pages, whose costs are edited one year at a
 * time, and a current-network page. Loading copies the yearly records of the parameter set into
 * work_; a year change moves one page between its controls and work_, and OK checks the current
 * tab, stores the years on show and copies work_ back. Until then, edited yearly costs stay in
 * work_. The new-analysis flag picks the mode: it has to be set before formLoad reads it, and done
 * clears it. Field numbers tie the build, the checks and the focus code together.
 */
#include "entry/ui/frmPrmImp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "document/DocState.h"
#include "entry/EntryRules.h"
#include "entry/EntryState.h"
#include "model/ParamRanges.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {

constexpr char kForm[] = "frmPrmImp";
constexpr int kCurrentPage = 4;
// The ten current-network fields start here. The cost fields end at 38, so numbers 39 to 51 have
// no control and tnm_ and lbl_ stay null there; a loop over either array must skip that gap.
constexpr int kUsersField = 52;
constexpr int kFirstServerField = 54;
constexpr int kStorageField = 59;

// Tags of the users and storage fields: zero allowed while typing in the current-network mode.
const char* const kUsersTagZero = FieldTag::UsersWhileTyping;
const char* const kStorageTagZero = FieldTag::StorageWhileTyping;
// The tags for the other mode. cmdOK_Click also puts them on in the current-network mode before it
// runs its checks.
const char* const kUsersTag = FieldTag::Users;
const char* const kStorageTag = FieldTag::Storage;
// Long captions wrap at about this many characters, so the window fits a frame of 800 pixels.
constexpr int kWrapChars = 32;
static_assert(kCurrentPage == bindings::ImpCurrentPage);

// The runs of the binding table: the licence row and the costs of network page n, the
// current-network fields.
const BindingGroup& LicenceRun(int n) { return bindings::kImp[2 * n]; }
// A page's cost run directly follows its licence run: page 1 takes kImp[2] for licences and
// kImp[3] for costs. The three pages use up entries 0 to 5, which leaves 6 for the current
// network.
const BindingGroup& CostRun(int n) { return bindings::kImp[2 * n + 1]; }
const BindingGroup& CommonRun() { return bindings::kImp[6]; }

// Cost captions per network page (Corvane, existing, other) for the thirteen cost fields.
constexpr int32_t kCostLabels[13][3] = {
    {StrId(20074), StrId(20031), StrId(20051)}, {StrId(20075), StrId(20030), StrId(20050)},
    {StrId(20073), StrId(20032), StrId(20052)}, {StrId(20076), StrId(20029), StrId(20049)},
    {StrId(20079), StrId(20026), StrId(20046)}, {StrId(20078), StrId(20027), StrId(20047)},
    {StrId(20080), StrId(20025), StrId(20045)}, {StrId(20077), StrId(20028), StrId(20048)},
    {StrId(20085), StrId(20020), StrId(20040)}, {StrId(20084), StrId(20021), StrId(20041)},
    {StrId(20083), StrId(20022), StrId(20042)}, {StrId(20082), StrId(20023), StrId(20043)},
    {StrId(20081), StrId(20024), StrId(20044)},
};
// Frames: hardware, software, additional costs.
constexpr int32_t kFrames[3][3] = {
    {StrId(20014), StrId(20007), StrId(20010)},
    {StrId(20015), StrId(20006), StrId(20009)},
    {StrId(20016), StrId(20005), StrId(20008)},
};
// From here on the network page is the only index, whereas kFrames and kCostLabels take the frame
// or cost field first and the page second.
constexpr int32_t kYearRow[3] = {StrId(20087), StrId(20038), StrId(20058)};
constexpr int32_t kLicenceRow[3] = {StrId(20092), StrId(20033), StrId(20053)};
constexpr int32_t kUsersHead[3] = {StrId(20088), StrId(20037), StrId(20057)};
constexpr int32_t kPriceHead[3] = {StrId(20089), StrId(20036), StrId(20056)};
constexpr int32_t kTotalHead[3] = {StrId(20091), StrId(20034), StrId(20054)};

// Captions of the current-network fields tnm(52) .. tnm(61).
constexpr int32_t kCommonLabels[10] = {StrId(20063), StrId(20064), StrId(20071), StrId(20072),
                                       StrId(20069), StrId(20068), StrId(20067), StrId(20061),
                                       StrId(20060), StrId(20062)};

// Gives null if the page's layout is not a QVBoxLayout, and the callers use the result unchecked,
// so addPage must go on supplying that type.
QVBoxLayout* PageBox(QWidget* page) { return qobject_cast<QVBoxLayout*>(page->layout()); }

}  // namespace

// All four pages are built in both modes, so loading and saving can reach their fields even when
// itbSetup gives a page no tab.
frmPrmImp::frmPrmImp(QWidget* parent) : ProfileForm(parent, 9345, 5790, 63) {
    setObjectName(QStringLiteral("frmPrmImp"));
    for (int n = 0; n < 3; ++n) buildNetworkPage(n);
    buildCurrentNetworkPage();
}

// A network's page: the year row, the licence row and the three cost frames.
void frmPrmImp::buildNetworkPage(int n) {
    QWidget* page = addPage(n);
    // Year row.
    auto* yearRow = new QHBoxLayout;
    lblYear_[n] = makeLabel(QStringLiteral("lblYear%1").arg(n));
    cboYearSelector_[n] = new QComboBox(this);
    cboYearSelector_[n]->setObjectName(QStringLiteral("cboYearSelector%1").arg(n));
    cboYearSelector_[n]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblYear_[n]->setBuddy(cboYearSelector_[n]);
    yearRow->addWidget(lblYear_[n]);
    yearRow->addWidget(cboYearSelector_[n]);
    yearRow->addStretch(1);
    PageBox(page)->addLayout(yearRow);
    // The activated signal comes only from a choice by the user. FillYearSelectors and the step
    // back in cboYearSelector_Click can therefore set the index in code without storing or loading
    // a year.
    connect(cboYearSelector_[n], &QComboBox::activated, this,
            [this, n] { cboYearSelector_Click(n); });

    // Licence row: caption, users, price per user, total.
    auto* lic = new QGridLayout;
    lic->setColumnStretch(0, 1);
    for (int c = 0; c < 3; ++c) {
        // Headings are numbered through the pages, so page 2 has 6, 7 and 8. Grid column 0 is kept
        // for the row caption, which puts heading c over column c + 1.
        lblTitle_[3 * n + c] = makeLabel(QStringLiteral("lblTitle%1").arg(3 * n + c));
        lblTitle_[3 * n + c]->setAlignment(Qt::AlignCenter);
        lic->addWidget(lblTitle_[3 * n + c], 0, c + 1);
    }
    lblNosLic_[n] = makeLabel(QStringLiteral("lblNosLic%1").arg(n));
    tnmNosLic_[2 * n] = addBoundField(lic, 1, 1, LicenceRun(n), 0, lblNosLic_[n]);
    tnmNosLic_[2 * n + 1] = addBoundField(lic, 1, 2, LicenceRun(n), 1);
    lblTotal_[n] = makeLabel(QStringLiteral("lblTotal%1").arg(n));
    lblTotal_[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal_[n]->setFrameShape(QFrame::Panel);
    lblTotal_[n]->setFrameShadow(QFrame::Sunken);
    lblTotal_[n]->setMinimumWidth(tnmNosLic_[2 * n + 1]->minimumWidth() + 16);
    lic->addWidget(lblTotal_[n], 1, 3);
    PageBox(page)->addLayout(lic);
    // Connected only after both fields and the total label exist, because the handler reads the
    // two fields and writes the label. The lambda holds n by value, as it runs long after this
    // method has returned.
    for (int k = 2 * n; k <= 2 * n + 1; ++k) {
        connect(tnmNosLic_[k], &QLineEdit::textChanged, this, [this, n] { UpdateLicenseTotal(n); });
    }

    // The three cost frames: hardware and software side by side, additional costs below.
    auto* frames = new QGridLayout;
    // Each frame takes a run of the thirteen cost fields: 0 to 3, 4 to 7 and 8 to 12. The order
    // must match kCostLabels and the binding run, or captions and values drift apart.
    const int first[3] = {0, 4, 8};
    const int count[3] = {4, 4, 5};
    for (int f = 0; f < 3; ++f) {
        fraNet_[n][f] = new QGroupBox(this);
        fraNet_[n][f]->setObjectName(QStringLiteral("fra%1").arg(3 * n + f));
        auto* grid = new QGridLayout(fraNet_[n][f]);
        grid->setVerticalSpacing(2);
        for (int j = 0; j < count[f]; ++j) {
            const int k = first[f] + j;
            // The number across all pages: cost field 10 of page 2 is 13 * 2 + 10 = 36. The
            // binding below is still looked up with k, since CostRun(n) already belongs to the
            // page.
            const int i = 13 * n + k;
            lbl_[i] = makeLabel(QStringLiteral("lbl%1").arg(i), kWrapChars);
            // The additional costs run in two columns.
            const int row = f == 2 ? j % 3 : j;
            // Entries j = 0 to 2 fill column 1, then j = 3 and 4 start again at the top in column
            // 4: j = 4 lands in row 1, column 4. The column before each takes the stretch, and
            // column 2 is the gap between the halves.
            const int col = f == 2 && j >= 3 ? 4 : 1;
            grid->setColumnStretch(col - 1, 1);
            tnm_[i] = addBoundField(grid, row, col, CostRun(n), k, lbl_[i]);
        }
        if (f == 2) grid->setColumnMinimumWidth(2, 12);
        frames->addWidget(fraNet_[n][f], f == 2 ? 1 : 0, f == 1 ? 1 : 0, 1, f == 2 ? 2 : 1);
    }
    PageBox(page)->addLayout(frames);
    PageBox(page)->addStretch(1);
}

// The current network profile: users, servers by operating system and storage, with the
// servers' total.
void frmPrmImp::buildCurrentNetworkPage() {
    QWidget* cur = addPage(kCurrentPage);
    auto* top = new QHBoxLayout;
    QGridLayout* grids[3];
    for (int f = 0; f < 3; ++f) {
        fraCur_[f] = new QGroupBox(this);
        fraCur_[f]->setObjectName(QStringLiteral("fraCur%1").arg(f));
        grids[f] = new QGridLayout(fraCur_[f]);
        grids[f]->setColumnStretch(0, 1);
    }
    top->addWidget(fraCur_[1], 1);
    auto* left = new QVBoxLayout;
    left->addWidget(fraCur_[0]);
    left->addWidget(fraCur_[2]);
    left->addStretch(1);
    PageBox(cur)->addLayout(top);
    // Index 0 puts the users and storage column to the left of the servers frame, although that
    // frame was added first; the stretch factors share the width 2 to 1.
    top->insertLayout(0, left, 2);
    lblServerHead_ = makeLabel(QStringLiteral("lblServerHead"));
    lblServerHead_->setAlignment(Qt::AlignCenter);
    grids[1]->addWidget(lblServerHead_, 0, 1);
    for (int j = 0; j < 10; ++j) {
        const int i = kUsersField + j;
        // Fields 52 and 53 go to the users frame, 54 to 58 to the servers and 59 to 61 to storage.
        // UpdateServerTotal relies on the five server fields being consecutive.
        const int frame = j < 2 ? 0 : (j < 7 ? 1 : 2);
        QGridLayout* g = grids[frame];
        lbl_[i] = makeLabel(QStringLiteral("lbl%1").arg(i), kWrapChars);
        // An empty QGridLayout already reports one row, so the first field of a frame lands in row
        // 1. In the servers frame this keeps it below the heading in row 0.
        tnm_[i] = addBoundField(g, g->rowCount(), 1, CommonRun(), j, lbl_[i]);
        if (j >= 2 && j < 7) {
            // The handler reads all five server fields and writes lblTotal_[4], which is made
            // further down, so no field text may be set until this build is complete.
            connect(tnm_[i], &QLineEdit::textChanged, this, [this] { UpdateServerTotal(); });
        }
    }
    lblTotalCaption4_ = makeLabel(QStringLiteral("lblTotalCaption4"));
    lblTotal_[4] = makeLabel(QStringLiteral("lblTotal4"));
    lblTotal_[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal_[4]->setFrameShape(QFrame::Panel);
    lblTotal_[4]->setFrameShadow(QFrame::Sunken);
    // The width comes from the widget that holds the field, not from the field itself, so the
    // total box lines up with that whole widget.
    lblTotal_[4]->setFixedWidth(tnm_[kFirstServerField]->parentWidget()->sizeHint().width());
    // With the heading in row 0 and the servers in rows 1 to 5, the total goes to row 6. The
    // stretch on the row after it takes the spare height and keeps the rows together.
    const int totalRow = grids[1]->rowCount();
    grids[1]->addWidget(lblTotalCaption4_, totalRow, 0, Qt::AlignRight);
    grids[1]->addWidget(lblTotal_[4], totalRow, 1, Qt::AlignRight);
    grids[1]->setRowStretch(totalRow + 1, 1);
    PageBox(cur)->addStretch(1);
}

bool frmPrmImp::Show(QWidget* parent, int page) {
    frmPrmImp w(parent);
    return ShowTabbedForm(w, page);
}

bool frmPrmImp::ShowCurrentNetwork(QWidget* parent) {
    // Must come before Show, because the mode is read from the flag when the form loads. The flag
    // stays set until done clears it.
    NewAnalysisFlag() = true;
    return Show(parent, -1);
}

TnmLineEdit* frmPrmImp::fieldByIndex(int index) const {
    // Besides an index out of range, 39 to 51 also give null, as no control was built for them.
    // The checks report only 52, 54 or 59.
    return index >= 0 && index < 62 ? tnm_[index] : nullptr;
}

void frmPrmImp::SetCommonTags(bool zeroAllowed) {
    tnm_[kUsersField]->setTag(QString::fromLatin1(zeroAllowed ? kUsersTagZero : kUsersTag));
    tnm_[kStorageField]->setTag(QString::fromLatin1(zeroAllowed ? kStorageTagZero : kStorageTag));
}

void frmPrmImp::formLoad() {
    GuardedVoid(TraceCat::Events, kForm, "Form_Load", [&] {
        msgTitle_ = DllLoadString(20100);
        serverTotal_ = 0;
        // Read once and kept for the life of the window. The tags, the title and the tabs depend
        // on it, so it is set before ProfileForm::formLoad takes over.
        currentNetwork_ = NewAnalysisFlag();
        SetCommonTags(currentNetwork_);
        ProfileForm::formLoad();
    });
}

// Each setText replaces the whole caption, including any currency text, so AddCurrencyToLabels has
// to run after this method.
void frmPrmImp::LocalizeForm() {
    GuardedVoid(TraceCat::Events, kForm, "LocalizeForm", [&] {
        setWindowTitle(currentNetwork_ ? DllLoadString(20097) : DllLoadString(20098));
        cmdOK()->setText(DllLoadString(160));
        cmdCancel()->setText(DllLoadString(161));
        cmdHelp()->setText(DllLoadString(162));
        for (int n = 0; n < 3; ++n) {
            lblYear_[n]->setText(DllLoadString(kYearRow[n]));
            lblNosLic_[n]->setText(DllLoadString(kLicenceRow[n]));
            lblTitle_[3 * n]->setText(DllLoadString(kUsersHead[n]));
            lblTitle_[3 * n + 1]->setText(DllLoadString(kPriceHead[n]));
            lblTitle_[3 * n + 2]->setText(DllLoadString(kTotalHead[n]));
            for (int f = 0; f < 3; ++f) fraNet_[n][f]->setTitle(DllLoadString(kFrames[f][n]));
            for (int k = 0; k < 13; ++k)
                lbl_[13 * n + k]->setText(DllLoadString(kCostLabels[k][n]));
        }
        fraCur_[0]->setTitle(DllLoadString(20012));
        fraCur_[1]->setTitle(DllLoadString(20013));
        fraCur_[2]->setTitle(DllLoadString(20011));
        lblServerHead_->setText(DllLoadString(20070));
        lblTotalCaption4_->setText(DllLoadString(20065));
        for (int j = 0; j < 10; ++j)
            lbl_[kUsersField + j]->setText(DllLoadString(kCommonLabels[j]));
    });
}

void frmPrmImp::itbSetup() {
    GuardedVoid(TraceCat::Events, kForm, "itbSetup", [&] {
        const ImplementationTabTexts texts{DllLoadString(20093), DllLoadString(20094),
                                           DllLoadString(20095), DllLoadString(20096),
                                           DllLoadString(20002)};
        // The page list maps tab positions to page numbers, and the two can differ. Code that
        // needs the page must ask pageOfTab and not use the tab index.
        const TabLayout t =
            ImplementationTabs(texts, currentNetwork_, IsDirty(), Switches().allTabs,
                               Parms().ComparisonNetwork, Parms().NetCompareName);
        itb()->setTabs(t.captions, t.pages);
        itb()->setCurrentTab(0);
    });
}

void frmPrmImp::CopyImpRecords(const NetArray<YearArray<ImpParmsRec>>& from,
                               NetArray<YearArray<ImpParmsRec>>& to, int numYears) {
    // Keeps the loop within the year array: a count of 0 still copies year 1, and a count above
    // MaxYears stops at MaxYears. Target years beyond the count keep their old contents.
    const int years = std::clamp(numYears, 1, MaxYears);
    for (int n = 0; n < NumNetworks; ++n) {
        for (int y = 1; y <= years; ++y) to[n][y] = from[n][y];
    }
}

void frmPrmImp::FillYearSelectors() {
    GuardedVoid(TraceCat::Events, kForm, "FillYearSelectors", [&] {
        for (int n = 0; n < 3; ++n) {
            QComboBox* c = cboYearSelector_[n];
            c->clear();
            c->addItems(
                YearSelectorItems(Parms().NumYears, DllLoadString(10000), DllLoadString(10001)));
            // List index 0 stands for year 1, so index 1 on page 1 is year 2. This must agree with
            // the starting years in LoadCtlsFromParms.
            c->setCurrentIndex(n == 1 ? 1 : 0);
        }
    });
}

void frmPrmImp::ShowYear(int n, int year) {
    GuardedVoid(TraceCat::Events, kForm, "ShowYear", [&] {
        if (n < 0 || n > 2 || year < 1 || year > MaxYears) return;
        // The record pointer leads into work_, so the licence and cost fields show the working
        // copy and not the parameter set. A page or year out of range has already returned with
        // the controls untouched.
        loadBoundFields({&Parms(), NosExisting, &work_[n][year]}, n);
    });
}

void frmPrmImp::StoreYear(int n, int year) {
    GuardedVoid(TraceCat::Events, kForm, "StoreYear", [&] {
        if (n < 0 || n > 2 || year < 1 || year > MaxYears) return;
        saveBoundFields({&Parms(), NosExisting, &work_[n][year]}, n);
    });
}

void frmPrmImp::LoadCtlsFromParms() {
    GuardedVoid(TraceCat::Events, kForm, "LoadCtlsFromParms", [&] {
        // The existing network's page starts at year 2 and the others at year 1. Both year arrays
        // are set before the ShowYear calls below, which use them.
        const int init[3] = {1, 2, 1};
        for (int n = 0; n < 3; ++n) selectedYear_[n] = shownYear_[n] = init[n];
        FillYearSelectors();
        ParameterSet& p = Parms();
        // Must come before ShowYear, which reads from work_ alone.
        CopyImpRecords(p.ImpParms, work_, p.NumYears);
        ShowYear(NosCorvane, selectedYear_[NosCorvane]);
        const int cmp = p.ComparisonNetwork == 2 ? NosOther : NosExisting;
        ShowYear(cmp, selectedYear_[cmp]);
        loadBoundFields({&p}, kCurrentPage);
        // The totals are worked out explicitly because textChanged fires only when a text really
        // changes; a field loaded with the text it already held would leave its total unset.
        UpdateServerTotal();
        for (int n = 0; n < 3; ++n) UpdateLicenseTotal(n);
    });
}

void frmPrmImp::SaveParmsFromCtls() {
    GuardedVoid(TraceCat::Events, kForm, "SaveParmsFromCtls", [&] {
        ParameterSet& p = Parms();
        // The fields on show are not yet in work_, since a year is otherwise stored only when
        // another is chosen. They must go in before CopyImpRecords, or the last edits would be
        // lost.
        StoreYear(NosCorvane, shownYear_[NosCorvane]);
        const int cmp = p.ComparisonNetwork == 2 ? NosOther : NosExisting;
        StoreYear(cmp, shownYear_[cmp]);
        CopyImpRecords(work_, p.ImpParms, p.NumYears);
        saveBoundFields({&p}, kCurrentPage);
    });
}

void frmPrmImp::AddCurrencyToLabels() {
    GuardedVoid(TraceCat::Events, kForm, "AddCurrencyToLabels", [&] {
        const QString c = Intl().sCurrency;
        const QString s = CurrencySuffix();
        // Works on the captions already in place, adding to what is there, so a second run without
        // LocalizeForm in between would show the currency twice.
        for (int n = 0; n < 3; ++n) {
            lblNosLic_[n]->setText(lblNosLic_[n]->text() + s);
            QLabel* head = lblTitle_[3 * n + 1];
            head->setText(DllLoadString(20099) + QLatin1Char(' ') + c + head->text());
        }
        // Covers the 3 * 13 cost captions, 0 to 38. The next entries of lbl_ are null, so the
        // bound cannot simply be raised.
        for (int i = 0; i <= 38; ++i) lbl_[i]->setText(lbl_[i]->text() + s);
    });
}

void frmPrmImp::UpdateLicenseTotal(int n) {
    GuardedVoid(TraceCat::Events, kForm, "UpdateLicenseTotal", [&] {
        if (n < 0 || n > 2) return;
        const double users = FmtVal(tnmNosLic_[2 * n]->text());
        const double price = FmtVal(tnmNosLic_[2 * n + 1]->text());
        lblTotal_[n]->setText(FmtCurrency(users * price, RoundWhole));
    });
}

void frmPrmImp::UpdateServerTotal() {
    GuardedVoid(TraceCat::Events, kForm, "UpdateServerTotal", [&] {
        double total = 0;
        for (int i = kFirstServerField; i < kFirstServerField + 5; ++i)
            total += tnmGetValue(*tnm_[i]);
        // Kept as a number as well as shown, because ValidateModelConstraints tests it and should
        // not have to read the formatted label.
        serverTotal_ = total;
        lblTotal_[4]->setText(Fmt(total, 0, true));
    });
}

void frmPrmImp::ParameterBox(const QString& text) {
    MsgBox(text, MsgStyle::Exclamation, msgTitle_);
}

// Returns the number of the field to focus, or 0 when both pass; 0 is free for this because cost
// field 0 is not checked here. The last failure wins: with users and storage both empty, two boxes
// appear and the result is 59.
int frmPrmImp::ValidateCommon() {
    return Guarded(TraceCat::Events, kForm, "ValidateCommon", 0, [&] {
        int result = 0;
        const QString nl = Names().lineBreak;
        // One check per field: empty, below Min or above Max gives the field's box.
        auto check = [&](int index, int32_t sentence, int16_t decimals) -> bool {
            TnmLineEdit* f = tnm_[index];
            const double min = tnmGetMin(*f);
            const double max = tnmGetMax(*f);
            const QString box = CommonCheckText(DllLoadString(sentence), DllLoadString(20102),
                                                DllLoadString(1078), min, max, decimals, nl);
            if (f->text().isEmpty()) {
                ParameterBox(box);
                result = index;
                return false;  // go on with the next field
            }
            const double v = tnmGetValue(*f);
            if (v < min || v > max) {
                ParameterBox(box);
                result = index;
                // Puts the value on the nearer limit: with limits 1 and 100, an entry of 250
                // becomes 100. The caller still refuses, so the user sees the changed value before
                // going on.
                tnmSetValue(*f, v < min ? min : max);
                return true;  // stop here
            }
            return false;
        };
        // Only a users value out of range ends the method here with 52. An empty users field gives
        // false, so storage is checked as well.
        if (check(kUsersField, StrId(20101), 0)) return result;
        check(kStorageField, StrId(20103), 1);
        return result;
    });
}

int frmPrmImp::ValidateModelConstraints(int tab) {
    return Guarded(TraceCat::Events, kForm, "ValidateModelConstraints", 0, [&] {
        // Depends on serverTotal_ being current, which the textChanged handlers of the server
        // fields see to. A total of 0 on the last tab returns 54, the first server field.
        if (tab == itb()->tabCount() - 1 && serverTotal_ < 1) {
            ParameterBox(DllLoadString(20104));
            return kFirstServerField;
        }
        return 0;
    });
}

void frmPrmImp::Refocus(TnmLineEdit* f) { FocusField(f); }

void frmPrmImp::cboYearSelector_Click(int n) {
    GuardedVoid(TraceCat::Events, kForm, "cboYearSelector_Click", [&] {
        TnmLineEdit* bad = nullptr;
        if (!validateTab(itb()->currentTab(), &bad)) {
            Refocus(bad);
            // Puts the selector back on the year still in the fields: for year 2 that is index 1.
            // Nothing has been stored or loaded at this point.
            cboYearSelector_[n]->setCurrentIndex(selectedYear_[n] - 1);
            return;
        }
        // The old year must be stored before ShowYear overwrites the fields. With year 2 on show
        // and year 3 chosen, the fields go to work_[n][2], then work_[n][3] is loaded and
        // shownYear_ becomes 3.
        StoreYear(n, shownYear_[n]);
        selectedYear_[n] = cboYearSelector_[n]->currentIndex() + 1;
        ShowYear(n, selectedYear_[n]);
        shownYear_[n] = selectedYear_[n];
    });
}

bool frmPrmImp::itb_Switch(int oldTab, int newTab) {
    (void)newTab;
    return Guarded(TraceCat::Events, kForm, "itb_Switch", false, [&] {
        // All checks look at the tab being left, and the first failure keeps the user there with
        // the offending field in focus.
        if (currentNetwork_ || oldTab == itb()->tabCount() - 1) {
            if (const int bad = ValidateCommon()) {
                Refocus(fieldByIndex(bad));
                return false;
            }
        }
        TnmLineEdit* bad = nullptr;
        if (!validateTab(oldTab, &bad)) {
            Refocus(bad);
            return false;
        }
        if (const int f = ValidateModelConstraints(oldTab)) {
            Refocus(fieldByIndex(f));
            return false;
        }
        return true;
    });
}

void frmPrmImp::cmdOK_Click() {
    GuardedVoid(TraceCat::Events, kForm, "cmdOK_Click", [&] {
        // Done before any check, so OK works with the tags that do not carry the typing allowance.
        // They stay in place if OK is refused and the window remains open.
        SetCommonTags(false);
        const int tab = itb()->currentTab();
        if (currentNetwork_ || itb()->pageOfTab(tab) == kCurrentPage) {
            if (const int bad = ValidateCommon()) {
                Refocus(fieldByIndex(bad));
                return;
            }
        }
        TnmLineEdit* bad = nullptr;
        // Only the current tab is checked here; itb_Switch checks a tab when the user leaves it.
        if (!validateTab(tab, &bad)) {
            if (auto* f = qobject_cast<QLineEdit*>(focusWidget())) f->selectAll();
            Refocus(bad);
            return;
        }
        if (const int f = ValidateModelConstraints(tab)) {
            Refocus(fieldByIndex(f));
            return;
        }
        // Reached only when every check above has passed. The parameter set is written before
        // MarkChanged and before the window closes.
        SaveParmsFromCtls();
        MarkChanged();
        closeWith(true);
    });
}

void frmPrmImp::done(int r) {
    ProfileForm::done(r);
    // Cleared however the window is closed through done, so the next Show opens in the normal
    // mode.
    NewAnalysisFlag() = false;
}

void frmPrmImp::showEvent(QShowEvent* e) {
    ProfileForm::showEvent(e);
    // Limited to the first show, so a later show event does not pull the focus away from the field
    // being edited.
    if (firstShow_ && currentNetwork_) FocusField(tnm_[kUsersField]);
    firstShow_ = false;
}

}  // namespace quillon
