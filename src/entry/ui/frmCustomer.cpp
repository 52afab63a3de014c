/*
 * Edits the customer record held in the shared parameters. One table pairs each plain text box
 * with its field, and loading and saving both walk that table, so the two directions cannot drift
 * apart. The industry is handled separately: it is either a list entry or, when the last entry is
 * selected, free text from a second box that is hidden otherwise. LocalizeForm fills the industry
 * list, so it has to run before LoadCtlsFromParms looks the stored industry up in it.
 */
#include "entry/ui/frmCustomer.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/DocState.h"
#include "entry/EntryRules.h"
#include "model/Params.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/ui/Keyboard.h"

namespace quillon {

namespace {
constexpr char kForm[] = "frmCustomer";
// The limit applies to text set by code as well as to typing: QLineEdit cuts anything longer.
constexpr int kMaxText = 32;

// The text boxes and the customer fields they edit (the industry has its own rule).
struct TextBinding {
    // The object name given to the box in the constructor; textBox searches by it.
    const char* box;
    // Returns a reference, so the same entry serves for reading the field on load and for
    // assigning it on save.
    QString& (*field)(CustomerRec&);
};
// A new plain field needs a box made under the same name and one line here. A name that matches no
// box raises an error at the first load or save.
constexpr TextBinding kTexts[] = {
    {"txtName", [](CustomerRec& c) -> QString& { return c.Name; }},
    {"txtCompany", [](CustomerRec& c) -> QString& { return c.Company; }},
    {"txtAdr0", [](CustomerRec& c) -> QString& { return c.Adr[0]; }},
    {"txtAdr1", [](CustomerRec& c) -> QString& { return c.Adr[1]; }},
    {"txtAdr2", [](CustomerRec& c) -> QString& { return c.Adr[2]; }},
    {"txtPhone", [](CustomerRec& c) -> QString& { return c.Phone; }},
    {"txtFax", [](CustomerRec& c) -> QString& { return c.Fax; }},
    {"txtPreparer0", [](CustomerRec& c) -> QString& { return c.Preparer[0]; }},
    {"txtPreparer1", [](CustomerRec& c) -> QString& { return c.Preparer[1]; }},
    {"txtPreparer2", [](CustomerRec& c) -> QString& { return c.Preparer[2]; }},
    {"txtPreparer3", [](CustomerRec& c) -> QString& { return c.Preparer[3]; }},
};
}  // namespace

frmCustomer::frmCustomer(QWidget* parent) : ProfileForm(parent, 9285, 6555, 43) {
    setObjectName(QStringLiteral("frmCustomer"));
    QWidget* page = addPage(0);
    auto* grid = new QGridLayout;
    qobject_cast<QVBoxLayout*>(page->layout())->addLayout(grid);
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < 7; ++i) lbl_[i] = makeLabel(QStringLiteral("lbl%1").arg(i));
    txtName_ = makeText(QStringLiteral("txtName"));
    txtCompany_ = makeText(QStringLiteral("txtCompany"));
    for (int i = 0; i < 3; ++i) txtAdr_[i] = makeText(QStringLiteral("txtAdr%1").arg(i));
    txtPhone_ = makeText(QStringLiteral("txtPhone"));
    txtFax_ = makeText(QStringLiteral("txtFax"));
    cboIndustry_ = new QComboBox(this);
    cboIndustry_->setObjectName(QStringLiteral("cboIndustry"));
    cboIndustry_->installEventFilter(this);
    txtBusinessOther_ = makeText(QStringLiteral("txtBusinessOther"));
    for (int i = 0; i < 4; ++i) txtPreparer_[i] = makeText(QStringLiteral("txtPreparer%1").arg(i));

    int row = 0;
    // Puts one control on the next grid row. A null label is for continuation lines, such as the
    // second address line, which leave the caption column empty.
    auto put = [&](QLabel* l, QWidget* w) {
        if (l) {
            grid->addWidget(l, row, 0);
            l->setBuddy(w);
        }
        grid->addWidget(w, row, 1);
        ++row;
    };
    put(lbl_[0], txtName_);
    put(lbl_[1], txtCompany_);
    put(lbl_[2], txtAdr_[0]);
    put(nullptr, txtAdr_[1]);
    put(nullptr, txtAdr_[2]);
    put(lbl_[3], txtPhone_);
    put(lbl_[4], txtFax_);
    // The list and the free-text box share one grid row, which put cannot do, so this row is laid
    // out and counted by hand.
    auto* industryRow = new QHBoxLayout;
    industryRow->addWidget(cboIndustry_, 1);
    industryRow->addWidget(txtBusinessOther_, 1);
    grid->addWidget(lbl_[5], row, 0);
    lbl_[5]->setBuddy(cboIndustry_);
    grid->addLayout(industryRow, row, 1);
    ++row;
    put(lbl_[6], txtPreparer_[0]);
    for (int i = 1; i < 4; ++i) put(nullptr, txtPreparer_[i]);
    qobject_cast<QVBoxLayout*>(page->layout())->addStretch(1);
    // This signal also fires when code changes the index, which is why FillIndustries blocks it
    // while it rebuilds the list.
    connect(cboIndustry_, &QComboBox::currentIndexChanged, this, [this] { cboIndustry_Click(); });
}

QLineEdit* frmCustomer::makeText(const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMaxLength(kMaxText);
    return e;
}

// The search goes through all descendants, so it still finds boxes that the layout has moved into
// the page.
QLineEdit* frmCustomer::textBox(const char* name) const {
    QLineEdit* box = findChild<QLineEdit*>(QLatin1String(name));
    if (!box) RaiseError(VbErr::InternalError);
    return box;
}

