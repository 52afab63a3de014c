/*
 * Puts the results view inside an MDI child window, gives it its menus and registers both with the
 * frame. A close request reaches the view's canClose, which asks about unsaved changes. Once the
 * close is accepted, the child's closing signal unregisters it, closes the risk window and emits
 * windowClosed. The child and risk windows delete themselves on close, so the guarded pointers to
 * them and to the view can turn null while this object still lives. View and display check marks
 * are pushed in from outside, while the Options marks are read each time that menu opens.
 */
#include "shell/ui/AnalysisWindow.h"

#include <QAction>
#include <QMdiArea>

#include "document/DocState.h"
#include "results/ViewCommon.h"
#include "results/ui/frmView.h"
#include "risk/ui/frmRisk.h"
#include "shell/ui/Artwork.h"
#include "shell/ui/ChildWindow.h"
#include "shell/ui/MenuSet.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Prefs.h"
#include "support/Trace.h"

namespace quillon {

AnalysisWindow::AnalysisWindow(frmMDI* frame) : QObject(frame), frame_(frame) {
    view_ = new frmView;
    view_->setObjectName(QStringLiteral("frmView"));
    // Only Cancel keeps the window open; any other answer from DirtyCheck lets the close go on.
    view_->canClose = [] { return DirtyCheck() != MsgResult::Cancel; };
    sub_ = new ChildSubWindow;
    sub_->setObjectName(QStringLiteral("subView"));
    sub_->setWidget(view_);
    sub_->setWindowIcon(ProgramIcon());
    sub_->setAttribute(Qt::WA_DeleteOnClose, true);
    sub_->setWindowTitle(view_->windowTitle());
    menus_ = new MenuSet(QStringLiteral("View"), sub_);
    // The menus are filled before registerChild hands them to the frame.
    buildMenus();
    frame_->mdiArea()->addSubWindow(sub_);
    frame_->registerChild(sub_, menus_, ChildKind::Analysis);
    connect(view_, &frmView::viewShown, this, &AnalysisWindow::onViewShown);
    // Sent only after the close was accepted, with sub_ still alive because Qt defers the
    // deletion, so the frame can still be told which child is leaving. windowClosed comes last,
    // when this object has finished its own clean-up.
    connect(sub_, &ChildSubWindow::closing, this, [this] {
        frame_->unregisterChild(sub_);
        if (risk_) risk_->close();
        emit windowClosed();
    });
}

AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::buildMenus() {
    MenuSet* m = menus_;
    m->addMenu(MenuKind::File, 22510, 22511);
    m->addItem(Item::FileNew, 22512, 22513);
    m->addItem(Item::FileOpen, 22514, 22515);
    m->addItem(Item::FileClose, 22516, 22517);
    m->addSeparator();
    m->addItem(Item::FileSave, 22519, 22520);
    m->addItem(Item::FileSaveAs, 22521, 22522);
    m->addItem(Item::FileExportView, 23702, 23703);
    m->addItem(Item::FileExportAll, 23704, 23705);
    m->addItem(Item::FileExportWorkbook, 26243, 26244);
    m->addItem(Item::FilePrint, 22523, 22524);
    m->addItem(Item::FilePrintSetup, 22525, 22526);
    m->addSeparator();
    m->addItem(Item::FileLoadDefaults, 22528, 22529)->setVisible(false);
    // Created even when tracing is off, so that EnableTrace can have the frame reveal it later.
    m->addItem(Item::FileTrace, 22531, 0)->setVisible(TraceOn());
    m->addItem(Item::FileExit, 22532, 22533);
    m->addMenu(MenuKind::Edit, 22534, 22535);
    m->addItem(Item::EditCopy, 23700, 23701);
    m->addSeparator();
    m->addItem(Item::EditCustomerSetup, 22536, 22537);
    m->addItem(Item::EditCustomerProfile, 22538, 22539);
    m->addItem(Item::EditProductImplementation, 22540, 22541)->setVisible(false);
    m->addMenu(MenuKind::View, 22542, 22543);
    // The seven views use their own numbers as item numbers, which lets setViewChecks and the
    // toolbar's previous and next address them directly. Captions come from strings 22544 (k = 1)
    // to 22550 (k = 7).
    for (int k = 1; k <= 7; ++k) {
        const QString caption = DllLoadString(22543 + k);
        // "Change to the Implementation view"
        const QString hint = DllLoadString(22588) + QStringLiteral(" ") +
                             QString(caption).remove(QLatin1Char('&')) + DllLoadString(22589);
        m->addItemText(k, caption, hint)->setCheckable(true);
    }
    m->addSeparator();
    m->addItem(Item::ViewPresentationText, 22552, 22553);
    m->addSeparator();
    m->addItem(Item::ViewTableOnly, 22555, 22556)->setCheckable(true);
    m->addItem(Item::ViewGraphOnly, 22557, 22558)->setCheckable(true);
    m->addItem(Item::ViewTableAndGraph, 22559, 22560)->setCheckable(true);
    m->addSeparator();
    m->addItem(Item::ViewRisk, 23964, 23976);
    m->addMenu(MenuKind::Options, 22561, 22562);
    m->addItem(Item::OptPreferences, 22563, 22564);
    m->addItem(Item::OptInternational, 22565, 22566);
    m->addItem(Item::OptAnalysisPeriod, 22567, 22568);
    m->addItem(Item::OptSaveLayout, 22569, 22570)->setCheckable(true);
    QAction* pres = m->addItem(Item::OptPresentationText, 22571, 22572);
    pres->setCheckable(true);
    pres->setVisible(false);
    m->addMenu(MenuKind::Window, 22573, 22574);
    m->addItem(Item::WinCascade, 22575, 22576);
    m->addItem(Item::WinTile, 22577, 22578);
    m->addItem(Item::WinArrange, 22579, 22580);
    m->addMenu(MenuKind::Help, 22581, 22582);
    m->addItem(Item::HelpContents, 22583, 22584);
    m->addSeparator();
    m->addItem(Item::HelpAbout, 22586, 22587);
    connect(m, &MenuSet::menuAboutToShow, this, [this](MenuKind kind) {
        if (kind != MenuKind::Options) return;
        menus_->action(MenuKind::Options, Item::OptSaveLayout)->setChecked(Prefs().SaveLayout);
        menus_->action(MenuKind::Options, Item::OptPresentationText)
            ->setChecked(PresentationTextShown());
    });
    // Comes before pres is disabled, so the disabling has the last word.
    m->applyAvailability();
    // Shown only as a check mark holder in this window.
    pres->setEnabled(false);
    setDisplayChecks(Doc().displayMode);
}

// The test of sub_ matters: with no active child, activeSubWindow() is null and would equal a sub_
// that is already gone.
bool AnalysisWindow::isActive() const {
    return sub_ && frame_->mdiArea()->activeSubWindow() == sub_;
}

// Sets all seven marks, so the previous view loses its own; a number outside 1 to 7 clears them
// all.
void AnalysisWindow::setViewChecks(int view) {
    for (int k = 1; k <= 7; ++k)
        if (QAction* a = menus_->action(MenuKind::View, k)) a->setChecked(k == view);
}

// Modes count from 1 in item order: mode 2 checks the item numbered ViewTableOnly + 1. The three
// display items must therefore keep consecutive numbers.
void AnalysisWindow::setDisplayChecks(int mode) {
    for (int item = Item::ViewTableOnly; item <= Item::ViewTableAndGraph; ++item)
        if (QAction* a = menus_->action(MenuKind::View, item))
            a->setChecked(item - Item::ViewTableOnly + 1 == mode);
}

// At most one risk window exists. Closing it deletes it and nulls risk_, so the next call builds a
// new one.
void AnalysisWindow::showRisk() {
    if (!risk_) {
        risk_ = new frmRisk(frame_);
        risk_->setAttribute(Qt::WA_DeleteOnClose, true);
        risk_->setWindowIcon(ProgramIcon());
    }
    risk_->show();
    risk_->raise();
    risk_->activateWindow();
}

frmRisk* AnalysisWindow::risk() const { return risk_; }

void AnalysisWindow::refreshRisk() {
    if (risk_) risk_->Refresh();
}

void AnalysisWindow::onViewShown(int view) {
    setViewChecks(view);
    // The toolbar is left alone while it holds no more than one button.
    if (frame_->toolbarButtonCount() > 1) frame_->manageTbr(view);
}

}  // namespace quillon
