// The literature window in the running program: both launcher entries open their books, every
// topic of both shipped books shows its text, Prev/Next/Find move through a book, the tree keeps
// its shape and the text pane takes no keys.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "../common/PdfTestSupport.h"
#include "../common/ShellTestSupport.h"
#include "literature/Browser.h"
#include "literature/ui/frmBrowser.h"
#include "report/ui/frmPrint.h"
#include "shell/ui/MenuSet.h"
#include "shell/ui/frmExpert.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Looks through all levels of children below w for an object with this name and type T. A miss,
// also when the name exists with another type, prints the name and gives null. The callers use the
// result at once, so the warning names the widget that was gone.
template <typename T>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qWarning("missing %s", name);
    return c;
}

// Runs check on the literature window once it is up, then closes it; start opens it. False when
// no literature window came up.
bool WithBrowser(const std::function<void()>& start,
                 const std::function<void(frmBrowser*)>& check) {
    // The poll refers to seen, tries and itself on this stack frame, so the function may not
    // return while a shot is still pending. The wait after start() sees to that.
    bool seen = false;
    std::function<void()> poll;
    int tries = 0;
    poll = [&] {
        // Null when no modal window is up, and also when the one on top is of another type. Both
        // cases count as a try.
        auto* w = qobject_cast<frmBrowser*>(QApplication::activeModalWidget());
        if (!w) {
            // The 200th look gives up, so with 5 ms between the looks a window has about one
            // second to appear.
            if (++tries < 200) QTimer::singleShot(5, poll);
            return;
        }
        // Set before check runs: a failing QVERIFY or QCOMPARE in there returns from check alone,
        // and the window is then still closed below.
        seen = true;
        check(w);
        // start() waits in the modal window, so without this click it would not come back.
        Child<QPushButton>(w, "cmd3")->click();  // Close
    };
    // Queued before start(), which blocks: the timer then fires inside the event loop of the modal
    // window.
    QTimer::singleShot(0, poll);
    start();
    // A window that never came up leaves the poll running: let it run out.
    while (!seen && tries < 200) QTest::qWait(5);
    // True tells only that the window came up. Failures inside check are recorded by QtTest
    // itself.
    return seen;
}

// Runs check on the print dialog once it is up (from a timer, while start waits in it).
void WhenPrintDialog(const std::function<void(frmPrint*)>& check) {
    // Unlike WithBrowser, this function returns before the dialog exists, so the poll and its
    // counter live on the heap. The closure holds both pointers and a copy of check, which keeps
    // them valid from shot to shot.
    auto poll = std::make_shared<std::function<void()>>();
    auto tries = std::make_shared<int>(0);
    *poll = [poll, tries, check] {
        auto* dlg = qobject_cast<frmPrint*>(QApplication::activeModalWidget());
        if (!dlg) {
            // After 200 looks it gives up without a word, so a caller has to record by itself that
            // check ran.
            if (++*tries < 200) QTimer::singleShot(5, *poll);
            return;
        }
        check(dlg);
    };
    QTimer::singleShot(0, *poll);
}

// These two read what the window shows, not Browser().entries, so that a test can compare the
// display with the book.
QString Title(frmBrowser* w) { return Child<QLineEdit>(w, "txtTitle")->text(); }
QString Text(frmBrowser* w) { return Child<QTextEdit>(w, "txtProduct")->toPlainText(); }

}  // namespace

// QtTest calls each private slot that is not init or cleanup as a test, with init before it and
// cleanup after it, so every test gets its own start and stop of the fixture f.
class TstFrmBrowser : public QObject {
    Q_OBJECT
    ShellFixture f;

    QToolButton* launcherButton(const char* name) {
        return Child<QToolButton>(f.frame->launcher(), name);
    }

private Q_SLOTS:
    void init() {
        // The help context is global and would otherwise carry over from the test before.
        LiteratureHelpContext() = 0;
        QVERIFY(f.start());
    }
    void cleanup() { QVERIFY(f.stop()); }

