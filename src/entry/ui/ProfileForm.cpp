/*
 * Builds and runs a modal entry window: tabbed pages of numeric fields that are filled from the
 * parameters, checked, and written back on OK. User moves of the tab bar, shortcuts and
 * setCurrentTab meet in ProfileTabs::onBarChanged, which asks the form's itb_Switch to validate
 * the page being left before showTab changes the page. A derived window adds its pages and fields
 * first; formLoad then runs its virtual steps in a fixed order. The tab map links tab positions to
 * page numbers, so the two must not be mixed up. OK, Cancel, Esc and the window's close request
 * all end in closeWith.
 */
#include "entry/ui/ProfileForm.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "document/DocState.h"
#include "entry/EntryRules.h"
#include "model/Params.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/ProcFrame.h"
#include "support/ui/Keyboard.h"

namespace quillon {

namespace {
constexpr char kModule[] = "PROFILE";
}

// Empty parts are kept, so positions still match the page map: "A||B" gives three captions, and an
// empty string gives a list with one empty caption, not an empty list.
QStringList SplitCaptions(const QString& captions) { return captions.split(QLatin1Char('|')); }

ProfileTabs::ProfileTabs(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("itb"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    bar_ = new QTabBar(this);
    bar_->setObjectName(QStringLiteral("itbBar"));
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(6, 6, 6, 6);
    stack_ = new QStackedWidget(frame);
    inner->addWidget(stack_);
    box->addWidget(bar_);
    box->addWidget(frame, 1);
    // setCurrentIndex emits this signal too, so moves made by code reach onBarChanged like a
    // user's click unless reverting_ is set.
    connect(bar_, &QTabBar::currentChanged, this, &ProfileTabs::onBarChanged);
}

// Each k must be used once: a second page with the same number would replace the first in pages_
// while order_ listed the number twice. The page has no tab until setTabs maps it.
void ProfileTabs::addPage(int k, QWidget* page) {
    page->setObjectName(QStringLiteral("pnl%1").arg(k));
    pages_.insert(k, page);
    order_.append(k);
    stack_->addWidget(page);
}

void ProfileTabs::setTabs(const QStringList& captions, const QList<int>& map) {
    // Removing and adding tabs moves the bar's current index; the flag keeps onBarChanged from
    // validating or showing pages while map_ is half built.
    reverting_ = true;
    while (bar_->count() > 0) bar_->removeTab(bar_->count() - 1);
    map_.clear();
    for (int i = 0; i < map.size(); ++i) {
        // An unknown page number is skipped in both the bar and map_, so a bar index stays an
        // index into map_. With pages 0 and 2 only, the map {0, 1, 2} gives two tabs, and tab 1
        // shows page 2 with the third caption.
        if (!pages_.contains(map[i])) continue;
        bar_->addTab(captions.value(i));
        map_.append(map[i]);
    }
    // Pages that no tab shows take no room: the window is sized by the pages it can show.
    for (auto it = pages_.cbegin(); it != pages_.cend(); ++it) {
        const auto policy = map_.contains(it.key()) ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        it.value()->setSizePolicy(policy, policy);
    }
    // A single page without captions needs no tab bar.
    bar_->setVisible(!(map_.size() == 1 && captions.value(0).isEmpty()));
    reverting_ = false;
    // With no tab counted as shown, the first page appears without the switch handler being asked.
    // Rebuilding the tabs therefore goes to tab 0 without checking the page that was shown.
    shownTab_ = -1;
    if (!map_.isEmpty()) {
        bar_->setCurrentIndex(0);
        showTab(0);
    }
}

int ProfileTabs::tabCount() const { return static_cast<int>(map_.size()); }

QStringList ProfileTabs::captions() const {
    QStringList out;
    // A tab given an access key keeps the caption the window set in its data.
    for (int i = 0; i < bar_->count(); ++i)
        out << (bar_->tabData(i).isValid() ? bar_->tabData(i).toString() : bar_->tabText(i));
    return out;
}

QWidget* ProfileTabs::shownPage() const { return stack_->currentWidget(); }

// The bar's signal runs onBarChanged before setCurrentIndex returns, so shownTab_ already tells
// whether the handler agreed. Asking for the tab already shown succeeds without validation.
bool ProfileTabs::setCurrentTab(int tab) {
    if (tab < 0 || tab >= tabCount()) return false;
    if (tab == shownTab_) return true;
    bar_->setCurrentIndex(tab);
    return shownTab_ == tab;
}

// The flag is cleared right after the move, so this must not be called while setTabs relies on it.
void ProfileTabs::setBarIndex(int tab) {
    reverting_ = true;
    bar_->setCurrentIndex(tab);
    reverting_ = false;
}

void ProfileTabs::onBarChanged(int tab) {
    if (reverting_ || tab < 0) return;
    const int old = shownTab_;
    // From tab 0 to tab 2 the bar is put back to 0, the handler is asked (0, 2), and only a true
    // answer moves it to 2 again. Without a shown tab or a handler the switch goes straight
    // through.
    if (old >= 0 && old != tab && switchHandler) {
        // The bar has moved already (by click, key, wheel or mnemonic), but nothing has been
        // painted yet: put the old tab back before asking, so that it stays selected while a
        // refusal shows its message, and move on only when the switch is allowed.
        setBarIndex(old);
        if (!switchHandler(old, tab)) return;
        setBarIndex(tab);
    }
    showTab(tab);
}

void ProfileTabs::showTab(int tab) {
    shownTab_ = tab;
    if (QWidget* p = pageWidgetOfTab(tab)) {
        // The focus follows a switch made from inside the page (Ctrl+Tab, a mnemonic), so that
        // typing goes on in the new page; a click on the tab bar leaves it on the bar.
        QWidget* before = window()->focusWidget();
        QWidget* old = stack_->currentWidget();
        const bool fromPage = !before || (old && old->isAncestorOf(before));
        stack_->setCurrentWidget(p);
        if (fromPage) {
            if (QWidget* first = FirstFocusable(p)) first->setFocus(Qt::TabFocusReason);
        }
    }
    emit switched(tab);
}

ProfileForm::ProfileForm(QWidget* parent, int designWidthTwips, int designHeightTwips,
                         int helpTopic)
    : QuillonDialog(parent),
      designWidth_(TwipsToPixels(designWidthTwips)),
      designHeight_(TwipsToPixels(designHeightTwips)),
      helpTopic_(helpTopic) {
    SetHelpTopic(this, helpTopic);
    auto* box = new QVBoxLayout(this);
    itb_ = new ProfileTabs(this);
    box->addWidget(itb_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp_ = new QPushButton(this);
    cmdHelp_->setObjectName(QStringLiteral("cmdHelp"));
    for (QPushButton* b : {cmdOK_, cmdCancel_, cmdHelp_}) {
        // An auto-default button would become the default while it has the focus; switched off,
        // Enter in a field or on the tab bar stays with OK.
        b->setAutoDefault(false);
        b->setMinimumWidth(88);
        buttons->addWidget(b);
    }
    cmdOK_->setDefault(true);
    box->addLayout(buttons);
    lblView_ = new QLabel(this);
    lblView_->setObjectName(QStringLiteral("lblView"));
    lblView_->hide();

    itb_->switchHandler = [this](int oldTab, int newTab) { return itb_Switch(oldTab, newTab); };
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    // Ctrl+Tab and Ctrl+PgDn go to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one
    // before, through the same switch rule as a click on the tab.
    auto step = [this](int by) {
        const int n = itb_->tabCount();
        // Adding n keeps the remainder from going negative: with three tabs, one step back from
        // tab 0 is (0 - 1 + 3) % 3 = 2.
        if (n > 1) itb_->setCurrentTab((itb_->currentTab() + by + n) % n);
    };
    for (const QKeySequence& k :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, [step] { step(1); });
    // Shift+Tab usually arrives as Key_Backtab, not as Key_Tab with Shift, so both forms are
    // registered.
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                  QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, [step] { step(-1); });
}

// Kept out of the constructor because the virtual steps would not reach the derived class there.
// The flag is set first, so a second call does nothing, even if the first did not finish.
void ProfileForm::formLoad() {
    if (loaded_) return;
    loaded_ = true;
    GuardedVoid(TraceCat::Events, kModule, "Form_Load", [&] {
        RemoveItemsFromSysmenu(this);
        DisableCloseOnSysmenu(this);
        // The order matters: itbSetup in its base form takes captions from the page titles, access
        // keys are given once the currency has been added to the labels, and the size is fixed
        // before the window is centred on its parent. The change marks are cleared last, so that
        // loading does not count as an edit when Cancel asks CheckForDirty.
        LocalizeForm();
        itbSetup();
        LoadCtlsFromParms();
        AddCurrencyToLabels();
        arrangeKeyboard();
        fitToContents();
        CenterForm(parentWidget(), this);
        TrackChanges(this);
        ClearChangedMarks(this);
    });
}

void ProfileForm::arrangeKeyboard() {
    // Tab goes through the fields of the pages in reading order, then the buttons, then the tab
    // bar; each page's captions get access keys of their own. The window opens with the focus in
    // the first field of the page it shows.
    QList<QWidget*> pages;
    for (int k : itb_->tabMap()) pages.append(itb_->page(k));
    // Pages without a tab follow the mapped ones, so their fields are arranged as well.
    for (int k : itb_->pageNumbers()) {
        if (!pages.contains(itb_->page(k))) pages.append(itb_->page(k));
    }
    ArrangeDialogKeyboard(this, pages, {cmdOK_, cmdCancel_, cmdHelp_}, {itb_->tabBar()});
    itb_->tabBar()->setAccessibleName(windowTitle());
    if (QWidget* page = itb_->shownPage()) {
        if (QWidget* first = FirstFocusable(page)) first->setFocus(Qt::OtherFocusReason);
    }
}

void ProfileForm::fitToContents() {
    // The hint depends on which pages setTabs has mapped, so this has to follow itbSetup. A design
    // width of 400 with contents needing 450 gives 450.
    const QSize hint = sizeHint();
    setFixedSize(std::max(designWidth_, hint.width()), std::max(designHeight_, hint.height()));
}

// The number is used as a tab position, not a page number: with the map {0, 2}, 1 shows page 2.
// The switch handler can refuse it.
void ProfileForm::selectPage(int page) { itb_->setCurrentTab(page); }

void ProfileForm::itbSetup() {
    GuardedVoid(TraceCat::Events, kModule, "itbSetup", [&] {
        // Every page keeps a tab of its own.
        QList<int> map = itb_->pageNumbers();
        QStringList caps;
        for (int k : map) caps << itb_->page(k)->windowTitle();
        itb_->setTabs(caps, map);
    });
}

void ProfileForm::SetupTabs(const QStringList& existingCaps, const QList<int>& existingMap,
                            const QStringList& otherCaps, const QList<int>& otherMap) {
    // The compared network is read at the moment of the call, so a later change of
    // ComparisonNetwork shows in the tabs only after another call.
    const TabLayout t =
        ComparisonTabs(existingCaps, existingMap, otherCaps, otherMap, Parms().ComparisonNetwork,
                       Switches().allTabs, itb_->pageNumbers());
    itb_->setTabs(t.captions, t.pages);
}

QLabel* ProfileForm::addNote(QWidget* page, const QString& name, const QString& text) {
    auto* note = makeLabel(name);
    note->setText(text);
    note->setWordWrap(true);
    // The note goes after whatever the layout already holds, so add it last to have it at the
    // foot. On a page without a vertical box layout it is left unplaced.
    if (auto* box = qobject_cast<QVBoxLayout*>(page->layout())) box->addWidget(note);
    return note;
}

void ProfileForm::setViewCaption(const QString& caption) {
    lblView_->setText(caption);
    lblView_Change();
}

void ProfileForm::lblView_Change() {
    GuardedVoid(TraceCat::Events, kModule, "lblView_Change", [&] {
        bool ok = false;
        // " 2 " selects tab 2; text that is not a number is ignored, and a number outside the tabs
        // is turned down by setCurrentTab.
        const int tab = lblView_->text().trimmed().toInt(&ok);
        if (ok) itb_->setCurrentTab(tab);
    });
}

QList<TnmLineEdit*> ProfileForm::fieldsOn(QWidget* page) const {
    QList<TnmLineEdit*> out;
    if (!page) return out;
    for (TnmLineEdit* f : fields_) {
        // Membership follows the widget tree, so a field counts only once its grid belongs to the
        // page. The result keeps the order of creation, which is also the order handed to
        // ValidateTab.
        if (page->isAncestorOf(f)) out.append(f);
    }
    return out;
}

bool ProfileForm::validateTab(int tab, TnmLineEdit** failed) {
    // A tab that is not in the map has no page and gives an empty list.
    const QList<TnmLineEdit*> onPage = fieldsOn(itb_->pageWidgetOfTab(tab));
    QList<TnmField*> list;
    for (TnmLineEdit* f : onPage) list.append(f);
    int index = -1;
    const bool ok = ValidateTab(list, index);
    // list and onPage run in parallel, so the index ValidateTab reports finds the same field in
    // onPage. The pointer is null on success or when no field was named; FocusField accepts that.
    if (failed) *failed = ok || index < 0 ? nullptr : onPage.value(index);
    return ok;
}

bool ProfileForm::itb_Switch(int oldTab, int newTab) {
    (void)newTab;
    return Guarded(TraceCat::Events, kModule, "itb_Switch", false, [&] {
        TnmLineEdit* bad = nullptr;
        // Only the page being left is checked; the one being entered is checked when it is left in
        // turn, or on OK.
        if (!validateTab(oldTab, &bad)) {
            FocusField(bad);
            return false;
        }
        return true;
    });
}

void ProfileForm::cmdOK_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdOK_Click", [&] {
        TnmLineEdit* bad = nullptr;
        // The current tab is enough here, since itb_Switch checks a page when the user leaves it.
        // ValidateModelConstraints follows for rules a derived window adds. A failure in either
        // keeps the window open with nothing saved.
        if (!validateTab(itb_->currentTab(), &bad)) {
            FocusField(bad);
            return;
        }
        if (!ValidateModelConstraints()) return;
        SaveParmsFromCtls();
        MarkDocumentChanged();
        closeWith(true);
    });
}

