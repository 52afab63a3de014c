// Copying the result table to the clipboard and exporting the tables as CSV from the analysis
// window: what a spreadsheet receives, the same bytes as quillon-report's CSV, and an export that
// fails without harm.
#include <sys/stat.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "../common/FileTestSupport.h"
#include "../common/ShellTestSupport.h"
#include "results/ui/ResultGridWidget.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/MenuSet.h"

using namespace quillon;
using quillon::testing_support::ReadAll;
using namespace quillon::test;

namespace {}  // namespace

// Copies and exports result tables from the analysis window and checks the clipboard and the files
// written. Before each test the fixture starts, the example analysis is opened through the File
// menu and the clipboard is emptied. File dialogs are answered from queues in the fixture, so an
// answer has to be queued before the command that asks for it. Successful exports are compared
// byte for byte with what quillon-report prints for the same analysis. The refusal tests check
// both the message and that the target is left as it was.
class TstShellExport : public QObject {
    Q_OBJECT
    ShellFixture f;

    frmView* view() const { return TheAnalysisWindow()->view(); }
    // Found by object name on each call; the callers rely on init having opened the analysis
    // window.
    ResultGridWidget* grid() const {
        return view()->findChild<ResultGridWidget*>(QStringLiteral("tgrdView"));
    }
    QAction* item(MenuKind kind, int number) const {
        return TheAnalysisWindow()->menus()->action(kind, number);
    }
    void showView(int v) {
        view()->setCurrentView(v);
        view()->cmdDisplay_Click();
    }
    const QMimeData* clipboard() const { return QGuiApplication::clipboard()->mimeData(); }

    // quillon-report's CSV of the same analysis file.
    QByteArray CommandLineCsv(const QStringList& extra) {
        QProcess p;
        p.start(QStringLiteral(QUILLON_PROGRAM_DIR "/quillon-report"),
                QStringList{QStringLiteral("run"), f.path(QStringLiteral("EXAMPLE.KVT")),
                            QStringLiteral("--format"), QStringLiteral("csv")} +
                    extra);
        // A timeout of 30 seconds or a nonzero exit code gives an empty result. The callers check
        // how the CSV starts before they compare it, so such a failure cannot match an empty
        // export.
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            qWarning("quillon-report: %s", p.readAllStandardError().constData());
            return QByteArray();
        }
        return p.readAllStandardOutput();
    }

