// The feature comparison window: started from the launcher on the shipped template, edited
// through its pick lists and dialogs (scores and chart follow), saved and opened again.
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "../common/ShellTestSupport.h"
#include "features/ui/frmFBA.h"
#include "model/Feature.h"
#include "model/ProfileFiles.h"
#include "report/ui/frmPrint.h"
#include "results/ui/ChartPaneWidget.h"
#include "shell/ui/Artwork.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/Mdi.h"
#include "shell/ui/MenuSet.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmExpert.h"
#include "shell/ui/frmMDI.h"
#include "support/Format.h"
#include "support/ui/HelpWindow.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Null while no comparison is open. Every call looks the window up again, so a test that closes
// and reopens a comparison has to call this rather than go on using a frmFBA pointer it took
// earlier.
frmFBA* Window() { return TheFeatureWindow() ? TheFeatureWindow()->view() : nullptr; }

// The label text expected for one product on a category, such as "Rival Tool score: 87.75". On the
// summary the window puts "Total " in front, which checkChart adds itself.
QString ScoreLabel(const QString& product, double score) {
    return product + QStringLiteral(" score: ") + Fmt(score, 2, false);
}

// Double-clicks a cell of the window's table (grid row and column from 1).
void DoubleClickCell(QTableView* t, int row, int col) {
    // Grid positions count from 1 and model indexes from 0, so grid row 3, column 2 is model index
    // (2, 1).
    const QRect r = t->visualRect(t->model()->index(row - 1, col - 1));
    // The plain click has to come first: an item view takes a double-click for a mere press unless
    // the same cell was the last one pressed.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, r.center());
}

