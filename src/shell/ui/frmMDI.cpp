/*
 * Runs the main frame: an area of child windows with menus, a toolbar and status panels that
 * follow the active child. Children register a menu set and a kind, and onSubWindowActivated()
 * looks up both to swap the menu bar and prepare the toolbar. The toolbar is built late and holds
 * one of two button strips; strip_, buttons_ and groups_ describe the current one and must change
 * together. Form_Load() starts the program in a fixed order, and closeEvent() ends it through
 * QueryUnload() and then Form_Unload().
 */
#include "shell/ui/frmMDI.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include "document/DocState.h"
#include "features/ui/frmFBA.h"
#include "model/ModelRun.h"
#include "model/ProfileFiles.h"
#include "shell/FrameRules.h"
#include "shell/Tips.h"
#include "shell/ui/Artwork.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/MenuSet.h"
#include "shell/ui/Menus.h"
#include "shell/ui/TipControl.h"
#include "shell/ui/WindowLayout.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmSplash.h"
#include "support/CoreEvents.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Ini.h"
#include "support/Msg.h"
#include "support/Prefs.h"
#include "support/ProcFrame.h"
#include "support/Trace.h"
#include "support/Util.h"
#include "support/ui/Keyboard.h"

namespace quillon {

namespace {
constexpr char kModule[] = "MDI";

QLabel* Panel(const QString& name, QWidget* parent, int minWidth) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(minWidth);
    return l;
}
}  // namespace

frmMDI::frmMDI() {
    setObjectName(QStringLiteral("frmMDI"));
    setWindowIcon(ProgramIcon());
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &frmMDI::onSubWindowActivated);

    pnlStatusText_ = Panel(QStringLiteral("pnlStatusText"), this, 300);
    pnlFileName_ = Panel(QStringLiteral("pnlFileName"), this, 140);
    pnlStatusDirty_ = Panel(QStringLiteral("pnlStatusDirty"), this, 20);
    pnlStatusDirty_->setAlignment(Qt::AlignCenter);
    pnlClock_ = Panel(QStringLiteral("pnlClock"), this, 70);
    pnlClock_->setAlignment(Qt::AlignCenter);
    // A label has no double-click signal, so eventFilter watches for the one that switches tracing
    // on.
    pnlClock_->installEventFilter(this);
    statusBar()->setSizeGripEnabled(true);
    // Takes the spare width at the left. The panels added with addPermanentWidget sit at the right
    // and are not covered by temporary status messages.
    statusBar()->addWidget(pnlStatusText_, 1);
    // Development-mode buttons, hidden unless the command line asks for them.
    const char* devNames[3] = {"cmdDevV", "cmdDev1", "cmdDev2"};
    const char* devCaptions[3] = {"V", "1", "2"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(devCaptions[i]), this);
        b->setObjectName(QString::fromLatin1(devNames[i]));
        b->setMaximumWidth(24);
        b->setVisible(false);
        statusBar()->addPermanentWidget(b);
        devButtons_.append(b);
    }
    connect(devButtons_[0], &QPushButton::clicked, this, [] {
        // Recalculate, compare with the existing network, show the analysis.
        if (Doc().analysisWindowOpen) RunAllModels();
        ShowViewForm();
    });
    statusBar()->addPermanentWidget(pnlFileName_);
    statusBar()->addPermanentWidget(pnlStatusDirty_);
    statusBar()->addPermanentWidget(pnlClock_);

    clock_ = new QTimer(this);
    // The clock shows minutes, so a check every ten seconds lets it lag by about that much at
    // most. The first tick comes after a full interval, which is why Form_Load also sets the time
    // itself.
    clock_->setInterval(10000);
    connect(clock_, &QTimer::timeout, this, &frmMDI::updateClock);
    clock_->start();

    buildFrameMenus();
    menuBar()->installEventFilter(this);
    NameOverflowButtons(menuBar());
    connect(&Events(), &CoreEvents::documentStateChanged, this, [this] {
        updateDirtyIndicator();
        updateTitle();
    });
    // The help key works whichever child window is active, with or without a menu for it.
    helpAction_ = new QAction(this);
    helpAction_->setObjectName(QStringLiteral("actHelpKey"));
    helpAction_->setShortcut(QKeySequence::HelpContents);
    helpAction_->setShortcutContext(Qt::WindowShortcut);
    connect(helpAction_, &QAction::triggered, this, [] { HelpForActiveWindow(); });
    addAction(helpAction_);
    // Room for the analysis window's year columns: most of the screen, not a fixed small size.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen an invalid size is passed on, which avoids using a null pointer.
    resize(FrameOpeningSize(screen ? screen->availableGeometry().size() : QSize()));
}