private Q_SLOTS:
    void init() {
        QVERIFY(f.start());
        // The answer is queued first because FileOpen asks for the file name while the handler
        // runs.
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY(TheAnalysisWindow());
        // Text left by an earlier test could otherwise pass for a copy made in this one.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() { QVERIFY(f.stop()); }

    void copyPutsTheSelectionAsTextAndHtml() {
        showView(2);
        QAction* copy = item(MenuKind::Edit, Item::EditCopy);
        QVERIFY(copy);
        QVERIFY(copy->isEnabled());
        QCOMPARE(copy->text(), QStringLiteral("&Copy"));
        QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));

        const TableModelData& t = grid()->table();
        // The table data counts rows and columns from 1, while the model's indexes count from 0,
        // so model index (12, 0) is this cell.
        QCOMPARE(t.cell(13, 1), QStringLiteral("Total administration cost"));
        ResultTableModel* m = grid()->tableModel();
        // Rows 12 and 13, the caption and the first year, chosen as a user does: a click, then a
        // click with Shift held.
        const auto centre = [&](int row, int col) {
            return grid()->visualRect(m->index(row, col)).center();
        };
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centre(11, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(12, 1));
        // Two rows by two columns. This confirms that the clicks selected the block before the
        // copy is judged.
        QCOMPARE(grid()->selectionModel()->selectedIndexes().size(), 4);
        copy->trigger();
        QVERIFY(clipboard());
        QVERIFY(clipboard()->hasText());
        QVERIFY(clipboard()->hasHtml());
        // Cells are separated by tabs and each row ends with a line feed, the last one included.
        // Column 2 of the table data is the first year.
        const QString expected = QStringLiteral("Cost/administrator hour\t") + t.cell(12, 2) +
                                 QStringLiteral("\nTotal administration cost\t") + t.cell(13, 2) +
                                 QStringLiteral("\n");
        QCOMPARE(clipboard()->text(), expected);
        const QString html = clipboard()->html();
        QVERIFY2(html.contains(
                     QStringLiteral("<tr><td>Total administration cost</td><td align=\"right\">") +
                     t.cell(13, 2) + QStringLiteral("</td></tr>")),
                 qPrintable(html));
        // Two rows and no heading cells: a copied selection carries no header line, unlike a copy
        // of the whole table.
        QCOMPARE(html.count(QStringLiteral("<tr>")), 2);
        QVERIFY(!html.contains(QStringLiteral("<th")));

        // The copy key on the grid copies the same, not only the current cell.
        QGuiApplication::clipboard()->clear();
        // The key press goes to the grid, which needs the focus as it would have after a user's
        // click.
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(clipboard());
        QCOMPARE(clipboard()->text(), expected);
    }

    void copyWithoutSelectionTakesTheWholeTable() {
        showView(2);
        // Displaying a view may leave something selected, and the whole table is copied only when
        // nothing is.
        grid()->clearSelection();
        mnuEditItemHandler(Item::EditCopy);
        QVERIFY(clipboard());
        const TableModelData& t = grid()->table();
        const QStringList lines = clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), t.rows + 2);  // headers, the rows, and the empty rest after the last
        QCOMPARE(lines[0],
                 QStringLiteral(
                     "Network Administration Analysis\tYear 1\tYear 2\tYear 3\tYear 4\tYear 5"));
        QCOMPARE(lines[13], QStringLiteral("Total administration cost\t") +
                                QStringList(t.cells[12].mid(1)).join(QLatin1Char('\t')));
        QVERIFY(lines.last().isEmpty());
        const QString html = clipboard()->html();
        QVERIFY2(
            html.contains(QStringLiteral(
                "<tr><th>Network Administration Analysis</th><th align=\"right\">Year 1</th>")),
            qPrintable(html));
        // One more than the table's rows for the header. The text has yet another line, the empty
        // rest after its last line feed.
        QCOMPARE(html.count(QStringLiteral("<tr>")), t.rows + 1);
    }

    void exportWritesWhatTheCommandLineWrites() {
        showView(3);
        QAction* one = item(MenuKind::File, Item::FileExportView);
        QAction* all = item(MenuKind::File, Item::FileExportAll);
        QVERIFY(one && all);
        QVERIFY(one->isEnabled() && all->isEnabled());
        const QString viewFile = f.path(QStringLiteral("view.csv"));
        const QString allFile = f.path(QStringLiteral("all.csv"));
        // The answers are used in order: the first command takes view.csv and the second takes
        // all.csv.
        f.dialogs->saveAnswers << viewFile << allFile;
        one->trigger();
        all->trigger();
        // Checked before the files are compared, so that a refused export reports its message and
        // not just differing bytes.
        QVERIFY2(f.responder->texts.isEmpty(),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));

        QCOMPARE(f.dialogs->saveRequests.size(), 2);
        // The suggested name is the document's name without its extension. The export of one view
        // adds that view's name, and the export of all tables does not.
        QCOMPARE(f.dialogs->saveRequests[0].fileName,
                 f.path(QStringLiteral("EXAMPLE Management.csv")));
        QCOMPARE(f.dialogs->saveRequests[1].fileName, f.path(QStringLiteral("EXAMPLE.csv")));
        QCOMPARE(f.dialogs->saveRequests[0].filter,
                 QStringLiteral("CSV Files|*.csv|All Files|*.*"));
        QCOMPARE(f.dialogs->saveRequests[0].defaultExt, QStringLiteral("csv"));

        // The same view number goes to the command line as was shown in the window.
        const QByteArray cliView = CommandLineCsv({QStringLiteral("--view"), QStringLiteral("3")});
        QVERIFY(cliView.startsWith("Network Management Analysis,"));
        QCOMPARE(ReadAll(viewFile), cliView);
        // Without a view option the tool prints all tables, which makes it the counterpart of
        // FileExportAll.
        const QByteArray cliAll = CommandLineCsv({});
        QVERIFY(cliAll.startsWith("Implementation,Today,"));
        QVERIFY(cliAll.contains("Summary,"));
        QCOMPARE(ReadAll(allFile), cliAll);
    }

    void aFailedExportKeepsTheOldFileAndSaysWhy() {
        const QString ro = f.path(QStringLiteral("ro"));
        QVERIFY(QDir(f.dir->path()).mkdir(QStringLiteral("ro")));
        const QString target = ro + QStringLiteral("/OLD.csv");
        {
            // The inner block closes the file, so its content is written out before the folder is
            // locked.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old export\r\n");
        }
        // Immutable: not writable even for the superuser the tests run as.
        QCOMPARE(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), ro}), 0);
        // The destructor also runs when a failing check returns early. With the flag still set,
        // the files in the folder could not be removed when the fixture is cleaned up.
        struct Unlock {
            QString dir;
            ~Unlock() { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir}); }
        } unlock{ro};
        f.dialogs->saveAnswers << target;
        mnuFileItemHandler(Item::FileExportAll);
        // The flag is on the folder alone, which blocks creating, renaming and removing entries
        // but not writing into the existing OLD.csv. EPERM is therefore expected only from an
        // export that creates another file first and does not write the old one in place.
        QCOMPARE(f.responder->texts, QStringList{QStringLiteral("Could not save file: ") + target +
                                                 QStringLiteral("\r\n") +
                                                 QString::fromLocal8Bit(std::strerror(EPERM))});
        QCOMPARE(f.responder->styles.value(0), MsgStyle::Exclamation);
        QCOMPARE(ReadAll(target), QByteArray("old export\r\n"));
        // Hidden files are listed as well, so a temporary file left behind would be found.
        QCOMPARE(QDir(ro).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("OLD.csv")});
    }

    void exportNeverReplacesTheAnalysisItself() {
        const QString kvt = f.path(QStringLiteral("EXAMPLE.KVT"));
        const QString hx4 = f.path(QStringLiteral("EXAMPLE.HX4"));
        const QString settings = f.path(QStringLiteral("QUILLON.INI"));
        const QString link = f.path(QStringLiteral("link.csv"));
        // The link has an export's extension but leads to a file of the analysis, so comparing
        // names alone would not protect it.
        QVERIFY(QFile::link(hx4, link));
        // The file each name reaches, which the message names.
        const QList<QPair<QString, QString>> cases = {
            {kvt, kvt}, {link, hx4}, {settings, settings}};
        // For the link the message names both files: the export to link.csv is refused because it
        // is EXAMPLE.HX4. For the other two cases both names are the same.
        for (const auto& [target, reached] : cases) {
            const QByteArray before = ReadAll(reached);
            // An empty file would make the comparison after the export prove nothing.
            QVERIFY(!before.isEmpty());
            // The responder collects its messages, so the refusal from the case before has to go
            // first.
            f.responder->texts.clear();
            f.dialogs->saveAnswers << target;
            mnuFileItemHandler(Item::FileExportView);
            QCOMPARE(f.responder->texts,
                     QStringList{QStringLiteral("Could not save file: ") + target +
                                 QStringLiteral("\r\nIt is ") + reached +
                                 QStringLiteral(", a file the program reads, and is not written "
                                                "over.")});
            QCOMPARE(ReadAll(reached), before);
        }
    }

    void exportNeverReplacesWhatIsNotARegularFile() {
        const QString pipe = f.path(QStringLiteral("pipe.csv"));
        // A plain open for writing waits until a pipe has a reader, so the kind of file has to be
        // found out before it is opened.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        f.dialogs->saveAnswers << pipe;
        mnuFileItemHandler(Item::FileExportAll);
        QCOMPARE(f.responder->texts,
                 QStringList{QStringLiteral("Could not save file: ") + pipe +
                             QStringLiteral("\r\nIt is not a regular file (a folder, a device, a "
                                            "pipe or a socket) and is not written to.")});
        struct stat st {};
        // lstat looks at the entry itself. It must still be a pipe, which also rules out that a
        // regular file was moved over its name.
        QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
};

QTEST_MAIN(TstShellExport)
#include "tst_shell_export.moc"
