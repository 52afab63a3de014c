/*
 * Lets the user pick the number of years in Parms().NumYears from a combo box on a single page.
 * The base class runs the overrides in order: LocalizeForm fills the list, LoadCtlsFromParms
 * selects the item for the stored years, and SaveParmsFromCtls turns the chosen index back into
 * years after OK.
 */
#include "entry/ui/frmAnalysisPeriod.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "entry/EntryRules.h"
#include "model/Params.h"
#include "support/DllLoadString.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {
constexpr char kForm[] = "frmAnalysisPeriod";
}

frmAnalysisPeriod::frmAnalysisPeriod(QWidget* parent) : ProfileForm(parent, 6180, 3195, 49) {
    setObjectName(QStringLiteral("frmAnalysisPeriod"));
    QWidget* page = addPage(0);
    fra0_ = addFrame(page, QStringLiteral("fra0"));
    auto* grid = new QGridLayout(fra0_);
    grid->setColumnStretch(0, 1);
    lbl0_ = makeLabel(QStringLiteral("lbl0"));
    cbo0_ = new QComboBox(this);
    cbo0_->setObjectName(QStringLiteral("cbo0"));
    lbl0_->setBuddy(cbo0_);
    grid->addWidget(lbl0_, 0, 0);
    grid->addWidget(cbo0_, 0, 1);
    qobject_cast<QVBoxLayout*>(page->layout())->addStretch(1);
}

bool frmAnalysisPeriod::Show(QWidget* parent, int page) {
    frmAnalysisPeriod w(parent);
    return ShowTabbedForm(w, page);
}

void frmAnalysisPeriod::LocalizeForm() {
    GuardedVoid(TraceCat::Events, kForm, "LocalizeForm", [&] {
        setWindowTitle(DllLoadString(21900));
        fra0_->setTitle(DllLoadString(21905));
        lbl0_->setText(DllLoadString(21960));
        cmdOK()->setText(DllLoadString(160));
        cmdCancel()->setText(DllLoadString(161));
        cmdHelp()->setText(DllLoadString(162));
        // Emptied first, so that setting the texts again wouldn't double the items.
        cbo0_->clear();
        const QString years = DllLoadString(21961);
        // Loading and saving work by position in this list, so the order has to match
        // PeriodItemForYears and YearsForPeriodItem.
        for (const char* n : {"3 ", "4 ", "5 "}) cbo0_->addItem(QString::fromLatin1(n) + years);
    });
}

// Tab 0 shows page 0. The bar is hidden only if this caption is empty.
void frmAnalysisPeriod::itbSetup() { itb()->setTabs({DllLoadString(21902)}, {0}); }

void frmAnalysisPeriod::LoadCtlsFromParms() {
    GuardedVoid(TraceCat::Events, kForm, "LoadCtlsFromParms",
                [&] { cbo0_->setCurrentIndex(PeriodItemForYears(Parms().NumYears)); });
}

void frmAnalysisPeriod::SaveParmsFromCtls() {
    GuardedVoid(TraceCat::Events, kForm, "SaveParmsFromCtls",
                [&] { Parms().NumYears = YearsForPeriodItem(cbo0_->currentIndex()); });
}

}  // namespace quillon