// Picks row listRow (from 1) of an open pick list with a click.
void Pick(QTableView* list, int listRow) {
    // The click lands in the list's second column, model column 1. visualRect gives viewport
    // coordinates, so the row must be in view for the click to reach it.
    const QRect r = list->visualRect(list->model()->index(listRow - 1, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

// Drives the window with simulated clicks and menu commands, then compares what it shows with the
// data in Features() and Doc(). Data rows and grid rows differ by one: feature row r of a category
// stands in grid row r + 1. Grid column 2 holds the importance, 3 the primary product's rating and
// 4 the other product's.
class TstShellFeature : public QObject {
    Q_OBJECT
    ShellFixture f;

    // A new comparison from the launcher against "Rival Tool".
    bool startNewComparison() {
        // The name is given with spaces around it on purpose; the tests expect "Rival Tool"
        // without them in the data, the labels and the reopened file.
        return StartNewComparison(f, QStringLiteral("  Rival Tool ")) && Window() != nullptr;
    }

    // The first feature row of category c that is neither free nor the add row.
    static int FirstFeatureRow(int c) {
        // Works on the data and not on the table, so the category need not be the one shown. The
        // result is a data row; add 1 for the grid.
        for (int r = 1; r <= MaxFeatureRows; ++r) {
            const Feature* x = Features().row(c, r);
            if (x && !x->Name.isEmpty() && !IsAddRow(*x)) return r;
        }
        // Rows count from 1, so 0 can only mean that the category has no such feature.
        return 0;
    }

    // The labels belong to the view on screen, so view must be the category shown at that moment.
    // A failed comparison in here returns from this helper only: the calling test is marked as
    // failed but runs on.
    void checkScoresShown(int view) {
        const FeatureData& d = Features();
        QCOMPARE(Window()->scoreText(0),
                 ScoreLabel(d.PrimaryProductName, d.views[view].PrimaryTotal));
        QCOMPARE(Window()->scoreText(1), ScoreLabel(d.OtherProductName, d.views[view].OtherTotal));
    }

    // The summary's graph: one bar per category for each product.
    void checkChart() {
        // Views count from 1 with the summary last, so ViewCount is also the summary's number. The
        // switch must come before the gallery command, as the graph is available on the summary
        // alone.
        mnuViewItemHandler(Features().ViewCount);
        mnuViewItemHandler(Item::ViewGraphGallery);
        QCOMPARE(Window()->currentGallery(), 1);
        const ChartDescription& chart = Window()->chart()->description();
        QCOMPARE(chart.sets.size(), 2);
        // Stopping below ViewCount leaves the summary out. Categories count from 1 and bars from
        // 0, so category 1 is values[0].
        for (int c = 1; c < Features().ViewCount; ++c) {
            // A "not supported" rating is stored as -1 and can pull a category's total below zero.
            // Such a total is drawn as an empty bar: -2 is expected as 0.
            QCOMPARE(chart.sets[0].values[c - 1], std::max(0.0, Features().views[c].PrimaryTotal));
            QCOMPARE(chart.sets[1].values[c - 1], std::max(0.0, Features().views[c].OtherTotal));
        }
        const FeatureData& d = Features();
        // The summary's totals come from the last entry of SummaryRows, not from views[] as on a
        // category.
        QCOMPARE(Window()->scoreText(0),
                 QStringLiteral("Total ") +
                     ScoreLabel(d.PrimaryProductName, d.SummaryRows.last().Primary));
        // Callers get the window back on category 1, whatever view it was on before.
        mnuViewItemHandler(1);
        // Back on a category the graph gallery is not available: the table is shown.
        QCOMPARE(Window()->currentGallery(), 0);
        QVERIFY(!TheFeatureWindow()
                     ->menus()
                     ->action(MenuKind::View, Item::ViewGraphGallery)
                     ->isEnabled());
    }

private Q_SLOTS:
    // Runs before every test function, as cleanup runs after it, so each test begins with a newly
    // started fixture. If this check fails, QtTest skips the test function itself.
    void init() { QVERIFY(f.start()); }
    void cleanup() { QVERIFY(f.stop()); }

    void launcherFeatureEntryOpensTheTemplate() {
        QVERIFY(startNewComparison());
        // On failure the messages the program gave are printed, which usually tells more than the
        // failed condition.
        QVERIFY2(f.responder->texts.isEmpty(),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));
        QCOMPARE(Doc().programMode, ProgramMode::FeatureComparison);
        QVERIFY(Doc().featureWindowOpen);
        // A new comparison counts as changed from the start, before any edit; a reopened one does
        // not.
        QVERIFY(IsDirty());
        QVERIFY(Features().setUp);
        QCOMPARE(Features().OtherProductName, QStringLiteral("Rival Tool"));
        // The template's views, the summary last.
        auto* tabs = Window()->findChild<QTabBar*>(QStringLiteral("itbView"));
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Directory"), QStringLiteral("File and Print"),
                              QStringLiteral("Security"), QStringLiteral("Management"),
                              QStringLiteral("Connectivity"), QStringLiteral("Support"),
                              QStringLiteral("Summary")}));
        // Tab index 0 is view 1.
        QCOMPARE(tabs->currentIndex(), 0);
        // The first category's features below the empty first row, then the add row.
        const int r = FirstFeatureRow(1);
        QVERIFY(r > 0);
        // Data row r is looked up in grid row r + 1 because the table begins with an extra row.
        QCOMPARE(Window()->cell(r + 1, 1).text, Features().row(1, r)->Name);
        checkScoresShown(1);
        QVERIFY(Window()->scoreText(1).startsWith(QStringLiteral("Rival Tool score: ")));
        // The comparison prints from its summary, not from a category.
        QVERIFY(!TheFeatureWindow()->menus()->action(MenuKind::File, Item::FilePrint)->isEnabled());
        // Having no active child is accepted too; the check fails only when some other child
        // window is active.
        QVERIFY(!f.activeChild() || f.activeChild() == TheFeatureWindow()->subWindow());
    }

    // The frame's toolbar shows the comparison's strip and its buttons follow the view shown.
    void toolbarShowsTheFeatureStrip() {
        QVERIFY(startNewComparison());
        QCOMPARE(f.frame->toolbarStrip(), ToolbarStrip::Feature);
        QVERIFY(f.frame->toolbar()->isVisible());
        QCOMPARE(f.frame->toolbarButtonCount(), FeatureStripCells);
        // Looks the button up by its place in the strip at each use. Used here: 4 and 5 step to
        // the previous and next view, 6 and 7 choose the table and the graph gallery, 8 is help, 9
        // the return to the main screen. Button 3 follows File > Print.
        const auto button = [&](int i) { return f.frame->toolbarButton(i); };
        QCOMPARE(button(6)->toolTip(), QStringLiteral("View table gallery"));
        QCOMPARE(button(9)->toolTip(), QStringLiteral("Return to the main screen"));
        // The first category: no previous view, no graph, the table gallery pressed.
        QVERIFY(!button(4)->isEnabled());
        QVERIFY(button(5)->isEnabled());
        QVERIFY(!button(7)->isEnabled());
        QVERIFY(button(6)->isChecked());
        button(5)->trigger();
        QCOMPARE(Window()->currentView(), 2);
        QVERIFY(button(4)->isEnabled());
        button(4)->trigger();
        QCOMPARE(Window()->currentView(), 1);
        // The summary: the graph gallery becomes available and shows the chart.
        const int summary = Window()->viewCount();
        while (Window()->currentView() < summary) button(5)->trigger();
        // The loop has stepped through every category: with the template's seven tabs, that is six
        // presses of button 5 from view 1.
        QVERIFY(Window()->summaryShown());
        QVERIFY(!button(5)->isEnabled());
        QVERIFY(button(7)->isEnabled());
        button(7)->trigger();
        QCOMPARE(Window()->currentGallery(), 1);
        QVERIFY(button(7)->isChecked());
        // A second click on the pressed gallery button keeps it pressed and changes nothing.
        button(7)->trigger();
        QVERIFY(button(7)->isChecked());
        QCOMPARE(Window()->currentGallery(), 1);
        button(6)->trigger();
        QCOMPARE(Window()->currentGallery(), 0);
        QVERIFY(button(6)->isChecked());
        // Help (button 8) opens the comparison's topic.
        button(8)->trigger();
        QTRY_VERIFY(HelpWindowOpen());
        QCOMPARE(TheHelpWindow()->currentSource(), HelpTopicPath(FeatureHelpContext));
    }

    // File > Print on the summary opens the print dialog in its feature mode; Save as PDF writes
    // the summary table with both totals.
    void printingTheSummaryWritesItsTable() {
        QVERIFY(startNewComparison());
        QAction* print = TheFeatureWindow()->menus()->action(MenuKind::File, Item::FilePrint);
        mnuViewItemHandler(Window()->viewCount());
        QVERIFY(Window()->summaryShown());
        QVERIFY(print->isEnabled());
        QVERIFY(f.frame->toolbarButton(3)->isEnabled());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
        // Gives the path in place of a user's choice, so that saving the PDF needs no further
        // dialog.
        frmPrint::SetPdfPathChooser([&](QWidget*) { return pdf; });
        ModalScript script;
        script.expect("quillon::frmPrint", [](QWidget* w) {
            QVERIFY(static_cast<frmPrint*>(w)->featureMode());
            Click(w, "cmdSavePdf");
        });
        script.start();
        // The script has to be started before this line, because the modal dialog holds the call
        // up until it is closed. That is also why seen can be compared right afterwards without
        // waiting.
        print->trigger();
        QCOMPARE(script.seen, QStringList{QStringLiteral("quillon::frmPrint")});
        QProcess text;
        // Needs the pdftotext program on the machine; "-layout" keeps the table's columns apart
        // and "-" sends the text to standard output. If the program cannot be started,
        // waitForFinished returns false and the test fails.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(page.contains(QStringLiteral("Total Score:")), qPrintable(page));
        // Both totals as the window's score labels show them ("… score: 87.75").
        for (int i = 0; i < 2; ++i) {
            // Takes what follows the last ": ", so "Total Rival Tool score: 87.75" gives "87.75"
            // even if a product name had a colon in it.
            const QString score = Window()->scoreText(i).section(QStringLiteral(": "), -1);
            // The test for empty is needed because every string contains the empty one, so a
            // missing score would pass unnoticed.
            QVERIFY2(!score.isEmpty() && page.contains(score), qPrintable(score));
        }
        // Back on a category, the command is off again.
        mnuViewItemHandler(1);
        QVERIFY(!print->isEnabled());
        QVERIFY(!f.frame->toolbarButton(3)->isEnabled());
    }

    // The first dialog is confirmed with the choice it comes up with, which leads to the product
    // name; Cancel there must leave no window, no changed mark and no file name behind. Counting
    // two dialogs shows that the name was really asked for.
    void cancelledProductNameLeavesNoDocument() {
        ModalScript script;
        script.expect("quillon::frmNewOld", [](QWidget* w) { Click(w, "cmdOK"); });
        script.expect("quillon::frmFBAIntro", [](QWidget* w) { Click(w, "cmdCancel"); });
        script.start();
        mnuActionItemHandler(Item::ActFeature);
        QCOMPARE(script.seen.size(), 2);
        QVERIFY(!Window());
        QVERIFY(!Doc().featureWindowOpen);
        QVERIFY(!IsDirty());
        QCOMPARE(f.frame->fileNameText(), QString());
        QVERIFY(Doc().commonFile.isEmpty());
    }

    // Checks that a new importance moves the total by the difference of the two weights times the
    // rating. If the weights differed by 0.25 and the rating were 3, the total would move by 0.75.
    void reratingUpdatesScoresAndChart() {
        QVERIFY(startNewComparison());
        frmFBA* w = Window();
        const int r = FirstFeatureRow(1);
        // A copy, since picking from the lists changes the row itself and the old values are
        // needed for the sum below.
        Feature before = *Features().row(1, r);
        // A rating the importance change shows in the score.
        if (before.Primary == 0) {
            // With a rating of 0 any weight gives 0 points, and the importance change would prove
            // nothing. Column 3 is the primary product's rating, and the first row of its list
            // stores 3.
            DoubleClickCell(w->table(), r + 1, 3);
            QTRY_VERIFY(w->ratingList()->isVisible());
            Pick(w->ratingList(), 1);  // 3
            QTRY_VERIFY(!w->ratingList()->isVisible());
            QCOMPARE(Features().row(1, r)->Primary, 3.0);
            // Copied again so that the expected total is worked out with the new rating.
            before = *Features().row(1, r);
        }
        // Always differs from the present importance: 3 becomes 4, anything else becomes 3.
        const int newImportance = before.Importance == 3 ? 4 : 3;
        const double oldTotal = Features().views[1].PrimaryTotal;
        DoubleClickCell(w->table(), r + 1, 2);
        QTRY_VERIFY(w->importanceList()->isVisible());
        // The list runs from the highest importance down: 4 is row 1 and 3 is row 2.
        Pick(w->importanceList(), 5 - newImportance);
        QTRY_VERIFY(!w->importanceList()->isVisible());
        // QCOMPARE wants the same type on both sides, hence the cast.
        QCOMPARE(Features().row(1, r)->Importance, int16_t(newImportance));
        // For doubles QCOMPARE allows a tiny relative difference, so rounding in the sum does no
        // harm.
        QCOMPARE(
            Features().views[1].PrimaryTotal,
            oldTotal + (ImportanceWeight(newImportance) - ImportanceWeight(before.Importance)) *
                           before.Primary);
        checkScoresShown(1);
        QCOMPARE(w->cell(r + 1, 2).value, newImportance);
        checkChart();
    }

    void addingAndDeletingFeaturesUpdateScoresAndChart() {
        QVERIFY(startNewComparison());
        frmFBA* w = Window();
        // Kept for two checks: one row more after adding, and the same count again after deleting.
        const int rowsBefore = w->table()->model()->rowCount();
        {
            ModalScript script;
            script.expect("quillon::frmFBAadd", [](QWidget* d) {
                d->findChild<QLineEdit*>(QStringLiteral("txt0_0"))
                    ->setText(QStringLiteral("Replication"));
                // The spaces around the text are deliberate; the stored benefit is expected
                // without them.
                d->findChild<QPlainTextEdit*>(QStringLiteral("txt0_1"))
                    ->setPlainText(QStringLiteral(" Copies everywhere "));
                Click(d, "cmdOK");
            });
            script.start();
            // The command adds to the category on screen, here the first, so the new row is
            // searched for in category 1.
            mnuEditItemHandler(Item::EditAddFeature);
            QCOMPARE(script.seen.size(), 1);
        }
        QCOMPARE(w->table()->model()->rowCount(), rowsBefore + 1);
        int added = 0;
        for (int r = 1; r <= MaxFeatureRows; ++r)
            if (Features().row(1, r)->Name == QStringLiteral("Replication")) added = r;
        QVERIFY(added > 0);
        QCOMPARE(Features().row(1, added)->Benefit, QStringLiteral("Copies everywhere"));
        // The add row must still follow directly after the new feature, as it is the place for the
        // next one.
        QVERIFY(IsAddRow(*Features().row(1, added + 1)));
        // Rated as mandatory and excellent, it adds 3 to the primary product's score.
        const double before = Features().views[1].PrimaryTotal;
        DoubleClickCell(w->table(), added + 1, 2);
        QTRY_VERIFY(w->importanceList()->isVisible());
        Pick(w->importanceList(), 1);
        DoubleClickCell(w->table(), added + 1, 3);
        QTRY_VERIFY(w->ratingList()->isVisible());
        Pick(w->ratingList(), 1);
        QTRY_VERIFY(!w->ratingList()->isVisible());
        // Three points for a rating of 3 means that the highest importance has weight 1.
        QCOMPARE(Features().views[1].PrimaryTotal, before + 3);
        checkScoresShown(1);

        // Double-clicking the add row's importance opens nothing.
        DoubleClickCell(w->table(), added + 2, 2);
        // The add row is data row added + 1 and so grid row added + 2.
        QVERIFY(!w->importanceList()->isVisible());

        // Deleting the new feature takes its points away again.
        {
            ModalScript script;
            script.expect("quillon::frmDeleteFB", [](QWidget* d) {
                auto* list = d->findChild<QListWidget*>(QStringLiteral("lstFeatures"));
                const auto found = list->findItems(QStringLiteral("Replication"), Qt::MatchExactly);
                QCOMPARE(found.size(), 1);
                list->setCurrentItem(found[0]);
                Click(d, "cmdRemove");  // "Are you sure?" answered Yes
                Click(d, "cmdOK");      // and again
            });
            script.start();
            mnuEditItemHandler(Item::EditDeleteFeature);
            QCOMPARE(script.seen.size(), 1);
        }
        // The same question comes once for Remove and once for OK. Comparing the whole list also
        // shows that adding and rating the feature gave no message.
        QCOMPARE(f.responder->texts, (QStringList{DllLoadString(26002), DllLoadString(26002)}));
        QCOMPARE(w->table()->model()->rowCount(), rowsBefore);
        for (int r = 1; r <= MaxFeatureRows; ++r)
            QVERIFY(Features().row(1, r)->Name != QStringLiteral("Replication"));
        // The value of before was read when the feature was already added but not yet rated, so
        // this match also shows that an unrated feature counts for nothing.
        QCOMPARE(Features().views[1].PrimaryTotal, before);
        checkScoresShown(1);
        checkChart();
    }

    void savedComparisonReopensWithTheSameScores() {
        QVERIFY(startNewComparison());
        frmFBA* w = Window();
        const int r = FirstFeatureRow(2);
        // The table shows one view at a time, so category 2 must be on screen before its cell is
        // clicked.
        mnuViewItemHandler(2);
        DoubleClickCell(w->table(), r + 1, 4);
        QTRY_VERIFY(w->ratingList()->isVisible());
        // Row 5 of the list is stored as -1, a value that costs points rather than merely adding
        // none.
        Pick(w->ratingList(), 5);  // not supported
        QTRY_VERIFY(!w->ratingList()->isVisible());
        QCOMPARE(Features().row(2, r)->Other, -1.0);
        QList<QPair<double, double>> totals;
        for (int c = 1; c < Features().ViewCount; ++c)
            totals << qMakePair(Features().views[c].PrimaryTotal, Features().views[c].OtherTotal);
        // Read while category 2 is shown; the comparison at the end therefore switches to view 2
        // first.
        const QString labels = w->scoreText(0) + w->scoreText(1);

        const QString path = f.path(QStringLiteral("RIVAL.HXF"));
        // The answer must be waiting before the command runs, since saving asks for the file name
        // during the call.
        f.dialogs->saveAnswers << path;
        mnuFileItemHandler(Item::FileSave);
        QVERIFY2(f.responder->texts.isEmpty(),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!IsDirty());
        // The frame shows the name in lower case, although the file was saved as RIVAL.HXF.
        QCOMPARE(f.frame->fileNameText(), QStringLiteral("rival.hxf"));

        mnuFileItemHandler(Item::FileClose);
        // From here on w points to a closed window, so the rest of the test goes through Window().
        QTRY_VERIFY(!Window());
        QCOMPARE(Doc().programMode, ProgramMode::None);
        QCOMPARE(f.frame->fileNameText(), QString());
        // The template again, so that the reopened file is what brings the scores back.
        LoadDefaultParameters();
        // Makes sure the template has another value in this place; otherwise finding -1 after
        // reopening would prove nothing about the file.
        QVERIFY(Features().row(2, r)->Other != -1.0);

        ModalScript script;
        script.expect("quillon::frmNewOld", [](QWidget* d) {
            Click(d, "optOpen");
            Click(d, "cmdOK");
        });
        script.start();
        f.dialogs->openAnswers << path;
        mnuActionItemHandler(Item::ActFeature);
        // Only the first dialog may appear: the other product's name comes from the file and is
        // not asked for again.
        QCOMPARE(script.seen, QStringList{QStringLiteral("quillon::frmNewOld")});
        QVERIFY(Window());
        QVERIFY(!IsDirty());
        QCOMPARE(Features().OtherProductName, QStringLiteral("Rival Tool"));
        QCOMPARE(Features().row(2, r)->Other, -1.0);
        for (int c = 1; c < Features().ViewCount; ++c) {
            QCOMPARE(Features().views[c].PrimaryTotal, totals[c - 1].first);
            QCOMPARE(Features().views[c].OtherTotal, totals[c - 1].second);
        }
        mnuViewItemHandler(2);
        QCOMPARE(Window()->scoreText(0) + Window()->scoreText(1), labels);
    }

    // Expands one category of the summary with a click on its plus picture and collapses it with a
    // second click on the same spot.
    void summaryCategoriesExpandAndCollapse() {
        QVERIFY(startNewComparison());
        frmFBA* w = Window();
        mnuViewItemHandler(Features().ViewCount);
        QTableView* t = w->table();
        const int collapsed = t->model()->rowCount();
        int heading = 0;
        // Starts below the first grid row and stops at the first plus, the mark of a collapsed
        // category.
        for (int row = 2; row <= collapsed && !heading; ++row)
            if (w->cell(row, 1).picture == FeaturePicture::Plus) heading = row;
        QVERIFY(heading > 0);
        // One rectangle serves both clicks because the extra rows open below the heading, which
        // keeps its place.
        const QRect r = t->visualRect(t->model()->index(heading - 1, 0));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
        QTRY_VERIFY(t->model()->rowCount() > collapsed);
        QCOMPARE(w->cell(heading, 1).picture, FeaturePicture::Minus);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
        // Collapsing must bring back exactly the old row count, with no detail row left over.
        QTRY_COMPARE(t->model()->rowCount(), collapsed);
        // The feature commands belong to the categories.
        QVERIFY(!TheFeatureWindow()
                     ->menus()
                     ->action(MenuKind::Edit, Item::EditAddFeature)
                     ->isEnabled());
    }

    void openingAForeignFileIsRefused() {
        QVERIFY(startNewComparison());
        // A new comparison is marked as changed. With the mark cleared, the refusal is the one
        // message expected from File > Open.
        ClearChanged();
        const QString path = f.path(QStringLiteral("NOTES.HXF"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some notes\r\n");
        // Closing writes the buffered text out, so the program finds the full content when it
        // opens the file.
        file.close();
        const QString before = Features().row(1, 1)->Name;
        f.dialogs->openAnswers << path;
        mnuFileItemHandler(Item::FileOpen);
        QCOMPARE(f.responder->texts.size(), 1);
        // Only the beginning is compared, which leaves room for details after the fixed text.
        QVERIFY(f.responder->texts[0].startsWith(DllLoadString(1013)));
        // The refused file must leave the open comparison's data as it was, and its window open.
        QCOMPARE(Features().row(1, 1)->Name, before);
        QVERIFY(Window());
    }
};

QTEST_MAIN(TstShellFeature)
#include "tst_shell_feature.moc"
