/*
 * Builds the preferences dialog in code, fills it from Prefs() and the settings file, and stores
 * the choices when OK is clicked. The constructor creates the controls and ends with Form_Load,
 * which sets the captions through LocalizeForm and then the values. Cancel goes straight to
 * reject(), and since the preferences are written nowhere but in cmdOK_Click, it leaves them as
 * they were.
 */
#include "support/ui/frmConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

namespace {
// The frame starts without a title. LocalizeForm finds it again by this object name and uses the
// result unchecked, so a name must be changed in both places.
QGroupBox* Frame(const char* name, QWidget* parent) {
    auto* g = new QGroupBox(parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}
}  // namespace

frmConfig::frmConfig(QWidget* parent) : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmConfig"));
    SetHelpTopic(this, HelpContext);
    itb_ = new QTabWidget(this);
    itb_->setObjectName(QStringLiteral("itb"));

    // The page has no parent until addTab() hands it to the tab widget.
    auto* general = new QWidget;
    auto* f1 = Frame("Frame3D1", general);
    auto* lblTip = new QLabel(f1);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    cboTipDelay_ = new QComboBox(f1);
    cboTipDelay_->setObjectName(QStringLiteral("cboTipDelay"));
    // The buddy makes an access key in the label's caption move the focus to the list.
    lblTip->setBuddy(cboTipDelay_);
    auto* l1 = new QHBoxLayout(f1);
    l1->addWidget(lblTip);
    l1->addWidget(cboTipDelay_, 1);
    auto* f2 = Frame("Frame3D2", general);
    chkConfirmExit_ = new QCheckBox(f2);
    chkConfirmExit_->setObjectName(QStringLiteral("chkConfirmExit"));
    (new QVBoxLayout(f2))->addWidget(chkConfirmExit_);
    auto* f4 = Frame("Frame3D4", general);
    chkAlwaysShowIntro_ = new QCheckBox(f4);
    chkAlwaysShowIntro_->setObjectName(QStringLiteral("chkAlwaysShowIntro"));
    (new QVBoxLayout(f4))->addWidget(chkAlwaysShowIntro_);
    auto* f3 = Frame("Frame3D3", general);
    auto* l3 = new QVBoxLayout(f3);
    // The index of each button is the value that is stored, 0 or 1. Sharing the parent f3 makes
    // the two exclude each other.
    for (int i = 0; i < 2; ++i) {
        optGraphPrint_[i] = new QRadioButton(f3);
        optGraphPrint_[i]->setObjectName(QStringLiteral("optGraphPrint%1").arg(i));
        l3->addWidget(optGraphPrint_[i]);
    }
    auto* gl = new QGridLayout(general);
    gl->addWidget(f1, 0, 0);
    gl->addWidget(f2, 0, 1);
    gl->addWidget(f4, 1, 0);
    gl->addWidget(f3, 1, 1);

    // The currency rounding ("Display Units") is not offered: no amount is shown by it, so the
    // choice would have no effect. The stored "CurrencyUnits" stays as the file holds it.
    itb_->addTab(general, QString());

    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp_ = new QPushButton(this);
    cmdHelp_->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdHelp_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(itb_);
    layout->addLayout(buttons);
    // The dialog follows the size its contents ask for and cannot be resized by the user, so
    // longer captions widen it instead of being cut.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK_, &QPushButton::clicked, this, &frmConfig::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp_, &QPushButton::clicked, this, [] { HelpButton(HelpContext); });
    // Has to stay last, because Form_Load uses the controls and finds the frames made above.
    Form_Load();
}

