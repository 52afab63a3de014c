// File Open when it does not go through: a refused file or cancelled new-analysis questions leave
// the analysis that was open as it was, the files as they were, and a data file that cannot be
// used is named in a message.
#include <sys/stat.h>

#include <QAbstractButton>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "../common/FileTestSupport.h"
#include "../common/ShellTestSupport.h"
#include "document/Document.h"
#include "model/ProfileFiles.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"

using namespace quillon;
using quillon::testing_support::ReadAll;
using quillon::testing_support::WriteAll;
using namespace quillon::test;

namespace {

// Presses Cancel in each modal dialog that comes up while it runs.
class CancelDialogs : public QObject {
public:
    // The File Open command blocks in the dialog's own event loop until the dialog closes, so the
    // test cannot press the button itself. The timer keeps firing inside that loop and looks for a
    // modal window every 10 ms.
    CancelDialogs() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // A dialog can still be the active one at the next tick; the check handles it once, so
            // it is neither clicked nor recorded twice.
            if (!w || w == last_) return;
            last_ = w;
            // The name comes from the meta-object with its namespace, for example
            // "quillon::frmCompareWith", and the order of the list is the order in which the
            // dialogs came up.
            seen << QString::fromLatin1(w->metaObject()->className());
            if (auto* b = w->findChild<QAbstractButton*>(QStringLiteral("cmdCancel")))
                b->click();
            else
                w->close();
        });
        timer_.start();
    }
    QStringList seen;

private:
    QTimer timer_;
    // Becomes null when the dialog is destroyed, so a later dialog that happens to get the same
    // address still counts as new.
    QPointer<QWidget> last_;
};

}  // namespace

class TstShellOpen : public QObject {
    Q_OBJECT
    ShellFixture f;

    void openExample() {
        // The answer has to be queued before the command runs, because the command asks for the
        // file name while it runs.
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
        QVERIFY(TheAnalysisWindow());
    }

    // A copy of the example whose common file names the given data file.
    QString commonNaming(const QByteArray& name) {
        // Works on raw bytes, so apart from the replaced entry the copy equals the example, line
        // ends included: for GONE.HX4 it holds "File=GONE.HX4". EXAMPLE.KVT itself is not touched.
        // A failed write gives an empty string, which the caller has to check.
        const QString kvt = f.path(QStringLiteral("U.KVT"));
        QByteArray bytes = ReadAll(f.path(QStringLiteral("EXAMPLE.KVT")));
        bytes.replace("File=EXAMPLE.HX4", "File=" + name);
        if (!WriteAll(kvt, bytes)) return QString();
        // WriteAll goes past the INI functions, so what they hold in memory is dropped before the
        // program reads the new file.
        IniClearCache();
        return kvt;
    }

private Q_SLOTS:
    // Runs before each data row as well as each plain test; if it fails, QtTest skips the test
    // body.
    void init() { QVERIFY(f.start()); }
    void cleanup() { QVERIFY(f.stop()); }

    void refusedOpenKeepsTheOpenAnalysis_data() {
        QTest::addColumn<int>("answer");  // to the unsaved-changes question
        QTest::newRow("changes kept in memory") << int(MsgResult::No);
        QTest::newRow("changes saved first") << int(MsgResult::Yes);
    }

    void refusedOpenKeepsTheOpenAnalysis() {
        QFETCH(int, answer);
        openExample();
        // Kept to show later that the same window survived, not that an equal one was opened in
        // its place.
        QMdiSubWindow* window = TheAnalysisWindow()->subWindow();
        Parms().CommonParms.NetworkUsrs = 432;
        MarkChanged();
        // Taken after the edit, so the comparison below also proves that the 432 is still there,
        // whichever answer was given.
        const ParameterSet parms = Parms();
        const QString foreign = f.path(QStringLiteral("OTHER.KVT"));
        QVERIFY(WriteAll(foreign, "[General]\r\nAppName=Some Other Program\r\n"));
        f.responder->answer(answer);
        f.dialogs->openAnswers << foreign;
        mnuFileItemHandler(Item::FileOpen);
        // The first text is the unsaved-changes question, the second the refusal. value(1) gives
        // an empty string if there was no second message, so the comparison fails without an index
        // error.
        QCOMPARE(f.responder->texts.value(1),
                 QStringLiteral("This file is not a data file for this application."));
        QCOMPARE(Parms(), parms);
        QCOMPARE(Doc().documentName, QStringLiteral("EXAMPLE.KVT"));
        QCOMPARE(Doc().commonFile, f.path(QStringLiteral("EXAMPLE.KVT")));
        QVERIFY(!Doc().untitled);
        // After No the edit exists in memory alone, so the mark stays and the status line shows
        // "X". After Yes it was saved before the refusal, so the mark is gone and the field holds
        // a blank.
        QCOMPARE(IsDirty(), answer == MsgResult::No);
        QCOMPARE(f.frame->dirtyText(),
                 answer == MsgResult::No ? QStringLiteral("X") : QStringLiteral(" "));
        QVERIFY(Doc().analysisWindowOpen);
        QCOMPARE(TheAnalysisWindow() ? TheAnalysisWindow()->subWindow() : nullptr, window);
        QCOMPARE(f.frame->fileNameText(), QStringLiteral("example.kvt"));
    }

