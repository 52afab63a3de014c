/*
 * Shows a book's topics as a tree, with the text of the current topic beside it.
 * LaunchBrowserWindow checks the tree file, builds the window, stores the perspective in the
 * shared Browser() state and then calls cmdLoad_Click, which fills the entries and the tree. From
 * then on, a change of the tree's current item leads to ChangeEntry, whether it came from the
 * mouse, Prev and Next or the result list. items_ is built in step with the entries, so one index
 * serves the tree, the entries and the find results. The loading_ and treeLoaded flags keep the
 * signal handlers quiet while the tree is being filled.
 */
#include "literature/ui/frmBrowser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "literature/Browser.h"
#include "support/DllLoadString.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Util.h"
#include "support/ui/WindowUtil.h"

namespace quillon {

namespace {

// The four 16 x 16 cells of the book picture strip: closed book, open book, page, open page.
QPixmap BookStrip() {
    QPixmap strip(64, 16);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cover(40, 78, 150), pages(250, 248, 236), edge(60, 60, 60);
    // 11: a closed book.
    p.setPen(edge);
    p.setBrush(cover);
    // The half-pixel coordinates centre the one-pixel outline on whole pixels; at whole
    // coordinates antialiasing would smear each edge over two.
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.setBrush(pages);
    p.drawRect(QRectF(11.5, 2.5, 2, 11));
    // 12: an open book.
    p.translate(16, 0);
    p.setBrush(pages);
    p.drawRect(QRectF(1.5, 3.5, 6, 10));
    p.drawRect(QRectF(8.5, 3.5, 6, 10));
    p.setPen(cover);
    for (int y = 6; y <= 11; y += 2) {
        p.drawLine(QPointF(3, y), QPointF(6.5, y));
        p.drawLine(QPointF(10, y), QPointF(13.5, y));
    }
    // 13: a page.
    p.translate(16, 0);
    // The translations add up, so the origin is now at x = 32, the start of the third cell. The
    // drawing order must therefore match the cell order that TreePicture cuts out.
    p.setPen(edge);
    p.setBrush(pages);
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(10.5, 1.5);
    page.lineTo(12.5, 3.5);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.drawPath(page);
    p.setPen(QColor(120, 120, 120));
    for (int y = 5; y <= 12; y += 2) p.drawLine(QPointF(5, y), QPointF(11, y));
    // 14: a page being read (highlighted lines).
    p.translate(16, 0);
    p.setPen(edge);
    p.setBrush(QColor(255, 244, 180));
    // The outline is held in cell coordinates, so the same path is drawn again one cell further
    // right.
    p.drawPath(page);
    p.setPen(cover);
    for (int y = 5; y <= 12; y += 2) p.drawLine(QPointF(5, y), QPointF(11, y));
    return strip;
}

// The tree's own pictures 1 to 10: pairs of closed and open folders in five colours.
QPixmap FolderPicture(int n) {
    static const QColor colours[5] = {QColor(230, 190, 60), QColor(120, 170, 90),
                                      QColor(200, 110, 80), QColor(110, 140, 200),
                                      QColor(160, 160, 160)};
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Two consecutive numbers share a colour, the odd one closed and the even one open: 7 and 8
    // both give index 3, since 6 / 2 and 7 / 2 are 3 in whole numbers.
    const QColor c = colours[((n - 1) / 2) % 5];
    const bool open = n % 2 == 0;
    p.setPen(c.darker(160));
    p.setBrush(c);
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
    if (open) {
        p.setBrush(c.lighter(130));
        QPolygonF flap(
            {QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)});
        p.drawPolygon(flap);
    }
    return pm;
}

// The read-only title line above the text, in a bold font a little larger than the window's.
QLineEdit* NewTitleField(QWidget* parent) {
    auto* title = new QLineEdit(parent);
    title->setObjectName(QStringLiteral("txtTitle"));
    title->setReadOnly(true);
    // Without focus the title is left out of the Tab order, although it is a line edit.
    title->setFocusPolicy(Qt::NoFocus);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 2);
    title->setFont(tf);
    return title;
}