void ProfileForm::MarkDocumentChanged() { MarkChanged(); }

void ProfileForm::cmdCancel_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdCancel_Click", [&] {
        // Fields are written to the parameters from cmdOK_Click, so Cancel has nothing to restore.
        // An answer other than Yes leaves the window and its entries as they are.
        if (CheckForDirty(this)) {
            if (MsgBoxQuestion(DllLoadString(1001), MsgStyle::YesNo) != MsgResult::Yes) return;
        }
        closeWith(false);
    });
}

void ProfileForm::cmdHelp_Click() {
    GuardedVoid(TraceCat::Events, kModule, "cmdHelp_Click", [&] { HelpButton(helpTopic_); });
}

void ProfileForm::closeWith(bool ok) {
    // done() may itself raise a close event; the flag lets closeEvent pass it on to QDialog
    // instead of asking the Cancel question again.
    closing_ = true;
    done(ok ? QDialog::Accepted : QDialog::Rejected);
    closing_ = false;
}

void ProfileForm::FocusField(TnmLineEdit* f) {
    // isHidden is true only for a field hidden itself, not for one whose page or window is not
    // showing yet, so such a field can still be given the focus.
    if (!f || !f->isEnabled() || f->isHidden()) return;
    f->setFocus(Qt::OtherFocusReason);
    f->selectAll();
}

