// The analysis window shown offscreen on a known analysis: grid texts, tabs, display modes, chart,
// and the once-per-refresh report of a calculation error.
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "model/ModelRun.h"
#include "model/Params.h"
#include "model/Results.h"
#include "results/ViewChart.h"
#include "results/ViewTable.h"
#include "results/ViewText.h"
#include "results/ui/ChartPaneWidget.h"
#include "results/ui/ResultGridWidget.h"
#include "results/ui/frmView.h"
#include "support/DllLoadString.h"
#include "support/Format.h"
#include "support/Globals.h"
#include "support/Msg.h"
#include "support/Prefs.h"

using namespace quillon;

// Drives the analysis window and its chart pane offscreen and compares what they show with what
// the table and chart builders return for the same data. Most tests fill the global parameters and
// results through setUpAnalysis, open a new window, choose a view with setCurrentView and refresh
// it with cmdDisplay_Click. The axis tests leave out the window and hand a description straight to
// a chart pane. Parameters, results, preferences and international settings are shared by all
// tests, so a test that changes the latter two puts them back.
class TestFrmView : public QObject {
    Q_OBJECT

private:
    // The texts the chart shows on screen (titles, axis labels, legend).
    static QStringList shownTexts(ChartPaneWidget* pane) {
        // Reads the texts from the scene and not from the axis or series objects, so a label that
        // was shortened or hidden for lack of room is seen that way. Hidden items are skipped.
        QStringList texts;
        for (QGraphicsItem* item : pane->scene()->items())
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item); t && t->isVisible())
                texts << t->toPlainText();
        return texts;
    }

    static QValueAxis* valueAxis(ChartPaneWidget* pane) {
        // value(0) gives null for a chart without a vertical axis, and the cast passes null on.
        return qobject_cast<QValueAxis*>(pane->chart()->axes(Qt::Vertical).value(0));
    }

    static void setUpAnalysis(int comparison) {
        // Starts from the defaults, so nothing an earlier test set in the global parameters
        // remains.
        Parms() = ParameterSet::BuiltInDefaults();
        ParameterSet& p = Parms();
        p.ComparisonNetwork = comparison;
        p.NumYears = 6;
        p.NetCompareName = QStringLiteral("Halvix");
        p.CommonParms.NetworkUsrs = 250;
        p.CommonParms.OstrandServer = 4;
        p.CommonParms.TotalStorage = 120;
        // Networks count from 0 and years from 1. Training, server and downtime values grow with
        // n, so the two networks differ in these inputs.
        for (int n = 0; n < NumNetworks; ++n) {
            for (int y = 1; y <= MaxYears; ++y) {
                p.ImpParms[n][y].LicNumUsers = y == 1 ? 250 : 20;
                p.ImpParms[n][y].AddTraining = 1000.0 * (n + 1);
            }
            p.MgmtParms[n].Server = 10 + 5 * n;
            p.DwnParms[n].DTminwksrvr = 20 + 10 * n;
            p.ProdParms[n].Email = 1;
            p.ProdParms[n].UserUsingNewApps = 100;
        }
        // The models write into the global results; clearing them first removes values planted by
        // another test.
        Results() = ResultSet();
        // A failing QVERIFY in a helper returns from the helper only. The test that called it
        // continues, with the failure recorded.
        QVERIFY(RunModels(Parms(), Results(), 2));
    }

