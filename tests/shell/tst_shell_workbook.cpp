// File > Export Workbook... of the analysis window: the workbook that quillon-report xlsx
// writes, and an export refused for a file the analysis reads, which stays as it was.
#include <QAction>
#include <QtTest>

#include "../common/FileTestSupport.h"
#include "../common/ShellTestSupport.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"
#include "shell/ui/MenuSet.h"

using namespace quillon;
using quillon::testing_support::ReadAll;
using namespace quillon::test;

class TstShellWorkbook : public QObject {
    Q_OBJECT
    ShellFixture f;

    // Looked up through the current analysis window at each call, so it may be used only while
    // that window exists; init checks that it does.
    QAction* exportItem() const {
        return TheAnalysisWindow()->menus()->action(MenuKind::File, Item::FileExportWorkbook);
    }

private Q_SLOTS:
    void init() {
        QVERIFY(f.start());
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY(TheAnalysisWindow());
    }
    void cleanup() { QVERIFY(f.stop()); }

    void exportWritesTheWorkbook() {
        QAction* item = exportItem();
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("Export &Workbook..."));
        const QString file = f.path(QStringLiteral("case.xlsx"));
        f.dialogs->saveAnswers << file;
        item->trigger();
        // Any message shown during the export counts as a failure, and its text is printed as the
        // reason.
        QVERIFY2(f.responder->texts.isEmpty(),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));
        QCOMPARE(f.dialogs->saveRequests.size(), 1);
        // The dialog is offered the analysis file's name with the new extension, EXAMPLE.KVT
        // becoming EXAMPLE.xlsx. The answer is a different name, case.xlsx, so finding the
        // workbook there shows that the answer was used and not the suggestion.
        QCOMPARE(f.dialogs->saveRequests[0].fileName, f.path(QStringLiteral("EXAMPLE.xlsx")));
        QCOMPARE(f.dialogs->saveRequests[0].filter,
                 QStringLiteral("Workbook Files|*.xlsx|All Files|*.*"));
        const QByteArray bytes = ReadAll(file);
        QVERIFY(bytes.startsWith("PK"));  // a zip archive, as an Office Open XML file is
        // A zip archive keeps the names of its entries uncompressed, so this one can be found in
        // the raw bytes without unpacking.
        QVERIFY(bytes.contains("xl/workbook.xml"));
    }

    void exportOverTheDataFileIsRefused() {
        const QString data = f.path(QStringLiteral("EXAMPLE.HX4"));
        // Read before the export is tried, so that the last check can compare the whole content
        // byte for byte.
        const QByteArray before = ReadAll(data);
        f.dialogs->saveAnswers << data;
        exportItem()->trigger();
        // Exactly one message is expected, and it has to name the file that was refused.
        QCOMPARE(f.responder->texts.size(), 1);
        QVERIFY2(f.responder->texts[0].contains(QStringLiteral("EXAMPLE.HX4")),
                 qPrintable(f.responder->texts[0]));
        QCOMPARE(ReadAll(data), before);
    }
};

QTEST_MAIN(TstShellWorkbook)
#include "tst_shell_workbook.moc"