    void unusableDataFileIsNamedAndCancellingWritesNothing_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");  // relative to the program directory, or as stored
        QTest::addColumn<int>("kind");       // 0 nothing made, 1 a directory, 2 a FIFO
        QTest::newRow("name outside the folder")
            << QByteArray("../EXAMPLE.HX4") << QStringLiteral("../EXAMPLE.HX4") << 0;
        QTest::newRow("missing") << QByteArray("GONE.HX4") << QStringLiteral("GONE.HX4") << 0;
        QTest::newRow("directory") << QByteArray("DIR.HX4") << QStringLiteral("DIR.HX4") << 1;
        // A FIFO exists by name, but a plain open for reading waits until something writes to it.
        // A program that tried this would hang here.
        QTest::newRow("fifo") << QByteArray("PIPE.HX4") << QStringLiteral("PIPE.HX4") << 2;
    }

    void unusableDataFileIsNamedAndCancellingWritesNothing() {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        QFETCH(int, kind);
        openExample();
        const ParameterSet parms = Parms();
        // Made before the command runs. With kind 0 nothing is created, so the name leads to no
        // file or to a place outside the folder.
        if (kind == 1) QVERIFY(QDir(f.dir->path()).mkdir(QString::fromLatin1(name)));
        if (kind == 2)
            QCOMPARE(mkfifo(QFile::encodeName(f.path(QString::fromLatin1(name))).constData(), 0644),
                     0);
        const QString kvt = commonNaming(name);
        QVERIFY(!kvt.isEmpty());
        const QByteArray before = ReadAll(kvt);
        // "../EXAMPLE.HX4" is expected in the message exactly as stored, while "GONE.HX4" is
        // expected with the full path of the program directory in front.
        const QString named = shown.startsWith(QLatin1String("..")) ? shown : f.path(shown);

        f.dialogs->openAnswers << kvt;
        // Has to exist before the command, which would otherwise wait in the first question with
        // nobody to answer it.
        CancelDialogs cancel;
        mnuFileItemHandler(Item::FileOpen);
        QCOMPARE(cancel.seen.value(0), QStringLiteral("quillon::frmCompareWith"));
        // The example was opened without changes, so no save question comes first and the data
        // file message is text 0. Its start and end are compared separately, which leaves the
        // wording between them open.
        const QString message = f.responder->texts.value(0);
        QVERIFY2(message.startsWith(QStringLiteral("The default figures are used")) &&
                     message.endsWith(named),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));
        QCOMPARE(f.responder->styles.value(0), MsgStyle::Exclamation);
        // Cancelled: the file is as it was and the example is still the open analysis.
        QCOMPARE(ReadAll(kvt), before);
        QCOMPARE(Parms(), parms);
        QCOMPARE(Doc().documentName, QStringLiteral("EXAMPLE.KVT"));
        QVERIFY(TheAnalysisWindow());
        QVERIFY(!IsDirty());
    }

    void outOfRangeValuesAreListedInOneMessage() {
        // The values are written before the example is opened, so they are met as stored input. A
        // cost of funds of -100 goes into both files, under different sections and spellings.
        QVERIFY(IniWriteString(QStringLiteral("Summary"), QStringLiteral("CostofFunds"),
                               QStringLiteral("-100"), f.path(QStringLiteral("EXAMPLE.HX4"))));
        QVERIFY(IniWriteString(QStringLiteral("Common Parameters"),
                               QStringLiteral("AnalysisPeriod"), QStringLiteral("1"),
                               f.path(QStringLiteral("EXAMPLE.KVT"))));
        QVERIFY(IniWriteString(QStringLiteral("Common Parameters"), QStringLiteral("CostOfFunds"),
                               QStringLiteral("-100"), f.path(QStringLiteral("EXAMPLE.KVT"))));
        IniClearCache();
        openExample();
        // A single text means that the corrections are gathered and not reported one by one.
        QCOMPARE(f.responder->texts.size(), 1);
        const QString text = f.responder->texts[0];
        QVERIFY2(text.contains(QStringLiteral("[Common Parameters] AnalysisPeriod: 1 becomes 4")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("[Summary] CostofFunds: -100 becomes 0")),
                 qPrintable(text));
        // The values in use match the message: 1 was raised to 4 and -100 to 0. Correcting them on
        // load does not count as a change by the user, so the analysis stays unmarked.
        QCOMPARE(Parms().NumYears, 4);
        QCOMPARE(Parms().SummaryParms.CostofFunds, 0.0);
        QVERIFY(!IsDirty());
    }
};

// Runs the private slots as tests; a slot with the suffix _data supplies the rows for its
// namesake.
QTEST_MAIN(TstShellOpen)
#include "tst_shell_open.moc"
