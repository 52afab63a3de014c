// The file commands as a user meets them: opening the example and a foreign file, the
// unsaved-changes question, Save of an untitled analysis, Save As under a new name.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "../common/ShellTestSupport.h"
#include "document/DocStateEdit.h"
#include "document/Document.h"
#include "model/ProfileFiles.h"
#include "results/ui/frmView.h"
#include "shell/ui/AnalysisWindow.h"

using namespace quillon;
using namespace quillon::test;

// Runs the file commands through mnuFileItemHandler and DirtyCheck, then compares the global
// document state, the texts on the frame, the recorded dialogs and messages, and the files on
// disk. Answers are queued beforehand: paths go into f.dialogs, message results into f.responder,
// and a file dialog that finds no queued path counts as cancelled. Most tests begin with
// openExample and then change the document, either through MarkChanged or by setting fields
// directly to reach a state such as untitled. The fixture is started before and stopped after each
// test, so queues have to be filled inside the test that uses them.
class TstShellFiles : public QObject {
    Q_OBJECT
    ShellFixture f;

    // The path must be in the queue before the handler runs, because the handler asks for it
    // during the call. This adds one entry to openRequests, which a test counting requests has to
    // include. The handler's result is not checked here, so callers check the document state
    // themselves.
    void openExample() {
        f.dialogs->openAnswers << f.path(QStringLiteral("EXAMPLE.KVT"));
        mnuFileItemHandler(Item::FileOpen);
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and again for each data row, so
    // dirtyCheckAnswers gets three starts. If the check fails, the test function itself is not
    // run.
    void init() { QVERIFY(f.start()); }
    void cleanup() { QVERIFY(f.stop()); }

    void openExampleShowsTheAnalysis() {
        openExample();
        QCOMPARE(f.dialogs->openRequests.size(), 1);
        // The dialog is given the pattern itself as its initial file name. The filter alternates
        // descriptions and patterns, split by bars: two pairs here.
        QCOMPARE(f.dialogs->openRequests[0].fileName, QStringLiteral("*.KVT"));
        QCOMPARE(f.dialogs->openRequests[0].filter,
                 QStringLiteral("ROI Files|*.KVT|All Files|*.*"));
        // No message may have appeared. On failure the collected texts are printed, which tells
        // more than a bare false.
        QVERIFY2(f.responder->texts.isEmpty(),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));
        QVERIFY(Doc().analysisWindowOpen);
        QCOMPARE(Doc().documentName, QStringLiteral("EXAMPLE.KVT"));
        QVERIFY(!Doc().untitled);
        QVERIFY(!IsDirty());
        QCOMPARE(Parms().Customer.Company, QStringLiteral("Halberd Marine Supply"));
        QVERIFY(TheAnalysisWindow());
        QCOMPARE(f.activeChild(), TheAnalysisWindow()->subWindow());
        // The frame shows the name in lower case while documentName keeps its own case:
        // EXAMPLE.KVT becomes example.kvt.
        QCOMPARE(f.frame->fileNameText(), QStringLiteral("example.kvt"));
        // An unchanged document shows one space, not an empty string; a changed one shows X.
        QCOMPARE(f.frame->dirtyText(), QStringLiteral(" "));
        QCOMPARE(Doc().programMode, ProgramMode::Analysis);
        // The frame shows the analysis window's menus.
        QVERIFY(f.frame->findChild<QMenuBar*>());
        QStringList titles;
        for (QAction* a : f.frame->menuBar()->actions()) titles << a->text();
        // The parentheses keep the preprocessor from taking the commas in the list as separators
        // of macro arguments. The comparison covers the order and the ampersands too.
        QCOMPARE(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                                      QStringLiteral("&View"), QStringLiteral("&Options"),
                                      QStringLiteral("&Window"), QStringLiteral("&Help")}));
    }

    void openForeignFileIsRefused() {
        openExample();
        QVERIFY(Doc().analysisWindowOpen);
        const QString foreign = f.path(QStringLiteral("OTHER.KVT"));
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The extension is right and only the AppName differs, so the refusal has to come from the
        // contents, not from the name.
        file.write("[General]\r\nAppName=Some Other Program\r\n");
        // Closing flushes the text to disk before the open command reads it.
        file.close();
        f.dialogs->openAnswers << foreign;
        mnuFileItemHandler(Item::FileOpen);
        QCOMPARE(f.responder->texts,
                 QStringList{QStringLiteral("This file is not a data file for this application.")});
        // value(0) gives a default when no message was recorded, so the check fails cleanly
        // instead of reading past the end.
        QCOMPARE(f.responder->styles.value(0), MsgStyle::Exclamation);
        // The analysis that was open stays open.
        QCOMPARE(Doc().documentName, QStringLiteral("EXAMPLE.KVT"));
        QVERIFY(Doc().analysisWindowOpen);
        QVERIFY(TheAnalysisWindow());
    }

    void cancellingTheOpenDialogChangesNothing() {
        QVERIFY(!mnuFileItemHandler(Item::FileOpen));  // no answer queued: cancelled
        // One request proves that the false result came from the cancelled dialog and not from a
        // command that stopped before it.
        QCOMPARE(f.dialogs->openRequests.size(), 1);
        QVERIFY(!Doc().analysisWindowOpen);
        QVERIFY(f.responder->texts.isEmpty());
    }

    // In all three rows DirtyCheck returns the answer given. Yes and No both clear the dirty flag,
    // but only Yes writes the file, and Cancel leaves flag and file alone.
    void dirtyCheckAnswers_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("dirtyAfter");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes saves") << int(MsgResult::Yes) << int(MsgResult::Yes) << false << true;
        QTest::newRow("no discards") << int(MsgResult::No) << int(MsgResult::No) << false << false;
        QTest::newRow("cancel keeps")
            << int(MsgResult::Cancel) << int(MsgResult::Cancel) << true << false;
    }

    void dirtyCheckAnswers() {
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(bool, dirtyAfter);
        QFETCH(bool, saved);
        openExample();
        const QString data = f.path(QStringLiteral("EXAMPLE.HX4"));
        // The customer data goes to the .HX4 file, so that one is compared and not the .KVT. The
        // lambda's scope closes the file before DirtyCheck may write to it.
        const QByteArray before = [&] {
            QFile d(data);
            d.open(QIODevice::ReadOnly);
            return d.readAll();
        }();
        // The value is changed before the question so that a Yes has different bytes to write;
        // MarkChanged raises the flag that leads to the question.
        Parms().Customer.Name = QStringLiteral("Changed Name");
        MarkChanged();
        QCOMPARE(f.frame->dirtyText(), QStringLiteral("X"));
        f.responder->answer(answer);
        QCOMPARE(DirtyCheck(), result);
        QCOMPARE(f.responder->texts.value(0),
                 QStringLiteral("EXAMPLE.KVT has been changed, would you like to save?"));
        QCOMPARE(f.responder->styles.value(0), MsgStyle::Question + MsgStyle::YesNoCancel);
        QCOMPARE(IsDirty(), dirtyAfter);
        const QByteArray after = [&] {
            QFile d(data);
            d.open(QIODevice::ReadOnly);
            return d.readAll();
        }();
        QCOMPARE(after != before, saved);
        // Different bytes alone could come from any rewrite; this shows that the changed value
        // itself reached the disk.
        if (saved) QVERIFY(after.contains("Name=Changed Name"));
    }

    // With nothing changed DirtyCheck returns 0 and shows no message, so no answer needs to be
    // queued.
    void dirtyCheckOfAnUnchangedDocumentAsksNothing() {
        openExample();
        QCOMPARE(DirtyCheck(), 0);
        QVERIFY(f.responder->texts.isEmpty());
    }

    void closingTheAnalysisWithCancelKeepsIt() {
        openExample();
        MarkChanged();
        f.responder->answer(MsgResult::Cancel);
        mnuFileItemHandler(Item::FileClose);
        QVERIFY(Doc().analysisWindowOpen);
        QVERIFY(TheAnalysisWindow());
        QVERIFY(IsDirty());
        // The Cancel was used up by the first close, so the second one needs its own answer. No
        // lets the window go without saving.
        f.responder->answer(MsgResult::No);
        mnuFileItemHandler(Item::FileClose);
        // The window may disappear only after events have been processed, so this polls instead of
        // checking once.
        QTRY_VERIFY(!TheAnalysisWindow());
        QVERIFY(!Doc().analysisWindowOpen);
        QCOMPARE(Doc().programMode, ProgramMode::None);
        QVERIFY(Doc().commonFile.isEmpty());
        QCOMPARE(f.frame->fileNameText(), QString());
    }

    void saveOfAnUntitledAnalysisCancelledStaysUntitled() {
        openExample();
        // Only the flag and the name are set; the rest stays as openExample left it. Save
        // therefore has to go by the untitled flag to end up in Save As.
        MutableDoc().untitled = true;  // as after File New
        MutableDoc().documentName = DllLoadString(1099);
        MarkChanged();
        // Goes to Save As; no answer queued: cancelled.
        QVERIFY(!mnuFileItemHandler(Item::FileSave));
        QCOMPARE(f.dialogs->saveRequests.size(), 1);
        QVERIFY(Doc().untitled);
        QVERIFY(IsDirty());
        QCOMPARE(f.frame->dirtyText(), QStringLiteral("X"));
        // Exit now asks, and a Yes whose Save As is cancelled keeps the program open.
        f.responder->answer(MsgResult::Yes);
        // The result differs from the answer: Yes leads to Save As, its cancellation means nothing
        // was saved, and DirtyCheck reports Cancel so that the caller stops.
        QCOMPARE(DirtyCheck(), int(MsgResult::Cancel));
        QVERIFY(IsDirty());
    }

    void saveAsOfANewAnalysisThatFailsStaysUntitled() {
        openExample();
        StartUntitledDocument(DllLoadString(1099));  // as after File New
        MarkChanged();
        // The data file cannot be written: a directory stands where it would go.
        QVERIFY(QDir(f.dir->path()).mkpath(QStringLiteral("New.HX4")));
        // The user picks New.KVT and the data file name is derived from it by changing the
        // extension, which gives the blocked New.HX4.
        f.dialogs->saveAnswers << f.path(QStringLiteral("New.KVT"));
        QVERIFY(!mnuFileItemHandler(Item::FileSaveAs));
        QCOMPARE(f.responder->texts.size(), 1);
        // Only the start is compared, because the text after the path is left open. The path named
        // is the data file, not the chosen .KVT.
        QVERIFY2(f.responder->texts[0].startsWith(QStringLiteral("Could not save file: ") +
                                                  f.path(QStringLiteral("New.HX4"))),
                 qPrintable(f.responder->texts[0]));
        // A failed save must not adopt the chosen name: the document stays untitled, changed and
        // without a common file.
        QVERIFY(Doc().untitled);
        QVERIFY(Doc().commonFile.isEmpty());
        QVERIFY(IsDirty());
        // The next Save asks for a name again instead of writing to no file.
        mnuFileItemHandler(Item::FileSave);
        // One request came from the failed Save As and one from this Save, which is cancelled
        // because the queue is empty.
        QCOMPARE(f.dialogs->saveRequests.size(), 2);
    }

    void saveAsCopiesTheFamilyOfFiles() {
        // Another tool's data file named in the common file is copied under the new name too.
        QFile other(f.path(QStringLiteral("EXAMPLE.PLN")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("[General]\r\nAppName=PELNA\r\n");
        other.close();
        // The link is written before the example is opened, so the common file already names both
        // data files when it is read.
        QVERIFY(IniWriteString(QStringLiteral("PELNA"), QStringLiteral("File"),
                               QStringLiteral("EXAMPLE.PLN"),
                               f.path(QStringLiteral("EXAMPLE.KVT"))));
        openExample();
        QDir(f.dir->path()).mkdir(QStringLiteral("copy"));
        const QString target = f.path(QStringLiteral("copy/Renamed.KVT"));
        f.dialogs->saveAnswers << target;
        MarkChanged();
        mnuFileItemHandler(Item::FileSaveAs);
        QVERIFY2(f.responder->texts.isEmpty(),
                 qPrintable(f.responder->texts.join(QLatin1Char('\n'))));
        // The dialog proposes the full path of the current file.
        QCOMPARE(f.dialogs->saveRequests.value(0).fileName, f.path(QStringLiteral("EXAMPLE.KVT")));
        QVERIFY(QFileInfo::exists(target));
        QVERIFY(QFileInfo::exists(f.path(QStringLiteral("copy/Renamed.HX4"))));
        QVERIFY(QFileInfo::exists(f.path(QStringLiteral("copy/Renamed.PLN"))));
        // The links in the new common file hold bare file names, without the copy directory, and
        // follow the new base name.
        QCOMPARE(IniGetString(QStringLiteral("TIVA"), QStringLiteral("File"), QString(), target),
                 QStringLiteral("Renamed.HX4"));
        QCOMPARE(IniGetString(QStringLiteral("PELNA"), QStringLiteral("File"), QString(), target),
                 QStringLiteral("Renamed.PLN"));
        QCOMPARE(Doc().documentName, QStringLiteral("Renamed.KVT"));
        QCOMPARE(Doc().commonFile, target);
        QVERIFY(!Doc().untitled);
        QVERIFY(!IsDirty());
        QCOMPARE(f.frame->fileNameText(), QStringLiteral("renamed.kvt"));
        // The original stays as it was.
        QVERIFY(QFileInfo::exists(f.path(QStringLiteral("EXAMPLE.HX4"))));
    }

    void printSetupIsTheCommonDialog() {
        mnuFileItemHandler(Item::FilePrintSetup);
        QCOMPARE(f.dialogs->printSetups, 1);
        QVERIFY(f.responder->texts.isEmpty());  // cancelling it is no error
        // Print is available although this test has opened no analysis.
        QVERIFY(MenuCommandAvailable(MenuKind::File, Item::FilePrint));
    }

    void saveAsIntoAReadOnlyDirectorySavesNothing() {
        openExample();
        const QString ro = f.path(QStringLiteral("ro"));
        QDir(f.dir->path()).mkdir(QStringLiteral("ro"));
        // Immutable: read-only even for the superuser the tests run as.
        QCOMPARE(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), ro}), 0);
        // A failed QCOMPARE returns from the test at once. The destructor still lifts the
        // immutable flag then, before cleanup runs; otherwise the directory could not be deleted.
        struct Unlock {
            QString dir;
            ~Unlock() { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir}); }
        } unlock{ro};
        f.dialogs->saveAnswers << ro + QStringLiteral("/X.KVT");
        MarkChanged();
        mnuFileItemHandler(Item::FileSaveAs);
        // The immutable flag makes the system report EPERM, and its text follows the path after a
        // CR LF.
        QCOMPARE(f.responder->texts, QStringList{QStringLiteral("Could not save file: ") + ro +
                                                 QStringLiteral("/X.KVT\r\n") +
                                                 QString::fromLocal8Bit(std::strerror(EPERM))});
        QCOMPARE(Doc().documentName, QStringLiteral("EXAMPLE.KVT"));
        QVERIFY(IsDirty());
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // be noticed.
        QVERIFY(QDir(ro).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

// The class is defined in a .cpp file, so its generated moc code has to be included below the
// definition.
QTEST_MAIN(TstShellFiles)
#include "tst_shell_files.moc"
