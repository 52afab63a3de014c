// The comparison window as a user meets it: its category tabs, the introduction dialog's text,
// the File menu of a run without tracing, the pick lists' descriptions, and files whose feature
// names, scores and sizes are not what the window writes itself.
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "../common/ShellTestSupport.h"
#include "features/ui/frmFBA.h"
#include "model/Feature.h"
#include "model/ProfileFiles.h"
#include "shell/ui/FeatureWindow.h"
#include "shell/ui/MenuSet.h"
#include "shell/ui/Menus.h"
#include "shell/ui/frmExpert.h"
#include "support/DllLoadString.h"
#include "support/Ini.h"
#include "support/Trace.h"
#include "support/ui/MessageBoxSink.h"

using namespace quillon;
using namespace quillon::test;

namespace {

frmFBA* Window() { return TheFeatureWindow() ? TheFeatureWindow()->view() : nullptr; }

// Writes bytes to path (Windows-1252 text for the comparison files).
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// quillon-report run on a file, as a separate process: its exit status and standard error.
QPair<int, QString> RunTool(const QString& file) {
    QProcess p;
    p.start(QStringLiteral(QUILLON_PROGRAM_DIR "/quillon-report"), {QStringLiteral("run"), file});
    if (!p.waitForFinished(30000)) return {-1, QString()};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

class TstFeaturesWindow : public QObject {
    Q_OBJECT
    ShellFixture f;

    // A new comparison from the launcher; intro receives the product-name dialog.
    bool startNewComparison(const std::function<void(QWidget*)>& intro = {}) {
        return StartNewComparison(f, QStringLiteral("Rival"), intro) && Window() != nullptr;
    }

private Q_SLOTS:
    void init() { QVERIFY(f.start()); }
    void cleanup() { QVERIFY(f.stop()); }

    void tabStripShowsOneTabPerView() {
        QVERIFY(startNewComparison());
        frmFBA* w = Window();
        auto* tabs = w->findChild<QTabBar*>(QStringLiteral("itbView"));
        QVERIFY(tabs);
        QTRY_VERIFY(tabs->isVisible());
        QCOMPARE(tabs->count(), Features().ViewCount);
        QVERIFY(tabs->height() > 0);
        QVERIFY(tabs->tabRect(tabs->count() - 1).right() > 0);
        // A click on a tab shows that view.
        for (int i : {2, tabs->count() - 1, 0}) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            QTRY_COMPARE(w->currentView(), i + 1);
            QCOMPARE(w->summaryShown(), i + 1 == Features().ViewCount);
        }
    }

    // File > Trace... only while tracing is on: hidden in a plain run, shown with /t.
    void traceItemOnlyInTraceMode() {
        QVERIFY(startNewComparison());
        const auto trace = [] {
            return TheFeatureWindow()->menus()->action(MenuKind::File, Item::FileTrace);
        };
        QVERIFY(trace());
        QVERIFY(!TraceOn());
        QVERIFY(!trace()->isVisible());
        // A tour of the window (every view, the graph, the introduction) leaves it hidden.
        for (int v = 1; v <= Window()->viewCount(); ++v) mnuViewItemHandler(v);
        mnuViewItemHandler(Item::ViewGraphGallery);
        mnuViewItemHandler(1);
        QVERIFY2(!TraceOn(), "a run-time error switched tracing on");
        QVERIFY(!trace()->isVisible());
        QVERIFY(f.stop());
        QVERIFY(f.start(QStringLiteral("/d /t")));
        QVERIFY(startNewComparison());
        QVERIFY(trace()->isVisible());
    }

    // The introduction dialog shows the comparison's topic of the introduction file.
    void introductionDialogHasItsText() {
        QString text;
        QVERIFY(startNewComparison([&](QWidget* w) {
            text = w->findChild<QPlainTextEdit*>(QStringLiteral("txtIntro"))->toPlainText();
        }));
        QVERIFY(text.contains(QStringLiteral("Corvane")));
        QVERIFY(text.contains(DllLoadString(24365)));  // the importance scale it explains
        QVERIFY(text.contains(DllLoadString(24364)));  // and the rating scale
    }

    // Both pick lists show every description whole: each column as wide as its texts, the list
    // as wide as its columns.
    void pickListsShowTheirDescriptionsWhole() {
        QVERIFY(startNewComparison());
        for (QTableView* list : {Window()->importanceList(), Window()->ratingList()}) {
            const QAbstractItemModel* m = list->model();
            int columns = 0;
            for (int c = 0; c < m->columnCount(); ++c) {
                columns += list->columnWidth(c);
                const QFontMetrics fm(list->font());
                const int header =
                    fm.horizontalAdvance(m->headerData(c, Qt::Horizontal).toString());
                QVERIFY2(header < list->columnWidth(c), qPrintable(list->objectName()));
                for (int r = 0; r < m->rowCount(); ++r) {
                    const QString t = m->data(m->index(r, c)).toString();
                    QVERIFY2(fm.horizontalAdvance(t) < list->columnWidth(c), qPrintable(t));
                }
            }
            // Opened as the window opens it, the list shows all columns and rows.
            list->show();
            QTRY_VERIFY(list->isVisible());
            QVERIFY2(list->viewport()->width() >= columns,
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(list->objectName())
                                    .arg(list->viewport()->width())
                                    .arg(columns)));
            QVERIFY(list->viewport()->height() >= list->verticalHeader()->length());
            list->hide();
        }
    }

