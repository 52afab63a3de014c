/*
 * Shows the introduction text in a dialog and stores the startup choice when it closes. The
 * constructor creates the widgets and ends with Form_Load(), which sets the captions and reads the
 * check box from the preferences; setIntroText() comes afterwards and replaces some of those
 * captions. The choice reaches the shared preferences in cmdClose_Click(), and done() writes the
 * shared value to the settings file. Leaving with Escape therefore writes the earlier choice again
 * and drops a changed check mark.
 */
#include "shell/ui/frmIntro.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "shell/ui/Mdi.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Prefs.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

frmIntro::frmIntro(QWidget* parent) : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmIntro"));
    SetHelpTopic(this, HelpContext);
    lblTitle_ = new QLabel(this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblTitle_->setFont(f);
    txtIntro_ = new QTextEdit(this);
    txtIntro_->setObjectName(QStringLiteral("txtIntro"));
    txtIntro_->setAccessibleName(DllLoadString(21400));
    txtIntro_->setReadOnly(true);
    // The filter sees the key presses of the text box before the box does.
    txtIntro_->installEventFilter(this);
    chkAlwaysShow_ = new QCheckBox(this);
    chkAlwaysShow_->setObjectName(QStringLiteral("chkAlwaysShow"));
    cmdClose_ = new QPushButton(this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdHelp_ = new QPushButton(this);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));
    cmdInternational_ = new QPushButton(this);
    cmdInternational_->setObjectName(QStringLiteral("cmdInternational"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkAlwaysShow_);
    buttons->addStretch(1);
    buttons->addWidget(cmdInternational_);
    buttons->addWidget(cmdHelp_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle_);
    layout->addWidget(txtIntro_, 1);
    layout->addLayout(buttons);
    resize(560, 400);
    connect(cmdClose_, &QPushButton::clicked, this, &frmIntro::cmdClose_Click);
    connect(cmdHelp_, &QPushButton::clicked, this, [] { HelpButton(HelpContext); });
    connect(cmdInternational_, &QPushButton::clicked, this,
            [] { mnuOptionsItemHandler(Item::OptInternational); });
    // Must stay last, as it uses the widgets made above.
    Form_Load();
}

void frmIntro::Form_Load() {
    RemoveItemsFromSysmenu(this);
    LocalizeForm();
    chkAlwaysShow_->setChecked(Prefs().AlwaysShowIntro);
    // Both conditions count: the settings file must exist and the Options command must be
    // available.
    cmdInternational_->setVisible(IntlFileExists() &&
                                  MenuCommandAvailable(MenuKind::Options, Item::OptInternational));
    CenterForm(MainFrame(), this);
}

void frmIntro::LocalizeForm() {
    setWindowTitle(DllLoadString(21400));
    chkAlwaysShow_->setText(DllLoadString(21401));
    cmdClose_->setText(DllLoadString(163));
    cmdHelp_->setText(DllLoadString(162));
    cmdInternational_->setText(DllLoadString(164));
}

void frmIntro::setIntroText(const QString& text) {
    setWindowTitle(DllLoadString(21400));
    lblTitle_->setText(DllLoadString(21402) + QStringLiteral(" ") + Names().appTitle);
    // String 165 replaces the 163 that LocalizeForm gave this button, so this method has to run
    // after the constructor's Form_Load.
    cmdClose_->setText(DllLoadString(165));
    cmdClose_->setDefault(true);
    // Set as plain text, so characters that look like markup appear as they are.
    txtIntro_->setPlainText(text);
}

bool frmIntro::eventFilter(QObject* watched, QEvent* e) {
    // The text box shows the text only: every key press is discarded (Escape still closes).
    if (watched == txtIntro_ && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape)
        return true;
    return QDialog::eventFilter(watched, e);
}

void frmIntro::cmdClose_Click() {
    // Stored before accept(), which leads to done(), where the value is written to the file.
    Prefs().AlwaysShowIntro = chkAlwaysShow_->isChecked();
    accept();
}

void frmIntro::done(int r) {
    // The flag limits the write to the first call, should done() run again for the same window.
    if (!unloaded_) {
        unloaded_ = true;
        PrefsWriteAlwaysShowIntro(Prefs().AlwaysShowIntro, App().settingsFile);
    }
    QuillonDialog::done(r);
}

}  // namespace quillon