frmMDI::~frmMDI() {
    // Clears the global pointer only if it names this frame, so it does not dangle and another
    // frame's entry is left alone.
    if (MainFrame() == this) SetMainFrame(nullptr);
}

// addItem and addSeparator name no menu; they belong to the menu started by the addMenu before
// them, so the order of the calls is the order on screen.
void frmMDI::buildFrameMenus() {
    menus_ = new MenuSet(QStringLiteral("MDI"), this);
    menus_->addMenu(MenuKind::File, 22200, 22201);
    menus_->addItem(Item::FileNew, 22202, 22203);
    menus_->addItem(Item::FileOpen, 22204, 22205);
    menus_->addSeparator();
    menus_->addItem(Item::FilePrintSetup, 22207, 22208);
    menus_->addSeparator();
    menus_->addItem(Item::FileTrace, 22210, 0)->setVisible(false);
    menus_->addItem(Item::FileExit, 22211, 22212);
    menus_->addMenu(MenuKind::Options, 22213, 22214);
    menus_->addItem(Item::OptPreferences, 22217, 22218);
    menus_->addItem(Item::OptInternational, 22219, 22220);
    menus_->addItem(Item::OptAnalysisPeriod, 22221, 22222);
    menus_->addItem(Item::OptSaveLayout, 22223, 22224)->setCheckable(true);
    menus_->addMenu(MenuKind::Window, 22225, 22226);
    menus_->addItem(Item::WinCascade, 22227, 22228);
    menus_->addItem(Item::WinTile, 22229, 22230);
    menus_->addItem(Item::WinArrange, 22231, 22232);
    menus_->addMenu(MenuKind::Help, 22233, 22234);
    menus_->addItem(Item::HelpContents, 22235, 22236);
    menus_->addSeparator();
    menus_->addItem(Item::HelpAbout, 22237, 22238);
    connect(menus_, &MenuSet::menuAboutToShow, this, [this](MenuKind kind) {
        if (kind == MenuKind::Options)
            menus_->action(MenuKind::Options, Item::OptSaveLayout)->setChecked(Prefs().SaveLayout);
    });
    // Comes after the last item, so that the whole set is covered.
    menus_->applyAvailability();
    // The frame's own menus until its first child window comes (a maximized child puts its
    // window buttons into a menu bar that is there).
    showMenusOf(nullptr);
}