    // A file whose features are named like a heading and like the add row, with values off the
    // scales and a long product name: every feature shows and scores, one message lists what
    // was corrected, and a save and reopen keep the features.
    void unusualComparisonOpensWholeAndSurvivesASave() {
        QVERIFY(startNewComparison());
        ClearChanged();
        // A comparison as the program saves it, its features then edited as a foreign program
        // or an editor might.
        const QString path = f.path(QStringLiteral("ODD.HXF"));
        f.dialogs->saveAnswers << path;
        mnuFileItemHandler(Item::FileSave);
        QVERIFY(QFileInfo::exists(path));
        const QString rival = QString(90, QLatin1Char('R'));
        const QString views = QStringLiteral("Views");
        QVERIFY(IniDeleteSection(views, path));
        const QList<QPair<const char*, QString>> keys{
            {"TabCaption", QStringLiteral("&One|S&um")},
            {"OtherName", rival},
            {"Feature1Name", QStringLiteral("Uptime Score:")},
            {"Feature1Tab", QStringLiteral("1")},
            {"Feature1Importance", QStringLiteral("4")},
            {"Feature1Primary", QStringLiteral("-1")},
            {"Feature1Other", QStringLiteral("5")},
            {"Feature2Name", AddRowText()},
            {"Feature2Tab", QStringLiteral("1")},
            {"Feature2Importance", QStringLiteral("7")},
            {"Feature2Primary", QStringLiteral("nan")},
            {"Feature2Other", QStringLiteral("2")}};
        for (const auto& [key, value] : keys)
            QVERIFY(IniWriteString(views, QLatin1String(key), value, path));
        IniClearCache();
        mnuFileItemHandler(Item::FileClose);
        QTRY_VERIFY(!Window());
        QVERIFY(startNewComparison());
        ClearChanged();
        f.responder->texts.clear();
        f.dialogs->openAnswers << path;
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY2(f.responder->texts.size() == 1,
                 qPrintable(f.responder->texts.join(QStringLiteral("\n----\n"))));
        const QString message = f.responder->texts[0];
        QVERIFY2(message.contains(DllLoadString(23860)), qPrintable(message));
        for (const char* line : {"Feature1Other: 5 becomes 3", "Feature2Importance: 7 becomes 4",
                                 "Feature2Primary: nan becomes 0", "OtherName: shortened to 40"})
            QVERIFY2(message.contains(QLatin1String(line)), line);
        frmFBA* w = Window();
        QVERIFY(w);
        mnuViewItemHandler(1);
        QCOMPARE(w->table()->model()->rowCount(), 4);  // empty row, two features, the add row
        QCOMPARE(w->cell(2, 1).text, QStringLiteral("Uptime Score:"));
        QCOMPARE(w->cell(3, 1).text, AddRowText());
        QCOMPARE(w->cell(3, 2).value, 4);  // a feature: its importance shows
        QCOMPARE(w->cell(4, 1).text, AddRowText());
        QCOMPARE(w->cell(4, 2).picture, FeaturePicture::None);
        // -1 + 0 for the primary product, 3 + 2 for the other; the labels fit a small screen.
        QCOMPARE(w->scoreText(0), QStringLiteral("Primary Tool score: -1.00"));
        QCOMPARE(w->scoreText(1),
                 rival.left(MaxProductNameLength) + QStringLiteral(" score: 5.00"));
        for (const char* name : {"lblResults0", "lblResults1"})
            QVERIFY(w->findChild<QLabel*>(QLatin1String(name))->sizeHint().width() < 512);
        // On the summary the feature row is plain and its "+/-" cell toggles nothing.
        mnuViewItemHandler(2);
        QTableView* t = w->table();
        const QRect heading = t->visualRect(t->model()->index(1, 0));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, heading.center());
        QTRY_COMPARE(w->cell(2, 1).picture, FeaturePicture::Minus);
        const int expanded = t->model()->rowCount();
        const QRect feature = t->visualRect(t->model()->index(2, 0));
        QCOMPARE(w->cell(3, 2).text, QStringLiteral("   Uptime Score:"));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, feature.center());
        QTest::qWait(20);
        QCOMPARE(t->model()->rowCount(), expanded);

        f.responder->texts.clear();
        mnuFileItemHandler(Item::FileSave);
        QVERIFY2(f.responder->texts.isEmpty(),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));
        mnuFileItemHandler(Item::FileClose);
        QTRY_VERIFY(!Window());
        LoadDefaultParameters();
        ModalScript script;
        script.expect("quillon::frmNewOld", [](QWidget* d) {
            Click(d, "optOpen");
            Click(d, "cmdOK");
        });
        script.start();
        f.dialogs->openAnswers << path;
        mnuActionItemHandler(Item::ActFeature);
        QVERIFY(Window());
        QVERIFY2(f.responder->texts.isEmpty(),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));
        mnuViewItemHandler(1);
        QCOMPARE(Window()->cell(2, 1).text, QStringLiteral("Uptime Score:"));
        QCOMPARE(Window()->cell(3, 1).text, AddRowText());
        QCOMPARE(Window()->cell(4, 1).text, AddRowText());
        QCOMPARE(Window()->scoreText(0), QStringLiteral("Primary Tool score: -1.00"));
    }

    // What is not a comparison is refused by the window's open and by quillon-report alike, with
    // the same message; the comparison shown stays as it was.
    void foreignFilesAreRefusedByBothFrontEnds() {
        QVERIFY(startNewComparison());
        ClearChanged();
        QByteArray random(1024, '\0');
        QRandomGenerator rng(3);
        for (char& b : random) b = static_cast<char>(rng.bounded(256));
        QFile example(QStringLiteral(QUILLON_SOURCE_DIR "/data/EXAMPLE.HX4"));
        QVERIFY(example.open(QIODevice::ReadOnly));
        const QList<QPair<QString, QByteArray>> cases{
            {QStringLiteral("EMPTY.HXF"), QByteArray()},
            {QStringLiteral("RANDOM.HXF"), random},
            {QStringLiteral("RENAMED.HXF"), example.readAll()},
            {QStringLiteral("NOVIEWS.HXF"), "[Views]\r\nOtherName=x\r\n"}};
        const QString before = Features().row(1, 1)->Name;
        for (const auto& [name, bytes] : cases) {
            const QString path = f.path(name);
            WriteBytes(path, bytes);
            f.responder->texts.clear();
            f.dialogs->openAnswers << path;
            mnuFileItemHandler(Item::FileOpen);
            QCOMPARE(f.responder->texts, QStringList{DllLoadString(1013)});
            QCOMPARE(Features().row(1, 1)->Name, before);
            QVERIFY(Window());
            const auto [rc, err] = RunTool(path);
            QCOMPARE(rc, 2);
            QCOMPARE(err.trimmed(), DllLoadString(1013));
        }
        // A comparison opens in both.
        const QString saved = f.path(QStringLiteral("GOOD.HXF"));
        WriteBytes(saved, "[Views]\r\nTabCaption=A|S\r\nFeature1Name=x\r\nFeature1Tab=1\r\n");
        QCOMPARE(RunTool(saved).first, 0);
        f.responder->texts.clear();
        f.dialogs->openAnswers << saved;
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY(!f.responder->texts.contains(DllLoadString(1013)));
        QCOMPARE(Features().row(1, 1)->Name, QStringLiteral("x"));
    }

    // A message taller than the screen shows its opening line and the list below it in a
    // scrolling area, the box on screen.
    void longMessagesScroll() {
        MessageSink* scripted = CurrentMessageSink();
        InstallMessageBoxSink();
        QStringList lines;
        for (int i = 1; i <= 300; ++i)
            lines << QStringLiteral("[Views] Feature%1Primary: 9 becomes 3").arg(i);
        const QString text = lines.join(QLatin1Char('\n'));
        QString shown, list;
        int height = 0;
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = box->text();
            if (auto* area = box->findChild<QPlainTextEdit*>(QStringLiteral("txtMessageList")))
                list = area->toPlainText();
            height = box->frameGeometry().height();
            box->accept();
        });
        MsgBoxExclaim(text);
        SetMessageSink(scripted);
        QCOMPARE(shown, lines.first());
        QCOMPARE(list, lines.mid(1).join(QLatin1Char('\n')));
        const int screen = QGuiApplication::primaryScreen()->availableGeometry().height();
        QVERIFY2(height > 0 && height < screen, qPrintable(QString::number(height)));
    }
};

QTEST_MAIN(TstFeaturesWindow)
#include "tst_features_window.moc"
