// The print dialog's report of an analysis opened without its data file: the cover and the
// executive summary name the file until a save writes it.

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include "../common/PdfTestSupport.h"
#include "cli/Commands.h"
#include "document/DocState.h"
#include "document/Document.h"
#include "model/ModelRun.h"
#include "report/ui/frmPrint.h"
#include "results/ReportTool.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"
#include "support/Util.h"

using namespace quillon;
using namespace quillon::testing_support;

class TstFrmPrintNotice : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // The full report saved as a PDF through the dialog; its page texts.
    QStringList saveFullReport(const QString& name) {
        const QString path = dir.filePath(name);
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QTest::mouseClick(dlg.opt(2), Qt::LeftButton);
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdSavePdf")),
                          Qt::LeftButton);
        frmPrint::SetPdfPathChooser({});
        return PdfPages(path);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QString errText;
        QTextStream err(&errText);
        QVERIFY2(ReportStartUp(QStringLiteral(QUILLON_PROGRAM_DIR), err), qPrintable(errText));
    }

    void noticeUntilTheDataFileIsSaved() {
        // The example's common file, naming a data file that is not there.
        QFile example(QStringLiteral(QUILLON_PROGRAM_DIR "/EXAMPLE.KVT"));
        QVERIFY(example.open(QIODevice::ReadOnly));
        QByteArray common = example.readAll();
        common.replace("File=EXAMPLE.HX4", "File=GONE.HX4");
        const QString kvt = dir.filePath(QStringLiteral("GONE.KVT"));
        QFile out(kvt);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(common);
        out.close();

        const QString data = dir.filePath(QStringLiteral("GONE.HX4"));
        const OpenResult opened = OpenAnalysisFiles(kvt);
        QCOMPARE(opened.outcome, OpenOutcome::NewProfile);
        QCOMPARE(Doc().unusableDataFile, data);
        RunAllModels();
        ViewTextInit();
        const QString notice = sPrint(DllLoadString(23610), {data}).simplified();
        QVERIFY(notice.contains(data));
        QStringList pages = saveFullReport(QStringLiteral("before.pdf"));
        QVERIFY(pages.size() > 2);
        QVERIFY2(pages[0].simplified().contains(notice), qPrintable(pages[0]));
        QVERIFY2(pages[1].simplified().contains(notice), qPrintable(pages[1]));

        // The save writes the data file: the figures are the file's from now on.
        QVERIFY(SaveDocument(false).ok());
        QVERIFY(QFile::exists(data));
        QVERIFY(Doc().unusableDataFile.isEmpty());
        pages = saveFullReport(QStringLiteral("after.pdf"));
        QVERIFY(pages.size() > 2);
        QVERIFY(!pages.join(QString()).simplified().contains(notice));

        // Opened again, with its data file, it has nothing to say either.
        QCOMPARE(OpenAnalysisFiles(kvt).outcome, OpenOutcome::Loaded);
        QVERIFY(Doc().unusableDataFile.isEmpty());
    }
};

QTEST_MAIN(TstFrmPrintNotice)
#include "tst_frmPrintNotice.moc"