void frmMDI::buildToolbar() {
    // Built when a document window first shows it: the launcher keeps the toolbar hidden.
    if (toolbar_) return;
    // The test above lets changeToolbar and setFeatureStripState call this method freely; the work
    // is done once.
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("tbrMain"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, toolbar_);
    NameOverflowButtons(toolbar_);
    displayGroup_ = new QActionGroup(this);
    displayGroup_->setExclusive(true);
    galleryGroup_ = new QActionGroup(this);
    galleryGroup_->setExclusive(true);
    for (int i = 0; i < AnalysisStripCells; ++i) {
        auto* a = new QAction(this);
        a->setObjectName(QStringLiteral("tbrButton%1").arg(i));
        // Cells 6 to 8 stand for display modes 1 to 3, that is, the index less 5. The exclusive
        // group keeps one of them pressed at a time.
        if (i >= 6 && i <= 8) {
            a->setCheckable(true);
            displayGroup_->addAction(a);
        }
        // The index is captured by value, as the loop variable is gone when the click comes. Both
        // strips report to the same method, which uses strip_ to tell equal indexes apart.
        connect(a, &QAction::triggered, this, [this, i] { toolbarClicked(i); });
        analysisButtons_.append(a);
    }
    for (int i = 0; i < FeatureStripCells; ++i) {
        auto* a = new QAction(this);
        a->setObjectName(QStringLiteral("tbrFeatureButton%1").arg(i));
        // Cells 6 and 7 stand for galleries 0 and 1, the index less 6.
        if (i == 6 || i == 7) {
            a->setCheckable(true);
            galleryGroup_->addAction(a);
        }
        connect(a, &QAction::triggered, this, [this, i] { toolbarClicked(i); });
        featureButtons_.append(a);
    }
    // Until changeToolbar chooses a strip, the analysis buttons are the current ones and each is
    // in group 0.
    buttons_ = analysisButtons_;
    groups_ = QList<int>(buttons_.size(), 0);
    // A button's hint stays on the status line only while the pointer is over the toolbar.
    toolbar_->installEventFilter(this);
    toolbar_->hide();
}

void frmMDI::LocalizeForm() {
    setWindowTitle(Names().appTitle);
    pnlFileName_->setToolTip(DllLoadString(22239));
    pnlStatusDirty_->setToolTip(DllLoadString(22240));
    pnlClock_->setToolTip(DllLoadString(22241));
    // The two strings form one list, joined as they are. The lists are only stored here and split
    // in changeToolbar, so this has to run before a strip is shown.
    analysisTips_ = DllLoadString(30013) + DllLoadString(30014);
    featureTips_ = DllLoadString(30015);
}

// Switches the toolbar to the given strip and shows it. It can be called repeatedly: icons are
// made once, while tips, groups and separators are set again each time.
void frmMDI::changeToolbar(ToolbarStrip strip) {
    GuardedVoid(TraceCat::Events, kModule, "ChangeToolbar", [&] {
        buildToolbar();
        const bool feature = strip == ToolbarStrip::Feature;
        const QList<QAction*>& strip_buttons = feature ? featureButtons_ : analysisButtons_;
        const int cells = static_cast<int>(strip_buttons.size());
        // The loop below reads an entry for each cell, so the result must have at least that many,
        // however short the string is.
        const auto tips = ParseTooltipList(feature ? featureTips_ : analysisTips_, cells);
        // The pictures are drawn the first time a strip is shown.
        if (strip_buttons[0]->icon().isNull())
            for (int i = 0; i < cells; ++i)
                strip_buttons[i]->setIcon(feature ? FeatureStripIcon(i) : AnalysisStripIcon(i));
        strip_ = strip;
        buttons_ = strip_buttons;
        groups_ = QList<int>(cells, 0);
        // The buttons belong to the frame, so clear() only takes them off the bar and they can be
        // added again later.
        toolbar_->clear();
        int lastGroup = 0;
        for (int i = 0; i < cells; ++i) {
            // A separator goes wherever the group number changes: groups 0, 0, 1, 1, 2 give one
            // before the third cell and one before the fifth. Starting from 0 means that a first
            // cell in group 0 has none before it.
            if (tips[i].group != lastGroup) toolbar_->addSeparator();
            lastGroup = tips[i].group;
            buttons_[i]->setToolTip(tips[i].text);
            buttons_[i]->setStatusTip(tips[i].text);
            buttons_[i]->setText(tips[i].text);
            groups_[i] = tips[i].group;
            toolbar_->addAction(buttons_[i]);
        }
        toolbar_->show();
    });
}