// The read-only plain text of the selected topic.
QTextEdit* NewTopicText(QWidget* parent) {
    auto* text = new QTextEdit(parent);
    text->setObjectName(QStringLiteral("txtProduct"));
    text->setAccessibleName(DllLoadString(26509));
    text->setReadOnly(true);
    text->setAcceptRichText(false);
    return text;
}

// The topic tree: no header, no expand boxes, every branch kept open, 16 x 16 pictures.
QTreeWidget* NewTopicTree(QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QStringLiteral("mhTree"));
    tree->setAccessibleName(DllLoadString(26508));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setExpandsOnDoubleClick(false);
    tree->setIconSize(QSize(16, 16));
    return tree;
}

// The two panes side by side: the text on the left, the find row, its result list and the
// tree on the right.
QSplitter* NewPanes(QWidget* parent, QTextEdit* text, QLabel* findLabel, QLineEdit* findField,
                    QListWidget* findList, QTreeWidget* tree) {
    // The layouts and the splitter take over the widgets they are given, so the window the widgets
    // were created with does not remain their direct parent.
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(findField, 1);
    auto* right = new QWidget(parent);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(findRow);
    rightLayout->addWidget(findList, 1);
    // The tree gets three parts of the height to the result list's one; while the list is hidden
    // the tree takes it all.
    rightLayout->addWidget(tree, 3);
    auto* split = new QSplitter(Qt::Horizontal, parent);
    split->addWidget(text);
    split->addWidget(right);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);
    return split;
}

// The one print command shared by every window. It is built on first use, so it can be installed
// at any point in start-up, and it is an empty function until then.
frmBrowser::PrintCommand& BrowserPrintCommand() {
    static frmBrowser::PrintCommand command;
    return command;
}

}  // namespace

// Install the command before a window is constructed: Form_Load reads it once to enable Print, and
// a window already open does not notice a later change. An empty command turns printing off for
// windows opened afterwards.
void frmBrowser::SetPrintCommand(PrintCommand command) {
    BrowserPrintCommand() = std::move(command);
}

QIcon frmBrowser::TreePicture(int n) {
    // Picture 13 is cut from x = (13 - 11) * 16 = 32. Numbers outside both ranges give a null
    // icon, which BrowserTreeLoad tests for.
    if (n >= 11 && n <= 14) return QIcon(BookStrip().copy((n - 11) * 16, 0, 16, 16));
    if (n >= 1 && n <= 10) return QIcon(FolderPicture(n));
    return QIcon();
}