void frmConfig::LocalizeForm() {
    setWindowTitle(DllLoadString(21600));
    itb_->setAccessibleName(windowTitle());
    // One string holds the tab captions, separated by bars. The loop stops at the shorter of the
    // two counts: with one tab, "A|B|C" gives it "A" and the rest is ignored.
    const QStringList tabs = DllLoadString(21602).split(QLatin1Char('|'));
    for (int i = 0; i < itb_->count() && i < tabs.size(); ++i) itb_->setTabText(i, tabs[i]);
    findChild<QGroupBox*>(QStringLiteral("Frame3D1"))->setTitle(DllLoadString(21609));
    findChild<QGroupBox*>(QStringLiteral("Frame3D2"))->setTitle(DllLoadString(21608));
    findChild<QGroupBox*>(QStringLiteral("Frame3D4"))->setTitle(DllLoadString(21606));
    findChild<QGroupBox*>(QStringLiteral("Frame3D3"))->setTitle(DllLoadString(21607));
    findChild<QLabel*>(QStringLiteral("lblTip"))->setText(DllLoadString(21660));
    chkConfirmExit_->setText(DllLoadString(21621));
    chkAlwaysShowIntro_->setText(DllLoadString(21620));
    // The string numbers run against the button index here: button 0 takes 21645 and button 1
    // takes 21644.
    optGraphPrint_[0]->setText(DllLoadString(21645));
    optGraphPrint_[1]->setText(DllLoadString(21644));
    cmdOK_->setText(DllLoadString(160));
    cmdCancel_->setText(DllLoadString(161));
    cmdHelp_->setText(DllLoadString(162));
}

// Meant to run once per dialog: the list entries are added without clearing, so a second call
// would double them.
void frmConfig::Form_Load() {
    GuardedVoid(TraceCat::Events, "frmConfig", "Form_Load", [&] {
        RemoveItemsFromSysmenu(this);
        LocalizeForm();
        cboTipDelay_->setFocus(Qt::OtherFocusReason);  // the dialog opens on its first setting
        // The position in this list is the stored delay: entry 0 turns the tips off and entries 1
        // to 5 are the numbers they show. An entry inserted or moved would change what saved
        // values mean. The 1 has a caption string of its own, while 2 to 5 share one.
        cboTipDelay_->addItem(DllLoadString(21661));
        cboTipDelay_->addItem(QStringLiteral("1 ") + DllLoadString(21662));
        for (int s = 2; s <= 5; ++s)
            cboTipDelay_->addItem(QString::number(s) + QStringLiteral(" ") + DllLoadString(21663));
        const int delay = Prefs().TipDelay;
        // A stored value outside the list, such as 9, shows as entry 0, and OK then stores 0.
        cboTipDelay_->setCurrentIndex(delay >= 0 && delay <= 5 ? delay : 0);
        chkConfirmExit_->setChecked(Prefs().ConfirmExit);
        int graph = PrefsGraphPrintForDialog(App().settingsFile);
        // Any other stored value becomes 0, which keeps the index within the two buttons and
        // leaves one of them checked.
        if (graph < 0 || graph > 1) graph = 0;
        optGraphPrint_[graph]->setChecked(true);
        chkAlwaysShowIntro_->setChecked(Prefs().AlwaysShowIntro);
        // Centring uses the current window size, so the size has to be settled first, with the
        // captions and list entries in place.
        adjustSize();
        CenterFormScreen(this);
    });
}

void frmConfig::cmdOK_Click() {
    GuardedVoid(TraceCat::Events, "frmConfig", "cmdOK_Click", [&] {
        Preferences& p = Prefs();
        p.TipDelay = cboTipDelay_->currentIndex();
        // TipHelp is derived from the delay and has no control of its own: entry 3 gives TipDelay
        // 3 and TipHelp true, entry 0 gives 0 and false.
        p.TipHelp = p.TipDelay != 0;
        p.ConfirmExit = chkConfirmExit_->isChecked();
        const QString& file = App().settingsFile;
        // The graph choice goes to the same settings file Form_Load reads it from, and p is not
        // changed by it here.
        PrefsWriteGraphPrint(optGraphPrint_[1]->isChecked() ? 1 : 0, file);
        p.AlwaysShowIntro = chkAlwaysShowIntro_->isChecked();
        PrefsWriteAlwaysShowIntro(p.AlwaysShowIntro, file);
        // Closing comes last, so code that continues after the dialog already finds the new
        // preferences. accept() ends in done(), which records the OK that LastDialogAccepted()
        // reports.
        accept();
    });
}

}  // namespace quillon