// Gives null for an index out of range, and for every index before the toolbar is built, so
// callers have to test the result.
QAction* frmMDI::toolbarButton(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

// value() returns 0 for an index out of range, which looks the same as membership of group 0.
int frmMDI::toolbarButtonGroup(int index) const { return groups_.value(index); }

void frmMDI::setDisplayModeButton(int mode) {
    if (strip_ != ToolbarStrip::Analysis) return;
    // Mode 2, for example, presses button 7. setChecked does not emit triggered, so toolbarClicked
    // is not run and the mode is not applied again.
    if (QAction* a = toolbarButton(5 + mode)) a->setChecked(true);
}

// Works on the feature buttons directly rather than on buttons_, so it sets the right ones even
// while the analysis strip is showing. With view 1 and no summary, for example, buttons 5 and 6
// are enabled and 3, 4 and 7 are not.
void frmMDI::setFeatureStripState(int view, int gallery, bool summary, bool printAvailable) {
    buildToolbar();
    const QList<QAction*>& b = featureButtons_;
    b[3]->setEnabled(summary && printAvailable);
    b[4]->setEnabled(summary || view > 1);
    b[5]->setEnabled(!summary);
    b[6]->setEnabled(true);
    b[7]->setEnabled(summary);
    if (gallery == 0 || gallery == 1) b[6 + gallery]->setChecked(true);
}

void frmMDI::manageTbr(int view) {
    GuardedVoid(TraceCat::Views, "VIEW", "ManageTbr", [&] {
        // The size test covers the time before the toolbar is built, when buttons_ is still empty.
        if (strip_ != ToolbarStrip::Analysis || buttons_.size() < AnalysisStripCells) return;
        // Button 5 works in views 1 to 6 and button 4 in views 2 to 7. View 1 therefore has just
        // button 5, view 7 just button 4, the views between have both, and outside 1 to 7 neither
        // is enabled.
        buttons_[5]->setEnabled(view >= 1 && view <= 6);
        buttons_[4]->setEnabled(view >= 2 && view <= 7);
    });
}

void frmMDI::toolbarClicked(int index) {
    // A second click on the pressed button of a one-of-many group is only its release.
    if (strip_ == ToolbarStrip::Analysis && index >= 6 && index <= 8 &&
        Doc().displayMode == index - 5) {
        // With display mode 2 showing, a click on button 7 ends here, since 7 - 5 = 2: the button
        // stays pressed and the command is not run again.
        buttons_[index]->setChecked(true);
        return;
    }
    if (strip_ == ToolbarStrip::Feature && (index == 6 || index == 7))
        if (FeatureWindow* fw = TheFeatureWindow();
            fw && fw->view()->currentGallery() == index - 6) {
            // The same rule for the galleries. Without a feature window there is nothing to
            // compare, and the click goes on to the handler.
            buttons_[index]->setChecked(true);
            return;
        }
    MDIToolbarHandler(index);
}

void frmMDI::setStatusText(const QString& text) { pnlStatusText_->setText(text); }
QString frmMDI::statusText() const { return pnlStatusText_->text(); }
void frmMDI::setFileNameText(const QString& text) {
    pnlFileName_->setText(DocumentNameShown(text));
}
QString frmMDI::fileNameText() const { return pnlFileName_->text(); }
QString frmMDI::dirtyText() const { return pnlStatusDirty_->text(); }
QString frmMDI::clockText() const { return pnlClock_->text(); }

void frmMDI::updateClock() {
    // Twelve-hour time without a leading zero: five past three in the afternoon is shown as 3:05
    // pm.
    pnlClock_->setText(QTime::currentTime().toString(QStringLiteral("h:mm ap")));
}

// Called through documentStateChanged, together with updateTitle.
void frmMDI::updateDirtyIndicator() { pnlStatusDirty_->setText(DirtyIndicatorText()); }

void frmMDI::updateTitle() {
    const DocState& d = Doc();
    setWindowTitle(
        FrameTitle(Names().appTitle, d.documentName, d.analysisWindowOpen || d.featureWindowOpen));
}

// Starts the program in steps that build on each other: texts, frame position, an untitled
// document with the default parameters, then the launcher, and last the introduction, which
// appears over the finished frame.
void frmMDI::Form_Load() {
    GuardedVoid(TraceCat::Events, kModule, "MDIForm_Load", [&] {
        if (TraceOn())
            TraceMsg(TraceCat::Events, QLatin1String(kModule), QStringLiteral("MDIForm_Load"), 0,
                     QStringLiteral("Loading"));
        LocalizeForm();
        if (TraceOn()) showTraceItems();
        setWindowTitle(Names().appTitle);
        setStatusText(QStringLiteral(" ") + DllLoadString(21402) + QStringLiteral(" ") +
                      Names().appTitle);
        updateClock();
        // Centered first: a saved normal layout then moves and sizes the frame, a saved
        // maximized or minimized state keeps the centered size for when it is restored.
        const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
        // Half of the space left over goes on each side: a frame 1600 wide on a screen of 1920
        // starts 160 from the left edge.
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
        if (Prefs().SaveLayout) RecallPosition(this, QStringLiteral("MDI"), App().settingsFile);
        ApplyTipPreferences();
        StartUntitledDocument(QStringLiteral("Document1"));
        // A failure here is only reported; startup goes on.
        if (!LoadDefaultParameters()) MsgBoxExclaim(DllLoadString(1017));
        if (Switches().developmentMode)
            for (QPushButton* b : devButtons_) b->setVisible(true);
        // The launcher.
        launcher_ = new frmExpert;
        launcherSub_ = launcher_->attach(mdi_);
        if (!Switches().developmentMode) {
            // The frame stays hidden while the splash window is up. The loop keeps handling
            // events, without which the splash could never close, and sleeps between them instead
            // of spinning.
            hide();
            while (frmSplash::Showing())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        show();
        // Needs the subwindow made by attach() above, and runs after show() so that the launcher
        // is maximized in a visible frame.
        launcher_->Form_Load();
        if (SkipIntroduction()) return;
        // Either reason is enough. A missing FirstTime entry reads as true, so a new settings file
        // brings up the introduction even when the preference is off.
        if (Prefs().AlwaysShowIntro ||
            IniGetBoolean(QStringLiteral("Preferences"), QStringLiteral("FirstTime"), true,
                          App().settingsFile))
            DisplayIntroText();
    });
}

// Must be called before the child is first activated, or it is treated as Other with the frame's
// menus. The menu set may be null; the frame's own menus then stand in for it.
void frmMDI::registerChild(QMdiSubWindow* sub, MenuSet* menus, ChildKind kind) {
    childMenus_.insert(sub, menus);
    childKinds_.insert(sub, kind);
    if (menus) menus->applyAvailability();
    // Covers children that arrive after tracing was switched on; showTraceItems handles those
    // registered earlier.
    if (TraceOn() && menus) menus->setItemVisible(MenuKind::File, Item::FileTrace, true);
}

void frmMDI::unregisterChild(QMdiSubWindow* sub) {
    childMenus_.remove(sub);
    childKinds_.remove(sub);
    // The entries are removed first, so even if the leaving window is still the active one, its
    // menus are no longer found and the frame's own come up. The null case covers a window that is
    // already destroyed.
    if (menusShownFor_ == sub || menusShownFor_.isNull()) showMenusOf(mdi_->activeSubWindow());
}

ChildKind frmMDI::activeChildKind() const {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    // No active child and an unregistered one give the same answer, Other.
    return sub ? childKinds_.value(sub, ChildKind::Other) : ChildKind::Other;
}

void frmMDI::showMenusOf(QMdiSubWindow* sub) {
    MenuSet* set = sub ? childMenus_.value(sub) : nullptr;
    if (!set) set = menus_;
    menuBar()->clear();
    // The menus stay owned by their sets; clearing the bar only detaches them, so they can come
    // back at the next activation.
    for (QMenu* m : set->menus()) menuBar()->addMenu(m);
    // Remembers the window even when the frame's own menus stand in for it, so that
    // unregisterChild can tell whose turn it was.
    menusShownFor_ = sub;
}

void frmMDI::onSubWindowActivated(QMdiSubWindow* sub) {
    if (!sub) {
        // The frame lost the focus (a dialog is up) or the last child closed: keep the menus of a
        // child that is still there.
        if (mdi_->subWindowList().isEmpty()) showMenusOf(nullptr);
        return;
    }
    showMenusOf(sub);
    switch (childKinds_.value(sub, ChildKind::Other)) {
    case ChildKind::Launcher:
        // The launcher can be activated before the toolbar has been built.
        if (toolbar_) toolbar_->hide();
        break;
    case ChildKind::Analysis: AnalysisWindowActivated(); break;
    case ChildKind::Feature: FeatureWindowActivated(); break;
    case ChildKind::Other: break;
    }
}

void frmMDI::showTraceItems() {
    menus_->setItemVisible(MenuKind::File, Item::FileTrace, true);
    // as_const keeps the loop from detaching, and so copying, the shared Qt container.
    for (MenuSet* m : std::as_const(childMenus_))
        if (m) m->setItemVisible(MenuKind::File, Item::FileTrace, true);
}

void frmMDI::applyAvailability() {
    menus_->applyAvailability();
    for (MenuSet* m : std::as_const(childMenus_))
        if (m) m->applyAvailability();
}

// Asks first about unsaved changes and then, if the preference says so, about leaving. True means
// that the exit may go on; Cancel at either question stops it, and so does No at the second.
bool frmMDI::QueryUnload() {
    return Guarded(TraceCat::Events, kModule, "MDIForm_QueryUnload", false, [&] {
        const int saveAnswer = DirtyCheck();
        if (saveAnswer == MsgResult::Cancel) return false;
        if (Prefs().ConfirmExit) {
            const int answer = MsgBoxQuestion(sPrint(DllLoadString(1002), {Names().appTitle}),
                                              MsgStyle::YesNoCancel);
            if (answer == MsgResult::Cancel || answer == MsgResult::No) {
                // The program stays open with the changes it was told not to save: they are
                // still unsaved, so the next exit asks about them again.
                if (saveAnswer == MsgResult::No) MarkChanged();
                // For example, No to saving and then No to leaving comes through here with the
                // changes marked again, while after a Yes to saving the mark is left as it was.
                return false;
            }
        }
        // Reached only when the exit is agreed, so the changes are already dealt with and must not
        // be asked about again.
        ClearChanged();
        return true;
    });
}

void frmMDI::Form_Unload() {
    GuardedVoid(TraceCat::Events, kModule, "MDIForm_Unload", [&] {
        // Saved before ExitApp, while the frame still has its final position. The name must match
        // the one RecallPosition uses in Form_Load.
        if (Prefs().SaveLayout) SavePosition(this, QStringLiteral("MDI"), App().settingsFile);
        ExitApp();
    });
}

void frmMDI::closeEvent(QCloseEvent* e) {
    // A further close event after the shutdown is accepted at once, without new questions or a
    // second Form_Unload.
    if (unloaded_) {
        e->accept();
        return;
    }
    if (!QueryUnload()) {
        e->ignore();
        return;
    }
    // Set before Form_Unload so that the launcher, when asked to close during the shutdown, agrees
    // instead of minimizing itself.
    unloading_ = true;
    Form_Unload();
    unloaded_ = true;
    e->accept();
}

bool frmMDI::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        // Returning true keeps QMainWindow from showing the hint as a temporary message, which
        // would cover the text panel of the status bar.
        UpdateStatusLine(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

bool frmMDI::eventFilter(QObject* watched, QEvent* e) {
    if (watched == pnlClock_ && e->type() == QEvent::MouseButtonDblClick) {
        EnableTrace();
        return true;
    }
    // An empty text ends the hint. The event is not used up and still reaches the toolbar.
    if (e->type() == QEvent::Leave && toolbar_ && watched == toolbar_) UpdateStatusLine(QString());
    // While a menu is open the pointer leaves the bar to move into it, so the hint is kept as long
    // as the bar has an active entry.
    if (e->type() == QEvent::Leave && watched == menuBar() && !menuBar()->activeAction())
        UpdateStatusLine(QString());
    return QMainWindow::eventFilter(watched, e);
}

}  // namespace quillon