// QDialog calls this for Esc, which thus asks about unsaved entries just as the button does.
void ProfileForm::reject() { cmdCancel_Click(); }

void ProfileForm::closeEvent(QCloseEvent* e) {
    if (closing_) {
        QDialog::closeEvent(e);
        return;
    }
    // The event is refused first, so the window stays when the user declines; if the user agrees,
    // closeWith closes it.
    e->ignore();
    cmdCancel_Click();
}

QString ProfileForm::CurrencySuffix() { return Intl().sCurrency + DllLoadString(1066); }

QWidget* ProfileForm::addPage(int k) {
    auto* page = new QWidget;
    // addFrame and addNote look for this vertical layout to place their widgets. The page has no
    // parent until the stack takes it over.
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(4, 4, 4, 4);
    itb_->addPage(k, page);
    return page;
}

QGroupBox* ProfileForm::addFrame(QWidget* page, const QString& name) {
    auto* frame = new QGroupBox(page);
    frame->setObjectName(name);
    if (auto* box = qobject_cast<QVBoxLayout*>(page->layout())) box->addWidget(frame);
    return frame;
}

QLabel* ProfileForm::makeLabel(const QString& name, int wrapChars) {
    // The dialog is only the first parent; placing the label in a page's layout moves it to that
    // page.
    QLabel* l = wrapChars > 0 ? new WrappingLabel(wrapChars, this) : new QLabel(this);
    l->setObjectName(name);
    return l;
}

