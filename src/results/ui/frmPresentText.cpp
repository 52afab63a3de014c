/*
 * Shows a finished text under a large heading in a resizable dialog with Close and Help buttons.
 * The text is read-only and is passed in complete; the dialog hands nothing back.
 */
#include "results/ui/frmPresentText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/ui/HelpWindow.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

frmPresentText::frmPresentText(const QString& heading, const QString& text, QWidget* parent)
    : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmPresentText"));
    SetHelpTopic(this, HelpContext);
    setWindowTitle(DllLoadString(22398));
    setSizeGripEnabled(true);

    lblHeading_ = new QLabel(heading, this);
    lblHeading_->setObjectName(QStringLiteral("lblHeading"));
    QFont f = lblHeading_->font();
    f.setPointSize(18);
    f.setBold(true);
    lblHeading_->setFont(f);
    lblHeading_->setAlignment(Qt::AlignCenter);

    txtText_ = new QPlainTextEdit(this);
    txtText_->setObjectName(QStringLiteral("txtText"));
    // A heading of blanks alone would leave the text box unnamed for screen readers, so the window
    // title stands in. The title must therefore be set before this point.
    txtText_->setAccessibleName(heading.simplified().isEmpty() ? windowTitle()
                                                               : heading.simplified());
    txtText_->setReadOnly(true);
    txtText_->setPlainText(text);
    txtText_->setMinimumHeight(20);

    cmdClose_ = new QPushButton(DllLoadString(163), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    // As the default button, Close answers the Enter key; it ends the dialog through reject, as
    // Escape does.
    cmdClose_->setDefault(true);
    cmdHelp_ = new QPushButton(DllLoadString(162), this);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp_, &QPushButton::clicked, this, [] { HelpShowTopic(HelpContext); });

    // Close at the left, Help at the right edge with the same margin.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdClose_);
    buttons->addStretch(1);
    buttons->addWidget(cmdHelp_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading_);
    // The stretch gives the text box the extra height when the dialog grows.
    layout->addWidget(txtText_, 1);
    layout->addLayout(buttons);
    resize(640, 480);
}

// Blocks until the dialog is closed, so it can live on the stack; its result is ignored.
void ShowPresentText(const QString& heading, const QString& text, QWidget* parent) {
    frmPresentText dlg(heading, text, parent);
    dlg.exec();
}

}  // namespace quillon
