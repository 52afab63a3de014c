#pragma once
// The framework of the profile windows: a fixed modal dialog with a tab control whose switch can be
// refused, pages of numeric entry fields, a tab map (the page each visible tab shows; pages that no
// tab maps are never shown but still load and save), OK / Cancel / Help and the hidden lblView
// that selects a tab by number.

#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>
#include <vector>

#include "entry/FieldBindings.h"
#include "support/ui/NumericEntryWidget.h"
#include "support/ui/QuillonDialog.h"
#include "support/ui/WindowUtil.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace quillon {

// The tab control: a tab bar over a stack of pages. Before the shown page changes it asks
// switchHandler(old tab, new tab); a False answer keeps the old tab and its page.
class ProfileTabs : public QWidget {
    Q_OBJECT

public:
    explicit ProfileTabs(QWidget* parent = nullptr);

    // Adds page k (named pnl<k>); pages are kept in the order added.
    void addPage(int k, QWidget* page);
    QWidget* page(int k) const { return pages_.value(k); }
    QList<int> pageNumbers() const { return order_; }

    // Tabs with their captions and the page each shows (map[i] = page number of tab i).
    void setTabs(const QStringList& captions, const QList<int>& map);
    int tabCount() const;
    int currentTab() const { return shownTab_; }
    int pageOfTab(int tab) const { return map_.value(tab, -1); }
    QWidget* pageWidgetOfTab(int tab) const { return page(pageOfTab(tab)); }
    QList<int> tabMap() const { return map_; }
    QStringList captions() const;
    QTabBar* tabBar() const { return bar_; }
    // The page shown at the moment.
    QWidget* shownPage() const;

    // Selects a tab through the switch handler; false when the switch was refused.
    bool setCurrentTab(int tab);

    std::function<bool(int oldTab, int newTab)> switchHandler;

signals:
    void switched(int tab);

private:
    void onBarChanged(int tab);
    // Moves the bar without asking the switch handler.
    void setBarIndex(int tab);
    void showTab(int tab);

    QTabBar* bar_;
    QStackedWidget* stack_;
    QMap<int, QWidget*> pages_;
    QList<int> order_;
    QList<int> map_;
    int shownTab_ = -1;
    bool reverting_ = false;
};

// Splits a "|"-separated caption list.
QStringList SplitCaptions(const QString& captions);

class ProfileForm : public QuillonDialog, public TabbedForm {
    Q_OBJECT

public:
    ProfileForm(QWidget* parent, int designWidthTwips, int designHeightTwips, int helpTopic);

    QDialog* formDialog() override { return this; }
    // Form_Load: the opening sequence (runs once).
    void formLoad() override;
    void selectPage(int page) override;

    ProfileTabs* itb() const { return itb_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QPushButton* cmdHelp() const { return cmdHelp_; }
    int helpTopic() const { return helpTopic_; }

    // Sets the caption of the hidden lblView, which selects the tab with that number.
    void setViewCaption(const QString& caption);

    // Every numeric entry field of the window, in the order they were made.
    const QList<TnmLineEdit*>& fields() const { return fields_; }
    // The numeric entry fields placed on a page, in window order.
    QList<TnmLineEdit*> fieldsOn(QWidget* page) const;
    // The fields made from the window's binding table, in the order made.
    const std::vector<BoundField>& boundFields() const { return bound_; }
    // ValidateTab over the page the tab shows; the failing field in *failed.
    bool validateTab(int tab, TnmLineEdit** failed = nullptr);

    // The event handlers (public so the window tests can call them like a click).
    virtual bool itb_Switch(int oldTab, int newTab);
    virtual void cmdOK_Click();
    virtual void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    virtual void LocalizeForm() = 0;
    virtual void itbSetup();
    virtual void LoadCtlsFromParms() = 0;
    virtual void SaveParmsFromCtls() = 0;
    virtual void AddCurrencyToLabels() {}
    virtual bool ValidateModelConstraints() { return true; }
    // Marks the analysis changed after OK (MarkChanged).
    virtual void MarkDocumentChanged();
    // itbSetup of the windows that compare networks: the "existing" captions and map when the
    // existing network is compared, the "other" ones otherwise; with the all-pages switch every
    // page keeps a tab of its own (captioned from either list).
    void SetupTabs(const QStringList& existingCaps, const QList<int>& existingMap,
                   const QStringList& otherCaps, const QList<int>& otherMap);
    // A word-wrapped note at the foot of a page.
    QLabel* addNote(QWidget* page, const QString& name, const QString& text);
    // After loading: size the window (design size, or larger when the contents need it).
    void fitToContents();
    // After loading: Tab order, access keys, accessible names and the first focus.
    void arrangeKeyboard();

    // Page building helpers.
    QWidget* addPage(int k);
    QGroupBox* addFrame(QWidget* page, const QString& name);
    // A caption label named lbl<index> (or the given name); with wrapChars above 0 a long caption
    // wraps at about that many characters instead of widening the window.
    QLabel* makeLabel(const QString& name, int wrapChars = 0);
    // A field tnm<name> with spin spn<name> at (row, col) of the grid, its caption label at col-1
    // when one is given.
    TnmLineEdit* addField(QGridLayout* grid, int row, int col, const QString& name,
                          const QString& tag, int maxLength, QLabel* caption = nullptr,
                          const QString& prefix = QStringLiteral("tnm"),
                          const QString& spinPrefix = QStringLiteral("spn"));
    // The field of binding index of run g (tnm<name><first + index>, spin spn<name><first +
    // index>) at (row, col), with its descriptor and length; loadBoundFields and saveBoundFields
    // load and write it back.
    TnmLineEdit* addBoundField(QGridLayout* grid, int row, int col, const BindingGroup& g,
                               int index, QLabel* caption = nullptr);
    void loadBoundFields(const BindingTarget& t, int page = AllPages);
    void saveBoundFields(const BindingTarget& t, int page = AllPages);
    TnmLineEdit* field(const QString& objectName) const;
    QLabel* label(const QString& objectName) const;
    // Closes the window with the dialog result.
    void closeWith(bool ok);
    // Focuses a field and selects its text (when it is enabled and shown).
    static void FocusField(TnmLineEdit* f);

    void reject() override;
    void closeEvent(QCloseEvent* e) override;

    // The currency suffix of money captions: symbol + "): ".
    static QString CurrencySuffix();

    QLabel* lblView_;

private:
    void lblView_Change();

    int designWidth_;
    int designHeight_;
    int helpTopic_;
    bool loaded_ = false;
    bool closing_ = false;
    ProfileTabs* itb_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdHelp_;
    QList<TnmLineEdit*> fields_;
    std::vector<BoundField> bound_;
};

}  // namespace quillon
