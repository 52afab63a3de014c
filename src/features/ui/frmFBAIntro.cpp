/*
 * Shows a read-only text above an edit box and keeps what is typed there in
 * Features().OtherProductName. The constructor fills both boxes and connects the buttons; OK trims
 * and checks the name, stores it, calls MarkChanged and accepts. Cancel and reject() share one
 * path, which may ask before closing. The stored name stays untouched until OK has passed its
 * check.
 */
#include "features/ui/frmFBAIntro.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "document/DocState.h"
#include "model/Feature.h"
#include "support/DllLoadString.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/Util.h"
#include "support/ui/Keyboard.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

namespace {
constexpr char kModule[] = "FBAINTRO";
constexpr int kHelpTopic = 92;
constexpr int kMaxName = 20;
}  // namespace

frmFBAIntro::frmFBAIntro(QWidget* parent) : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmFBAIntro"));
    // Its caption number holds no text in the string table: the caption stays empty.
    setWindowTitle(DllLoadString(24100));
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("itb"));
    auto* page = new QWidget(tabs);
    tabs->addTab(page, DllLoadString(24102));
    tabs->setAccessibleName(NameFromCaption(DllLoadString(24102)));
    txtIntro_ = new QPlainTextEdit(page);
    txtIntro_->setObjectName(QStringLiteral("txtIntro"));
    txtIntro_->setAccessibleName(NameFromCaption(DllLoadString(24102)));
    txtIntro_->setReadOnly(true);
    txtIntro_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtIntro_->setPlainText(
        GetTextFromFile(QStringLiteral("Files"), QStringLiteral("FBAIntroText")));
    auto* label = new QLabel(DllLoadString(24110), page);
    label->setWordWrap(true);
    txtName_ = new QLineEdit(page);
    txtName_->setObjectName(QStringLiteral("txt0_0"));
    // The limit also cuts text set from code: a stored name of 25 characters would show its first
    // 20, and OK would then store those 20.
    txtName_->setMaxLength(kMaxName);
    txtName_->setText(Features().OtherProductName);
    label->setBuddy(txtName_);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(txtIntro_, 1);
    pageLayout->addWidget(label);
    pageLayout->addWidget(txtName_);

    const DialogButtons buttons = MakeDialogButtons(this, kHelpTopic);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &frmFBAIntro::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmFBAIntro::cmdCancel_Click);

    resize(480, 360);
    RemoveItemsFromSysmenu(this);
    DisableCloseOnSysmenu(this);
    TrackChanges(this);
    ClearChangedMarks(this);
    CenterForm(parent ? parent->window() : nullptr, this);
    txtName_->setFocus();
}

void frmFBAIntro::cmdOK_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdOK_Click", [&] {
        const QString name = txtName_->text().trimmed();
        // Trimming comes first, so a name of blanks alone counts as empty; the dialog then stays
        // open with the focus back in the box.
        if (name.isEmpty()) {
            MsgBoxExclaim(DllLoadString(5200));
            txtName_->setFocus();
            return;
        }
        Features().OtherProductName = name;
        MarkChanged();
        accept();
    });
}

void frmFBAIntro::cmdCancel_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdCancel_Click", [&] {
        // The question is put only when CheckForDirty returns true; an answer other than Yes keeps
        // the dialog open.
        if (CheckForDirty(this) &&
            MsgBoxQuestion(DllLoadString(1001), MsgStyle::YesNo) != MsgResult::Yes)
            return;
        // Names the base class because a plain reject() would run the override below, which calls
        // this method again without end.
        QDialog::reject();
    });
}

// QDialog calls reject() for the Escape key, so that route gets the same check as the Cancel
// button.
void frmFBAIntro::reject() { cmdCancel_Click(); }

}  // namespace quillon
