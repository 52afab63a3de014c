/*
 * Puts the comparison form into a child window of the frame, gives it its menus and keeps menus,
 * title and toolbar strip in step with what the form shows. The constructor builds and registers
 * everything but shows nothing; the caller then calls prepareViewItems and has the form display
 * itself. Each display comes back through onDisplayed, which sets the checks and enabled states.
 * An accepted close travels from the child window through closing to windowClosed.
 */
#include "shell/ui/FeatureWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include "document/DocState.h"
#include "features/ui/frmFBA.h"
#include "model/Feature.h"
#include "shell/ui/Artwork.h"
#include "shell/ui/MenuSet.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmMDI.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Prefs.h"
#include "support/Trace.h"

namespace quillon {

FeatureWindow::FeatureWindow(frmMDI* frame) : QObject(frame), frame_(frame) {
    view_ = new frmFBA;
    // Only Cancel keeps the form open; any other answer to the question about unsaved changes lets
    // it close.
    view_->canClose = [] { return DirtyCheck() != MsgResult::Cancel; };
    sub_ = new ChildSubWindow;
    sub_->setObjectName(QStringLiteral("subFBA"));
    sub_->setWidget(view_);
    sub_->setWindowIcon(ProgramIcon());
    // Closing deletes the child window and the form inside it, but not this object, which the
    // windowClosed handler has to release.
    sub_->setAttribute(Qt::WA_DeleteOnClose, true);
    sub_->setWindowTitle(view_->windowTitle());
    menus_ = new MenuSet(QStringLiteral("FBA"), sub_);
    buildMenus();
    // The menus are complete by now, since registerChild hands them to the frame.
    frame_->mdiArea()->addSubWindow(sub_);
    frame_->registerChild(sub_, menus_, ChildKind::Feature);
    connect(view_, &frmFBA::displayed, this, &FeatureWindow::onDisplayed);
    connect(view_, &frmFBA::editMenuRequested, this, [this](const QPoint& pos) {
        if (QMenu* m = menus_->menu(MenuKind::Edit)) m->popup(pos);
    });
    // Sent only once the close is accepted. The frame lets go of the child first, so that
    // listeners to windowClosed find it already unregistered.
    connect(sub_, &ChildSubWindow::closing, this, [this] {
        frame_->unregisterChild(sub_);
        emit windowClosed();
    });
}

FeatureWindow::~FeatureWindow() = default;

void FeatureWindow::buildMenus() {
    MenuSet* m = menus_;
    m->addMenu(MenuKind::File, 24600, 24601);
    m->addItem(Item::FileNew, 24602, 24603);
    m->addItem(Item::FileOpen, 24604, 24605);
    m->addItem(Item::FileClose, 24606, 24607);
    m->addSeparator();
    m->addItem(Item::FileSave, 24609, 24610);
    m->addItem(Item::FileSaveAs, 24611, 24612);
    m->addItem(Item::FilePrint, 24613, 24614);
    m->addItem(Item::FilePrintSetup, 24615, 24616);
    m->addSeparator();
    m->addItem(Item::FileLoadDefaults, 24618, 24619)->setVisible(false);
    m->addItem(Item::FileTrace, 24621, 0)->setVisible(TraceOn());
    m->addItem(Item::FileExit, 24622, 24623);
    m->addMenu(MenuKind::Edit, 24624, 24625);
    m->addItem(Item::EditCustomerSetup, 24626, 24627);
    m->addSeparator();
    m->addItem(Item::EditAddFeature, 24629, 24630);
    m->addItem(Item::EditDeleteFeature, 24631, 24632);
    m->addMenu(MenuKind::View, 24633, 24634);
    // The item id is the view number itself, so action(MenuKind::View, 3) finds view 3. Captions
    // depend on the loaded comparison and stay empty until prepareViewItems fills them.
    for (int k = 1; k <= MaxFeatureViews; ++k)
        m->addItemText(k, QString(), QString())->setCheckable(true);
    m->addSeparator();
    m->addItem(Item::ViewTableGallery, 24637, 24638)->setCheckable(true);
    m->addItem(Item::ViewGraphGallery, 24639, 24640)->setCheckable(true);
    m->addMenu(MenuKind::Options, 24641, 24642);
    m->addItem(Item::OptPreferences, 24643, 24644);
    m->addItem(Item::OptInternational, 24645, 0)->setVisible(false);
    m->addItem(Item::OptAnalysisPeriod, 24646, 0)->setVisible(false);
    m->addItem(Item::OptSaveLayout, 24647, 24648)->setCheckable(true);
    m->addItem(Item::OptPresentationText, 24649, 24650)->setVisible(false);
    m->addSeparator();
    m->addItem(Item::OptProductName, 24652, 24653);
    m->addMenu(MenuKind::Window, 24654, 24655);
    m->addItem(Item::WinCascade, 24656, 24657);
    m->addItem(Item::WinTile, 24658, 24659);
    m->addItem(Item::WinArrange, 24660, 24661);
    m->addMenu(MenuKind::Help, 24662, 24663);
    m->addItem(Item::HelpContents, 24664, 24665);
    m->addSeparator();
    m->addItem(Item::HelpAbout, 24667, 24668);
    connect(m, &MenuSet::menuAboutToShow, this, [this](MenuKind kind) {
        // Read from the preferences at each opening, so a change made elsewhere shows the next
        // time the menu drops down.
        if (kind == MenuKind::Options)
            menus_->action(MenuKind::Options, Item::OptSaveLayout)->setChecked(Prefs().SaveLayout);
    });
    m->applyAvailability();
}

// Fits the fixed set of view items to the current comparison. It has to run again when another
// comparison is loaded into an open window, and a display must follow, because it clears the check
// marks.
void FeatureWindow::prepareViewItems() {
    const FeatureData& d = Features();
    for (int k = 1; k <= MaxFeatureViews; ++k) {
        QAction* a = menus_->action(MenuKind::View, k);
        if (!a) continue;
        const bool exists = k <= d.ViewCount && k < d.views.size();
        // Views count from 1, so slot 0 of the list is not used. With a ViewCount of 5 and a list
        // of 6, items 1 to 5 are visible; a shorter list hides the items it has no entry for.
        a->setVisible(exists);
        a->setChecked(false);
        if (!exists) continue;
        a->setText(d.views[k].RawCaption);
        // "Change to the Hardware view"
        a->setStatusTip(DllLoadString(22588) + QStringLiteral(" ") + d.views[k].Caption +
                        DllLoadString(22589));
    }
}

// Runs after each display with the view and the gallery, 0 for the table and 1 for the graph.
// Exactly one gallery item is checked for these two values.
void FeatureWindow::onDisplayed(int view, int gallery) {
    for (int k = 1; k <= MaxFeatureViews; ++k)
        if (QAction* a = menus_->action(MenuKind::View, k)) a->setChecked(k == view);
    const bool summary = Features().isSummaryView(view);
    QAction* table = menus_->action(MenuKind::View, Item::ViewTableGallery);
    QAction* graph = menus_->action(MenuKind::View, Item::ViewGraphGallery);
    table->setChecked(gallery == 0);
    graph->setChecked(gallery == 1);
    // Graphs exist only for the summary view, while features can be added or deleted only in the
    // other views, so the two conditions are opposites.
    graph->setEnabled(summary);
    menus_->action(MenuKind::Edit, Item::EditAddFeature)->setEnabled(!summary);
    menus_->action(MenuKind::Edit, Item::EditDeleteFeature)->setEnabled(!summary);
    // The comparison prints from its summary: the table or the chart shown.
    menus_->action(MenuKind::File, Item::FilePrint)->setEnabled(summary);
    sub_->setWindowTitle(view_->windowTitle());
    // Passes the same state on to the toolbar, so that its buttons agree with the menu items just
    // set.
    frame_->setFeatureStripState(view, gallery, summary, true);
}

}  // namespace quillon