    void bothLauncherEntriesOpenTheirBooks() {
        const struct {
            const char* button;
            int item;
            const char* caption;
            int topics;
            const char* first;
            int help;
        } books[] = {{"cmdAbout", Item::ActIntroLiterature, "Corvane -- A Brief Glance ", 10,
                      "Corvane -- A Brief Glance", 2},
                     {"cmdProductLiterature", Item::ActProductLiterature, "Product Literature ", 20,
                      "Product Literature", 5}};
        // Each book is opened twice, by button and by menu, and the same expectations hold for
        // both ways.
        for (const auto& b : books) {
            // A click on a disabled button does nothing and would only show up as a window that
            // never came, so the enabled state is checked first.
            QVERIFY(launcherButton(b.button)->isEnabled());
            QVERIFY(f.frame->launcher()->menus()->action(MenuKind::Action, b.item)->isEnabled());
            // From the button and from the Action menu (which leaves the help context alone, here
            // 0).
            for (bool viaMenu : {false, true}) {
                // Set back in every round, since the button goes first and the value it leaves
                // must not help the menu round.
                LiteratureHelpContext() = 0;
                QVERIFY(WithBrowser(
                    [&] {
                        if (viaMenu)
                            mnuActionItemHandler(b.item);
                        else
                            launcherButton(b.button)->click();
                    },
                    [&](frmBrowser* w) {
                        // The captions in the table end in a blank and are compared exactly. The
                        // title of the first topic has no such blank.
                        QCOMPARE(w->windowTitle(), QString::fromLatin1(b.caption));
                        QCOMPARE(Child<QTreeWidget>(w, "mhTree")->topLevelItemCount() > 0, true);
                        // QCOMPARE wants the same type on both sides, hence the cast of the size
                        // to int.
                        QCOMPARE(int(Browser().entries.size()), b.topics);
                        QCOMPARE(Title(w), QString::fromLatin1(b.first));
                        QVERIFY(!Text(w).isEmpty());
                        QCOMPARE(w->helpTopic(), b.help);
                        QVERIFY(!Child<QPushButton>(w, "cmd0")
                                     ->isEnabled());  // Prev on the first topic
                        QVERIFY(Child<QPushButton>(w, "cmd1")->isEnabled());
                        QVERIFY(Child<QPushButton>(w, "cmd2")->isEnabled());  // Print
                    }));
                // Checked after the window has closed: the mode stays at the item that opened the
                // book.
                QCOMPARE(Doc().programMode, b.item);
            }
        }
        QVERIFY(f.responder->texts.isEmpty());
    }

    // Walks each book from its first topic with Next alone, so the order of the entries and the
    // button states are tested along with the texts.
    void everyTopicOfBothBooksShowsItsText() {
        for (int item : {Item::ActIntroLiterature, Item::ActProductLiterature}) {
            QVERIFY(WithBrowser([&] { mnuActionItemHandler(item); },
                                [&](frmBrowser* w) {
                                    auto* next = Child<QPushButton>(w, "cmd1");
                                    QStringList seen;
                                    for (int i = 0; i < Browser().entries.size(); ++i) {
                                        QCOMPARE(Title(w), Browser().entries[i].Title);
                                        // The placeholder has 19 characters and would fail here
                                        // already. On a failure the title of the topic is printed.
                                        QVERIFY2(Text(w).size() > 150, qPrintable(Title(w)));
                                        QVERIFY(Text(w) != QStringLiteral("Add your text here."));
                                        // A text seen before would mean that Next changed the
                                        // title but left the old text standing, or that two topics
                                        // share one text.
                                        QVERIFY(!seen.contains(Text(w)));
                                        seen << Text(w);
                                        // With 10 topics Next is enabled for i = 0 to 8 and
                                        // disabled for i = 9.
                                        QCOMPARE(next->isEnabled(),
                                                 i + 1 < Browser().entries.size());
                                        if (i + 1 < Browser().entries.size()) next->click();
                                    }
                                    // Next on the last topic beeps and keeps the selection.
                                    const int beeps = f.responder->beeps;
                                    const QString last = Title(w);
                                    // The button stands disabled there; the command itself still
                                    // runs when pressed.
                                    next->setEnabled(true);
                                    next->click();
                                    QCOMPARE(f.responder->beeps, beeps + 1);
                                    QCOMPARE(Title(w), last);
                                }));
        }
        QVERIFY(f.responder->texts.isEmpty());  // no topic file was missing
    }

