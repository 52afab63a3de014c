/*
 * Shows a frameless top-most window during startup and tells the rest of the program when it has
 * gone. The constructor raises the static showing_ flag, Form_Load() fills in the texts and starts
 * the timer, and the timer, a click or a key all end in close(). closeEvent() then shows the main
 * frame and lowers the flag, which frmMDI::Form_Load() waits for.
 */
#include "shell/ui/frmSplash.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/ui/Artwork.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Notices.h"

namespace quillon {

frmSplash::frmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    showing_ = true;
    setObjectName(QStringLiteral("frmSplash"));
    // Closing deletes the window, so it must be created with new. It also has to end through
    // close(), since only closeEvent() lowers showing_.
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    imgLogo_ = new QLabel(this);
    imgLogo_->setObjectName(QStringLiteral("imgLogo"));
    imgLogo_->setPixmap(AboutPicture(112));
    lblTitle_ = new QLabel(this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle_->font();
    f.setPointSize(22);
    f.setBold(true);
    lblTitle_->setFont(f);
    lblVersion_ = new QLabel(this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblOwnership_ = new QLabel(this);
    lblOwnership_->setObjectName(QStringLiteral("lblOwnership"));
    lblNotice_ = new QLabel(this);
    lblNotice_->setObjectName(QStringLiteral("lblNotice"));
    lblNotice_->setWordWrap(true);
    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle_);
    text->addWidget(lblVersion_);
    text->addStretch(1);
    text->addWidget(lblOwnership_);
    text->addWidget(lblNotice_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(20);
    layout->addWidget(imgLogo_, 0, Qt::AlignTop);
    layout->addLayout(text, 1);
    // The labels cover much of the window, so their mouse presses are caught too and a click on
    // them closes it like one on the background.
    for (QLabel* l : {lblTitle_, lblVersion_, lblOwnership_, lblNotice_, imgLogo_})
        l->installEventFilter(this);
    setFixedSize(520, 220);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(ShowMs);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
}

bool frmSplash::Showing() { return showing_; }

void frmSplash::Form_Load() {
    lblTitle_->setText(Names().appTitle);
    lblVersion_->setText(VersionLineText());
    lblOwnership_->setText(OwnershipLineText());
    lblNotice_->setText(DllLoadString(22399));
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    show();
    // Paints at once instead of waiting for the event loop, which startup work may keep from
    // running for a while.
    repaint();
    timer_->start();
}

void frmSplash::mousePressEvent(QMouseEvent*) { close(); }
void frmSplash::keyPressEvent(QKeyEvent*) { close(); }

bool frmSplash::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void frmSplash::closeEvent(QCloseEvent* e) {
    // A further close event finds done_ set and is merely accepted, so the frame is not shown
    // again and unloaded() is emitted once.
    if (!done_) {
        done_ = true;
        if (frmMDI* f = MainFrame()) f->setVisible(true);
        showing_ = false;
        emit unloaded();
    }
    e->accept();
}

}  // namespace quillon