bool frmCustomer::Show(QWidget* parent, int page) {
    frmCustomer w(parent);
    return ShowTabbedForm(w, page);
}

void frmCustomer::LocalizeForm() {
    GuardedVoid(TraceCat::Events, kForm, "LocalizeForm", [&] {
        setWindowTitle(DllLoadString(30003));
        lbl_[0]->setText(DllLoadString(30005));
        lbl_[1]->setText(DllLoadString(30008));
        lbl_[2]->setText(DllLoadString(30007));
        lbl_[3]->setText(DllLoadString(30006));
        lbl_[4]->setText(DllLoadString(30009));
        lbl_[5]->setText(DllLoadString(30010));
        lbl_[6]->setText(DllLoadString(30011));
        // The lines of the address and of the preparer are named after the caption beside the
        // first one and their number; the other-industry box after the industry and "Other".
        for (int i = 0; i < 3; ++i)
            txtAdr_[i]->setAccessibleName(NameFromCaption(lbl_[2]->text()) + QLatin1Char(' ') +
                                          QString::number(i + 1));
        for (int i = 0; i < 4; ++i)
            txtPreparer_[i]->setAccessibleName(NameFromCaption(lbl_[6]->text()) + QLatin1Char(' ') +
                                               QString::number(i + 1));
        txtBusinessOther_->setAccessibleName(NameFromCaption(lbl_[5]->text()) +
                                             QStringLiteral(", ") + DllLoadString(817));
        cmdOK()->setText(DllLoadString(160));
        cmdCancel()->setText(DllLoadString(161));
        cmdHelp()->setText(DllLoadString(162));
        FillIndustries();
    });
}

void frmCustomer::itbSetup() { itb()->setTabs({DllLoadString(30004)}, {0}); }

// Offers strings 800 to 817, leaving out empty ones. Rows can therefore differ from k: if string
// 803 were empty, string 804 would sit in row 3 with 4 as its data. String 817, the caption for
// "Other", comes last, and LastItemSelected relies on that order.
void frmCustomer::FillIndustries() {
    cboIndustry_->blockSignals(true);
    cboIndustry_->clear();
    for (int k = 0; k <= 17; ++k) {
        const QString t = DllLoadString(StrId(800) + k);
        if (!t.isEmpty()) cboIndustry_->addItem(t, k);
    }
    // A combo box selects the first item added to it; this returns it to no selection.
    cboIndustry_->setCurrentIndex(-1);
    cboIndustry_->blockSignals(false);
}

// The count has to be tested first: in an empty list the current index is -1 and count - 1 is -1
// too, which would pass for the last item.
bool frmCustomer::LastItemSelected() const {
    return cboIndustry_->count() > 0 && cboIndustry_->currentIndex() == cboIndustry_->count() - 1;
}

QString frmCustomer::SelectedIndustryText() const { return cboIndustry_->currentText(); }

void frmCustomer::cboIndustry_Click() { txtBusinessOther_->setVisible(LastItemSelected()); }

void frmCustomer::LoadCtlsFromParms() {
    GuardedVoid(TraceCat::Events, kForm, "LoadCtlsFromParms", [&] {
        CustomerRec& c = Parms().Customer;
        for (const TextBinding& t : kTexts) textBox(t.box)->setText(t.field(c));
        // Text from an earlier load must not remain when the stored industry is a list entry.
        txtBusinessOther_->hide();
        txtBusinessOther_->clear();
        QStringList items;
        for (int i = 0; i < cboIndustry_->count(); ++i) items << cboIndustry_->itemText(i);
        // The lookup is skipped for an empty list, and -1 selects nothing.
        const int item = items.isEmpty() ? -1 : IndustryItemFor(items, c.Industry);
        cboIndustry_->setCurrentIndex(item);
        // A stored industry that is not a list entry was typed freely, so its text goes back into
        // the box.
        if (items.indexOf(c.Industry) < 0 && !c.Industry.isEmpty())
            txtBusinessOther_->setText(c.Industry);
        // Called directly because setCurrentIndex emits nothing when the index stays the same, and
        // the box would then keep the wrong visibility.
        cboIndustry_Click();
    });
}

void frmCustomer::SaveParmsFromCtls() {
    GuardedVoid(TraceCat::Events, kForm, "SaveParmsFromCtls", [&] {
        CustomerRec& c = Parms().Customer;
        for (const TextBinding& t : kTexts) t.field(c) = textBox(t.box)->text();
        // With the last entry selected, the typed text is stored and not the entry's caption:
        // typing "Mining" there stores "Mining", and an empty box stores an empty industry.
        c.Industry = LastItemSelected() ? txtBusinessOther_->text() : SelectedIndustryText();
    });
}

// Asks before dropping changes; any answer but Yes leaves the form open with its contents
// untouched.
void frmCustomer::cmdCancel_Click() {
    GuardedVoid(TraceCat::Events, kForm, "cmdCancel_Click", [&] {
        if (SelectedIndustryText() != Parms().Customer.Industry || CheckForDirty(this)) {
            if (MsgBoxQuestion(DllLoadString(1001), MsgStyle::YesNo) != MsgResult::Yes) return;
        }
        closeWith(false);
    });
}

// Enter in the industry list moves on to the free-text box while that box is in use. Returning
// true consumes the key, so neither the list nor the dialog acts on it as well.
bool frmCustomer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboIndustry_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !txtBusinessOther_->isHidden()) {
            txtBusinessOther_->setFocus(Qt::TabFocusReason);
            txtBusinessOther_->selectAll();
            return true;
        }
    }
    return ProfileForm::eventFilter(watched, event);
}

}  // namespace quillon