    void findJumpsToATopicAndNextPrevGoOnFromThere() {
        QVERIFY(WithBrowser(
            [&] { mnuActionItemHandler(Item::ActProductLiterature); },
            [&](frmBrowser* w) {
                auto* find = Child<QLineEdit>(w, "txtFind");
                auto* list = Child<QListWidget>(w, "lstFind");
                // The Find shortcut reaches only an active window, so the test waits for
                // activation before it sends keys.
                w->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(w));
                QTest::keySequence(w, QKeySequence::Find);
                QCOMPARE(w->focusWidget(), find);
                // Words from the middle of the storage management topic. The search runs on every
                // key, yet reads each topic file of the book once.
                QSet<QString> files;
                // A set, because several topics may name the same file, which is then read once.
                // Upper case makes names that differ only in case count as one.
                for (const BrowserEntry& e : Browser().entries) files.insert(e.File.toUpper());
                // The counter runs on for the whole process, so only the difference from here on
                // counts.
                const quint64 reads = BrowserTopicFileReads();
                // Fifteen keys, each changing the text and so the search. The mixed case also
                // shows that case does not matter, as the topic itself has "optical library".
                QTest::keyClicks(find, QStringLiteral("optical LIBRARY"));
                QCOMPARE(BrowserTopicFileReads() - reads, quint64(files.size()));
                QVERIFY(list->isVisible());
                QCOMPARE(list->count(), 1);
                QCOMPARE(list->item(0)->text(), QStringLiteral("Storage Management"));
                // With a single hit, Return in the search field goes straight to it.
                QTest::keyClick(find, Qt::Key_Return);
                QCOMPARE(Title(w), QStringLiteral("Storage Management"));
                QVERIFY(Text(w).contains(QLatin1String("optical library")));
                Child<QPushButton>(w, "cmd1")->click();
                QCOMPARE(Title(w), QStringLiteral("Printing"));
                // The first Prev returns from Printing to Storage Management, the second goes one
                // topic before the one that was found.
                Child<QPushButton>(w, "cmd0")->click();
                Child<QPushButton>(w, "cmd0")->click();
                QCOMPARE(Title(w), QStringLiteral("Block Suballocation and Compression"));
                // Several topics: the chosen one is shown.
                find->setText(QStringLiteral("pager"));
                QCOMPARE(list->count(), 2);
                list->setCurrentRow(1);
                // Which mouse action or key activates an item depends on the platform style, so
                // the signal is sent directly. Row 1 is the second of the two hits.
                emit list->itemActivated(list->item(1));
                QCOMPARE(Title(w), QStringLiteral("Data Sheet: Corvane Server"));
                find->clear();
                QVERIFY(!list->isVisible());
            }));
    }

    void theTreeKeepsItsShapeAndTheTextTakesNoKeys() {
        QVERIFY(WithBrowser([&] { mnuActionItemHandler(Item::ActProductLiterature); },
                            [&](frmBrowser* w) {
                                auto* tree = Child<QTreeWidget>(w, "mhTree");
                                QTreeWidgetItem* parent = tree->topLevelItem(
                                    1);  // the directory services, with topics below
                                QVERIFY(parent->childCount() > 0);
                                QVERIFY(parent->isExpanded());
                                // Collapsing is tried from code, and the item must stand expanded
                                // again right afterwards.
                                parent->setExpanded(false);
                                QVERIFY(parent->isExpanded());
                                // Picture n + 1 for an item standing expanded, n for one without
                                // topics below it.
                                QCOMPARE(parent->icon(0).pixmap(16).toImage(),
                                         frmBrowser::TreePicture(12).pixmap(16).toImage());
                                // QIcon has no comparison, so both icons are drawn at 16 pixels
                                // and the images compared. By the rule above, picture 12 on the
                                // parent is icon 11 standing expanded, while this child shows 13
                                // unchanged.
                                QCOMPARE(parent->child(0)->icon(0).pixmap(16).toImage(),
                                         frmBrowser::TreePicture(13).pixmap(16).toImage());
                                auto* text = Child<QTextEdit>(w, "txtProduct");
                                const QString before = text->toPlainText();
                                text->setFocus();
                                QTest::keyClicks(text, QStringLiteral("xyz"));
                                // Delete is sent on its own because it removes text instead of
                                // adding any, which the typed letters do not cover.
                                QTest::keyClick(text, Qt::Key_Delete);
                                QCOMPARE(text->toPlainText(), before);
                                // A click in the tree shows that topic.
                                tree->setCurrentItem(parent->child(1));
                                QCOMPARE(Title(w), QStringLiteral("Replication and Partitions"));
                            }));
    }

    void printOpensTheDialogInLiteratureModeAndSavesThePdf() {
        QTemporaryDir out;
        QVERIFY(out.isValid());
        QString target;
        // The chooser stands in for the file dialog, which would wait for a user. It reads target
        // by reference, so each case below sets its own path before printing.
        frmPrint::SetPdfPathChooser([&](QWidget*) { return target; });
        struct Case {
            int option;  // 1 current topic, 2 whole book
            const char* file;
        };
        for (const Case c : {Case{1, "topic.pdf"}, Case{2, "book.pdf"}}) {
            target = out.filePath(QString::fromLatin1(c.file));
            bool dialogSeen = false;
            QVERIFY(WithBrowser(
                [&] { mnuActionItemHandler(Item::ActProductLiterature); },
                [&](frmBrowser* w) {
                    auto* tree = Child<QTreeWidget>(w, "mhTree");
                    // A topic other than the first, so that printing the current topic cannot pass
                    // by printing the start of the book.
                    tree->setCurrentItem(tree->topLevelItem(1)->child(1));
                    QCOMPARE(Title(w), QStringLiteral("Replication and Partitions"));
                    // Arranged before the click on Print, which does not return until the dialog
                    // has closed.
                    WhenPrintDialog([&](frmPrint* dlg) {
                        dialogSeen = true;
                        QVERIFY(dlg->literatureMode());
                        QCOMPARE(Child<QLabel>(dlg, "lblCmd")->text(), QStringLiteral("2"));
                        QVERIFY(dlg->opt(0)->isHidden());
                        QVERIFY(dlg->opt(1)->isChecked());
                        QCOMPARE(dlg->opt(1)->text(), DllLoadString(1086));
                        QVERIFY(dlg->opt(2)->isVisible());
                        QCOMPARE(dlg->opt(2)->text(), DllLoadString(22341));
                        // Option 1 is already checked when the dialog opens, so only the whole
                        // book needs a click.
                        if (c.option == 2) QTest::mouseClick(dlg->opt(2), Qt::LeftButton);
                        // The profile summary is no option of the literature.
                        QVERIFY(!Child<QCheckBox>(dlg, "chkParameterSummary")->isEnabled());
                        Child<QPushButton>(dlg, "cmdSavePdf")->click();
                    });
                    Child<QPushButton>(w, "cmd2")->click();
                    // Saving the PDF must have closed the dialog too, leaving the literature
                    // window on top.
                    QVERIFY(!qobject_cast<frmPrint*>(QApplication::activeModalWidget()));
                }));
            // Catches a dialog that never appeared, in which case none of the checks above ran.
            QVERIFY(dialogSeen);
            const QStringList pages = testing_support::PdfPages(target);
            QVERIFY2(!pages.isEmpty(), c.file);
            // Line breaks and runs of blanks become single blanks, so a title wrapped over two
            // lines in the PDF is still found.
            const QString all = pages.join(QLatin1Char(' ')).simplified();
            QVERIFY(pages.first().contains(QStringLiteral("Product Literature")));  // the caption
            if (c.option == 1) {
                QCOMPARE(pages.size(), 1);
                QVERIFY(all.contains(QStringLiteral("Replication and Partitions")));
                QVERIFY(!all.contains(QStringLiteral("Storage Management")));
            } else {
                QVERIFY(pages.size() > 2);
                qsizetype at = 0;
                for (const BrowserEntry& e : Browser().entries) {
                    // Each search starts at the place of the title before, so a title that occurs
                    // only earlier gives -1. This checks the order of the topics as well as their
                    // presence.
                    at = all.indexOf(e.Title.simplified(), at);
                    QVERIFY2(at >= 0, qPrintable(e.Title));
                }
            }
        }
        // The chooser is static and refers to the local target, so it is taken out before this
        // function ends.
        frmPrint::SetPdfPathChooser({});
        QVERIFY2(f.responder->texts.isEmpty(),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));
    }

    void aBookWithoutATreeFileDoesNotOpen() {
        QFile::remove(f.path(QStringLiteral("brief/BRIEF.TRE")));
        // Returns false only after all tries are used up, so this line takes about a second.
        QVERIFY(!WithBrowser([&] { mnuActionItemHandler(Item::ActIntroLiterature); },
                             [](frmBrowser*) {}));
        QVERIFY(f.responder->texts.isEmpty());
        // A book folder outside the program directory is refused with a message.
        IniWriteString(QStringLiteral("Product Literature"), QStringLiteral("FilePath"),
                       QStringLiteral("..\\literat"), App().settingsFile);
        QVERIFY(!WithBrowser([&] { mnuActionItemHandler(Item::ActProductLiterature); },
                             [](frmBrowser*) {}));
        // The list was empty just before, so this one message comes from the refused folder.
        QCOMPARE(f.responder->texts.size(), 1);
        QVERIFY(f.responder->texts[0].contains(QLatin1String("FilePath")));
    }
};

// Creates the QApplication and runs the tests. The moc file is included after it because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstFrmBrowser)
#include "tst_frmBrowser.moc"
