/*
 * Builds two fixed-width dialogs whose texts come from string numbers and shared text functions.
 * Each constructor does the whole job in order: it creates the named widgets, adjusts their fonts,
 * stacks them in a vertical layout, then fixes the width, fits the height to the content and
 * centers the window. The first dialog opens the second from cmdInfo and keeps just the text box
 * as a member, because showEvent needs it again for the scroll bar. The widgets belong to their
 * window by Qt's parent rule, so there is no delete.
 */
#include "shell/ui/frmAbout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "shell/ui/Artwork.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/WindowLayout.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Notices.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

namespace {
QFrame* Rule(QWidget* parent) {
    auto* r = new QFrame(parent);
    r->setFrameShape(QFrame::HLine);
    r->setFrameShadow(QFrame::Sunken);
    return r;
}

// Word wrap lets a long text grow downward inside the fixed window width instead of being cut off.
QLabel* Line(const QString& text, const char* name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
}
}  // namespace

frmAbout::frmAbout(QWidget* parent) : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    SetHelpTopic(this, HelpContext);
    setWindowTitle(DllLoadString(22000));
    auto* lblAppName = Line(Names().appTitle, "lblAppName", this);
    QFont big = lblAppName->font();
    big.setPointSize(18);
    big.setBold(true);
    lblAppName->setFont(big);
    auto* lblVersion = Line(VersionLineText(), "lblVersion", this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setPixmap(AboutPicture(96));

    auto* notices = new QVBoxLayout;
    notices->addWidget(Line(DllLoadString(22060), "lblSupport", this));
    notices->addWidget(Line(DllLoadString(22080), "lblSales", this));
    notices->addWidget(Line(DllLoadString(22063), "lblCredit", this));
    notices->addWidget(Line(DllLoadString(22062), "lblTrademark", this));
    auto* noticeRow = new QHBoxLayout;
    // With stretch 1 against 0 the notices take all the spare width and the picture keeps its own.
    noticeRow->addLayout(notices, 1);
    noticeRow->addWidget(picture, 0, Qt::AlignTop);

    txtDisclaimer_ = new QTextEdit(this);
    txtDisclaimer_->setObjectName(QStringLiteral("txtDisclaimer"));
    txtDisclaimer_->setAccessibleName(DllLoadString(26513));
    txtDisclaimer_->setReadOnly(true);
    QFont small = txtDisclaimer_->font();
    // The fractional size matters here: 10 points become 8.5, which a whole-number size could not
    // hold.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    txtDisclaimer_->setFont(small);
    txtDisclaimer_->setPlainText(LegalNoticeText());
    // The height stays at 90 pixels however long the notice is, so a long one has to be scrolled.
    txtDisclaimer_->setFixedHeight(90);

    auto* cmdInfo = new QPushButton(DllLoadString(22081), this);
    cmdInfo->setObjectName(QStringLiteral("cmdInfo"));
    auto* cmdOK = new QPushButton(DllLoadString(160), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdInfo, &QPushButton::clicked, this, [this] {
        // exec() returns only when the notice is closed, so a local object lives long enough.
        frmDemo demo(this);
        demo.exec();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdInfo);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblAppName);
    layout->addWidget(lblVersion);
    layout->addWidget(Rule(this));
    layout->addLayout(noticeRow);
    layout->addWidget(Line(OwnershipLineText(), "lblOwnership", this));
    layout->addWidget(Rule(this));
    layout->addWidget(txtDisclaimer_);
    layout->addLayout(buttons);
    setFixedWidth(520);
    RemoveItemsFromSysmenu(this);
    // Needs the complete layout and the fixed width, since the height follows from how the texts
    // wrap. Centering comes last because it depends on the final size.
    adjustSize();
    CenterForm(MainFrame(), this);
}

void frmAbout::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Done on showing, not in the constructor: how many lines fit depends on the size the layout
    // has given the box.
    UpdateScrollBar2(txtDisclaimer_);
}

void frmAbout::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        HelpButton(HelpContext);
        // The key is used up here. Other keys go on to QDialog, which handles Escape and Enter.
        return;
    }
    QDialog::keyPressEvent(e);
}

frmDemo::frmDemo(QWidget* parent) : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmDemo"));
    SetHelpTopic(this, 26);
    setWindowTitle(DllLoadString(22100));
    auto* title = Line(DllLoadString(22111), "lblTitle", this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(13);
    title->setFont(bold);
    // The two halves are joined without a space, so one that is needed must be in the strings. The
    // first paragraph has the higher numbers; the order on screen is not the numeric order.
    auto* p1 = Line(DllLoadString(22114) + DllLoadString(22115), "lblParagraph1", this);
    auto* p2 = Line(DllLoadString(22112) + DllLoadString(22113), "lblParagraph2", this);
    QFont para = p1->font();
    para.setPointSize(12);
    p1->setFont(para);
    p2->setFont(para);
    auto* contact = Line(DllLoadString(22110), "lblContact", this);
    QFont big = contact->font();
    big.setPointSize(14);
    big.setBold(true);
    contact->setFont(big);
    QPalette pal = contact->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 200));
    contact->setPalette(pal);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* cmdOK = new QPushButton(DllLoadString(160), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(p1);
    layout->addWidget(p2);
    layout->addWidget(contact);
    layout->addWidget(rule);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    setFixedWidth(500);
    RemoveItemsFromSysmenu(this);
    adjustSize();
    // Centered on the screen, unlike the about window, which is centered with CenterForm on the
    // main frame.
    CenterFormScreen(this);
}

}  // namespace quillon