// Builds the widgets, connects them and calls Form_Load last, because that uses the tree, the
// title and the buttons. No book is read here; the tree stays empty until cmdLoad_Click.
frmBrowser::frmBrowser(QWidget* parent) : QuillonDialog(parent) {
    setObjectName(QStringLiteral("frmBrowser"));
    txtTitle_ = NewTitleField(this);
    txtProduct_ = NewTopicText(this);
    txtProduct_->installEventFilter(this);

    // A hidden label that holds a number as text; ChangeEntry reads it back to pick the topic
    // file, and anything but 0 makes it show a message instead of the text.
    lblPerspective_ = new QLabel(QStringLiteral("0"), this);
    lblPerspective_->setObjectName(QStringLiteral("lblPerspective"));
    lblPerspective_->hide();

    lblFind_ = new QLabel(this);
    lblFind_->setObjectName(QStringLiteral("lblFind"));
    txtFind_ = new QLineEdit(this);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    txtFind_->setClearButtonEnabled(true);
    lblFind_->setBuddy(txtFind_);
    lstFind_ = new QListWidget(this);
    lstFind_->setObjectName(QStringLiteral("lstFind"));
    lstFind_->hide();

    mhTree_ = NewTopicTree(this);
    QSplitter* split = NewPanes(this, txtProduct_, lblFind_, txtFind_, lstFind_, mhTree_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < 5; ++i) {
        // The position in cmd_ is the button's identity: LocalizeForm and cmd_Click use the same
        // numbers, so a reordering must be made in all three.
        cmd_[i] = new QPushButton(this);
        cmd_[i]->setObjectName(QStringLiteral("cmd%1").arg(i));
        // Otherwise the dialog would make one of these its default button, and Return in the find
        // field would press it as well as choosing the first result.
        cmd_[i]->setAutoDefault(false);
        buttons->addWidget(cmd_[i]);
        connect(cmd_[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle_);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    resize(760, 500);

    // BrowserTreeLoad changes the current item while items_ is still being built, and loading_
    // keeps those changes from reaching ChangeEntry.
    connect(mhTree_, &QTreeWidget::currentItemChanged, this, [this] {
        if (!loading_) ChangeEntry();
    });
    // The tree stays as loaded: every collapse is undone at once.
    connect(mhTree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (Browser().treeLoaded) item->setExpanded(true);
    });
    connect(txtFind_, &QLineEdit::textChanged, this, [this] { txtFind_Change(); });
    connect(txtFind_, &QLineEdit::returnPressed, this, [this] {
        if (!found_.isEmpty()) {
            lstFind_->setCurrentRow(0);
            lstFind_Choose();
        }
    });
    connect(lstFind_, &QListWidget::itemActivated, this, [this] { lstFind_Choose(); });
    // Where a single click also activates an item, both signals arrive; the second call finds the
    // topic already current and changes nothing.
    connect(lstFind_, &QListWidget::itemClicked, this, [this] { lstFind_Choose(); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        txtFind_->setFocus(Qt::ShortcutFocusReason);
        txtFind_->selectAll();
    });
    Form_Load();
}

void frmBrowser::Form_Load() {
    RemoveItemsFromSysmenu(this);
    CenterForm(parentWidget(), this);
    LocalizeForm();
    mhTree_->setFocus(Qt::OtherFocusReason);  // reading starts in the topic tree
    BrowserState& s = Browser();
    // This state outlives the window, so what the previous window left is reset before anything is
    // loaded.
    s.textChanged = false;
    s.treeLoaded = false;
    s.current = 0;
    txtTitle_->clear();
    cmd_[0]->setEnabled(false);
    cmd_[1]->setEnabled(false);
    // Printing goes through the program's print command and its dialog.
    cmd_[2]->setEnabled(static_cast<bool>(BrowserPrintCommand()));
}

void frmBrowser::LocalizeForm() {
    cmd_[0]->setText(DllLoadString(166));
    cmd_[1]->setText(DllLoadString(167));
    cmd_[2]->setText(DllLoadString(168));
    cmd_[3]->setText(DllLoadString(163));
    cmd_[4]->setText(DllLoadString(162));
    lblFind_->setText(DllLoadString(23769));
    const QString tip = DllLoadString(23770);
    // Only the part after the first colon becomes the tip: "A:b" has its colon at 1 and gives "b".
    // A text without a colon is used whole.
    const qsizetype colon = tip.indexOf(QLatin1Char(':'));
    txtFind_->setToolTip(colon < 0 ? tip : tip.mid(colon + 1));
}

void frmBrowser::cmdLoad_Click() {
    BrowserState& s = Browser();
    s.entries.clear();
    BrowserClearTextCache();
    // s.perspective must be set by now; LaunchBrowserWindow does so between the constructor and
    // this call. Each early return below leaves treeLoaded as it was, false in a new window.
    s.directory = BrowserBookDirectory(App().settingsFile, s.perspective, App().programDir);
    if (s.directory.isEmpty()) return;
    BrowserContext ctx;
    if (!BrowserOpen(App().settingsFile, s.perspective, ctx, App().programDir)) return;
    if (!BrowserLoad(s.entries, ctx)) return;
    BrowserTreeLoad();
    if (!items_.isEmpty()) selectIndex(0);
    // The explicit call is needed: BrowserTreeLoad has already made the first item current with
    // its signal ignored, so selecting it again sends none and the text would stay blank.
    ChangeEntry();
    mhTree_->setFocus();
    s.treeLoaded = true;
}

void frmBrowser::BrowserTreeLoad() {
    const BrowserState& s = Browser();
    // Read before the tree is cleared, since clearing deletes the current item.
    const int selected = selectedIndex();
    loading_ = true;
    mhTree_->clear();
    items_.clear();
    QList<QTreeWidgetItem*> parents;  // the last item of each level
    for (int i = 0; i < s.entries.size(); ++i) {
        const BrowserEntry& e = s.entries[i];
        // parents holds the path to the latest item, and cutting it to the new depth leaves the
        // parent at its end. Levels 1, 2, 2, 1 give a top item, two children of it, and another
        // top item.
        const int depth = e.Level - 1;  // the tree file reader keeps every level within one step
        while (parents.size() > depth) parents.removeLast();
        auto* item =
            parents.isEmpty() ? new QTreeWidgetItem(mhTree_) : new QTreeWidgetItem(parents.last());
        item->setText(0, e.Title);
        // An item with topics below it stands expanded and shows its second picture; the tree's
        // own pictures 7 and 8 stand in for a picture number it does not have.
        const bool expanded = BrowserTreeHasChildren(s.entries, i);
        QIcon icon = TreePicture(expanded ? e.Icon + 1 : e.Icon);
        if (icon.isNull()) icon = TreePicture(expanded ? 8 : 7);
        item->setIcon(0, icon);
        item->setData(0, Qt::UserRole, i);
        parents.append(item);
        items_.append(item);
    }
    mhTree_->expandAll();
    // The old position is clamped to the new list: -1 (nothing current) becomes 0, and 7 in a list
    // of four becomes 3.
    if (!items_.isEmpty()) selectIndex(qBound(0, selected, int(items_.size()) - 1));
    loading_ = false;
}

// Gives -1 when no item is current, because a null pointer is not in items_.
int frmBrowser::selectedIndex() const { return int(items_.indexOf(mhTree_->currentItem())); }

void frmBrowser::selectIndex(int index) {
    if (index < 0 || index >= items_.size()) return;
    // Sends currentItemChanged, and so runs ChangeEntry, only if the item was not current already.
    mhTree_->setCurrentItem(items_[index]);
}

// Brings the title, text and buttons in line with the tree's current item, and first offers to
// save a changed text. The order matters: until s.current is set further down, it still names the
// topic whose text is in the pane, and that is the one to save.
void frmBrowser::ChangeEntry() {
    BrowserState& s = Browser();
    const int n = lblPerspective_->text().toInt();
    if (s.textChanged) {
        if (MsgBox(DllLoadString(23754), MsgStyle::YesNo | MsgStyle::Question) == MsgResult::Yes &&
            s.current >= 0 && s.current < s.entries.size()) {
            const QString base = BrowserTopicBase(s.directory, s.entries[s.current]);
            if (!base.isEmpty())
                BrowserSavePerspective(BrowserTopicFile(base, n), txtProduct_->toPlainText());
        }
        s.textChanged = false;
    }
    const int index = selectedIndex();
    // With three topics, index 0 enables only Next and index 2 only Prev; an index of -1 disables
    // both.
    cmd_[0]->setEnabled(index >= 1);
    cmd_[1]->setEnabled(index >= 0 && index + 1 < items_.size());
    if (index < 0) {
        txtTitle_->clear();
        txtProduct_->clear();
        return;
    }
    s.current = index;
    txtTitle_->setText(items_[index]->text(0));
    if (n != 0) {
        MsgBoxExclaim(DllLoadString(23755) + QString::number(n) + DllLoadString(23756));
        return;
    }
    QString text;
    const QString base = BrowserTopicBase(s.directory, s.entries[index]);
    // With an empty base nothing is read, and the empty text clears what the previous topic left
    // in the pane.
    if (!base.isEmpty()) BrowserLoadText(base, n, text);
    // The pairs must go first; replacing single returns before them would turn each "\r\n" into
    // two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    txtProduct_->setPlainText(text);
}

void frmBrowser::NextEntry() {
    const int index = selectedIndex();
    // With nothing current the index is -1, so Next goes to the first topic. On the last topic, or
    // in an empty tree, it beeps.
    if (index + 1 < items_.size())
        selectIndex(index + 1);
    else
        WarningBeep();
    mhTree_->setFocus();
}

void frmBrowser::PrevEntry() {
    const int index = selectedIndex();
    if (index >= 1)
        selectIndex(index - 1);
    else
        WarningBeep();
    mhTree_->setFocus();
}

void frmBrowser::cmd_Click(int index) {
    switch (index) {
    case 0: PrevEntry(); break;
    case 1: NextEntry(); break;
    case 2:
        // Calling an empty std::function throws, hence the test.
        if (BrowserPrintCommand()) BrowserPrintCommand()(this);
        mhTree_->setFocus();
        break;
    // Calls the base class's done, not reject(): reject() is overridden to come here, and the two
    // would call each other without end.
    case 3: QDialog::done(QDialog::Rejected); break;
    case 4: HelpButton(helpTopic_); break;
    default: break;
    }
}

void frmBrowser::reject() { cmd_Click(3); }

void frmBrowser::txtFind_Change() {
    const BrowserState& s = Browser();
    lstFind_->clear();
    found_ = BrowserFindTopics(s.entries, s.directory, txtFind_->text());
    // Row r of the list stands for entry found_[r], so the list and found_ must be refilled
    // together.
    for (int i : found_) lstFind_->addItem(s.entries[i].Title);
    // The list appears as soon as the field holds more than spaces, even when nothing matched.
    lstFind_->setVisible(!txtFind_->text().trimmed().isEmpty());
}

void frmBrowser::lstFind_Choose() {
    const int row = lstFind_->currentRow();
    if (row < 0 || row >= found_.size()) return;
    // With found_ holding 2 and 5, row 1 selects topic 5; the index fits items_ because both
    // follow the order of the entries.
    selectIndex(found_[row]);
    mhTree_->setFocus();
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* e) {
    // The text pane is read-only to the user: every key is discarded (Escape still closes).
    if (watched == txtProduct_ && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape)
        return true;
    // Escape is passed on to the dialog, whose reject() closes the window.
    return QDialog::eventFilter(watched, e);
}

bool LaunchBrowserWindow(QWidget* parent, const QString& title, const QString& perspective,
                         int defaultHelpTopic) {
    const QString settings = App().settingsFile;
    if (BrowserTreeFileName(settings, perspective).isEmpty()) return false;
    const QString tree = BrowserTreePath(settings, perspective, App().programDir);
    if (tree.isEmpty() || !FileExists(tree)) return false;
    HourglassShow();
    frmBrowser w(parent);
    int topic = defaultHelpTopic;
    if (title == DllLoadString(7553))
        topic = 2;
    else if (title == DllLoadString(7556))
        topic = 5;
    w.setHelpTopic(topic);
    w.setWindowTitle(title);
    Browser().caption = title;
    Browser().perspective = perspective;
    w.cmdLoad_Click();
    // Released before exec(), which does not return until the window is closed.
    HourglassRelease();
    w.exec();
    Browser().treeLoaded = false;
    BrowserClearTextCache();
    // The result says that the window was shown, not that the book was read: a failed load still
    // opens it, empty.
    return true;
}

}  // namespace quillon