TnmLineEdit* ProfileForm::addField(QGridLayout* grid, int row, int col, const QString& name,
                                   const QString& tag, int maxLength, QLabel* caption,
                                   const QString& prefix, const QString& spinPrefix) {
    auto* w = new NumericEntryWidget(prefix + name, spinPrefix + name, tag, maxLength);
    grid->addWidget(w, row, col, Qt::AlignRight | Qt::AlignVCenter);
    if (caption) {
        // The caption takes the column to the left, so col must be at least 1 when one is given.
        // As its buddy, the field gets the focus from the caption's access key.
        grid->addWidget(caption, row, col - 1);
        caption->setBuddy(w->field());
    }
    fields_.append(w->field());
    return w->field();
}

TnmLineEdit* ProfileForm::addBoundField(QGridLayout* grid, int row, int col, const BindingGroup& g,
                                        int index, QLabel* caption) {
    // index must lie within g.fields, as a span does not check it. For the run that starts at 13
    // with an empty name, index 2 makes tnm15 and spn15.
    const FieldBinding& b = g.fields[index];
    const QString name = QString::fromLatin1(g.name);
    TnmLineEdit* f =
        addField(grid, row, col, QString::number(g.first + index), QString::fromLatin1(b.tag),
                 b.maxLength, caption, QStringLiteral("tnm") + name, QStringLiteral("spn") + name);
    // Pointers to the run and the binding are kept, not copies, so g and its table must outlive
    // the window, as the constexpr tables do.
    bound_.push_back({f, &g, &b});
    return f;
}

void ProfileForm::loadBoundFields(const BindingTarget& t, int page) {
    LoadBoundFields(bound_, t, page);
}

// The target must name the same networks and implementation record as the one used for loading, or
// the figures land in another record.
void ProfileForm::saveBoundFields(const BindingTarget& t, int page) {
    SaveBoundFields(bound_, t, page);
}

// The search covers all descendants by full object name, such as "tnm15", and gives null when
// there is none.
TnmLineEdit* ProfileForm::field(const QString& objectName) const {
    return findChild<TnmLineEdit*>(objectName);
}

QLabel* ProfileForm::label(const QString& objectName) const {
    return findChild<QLabel*>(objectName);
}

}  // namespace quillon