private Q_SLOTS:
    void initTestCase() {
        // The string library and the program directory come before the two init calls, which find
        // the template names through the settings file in that directory.
        QVERIFY(StringLibraryLoad(QStringLiteral(QUILLON_PROGRAM_DIR "/QUILLONX.so")));
        // The shipped settings file names the template files of the texts.
        SetProgramDirectory(QStringLiteral(QUILLON_PROGRAM_DIR));
        QVERIFY(ViewTextInit());
        QVERIFY(ViewResultsInit());
        // Default separators and preferences, so the expected texts do not depend on settings from
        // elsewhere.
        Intl() = IntlSettings();
        Prefs() = Preferences();
    }

    // Qt Test runs the function of the same name once for each row added here.
    void gridShowsTheEngineTexts_data() {
        QTest::addColumn<int>("comparison");
        QTest::newRow("existing network") << 1;
        QTest::newRow("other network") << 2;
    }
    void gridShowsTheEngineTexts() {
        QFETCH(int, comparison);
        setUpAnalysis(comparison);
        // Takes the messages of the window from its construction on, so that the last check can
        // require that there were none.
        ScriptedResponder responder;
        frmView w;
        w.show();
        auto* grid = w.findChild<ResultGridWidget*>(QStringLiteral("tgrdView"));
        QVERIFY(grid);
        for (int view = 1; view <= 7; ++view) {
            // Choosing the view does not replace the refresh; cmdDisplay_Click fills the panes for
            // the view chosen.
            w.setCurrentView(view);
            w.cmdDisplay_Click();
            // Built from the same data by the function that supplies the window, so this test is
            // about the way from table to grid. The figures themselves are not judged here.
            const TableModelData expected = BuildViewTable(view, Parms(), Results());
            QCOMPARE(grid->model()->rowCount(), expected.rows);
            QCOMPARE(grid->model()->columnCount(), expected.cols);
            // Rows and columns of the table data count from 1, those of the Qt model from 0, hence
            // the two offsets.
            for (int r = 1; r <= expected.rows; ++r)
                for (int c = 1; c <= expected.cols; ++c)
                    QCOMPARE(grid->model()->index(r - 1, c - 1).data().toString(),
                             expected.cell(r, c));
            // The headers are a plain list and count from 0, unlike cell().
            for (int c = 1; c <= expected.cols; ++c)
                QCOMPARE(grid->model()->headerData(c - 1, Qt::Horizontal).toString(),
                         expected.headers[c - 1]);
        }
        QVERIFY2(responder.texts.isEmpty(), qPrintable(responder.texts.join(QLatin1Char('\n'))));
    }

    void emphasisedRowsAreBold() {
        setUpAnalysis(1);
        // Not shown: the grid already holds its table once the window is constructed.
        frmView w;
        auto* grid = w.findChild<ResultGridWidget*>(QStringLiteral("tgrdView"));
        const TableModelData& t = grid->table();
        // Without this flag the test would pass on a table that has no emphasised row at all.
        bool sawEmphasis = false;
        for (int r = 0; r < t.rows; ++r) {
            const QFont f = grid->model()->index(r, 0).data(Qt::FontRole).value<QFont>();
            const bool emphasised = t.rowStyle[r] == CellStyle::Emphasised;
            sawEmphasis |= emphasised;
            QCOMPARE(f.bold(), emphasised);
        }
        QVERIFY(sawEmphasis);
    }

    void fixedColumnFollowsThePreference() {
        setUpAnalysis(1);
        for (bool fixed : {true, false}) {
            // Set before the window is made, so each round opens a new window under the preference
            // it tests.
            Prefs().UseFixedColInTGrid = fixed;
            frmView w;
            w.show();
            auto* grid = w.findChild<ResultGridWidget*>(QStringLiteral("tgrdView"));
            QCOMPARE(grid->frozenView()->isVisible(), fixed);
        }
        // The preferences are global; later tests expect the fixed column.
        Prefs().UseFixedColInTGrid = true;
    }

    // In a grid too narrow for a year column beside the captions, the captions scroll with the
    // figures instead of covering them.
    void fixedColumnGivesWayInANarrowGrid() {
        setUpAnalysis(1);
        Prefs().UseFixedColInTGrid = true;
        frmView w;
        w.resize(1000, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* grid = w.findChild<ResultGridWidget*>(QStringLiteral("tgrdView"));
        QVERIFY(grid->frozenView()->isVisible());
        // Leaves about 40 pixels beside the captions, too few for a year column.
        w.resize(grid->columnWidth(0) + 40, 600);
        // The grid learns its new width through events, so the state is polled instead of read at
        // once.
        QTRY_VERIFY(!grid->frozenView()->isVisible());
        // The change must work both ways: with room again, the fixed column returns.
        w.resize(1000, 600);
        QTRY_VERIFY(grid->frozenView()->isVisible());
    }

    void tabClickSwitchesAndRefreshes() {
        setUpAnalysis(1);
        frmView w;
        w.show();
        // Attached after show(), so a signal sent while the window opened is not counted.
        QSignalSpy shown(&w, &frmView::viewShown);
        auto* tabs = w.findChild<QTabBar*>(QStringLiteral("itbView"));
        QCOMPARE(tabs->count(), 7);
        QCOMPARE(tabs->tabText(6), QStringLiteral("Summary"));
        tabs->setCurrentIndex(6);
        // Tabs count from 0 and views from 1: tab 6 is view 7.
        QCOMPARE(w.currentView(), 7);
        QCOMPARE(shown.count(), 1);
        // takeFirst also empties the spy, so the counts below start again from zero.
        QCOMPARE(shown.takeFirst().at(0).toInt(), 7);
        auto* results = w.findChild<QTextEdit*>(QStringLiteral("txtResults"));
        QVERIFY(!results->toPlainText().isEmpty());
        // Choosing the tab of the current view again does nothing.
        tabs->setCurrentIndex(6);
        QCOMPARE(shown.count(), 0);
        // A programmatic view change selects the tab without a second refresh.
        w.setCurrentView(2);
        // The choice of view moves the tab, which could itself start a refresh. A count of 1 shows
        // that only this call did.
        w.cmdDisplay_Click();
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(shown.count(), 1);
    }

    void displayModesHideAndShowPanes() {
        setUpAnalysis(1);
        frmView w;
        w.resize(1000, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* graph = w.findChild<QWidget*>(QStringLiteral("pnlGraph"));
        auto* grid = w.findChild<QWidget*>(QStringLiteral("tgrdView"));
        // Mode 3, table and graph together, is the mode a new window opens in; 1 shows the table
        // alone and 2 the graph alone.
        QCOMPARE(w.displayMode(), 3);
        w.setDisplayMode(1);
        QVERIFY(!graph->isVisible());
        QVERIFY(grid->isVisible());
        w.setDisplayMode(2);
        QVERIFY(graph->isVisible());
        QVERIFY(!grid->isVisible());
        w.setDisplayMode(3);
        QVERIFY(graph->isVisible() && grid->isVisible());
        auto* splitter = w.findChild<QSplitter*>(QStringLiteral("elsView"));
        // At least half for the table (more when its columns need it), the rest for the chart.
        const QList<int> sizes = splitter->sizes();
        // The first size is the table's, the second the chart's. Two pixels are allowed for the
        // rounding of an odd width.
        QVERIFY(sizes[0] + 2 >= sizes[1] && sizes[1] > 0);
    }

    // The table takes the width all its columns need where the chart keeps a useful width beside
    // it (a 1600-pixel window, and 1280 logical pixels as a 2560-pixel screen at scale 2 gives),
    // as much as leaves the chart that width on a smaller one, and the halves on a narrow window;
    // a divider the user moved keeps its share.
    void tableTakesTheWidthItsColumnsNeed() {
        setUpAnalysis(1);
        frmView w;
        auto* splitter = w.findChild<QSplitter*>(QStringLiteral("elsView"));
        auto* grid = w.findChild<ResultGridWidget*>(QStringLiteral("tgrdView"));
        // True when the right edge of the last column lies inside the viewport. A grid without
        // figure columns counts as not shown, so an empty table cannot pass.
        auto allColumnsShown = [grid] {
            const int last = grid->tableModel()->columnCount() - 1;
            return last > 0 && grid->columnViewportPosition(last) + grid->columnWidth(last) <=
                                   grid->viewport()->width();
        };
        // The check for a size above 0 keeps two collapsed panes from passing as equal halves.
        auto halves = [splitter] {
            const QList<int> s = splitter->sizes();
            return std::abs(s[0] - s[1]) <= 2 && s[0] > 0;
        };
        w.resize(1580, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int width : {1580, 1270}) {
            w.resize(width, 760);
            for (int view = 1; view <= 7; ++view) {
                w.setCurrentView(view);
                w.cmdDisplay_Click();
                // Lets the layout and the splitter settle before the widths are measured.
                QApplication::processEvents();
                QVERIFY2(allColumnsShown(),
                         qPrintable(QStringLiteral("view %1 at %2 pixels").arg(view).arg(width)));
                QVERIFY(splitter->sizes()[1] >= w.width() / 4);  // the chart keeps its room
            }
        }
        // Fixes the number of columns that the widths above were tested with; with fewer columns
        // they would fit too easily.
        QCOMPARE(grid->tableModel()->columnCount(), 7);  // caption, Today, Years 1 to 5
        w.resize(900, 600);
        // The middle case: the table gets clearly more than half, yet not all its columns fit, as
        // the next check confirms.
        QTRY_VERIFY(splitter->sizes()[0] > splitter->sizes()[1] + 50);
        QVERIFY(!allColumnsShown());
        // Too narrow to favour the table, so both panes get the same width.
        w.resize(560, 600);
        QTRY_VERIFY(halves());
        // A divider the user moved keeps its share through a resize.
        w.resize(1400, 700);
        QApplication::processEvents();
        splitter->setSizes({300, 1100});
        // setSizes does not send splitterMoved, which Qt emits for a drag. It is sent by hand here
        // so that the window takes the new sizes for a move by the user; 1 is the handle between
        // the two panes.
        Q_EMIT splitter->splitterMoved(300, 1);
        const auto total = [splitter] {
            const QList<int> s = splitter->sizes();
            return s[0] + s[1];
        };
        const int wideTotal = total();
        w.resize(1200, 700);
        // Waits for the narrower layout. Read too early, the sizes would still be those set by
        // hand, and the share would match without being tested.
        QTRY_VERIFY(total() < wideTotal);  // the panes have taken the narrower window
        const QList<int> s = splitter->sizes();
        // 300 of 1400 is a share of about 0.21, so at 1200 pixels the table should have about 257.
        // The tolerance covers the handle and rounding.
        QVERIFY(std::abs(double(s[0]) / (s[0] + s[1]) - 300.0 / 1400) < 0.02);
        // Table and graph chosen again: the table has its width again.
        w.resize(1400, 700);
        // Choosing the mode again drops the user's share, even though the mode was already 3.
        w.setDisplayMode(3);
        QTRY_VERIFY(allColumnsShown());
    }

    void chartDrawsTheDescription() {
        setUpAnalysis(2);
        frmView w;
        auto* chart = w.findChild<ChartPaneWidget*>(QStringLiteral("graView"));
        for (int view = 1; view <= 7; ++view) {
            w.setCurrentView(view);
            w.cmdDisplay_Click();
            const ChartDescription d = BuildViewChart(view, Parms(), Results());
            QCOMPARE(chart->chart()->title(), d.title);
            // A line chart has one series per set; a bar chart has a single series that holds all
            // its sets.
            QCOMPARE(chart->chart()->series().size(),
                     d.kind == ChartKind::Line ? d.sets.size() : 1);
            // In the accessibility tree with its title and a description naming every set.
            QCOMPARE(chart->accessibleName(), d.title.simplified());
            // simplified() folds line breaks and repeated blanks, so a legend broken over lines is
            // found in the description.
            for (const ChartSet& set : d.sets)
                QVERIFY2(chart->accessibleDescription().contains(set.legend.simplified()),
                         qPrintable(chart->accessibleDescription()));
            // The sets differ by more than colour: lines by dash pattern and marker, bars by a
            // hatch over the colour of all but the first.
            if (d.kind == ChartKind::Line) {
                // Collects the distinct dash patterns; as many patterns as sets means that no two
                // lines share one.
                QSet<int> styles;
                for (QAbstractSeries* a : chart->chart()->series()) {
                    auto* line = qobject_cast<QLineSeries*>(a);
                    QVERIFY(line && !line->lightMarker().isNull());
                    styles.insert(int(line->pen().style()));
                }
                QCOMPARE(styles.size(), d.sets.size());
            } else {
                auto* bars = qobject_cast<QBarSeries*>(chart->chart()->series().first());
                QVERIFY(bars);
                // Counts the bar sets without a hatch. One plain set is allowed, since the others
                // differ from it by their texture.
                int plain = 0;
                for (QBarSet* set : bars->barSets())
                    plain += set->brush().style() == Qt::TexturePattern ? 0 : 1;
                QCOMPARE(plain, 1);
            }
        }
    }

    // The value axis ends on the scaled maximum the description gives, its ticks split it into
    // equal steps, and the step divides the maximum.
    void valueAxisEndsOnTheDescriptionsMaximum_data() {
        // The largest value is in dollars and the axis in thousands: 88,400 is 88.4 and ends on
        // 90.
        QTest::addColumn<double>("largest");
        QTest::addColumn<double>("axisMax");
        QTest::newRow("88,400") << 88400.0 << 90.0;
        QTest::newRow("62,500") << 62500.0 << 65.0;
        QTest::newRow("20,102") << 20102.0 << 25.0;
        // A value that would lie on a round end goes one step further: 95 ends on 100, not on 95.
        QTest::newRow("95,000") << 95000.0 << 100.0;
        QTest::newRow("1,234") << 1234.0 << 2.0;
        // With nothing above zero the axis still runs from 0 to 1, so it has a length that can be
        // divided into ticks.
        QTest::newRow("0") << 0.0 << 1.0;
        QTest::newRow("negative") << -500.0 << 1.0;
    }
    void valueAxisEndsOnTheDescriptionsMaximum() {
        QFETCH(double, largest);
        QFETCH(double, axisMax);
        Intl() = IntlSettings();
        ParameterSet p = ParameterSet::BuiltInDefaults();
        p.NumYears = 6;
        p.ComparisonNetwork = 1;
        ResultSet r;
        // The other years stay 0, so this one value sets the scale. The models are not run; the
        // chart is built from the planted result.
        r.ImpResults[2].TotalCost = largest;
        const ChartDescription d = BuildViewChart(1, p, r);
        // Checked before the pane is made, which separates a wrong scale from a wrong drawing.
        QCOMPARE(d.yAxisMax, axisMax);

        ChartPaneWidget pane;
        pane.resize(470, 480);
        pane.setDescription(d);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QValueAxis* axis = valueAxis(&pane);
        QVERIFY(axis);
        QCOMPARE(axis->min(), 0.0);
        QCOMPARE(axis->max(), axisMax);
        // QCategoryAxis derives from QValueAxis, so the same object can be asked both for its
        // range and for the labels placed on it.
        auto* ticks = qobject_cast<QCategoryAxis*>(axis);
        QVERIFY2(ticks, "the ticks are placed by the program, not by the axis");
        const QStringList labels = ticks->categoriesLabels();
        QVERIFY(labels.size() >= 2);
        // endValue gives the position at which a label is placed: the first must be at 0 and the
        // last on the maximum.
        QCOMPARE(ticks->endValue(labels.first()), 0.0);
        QCOMPARE(ticks->endValue(labels.last()), axisMax);
        // As the first label is at 0, the position of the second is the step.
        const double step = ticks->endValue(labels[1]);
        const double intervals = axisMax / step;
        // A whole number of steps must fit: for a maximum of 90 and a step of 10 there are 9
        // intervals and so 10 labels. The tolerance covers the division of decimals.
        QVERIFY2(std::abs(intervals - std::round(intervals)) < 1e-9,
                 qPrintable(QString::number(step)));
        QCOMPARE(labels.size(), int(std::round(intervals)) + 1);
        // Compares each position with a multiple of the step, so uneven ticks fail even when their
        // number is right.
        for (int k = 0; k < labels.size(); ++k)
            QVERIFY(std::abs(ticks->endValue(labels[k]) - k * step) < 1e-9 * axisMax);
    }

    // A low pane gets fewer, wider ticks than a tall one; both end on the maximum.
    void valueAxisTicksFollowThePaneHeight() {
        Intl() = IntlSettings();
        ParameterSet p = ParameterSet::BuiltInDefaults();
        p.NumYears = 6;
        p.ComparisonNetwork = 1;
        ResultSet r;
        r.ImpResults[1].TotalCost = 88400;
        ChartPaneWidget pane;
        pane.resize(470, 480);
        pane.setDescription(BuildViewChart(1, p, r));
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // Polled, because the ticks depend on the height that the layout gives the plot.
        QTRY_COMPARE(pane.valueAxisTicks().step, 10.0);
        pane.resize(470, 220);
        // At less than half the height the step grows from 10 to 30, which still divides 90 and
        // gives the labels 0, 30, 60 and 90.
        QTRY_COMPARE(pane.valueAxisTicks().step, 30.0);
        QCOMPARE(valueAxis(&pane)->max(), 90.0);
        // Every tick label is shown whole.
        QTRY_VERIFY2(shownTexts(&pane).contains(QStringLiteral("30")),
                     qPrintable(shownTexts(&pane).join(QLatin1Char('|'))));
        const QStringList texts = shownTexts(&pane);
        for (const char* label : {"0", "30", "60", "90"})
            QVERIFY2(texts.contains(QLatin1String(label)),
                     qPrintable(texts.join(QLatin1Char('|'))));
        // The labels of the taller pane must be gone from the scene, not merely joined by the new
        // ones.
        QVERIFY(!texts.contains(QStringLiteral("10")));
        pane.resize(470, 480);
        QTRY_COMPARE(pane.valueAxisTicks().step, 10.0);
    }

    // Large scaled values and decimals are written with the separators of the international
    // settings, never with an exponent.
    void valueAxisLabelsUseTheProgramsFormatting() {
        Intl() = IntlSettings();
        // Point and comma are swapped against the defaults, so a label written without these
        // settings shows up at once.
        Intl().sThousand = QStringLiteral(".");
        Intl().sDecimal = QStringLiteral(",");
        ParameterSet p = ParameterSet::BuiltInDefaults();
        p.NumYears = 6;
        p.ComparisonNetwork = 1;
        ResultSet r;
        r.ImpResults[1].TotalCost = 1.5e12;  // 1,500,000 M$
        ChartPaneWidget pane;
        pane.resize(470, 480);
        pane.setDescription(BuildViewChart(1, p, r));
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QStringList texts = shownTexts(&pane);
        // 1,500,000 scaled ends on 2,000,000. The label needs two separators, so grouping is
        // tested as well as the sign used.
        QVERIFY2(texts.contains(QStringLiteral("2.000.000")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("1.000.000")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        for (const QString& t : texts) QVERIFY2(!t.contains(QStringLiteral("e+")), qPrintable(t));

        // All values 0: the axis from 0 to 1 in tenths or fifths, with the decimal comma.
        pane.setDescription(BuildViewChart(1, p, ResultSet()));
        // The assignment inside the condition reads the texts again at each attempt and leaves the
        // last reading for the check that follows.
        QTRY_VERIFY2((texts = shownTexts(&pane)).contains(QStringLiteral("1,0")),
                     qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("0,2")) || texts.contains(QStringLiteral("0,5")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        // The separators are global, and later tests compare texts written with the defaults.
        Intl() = IntlSettings();
    }

    // With six years the point labels are shown whole, both at the window's own opening size and
    // maximized in the frame's opening size.
    void sixYearPointLabelsAreWhole_data() {
        QTest::addColumn<QSize>("size");
        // A default QSize is invalid, which the test takes as leaving the window at its own
        // opening size.
        QTest::newRow("window's own size") << QSize();
        QTest::newRow("maximized in the frame") << QSize(800, 515);
        QTest::newRow("narrow") << QSize(560, 420);
    }
    void sixYearPointLabelsAreWhole() {
        QFETCH(QSize, size);
        setUpAnalysis(2);
        frmView w;
        if (size.isValid()) w.resize(size);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* pane = w.findChild<ChartPaneWidget*>(QStringLiteral("graView"));
        for (int view : {1, 6}) {
            w.setCurrentView(view);
            w.cmdDisplay_Click();
            const QStringList expected = BuildViewChart(view, Parms(), Results()).pointLabels;
            // Without this check an empty or shorter list of labels would make the search below
            // too easy to pass.
            QCOMPARE(expected.size(), 6);
            // Looks for each label with its exact text, so a shortened label does not count. The
            // texts are read anew at each call, as QTRY needs.
            auto allShown = [&] {
                const QStringList shown = shownTexts(pane);
                return std::all_of(expected.begin(), expected.end(),
                                   [&](const QString& l) { return shown.contains(l); });
            };
            QTRY_VERIFY2(allShown(), qPrintable(shownTexts(pane).join(QLatin1Char('|'))));
            const QStringList texts = shownTexts(pane);
            // Covers titles and legend as well as the point labels, and both ways of writing an
            // ellipsis: three dots and the single character.
            for (const QString& t : texts)
                QVERIFY2(!t.endsWith(QStringLiteral("...")) && !t.endsWith(QChar(0x2026)),
                         qPrintable(t));
        }
    }

    void calculationErrorIsReportedOncePerRefresh() {
        setUpAnalysis(1);
        frmView w;
        // Created after the window, so messages from its opening are not counted.
        ScriptedResponder responder;
        // Planted after the models have run, and read again by the refresh. The results that view
        // 1 draws on now hold a figure that cannot be shown, yet one refresh may give just one
        // message.
        Results().ImpResults[1].TotalCost = std::numeric_limits<double>::infinity();
        w.setCurrentView(1);
        w.cmdDisplay_Click();
        QCOMPARE(responder.texts.size(), 1);
        // The message may carry the built-in word or the text of the string library, so either one
        // is accepted.
        QVERIFY(responder.texts[0].contains(QStringLiteral("Overflow")) ||
                responder.texts[0].contains(DllLoadString(1048)));
    }

    void closeAsksThroughTheHook() {
        setUpAnalysis(1);
        frmView w;
        w.show();
        QSignalSpy closed(&w, &frmView::closed);
        // The hook is asked when the window closes. When it answers false, close() returns false
        // and the closed signal is not sent.
        w.canClose = [] { return false; };
        QVERIFY(!w.close());
        QCOMPARE(closed.count(), 0);
        w.canClose = [] { return true; };
        // The same window closes once the hook agrees, and the signal comes exactly once over both
        // attempts.
        QVERIFY(w.close());
        QCOMPARE(closed.count(), 1);
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFrmView)
#include "tst_frmView.moc"
