// Save as PDF of the print dialog: never over the open analysis's files or what is not a regular
// file, and a chosen name that is not UTF-8 is written byte for byte.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include "../common/FileTestSupport.h"
#include "cli/Commands.h"
#include "model/ModelRun.h"
#include "report/ui/frmPrint.h"
#include "results/ReportTool.h"
#include "results/ViewText.h"
#include "support/DllLoadString.h"
#include "support/Msg.h"
#include "support/NativePath.h"
#include "support/Util.h"

using namespace quillon;
using quillon::testing_support::ReadAll;

namespace {}  // namespace

// Drives the print dialog's save button against a copy of the example analysis and checks both the
// messages raised and what is left on disk. The set-up starts the report tool, opens the copy and
// computes its models and view texts once, and the tests then share that program state. They save
// through saveAs, which answers the file chooser with a fixed path, so an empty list from it means
// that no message was shown.
class TstPrintOutput : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString kvt, hx4;

    // Save as PDF to path; the messages shown.
    QStringList saveAs(const QString& path) {
        ScriptedResponder responder;
        frmPrint::SetPdfPathChooser([&](QWidget*) { return path; });
        frmPrint dlg(nullptr, 1);
        dlg.show();
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdSavePdf")),
                          Qt::LeftButton);
        // The chooser is static and its lambda holds a reference to path, so it must be replaced
        // before this function returns.
        frmPrint::SetPdfPathChooser({});
        return responder.texts;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir.isValid());
        // The tests aim saves at these files, so they work on copies and not on the installed
        // example.
        for (const char* name : {"EXAMPLE.KVT", "EXAMPLE.HX4"})
            QVERIFY(QFile::copy(QStringLiteral(QUILLON_PROGRAM_DIR "/") + QLatin1String(name),
                                dir.filePath(QLatin1String(name))));
        kvt = dir.filePath(QStringLiteral("EXAMPLE.KVT"));
        hx4 = dir.filePath(QStringLiteral("EXAMPLE.HX4"));
        QString errText;
        QTextStream err(&errText);
        QVERIFY2(ReportStartUp(QStringLiteral(QUILLON_PROGRAM_DIR), err), qPrintable(errText));
        ReportOptions o;
        o.file = kvt;
        QVERIFY2(ReportOpen(o, err), qPrintable(errText));
        RunAllModels();
        ViewTextInit();
    }

    void neverOverTheAnalysisOrASpecialFile() {
        const QString link = dir.filePath(QStringLiteral("link.pdf"));
        // The link's own name matches neither analysis file. The expected reason names hx4, so the
        // save has to look at where the link leads.
        QVERIFY(QFile::link(hx4, link));
        const QString pipe = dir.filePath(QStringLiteral("pipe.pdf"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString readFile = DllLoadString(23100);
        const QList<QPair<QString, QString>> cases = {
            {kvt, sPrint(readFile, {kvt})},
            {link, sPrint(readFile, {hx4})},
            {pipe, DllLoadString(23101)},
        };
        // The bytes are compared as well, since a correct message alone would not show that the
        // files were left untouched.
        const QByteArray kvtBefore = ReadAll(kvt), hx4Before = ReadAll(hx4);
        for (const auto& [path, reason] : cases)
            QCOMPARE(saveAs(path), QStringList{sPrint(DllLoadString(23603), {path, reason})});
        QCOMPARE(ReadAll(kvt), kvtBefore);
        QCOMPARE(ReadAll(hx4), hx4Before);
        struct stat st {};
        // lstat looks at the name itself, so this also fails if the pipe was replaced by a regular
        // file of the same name.
        QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    void aNameThatIsNotUtf8IsWrittenAsItsBytes() {
        // The byte E9 opens a three-byte sequence in UTF-8, and the full stop after it cannot
        // continue one.
        const QByteArray native = QFile::encodeName(dir.path()) + "/r\xe9.pdf";
        QCOMPARE(saveAs(PathFromNative(native)), QStringList());
        QFile f;
        // Opened by its raw bytes, so that the check does not depend on the path conversion under
        // test. AutoCloseHandle passes the descriptor to f, whose close releases it.
        const int fd = ::open(native.constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QVERIFY(f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QVERIFY(f.readAll().startsWith("%PDF"));
        f.close();
        ::unlink(native.constData());  // QTemporaryDir cannot remove a name it cannot spell
    }
};

QTEST_MAIN(TstPrintOutput)
#include "tst_print_output.moc"
