/*
 * Displays the HTML help pages of the program directory in a single window that is reused. Both
 * the topic and the contents commands end in showFile, which loads the page, attaches the window
 * to a modal dialog if one is up, and then brings it to the front. Attaching means reparenting: an
 * event filter on the dialog notices when it hides and makes the help window independent again.
 * The free functions at the end reach the window through one shared QPointer.
 */
#include "support/ui/HelpWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/ProcFrame.h"

namespace quillon {

namespace {
// The pointer turns null by itself when the window is deleted, even when a parent deletes it, so
// TheHelpWindow then creates a new one instead of using a dead pointer.
QPointer<HelpWindow>& Instance() {
    static QPointer<HelpWindow> w;
    return w;
}
}  // namespace

QString HelpDirectory() { return App().programDir + QStringLiteral("/help"); }

QString HelpTopicPath(int context) {
    return HelpDirectory() + QStringLiteral("/topic%1.html").arg(context);
}

QString HelpContentsPath() { return HelpDirectory() + QStringLiteral("/contents.html"); }

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(Names().appTitle + QStringLiteral(" - ") +
                   DllLoadString(162).remove(QLatin1Char('&')));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setAccessibleName(DllLoadString(26509));
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({HelpDirectory()});
    auto* contents = new QPushButton(DllLoadString(26600), this);
    back_ = new QPushButton(DllLoadString(166), this);
    auto* close = new QPushButton(DllLoadString(163), this);
    contents->setObjectName(QStringLiteral("cmdContents"));
    back_->setObjectName(QStringLiteral("cmdBack"));
    close->setObjectName(QStringLiteral("cmdClose"));
    back_->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);
    resize(560, 480);
}

void HelpWindow::followModal() {
    QWidget* modal = QApplication::activeModalWidget();
    // The help window, or a dialog opened from within it, cannot become its own parent.
    if (modal == this || (modal && isAncestorOf(modal))) modal = nullptr;
    if (!modal || !modal->isVisible() || parentWidget() == modal) return;
    // setParent hides a widget, so whether it was shown and where it stood are read first and
    // restored afterwards.
    const bool shown = !isHidden();
    const QRect place = geometry();
    if (QWidget* old = parentWidget()) old->removeEventFilter(this);
    setParent(modal, Qt::Window);
    modal->installEventFilter(this);
    if (shown) {
        setGeometry(place);
        show();
    }
}

// Runs when the dialog hides, so that the help window is no longer its child if the dialog is
// deleted next.
void HelpWindow::leaveModal() {
    QWidget* old = parentWidget();
    if (!old) return;
    old->removeEventFilter(this);
    const bool shown = !isHidden();
    const QRect place = geometry();
    setParent(nullptr, Qt::Window);
    if (shown) {
        setGeometry(place);
        show();
        // A dialog further down may still be modal.
        followModal();
    }
}

// WindowBlocked can arrive before the dialog is visible, and followModal passes over an invisible
// one. The zero timer delays the call until the event loop runs, and is dropped if this window is
// deleted first.
bool HelpWindow::event(QEvent* e) {
    // A dialog opened while the help is up would block it: follow the dialog once it is shown.
    if (e->type() == QEvent::WindowBlocked && !isHidden())
        QTimer::singleShot(0, this, [this] {
            // The window may have been closed between the event and the timer.
            if (!isHidden()) followModal();
        });
    return QWidget::event(e);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* e) {
    // The dialog closing (a minimized dialog's hide comes from the window system and is kept).
    if (watched == parentWidget() && e->type() == QEvent::Hide && !e->spontaneous()) leaveModal();
    return QWidget::eventFilter(watched, e);
}

void HelpWindow::showFile(const QString& path) {
    browser_->setSource(QUrl::fromLocalFile(path));
    // Reparenting comes before show, so that the window appears as one of the dialog's own and
    // takes input at once.
    followModal();
    show();
    raise();
    activateWindow();
}

void HelpWindow::showTopic(int context) {
    const QString path = HelpTopicPath(context);
    if (context > 0 && QFileInfo::exists(path))
        showFile(path);
    else
        showContents();
}

void HelpWindow::showContents() { showFile(HelpContentsPath()); }

QString HelpWindow::currentSource() const { return browser_->source().toLocalFile(); }

HelpWindow* TheHelpWindow() {
    if (!Instance()) {
        Instance() = new HelpWindow(nullptr);
        // Closing only hides the window, so the next command finds it with its page history.
        Instance()->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return Instance();
}

void HelpShowContents() {
    GuardedVoid(TraceCat::Utilities, "UTIL", "HelpShowContents",
                [] { TheHelpWindow()->showContents(); });
}

void HelpShowTopic(int context) {
    GuardedVoid(TraceCat::Utilities, "UTIL", "HelpShowTopic",
                [&] { TheHelpWindow()->showTopic(context); });
}

void HelpQuit() {
    // Deleting clears the shared pointer; a later help command starts with a new window.
    if (Instance()) delete Instance().data();
}

bool HelpWindowOpen() { return Instance() && Instance()->isVisible(); }

}  // namespace quillon
